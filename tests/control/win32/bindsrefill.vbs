' Every road a sheet is filled by leaves what a first fill of the same records
' leaves, driven through the control's members and bind objects as a script
' host reaches them. Arguments: an SQLite file (made here), the connection
' string of the test PostgreSQL cluster or "-", a template file, and the
' step: "make" fills a sheet with other records, deletes the empty row under
' them, points the data set at the records X and saves the template (the
' test then rewrites it as the previous release saved it); "check" runs the
' roads:
'  - DBSetBind("body", DBGetBind("body")) and DBSetBindEx(0, DBGetBindEx(0))
'    after a fill, a field changed and set back, then DBFillData;
'  - a fill whose first v is +infinity (written "Inf") or whose g is a
'    number, then DBFillData with a NULL first v and g: the 数值 cell stays
'    a number cell and every cell, its CSV line as well, is as a first fill
'    leaves it;
'  - the previous release's file opened with GridOpenTemplate (which fills)
'    and with GridOpenFile and DBFillData: its coloured spacer row stays.
' SQLite always, PostgreSQL (fault 3 and 4 roads) when given. Prints one line
' per failure, "PostgreSQL filled" when it used the cluster, and a closing
' "bindsrefill ok".
Option Explicit
Dim failures : failures = 0
Dim fso : Set fso = CreateObject("Scripting.FileSystemObject")

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Sub RunSetup(connection, statements)
    Dim ctl, db, ds, statement
    Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    Set db = ctl.DBAddConnection("setup")
    db.strConnectionString = connection
    Set ds = db.AddDataSet("setup")
    Check db.Open() = 1, "open " & connection
    For Each statement In Split(statements, ";")
        ds.strSql = statement
        Check ds.Open() = 1, "run " & statement
    Next
    db.Close
End Sub

Function AddField(bind, name, row, col)
    Dim f : Set f = CreateObject("KivoSheet.KivoBindField.1")
    f.sFieldName = name : f.nRow = row : f.nCol = col
    bind.AddField f
End Function

Const kX = "SELECT id, g, v FROM recs WHERE id <= 3 ORDER BY id"
Const kOther = "SELECT id, g, v FROM recs WHERE id > 3 ORDER BY id"
Const kInfinite = "SELECT id, g, v FROM inf ORDER BY id"
Const kNumberG = "SELECT id, id * 10 AS g, v FROM recs WHERE id > 3 ORDER BY id"

' Row 1 "heading"; a body from row 2 (id, g, v into columns 1-3, C2 made
' 数值); row 3 a coloured spacer with a bottom border; row 4 "sum:" with a
' bottom bind (the sum of v, linked by name), =SUM(C2:C2) and =COUNT(C2:C2);
' row 5 "note".
Function RuleSheet(connection)
    Dim ctl, db, ds, b, col
    Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    ctl.RowSetCount 6
    ctl.ColumnSetCount 5
    ctl.RowSetFixedCount 1
    ctl.ColumnSetFixedCount 1
    ctl.CellSetValue 1, 1, "heading"
    Check ctl.CellSetDateType(2, 3, 1), "CellSetDateType"
    For col = 1 To 4
        Check ctl.CellSetBackColor(3, col, &HFFDCC8), "CellSetBackColor"
        Check ctl.CellSetBorder(3, col, 8, 0, 0, 1), "CellSetBorder"
    Next
    ctl.CellSetValue 4, 1, "sum:"
    Check ctl.CellSetFormula(4, 3, "=SUM(C2:C2)") = 1, "CellSetFormula SUM"
    Check ctl.CellSetFormula(4, 4, "=COUNT(C2:C2)") = 1, "CellSetFormula COUNT"
    ctl.CellSetValue 5, 1, "note"
    Set db = ctl.DBAddConnection("db")
    db.strConnectionString = connection
    db.iOpenType = 1
    Set ds = db.AddDataSet("rows")
    ds.strSql = kOther
    ds.iOpenType = 1
    Set ds = db.AddDataSet("totals")
    ds.strSql = "SELECT SUM(v) AS total FROM recs WHERE id <= 3"
    ds.iOpenType = 1
    Set b = ctl.DBAddBind("body")
    b.SetKivoSource "db", "rows"
    b.iOpenType = 1
    b.nFillStartRow = 2
    AddField b, "id", -1, 1
    AddField b, "g", -1, 2
    AddField b, "v", -1, 3
    Set b = ctl.DBAddBind("bottom")
    b.SetKivoSource "db", "totals"
    b.iOpenType = 1
    b.FillType = 2
    AddField b, "total", 4, 2
    Check b.SetBodyBindEx("body") = 1, "SetBodyBindEx"
    Set RuleSheet = ctl
