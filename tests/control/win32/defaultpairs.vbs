' A cell that follows the defaults, given what it answered, keeps following
' them: a control made by CreateObject (no window) opens a sheet with a
' fixed title row and column, a header aligned by hand, a body cell holding a
' text and cells nobody wrote to; each alignment, selection colour and font
' pair (the whole text, each attribute, the font object) is given what its
' getter answered on the corner, the headers, the body cell and an empty
' cell, and the Base64 string and the modified marks stay as they were. A
' header given another alignment, colour or font takes it, also after a
' reopen. Prints "FAIL: ..." for each failure and exits with their number.
Option Explicit
Dim failures : failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Dim made
Set made = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
made.RowSetCount 6
made.ColumnSetCount 5
made.RowSetFixedCount 1
made.ColumnSetFixedCount 1
made.GridSetAllowAutoSizeRow 0
made.CellSetAlign 0, 2, 2
made.CellSetValue 2, 2, "text"
made.RowSetHeight 2, 40
Dim sheet : sheet = made.GridSaveBase64String("")

Dim ctl, before, marks(5, 4)
Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Reopen

Sub Reopen()
    Dim rr, cc
    Check ctl.GridOpenBase64String(sheet, "") = 1, "open the sheet"
    before = ctl.GridSaveBase64String("")
    For rr = 0 To 5
        For cc = 0 To 4
            marks(rr, cc) = ctl.CellIsModified(rr, cc)
        Next
    Next
End Sub

Sub Same(what)
    Dim rr, cc
    Check ctl.GridSaveBase64String("") = before, what & " changed the saved string"
    For rr = 0 To 5
        For cc = 0 To 4
            Check ctl.CellIsModified(rr, cc) = marks(rr, cc), what & " changed the modified mark of " & rr & "," & cc
        Next
    Next
    Reopen
End Sub

Dim attributes : attributes = Array("charset", "fontname", "italic", "orientation", "strikeout", "underline", _
    "weight", "fontsize")
Dim cells : cells = Array(Array(0, 0), Array(0, 3), Array(3, 0), Array(0, 2), Array(2, 2), Array(4, 4))
Dim place, r, c, a, f, where
For Each place In cells
    r = place(0) : c = place(1) : where = " at " & r & "," & c
    Check ctl.CellSetAlign(r, c, ctl.CellGetAlign(r, c)), "CellSetAlign answers"
    Same "CellSetAlign" & where
    Check ctl.CellSetSelBackColor(r, c, ctl.CellGetSelBackColor(r, c)), "CellSetSelBackColor answers"
    Same "CellSetSelBackColor" & where
    Check ctl.CellSetTextFont(r, c, ctl.CellGetTextFont(r, c)), "CellSetTextFont answers"
    Same "CellSetTextFont" & where
    For Each a In attributes
        Check ctl.CellSetTextFontProperty(r, c, a, ctl.CellGetTextFontProperty(r, c, a)) >= 0, _
            "CellSetTextFontProperty answers for " & a
        Same "CellSetTextFontProperty " & a & where
    Next
    Set f = ctl.CellGetTextFontEx(r, c)
    Check ctl.CellSetTextFontEx(r, c, f) = 1, "CellSetTextFontEx answers"
    Same "CellSetTextFontEx" & where
Next

' Other values are taken as the header's own.
Dim fresh, text
ctl.CellSetAlign 0, 3, 10
ctl.CellSetSelBackColor 3, 0, &H00FF00
ctl.CellSetTextFontProperty 0, 0, "fontsize", "20"
Check ctl.CellGetAlign(0, 3) = 10, "a header given another alignment answers " & ctl.CellGetAlign(0, 3)
Check ctl.CellGetSelBackColor(3, 0) = &H00FF00, "a header given another colour answers " & ctl.CellGetSelBackColor(3, 0)
Check ctl.CellGetTextFontProperty(0, 0, "fontsize") = "20", "the corner given another size answers " & _
    ctl.CellGetTextFontProperty(0, 0, "fontsize")
text = ctl.GridSaveBase64String("")
Check text <> before, "the headers given other values left the string as it was"
Set fresh = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check fresh.GridOpenBase64String(text, "") = 1, "reopen"
Check fresh.CellGetAlign(0, 3) = 10, "reopened, the header's alignment is " & fresh.CellGetAlign(0, 3)
Check fresh.CellGetSelBackColor(3, 0) = &H00FF00, "reopened, the header's colour is " & fresh.CellGetSelBackColor(3, 0)
Check fresh.CellGetTextFontProperty(0, 0, "fontsize") = "20", "reopened, the corner's size is " & _
    fresh.CellGetTextFontProperty(0, 0, "fontsize")

If failures = 0 Then WScript.Echo "defaultpairs ok"
WScript.Quit failures
