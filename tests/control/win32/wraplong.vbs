' A script wraps a cell of more than a million characters in one paragraph
' (no line break): CellSetTextWrap fits its row to its lines and returns.
' The text is one unit (Chinese, words and punctuation, ending in a blank)
' repeated; its column is first fitted to the unit alone, so that each line
' holds exactly one copy (the next copy's first character no longer fits),
' and the row must be as tall as a line times the copies. Two rows of one
' and two lines give the line height and the margin. Prints "FAIL: ..." for
' each failure and the time the call took (for the record, never checked),
' and exits with the number of failures. Chinese characters are made with
' Chr from their code page 936 codes (Wine's script engine has no ChrW).
Option Explicit
Dim failures : failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Function G(codes)
    Dim i, r
    r = ""
    For i = 0 To UBound(codes)
        r = r & Chr(codes(i))
    Next
    G = r
End Function

Dim ctl
Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check ctl.RowSetCount(6) = -1, "RowSetCount"
Check ctl.ColumnSetCount(4) = -1, "ColumnSetCount"
Check ctl.RowSetFixedCount(1) = -1, "RowSetFixedCount"
Check ctl.ColumnSetFixedCount(1) = -1, "ColumnSetFixedCount"

' The unit: nine Chinese characters twice with a full-width comma and stop,
' a few words and a bracket, ending in a blank.
Dim zh : zh = G(Array(&HD6D0, &HCEC4, &HB1ED, &HB8F1, &HB5C4, &HD7D4, &HB6AF, &HD5DB, &HD0D0))
Dim unit : unit = zh & G(Array(&HA3AC)) & zh & G(Array(&HA1A3)) & " long (note) "
ctl.CellSetValue 1, 2, unit
Check ctl.GridAutoSizeCol(2), "GridAutoSizeCol"

ctl.CellSetValue 2, 2, "x"
Check ctl.CellSetTextWrap(2, 2, 1), "CellSetTextWrap of one line"
ctl.CellSetValue 3, 2, "x" & vbCrLf & "y"
Check ctl.CellSetTextWrap(3, 2, 1), "CellSetTextWrap of two lines"

' The unit doubled until a million characters.
Dim big : big = unit
Dim copies : copies = 1
Do While Len(big) < 1000000
    big = big & big
    copies = copies * 2
Loop
Check ctl.CellSetValue(4, 2, big), "CellSetValue of " & Len(big) & " characters"
Check Len(ctl.CellGetValue(4, 2)) = Len(big), "the long value reads back whole"
Dim t0 : t0 = Timer
Check ctl.CellSetTextWrap(4, 2, 1), "CellSetTextWrap of the long text"
WScript.Echo "TIME CellSetTextWrap " & Len(big) & " characters: " & Int((Timer - t0) * 100) / 100 & " s"
Check ctl.CellIsTextWrap(4, 2) = 1, "the long text wraps"

Dim h1 : h1 = ctl.RowGetHeight(2)
Dim h2 : h2 = ctl.RowGetHeight(3)
Dim hb : hb = ctl.RowGetHeight(4)
Dim lh : lh = h2 - h1
Dim margin : margin = h1 - lh
Check lh > 5, "a line " & lh & " high"
Check hb - margin = copies * lh, "the long row " & hb & " holds " & copies & " lines of " & lh

' Wrapping it again changes nothing.
Check ctl.CellSetTextWrap(4, 2, 1), "CellSetTextWrap again"
Check ctl.RowGetHeight(4) = hb, "the row keeps its height"

If failures = 0 Then WScript.Echo "wraplong ok"
WScript.Quit failures
