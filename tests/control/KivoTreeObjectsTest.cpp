// KivoTree and KivoTreeNode through the portable control core, and the
// control's tree members: the objects over a tree in a 12 x 4 sheet (one
// fixed row and column), empty objects, and objects whose tree is gone.
#include "control/KivoObjectFactory.h"
#include "control/KivoObjects.gen.h"
#include "control/KivoSheetCtrl.h"
#include "control/KivoTreeObjects.h"
#include "grid/GridCtrl.h"
#include "grid/TreeColumn.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test builds its own control, so trees made in one test never reach another; the fixed row 0
// and column 0 leave trees at column 1 from row 1 down.
struct Sheet {
    Sheet()
    {
        ctl.RowSetCount(12);
        ctl.ColumnSetCount(4);
        ctl.RowSetFixedCount(1);
        ctl.ColumnSetFixedCount(1);
    }
    // Reaches the grid under the control, so the tests can read row heights and cell text directly
    // rather than through the members they check.
    CGridCtrl& grid() { return *ctl.GetGrid()->GetGridCtrl(); }
    CKivoSheetCtrl ctl;
};

CKivoTree* AsTree(const CKivoObjectPtr& p)
{
    // dynamic_cast answers null both for an empty pointer and for an object of another class, so a
    // null here means "no tree object".
    return dynamic_cast<CKivoTree*>(p.get());
}

CKivoTreeNode* AsNode(const CKivoObjectPtr& p)
{
    return dynamic_cast<CKivoTreeNode*>(p.get());
}

LONG Row(CKivoTreeNode* node)
{
    // Preset to a value no getter answers, so a getter that writes nothing shows up as -7 instead
    // of a plausible row.
    LONG row = -7;
    node->get_RowIndex(row);
    return row;
}

LONG Level(CKivoTreeNode* node)
{
    LONG level = -7;
    node->get_Level(level);
    return level;
}

std::string Levels(CTreeColumn& tree)
{
    std::string s;
    // The end row is exclusive: a root at row 1 with four rows below it walks rows 1 to 5 and
    // gives five levels, such as "1,2,3,3,2".
    for (int r = tree.GetStartRow(); r < tree.GetEndRow(); ++r)
        s += (s.empty() ? "" : ",") + std::to_string(tree.GetLevel(r));
    return s;
}

}  // namespace

TEST(KivoTreeMembers, AddFindCountAndDeleteTrees)
{
    Sheet s;
    // Row 0 is the fixed row, and the test expects no tree there.
    EXPECT_EQ(s.ctl.GridAddTree(0, 1), nullptr);
    CKivoObjectPtr tree = s.ctl.GridAddTree(2, 1);
    ASSERT_NE(AsTree(tree), nullptr);
    EXPECT_EQ(s.ctl.GridAddTree(2, 2), nullptr);       // the row is taken
    EXPECT_EQ(s.ctl.GridGetTreeCount(), 1);
    EXPECT_EQ(s.ctl.GridGetColumnTreeCount(), 1);
    // For tree 0 the second argument picks the start row (0 gives 2) or the column (1 gives 1);
    // tree index 1 does not exist and answers -1.
    EXPECT_EQ(s.ctl.GridGetColumnTreeStartJ(0, 0), 2);
    EXPECT_EQ(s.ctl.GridGetColumnTreeStartJ(0, 1), 1);
    EXPECT_EQ(s.ctl.GridGetColumnTreeStartJ(1, 0), -1);
    EXPECT_NE(AsTree(s.ctl.GridGetTreeEx(2, 1)), nullptr);
    // Only the root cell finds the tree; (3,1) is not a root.
    EXPECT_EQ(s.ctl.GridGetTreeEx(3, 1), nullptr);
    // Out of range: an object that holds no tree.
    CKivoObjectPtr empty = s.ctl.GridGetTree(5);
    ASSERT_NE(AsTree(empty), nullptr);
    EXPECT_EQ(AsTree(empty)->GetTree(), nullptr);

    EXPECT_TRUE(s.ctl.ColumnSetControlTree(2, 1, "<control treerow = \"1,2,2\" ></control>"));
    // A property can be read through any row of the tree, here row 3, a child row.
    EXPECT_EQ(std::string(s.ctl.ColumnGetControlTreeProperty(3, 1, "getrowcount")), "5");
    // Collapsing hides the rows under the node by setting their height to 0.
    EXPECT_TRUE(s.ctl.ColumnSetControlTreeProperty(2, 1, "collapsetree", "2"));
    EXPECT_EQ(s.grid().GetRowHeight(3), 0);
    // The root row cannot be deleted, so the call fails.
    EXPECT_FALSE(s.ctl.ColumnSetControlTreeProperty(2, 1, "deletetree", "2,1"));   // the root
    EXPECT_TRUE(s.ctl.ColumnSetControlTreeProperty(2, 1, "linestyle", "1"));
    EXPECT_NE(std::string(s.ctl.ColumnGetControlTree(2, 1)).find("linestyle =\"1\""), std::string::npos);
    EXPECT_FALSE(s.ctl.ColumnDelControlTreeProperty(2, 1, "treerow"));
    // Row 9 lies in no tree, so nothing is deleted; row 3 is a child row, and deleting through it
    // removes the whole tree.
    EXPECT_EQ(s.ctl.GridDeleteTree(9, 1), 0);
    EXPECT_EQ(s.ctl.GridDeleteTree(3, 1), 1);
    EXPECT_EQ(s.ctl.GridGetTreeCount(), 0);
    // Deleting the tree gives the collapsed row 3 its height back.
    EXPECT_GT(s.grid().GetRowHeight(3), 0);
    EXPECT_FALSE(s.ctl.ColumnDelControlTree(2, 1));
}

