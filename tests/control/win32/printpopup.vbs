' Every print and preview road of a control the script host made (it has no
' window): the preview inside the control, the page set-up, the pop-up
' preview, its buttons and the print. The test around this script works the
' windows: it answers the page set-up, and while the box "KIVOWAIT" stands
' (the box's loop runs the script's windows) it presses the pop-up preview's
' buttons; closing that box lets the script end.
'   cscript printpopup.vbs TEMPLATE_PATH
Option Explicit
Dim ctl, r, path
path = WScript.Arguments(0)
Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
ctl.RowSetCount 61
ctl.ColumnSetCount 3
For r = 1 To 60
    ctl.RowSetHeight r, 60
    ctl.CellSetValue r, 1, "ROW" & r
Next
' "&[页码]" from code page 936 codes: every page its own footer.
ctl.PRTSetFooterCenter "&[" & Chr(&HD2B3) & Chr(&HC2EB) & "]"
' Large, so that the pages tell apart at the preview's scale.
ctl.PRTSetFooterFont 2, "<font fontname = ""Arial"" fontsize = ""40"" ></font>"
' Saved first: the job is named after the template, which the test names.
WScript.Echo "save " & CInt(ctl.GridSaveFile(path, ""))
WScript.Echo "preview " & CInt(ctl.PRTPreview())
WScript.Echo "pagesetup " & CInt(ctl.PRTPageSetup())
WScript.Echo "popup " & CInt(ctl.PRTPopupPreview())
MsgBox "KIVOWAIT"
WScript.Echo "closeview " & CInt(ctl.PRTCloseView())
WScript.Echo "popup again " & CInt(ctl.PRTPopupPreview())
WScript.Echo "closeview " & CInt(ctl.PRTCloseView())
WScript.Echo "print " & CInt(ctl.PRTPrint())
WScript.Echo "done"
