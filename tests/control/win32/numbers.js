// Drives the members that take a number from JScript, whose numbers include
// Infinity, -Infinity and NaN (VBScript cannot make them). Each such value is
// refused with the member's failure value and leaves the sheet as it was: the
// cell value members, the input limits, and a range object's value. Prints
// "FAIL: ..." for each failure and "numbers ok" at the end; exits with the
// number of failures. ASCII only (see PLATFORM-NOTES).
var failures = 0;

function check(ok, what) {
    if (!ok) {
        WScript.Echo("FAIL: " + what);
        failures++;
    }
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
    var range = ctl.GridGetRangeObject(2, 2, 2, 4);
    check(range != null, "GridGetRangeObject");
    if (range != null)
        range.dbValueEx = v;
    range = null;
    check(ctl.CellGetValueEx(2, 2) == 7.5, name + ": the number kept: " + ctl.CellGetValueEx(2, 2));
    check(ctl.CellGetValue(2, 3) == "x", name + ": the text kept: " + ctl.CellGetValue(2, 3));
    check(ctl.CellGetDataType(2, 4) == 1 && ctl.CellGetValueEx(2, 4) == 0, name + ": the 0 kept");
    check(ctl.CellGetDataType(5, 5) == 0 && !ctl.CellIsModified(5, 5), name + ": the untouched cell");
    check(ctl.CellGetInputLimitJ(3, 2, 0) == 1 && ctl.CellGetInputLimitJ(3, 2, 1) == 5, name + ": the limits kept");
    check(ctl.GridSaveCSVString() == csv, name + ": the CSV text");
    check(ctl.CellGetValueEx2(2, 2) == "7.5", name + ": shown as " + ctl.CellGetValueEx2(2, 2));
}

// Finite numbers still go in, the largest one included.
check(ctl.CellSetValueEx(2, 2, 1.7976931348623157e308), "the largest number");
check(ctl.CellGetValueEx(2, 2) == 1.7976931348623157e308, "the largest number kept");
check(ctl.CellSetValueEx(2, 2, -5e-324), "the smallest number");

if (failures == 0)
    WScript.Echo("numbers ok");
WScript.Quit(failures);
