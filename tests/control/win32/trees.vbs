' Tree objects of a template, as a script reaches them through a windowless
' control: a sheet with a row tree is saved as a template (the first
' argument), a second control opens it, and its KivoTree and KivoTreeNode
' objects are asked for nodes that exist and nodes that do not; then nodes
' whose rows, whose tree and whose control have gone are called again, and
' each refuses. Prints one line per failure and a closing "trees ok".
' No object is given to TypeName or VarType: Wine's script engine faults on
' TypeName(Nothing) (a read at address 0 inside vbscript.dll); "Is Nothing"
' is safe.
Option Explicit
Dim failures : failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Dim path : path = WScript.Arguments(0)

Dim maker : Set maker = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
maker.RowSetCount 12
maker.ColumnSetCount 4
maker.RowSetFixedCount 1
maker.ColumnSetFixedCount 1
Check maker.ColumnSetControlTree(2, 1, "<control treerow = ""1,2,3,3,2"" ></control>") = True, "ColumnSetControlTree"
maker.CellSetValue 3, 1, "first"
Check maker.GridSaveFile(path, "") = 1, "GridSaveFile"
Set maker = Nothing

Dim ctl : Set ctl = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check ctl.GridOpenFile(path, "") = 1, "GridOpenFile"
Check ctl.GridGetTreeCount() = 1, "GridGetTreeCount"
Dim tree : Set tree = ctl.GridGetTree(0)
Check Not (tree Is Nothing), "GridGetTree(0)"
Check tree.RowIndex = 2, "KivoTree.RowIndex"
Check ctl.GridGetTree(0).GetNode(0) Is Nothing, "GridGetTree(0).GetNode(0)"
Check tree.GetNode(-1) Is Nothing, "KivoTree.GetNode(-1)"
Check tree.GetNode(3) Is Nothing, "KivoTree.GetNode past the children"
Check tree.Children = 2, "KivoTree.Children"
Dim first : Set first = tree.GetNode(1)
Check Not (first Is Nothing), "KivoTree.GetNode(1)"
Check first.RowIndex = 3, "first child's row"
Check first.Value = "first", "first child's text"
Check first.GetNode(0) Is Nothing, "KivoTreeNode.GetNode(0)"
Dim leaf : Set leaf = first.GetNode(2)
Check leaf.RowIndex = 5, "second grandchild's row"
Check leaf.GetNode(1) Is Nothing, "a leaf has no child"
Check tree.GetNodeEx(2) Is Nothing, "GetNodeEx of the root"
Check tree.GetNodeEx(7) Is Nothing, "GetNodeEx of the end row"

' The rows of the leaf deleted under it: it stands on a row outside the tree.
ctl.RowDelete 4, 3
Check leaf.Level = -1, "a node whose row left the tree has no level"
Check leaf.GetNode(1) Is Nothing, "a node whose row left the tree has no child"
Check leaf.Value = "", "a node whose row left the tree reads no text"
leaf.Value = "x"
Check ctl.CellGetValue(5, 1) = "", "a node whose row left the tree writes no text"
leaf.Expand
leaf.MoveUp

' The tree deleted: its objects answer nothing and change nothing.
Check ctl.GridDeleteTree(2, 1) = 1, "GridDeleteTree"
Check tree.GetNode(1) Is Nothing, "a deleted tree has no node"
Check tree.Children = 0, "a deleted tree has no child"
Check first.GetParent() Is Nothing, "a node of a deleted tree has no parent"
first.Value = "changed"
first.DelNode 1
Check ctl.CellGetValue(3, 1) = "first", "a node of a deleted tree changes nothing"

' The control gone: the objects it handed out refuse.
Dim other : Set other = CreateObject("KIVOSHEET.KivoSheetCtrl.1")
Check other.GridOpenFile(path, "") = 1, "GridOpenFile again"
Set tree = other.GridGetTree(0)
Set first = tree.GetNode(1)
Check first.RowIndex = 3, "first child of the reopened tree"
Set ctl = Nothing
Set other = Nothing
Check tree.GetNode(0) Is Nothing, "GetNode(0) after the control has gone"
Check tree.GetNode(1) Is Nothing, "GetNode(1) after the control has gone"
Check first.GetRoot() Is Nothing, "GetRoot after the control has gone"
first.Value = "gone"
first.Collapse

If failures = 0 Then WScript.Echo "trees ok"
WScript.Quit failures
