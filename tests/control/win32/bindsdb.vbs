' Fills a sheet from databases through the bind and database members and
' objects of KivoSheet.dll: an SQLite file (the first argument) made here,
' and, when a second argument gives its connection string, the test
' PostgreSQL cluster. A template saved with an automatic binding fills again
' when opened with GridOpenTemplate (the template goes to the third
' argument); filling again after DBSetDSSql replaces the last fill. Prints one line per failure and a closing "bindsdb ok".
Option Explicit
Dim failures : failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

' A sheet with one automatic connection, data set and body binding.
Function MakeSheet(connection, sql, setup)
    Dim ctl, db, ds, bind, f
    Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    ctl.RowSetCount 2
    ctl.ColumnSetCount 5
    ctl.RowSetFixedCount 1
    ctl.ColumnSetFixedCount 1
    Set db = ctl.DBAddConnection("db")
    db.strConnectionString = connection
    db.iOpenType = 1
    If setup <> "" Then
        Set ds = db.AddDataSet("setup")
        Check db.Open() = 1, "open " & connection
        Dim statement
        For Each statement In Split(setup, ";")
            ds.strSql = statement
            Check ds.Open() = 1, "run " & statement
        Next
        db.Close
        db.DelDataSet "setup"
    End If
    Set ds = db.AddDataSet("rows")
    ds.strSql = sql
    ds.iOpenType = 1
    Set bind = ctl.DBAddBind("body")
    bind.SetKivoSource "db", "rows"
    bind.iOpenType = 1
    Set f = CreateObject("KivoSheet.KivoBindField.1")
    f.sFieldName = "name" : f.nCol = 1
    bind.AddField f
    Set f = CreateObject("KivoSheet.KivoBindField.1")
    f.sFieldName = "qty" : f.nCol = 2 : f.emStatisticsType = 1
    bind.AddField f
    Set MakeSheet = ctl
End Function

Dim apple : apple = Chr(&HC6BB) & Chr(&HB9FB)
Dim sqlite : sqlite = "Driver={SQLite3};Database=" & WScript.Arguments(0) & ";"
Dim ctl : Set ctl = MakeSheet(sqlite, "SELECT name, qty FROM goods ORDER BY qty", _
    "CREATE TABLE goods (name TEXT, qty INTEGER);INSERT INTO goods VALUES ('" & apple & "', 5000000000);INSERT INTO goods VALUES ('pear', 2)")
Check ctl.DBFillData() = 1, "DBFillData from SQLite"
Check ctl.CellGetValue(1, 1) = "pear", "first row: " & ctl.CellGetValue(1, 1)
Check ctl.CellGetValue(2, 1) = apple, "Chinese text from SQLite"
' Integer columns land as numbers: read through CellGetValueEx (the value)
' and CellGetValueEx2 (the text shown); CellGetValue gives text cells only.
Check ctl.CellGetValueEx(2, 2) = 5000000000, "big integer: " & ctl.CellGetValueEx(2, 2)
Check ctl.CellGetValueEx2(2, 2) = "5000000000", "big integer shown: " & ctl.CellGetValueEx2(2, 2)
Check ctl.CellGetValueEx(3, 2) = 5000000002, "grand total: " & ctl.CellGetValueEx(3, 2)

' Filling again after DBSetDSSql replaces the last fill whole: a query of no
' records leaves the sheet as a first fill of it would, one of fewer records
' leaves none of the others.
Check ctl.DBSetDSSql("db", "rows", "SELECT name, qty FROM goods WHERE qty < 0") = 1, "DBSetDSSql"
Check ctl.DBFillData() = 1, "DBFillData of no record"
Check ctl.RowGetCount() = 2, "no record, rows: " & ctl.RowGetCount()
Check ctl.CellGetValue(1, 1) = "", "no record, first row: " & ctl.CellGetValue(1, 1)
Check ctl.CellGetValueEx2(1, 2) = "", "no record, first row's qty: " & ctl.CellGetValueEx2(1, 2)
Check ctl.DBSetDSSql("db", "rows", "SELECT name, qty FROM goods WHERE qty = 2") = 1, "DBSetDSSql"
Check ctl.DBFillData() = 1, "DBFillData of one record"
Check ctl.RowGetCount() = 4, "one record, rows: " & ctl.RowGetCount()
Check ctl.CellGetValue(1, 1) = "pear", "one record, first row: " & ctl.CellGetValue(1, 1)
Check ctl.CellGetValueEx(2, 2) = 2, "one record, grand total: " & ctl.CellGetValueEx(2, 2)
Check ctl.CellGetValueEx2(3, 2) = "", "one record, spare row: " & ctl.CellGetValueEx2(3, 2)