TEST(KivoTreeObjects, TreeMembersOverTheRoot)
{
    Sheet s;
    CKivoObjectPtr object = s.ctl.GridAddTree(1, 1);
    CKivoTree* tree = AsTree(object);
    ASSERT_NE(tree, nullptr);
    LONG n = -7;
    tree->get_RowIndex(n);
    EXPECT_EQ(n, 1);
    tree->get_ColIndex(n);
    EXPECT_EQ(n, 1);

    CKivoObjectPtr a, b, c, none;
    // AddNode appends after the existing children: a lands on row 2, b on row 3.
    tree->AddNode(a);
    tree->AddNode(b);
    ASSERT_NE(AsNode(a), nullptr);
    EXPECT_EQ(Row(AsNode(a)), 2);
    EXPECT_EQ(Row(AsNode(b)), 3);
    // c goes in before child a, taking row 2 and pushing a to row 3 and b to row 4.
    tree->InsertNode(1, c);                      // before child 1
    EXPECT_EQ(Row(AsNode(c)), 2);
    // The children are now c, a and b; child 3 is b on row 4, so the new node takes row 5 and c is
    // reassigned to it.
    tree->InsertNodeAfter(3, c);                 // after child 3's subtree
    EXPECT_EQ(Row(AsNode(c)), 5);
    // No child 9 exists, so no object is handed out.
    tree->InsertNode(9, none);
    EXPECT_EQ(none, nullptr);
    tree->get_Children(n);
    // With four children, Nodes counts 5, so for the tree it includes the root row.
    EXPECT_EQ(n, 4);
    tree->get_Nodes(n);
    EXPECT_EQ(n, 5);

    CKivoObjectPtr got;
    // GetNode indexes children from 1, so 0 and 5 are out of range, while child 2 is a on row 3.
    tree->GetNode(0, got);
    EXPECT_EQ(got, nullptr);
    tree->GetNode(5, got);
    EXPECT_EQ(got, nullptr);
    tree->GetNode(2, got);
    EXPECT_EQ(Row(AsNode(got)), 3);
    // GetNodeEx takes a row and answers only rows below the root and before the end row.
    tree->GetNodeEx(1, got);                     // the root itself
    EXPECT_EQ(got, nullptr);
    tree->GetNodeEx(6, got);                     // the end row
    EXPECT_EQ(got, nullptr);
    tree->GetNodeEx(4, got);
    EXPECT_EQ(Row(AsNode(got)), 4);

    for (int r = 2; r <= 5; ++r)
        s.grid().SetCellValue(r, 1, r);
    // The four node rows hold 2, 3, 4 and 5, so the root cell gets their sum 14 and then their
    // average 14 / 4 = 3.5.
    tree->Sum();
    CString text;
    tree->get_Value(text);
    EXPECT_EQ(std::string(text), "14");
    tree->Average();
    tree->get_Value(text);
    EXPECT_EQ(std::string(text), "3.5");
    tree->put_ValueEx(2.5);
    double v = 0;
    tree->get_ValueEx(v);
    EXPECT_DOUBLE_EQ(v, 2.5);
    tree->put_Value("root");
    EXPECT_EQ(std::string(s.grid().GetCellText(1, 1)), "root");
    s.grid().SetCellValue(2, 3, 8);
    // SumEx sums the node rows of column 3 into the root's cell of that column; only row 2 holds a
    // value there, so the result is 8.
    tree->SumEx(3);
    EXPECT_EQ(std::string(s.grid().GetCellText(1, 3)), "8");
    tree->SumEx(-1);                             // nothing

    tree->Collapse();
    EXPECT_EQ(s.grid().GetRowHeight(2), 0);
    tree->ExpandAll();
    EXPECT_GT(s.grid().GetRowHeight(2), 0);
    // Child 1 is the leaf on row 2, so Nodes falls from 5 to 4.
    tree->DeleteNode(1);
    tree->get_Nodes(n);
    EXPECT_EQ(n, 4);

    SHORT sh = 0;
    // A box size of 9 is not kept as given and reads back 13, while 10 is kept.
    tree->put_Boxsize(9);
    tree->get_Boxsize(sh);
    EXPECT_EQ(sh, 13);
    tree->put_Boxsize(10);
    tree->get_Boxsize(sh);
    EXPECT_EQ(sh, 10);
    // In the XML 0x123456 is written in decimal, 1193046. The searches below match each
    // attribute's exact spacing, and ShowBox appears as showrectangle.
    tree->put_LineColor(0x123456);
    tree->put_BoxLineStyle(3);
    tree->put_ShowBox(0);
    CString xml;
    tree->get_XML(xml);
    const std::string x = static_cast<LPCTSTR>(xml);
    EXPECT_NE(x.find("linecolor =\"1193046\""), std::string::npos) << x;
    EXPECT_NE(x.find("boxlinestyle = \"3\""), std::string::npos) << x;
    EXPECT_NE(x.find("showrectangle = \"0\""), std::string::npos) << x;
    EXPECT_NE(x.find("boxsize = \"10\""), std::string::npos) << x;
}

