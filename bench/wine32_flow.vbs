' One step of the budget flow in the control, in a script host of its own.
'   cscript //nologo wine32_flow.vbs FOLDER CSV STEP [HOGS]
' FOLDER holds CSV (the sheet's records) and the template save_file writes
' for the steps that open it. A Base64 string is made in the host that opens
' it: under Wine the script host's text stream left the file empty for a
' string of this size. Prints one line a member:
' "member<TAB>answer<TAB>error<TAB>seconds", then "done".
' The steps ending in "oom" first take the host's address space with other
' controls holding sheets, until a load fails, then let go of HOGS of the
' small ones: the member then runs out of memory on the way. It must answer
' its failure value with the sheet as it was, and work again once the
' memory is back.
' Wine's script engine: no dynamic arrays (Dim a(), ReDim stop the host with
' an illegal instruction), and a run-time error
' prints nothing, hence On Error Resume Next and the error column.
Option Explicit
On Error Resume Next
Dim folder : folder = WScript.Arguments(0)
Dim csv : csv = folder & "\" & WScript.Arguments(1)
Dim stepName : stepName = WScript.Arguments(2)
Dim keep : keep = 0
If WScript.Arguments.Count > 3 Then keep = CLng(WScript.Arguments(3))
Dim t, answer, rows, cols, text

Sub Report(what, value)
    WScript.Echo what & vbTab & value & vbTab & Err.Number & vbTab & FormatNumber(Timer - t, 1, True, False, False)
    Err.Clear
End Sub

Dim ctl : Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
If Err.Number <> 0 Then WScript.Echo "CreateObject" & vbTab & "" & vbTab & Err.Number & vbTab & "0" : WScript.Quit 1

Sub LoadCsv()
    t = Timer
    answer = ctl.GridOpenCSVFile(csv)
    Report "GridOpenCSVFile", answer & " (" & ctl.RowGetCount() & "x" & ctl.ColumnGetCount() & ")"
End Sub

' The sheet in a line: its size, its first and last cells, whether (1,1) is
' merged.
Function Shape(c)
    Dim r : r = c.RowGetCount()
    Shape = r & "x" & c.ColumnGetCount() & " " & c.CellGetValue(1, 1) & " .. " & c.CellGetValue(r - 1, 9) & _
        " merged " & c.CellIsMerged(1, 1)
End Function

' The sheet in a line, and whether it is the one described by before.
Function ShapeAgainst(before)
    Dim current : current = Shape(ctl)
    If current = before Then ShapeAgainst = current & ", as before" Else ShapeAgainst = current & ", CHANGED"
End Function

Dim hogs(400) : Dim nHogs : nHogs = 0
Sub TakeMemory(keepN)
    Dim name, c, r
    For Each name In Array(WScript.Arguments(1), "hog.csv")
        Do
            Set c = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
            If Err.Number <> 0 Then Exit Do
            r = c.GridOpenCSVFile(folder & "\" & name)
            If r <> 1 Or Err.Number <> 0 Then Set c = Nothing : Exit Do
            Set hogs(nHogs) = c : nHogs = nHogs + 1
            If nHogs >= 400 Then Exit Do
        Loop
    Next
    Err.Clear
    Dim i
    For i = 1 To keepN
        If nHogs > 0 Then
            nHogs = nHogs - 1
            Set hogs(nHogs) = Nothing
        End If
    Next
    t = Timer
    Report "controls holding sheets", nHogs
End Sub
Sub GiveMemory()
    Dim i
    For i = 0 To nHogs : Set hogs(i) = Nothing : Next
    nHogs = 0
End Sub

Dim before
Select Case stepName
Case "csv_load"
    LoadCsv
Case "sort"
    ' A fresh control has no fixed rows: row 0, which the CSV load leaves
    ' free for headers, is sorted with the records.
    LoadCsv
    t = Timer : answer = ctl.GridSortColumn(1, 1) : Report "GridSortColumn(1,1)", answer
Case "merge"
    LoadCsv
    rows = ctl.RowGetCount() : cols = ctl.ColumnGetCount()
    t = Timer : answer = ctl.GridMergeCells(1, 1, rows - 1, cols - 1) : Report "GridMergeCells", answer & " merged " & ctl.CellIsMerged(rows - 1, cols - 1)
Case "save_file"
    LoadCsv
    t = Timer : answer = ctl.GridSaveFile(folder & "\flow.kvx", "") : Report "GridSaveFile", answer
Case "open_file_fresh"
    t = Timer : answer = ctl.GridOpenFile(folder & "\flow.kvx", "") : Report "GridOpenFile", answer & " (" & Shape(ctl) & ")"
Case "open_file_over_full"
    LoadCsv
    t = Timer : answer = ctl.GridOpenFile(folder & "\flow.kvx", "") : Report "GridOpenFile", answer & " (" & Shape(ctl) & ")"
Case "save_base64"
    LoadCsv
    t = Timer : text = ctl.GridSaveBase64String("") : Report "GridSaveBase64String", Len(text)
Case "open_base64_fresh"
    LoadCsv
    text = ctl.GridSaveBase64String("")
    Set ctl = Nothing
    Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    t = Timer : answer = ctl.GridOpenBase64String(text, "") : Report "GridOpenBase64String", answer & " (" & Shape(ctl) & ")"
Case "open_base64_over_full"
    LoadCsv
    text = ctl.GridSaveBase64String("")
    t = Timer : answer = ctl.GridOpenBase64String(text, "") : Report "GridOpenBase64String", answer & " (" & Shape(ctl) & ")"
Case "merge_oom"
    LoadCsv
    rows = ctl.RowGetCount() : cols = ctl.ColumnGetCount()
    before = Shape(ctl)
    TakeMemory keep
    t = Timer : answer = ctl.GridMergeCells(1, 1, rows - 1, cols - 1)
    Report "GridMergeCells, memory short", answer & " (" & ShapeAgainst(before) & ")"
    GiveMemory
    t = Timer : answer = ctl.GridMergeCells(1, 1, rows - 1, cols - 1) : Report "GridMergeCells, memory back", answer & " (" & Shape(ctl) & ")"
Case "csv_load_oom"
    TakeMemory keep
    LoadCsv
    GiveMemory
    LoadCsv
Case "open_file_oom"
    LoadCsv
    before = Shape(ctl)
    TakeMemory keep
    t = Timer : answer = ctl.GridOpenFile(folder & "\flow.kvx", "")
    Report "GridOpenFile, memory short", answer & " (" & ShapeAgainst(before) & ")"
    GiveMemory
    t = Timer : answer = ctl.GridOpenFile(folder & "\flow.kvx", "") : Report "GridOpenFile, memory back", answer & " (" & Shape(ctl) & ")"
Case "save_base64_oom"
    LoadCsv
    TakeMemory keep
    t = Timer : text = ctl.GridSaveBase64String("") : Report "GridSaveBase64String, memory short", Len(text)
    GiveMemory
    t = Timer : text = ctl.GridSaveBase64String("") : Report "GridSaveBase64String, memory back", Len(text)
Case "sort_oom"
    LoadCsv
    TakeMemory keep
    t = Timer : answer = ctl.GridSortColumn(1, 0)
    Report "GridSortColumn(1,0), memory short", answer & " (" & Shape(ctl) & ")"
    GiveMemory
Case Else
    WScript.Echo "no step " & stepName
    WScript.Quit 2
End Select
WScript.Echo "done"

