' A large sheet (the CSV file named by the second argument, in the folder
' named by the first) carried as a Base64 string: saved to a template file
' and to a string, the string written to big.b64 for the test to compare
' with the file, opened into a second control and saved again, which must
' give the same string. Prints one line per failure and a closing
' "base64 ok" with the string's length; no timing.
Option Explicit
Dim failures : failures = 0
Dim folder : folder = WScript.Arguments(0)

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Dim ctl : Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check ctl.GridOpenCSVFile(folder & "\" & WScript.Arguments(1)) = 1, "GridOpenCSVFile"
Dim rows : rows = ctl.RowGetCount()
Check ctl.GridSaveFile(folder & "\big.kvx", "") = 1, "GridSaveFile"
Dim text : text = ctl.GridSaveBase64String("")
Check Len(text) > 1000000, "a string of the whole sheet"

Dim fso : Set fso = CreateObject("Scripting.FileSystemObject")
Dim out : Set out = fso.CreateTextFile(folder & "\big.b64", True, False)
out.Write text
out.Close

Dim other : Set other = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check other.GridOpenBase64String(text, "") = 1, "GridOpenBase64String"
Check other.RowGetCount() = rows, "the rows back from the string"
Dim again : again = other.GridSaveBase64String("")
Check Len(again) = Len(text), "the same length saved again"
Check StrComp(again, text, vbBinaryCompare) = 0, "the same string saved again"

If failures = 0 Then WScript.Echo "base64 ok " & Len(text)
WScript.Quit failures