TEST(KivoTreeObjects, NodeMembers)
{
    Sheet s;
    CKivoObjectPtr object = s.ctl.GridAddTree(1, 1);
    CKivoTree* tree = AsTree(object);
    CKivoObjectPtr a, b, a1, a2;
    tree->AddNode(a);
    tree->AddNode(b);
    // a1 and a2 take rows 3 and 4 under a, which pushes b to row 5.
    AsNode(a)->AddNode(a1);
    AsNode(a)->AddNode(a2);
    CTreeColumn& column = *tree->GetTree();
    EXPECT_EQ(Levels(column), "1,2,3,3,2");
    CKivoTreeNode* na2 = AsNode(a2);
    EXPECT_EQ(Row(na2), 4);
    LONG n = 0;
    // ChildIndex counts from 1, so a2, a's second child, answers 2.
    na2->get_ChildIndex(n);
    EXPECT_EQ(n, 2);
    AsNode(a)->get_Children(n);
    EXPECT_EQ(n, 2);
    AsNode(a)->get_Nodes(n);
    EXPECT_EQ(n, 2);

    CKivoObjectPtr parent, root;
    // A first-level node's parent is handed out as a node object for the root row.
    AsNode(a)->GetParent(parent);                // a first-level node: the root
    EXPECT_EQ(Row(AsNode(parent)), 1);
    AsNode(parent)->GetParent(root);             // the root: nothing
    EXPECT_EQ(root, nullptr);
    na2->GetRoot(root);
    ASSERT_NE(AsTree(root), nullptr);
    // The root object works on the same tree column the test holds.
    EXPECT_EQ(AsTree(root)->GetTree(), &column);

    s.grid().SetCellText(4, 1, "moving");
    // MoveUp carries the row's text with it, and the node object follows the row it moved to.
    na2->MoveUp();                               // the object follows its node
    EXPECT_EQ(Row(na2), 3);
    CString text;
    na2->get_Value(text);
    EXPECT_EQ(std::string(text), "moving");
    na2->MoveDown();
    EXPECT_EQ(Row(na2), 4);
    // a2 is a's last child, so it rises to level 2 in place, leaving levels "1,2,3,2,2".
    na2->UpLevel();                              // a child of a level-2 node may rise
    EXPECT_EQ(Row(na2), 4);
    EXPECT_EQ(Level(na2), 2);
    AsNode(a)->UpLevel();                        // the root's children are refused
    EXPECT_EQ(Level(AsNode(a)), 2);
    // DownLevel puts a2 back under a, restoring the first layout.
    na2->DownLevel();
    EXPECT_EQ(Level(na2), 3);
    EXPECT_EQ(Levels(column), "1,2,3,3,2");

    AsNode(a)->Collapse();
    EXPECT_EQ(s.grid().GetRowHeight(3), 0);
    AsNode(a)->Expand();
    EXPECT_GT(s.grid().GetRowHeight(3), 0);
    // DelNode(1) removes a's first child a1, so a2 moves up to row 3.
    AsNode(a)->DelNode(1);
    EXPECT_EQ(Levels(column), "1,2,3,2");
    CKivoObjectPtr got;
    // Row 1 is the root, outside a's subtree, so a answers nothing for it.
    AsNode(a)->GetNodeEx(1, got);
    EXPECT_EQ(got, nullptr);
    AsNode(a)->GetNodeEx(3, got);
    EXPECT_EQ(Row(AsNode(got)), 3);
}

