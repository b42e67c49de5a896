// KivoTree and KivoTreeNode over the tree column.
#include "control/KivoTreeObjects.h"

#include "grid/TreeColumn.h"

#include <cmath>

// Keeps the raw column pointer beside a weak reference to the column's liveness token; a null
// column leaves the weak reference empty.
CTreeLink::CTreeLink(CTreeColumn* pTree)
    : m_pTree(pTree), m_alive(pTree != nullptr ? pTree->GetLiveness() : std::weak_ptr<const void>())
{
}

CKivoTree::CKivoTree() = default;

CKivoTree::CKivoTree(CTreeColumn* pTree) : m_tree(pTree)
{
}

CKivoTree::~CKivoTree() = default;

CKivoTreeNode::CKivoTreeNode() = default;

// A node is a row of the tree column; only MoveUp and MoveDown change that row after construction.
CKivoTreeNode::CKivoTreeNode(CTreeColumn* pTree, int nRow) : m_tree(pTree), m_nRow(nRow)
{
}

CKivoTreeNode::~CKivoTreeNode() = default;

// Each call makes a new object over the same column, so two tree objects can share one column.
CKivoObjectPtr CreateKivoTreeObject(CTreeColumn* pTree)
{
    return std::make_unique<CKivoTree>(pTree);
}

CKivoObjectPtr CreateKivoTreeNodeObject(CTreeColumn* pTree, int nRow)
{
    return std::make_unique<CKivoTreeNode>(pTree, nRow);
}

namespace {

// A node for the row the tree answered; no object for -1.
CKivoObjectPtr NodeOrNothing(CTreeColumn* pTree, int nRow)
{
    return nRow >= 0 ? CreateKivoTreeNodeObject(pTree, nRow) : CKivoObjectPtr();
}

// A node for the tree's row strictly between its root and its end.
CKivoObjectPtr NodeInside(CTreeColumn* pTree, LONG nRow)
{
    // Example: with start row 10 and end row 20, rows 11 to 19 give a node, while 10 (the tree's
    // own row) and 20 give none.
    if (nRow <= pTree->GetStartRow() || nRow >= pTree->GetEndRow())
        return CKivoObjectPtr();
    return CreateKivoTreeNodeObject(pTree, static_cast<int>(nRow));
}

CKivoObjectPtr ChildNode(CTreeColumn* pTree, int nRow, LONG nChild)
{
    // Children count from 1: with three children, 1 to 3 give a node, and 0 or 4 give none before
    // the tree is asked for a row.
    if (nChild < 1 || nChild > pTree->GetChildCount(nRow))
        return CKivoObjectPtr();
    return NodeOrNothing(pTree, pTree->GetChildRow(nRow, static_cast<int>(nChild)));
}

}  // namespace

// The empty object's answer: the base's failure values.
#define KIVO_TREE_OR(base_call)                \
    CTreeColumn* tree = m_tree.Get();          \
    if (tree == nullptr)                       \
        return base_call;

// --- KivoTree ----------------------------------------------------------------------------------

HRESULT CKivoTree::Expand()
{
    // On an empty link a command answers kKivoOk and does nothing.
    KIVO_TREE_OR(kKivoOk)
    tree->Expand(tree->GetStartRow());
    // Every expand and collapse here is followed by ApplyRowVisibility, so the rows' shown state
    // is brought in line with the tree after each change.
    tree->ApplyRowVisibility();
    return kKivoOk;
}

HRESULT CKivoTree::Collapse()
{
    KIVO_TREE_OR(kKivoOk)
    tree->Collapse(tree->GetStartRow());
    tree->ApplyRowVisibility();
    return kKivoOk;
}

// Sum, Average and their Ex forms on the tree work on its start row, the same calls a node makes
// on its own row.
HRESULT CKivoTree::Sum()
{
    KIVO_TREE_OR(kKivoOk)
    tree->SumChildren(tree->GetStartRow());
    return kKivoOk;
}

HRESULT CKivoTree::Average()
{
    KIVO_TREE_OR(kKivoOk)
    tree->AverageChildren(tree->GetStartRow());
    return kKivoOk;
}

HRESULT CKivoTree::get_Children(LONG& pVal)
{
    // On an empty link each getter gives the base class's answer instead of a value.
    KIVO_TREE_OR(CKivoTreeBase::get_Children(pVal))
    pVal = tree->GetChildCount(tree->GetStartRow());
    return kKivoOk;
}

HRESULT CKivoTree::get_Nodes(LONG& pVal)
{
    // Counts the rows after the start row up to the end row: start 10 and end 20 give 10. A node's
    // get_Nodes asks the tree for its descendants instead.
    KIVO_TREE_OR(CKivoTreeBase::get_Nodes(pVal))
    pVal = tree->GetEndRow() - tree->GetStartRow();
    return kKivoOk;
}

