' A freshly read tree is not modified: a sheet with a row tree whose root
' holds 3 and whose nodes hold 0, 5 and the text "txt" is saved as a template
' (the first argument) and as a Base64 string; opened again each way, every
' cell of the tree and a plain cell beside it read CellIsModified False, and
' the values read back as saved. Prints one line per failure and a closing
' "tree marks ok".
Option Explicit
Dim failures : failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Dim path : path = WScript.Arguments(0)

Dim maker : Set maker = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
maker.RowSetCount 8
maker.ColumnSetCount 4
maker.RowSetFixedCount 1
maker.ColumnSetFixedCount 1
Check maker.ColumnSetControlTree(2, 1, "<control treerow = ""1,2,2,2"" ></control>") = True, "ColumnSetControlTree"
maker.CellSetValueEx 2, 1, 3
maker.CellSetValueEx 3, 1, 0
maker.CellSetValueEx 4, 1, 5
maker.CellSetValue 5, 1, "txt"
maker.CellSetValue 2, 2, "plain"
Check maker.CellIsModified(3, 1) = True, "a node given a value is modified"
Check maker.GridSaveFile(path, "") = 1, "GridSaveFile"
Dim text : text = maker.GridSaveBase64String("")
Set maker = Nothing

Sub CheckFresh(ctl, how)
    Dim row
    For row = 2 To 5
        Check ctl.CellIsModified(row, 1) = False, how & ": CellIsModified of tree row " & row
    Next
    Check ctl.CellIsModified(2, 2) = False, how & ": CellIsModified of the plain cell"
    Check ctl.CellGetValueEx(2, 1) = 3, how & ": the root's value"
    Check ctl.CellGetValueEx(4, 1) = 5, how & ": the second node's value"
    Check ctl.CellGetValue(5, 1) = "txt", how & ": the third node's text"
End Sub

Dim opened : Set opened = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check opened.GridOpenFile(path, "") = 1, "GridOpenFile"
CheckFresh opened, "GridOpenFile"

Dim fromText : Set fromText = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check fromText.GridOpenBase64String(text, "") = 1, "GridOpenBase64String"
CheckFresh fromText, "GridOpenBase64String"

If failures = 0 Then WScript.Echo "tree marks ok"
WScript.Quit failures