TEST(KivoTreeObjects, EmptyAndStaleObjectsDoNothing)
{
    Sheet s;
    // Objects made by class alone hold no tree.
    CKivoObjectPtr byProgId = CreateKivoObjectOfClass(KivoClass_KivoTree);
    CKivoObjectPtr nodeByProgId = CreateKivoObjectOfClass(KivoClass_KivoTreeNode);
    ASSERT_NE(AsTree(byProgId), nullptr);
    ASSERT_NE(AsNode(nodeByProgId), nullptr);

    CKivoObjectPtr object = s.ctl.GridAddTree(1, 1);
    CKivoObjectPtr node;
    AsTree(object)->AddNode(node);
    ASSERT_NE(AsNode(node), nullptr);
    // Deleting the tree leaves both the tree object and its node object naming nothing.
    EXPECT_EQ(s.ctl.GridDeleteTree(1, 1), 1);

    for (CKivoTree* tree : {AsTree(byProgId), AsTree(object)}) {
        LONG n = 5;
        tree->get_RowIndex(n);
        EXPECT_EQ(n, -1);
        tree->get_Nodes(n);
        EXPECT_EQ(n, 0);
        // Preset to a font object, so the check below shows AddNode clears the out-parameter
        // instead of leaving it.
        CKivoObjectPtr out = CreateKivoObjectOfClass(KivoClass_KivoFont);
        tree->AddNode(out);
        EXPECT_EQ(out, nullptr);
        CString xml("x");
        tree->get_XML(xml);
        EXPECT_TRUE(xml.IsEmpty());
        // Members that would change the tree still answer success and do nothing.
        EXPECT_EQ(tree->Collapse(), kKivoOk);
        EXPECT_EQ(tree->put_Value("v"), kKivoOk);
    }
    for (CKivoTreeNode* n : {AsNode(nodeByProgId), AsNode(node)}) {
        LONG v = 5;
        n->get_ChildIndex(v);
        EXPECT_EQ(v, -1);
        n->get_Level(v);
        EXPECT_EQ(v, -1);
        EXPECT_EQ(n->MoveUp(), kKivoOk);
        EXPECT_EQ(n->put_Value("v"), kKivoOk);
        CKivoObjectPtr out;
        n->GetRoot(out);
        EXPECT_EQ(out, nullptr);
    }
    // No put_Value above reached a cell.
    EXPECT_EQ(std::string(s.grid().GetCellText(1, 1)), "");

    // The grid emptied, and the control released.
    CKivoObjectPtr kept;
    {
        Sheet t;
        kept = t.ctl.GridAddTree(1, 1);
        CKivoObjectPtr other = t.ctl.GridAddTree(3, 1);
        // Only rows 0 to 2 remain, so the tree rooted at row 3 is gone.
        t.grid().SetRowCount(3);                 // cuts the second tree away
        LONG n = 5;
        AsTree(other)->get_Nodes(n);
        EXPECT_EQ(n, 0);
    }
    LONG n = 5;
    // kept has outlived its control; it answers -1, and ExpandAll must not touch the freed grid.
    AsTree(kept)->get_ColIndex(n);
    EXPECT_EQ(n, -1);
    AsTree(kept)->ExpandAll();
}

