' A cut waits on the clipboard while the script writes into the cut block and
' sets a formula that reads what it wrote, then pastes: GridCut, CellSetValue,
' CellSetFormula and GridPaste, with GridSetSelectRange choosing the cells.
' The paste moves the formulas that stood at the cut along with the cells;
' the formula written after the cut keeps its address and reads the value
' written there. Prints "FAIL: ..." for each failure and "cut ok" at the end;
' exits with the failure count.
Option Explicit
Dim failures : failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

' A cell's formula text and value, checked together.
Sub Expect(ctl, row, col, formula, value, what)
    Dim f, v
    f = ctl.CellGetFormula(row, col)
    v = ctl.CellGetValue(row, col)
    Check f = formula, what & ": formula " & f & " <> " & formula
    Check v = value, what & ": value " & v & " <> " & value
End Sub

Dim ctl
Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check ctl.RowSetCount(16) = -1, "RowSetCount"
Check ctl.ColumnSetCount(12) = -1, "ColumnSetCount"
Check ctl.CellSetValue(2, 2, "5") = -1, "B2 5"
Check ctl.CellSetValue(3, 2, "7") = -1, "B3 7"
Check ctl.CellSetFormula(4, 5, "=B2") = 1, "E4 before the cut"
Check ctl.CellSetFormula(6, 5, "=SUM(B2:B3)") = 1, "E6 before the cut"

Check ctl.GridSetSelectRange(2, 2, 3, 2) = -1, "select B2:B3"
ctl.GridCut
Expect ctl, 2, 2, "", "", "B2 cut"
Check ctl.CellSetValue(2, 2, "99") = -1, "99 into the cut block"
Check ctl.CellSetFormula(5, 5, "=B2") = 1, "E5 after the cut"
Expect ctl, 5, 5, "=B2", "99", "E5 before the paste"

Check ctl.GridSetSelectRange(10, 8, 10, 8) = -1, "select H10"
ctl.GridPaste
Expect ctl, 10, 8, "", "5", "H10 pasted"
Expect ctl, 11, 8, "", "7", "H11 pasted"
Expect ctl, 2, 2, "", "99", "B2 keeps what was written"
Expect ctl, 4, 5, "=H10", "5", "E4 follows the moved cell"
Expect ctl, 6, 5, "=SUM(H10:H11)", "12", "E6 follows the moved cells"
Expect ctl, 5, 5, "=B2", "99", "E5 keeps its address"

' A second paste places a copy: nothing moves any more.
Check ctl.GridSetSelectRange(12, 2, 12, 2) = -1, "select B12"
ctl.GridPaste
Expect ctl, 12, 2, "", "5", "B12 pasted as a copy"
Expect ctl, 4, 5, "=H10", "5", "E4 stays after the copy"

If failures = 0 Then WScript.Echo "cut ok"
WScript.Quit failures
