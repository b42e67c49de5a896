' Prints a one-cell sheet from a script of its own (a process whose first
' job it is) and writes what PRTPrint answered.
Option Explicit
Dim ctl
Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
ctl.CellSetValue 1, 1, "BUSY"
WScript.Echo "answer " & CInt(ctl.PRTPrint())
