' Setting a property of a cell of a merged block keeps the block's content:
' a control made by CreateObject (no window) merges a text block and a
' number block, then every appearance setter is given, on each cell of both
' blocks, what its getter answered there. The owners keep "own" and 42.75
' (still a number cell), also after the sheet is saved to a Base64 string and
' opened again; on blocks whose owners were dressed before the merge the
' saved string stays as it was. Then the rule over the main pairs: on a sheet with texts,
' numbers, a held 0, colours, fonts, formats, sizes and print settings,
' opened from its string into a fresh control, each pair given what its
' getter answered leaves the string and the modified marks as they were.
' Prints "FAIL: ..." for each failure and exits with their number.
Option Explicit
Dim failures : failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Function NewSheet()
    Dim s
    Set s = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    s.RowSetCount 6
    s.ColumnSetCount 7
    s.CellSetValue 1, 1, "own"
    s.CellSetValueEx 1, 4, 42.75
    s.GridMergeCells 1, 1, 2, 2
    s.GridMergeCells 1, 4, 2, 5
    Set NewSheet = s
End Function

' Gives the cell what the setter's getter answers there.
Sub SetOwn(s, setter, r, c)
    Select Case setter
    Case "CellSetTextColor" : s.CellSetTextColor r, c, s.CellGetTextColor(r, c)
    Case "CellSetBackColor" : s.CellSetBackColor r, c, s.CellGetBackColor(r, c)
    Case "CellSetSelBackColor" : s.CellSetSelBackColor r, c, s.CellGetSelBackColor(r, c)
    Case "CellSetReadOnly" : s.CellSetReadOnly r, c, s.CellIsReadOnly(r, c)
    Case "CellSetTipText" : s.CellSetTipText r, c, s.CellGetTipText(r, c)
    Case "CellSetDisplayTip" : s.CellSetDisplayTip r, c, s.CellIsDisplayTip(r, c)
    Case "CellSetDisplayEllipsis" : s.CellSetDisplayEllipsis r, c, s.CellIsDisplayEllipsis(r, c)
    Case "CellSetTextFont" : s.CellSetTextFont r, c, s.CellGetTextFont(r, c)
    Case "CellSetTextFormat" : s.CellSetTextFormat r, c, s.CellGetTextFormat(r, c)
    Case "CellSetAlign" : s.CellSetAlign r, c, s.CellGetAlign(r, c)
    Case "CellSetTextWrap" : s.CellSetTextWrap r, c, s.CellIsTextWrap(r, c)
    Case "CellSetInputType" : s.CellSetInputType r, c, s.CellGetInputType(r, c)
    Case "CellSetTextFontProperty" : s.CellSetTextFontProperty r, c, "fontsize", "12"
    Case "CellSetBorder" : s.CellSetBorder r, c, 15, 1, 0, 1
    End Select
End Sub

