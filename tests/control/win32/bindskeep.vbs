' Binds keep their own rows and the template's cells, driven through the
' control's members and the bind objects as a script host reaches them: an
' SQLite file (the first argument) made here and, when the second argument
' gives its connection string, the test PostgreSQL cluster. The third
' argument names a template file to save and open (GridOpenTemplate fills).
'  - a bottom bind linked to its body by name (SetBodyBindEx) below two
'    bodies writes beside its label and keeps its fields, through
'    GridOpenTemplate, DBFillData and DBFillAllBindData;
'  - DBFillAllBindData with the data sets closed (DBCloseAllConnection, or a
'    DBFillData that failed, which shows one box) fills nothing, answers 0
'    and keeps the last fill;
'  - a refill keeps the footer and its formula when the user deleted the
'    empty row under the records, and a row the user typed under them;
'  - without automatic rows, B2:B5 made numbers take every record;
'  - a refill whose first value is NULL keeps B2 a number cell.
' Prints one line per failure, "PostgreSQL filled" when it used the cluster,
' and a closing "bindskeep ok".
Option Explicit
Dim failures : failures = 0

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

' A connection "db" (automatic) with automatic data sets.
Function AddDataSets(ctl, connection, names, sqls)
    Dim db, ds, i
    Set db = ctl.DBAddConnection("db")
    db.strConnectionString = connection
    db.iOpenType = 1
    For i = 0 To UBound(names)
        Set ds = db.AddDataSet(names(i))
        ds.strSql = sqls(i)
        ds.iOpenType = 1
    Next
End Function

Function AddBind(ctl, name, dataSet, fillType, startRow)
    Dim b : Set b = ctl.DBAddBind(name)
    b.SetKivoSource "db", dataSet
    b.iOpenType = 1
    b.FillType = fillType
    b.nFillStartRow = startRow
    Set AddBind = b
End Function

' Columns 1 to 3 of every row below the fixed one: the text shown, a number
' marked with "#".
Function Dump(ctl)
    Dim row, col, text, line
    text = ""
    For row = 1 To ctl.RowGetCount() - 1
        line = ""
        For col = 1 To 3
            If ctl.CellGetDataType(row, col) <> 0 Then
                line = line & ctl.CellGetValueEx2(row, col) & "#"
            Else
                line = line & ctl.CellGetValue(row, col)
            End If
            If col < 3 Then line = line & "|"
        Next
        text = text & row & ":" & line & " "
    Next
    Dump = text
End Function

' --- a bottom bind linked by name below two bodies ------------------------------------
' Rows: 2 body "one" (4 goods), 3 "sum1:", 4 "mid", 5 body "two" (2 rows),
' 6 "bottom:" with the bottom bind's fields, 7 "note".
Function TwoBodies(connection)
    Dim ctl, b
    Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    ctl.RowSetCount 8
    ctl.ColumnSetCount 4
    ctl.RowSetFixedCount 1
    ctl.ColumnSetFixedCount 1
    ctl.CellSetValue 3, 1, "sum1:"
    ctl.CellSetValue 4, 1, "mid"
    ctl.CellSetValue 6, 1, "bottom:"
    ctl.CellSetValue 7, 1, "note"
    AddDataSets ctl, connection, Array("goods", "other", "totals"), _
        Array("SELECT name, qty FROM goods ORDER BY id", "SELECT w, v FROM other ORDER BY id", _
              "SELECT 'tot' AS label, SUM(qty) AS total FROM goods")
    Set b = AddBind(ctl, "one", "goods", 1, 2)
    AddField b, "name", -1, 2
    AddField b, "qty", -1, 3
    Set b = AddBind(ctl, "two", "other", 1, 5)
    AddField b, "w", -1, 2
    AddField b, "v", -1, 3
    Set b = AddBind(ctl, "bottom", "totals", 2, -1)
    AddField b, "label", 6, 2
    AddField b, "total", 6, 3
    Check b.SetBodyBindEx("one") = 1, "SetBodyBindEx"
    Set TwoBodies = ctl
End Function

