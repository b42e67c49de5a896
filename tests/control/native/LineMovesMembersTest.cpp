// Rows moved, hidden and cut away, through the generated dispatcher as a
// script drives the control: a tree node moved up or down carries the
// references to its rows with it, and its formula cells show what their
// formulas say; hidden rows and columns stay hidden through a save and come
// back at their own size; frozen bands never outgrow a sheet that shrinks.
#include "control/DispInvoke.h"
#include "control/KivoSheetCtrl.h"
#include "control/KivoTreeObjects.h"
#include "grid/GridCtrl.h"
#include "platform/System.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Calls a member by name with its arguments written as a script would write
// them (numbers as text); the result as text ("-1"/"0" for bool members,
// "object"/"null" for objects), the object itself in *pObject when asked.
std::string Call(CKivoSheetDispatch& target, const std::string& name, const std::vector<std::string>& values = {},
                 CKivoObjectPtr* pObject = nullptr)
{
    const CMemberInfo* m = FindKivoSheetMemberByName(name.c_str());
    if (m == nullptr) {
        ADD_FAILURE() << "no member " << name;
        return "";
    }
    std::vector<CDispArg> args(static_cast<size_t>(m->argc > 0 ? m->argc : 1));
    for (int i = 0; i < m->argc && static_cast<size_t>(i) < values.size(); ++i) {
        CDispArg& a = args[static_cast<size_t>(i)];
        const std::string& v = values[static_cast<size_t>(i)];
        a.type = m->args[i];
        a.str = v.c_str();
        a.l = std::atol(v.c_str());
        a.s = static_cast<SHORT>(a.l);
        a.d = std::atof(v.c_str());
        a.f = static_cast<float>(a.d);
    }
    CDispResult r;
    EXPECT_TRUE(InvokeKivoSheetMember(target, *m, DispCall::Method, args.data(), r)) << name;
    switch (r.type) {
    case DispType::Bool:
    case DispType::Short:
        return std::to_string(r.s);
    case DispType::Long:
        return std::to_string(r.l);
    case DispType::Double: {
        char text[64];
        std::snprintf(text, sizeof text, "%g", r.d);
        return text;
    }
    case DispType::String:
        return r.str.GetString();
    case DispType::Object:
        if (pObject != nullptr)
            *pObject = std::move(r.obj);
        else
            return r.obj ? "object" : "null";
        return *pObject ? "object" : "null";
    default:
        return "void";
    }
}

std::string N(long v)
{
    return std::to_string(v);
}

CKivoTreeNode* AsNode(const CKivoObjectPtr& p)
{
    return dynamic_cast<CKivoTreeNode*>(p.get());
}

CKivoTree* AsTree(const CKivoObjectPtr& p)
{
    return dynamic_cast<CKivoTree*>(p.get());
}

