' A bind object fed with recordsets this script writes itself, as a host
' hands over the result of a plain query: a forward-only cursor answers
' RecordCount -1. The template: "heading" on row 1, a body bind from row 2
' (automatic rows; fields id, g, v in columns 1 to 3), "sum:" with
' =SUM(C2:C2) on row 3, "note" on row 4.
'  - A recordset without a count fills the sheet exactly as the same records
'    with a count, cell by cell (text, value, data type, formula and the
'    value it shows), through the bind's FillData and DBFillAllBindData: 0,
'    1, 3 and 6 records (more than the rows under the template), from a
'    cursor at its first record and one the script moved to the end.
'  - One that cannot move back to its first record (MoveFirst raises an
'    error once moved, or always) or whose MoveNext fails in the middle
'    fails: FillData answers -1, DBFillAllBindData 0, each shows one error
'    box, and the sheet stays as it was, byte for byte (its Base64 save).
'  - Right after the bind's FillData and after DBFillAllBindData the footer
'    shows the sum of the records; the CSV file and the workbook written
'    then (into the folder of the first argument) hold it too.
' Prints one line per failure, "boxes N" with the error boxes expected, and a
' closing "bindcount ok".
'
' With a second argument the script takes one fill road and prints right
' after it, with no other call between the fill and the print, then ends
' (the test around it reads the paper back): "counted", "uncounted" (the
' bind's BindSource and FillData with the records 5, 9, 2), "host-all"
' (BindSource, DBFillAllBindData), and from the SQLite file fill.db that the
' test made in the folder (table recs: the same records): "db-fill"
' (DBFillData), "db-all" (DBOpenAllConnection, DBFillAllBindData) and
' "template" (the template saved with its data set, opened by
' GridOpenTemplate, which fills). The template is saved first under the
' road's name, which names the print job.
' Prints "fill N" with the fill's answer, "print N" with PRTPrint's and a
' closing "bindcount printed".
Option Explicit
Dim failures : failures = 0
Dim folder : folder = WScript.Arguments(0)
Dim boxes : boxes = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Class ScriptField
    Public Name
    Public Value
End Class

' The fields of the current record, by position or by name. Arrays held in
' another object's members are copied into locals before they are indexed
' (Wine's script engine cannot index a member's array in place).
Class ScriptFields
    Public Owner
    Public Property Get Count
        Count = UBound(Owner.Names) + 1
    End Property
    Public Default Function Item(key)
        Dim names, rows, row, i, j, f
        names = Owner.Names
        rows = Owner.Rows
        i = -1
        If VarType(key) = vbString Then
            For j = 0 To UBound(names)
                If names(j) = key Then i = j
            Next
        Else
            i = key
        End If
        If i < 0 Or i > UBound(names) Or Owner.Position > UBound(rows) Then
            Set Item = Nothing
            Exit Function
        End If
        row = rows(Owner.Position)
        Set f = New ScriptField
        f.Name = names(i)
        f.Value = row(i)
        Set Item = f
    End Function
End Class

' A recordset as a data-access library shows one. Counted: RecordCount
' answers the number of records, else -1. BackFails: 0 moves back freely,
' 1 MoveFirst raises an error once the cursor has left the first record,
' 2 it always does. FailAt: MoveNext raises an error on that record (-1
' never).
Class ScriptRecordset
    Public Names
    Public Rows
    Public Position
    Public Counted
    Public BackFails
    Public FailAt
    Public Property Get EOF
        EOF = Position > UBound(Rows)
    End Property
    Public Property Get BOF
        BOF = UBound(Rows) < 0
    End Property
    Public Sub MoveFirst
        If BackFails = 2 Or (BackFails = 1 And Position > 0) Then
            Err.Raise 3219, "ScriptRecordset", "Operation is not allowed in this context."
        End If
        Position = 0
    End Sub
    Public Sub MoveNext
        If Position = FailAt Then Err.Raise 3021, "ScriptRecordset", "Either BOF or EOF is True."
        Position = Position + 1
    End Sub
    Public Property Get RecordCount
        If Counted Then
            RecordCount = UBound(Rows) + 1
        Else
            RecordCount = -1
        End If
    End Property
    Public Property Get Fields
        Dim f : Set f = New ScriptFields
        Set f.Owner = Me
        Set Fields = f
    End Property
End Class

' n records (id i, g a letter, v a number), counted or not, the cursor on
' the first record or (atEnd) past the last.
Function Records(n, counted, atEnd)
    Dim rs
    Set rs = New ScriptRecordset
    rs.Names = Array("id", "g", "v")
    Select Case n
        Case 0: rs.Rows = Array()
        Case 1: rs.Rows = Array(Array(1, "a", 5))
        Case 3: rs.Rows = Array(Array(1, "a", 5), Array(2, "b", 9), Array(3, "c", 2))
        Case 6: rs.Rows = Array(Array(1, "a", 5), Array(2, "b", 9), Array(3, "c", 2), Array(4, "d", 7), _
                                Array(5, "e", 4), Array(6, "f", 11))
    End Select
    rs.Counted = counted
    rs.BackFails = 0
    rs.FailAt = -1
    rs.Position = 0
    If atEnd Then rs.Position = n
    Set Records = rs