Sub CheckTwoBodies(ctl, what)
    Check Dump(ctl) = "1:|| 2:|a|2# 3:|b|5# 4:|c|7# 5:|d|9# 6:|| 7:sum1:|| 8:mid|| 9:|x|10# 10:|y|20# " & _
        "11:|| 12:bottom:|tot|23# 13:note|| ", what & ": " & Dump(ctl)
    Check ctl.DBGetBind("bottom").nFieldCount = 2, what & ": bottom fields " & ctl.DBGetBind("bottom").nFieldCount
End Sub

Sub BottomByName(connection, template)
    Dim ctl, opened
    Set ctl = TwoBodies(connection)
    Check ctl.GridSaveFile(template, "") = 1, "GridSaveFile"
    Set opened = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    Check opened.GridOpenTemplate(template, "") = 1, "GridOpenTemplate"
    CheckTwoBodies opened, "opened"
    Check opened.DBFillData() = 1, "DBFillData"
    CheckTwoBodies opened, "DBFillData"
    Check opened.GridSaveFile(template, "") = 1, "GridSaveFile filled"
    Set opened = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    Check opened.GridOpenTemplate(template, "") = 1, "GridOpenTemplate filled"
    CheckTwoBodies opened, "opened again"
    Check opened.DBOpenAllConnection() = 1, "DBOpenAllConnection"
    Check opened.DBFillAllBindData() = 3, "DBFillAllBindData"
    CheckTwoBodies opened, "DBFillAllBindData"
End Sub

' --- a refill beside the user's rows ----------------------------------------------------
' Row 1 a heading, a body from row 2 (id, v), "sum:" with =SUM(C2:C2) on
' row 3, "note" on row 4.
Function SumSheet(connection)
    Dim ctl, b
    Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    ctl.RowSetCount 5
    ctl.ColumnSetCount 4
    ctl.RowSetFixedCount 1
    ctl.ColumnSetFixedCount 1
    ctl.CellSetValue 1, 1, "heading"
    ctl.CellSetValue 3, 1, "sum:"
    Check ctl.CellSetFormula(3, 3, "=SUM(C2:C2)") = 1, "CellSetFormula"
    ctl.CellSetValue 4, 1, "note"
    AddDataSets ctl, connection, Array("goods"), Array("SELECT id, qty FROM goods ORDER BY id")
    Set b = AddBind(ctl, "body", "goods", 1, 2)
    AddField b, "id", -1, 2
    AddField b, "qty", -1, 3
    Set SumSheet = ctl
End Function

Sub RefillBesideUserRows(connection)
    Dim ctl, filled
    Set ctl = SumSheet(connection)
    Check ctl.DBFillData() = 1, "sum sheet DBFillData"
    filled = Dump(ctl)
    Check filled = "1:heading|| 2:|1#|2# 3:|2#|5# 4:|3#|7# 5:|4#|9# 6:|| 7:sum:||23 8:note|| ", "sum sheet: " & filled
    Check ctl.CellGetFormula(7, 3) = "=SUM(C2:C6)", "formula: " & ctl.CellGetFormula(7, 3)
    ' The empty row under the records deleted: the footer and its formula stay.
    Check ctl.RowDelete(6, 1) = 1, "RowDelete"
    Check ctl.DBFillData() = 1, "refill after the delete"
    Check Dump(ctl) = filled, "refill after the delete: " & Dump(ctl)
    Check ctl.CellGetFormula(7, 3) = "=SUM(C2:C6)", "formula after the delete: " & ctl.CellGetFormula(7, 3)
    ' A row typed under the last record stays, below the empty row.
    Check ctl.RowInsert(6, 1, 0), "RowInsert"
    ctl.CellSetValue 6, 1, "typed"
    Check ctl.DBFillData() = 1, "refill after the insert"
    Check Dump(ctl) = "1:heading|| 2:|1#|2# 3:|2#|5# 4:|3#|7# 5:|4#|9# 6:|| 7:typed|| 8:sum:||23 9:note|| ", _
        "refill after the insert: " & Dump(ctl)
End Sub