Sub CheckBlocks(s, what)
    Check s.CellGetValue(1, 1) = "own", what & ": the text block reads """ & s.CellGetValue(1, 1) & """"
    Check s.CellGetValueEx(1, 4) = 42.75, what & ": the number block reads " & s.CellGetValueEx(1, 4)
    Check s.CellGetDataType(1, 4) <> 0, what & ": the number block is no number cell"
    Check s.CellIsMerged(2, 2) And s.CellIsMerged(2, 5), what & ": a block is gone"
End Sub

Dim setters : setters = Array("CellSetTextColor", "CellSetBackColor", "CellSetSelBackColor", "CellSetReadOnly", _
    "CellSetTipText", "CellSetDisplayTip", "CellSetDisplayEllipsis", "CellSetTextFont", "CellSetTextFormat", _
    "CellSetAlign", "CellSetTextWrap", "CellSetInputType", "CellSetTextFontProperty", "CellSetBorder")
Dim setter, s, fresh, r, dc, owner, text
For Each setter In setters
    For r = 1 To 2
        For dc = 0 To 1
            For Each owner In Array(1, 4)
                Set s = NewSheet()
                SetOwn s, setter, r, owner + dc
                CheckBlocks s, setter & " at " & r & "," & (owner + dc)
                text = s.GridSaveBase64String("")
                Set fresh = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
                Check fresh.GridOpenBase64String(text, "") = 1, setter & ": reopen"
                CheckBlocks fresh, setter & " at " & r & "," & (owner + dc) & " reopened"
            Next
        Next
    Next
Next

' ---- writing back what a getter answered, on every cell of blocks merged
' without a window whose owners are dressed (a colour, a tip, a format, read
' only) before the merge: their covered cells read otherwise than the
' owners, and the saved string stays as it was.
Function DressedSheet()
    Dim d, o
    Set d = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    d.RowSetCount 6
    d.ColumnSetCount 7
    d.CellSetValue 1, 1, "Quarterly report"
    d.CellSetValueEx 1, 4, 42.75
    For Each o In Array(1, 4)
        d.CellSetTextColor 1, o, &HC00000
        d.CellSetBackColor 1, o, &HCCE0FF
        d.CellSetTipText 1, o, "title"
        d.CellSetReadOnly 1, o, 1
        d.CellSetTextFormat 1, o, "<format datatype = ""numeric"" decimal = ""2"" ></format>"
    Next
    d.GridMergeCells 1, 1, 2, 2
    d.GridMergeCells 1, 4, 2, 5
    Set DressedSheet = d
End Function

Dim ownPairs : ownPairs = Array("CellSetTextColor", "CellSetBackColor", "CellSetReadOnly", "CellSetTipText", _
    "CellSetDisplayTip", "CellSetDisplayEllipsis", "CellSetTextFormat", "CellSetInputType")
Dim dressed
For Each setter In ownPairs
    For r = 1 To 2
        For dc = 0 To 1
            For Each owner In Array(1, 4)
                Set s = DressedSheet()
                dressed = s.GridSaveBase64String("")
                SetOwn s, setter, r, owner + dc
                Check s.GridSaveBase64String("") = dressed, setter & " at " & r & "," & (owner + dc) & _
                    " of a dressed block changed the saved string"
                Check s.CellGetValue(1, 1) = "Quarterly report" And s.CellGetValueEx(1, 4) = 42.75, _
                    setter & " at " & r & "," & (owner + dc) & ": a dressed block lost its content"
            Next
        Next
    Next
Next

' ---- the rule over the main pairs
Dim made
Set made = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
made.RowSetCount 8
made.ColumnSetCount 6
made.RowSetFixedCount 1
made.ColumnSetFixedCount 1
made.CellSetValue 1, 1, "title"
made.CellSetValueEx 1, 2, 3.14159265358979
made.CellSetValueEx 1, 3, 0
made.CellSetValueEx 1, 4, 123456789.987654
made.CellSetTextColor 1, 1, &HC00000
made.CellSetBackColor 1, 2, &HCCE0FF
made.GridMergeCells 3, 1, 3, 3
made.CellSetTextFont 1, 1, "<font fontname = ""Arial"" fontsize = ""14"" ></font>"
made.CellSetTextFormat 1, 2, "<format datatype = ""numeric"" decimal = ""4"" ></format>"
made.CellSetTipText 1, 3, "tip"
made.CellSetReadOnly 1, 4, 1
made.CellSetAlign 2, 1, 1
made.CellSetValue 2, 1, "left"
made.CellSetTextWrap 2, 2, 1
made.CellSetValue 2, 2, "wrapped text"
made.RowSetHeight 2, 40
made.ColumnSetWidth 3, 120
made.RowSetHide 6, 1
made.GridSetFreezeTopRows 1
made.PRTSetOrientation 2
made.PRTSetCopies 3
made.PRTSetHeaderLeft "head"
made.PRTSetFooterRight "foot"
Dim sheet : sheet = made.GridSaveBase64String("")

Dim ctl, before, marks(7, 5), c, pair
Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Reopen
Check before = sheet, "a sheet opened and saved again is the string it was opened from"

' The sheet as opened, its string and its modified marks (the header row's
' letters are written by the open).
Sub Reopen()
    Dim rr, cc
    Check ctl.GridOpenBase64String(sheet, "") = 1, "open the rule sheet"
    before = ctl.GridSaveBase64String("")
    For rr = 0 To 7
        For cc = 0 To 5
            marks(rr, cc) = ctl.CellIsModified(rr, cc)
        Next
    Next
End Sub

' Nothing changed since the open; the next pairs start from the sheet as opened.
Sub Same(what)
    Dim rr, cc
    Check ctl.GridSaveBase64String("") = before, what & " changed the saved string"
    For rr = 0 To 7
        For cc = 0 To 5
            Check ctl.CellIsModified(rr, cc) = marks(rr, cc), what & " changed the modified mark of " & rr & "," & cc
        Next
    Next
    Reopen
End Sub

' The cells written to, each appearance pair.
Dim cellPairs : cellPairs = Array("CellSetTextColor", "CellSetTextFormat", "CellSetTipText", "CellSetReadOnly", _
    "CellSetDisplayTip", "CellSetDisplayEllipsis", "CellSetInputType")
For Each pair In cellPairs
    For r = 1 To 2
        For c = 1 To 4
            If ctl.CellGetValue(r, c) <> "" Or (r = 1 And c = 3) Then SetOwn ctl, pair, r, c
        Next
    Next
    Same pair
Next
For r = 0 To 7
    ctl.RowSetHeight r, ctl.RowGetHeight(r)
    ctl.RowSetHide r, ctl.RowIsHide(r)
Next
Same "RowSetHeight and RowSetHide"
For c = 0 To 5
    ctl.ColumnSetWidth c, ctl.ColumnGetWidth(c)
    ctl.ColumnSetHide c, ctl.ColumnIsHide(c)
Next
Same "ColumnSetWidth and ColumnSetHide"
ctl.GridSetBackColor ctl.GridGetBackColor()
ctl.GridSetTextColor ctl.GridGetTextColor()
ctl.GridSetFreezeTopRows ctl.GridGetFreezeTopRows()
ctl.GridSetFreezeLeftCols ctl.GridGetFreezeLeftCols()
Same "the Grid pairs"
ctl.PRTSetOrientation ctl.PRTGetOrientation()
ctl.PRTSetCopies ctl.PRTGetCopies()
ctl.PRTSetHeaderLeft ctl.PRTGetHeaderLeft()
ctl.PRTSetFooterRight ctl.PRTGetFooterRight()
ctl.PRTSetPrintFixedRow ctl.PRTGetPrintFixedRow()
Same "the PRT pairs"

If failures = 0 Then WScript.Echo "mergedsetters ok"
WScript.Quit failures