End Function

Function Template()
    Dim ctl, b, f, names, i
    Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    ctl.RowSetCount 5
    ctl.ColumnSetCount 4
    ctl.RowSetFixedCount 1
    ctl.ColumnSetFixedCount 1
    ctl.CellSetValue 1, 1, "heading"
    ctl.CellSetValue 3, 1, "sum:"
    Check ctl.CellSetFormula(3, 3, "=SUM(C2:C2)") = 1, "CellSetFormula"
    ctl.CellSetValue 4, 1, "note"
    Set b = ctl.DBAddBind("body")
    b.FillType = 1
    b.nFillStartRow = 2
    names = Array("id", "g", "v")
    For i = 0 To 2
        Set f = CreateObject("KivoSheet.KivoBindField.1")
        f.sFieldName = names(i) : f.nRow = -1 : f.nCol = i + 1
        b.AddField f
    Next
    Set Template = ctl
End Function

' Every cell of the sheet: its data type, text, value, formula and the text
' it shows.
Function Cells(ctl)
    Dim row, col, text
    text = "rows " & ctl.RowGetCount() & ":"
    For row = 0 To ctl.RowGetCount() - 1
        For col = 0 To ctl.ColumnGetCount() - 1
            text = text & " [" & row & "," & col & " " & ctl.CellGetDataType(row, col) & " '" & _
                ctl.CellGetValue(row, col) & "' " & ctl.CellGetValueEx(row, col) & " '" & _
                ctl.CellGetFormula(row, col) & "' '" & ctl.CellGetValueEx2(row, col) & "']"
        Next
    Next
    Cells = text
End Function

' Columns 1 to 3 of every row below the fixed one as shown, numbers marked "#".
Function Shown(ctl)
    Dim row, col, text
    text = ""
    For row = 1 To ctl.RowGetCount() - 1
        text = text & row & ":"
        For col = 1 To 3
            text = text & ctl.CellGetValueEx2(row, col)
            If ctl.CellGetDataType(row, col) <> 0 Then text = text & "#"
            If col < 3 Then text = text & "|"
        Next
        text = text & " "
    Next
    Shown = text
End Function