// A 13 x 4 sheet (one fixed row and column) with a tree at (1, 1): n1 with
// children n2 (n3, n4) and n5 (n6, n7), then n8; column B holds 10 x row and
// column C "=B<row>*2" on rows 1..8; C12 "=B5+B7".
struct TreeSheet {
    TreeSheet()
    {
        EXPECT_EQ("-1", Call(ctl, "RowSetCount", {"13"}));
        EXPECT_EQ("-1", Call(ctl, "ColumnSetCount", {"4"}));
        EXPECT_EQ("-1", Call(ctl, "RowSetFixedCount", {"1"}));
        EXPECT_EQ("-1", Call(ctl, "ColumnSetFixedCount", {"1"}));
        CKivoObjectPtr tree;
        EXPECT_EQ("object", Call(ctl, "GridAddTree", {"1", "1"}, &tree));
        // Nodes added in row order: each lands at the end of the tree.
        for (int group = 0; group < 2; ++group) {
            CKivoObjectPtr node, leaf;
            AsTree(tree)->AddNode(node);
            AsNode(node)->AddNode(leaf);
            AsNode(node)->AddNode(leaf);
        }
        CKivoObjectPtr last;
        AsTree(tree)->AddNode(last);
        for (int row = 1; row <= 8; ++row) {
            EXPECT_EQ("-1", Call(ctl, "CellSetValue", {N(row), "1", "n" + N(row)}));
            EXPECT_EQ("-1", Call(ctl, "CellSetValue", {N(row), "2", N(10 * row)}));
            EXPECT_EQ("1", Call(ctl, "CellSetFormula", {N(row), "3", "=B" + N(row) + "*2"}));
        }
        EXPECT_EQ("1", Call(ctl, "CellSetFormula", {"12", "3", "=B5+B7"}));
    }
    CKivoTreeNode* AsNodeAt(int row)
    {
        CKivoObjectPtr tree, node;
        Call(ctl, "GridGetTree", {"0"}, &tree);
        AsTree(tree)->GetNodeEx(row, node);
        CKivoTreeNode* pNode = AsNode(node);
        kept.push_back(std::move(node));
        return pNode;
    }
    // Row by row: "text B formula=value".
    std::string Rows(int first, int last)
    {
        std::string out;
        for (int row = first; row <= last; ++row) {
            out += (out.empty() ? "" : "|") + Call(ctl, "CellGetValue", {N(row), "1"}) + " " +
                   Call(ctl, "CellGetValue", {N(row), "2"}) + " " + Call(ctl, "CellGetFormula", {N(row), "3"}) +
                   "=" + Call(ctl, "CellGetValue", {N(row), "3"});
        }
        return out;
    }
    CKivoSheetCtrl ctl;
    std::vector<CKivoObjectPtr> kept;
};

}  // namespace