// A tree that cannot add a row hands out no node (it answered a node for
// row -1 before).
TEST(KivoTreeObjects, AddNodeThatCannotAddARowGivesNoObject)
{
    Sheet s;
    CKivoObjectPtr object = s.ctl.GridAddTree(1, 1);
    CTreeColumn& column = *AsTree(object)->GetTree();
    // A node at the deepest level cannot have a child.
    std::string levels = "1";
    // Each row is one level deeper than the row above, so row 127 holds a level-127 node.
    for (int l = 2; l <= 127; ++l)
        levels += "," + std::to_string(l);
    ASSERT_TRUE(column.SetControl(("<control treerow = \"" + levels + "\" ></control>").c_str()));
    CKivoObjectPtr deepest;
    AsTree(object)->GetNodeEx(127, deepest);
    ASSERT_NE(AsNode(deepest), nullptr);
    EXPECT_EQ(Level(AsNode(deepest)), 127);
    // Preset to a non-node object, so the check shows AddNode writes null when it cannot add a
    // row.
    CKivoObjectPtr child = CreateKivoObjectOfClass(KivoClass_KivoFont);
    AsNode(deepest)->AddNode(child);
    EXPECT_EQ(child, nullptr);
}

namespace {

// Calls every member of the object (as a script reaches it) with each of the
// argument values below; every call answers success. Answers the objects the
// calls handed out, so a caller may call those too.
std::vector<CKivoObjectPtr> CallEveryMember(CKivoObject& object, bool skipStructureEdits)
{
    std::vector<CKivoObjectPtr> handedOut;
    int count = 0;
    // The member table is the one script dispatch uses for the object's class, so members are
    // called by index just as a script reaches them.
    const CObjectMemberInfo* members = KivoObjectMembers(object.GetKivoClass(), &count);
    EXPECT_NE(members, nullptr);
    for (int i = 0; i < count; ++i) {
        const CObjectMemberInfo& m = members[i];
        const std::string name = m.name;
        // On the second round, adding, inserting, deleting, moving and relevelling are skipped so
        // that calls on handed-out objects cannot change the tree's rows.
        if (skipStructureEdits && (name == "AddNode" || name.rfind("Insert", 0) == 0 || name.rfind("Del", 0) == 0 ||
                                   name.rfind("Move", 0) == 0 || name.find("Level") != std::string::npos))
            continue;
        // The values cover a negative index, zero, small indexes and one far beyond any row.
        for (LONG value : {-1L, 0L, 1L, 2L, 3L, 100000L}) {
            // At least one slot, so the pointer handed on refers to storage even for a member that
            // takes no arguments.
            std::vector<CDispArg> args(static_cast<size_t>(m.argc > 0 ? m.argc : 1));
            for (int a = 0; a < m.argc; ++a) {
                // Every field is filled, so the member reads the same value whatever type it
                // takes; as a SHORT, 100000 wraps.
                args[static_cast<size_t>(a)].type = m.args[a];
                args[static_cast<size_t>(a)].l = value;
                args[static_cast<size_t>(a)].s = static_cast<SHORT>(value);
                args[static_cast<size_t>(a)].d = value + 0.5;
                args[static_cast<size_t>(a)].str = "v";
            }
            CDispResult result;
            HRESULT hr = -1;
            EXPECT_TRUE(InvokeKivoObjectMember(object, i, args.data(), result, hr)) << name;
            EXPECT_EQ(hr, kKivoOk) << name << "(" << value << ")";
            if (result.obj)
                handedOut.push_back(std::move(result.obj));
            // A member without arguments is called only once.
            if (m.argc == 0)
                break;
        }
    }
    return handedOut;
}

// What a member could change: each cell's text in the tree column and each
// row's height.
std::string SheetState(CGridCtrl& grid)
{
    std::string s;
    // Only column 1, the tree column, is read, together with each row's height.
    for (int r = 0; r < grid.GetRowCount(); ++r)
        s += std::string(grid.GetCellText(r, 1)) + "/" + std::to_string(grid.GetRowHeight(r)) + "|";
    return s;
}

}  // namespace