' --- cells the template made numbers -------------------------------------------------------
Function NumberSheet(connection, autoRows, sql)
    Dim ctl, b, row
    Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    ctl.RowSetCount 8
    ctl.ColumnSetCount 4
    ctl.RowSetFixedCount 1
    ctl.ColumnSetFixedCount 1
    For row = 2 To 5
        Check ctl.CellSetDateType(row, 2, 1), "CellSetDateType"
    Next
    AddDataSets ctl, connection, Array("vals"), Array(sql)
    Set b = AddBind(ctl, "body", "vals", 1, 2)
    b.bAutoRow = autoRows
    AddField b, "id", -1, 1
    AddField b, "v", -1, 2
    Set NumberSheet = ctl
End Function

Sub NumberCells(connection)
    Dim ctl
    Set ctl = NumberSheet(connection, 0, "SELECT id, qty AS v FROM goods ORDER BY id")
    Check ctl.DBFillData() = 1, "number cells DBFillData"
    Check Dump(ctl) = "1:|| 2:1#|2#| 3:2#|5#| 4:3#|7#| 5:4#|9#| 6:|| 7:|| ", "number cells: " & Dump(ctl)
    Set ctl = NumberSheet(connection, 1, "SELECT id, qty AS v FROM goods ORDER BY id")
    Check ctl.DBFillData() = 1, "first value 2"
    Check ctl.DBSetDSSql("db", "vals", "SELECT id, NULLIF(qty, 2) AS v FROM goods ORDER BY id") = 1, "DBSetDSSql"
    Check ctl.DBFillData() = 1, "first value NULL"
    Check ctl.CellGetDataType(2, 2) = 1, "B2 data type " & ctl.CellGetDataType(2, 2)
    Check ctl.CellGetValueEx2(2, 2) = "", "B2 shows " & ctl.CellGetValueEx2(2, 2)
End Sub

' --- closed data sets ---------------------------------------------------------------------
Sub ClosedDataSets(connection)
    Dim ctl, b, filled
    Set ctl = SumSheet(connection)
    Check ctl.DBFillData() = 1, "closed: DBFillData"
    filled = Dump(ctl)
    Check ctl.DBCloseAllConnection() >= 1, "DBCloseAllConnection"
    Check ctl.DBFillAllBindData() = 0, "DBFillAllBindData after DBCloseAllConnection"
    Check Dump(ctl) = filled, "closed: " & Dump(ctl)
    ' A fill that fails closes every connection, with one box.
    Check ctl.DBSetDSSql("db", "goods", "SELECT id, qty FROM nosuchtable") = 1, "DBSetDSSql"
    Check ctl.DBFillData() = -1, "failing DBFillData"
    Check ctl.DBFillAllBindData() = 0, "DBFillAllBindData after a failed fill"
    Check Dump(ctl) = filled, "after a failed fill: " & Dump(ctl)
End Sub

Dim sqlite : sqlite = "Driver={SQLite3};Database=" & WScript.Arguments(0) & ";"
Dim tables : tables = "DROP TABLE IF EXISTS goods;CREATE TABLE goods (id INTEGER, name VARCHAR(8), qty INTEGER);" & _
    "INSERT INTO goods VALUES (1, 'a', 2);INSERT INTO goods VALUES (2, 'b', 5);" & _
    "INSERT INTO goods VALUES (3, 'c', 7);INSERT INTO goods VALUES (4, 'd', 9);" & _
    "DROP TABLE IF EXISTS other;CREATE TABLE other (id INTEGER, w VARCHAR(8), v INTEGER);" & _
    "INSERT INTO other VALUES (1, 'x', 10);INSERT INTO other VALUES (2, 'y', 20)"
RunSetup sqlite, tables
BottomByName sqlite, WScript.Arguments(2)
RefillBesideUserRows sqlite
NumberCells sqlite
ClosedDataSets sqlite
If WScript.Arguments(1) <> "-" Then
    RunSetup WScript.Arguments(1), tables
    BottomByName WScript.Arguments(1), WScript.Arguments(2)
    RefillBesideUserRows WScript.Arguments(1)
    WScript.Echo "PostgreSQL filled"
End If

If failures = 0 Then WScript.Echo "bindskeep ok"
WScript.Quit failures