End Function

Sub FillWith(ctl, sql, what)
    Check ctl.DBSetDSSql("db", "rows", sql) = 1, what & ": DBSetDSSql"
    Check ctl.DBFillData() = 1, what & ": DBFillData"
End Sub

' Every cell of columns 1 to 4: its data type, what it shows, its colour,
' its borders and its formula.
Function Dump(ctl)
    Dim row, col, text, cell
    text = "rows " & ctl.RowGetCount() & ";"
    For row = 1 To ctl.RowGetCount() - 1
        text = text & " " & row & ":"
        For col = 1 To 4
            cell = ctl.CellGetDataType(row, col) & "/"
            If ctl.CellGetDataType(row, col) <> 0 Then
                cell = cell & ctl.CellGetValueEx2(row, col)
            Else
                cell = cell & ctl.CellGetValue(row, col)
            End If
            cell = cell & "/" & Hex(ctl.CellGetBackColor(row, col)) & "/" & ctl.CellGetBorderFlags(row, col) & _
                "/" & ctl.CellGetFormula(row, col)
            text = text & "|" & cell
        Next
    Next
    Dump = text
End Function

' The sheet as a CSV file holds it.
Function Csv(ctl)
    Dim path : path = fso.BuildPath(fso.GetSpecialFolder(2), "kivo_bindsrefill.csv")
    Check ctl.GridSaveCSVFile(path) = 1, "GridSaveCSVFile"
    Dim stream : Set stream = fso.OpenTextFile(path, 1)
    Csv = stream.ReadAll()
    stream.Close
    fso.DeleteFile path
End Function

Dim expected, expectedCsv

Sub CheckAsFirstFill(ctl, what)
    Check Dump(ctl) = expected, what & ": " & Dump(ctl) & " expected " & expected
    Check Csv(ctl) = expectedCsv, what & ": CSV " & Csv(ctl)
End Sub

Sub Roads(connection)
    Dim ctl, b, f
    Set ctl = RuleSheet(connection)
    FillWith ctl, kX, "first fill"
    expected = Dump(ctl)
    expectedCsv = Csv(ctl)
    ' The records from row 2, the empty row, the spacer, the sums.
    Check ctl.CellGetValueEx2(2, 1) = "1" And ctl.CellGetValueEx2(4, 1) = "3", "records " & expected
    Check ctl.CellGetDataType(2, 3) = 1 And ctl.CellGetValueEx2(2, 3) = "", "C2 " & expected
    Check ctl.CellGetBackColor(6, 1) = &HFFDCC8, "spacer " & expected
    Check ctl.CellGetValue(7, 1) = "sum:" And ctl.CellGetValueEx2(7, 2) = "11.5", "sums " & expected

    ' A bind set back from its own object.
    Set ctl = RuleSheet(connection)
    FillWith ctl, kOther, "DBSetBind"
    Check ctl.DBSetBind("body", ctl.DBGetBind("body")) = 1, "DBSetBind"
    FillWith ctl, kX, "DBSetBind"
    CheckAsFirstFill ctl, "after DBSetBind"

    Set ctl = RuleSheet(connection)
    FillWith ctl, kOther, "DBSetBindEx"
    Check ctl.DBSetBindEx(0, ctl.DBGetBindEx(0)) = 1, "DBSetBindEx"
    FillWith ctl, kX, "DBSetBindEx"
    CheckAsFirstFill ctl, "after DBSetBindEx"

    ' A field changed and set back, then changed back and set back again.
    Set ctl = RuleSheet(connection)
    FillWith ctl, kOther, "field set back"
    Set b = ctl.DBGetBind("body")
    Set f = b.GetField(1)
    f.crBgColor = &HFF
    Check b.SetField(1, f) = 1, "SetField"
    Check ctl.DBSetBind("body", b) = 1, "DBSetBind changed"
    Set b = ctl.DBGetBind("body")
    Set f = b.GetField(1)
    f.crBgColor = -1
    Check b.SetField(1, f) = 1, "SetField back"
    Check ctl.DBSetBindEx(0, b) = 1, "DBSetBindEx changed back"
    FillWith ctl, kX, "field set back"
    CheckAsFirstFill ctl, "after a field set back"

    ' A non-finite value, a number where X has a NULL.
    Set ctl = RuleSheet(connection)
    FillWith ctl, kInfinite, "infinite"
    Check Left(ctl.CellGetValue(2, 3), 3) = "Inf", "infinity written as " & ctl.CellGetValue(2, 3)
    FillWith ctl, kX, "after infinite"
    CheckAsFirstFill ctl, "after a non-finite value"
    Check ctl.CellGetDataType(2, 3) = 1, "C2 data type " & ctl.CellGetDataType(2, 3)

    Set ctl = RuleSheet(connection)
    FillWith ctl, kNumberG, "number g"
    FillWith ctl, kX, "after number g"
    CheckAsFirstFill ctl, "after a g that was a number"
