// A fold or unfold of tree rows above the top of a scrolled view (scrolled
// out, or under a frozen band that shows their node) keeps the same row on
// top: the view loses the rows the fold hid and no other, and the row painted
// there is the one a click there finds.
#include "window_test_util.h"

#include "grid/GridTreeCell.h"
#include "grid/TreeColumn.h"
#include "platform/DC.h"

#include <gtest/gtest.h>

#include <map>

using gridwindowtest::WindowGrid;

namespace {

// The top edge each row of column 2 was last painted at.
std::map<int, int> g_paintedTop;

class NotingCell : public CGridCell {
public:
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd) override
    {
        g_paintedTop[nRow] = rect.top;
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
    }
};

// 40 rows of 20 px below a 25 px header row; a tree "1,2,3,2" over rows 2 to
// 5 in column 1: the root, its child 3 with a child of its own (row 4), and
// row 3's sibling 5, an empty leaf.
struct FoldView {
    WindowGrid w;
    CTreeColumn* tree = nullptr;

    void Build(int frozenTop)
    {
        w.Build(40, 4, 1, 1);
        w.grid.SetColumnWidth(1, 120);
        for (int r = 0; r < 40; ++r)
            w.grid.PutCell(r, 2, new NotingCell);
        w.grid.SetFreezeTopRows(frozenTop);
        tree = w.grid.AddTree(2, 1);
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(tree->SetControl("<control treerow = \"1,2,3,2\" ></control>"));
        w.grid.UpdateScrollBars();
    }
    void LinesDown(int n)
    {
        for (int i = 0; i < n; ++i)
            w.grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    }
    // The first row painted below the fixed and frozen rows.
    int FirstScrolledRowPainted()
    {
        g_paintedTop.clear();
        CClientDC dc(&w.grid);
        w.grid.OnDraw(&dc);
        const int bandTop = w.grid.GetZoomedFixedRowHeight() + w.grid.GetFrozenTopHeight();
        int first = -1;
        for (const auto& painted : g_paintedTop) {
            if (painted.second >= bandTop && w.grid.GetRowHeight(painted.first) > 0 &&
                (first < 0 || painted.second < g_paintedTop[first]))
                first = painted.first;
        }
        return first;
    }
    // The row a click finds in the middle of the first scrolled row's place.
    int RowFoundThere()
    {
        const int bandTop = w.grid.GetZoomedFixedRowHeight() + w.grid.GetFrozenTopHeight();
        return w.grid.GetCellFromPoint(CPoint(w.grid.GetColumnWidth(0) + 130, bandTop + 10)).row;
    }
    void ClickBox(int row)
    {
        CRect cell;
        w.grid.GetCellRect(row, 1, &cell);
        const CRect box = static_cast<CGridTreeCell*>(w.grid.GetCell(row, 1))->GetBoxRect();
        const CPoint p(cell.left + (box.left + box.right) / 2, cell.top + (box.top + box.bottom) / 2);
        const LPARAM at = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
        w.grid.SendMessage(WM_MOUSEMOVE, 0, at);
        w.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        w.grid.SendMessage(WM_LBUTTONUP, 0, at);
    }
    // The box of a node in view, else the tree command on it (as the
    // designer's menu does on the focus row).
    void Toggle(int row, bool byBox, bool fold)
    {
        if (byBox) {
            ClickBox(row);
            return;
        }
        if (fold)
            tree->Collapse(row);
        else
            tree->ExpandSubtree(row);
        tree->ApplyRowVisibility();
    }
};

}  // namespace

TEST(TreeFoldView, TheRowOnTopStaysWhenRowsAboveItFoldAndUnfold)
{
    const struct {
        const char* arrangement;
        int frozenTop;     // frozen rows below the header
        int linesDown;     // lines scrolled before the fold
        int node;          // the node folded, then unfolded
        bool byBox;        // its box (in view), else the tree command
        int topBefore;     // first scrolled row shown before the fold
        int topFolded;     // ... after the fold
        int topUnfolded;   // ... after the unfold
    } cases[] = {
        // Rows 1-3 frozen, row 4 scrolled out under them: the fold hides row
        // 4 only, and row 5 stays below the frozen rows; unfolded, row 4
        // shows below its node.
        {"node frozen, its child scrolled out", 3, 1, 3, true, 5, 5, 4},
        // Rows 1-6 scrolled out: the node's fold and unfold up there leave
        // row 7 on top.
        {"node scrolled out", 0, 6, 3, false, 7, 7, 7},
        // The root frozen with row 1; rows 3 and 4 scrolled out, row 5 on
        // top: the fold hides rows 3 to 5, and row 6 comes up; unfolded, the
        // branch shows from its first row.
        {"root frozen, its branch partly scrolled out", 2, 2, 2, true, 5, 6, 3},
        // The row on top is the one folded away: the next shown row takes
        // its place, and comes back below it.
        {"the row on top folded", 0, 3, 3, false, 4, 5, 4},
        // Nothing scrolled: the rows below the folded ones move up.
        {"nothing scrolled", 3, 0, 3, true, 4, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrangement);
        FoldView v;
        v.Build(c.frozenTop);
        v.LinesDown(c.linesDown);
        EXPECT_EQ(c.topBefore, v.FirstScrolledRowPainted());

        v.Toggle(c.node, c.byBox, true);
        ASSERT_EQ(0, v.w.grid.GetRowHeight(c.node + 1)) << "the fold hid the node's first child";
        EXPECT_EQ(c.topFolded, v.FirstScrolledRowPainted());
        EXPECT_EQ(c.topFolded, v.RowFoundThere()) << "a click finds the row painted there";

        v.Toggle(c.node, c.byBox, false);
        ASSERT_EQ(20, v.w.grid.GetRowHeight(c.node + 1));
        EXPECT_EQ(c.topUnfolded, v.FirstScrolledRowPainted());
        EXPECT_EQ(c.topUnfolded, v.RowFoundThere());
    }
}