' --- one road, printed right after it ---------------------------------------------------------
' The template with the data set "rows" of fill.db as the body's source.
Function DatabaseTemplate()
    Dim ctl, db, ds
    Set ctl = Template()
    Set db = ctl.DBAddConnection("db")
    ' The SQLite driver takes the file by its host path (the folder's "Z:" off).
    db.strConnectionString = "Driver={SQLite3};Database=" & Replace(Mid(folder, 3), "\", "/") & "/fill.db;"
    db.iOpenType = 1
    Set ds = db.AddDataSet("rows")
    ds.strSql = "SELECT id, g, v FROM recs ORDER BY id"
    ds.iOpenType = 1
    ctl.DBGetBind("body").SetKivoSource "db", "rows"
    ctl.DBGetBind("body").iOpenType = 1
    Set DatabaseTemplate = ctl
End Function

Sub PrintRightAfterFill(road)
    Dim ctl, path, filled
    path = folder & "\" & road & ".kvx"
    If Left(road, 2) = "db" Or road = "template" Then
        Set ctl = DatabaseTemplate()
    Else
        Set ctl = Template()
    End If
    ctl.PRTSetPrintFixedRow 0
    ctl.PRTSetPrintFixedCol 0
    Check ctl.GridSaveFile(path, "") = 1, road & ": GridSaveFile"
    Select Case road
        Case "counted", "uncounted"
            ctl.DBGetBind("body").BindSource Records(3, road = "counted", False)
            filled = ctl.DBGetBind("body").FillData()
        Case "host-all"
            ctl.DBGetBind("body").BindSource Records(3, False, False)
            filled = ctl.DBFillAllBindData()
        Case "db-fill"
            filled = ctl.DBFillData()
        Case "db-all"
            Check ctl.DBOpenAllConnection() = 1, road & ": DBOpenAllConnection"
            filled = ctl.DBFillAllBindData()
        Case "template"
            Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
            filled = ctl.GridOpenTemplate(path, "")
        Case Else
            Check False, "no road " & road
    End Select
    WScript.Echo "print " & CInt(ctl.PRTPrint())
    WScript.Echo "fill " & filled
End Sub

If WScript.Arguments.Count > 1 Then
    PrintRightAfterFill WScript.Arguments(1)
    If failures = 0 Then WScript.Echo "bindcount printed"
    WScript.Quit failures
End If

' --- the same records with and without a count --------------------------------------------
Dim n, atEnd, ctl, filled, withCount, count, what, rs
For Each n In Array(0, 1, 3, 6)
    For Each atEnd In Array(False, True)
        what = n & " records"
        If atEnd Then what = what & " at the end"
        Set ctl = Template()
        ctl.DBGetBind("body").BindSource Records(n, True, atEnd)
        count = ctl.DBGetBind("body").FillData()
        withCount = Cells(ctl)
        If n = 3 Then
            Check count = 3, what & ": FillData with a count " & count
            Check Shown(ctl) = "1:heading|| 2:1#|a|5# 3:2#|b|9# 4:3#|c|2# 5:|| 6:sum:||16 7:note|| ", _
                what & " with a count: " & Shown(ctl)
            Check ctl.CellGetFormula(6, 3) = "=SUM(C2:C5)", what & ": formula " & ctl.CellGetFormula(6, 3)
        End If

        Set ctl = Template()
        Set rs = Records(n, False, atEnd)
        ctl.DBGetBind("body").BindSource rs
        Check ctl.DBGetBind("body").FillData() = count, what & ": FillData without a count"
        filled = Cells(ctl)
        Check filled = withCount, what & " without a count: " & Shown(ctl)
        If filled <> withCount Then WScript.Echo "  with a count:    " & withCount & vbLf & "  without a count: " & filled
        Check rs.Position = n, what & ": the fill ends after the last record, at " & rs.Position

        Set ctl = Template()
        ctl.DBGetBind("body").BindSource Records(n, False, atEnd)
        Check ctl.DBFillAllBindData() = 1, what & ": DBFillAllBindData without a count"
        Check Cells(ctl) = withCount, what & " through DBFillAllBindData: " & Shown(ctl)

        If n = 0 Then
            ' An empty recordset may refuse MoveFirst, as a data-access library's does.
            Set ctl = Template()
            Set rs = Records(n, False, atEnd)
            rs.BackFails = 2
            ctl.DBGetBind("body").BindSource rs
            Check ctl.DBGetBind("body").FillData() = count, what & ": FillData when MoveFirst fails"
            Check Cells(ctl) = withCount, what & " when MoveFirst fails: " & Shown(ctl)
        End If
    Next
Next

' --- recordsets that cannot be counted ---------------------------------------------------------
' Fails the fill of the sheet as it stands: nothing changes.
Sub Refused(ctl, rs, what)
    Dim before : before = ctl.GridSaveBase64String("")
    Dim cellsBefore : cellsBefore = Cells(ctl)
    ctl.DBGetBind("body").BindSource rs
    Check ctl.DBGetBind("body").FillData() = -1, what & ": FillData answers -1"
    boxes = boxes + 1
    Check Cells(ctl) = cellsBefore, what & ": FillData changed the sheet: " & Shown(ctl)
    Check ctl.GridSaveBase64String("") = before, what & ": FillData changed the saved sheet"
    Check ctl.DBFillAllBindData() = 0, what & ": DBFillAllBindData answers 0"
    boxes = boxes + 1
    Check Cells(ctl) = cellsBefore, what & ": DBFillAllBindData changed the sheet: " & Shown(ctl)
    Check ctl.GridSaveBase64String("") = before, what & ": DBFillAllBindData changed the saved sheet"
End Sub

Dim mode, bad
For mode = 0 To 3
    Set bad = Records(3, False, False)
    Select Case mode
        Case 0: bad.BackFails = 1 : what = "MoveFirst fails once moved"
        Case 1: bad.BackFails = 2 : what = "MoveFirst always fails"
        Case 2: bad.FailAt = 1 : what = "MoveNext fails on the second record"
        Case 3: bad.BackFails = 1 : bad.Position = 3 : what = "at the end, MoveFirst fails once moved"
    End Select
    Set ctl = Template()
    Refused ctl, bad, what & ", on the template"
    ' Over a fill of other records, which stays.
    Set ctl = Template()
    ctl.DBGetBind("body").BindSource Records(6, True, False)
    Check ctl.DBGetBind("body").FillData() = 6, what & ": the fill before"
    bad.Position = 0
    If mode = 3 Then bad.Position = 3
    Refused ctl, bad, what & ", over a fill"
Next

' --- formulas right after a fill ----------------------------------------------------------------
Set ctl = Template()
ctl.DBGetBind("body").BindSource Records(3, True, False)
Check ctl.DBGetBind("body").FillData() = 3, "FillData of 5, 9, 2"
Check ctl.CellGetValueEx2(6, 3) = "16", "the footer right after FillData: " & ctl.CellGetValueEx2(6, 3)
Check ctl.GridSaveCSVFile(folder & "\filled.csv") = 1, "GridSaveCSVFile"
Check ctl.GridSaveExcelFile(folder & "\filled.xls", "") = 1, "GridSaveExcelFile"

Set ctl = Template()
ctl.DBGetBind("body").BindSource Records(3, False, False)
Check ctl.DBFillAllBindData() = 1, "DBFillAllBindData of 5, 9, 2"
Check ctl.CellGetValueEx2(6, 3) = "16", "the footer right after DBFillAllBindData: " & ctl.CellGetValueEx2(6, 3)

WScript.Echo "boxes " & boxes
If failures = 0 Then WScript.Echo "bindcount ok"
WScript.Quit failures
