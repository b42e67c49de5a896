// The automation objects of a row tree: KivoTree (a tree column, with its
// root as the tree's first row) and KivoTreeNode (one row of a tree). Both
// forward to the tree column (grid/TreeColumn.h) and add only the argument
// checks and the objects they hand out.
//
// Each holds the tree through a CTreeLink: the tree pointer and the tree's
// liveness token. An object whose tree is gone (deleted, the grid emptied or
// destroyed, the control released) and an object made by its ProgID act as
// empty objects: every member does nothing and every getter answers its
// failure value.
#pragma once

#include "control/KivoProperties.gen.h"

#include <memory>

class CTreeColumn;

class CTreeLink {
public:
    CTreeLink() = default;
    explicit CTreeLink(CTreeColumn* pTree);
    // The tree while it lives; NULL otherwise.
    CTreeColumn* Get() const { return m_pTree != nullptr && !m_alive.expired() ? m_pTree : nullptr; }

private:
    CTreeColumn* m_pTree = nullptr;
    std::weak_ptr<const void> m_alive;
};

// A KivoTree over the tree (empty for NULL).
CKivoObjectPtr CreateKivoTreeObject(CTreeColumn* pTree);
// A KivoTreeNode for the row of the tree.
CKivoObjectPtr CreateKivoTreeNodeObject(CTreeColumn* pTree, int nRow);

// The stored properties (KivoSheet.members) read and write the tree column's
// settings; the members below have their own behaviour. Constructors and
// destructors are built where the tree column is complete, as the stored
// properties reach into it.
class CKivoTree : public CKivoTreeProperties<CKivoTree> {
public:
    CKivoTree();
    explicit CKivoTree(CTreeColumn* pTree);
    ~CKivoTree() override;
    CTreeColumn* GetTree() const { return m_tree.Get(); }
    CTreeColumn* Record() const { return m_tree.Get(); }

    HRESULT Expand() override;
    HRESULT Collapse() override;
    HRESULT Sum() override;
    HRESULT Average() override;
    HRESULT get_Children(LONG& pVal) override;
    HRESULT get_Nodes(LONG& pVal) override;
    HRESULT get_Value(CString& pVal) override;
    HRESULT put_Value(const CString& newVal) override;
    HRESULT get_ValueEx(double& pVal) override;
    HRESULT put_ValueEx(double newVal) override;
    HRESULT AddNode(CKivoObjectPtr& ppNode) override;
    HRESULT GetNode(LONG nChild, CKivoObjectPtr& ppNode) override;
    HRESULT InsertNode(LONG nChild, CKivoObjectPtr& ppNode) override;
    HRESULT InsertNodeAfter(LONG nChild, CKivoObjectPtr& ppNode) override;
    HRESULT DeleteNode(LONG nChild) override;
    HRESULT ExpandAll() override;
    HRESULT GetNodeEx(LONG nRow, CKivoObjectPtr& ppNode) override;
    HRESULT SumEx(LONG nCol) override;
    HRESULT AverageEx(LONG nCol) override;

private:
    CTreeLink m_tree;
};

class CKivoTreeNode : public CKivoTreeNodeProperties<CKivoTreeNode> {
public:
    CKivoTreeNode();
    CKivoTreeNode(CTreeColumn* pTree, int nRow);
    ~CKivoTreeNode() override;
    CTreeColumn* GetTree() const { return m_tree.Get(); }
    CTreeColumn* Record() const { return m_tree.Get(); }

    HRESULT AddNode(CKivoObjectPtr& ppNode) override;
    HRESULT InsertNode(LONG nChild, CKivoObjectPtr& ppNode) override;
    HRESULT InsertNodeAfter(LONG nChild, CKivoObjectPtr& ppNode) override;
    HRESULT GetNode(LONG nChild, CKivoObjectPtr& ppNode) override;
    HRESULT GetParent(CKivoObjectPtr& ppNode) override;
    HRESULT GetRoot(CKivoObjectPtr& ppTree) override;
    HRESULT Sum() override;
    HRESULT Average() override;
    HRESULT Expand() override;
    HRESULT Collapse() override;
    HRESULT get_RowIndex(LONG& pVal) override;
    HRESULT get_Value(CString& pVal) override;
    HRESULT put_Value(const CString& newVal) override;
    HRESULT get_ValueEx(double& pVal) override;
    HRESULT put_ValueEx(double newVal) override;
    HRESULT MoveUp() override;
    HRESULT MoveDown() override;
    HRESULT UpLevel() override;
    HRESULT DownLevel() override;
    HRESULT get_Level(LONG& pVal) override;
    HRESULT get_Children(LONG& pVal) override;
    HRESULT get_Nodes(LONG& pVal) override;
    HRESULT DelNode(LONG nChildIndex) override;
    HRESULT ExpandAll() override;
    HRESULT GetNodeEx(LONG nRow, CKivoObjectPtr& ppNode) override;
    HRESULT get_ChildIndex(LONG& pVal) override;
    HRESULT SumEx(LONG nCol) override;
    HRESULT AverageEx(LONG nCol) override;

private:
    CTreeLink m_tree;
    int m_nRow = -1;
};
