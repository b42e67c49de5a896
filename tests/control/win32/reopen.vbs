' A filled report reopened into one control, as a reporting script does it:
' a sheet is filled from an SQLite file (the first argument, made here) by a
' body bind with group subtotals, a grand total and merged runs in two
' columns, and saved as a template (the second argument). Another control
' then opens that template three times, reading the row and column counts
' and the CSV text after each open. The report has the sizes of one a script
' opened twice into one control: 3,008 rows of 9 columns, 35 merged runs and a
' template file of 1.86 MiB. Prints one line per failure (ASCII only: Wine's
' script host overruns its buffer when it echoes two-byte characters into a
' pipe) and a closing "reopen ok".
Option Explicit
Dim failures : failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Dim region : region = Chr(&HC7F8) & Chr(&HD3F2)
Dim category : category = Chr(&HC0E0) & Chr(&HB1F0)
Dim goods : goods = Chr(&HC6B7)
Dim size : size = Chr(&HB9E6) & Chr(&HB8F1)
Dim remark : remark = Chr(&HD7A2)

' The merged runs of a sheet: blocks one column wide and several rows high
' (any other block counts as a failure).
Function MergedRuns(sheet)
    Dim r, c, r1, c1, r2, c2, runs
    runs = 0
    For r = 0 To sheet.RowGetCount() - 1
        For c = 0 To sheet.ColumnGetCount() - 1
            If sheet.CellIsMerged(r, c) Then
                If sheet.CellGetMergeRange(r, c, r1, c1, r2, c2) And r1 = r And c1 = c Then
                    Check c2 = c1 And r2 > r1, "merged block at " & r & "," & c
                    runs = runs + 1
                End If
            End If
        Next
    Next
    MergedRuns = runs
End Function

Sub AddField(bind, name, col, statistics, group, merge)
    Dim f : Set f = CreateObject("KivoSheet.KivoBindField.1")
    f.sFieldName = name
    f.nCol = col
    f.emStatisticsType = statistics
    f.iGroup = group
    f.bMergeData = merge
    f.nAlign = &H25
    bind.AddField f
End Sub

Dim connection : connection = "Driver={SQLite3};Database=" & WScript.Arguments(0) & ";"
Dim template : template = WScript.Arguments(1)

' 3,000 sales: 5 regions of 600 rows, each of 6 categories of 100 rows.
Dim maker : Set maker = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
maker.RowSetCount 2
maker.ColumnSetCount 9
maker.RowSetFixedCount 1
maker.ColumnSetFixedCount 1
Dim db : Set db = maker.DBAddConnection("db")
db.strConnectionString = connection
db.iOpenType = 1
Dim ds : Set ds = db.AddDataSet("setup")
Check db.Open() = 1, "open " & connection
ds.strSql = "CREATE TABLE sales (region TEXT, category TEXT, item TEXT, qty INTEGER, price REAL, amount REAL, " & _
    "day TEXT, note TEXT)"
Check ds.Open() = 1, "create the table"
ds.strSql = "INSERT INTO sales WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) " & _
    "SELECT '" & region & "' || (i / 600 + 1), '" & category & "' || (i / 100 + 1), '" & goods & "' || i || ',""" & _
    size & """', i % 17 + 1, (i % 50) * 1.25 + 0.5, (i % 17 + 1) * ((i % 50) * 1.25 + 0.5), " & _
    "'2026-' || printf('%02d', i % 12 + 1) || '-' || printf('%02d', i % 28 + 1), '" & remark & _
    "' || (i * 7919 % 1000) FROM n"
Check ds.Open() = 1, "fill the table"
db.Close
db.DelDataSet "setup"
Set ds = db.AddDataSet("sales")
ds.strSql = "SELECT * FROM sales ORDER BY region, category, rowid"
ds.iOpenType = 1
Dim bind : Set bind = maker.DBAddBind("body")
bind.SetKivoSource "db", "sales"
bind.iOpenType = 1
AddField bind, "region", 1, 0, 1, 1
AddField bind, "category", 2, 0, 0, 1
AddField bind, "item", 3, 0, 0, 0
AddField bind, "qty", 4, 1, 0, 0
AddField bind, "price", 5, 2, 0, 0
AddField bind, "amount", 6, 1, 0, 0
AddField bind, "day", 7, 0, 0, 0
AddField bind, "note", 8, 5, 0, 0
Dim group : Set group = bind.GetGroupRowInfo()
group.bGroupAddColValue = 1
group.crGroupRowBgColor = &HE0F0FF
group.nGroupNameDefCol = 1
bind.SetGroupRowInfo group
Check bind.nFieldCount = 8, "fields: " & bind.nFieldCount
Dim bare : bare = Replace(template, ".kvx", ".bare.kvx")
Check maker.GridSaveFile(bare, "") = 1, "GridSaveFile before the fill"
Check maker.DBFillData() = 1, "DBFillData"
Check maker.RowGetCount() = 3008, "filled rows: " & maker.RowGetCount()
Check maker.GridSaveFile(template, "") = 1, "GridSaveFile"
' 1.86 MiB, as a file browser rounds it.
Dim bytes : bytes = CreateObject("Scripting.FileSystemObject").GetFile(template).Size
Check bytes >= 1945108 And bytes < 1955594, "template size: " & bytes
Dim expected : expected = maker.GridSaveCSVString()
Check Len(expected) > 100000, "CSV text of the filled sheet: " & Len(expected)

Dim ctl : Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Dim i, csv
For i = 1 To 3
    Check ctl.GridOpenFile(template, "") = 1, "GridOpenFile " & i
    Check ctl.RowGetCount() = 3008, "rows after open " & i & ": " & ctl.RowGetCount()
    Check ctl.ColumnGetCount() = 9, "columns after open " & i & ": " & ctl.ColumnGetCount()
    csv = ctl.GridSaveCSVString()
    Check csv = expected, "CSV text after open " & i & ": " & Len(csv) & " characters"
    WScript.Echo "open " & i & " done"
Next
Check MergedRuns(ctl) = 35, "merged runs after the opens: " & MergedRuns(ctl)

' The template before its fill, opened and filled three times.
Dim filled : Set filled = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
For i = 1 To 3
    Check filled.GridOpenTemplate(bare, "") = 1, "GridOpenTemplate " & i
    Check filled.RowGetCount() = 3008, "rows after fill " & i & ": " & filled.RowGetCount()
    Check filled.ColumnGetCount() = 9, "columns after fill " & i & ": " & filled.ColumnGetCount()
    csv = filled.GridSaveCSVString()
    Check csv = expected, "CSV text after fill " & i & ": " & Len(csv) & " characters"
    WScript.Echo "fill " & i & " done"
Next

If failures = 0 Then WScript.Echo "reopen ok"
WScript.Quit failures
