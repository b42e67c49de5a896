' Hands the CSV members a file name of 100,000 "A"s, with no place a line
' may break: each answers 0 and raises one box, which the test that runs
' this script measures and closes. Prints "widebox MEMBER RESULT" per call
' and a closing "widebox ok".
Option Explicit
Dim ctl
Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
ctl.RowSetCount 3
ctl.ColumnSetCount 3
Dim name : name = String(100000, "A")
WScript.Echo "widebox GridSaveCSVFile " & ctl.GridSaveCSVFile(name)
WScript.Echo "widebox GridOpenCSVFile " & ctl.GridOpenCSVFile(name)
WScript.Echo "widebox ok"