// Node and tree objects that outlived what they name: a node whose rows were
// deleted under it (its row now past the tree, and past the sheet), a node
// and a tree whose tree was deleted, and both once the control has gone.
// Every member of every one answers success and changes nothing; the tree
// that lost rows keeps its remaining rows as they were.
TEST(KivoTreeObjects, EveryMemberOfAStaleObjectRefuses)
{
    struct Case {
        const char* what;
        // Makes the objects stale (the control may go).
        std::function<bool(std::unique_ptr<Sheet>&)> spoil;
    };
    const Case cases[] = {
        {"rows deleted under the nodes", [](std::unique_ptr<Sheet>& s) {
             // Rows are deleted from under the level-3 node on row 6.
             s->ctl.RowDelete(4, 4);
             return true;
         }},
        {"the sheet cut above the nodes", [](std::unique_ptr<Sheet>& s) {
             // Rows 5 and beyond are cut, so row 6 lies past the sheet.
             s->ctl.RowSetCount(5);
             return true;
         }},
        {"the tree deleted", [](std::unique_ptr<Sheet>& s) { return s->ctl.GridDeleteTree(1, 1) == 1; }},
        {"the control gone", [](std::unique_ptr<Sheet>& s) {
             // The return value is ignored; destroying the control is the whole point of this
             // case.
             s.reset();
             return false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = std::make_unique<Sheet>();
        // Root on row 1; level 2 on rows 2 to 4; level 3 on rows 5 to 7; level 2 again on row 8.
        ASSERT_TRUE(s->ctl.ColumnSetControlTree(1, 1, "<control treerow = \"1,2,2,2,3,3,3,2\" ></control>"));
        for (int r = 1; r < 12; ++r)
            s->grid().SetCellText(r, 1, std::to_string(r).c_str());
        CKivoObjectPtr tree = s->ctl.GridGetTree(0);
        CKivoObjectPtr node;
        AsTree(tree)->GetNodeEx(6, node);            // a level-3 node
        ASSERT_NE(AsNode(node), nullptr);
        c.spoil(s);
        // The state is taken after spoiling, so only the member calls can change it; it stays
        // empty once the control is gone.
        const std::string before = s ? SheetState(s->grid()) : std::string();

        std::vector<CKivoObjectPtr> more = CallEveryMember(*node, false);
        // The tree object is called only when the tree itself is stale; in the row cases it still
        // holds rows, which its members would change.
        if (s == nullptr || s->grid().GetTreeCount() == 0) {
            for (CKivoObjectPtr& object : CallEveryMember(*tree, false))
                more.push_back(std::move(object));
        }
        if (s != nullptr) {
            EXPECT_EQ(SheetState(s->grid()), before);
        }
        // Objects handed out are called as well, with structure edits skipped.
        for (CKivoObjectPtr& object : more)
            CallEveryMember(*object, true);
    }
}