' The same binding through DBFillAllBindData after opening the data sets.
Dim again : Set again = MakeSheet(sqlite, "SELECT name, qty FROM goods ORDER BY qty", "")
Check again.DBOpenAllConnection() = 1, "DBOpenAllConnection"
Check again.DBFillAllBindData() = 1, "DBFillAllBindData"
Check again.CellGetValueEx(1, 2) = 2, "DBFillAllBindData cell: " & again.CellGetValueEx(1, 2)

' A REAL that is infinity (SQLite keeps 9e999 so) lands as the text the
' database gives for it, never as a number: shown as that text, counted in
' no total, written to the CSV text as that text.
Dim reals : Set reals = MakeSheet(sqlite, "SELECT name, qty FROM reals ORDER BY k", _
    "CREATE TABLE reals (k INTEGER, name TEXT, qty REAL);INSERT INTO reals VALUES (1, 'up', 9e999);" & _
    "INSERT INTO reals VALUES (2, 'down', -9e999);INSERT INTO reals VALUES (3, 'half', 2.5)")
Check reals.DBFillData() = 1, "DBFillData of infinities"
Check reals.CellGetDataType(1, 2) = 0 And reals.CellGetValue(1, 2) = "Inf", "infinity: " & reals.CellGetValue(1, 2)
Check reals.CellGetDataType(2, 2) = 0 And reals.CellGetValue(2, 2) = "-Inf", "-infinity: " & reals.CellGetValue(2, 2)
Check reals.CellGetValueEx2(1, 2) = "Inf", "infinity shown: " & reals.CellGetValueEx2(1, 2)
Check reals.CellGetValueEx(3, 2) = 2.5, "the finite value: " & reals.CellGetValueEx(3, 2)
Check reals.CellGetValueEx(4, 2) = 2.5, "the total of the finite value: " & reals.CellGetValueEx(4, 2)
Check InStr(reals.GridSaveCSVString(), "#") = 0, "CSV text: " & reals.GridSaveCSVString()

' A template with the automatic binding fills when opened.
Dim template : template = WScript.Arguments(2)
Dim plain : Set plain = MakeSheet(sqlite, "SELECT name, qty FROM goods ORDER BY qty", "")
Check plain.GridSaveFile(template, "") = 1, "GridSaveFile"
Dim opened : Set opened = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check opened.GridOpenTemplate(template, "") = 1, "GridOpenTemplate"
Check opened.CellGetValue(2, 1) = apple, "template filled: " & opened.CellGetValue(2, 1)

If WScript.Arguments(1) <> "-" Then
    Dim pg : Set pg = MakeSheet(WScript.Arguments(1), "SELECT name, qty FROM bindgoods ORDER BY qty", _
        "DROP TABLE IF EXISTS bindgoods;CREATE TABLE bindgoods (name text, qty bigint);INSERT INTO bindgoods VALUES ('" & apple & "', 5000000000);INSERT INTO bindgoods VALUES ('pear', 2)")
    Check pg.DBFillData() = 1, "DBFillData from PostgreSQL"
    Check pg.CellGetValue(2, 1) = apple, "Chinese text from PostgreSQL"
    Check pg.CellGetValueEx(2, 2) = 5000000000, "PostgreSQL bigint: " & pg.CellGetValueEx(2, 2)
    Check pg.CellGetValueEx(3, 2) = 5000000002, "PostgreSQL grand total: " & pg.CellGetValueEx(3, 2)
    WScript.Echo "PostgreSQL filled"
End If

If failures = 0 Then WScript.Echo "bindsdb ok"
WScript.Quit failures
