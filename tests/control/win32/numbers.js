// Drives the members that take a number from JScript, whose numbers include
// Infinity, -Infinity and NaN (VBScript cannot make them). Each such value is
// refused and leaves the sheet as it was: the cell value members and the
// input limits answer their failure value; the range, row, column, tree and
// node values and a numeric control's input range, which have none, raise a
// run-time error in the script. Prints "FAIL: ..." for each failure and
// "numbers ok" at the end; exits with the number of failures. ASCII only (see
// PLATFORM-NOTES).
var failures = 0;

function check(ok, what) {
    if (!ok) {
        WScript.Echo("FAIL: " + what);
        failures++;
    }
}

// Whether setting the property to the value raises a run-time error.
function raises(object, property, value) {
    try {
        object[property] = value;
    } catch (e) {
        return true;
    }
    return false;
}

var ctl = new ActiveXObject("KIVOSHEET.KivoSheetCtrl.1");
ctl.RowSetCount(10);
ctl.ColumnSetCount(6);
ctl.RowSetFixedCount(1);
ctl.ColumnSetFixedCount(1);

// A number, a text, a 0 given and a cell with limits.
check(ctl.CellSetValueEx(2, 2, 7.5), "CellSetValueEx 7.5");
check(ctl.CellSetValue(2, 3, "x"), "CellSetValue x");
check(ctl.CellSetValueEx(2, 4, 0), "CellSetValueEx 0");
check(ctl.CellSetInputLimit(3, 2, 1, 1, 5), "CellSetInputLimit 1..5");
var csv = ctl.GridSaveCSVString();

var values = [Infinity, -Infinity, NaN, 1 / 0, Math.sqrt(-1)];
for (var i = 0; i < values.length; i++) {
    var v = values[i];
    var name = String(v);
    check(!ctl.CellSetValueEx(2, 2, v), "CellSetValueEx " + name + " over a number");
    check(!ctl.CellSetValueEx(2, 3, v), "CellSetValueEx " + name + " over a text");
    check(!ctl.CellSetValueEx(2, 4, v), "CellSetValueEx " + name + " over a 0");
    check(!ctl.CellSetValueEx(5, 5, v), "CellSetValueEx " + name + " over an untouched cell");
    check(!ctl.CellSetInputLimit(3, 2, 1, v, 5), "CellSetInputLimit minimum " + name);
    check(!ctl.CellSetInputLimit(3, 2, 1, 1, v), "CellSetInputLimit maximum " + name);
    var objects = [["range", ctl.GridGetRangeObject(2, 2, 2, 4)], ["row", ctl.RowGetObject(2)],
                   ["column", ctl.ColumnGetObject(3)]];
    for (var k = 0; k < objects.length; k++) {
        check(objects[k][1] != null, "the " + objects[k][0] + " object");
        if (objects[k][1] != null)
            check(raises(objects[k][1], "dbValueEx", v), "the " + objects[k][0] + "'s dbValueEx " + name +
                  " raises an error");
    }
    objects = null;
    check(ctl.CellGetValueEx(2, 2) == 7.5, name + ": the number kept: " + ctl.CellGetValueEx(2, 2));
    check(ctl.CellGetValue(2, 3) == "x", name + ": the text kept: " + ctl.CellGetValue(2, 3));
    check(ctl.CellGetDataType(2, 4) == 1 && ctl.CellGetValueEx(2, 4) == 0, name + ": the 0 kept");
    check(ctl.CellGetDataType(5, 5) == 0 && !ctl.CellIsModified(5, 5), name + ": the untouched cell");
    check(ctl.CellGetInputLimitJ(3, 2, 0) == 1 && ctl.CellGetInputLimitJ(3, 2, 1) == 5, name + ": the limits kept");
    check(ctl.GridSaveCSVString() == csv, name + ": the CSV text");
    check(ctl.CellGetValueEx2(2, 2) == "7.5", name + ": shown as " + ctl.CellGetValueEx2(2, 2));
}

// A tree's and a node's value: the error, and the cells keep their numbers.
var tree = ctl.GridAddTree(7, 2);
check(tree != null, "GridAddTree");
var node = tree.AddNode();
tree.ValueEx = 3;
node.ValueEx = 4;
for (var i = 0; i < values.length; i++) {
    var name = String(values[i]);
    check(raises(tree, "ValueEx", values[i]), "the tree's ValueEx " + name + " raises an error");
    check(raises(node, "ValueEx", values[i]), "the node's ValueEx " + name + " raises an error");
    check(tree.ValueEx == 3 && node.ValueEx == 4, name + ": the tree's values kept: " + tree.ValueEx + " " + node.ValueEx);
}
tree = null;
node = null;

// A numeric control's input range: a bound that is not finite is refused
// with an error and the range stays as it was, in the object and in the cell
// it is then set on.
var numeric = ctl.CellGetControlEx(3, 5);
check(numeric == null, "a plain cell hands out no control object");
numeric = new ActiveXObject("KivoSheet.KivoNumeric");
numeric.iLimited = 1;
numeric.SetInputRange(1, 5);
var text = numeric.strXml;
var bounds = [[0, Infinity], [NaN, -Infinity], [-Infinity, 0], [NaN, 3]];
for (var i = 0; i < bounds.length; i++) {
    var name = String(bounds[i][0]) + ", " + String(bounds[i][1]);
    var raised = false;
    try {
        numeric.SetInputRange(bounds[i][0], bounds[i][1]);
    } catch (e) {
        raised = true;
    }
    check(raised, "SetInputRange(" + name + ") raises an error");
    check(numeric.strXml == text, "SetInputRange(" + name + ") kept the range: " + numeric.strXml);
}
check(ctl.CellSetControlEx(3, 5, numeric) == 1, "CellSetControlEx numeric");
var back = ctl.CellGetControlEx(3, 5);
check(back != null && back.dbInputMin == 1 && back.dbInputMax == 5,
      "the cell's range: " + (back != null ? back.strXml : "no object"));
back.SetInputRange(-2, 2);
check(back.dbInputMin == -2 && back.dbInputMax == 2, "a finite range still goes in: " + back.strXml);

// Finite numbers still go in, the largest one included.
check(ctl.CellSetValueEx(2, 2, 1.7976931348623157e308), "the largest number");
check(ctl.CellGetValueEx(2, 2) == 1.7976931348623157e308, "the largest number kept");
check(ctl.CellSetValueEx(2, 2, -5e-324), "the smallest number");

if (failures == 0)
    WScript.Echo("numbers ok");
WScript.Quit(failures);
