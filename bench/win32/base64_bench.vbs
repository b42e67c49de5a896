' The Base64 template string against the template file, through the control
' as a script host sees it: for each CSV file named on the command line
' (a sheet of its rows), the best of three saves to a file and to a string,
' and of three opens from each, in seconds, with their ratios. Run by
' base64_bench.sh; a benchmark, not a test: it checks nothing but that each
' call answered success.
Option Explicit
Dim folder : folder = WScript.Arguments(0)

Function Best(times)
    Dim i, b : b = times(0)
    For i = 1 To UBound(times)
        If times(i) < b Then b = times(i)
    Next
    Best = b
End Function

Dim n
For n = 1 To WScript.Arguments.Count - 1
    Dim csv : csv = WScript.Arguments(n)
    Dim ctl : Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
    If ctl.GridOpenCSVFile(folder & "\" & csv) <> 1 Then WScript.Echo "cannot open " & csv
    Dim path : path = folder & "\bench.kvx"
    Dim saveFile(2), saveText(2), openFile(2), openText(2), k, t, text, ok
    ok = True
    For k = 0 To 2
        t = Timer : ok = ok And ctl.GridSaveFile(path, "") = 1 : saveFile(k) = Timer - t
        t = Timer : text = ctl.GridSaveBase64String("") : saveText(k) = Timer - t
        t = Timer : ok = ok And ctl.GridOpenFile(path, "") = 1 : openFile(k) = Timer - t
        t = Timer : ok = ok And ctl.GridOpenBase64String(text, "") = 1 : openText(k) = Timer - t
    Next
    If Not ok Then WScript.Echo "a call failed"
    WScript.Echo csv & ": rows=" & (ctl.RowGetCount() - 1) & " chars=" & Len(text) & _
        " save_file=" & FormatNumber(Best(saveFile), 3) & "s save_base64=" & FormatNumber(Best(saveText), 3) & _
        "s ratio=" & FormatNumber(Best(saveText) / Best(saveFile), 2) & _
        " open_file=" & FormatNumber(Best(openFile), 3) & "s open_base64=" & FormatNumber(Best(openText), 3) & _
        "s ratio=" & FormatNumber(Best(openText) / Best(openFile), 2)
    text = ""
    Set ctl = Nothing
Next