End Sub

' The previous release's file: opened as a template (it fills X) and as a
' file filled then.
Sub PreviousRelease(template)
    Dim ctl
    Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    Check ctl.GridOpenTemplate(template, "") = 1, "GridOpenTemplate previous release"
    CheckAsFirstFill ctl, "previous release, GridOpenTemplate"
    Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    Check ctl.GridOpenFile(template, "") = 1, "GridOpenFile previous release"
    Check ctl.DBFillData() = 1, "previous release DBFillData"
    CheckAsFirstFill ctl, "previous release, GridOpenFile and DBFillData"
End Sub

Function Tables(infinity)
    Tables = "DROP TABLE IF EXISTS recs;CREATE TABLE recs (id INTEGER, g VARCHAR(4), v DOUBLE PRECISION);" & _
        "INSERT INTO recs VALUES (1, NULL, NULL);INSERT INTO recs VALUES (2, 'A', 9);" & _
        "INSERT INTO recs VALUES (3, 'B', 2.5);INSERT INTO recs VALUES (4, 'C', 4);" & _
        "INSERT INTO recs VALUES (5, 'C', 6);INSERT INTO recs VALUES (6, 'D', 1);" & _
        "DROP TABLE IF EXISTS inf;CREATE TABLE inf (id INTEGER, g VARCHAR(4), v DOUBLE PRECISION);" & _
        "INSERT INTO inf VALUES (11, 'F', " & infinity & ");INSERT INTO inf VALUES (12, 'F', 7)"
End Function

Dim sqlite : sqlite = "Driver={SQLite3};Database=" & WScript.Arguments(0) & ";"
If WScript.Arguments(3) = "make" Then
    RunSetup sqlite, Tables("9e999")
    Dim made : Set made = RuleSheet(sqlite)
    FillWith made, kOther, "make"
    ' The user deletes the empty row under the records.
    Check made.RowDelete(5, 1) = 1, "RowDelete"
    Check made.DBSetDSSql("db", "rows", kX) = 1, "make: DBSetDSSql"
    Check made.GridSaveFile(WScript.Arguments(2), "") = 1, "GridSaveFile"
    If failures = 0 Then WScript.Echo "bindsrefill made"
Else
    Roads sqlite
    PreviousRelease WScript.Arguments(2)
    If WScript.Arguments(1) <> "-" Then
        RunSetup WScript.Arguments(1), Tables("'Infinity'::float8")
        Roads WScript.Arguments(1)
        WScript.Echo "PostgreSQL filled"
    End If
    If failures = 0 Then WScript.Echo "bindsrefill ok"
End If
WScript.Quit failures
