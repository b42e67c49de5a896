' Print settings written back as their getters answered them, from a control
' made without a window: a custom paper keeps its measures through
' PRTSetPaper PRTGetPaper(), and each bool member takes the true (-1) its
' getter answers. The Base64 string is the same before and after each write,
' and a template saved (the first argument names it) and opened again in a
' fresh control reads the same. Prints one line per failure and a closing
' "printsettings ok".
Option Explicit
Dim failures : failures = 0
Dim path : path = WScript.Arguments(0)

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Dim ctl, before, w, l
Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
ctl.RowSetCount 4
ctl.ColumnSetCount 3
ctl.CellSetValue 1, 1, "paper"

' A custom paper, then its number written back.
Check ctl.PRTSetUserPaper(2100, 2970) = 1, "PRTSetUserPaper answers 1"
Check ctl.PRTGetPaper() = 256, "custom paper number " & ctl.PRTGetPaper()
before = ctl.GridSaveBase64String("")
Check ctl.PRTSetPaper(ctl.PRTGetPaper()), "PRTSetPaper answers true"
Check ctl.PRTGetPaper() = 256, "paper after writing it back " & ctl.PRTGetPaper()
w = 0 : l = 0
Check ctl.PRTGetUserPaper(w, l) = 1, "PRTGetUserPaper answers 1 after writing the paper back"
Check w = 2100 And l = 2970, "custom measures after writing the paper back " & w & " x " & l
Check ctl.GridSaveBase64String("") = before, "the Base64 string changed by PRTSetPaper PRTGetPaper()"

' Each bool member given what its getter answered, after setting it on.
Check ctl.PRTSetCollate(1), "PRTSetCollate 1"
Check ctl.PRTGetCollate() = -1, "PRTGetCollate after 1 answers " & ctl.PRTGetCollate()
before = ctl.GridSaveBase64String("")
Check ctl.PRTSetCollate(ctl.PRTGetCollate()), "PRTSetCollate answers true"
Check ctl.PRTGetCollate() = -1, "collation after PRTSetCollate PRTGetCollate(): " & ctl.PRTGetCollate()
Check ctl.GridSaveBase64String("") = before, "the Base64 string changed by PRTSetCollate PRTGetCollate()"
Check ctl.PRTSetCollate(256), "PRTSetCollate 256"
Check ctl.PRTGetCollate() = -1, "collation after 256: " & ctl.PRTGetCollate()
Check ctl.PRTSetCollate(0), "PRTSetCollate 0"
Check ctl.PRTGetCollate() = 0, "collation after 0: " & ctl.PRTGetCollate()
ctl.PRTSetCollate -1

ctl.PRTSetPrintFixedCol 1
ctl.PRTSetPrintFixedRow 1
ctl.PRTSetPrintVirtualLine 1
ctl.PRTSetHideViewBar 1
ctl.PRTUseDefalutPrinter 1
before = ctl.GridSaveBase64String("")
Check ctl.PRTSetPrintFixedCol(ctl.PRTGetPrintFixedCol()), "PRTSetPrintFixedCol answers true"
Check ctl.PRTSetPrintFixedRow(ctl.PRTGetPrintFixedRow()), "PRTSetPrintFixedRow answers true"
Check ctl.PRTSetPrintVirtualLine(ctl.PRTGetPrintVirtualLine()), "PRTSetPrintVirtualLine answers true"
ctl.PRTSetHideViewBar ctl.PRTGetHideViewBar()
Check ctl.PRTUseDefalutPrinter(ctl.PRTIsUseDefalutPrinter()), "PRTUseDefalutPrinter answers true"
Check ctl.PRTGetPrintFixedCol() = -1, "print fixed columns " & ctl.PRTGetPrintFixedCol()
Check ctl.PRTGetPrintFixedRow() = -1, "print fixed rows " & ctl.PRTGetPrintFixedRow()
Check ctl.PRTGetPrintVirtualLine() = -1, "print grid lines " & ctl.PRTGetPrintVirtualLine()
Check ctl.PRTGetHideViewBar() = 1, "hide the view bar " & ctl.PRTGetHideViewBar()
Check ctl.PRTIsUseDefalutPrinter() = -1, "use the default printer " & ctl.PRTIsUseDefalutPrinter()
Check ctl.GridSaveBase64String("") = before, "the Base64 string changed by the bool PRT members"

' Saved and opened again in a fresh control.
Check ctl.GridSaveFile(path, "") = 1, "GridSaveFile"
Dim other
Set other = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check other.GridOpenFile(path, "") = 1, "GridOpenFile"
Check other.PRTGetPaper() = 256, "reopened paper " & other.PRTGetPaper()
w = 0 : l = 0
Check other.PRTGetUserPaper(w, l) = 1, "reopened PRTGetUserPaper answers 1"
Check w = 2100 And l = 2970, "reopened custom measures " & w & " x " & l
Check other.PRTGetCollate() = -1, "reopened collation " & other.PRTGetCollate()
Check other.PRTGetPrintFixedCol() = -1 And other.PRTGetPrintFixedRow() = -1 And other.PRTGetPrintVirtualLine() = -1, _
    "reopened print switches"
Check other.PRTIsUseDefalutPrinter() = -1, "reopened use the default printer"
Check other.GridSaveBase64String("") = ctl.GridSaveBase64String(""), "the reopened sheet's Base64 string differs"

If failures = 0 Then WScript.Echo "printsettings ok"