HRESULT CKivoTree::get_Value(CString& pVal)
{
    KIVO_TREE_OR(CKivoTreeBase::get_Value(pVal))
    pVal = tree->GetNodeText(tree->GetStartRow());
    return kKivoOk;
}

HRESULT CKivoTree::put_Value(const CString& newVal)
{
    KIVO_TREE_OR(kKivoOk)
    tree->SetNodeText(tree->GetStartRow(), newVal);
    return kKivoOk;
}

HRESULT CKivoTree::get_ValueEx(double& pVal)
{
    KIVO_TREE_OR(CKivoTreeBase::get_ValueEx(pVal))
    pVal = tree->GetNodeValue(tree->GetStartRow());
    return kKivoOk;
}

HRESULT CKivoTree::put_ValueEx(double newVal)
{
    // The finite check comes before the link check, so NaN or infinity answers kKivoNotFinite even
    // on an empty link.
    if (!std::isfinite(newVal))
        return kKivoNotFinite;
    KIVO_TREE_OR(kKivoOk)
    tree->SetNodeValue(tree->GetStartRow(), newVal);
    return kKivoOk;
}

HRESULT CKivoTree::AddNode(CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeBase::AddNode(ppNode))
    ppNode = NodeOrNothing(tree, tree->AddChild(tree->GetStartRow()));
    return kKivoOk;
}

HRESULT CKivoTree::GetNode(LONG nChild, CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeBase::GetNode(nChild, ppNode))
    ppNode = ChildNode(tree, tree->GetStartRow(), nChild);
    return kKivoOk;
}

HRESULT CKivoTree::InsertNode(LONG nChild, CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeBase::InsertNode(nChild, ppNode))
    ppNode = NodeOrNothing(tree, tree->InsertChild(tree->GetStartRow(), static_cast<int>(nChild), FALSE));
    return kKivoOk;
}

HRESULT CKivoTree::InsertNodeAfter(LONG nChild, CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeBase::InsertNodeAfter(nChild, ppNode))
    ppNode = NodeOrNothing(tree, tree->InsertChild(tree->GetStartRow(), static_cast<int>(nChild), TRUE));
    return kKivoOk;
}

HRESULT CKivoTree::DeleteNode(LONG nChild)
{
    // The child index goes to the tree unchecked, and the answer is kKivoOk whatever the tree
    // does.
    KIVO_TREE_OR(kKivoOk)
    tree->DeleteChild(tree->GetStartRow(), static_cast<int>(nChild));
    return kKivoOk;
}

HRESULT CKivoTree::ExpandAll()
{
    KIVO_TREE_OR(kKivoOk)
    tree->ExpandSubtree(tree->GetStartRow());
    tree->ApplyRowVisibility();
    return kKivoOk;
}

// nRow is a sheet row, not a child index, and must lie strictly inside the tree's rows.
HRESULT CKivoTree::GetNodeEx(LONG nRow, CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeBase::GetNodeEx(nRow, ppNode))
    ppNode = NodeInside(tree, nRow);
    return kKivoOk;
}

HRESULT CKivoTree::SumEx(LONG nCol)
{
    KIVO_TREE_OR(kKivoOk)
    if (nCol >= 0)
        tree->SumChildrenInColumn(tree->GetStartRow(), static_cast<int>(nCol));
    return kKivoOk;
}

HRESULT CKivoTree::AverageEx(LONG nCol)
{
    KIVO_TREE_OR(kKivoOk)
    if (nCol >= 0)
        tree->AverageChildrenInColumn(tree->GetStartRow(), static_cast<int>(nCol));
    return kKivoOk;
}

// --- KivoTreeNode ------------------------------------------------------------------------------

HRESULT CKivoTreeNode::AddNode(CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::AddNode(ppNode))
    ppNode = NodeOrNothing(tree, tree->AddChild(m_nRow));
    return kKivoOk;
}

HRESULT CKivoTreeNode::InsertNode(LONG nChild, CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::InsertNode(nChild, ppNode))
    ppNode = NodeOrNothing(tree, tree->InsertChild(m_nRow, static_cast<int>(nChild), FALSE));
    return kKivoOk;
}

HRESULT CKivoTreeNode::InsertNodeAfter(LONG nChild, CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::InsertNodeAfter(nChild, ppNode))
    ppNode = NodeOrNothing(tree, tree->InsertChild(m_nRow, static_cast<int>(nChild), TRUE));
    return kKivoOk;
}

HRESULT CKivoTreeNode::GetNode(LONG nChild, CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::GetNode(nChild, ppNode))
    ppNode = ChildNode(tree, m_nRow, nChild);
    return kKivoOk;
}

HRESULT CKivoTreeNode::GetParent(CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::GetParent(ppNode))
    const int parent = tree->GetParentRow(m_nRow);
    // A parent row at or after the start row gives a node, so a top-level child gets a node over
    // the start row, not a tree object; any lower answer, such as -1, gives none.
    ppNode = parent >= tree->GetStartRow() ? CreateKivoTreeNodeObject(tree, parent) : CKivoObjectPtr();
    return kKivoOk;
}