// A node moved up or down takes its block's rows, and every reference to
// those rows (in the block and outside it) follows them; the moved formula
// cells show their formulas' values before any recalculation, and a full
// recalculation changes nothing.
TEST(LineMovesMembers, TreeNodeMovesCarryTheirReferences)
{
    struct Case {
        const char* name;
        int row;     // the node moved
        bool up;
        const char* rows;   // rows 1..8 afterwards
        const char* total;  // C12 afterwards
    } cases[] = {
        {"n5 up over n2", 5, true,
         "n1 10 =B1*2=20|n5 50 =B2*2=100|n6 60 =B3*2=120|n7 70 =B4*2=140|n2 20 =B5*2=40|n3 30 =B6*2=60|"
         "n4 40 =B7*2=80|n8 80 =B8*2=160",
         "=B2+B4=120"},
        {"n2 down under n5", 2, false,
         "n1 10 =B1*2=20|n5 50 =B2*2=100|n6 60 =B3*2=120|n7 70 =B4*2=140|n2 20 =B5*2=40|n3 30 =B6*2=60|"
         "n4 40 =B7*2=80|n8 80 =B8*2=160",
         "=B2+B4=120"},
        {"n5 down under n8", 5, false,
         "n1 10 =B1*2=20|n2 20 =B2*2=40|n3 30 =B3*2=60|n4 40 =B4*2=80|n8 80 =B5*2=160|n5 50 =B6*2=100|"
         "n6 60 =B7*2=120|n7 70 =B8*2=140",
         "=B6+B8=120"},
        {"a leaf n7 up over n6", 7, true,
         "n1 10 =B1*2=20|n2 20 =B2*2=40|n3 30 =B3*2=60|n4 40 =B4*2=80|n5 50 =B5*2=100|n7 70 =B6*2=140|"
         "n6 60 =B7*2=120|n8 80 =B8*2=160",
         "=B5+B6=120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeSheet s;
        CKivoTreeNode* node = s.AsNodeAt(c.row);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(c.up ? node->MoveUp() : node->MoveDown(), kKivoOk);
        EXPECT_EQ(c.rows, s.Rows(1, 8));
        EXPECT_EQ(c.total, s.Rows(12, 12).substr(s.Rows(12, 12).find('=')));
        EXPECT_EQ("9", Call(s.ctl, "FormulaCalcAll"));
        EXPECT_EQ(c.rows, s.Rows(1, 8));
        EXPECT_EQ(c.total, s.Rows(12, 12).substr(s.Rows(12, 12).find('=')));
    }
}

// A node added or deleted inserts or deletes its rows: the references
// follow as they follow any inserted or deleted row.
TEST(LineMovesMembers, TreeNodesAddedAndDeletedShiftTheReferences)
{
    struct Case {
        const char* name;
        int node;          // the node edited
        bool add;          // a child added at its end, or its first child deleted
        int totalRow;      // where C12 stands afterwards
        const char* rows;  // rows 2..6 afterwards
        const char* total;
    } cases[] = {
        {"a child added to n2", 2, true, 13,
         "n2 20 =B2*2=40|n3 30 =B3*2=60|n4 40 =B4*2=80|  =|n5 50 =B6*2=100", "=B6+B8=120"},
        {"n2's first child deleted", 2, false, 11,
         "n2 20 =B2*2=40|n4 40 =B3*2=80|n5 50 =B4*2=100|n6 60 =B5*2=120|n7 70 =B6*2=140", "=B4+B6=120"},
        {"n5's first child deleted", 5, false, 11,
         "n2 20 =B2*2=40|n3 30 =B3*2=60|n4 40 =B4*2=80|n5 50 =B5*2=100|n7 70 =B6*2=140", "=B5+B6=120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeSheet s;
        CKivoTreeNode* node = s.AsNodeAt(c.node);
        ASSERT_NE(node, nullptr);
        if (c.add) {
            CKivoObjectPtr child;
            node->AddNode(child);
            ASSERT_NE(child, nullptr);
        } else {
            EXPECT_EQ(node->DelNode(1), kKivoOk);
        }
        EXPECT_EQ(c.rows, s.Rows(2, 6));
        const std::string total = s.Rows(c.totalRow, c.totalRow);
        EXPECT_EQ(c.total, total.substr(total.find('=')));
    }
}

namespace {

std::string Frozen(CKivoSheetDispatch& ctl)
{
    return Call(ctl, "GridGetFreezeTopRows") + "/" + Call(ctl, "GridGetFreezeBottomRows") + "/" +
           Call(ctl, "GridGetFreezeLeftCols") + "/" + Call(ctl, "GridGetFreezeRightCols");
}

}  // namespace

// Every road that shrinks the sheet keeps the frozen bands where the freeze
// members would accept them (each count set again is taken), and a saved
// template reopens with the same bands.
TEST(LineMovesMembers, FrozenBandsStayInsideAShrinkingSheet)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::vector<std::string>>> steps;
        const char* frozen;   // top/bottom/left/right afterwards
    } cases[] = {
        {"rows and columns deleted", {{"RowDelete", {"1", "8"}}, {"ColumnDelete", {"1", "5"}}}, "2/0/1/0"},
        {"counts lowered", {{"RowSetCount", {"4"}}, {"ColumnSetCount", {"3"}}}, "2/0/1/0"},
        {"one data line left", {{"RowSetCount", {"2"}}, {"ColumnSetCount", {"2"}}}, "0/0/0/0"},
        {"only the fixed lines left", {{"RowDelete", {"1", "11"}}, {"ColumnDelete", {"1", "7"}}}, "0/0/0/0"},
        {"a shrink the bands still fit", {{"RowDelete", {"2", "5"}}, {"ColumnDelete", {"2", "3"}}}, "3/3/2/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivoSheetCtrl ctl;
        ASSERT_EQ("-1", Call(ctl, "RowSetCount", {"12"}));
        ASSERT_EQ("-1", Call(ctl, "ColumnSetCount", {"8"}));
        ASSERT_EQ("-1", Call(ctl, "RowSetFixedCount", {"1"}));
        ASSERT_EQ("-1", Call(ctl, "ColumnSetFixedCount", {"1"}));
        ASSERT_EQ("1", Call(ctl, "GridSetFreezeTopRows", {"3"}));
        ASSERT_EQ("1", Call(ctl, "GridSetFreezeBottomRows", {"3"}));
        ASSERT_EQ("1", Call(ctl, "GridSetFreezeLeftCols", {"2"}));
        ASSERT_EQ("1", Call(ctl, "GridSetFreezeRightCols", {"2"}));
        for (const auto& step : c.steps)
            Call(ctl, step.first, step.second);
        EXPECT_EQ(c.frozen, Frozen(ctl));
        // Each band, set again as it stands, is one the members accept.
        for (const char* band : {"TopRows", "BottomRows", "LeftCols", "RightCols"}) {
            const std::string count = Call(ctl, std::string("GridGetFreeze") + band);
            EXPECT_EQ("1", Call(ctl, std::string("GridSetFreeze") + band, {count})) << band;
        }
        CKivoSheetCtrl reopened;
        const CString saved = ctl.GridSaveBase64String("");
        ASSERT_EQ(1, reopened.GridOpenBase64String(saved, ""));
        EXPECT_EQ(c.frozen, Frozen(reopened));
    }
}

// Hidden rows and columns go through a save as hidden lines: still hidden
// after the open, and shown again at the size they had (a line hidden in a
// sheet whose lines moved since included). Rows a tree's fold hides stay the
// tree's.
TEST(LineMovesMembers, HiddenLinesComeBackAfterASave)
{
    const char* path = "kivo_line_moves_hidden.kvx";
    struct Case {
        const char* name;
        bool file;
    } cases[] = {{"a file", true}, {"a Base64 text", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeSheet s;
        CKivoTreeNode* node = s.AsNodeAt(2);
        ASSERT_NE(node, nullptr);
        node->Collapse();                           // rows 3 and 4 folded
        ASSERT_EQ("0", Call(s.ctl, "RowGetHeight", {"3"}));
        ASSERT_EQ("-1", Call(s.ctl, "RowSetHeight", {"10", "40"}));
        ASSERT_EQ("-1", Call(s.ctl, "ColumnSetWidth", {"2", "90"}));
        ASSERT_EQ("1", Call(s.ctl, "RowSetHide", {"10", "1"}));
        ASSERT_EQ("1", Call(s.ctl, "RowSetHide", {"11", "1"}));
        ASSERT_EQ("1", Call(s.ctl, "ColumnSetHide", {"2", "1"}));
        const std::string height = Call(s.ctl, "RowGetHeight", {"9"});
        ASSERT_EQ("1", Call(s.ctl, "RowDelete", {"9", "1"}));   // the hidden rows are 9 and 10 now
        CKivoSheetCtrl reopened;
        if (c.file) {
            ASSERT_EQ("1", Call(s.ctl, "GridSaveFile", {path, ""}));
            ASSERT_EQ("1", Call(reopened, "GridOpenFile", {path, ""}));
            std::remove(path);
        } else {
            ASSERT_EQ(1, reopened.GridOpenBase64String(s.ctl.GridSaveBase64String(""), ""));
        }
        for (CKivoSheetDispatch* ctl : {static_cast<CKivoSheetDispatch*>(&s.ctl),
                                       static_cast<CKivoSheetDispatch*>(&reopened)}) {
            EXPECT_EQ("1", Call(*ctl, "RowIsHide", {"9"}));
            EXPECT_EQ("1", Call(*ctl, "RowIsHide", {"10"}));
            EXPECT_EQ("1", Call(*ctl, "ColumnIsHide", {"2"}));
            EXPECT_EQ("0", Call(*ctl, "RowIsHide", {"3"}));
            EXPECT_EQ("0", Call(*ctl, "RowGetHeight", {"9"}));
            EXPECT_EQ("0", Call(*ctl, "ColumnGetWidth", {"2"}));
            EXPECT_EQ("1", Call(*ctl, "RowSetHide", {"9", "0"}));
            EXPECT_EQ("1", Call(*ctl, "RowSetHide", {"10", "0"}));
            EXPECT_EQ("1", Call(*ctl, "ColumnSetHide", {"2", "0"}));
            EXPECT_EQ("40", Call(*ctl, "RowGetHeight", {"9"}));
            EXPECT_EQ(height, Call(*ctl, "RowGetHeight", {"10"}));
            EXPECT_EQ("90", Call(*ctl, "ColumnGetWidth", {"2"}));
            EXPECT_EQ("0", Call(*ctl, "RowGetHeight", {"3"}));   // still folded
        }
    }
}
