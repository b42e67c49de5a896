' A script wraps a cell of about a million characters: CellSetTextWrap fits
' its row to its lines and returns. The text is one paragraph of words,
' Chinese and punctuation repeated, each copy ending in a line break, so its
' row must be as tall as the paragraph's lines times the copies: the
' paragraph alone, in another row of the same column, is short enough for
' the system's own layout, and two rows of one and two lines give the line
' height and the margin. Prints "FAIL: ..." for each failure, the time the
' call took (for the record, never checked), and exits with the number of
' failures. Chinese characters are made with Chr from their code page 936
' codes (Wine's script engine has no ChrW).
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
Check ctl.ColumnSetWidth(2, 150), "ColumnSetWidth"

' The paragraph: words, a long run, nine Chinese characters twice with a
' full-width comma and stop, ending on a short word.
Dim zh : zh = G(Array(&HD6D0, &HCEC4, &HB1ED, &HB8F1, &HB5C4, &HD7D4, &HB6AF, &HD5DB, &HD0D0))
Dim para
para = "Wrapped words of a long note, (with) some-hyphenated-words and " & String(40, "x") & " " & _
       zh & G(Array(&HA3AC)) & zh & G(Array(&HA1A3)) & " then an end"

ctl.CellSetValue 1, 2, "x"
Check ctl.CellSetTextWrap(1, 2, 1), "CellSetTextWrap of one line"
ctl.CellSetValue 2, 2, "x" & vbCrLf & "y"
Check ctl.CellSetTextWrap(2, 2, 1), "CellSetTextWrap of two lines"
ctl.CellSetValue 3, 2, para
Check ctl.CellSetTextWrap(3, 2, 1), "CellSetTextWrap of the paragraph"

' The paragraph and its line break, doubled until a million characters.
Dim big : big = para & vbCrLf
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

Dim h1 : h1 = ctl.RowGetHeight(1)
Dim h2 : h2 = ctl.RowGetHeight(2)
Dim hp : hp = ctl.RowGetHeight(3)
Dim hb : hb = ctl.RowGetHeight(4)
Dim lh : lh = h2 - h1
Dim margin : margin = h1 - lh
Check lh > 5, "a line " & lh & " high"
Check hp - margin > 2 * lh And (hp - margin) Mod lh = 0, "the paragraph takes whole lines: " & hp
Check hb - margin = copies * (hp - margin), _
      "the long row " & hb & " holds " & copies & " copies of the paragraph's " & (hp - margin) / lh & " lines"

' Wrapping it again changes nothing.
Check ctl.CellSetTextWrap(4, 2, 1), "CellSetTextWrap again"
Check ctl.RowGetHeight(4) = hb, "the row keeps its height"

If failures = 0 Then WScript.Echo "wraplong ok"
WScript.Quit failures