HRESULT CKivoTreeNode::GetRoot(CKivoObjectPtr& ppTree)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::GetRoot(ppTree))
    ppTree = CreateKivoTreeObject(tree);
    return kKivoOk;
}

HRESULT CKivoTreeNode::Sum()
{
    KIVO_TREE_OR(kKivoOk)
    tree->SumChildren(m_nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::Average()
{
    KIVO_TREE_OR(kKivoOk)
    tree->AverageChildren(m_nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::Expand()
{
    KIVO_TREE_OR(kKivoOk)
    tree->Expand(m_nRow);
    tree->ApplyRowVisibility();
    return kKivoOk;
}

HRESULT CKivoTreeNode::Collapse()
{
    KIVO_TREE_OR(kKivoOk)
    tree->Collapse(m_nRow);
    tree->ApplyRowVisibility();
    return kKivoOk;
}

HRESULT CKivoTreeNode::get_RowIndex(LONG& pVal)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::get_RowIndex(pVal))
    pVal = m_nRow;
    return kKivoOk;
}

HRESULT CKivoTreeNode::get_Value(CString& pVal)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::get_Value(pVal))
    pVal = tree->GetNodeText(m_nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::put_Value(const CString& newVal)
{
    KIVO_TREE_OR(kKivoOk)
    tree->SetNodeText(m_nRow, newVal);
    return kKivoOk;
}

HRESULT CKivoTreeNode::get_ValueEx(double& pVal)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::get_ValueEx(pVal))
    pVal = tree->GetNodeValue(m_nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::put_ValueEx(double newVal)
{
    if (!std::isfinite(newVal))
        return kKivoNotFinite;
    KIVO_TREE_OR(kKivoOk)
    tree->SetNodeValue(m_nRow, newVal);
    return kKivoOk;
}

HRESULT CKivoTreeNode::MoveUp()
{
    KIVO_TREE_OR(kKivoOk)
    const int row = tree->MoveNodeUp(m_nRow);
    if (row >= 0)
        m_nRow = row;
    return kKivoOk;
}

HRESULT CKivoTreeNode::MoveDown()
{
    KIVO_TREE_OR(kKivoOk)
    const int row = tree->MoveNodeDown(m_nRow);
    if (row >= 0)
        m_nRow = row;
    return kKivoOk;
}

HRESULT CKivoTreeNode::UpLevel()
{
    // Unlike MoveUp and MoveDown, m_nRow is not updated from this call.
    KIVO_TREE_OR(kKivoOk)
    tree->UpLevel(m_nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::DownLevel()
{
    KIVO_TREE_OR(kKivoOk)
    tree->DownLevel(m_nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::get_Level(LONG& pVal)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::get_Level(pVal))
    pVal = tree->GetLevel(m_nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::get_Children(LONG& pVal)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::get_Children(pVal))
    pVal = tree->GetChildCount(m_nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::get_Nodes(LONG& pVal)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::get_Nodes(pVal))
    pVal = tree->GetDescendantCount(m_nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::DelNode(LONG nChildIndex)
{
    KIVO_TREE_OR(kKivoOk)
    tree->DeleteChild(m_nRow, static_cast<int>(nChildIndex));
    return kKivoOk;
}

HRESULT CKivoTreeNode::ExpandAll()
{
    KIVO_TREE_OR(kKivoOk)
    tree->ExpandSubtree(m_nRow);
    tree->ApplyRowVisibility();
    return kKivoOk;
}

HRESULT CKivoTreeNode::GetNodeEx(LONG nRow, CKivoObjectPtr& ppNode)
{
    KIVO_TREE_OR(CKivoTreeNodeBase::GetNodeEx(nRow, ppNode))
    ppNode = NodeInside(tree, nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::get_ChildIndex(LONG& pVal)
{
    // The node's position among its parent's children, as the tree answers it.
    KIVO_TREE_OR(CKivoTreeNodeBase::get_ChildIndex(pVal))
    pVal = tree->GetChildIndex(m_nRow);
    return kKivoOk;
}

HRESULT CKivoTreeNode::SumEx(LONG nCol)
{
    // As on the tree, a negative column is skipped and kKivoOk is still the answer.
    KIVO_TREE_OR(kKivoOk)
    if (nCol >= 0)
        tree->SumChildrenInColumn(m_nRow, static_cast<int>(nCol));
    return kKivoOk;
}

HRESULT CKivoTreeNode::AverageEx(LONG nCol)
{
    KIVO_TREE_OR(kKivoOk)
    if (nCol >= 0)
        tree->AverageChildrenInColumn(m_nRow, static_cast<int>(nCol));
    return kKivoOk;
}
