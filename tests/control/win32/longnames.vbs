' Hands the file members names far longer than any file system takes: a
' folder that does not exist, of two-byte characters, then a file name. Each
' call must answer its failure value; the boxes they raise are read and closed
' by the test that runs this script. Prints one line per call, "name LENGTH
' MEMBER RESULT", and a closing "longnames ok".
Option Explicit
Dim folder : folder = WScript.Arguments(0)

Dim ctl
Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
ctl.RowSetCount 3
ctl.ColumnSetCount 3
ctl.CellSetValue 1, 1, "kept"

' "zhong", a two-byte character of code page 936.
Dim zh : zh = Chr(&HD6D0)
Dim lengths : lengths = Array(100000, 40000, 32000)
Dim length, name
For Each length In lengths
    name = folder & "\missing" & zh & "\"
    name = name & String(length - Len(name) - 10, zh) & "\sheet.csv"
    WScript.Echo "name " & Len(name) & " GridSaveCSVFile " & ctl.GridSaveCSVFile(name)
    WScript.Echo "name " & Len(name) & " GridOpenCSVFile " & ctl.GridOpenCSVFile(name)
    WScript.Echo "name " & Len(name) & " GridSaveFile " & ctl.GridSaveFile(name, "")
    WScript.Echo "name " & Len(name) & " GridOpenFile " & ctl.GridOpenFile(name, "")
Next
If ctl.CellGetValue(1, 1) = "kept" Then WScript.Echo "longnames ok"
