// A cut block waits on the clipboard while rows and columns are inserted and
// deleted, then is pasted: its cells move, and the references to them follow
// to where each landed. And a block moved into another grid, by a drag or a
// cut pasted there: its formulas take their references into the block along,
// their other references keep their addresses.
#include "window_test_util.h"

#include "platform/DragDrop.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using gridwindowtest::WindowGrid;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// "formula=shown text" of each cell, space-separated ("=5" for a number).
std::string Read(CGridCtrl& grid, const Cells& cells)
{
    std::string out;
    for (const auto& cell : cells) {
        out += (out.empty() ? "" : " ") + std::string(grid.GetCellFormula(cell.first, cell.second)) + "=" +
               std::string(grid.GetCellText(cell.first, cell.second));
    }
    return out;
}

// A 16 x 12 grid (one fixed row and column): the block B3:C4 holds B3 5,
// B4 7 and C3 "=B3+B4"; outside it F6 "=B3*2", F7 "=SUM(B3:B4)", F8 "=C3+1".
struct CutGrid : WindowGrid {
    CutGrid()
    {
        Build(16, 12, 1, 1);
        grid.SetCellText(3, 2, "5");
        grid.SetCellText(4, 2, "7");
        EXPECT_TRUE(grid.SetCellFormula(3, 3, "=B3+B4"));
        EXPECT_TRUE(grid.SetCellFormula(6, 6, "=B3*2"));
        EXPECT_TRUE(grid.SetCellFormula(7, 6, "=SUM(B3:B4)"));
        EXPECT_TRUE(grid.SetCellFormula(8, 6, "=C3+1"));
    }
};

class CutThroughLines : public ::testing::Test {
protected:
    void TearDown() override { Headless::Reset(); }
};

}  // namespace

// Cut B3:C4, change the lines, select H10 and paste. The block lands at
// H10:I11 whatever happened meanwhile (the clipboard holds it as it was cut);
// each reference to a cell of the block that still stands follows that cell
// there. A reference to a cell deleted meanwhile was made invalid by the
// deletion and stays so; the deleted cells' contents still land.
TEST_F(CutThroughLines, ThePasteCompletesTheMoveWhereverTheLinesWent)
{
    const char* kMoved = "=5 =7 =H10+H11=12 =H10*2=10 =SUM(H10:H11)=12 =I10+1=13";
    struct Case {
        const char* name;
        std::function<void(CGridCtrl&)> change;
        Cells readers;   // F6, F7, F8 where the change put them
        const char* after;
    } cases[] = {
        {"nothing", [](CGridCtrl&) {}, {{6, 6}, {7, 6}, {8, 6}}, kMoved},
        {"a row inserted above", [](CGridCtrl& g) { g.InsertRow("", 1); }, {{7, 6}, {8, 6}, {9, 6}}, kMoved},
        {"a column inserted before", [](CGridCtrl& g) { g.InsertColumn("", 0, 1); }, {{6, 7}, {7, 7}, {8, 7}},
         kMoved},
        {"a row deleted above", [](CGridCtrl& g) { g.DeleteRow(2); }, {{5, 6}, {6, 6}, {7, 6}}, kMoved},
        {"a column deleted before", [](CGridCtrl& g) { g.DeleteColumn(1); }, {{6, 5}, {7, 5}, {8, 5}}, kMoved},
        {"rows inserted and deleted below", [](CGridCtrl& g) { g.InsertRows(12, 2); g.DeleteRows(13, 1); },
         {{6, 6}, {7, 6}, {8, 6}}, kMoved},
        {"a row inserted between its rows", [](CGridCtrl& g) { g.InsertRow("", 4); }, {{7, 6}, {8, 6}, {9, 6}},
         kMoved},
        {"its first row deleted", [](CGridCtrl& g) { g.DeleteRow(3); }, {{5, 6}, {6, 6}, {7, 6}},
         "=5 =7 =#引用无效!+H11=#引用无效! =#引用无效!*2=#引用无效! =SUM(H11:H11)=7 =#引用无效!+1=#引用无效!"},
        {"its rows deleted", [](CGridCtrl& g) { g.DeleteRows(3, 2); }, {{4, 6}, {5, 6}, {6, 6}},
         "=5 =7 =#引用无效!+#引用无效!=#引用无效! =#引用无效!*2=#引用无效! =SUM(#引用无效!)=#引用无效! "
         "=#引用无效!+1=#引用无效!"},
        {"its first column deleted", [](CGridCtrl& g) { g.DeleteColumn(2); }, {{6, 5}, {7, 5}, {8, 5}},
         "=5 =7 =#引用无效!+#引用无效!=#引用无效! =#引用无效!*2=#引用无效! =SUM(#引用无效!)=#引用无效! "
         "=I10+1=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutGrid g;
        g.grid.SetSelectedRange(3, 2, 4, 3);
        g.grid.OnEditCut();
        c.change(g.grid);
        g.grid.SetSelectedRange(10, 8, 10, 8);
        g.grid.OnEditPaste();
        Cells cells = {{10, 8}, {11, 8}, {10, 9}};
        cells.insert(cells.end(), c.readers.begin(), c.readers.end());
        EXPECT_EQ(c.after, Read(g.grid, cells));
        // A full recalculation agrees with what the cells show.
        g.grid.CalcAll();
        EXPECT_EQ(c.after, Read(g.grid, cells));
    }
}

// Window 1 holds B3 300, C3 "=B3+1" and D3 "=F5*2" (F5 4); window 2 an
// unrelated B3 1000 and F5 50. B3:D3 goes to window 2's B6.
TEST_F(CutThroughLines, ABlockMovedIntoAnotherGridTakesItsReferencesAlong)
{
    struct Pair {
        std::unique_ptr<WindowGrid> a{new WindowGrid};
        std::unique_ptr<WindowGrid> b{new WindowGrid};
        Pair()
        {
            a->Build(12, 10, 1, 1);
            b->parent.CreateTopLevel(404, 304);
            gridwindowtest::LayOut(b->grid, 12, 10, 1, 1);
            EXPECT_TRUE(b->grid.Create(CRect(0, 0, 404, 304), &b->parent, 78, WS_CHILD | WS_VISIBLE));
            a->grid.SetCellText(3, 2, "300");
            EXPECT_TRUE(a->grid.SetCellFormula(3, 3, "=B3+1"));
            a->grid.SetCellText(5, 6, "4");
            EXPECT_TRUE(a->grid.SetCellFormula(3, 4, "=F5*2"));
            b->grid.SetCellText(3, 2, "1000");
            b->grid.SetCellText(5, 6, "50");
            a->grid.SetSelectedRange(3, 2, 3, 4);
        }
        POINT At(CGridCtrl& grid, int r, int c)
        {
            POINT p = {0, 0};
            grid.GetCellTopLeft(r, c, &p);
            return {p.x + 5, p.y + 5};
        }
        void Drag(DWORD keys)
        {
            Headless::ScriptDrag(
                {{a->grid.GetSafeHwnd(), At(a->grid, 3, 2), keys}, {b->grid.GetSafeHwnd(), At(b->grid, 6, 2), keys}});
            a->grid.OnBeginDrag();
        }
        void PasteInB()
        {
            b->grid.SetSelectedRange(6, 2, 6, 2);
            b->grid.OnEditPaste();
        }
    };
    const char* kMoved = "=300 =B6+1=301 =F5*2=100";
    const char* kCopied = "=300 =B3+1=1001 =F5*2=100";
    struct Case {
        const char* name;
        std::function<void(Pair&)> act;
        const char* landed;   // window 2's B6, C6, D6
        bool sourceCleared;
    } cases[] = {
        {"dragged", [](Pair& p) { p.Drag(0); }, kMoved, true},
        {"cut and pasted", [](Pair& p) { p.a->grid.OnEditCut(); p.PasteInB(); }, kMoved, true},
        // The carried formula's outside reference saw the insertion, as a
        // copy taken now would.
        {"cut, a row inserted in window 1, pasted",
         [](Pair& p) {
             p.a->grid.OnEditCut();
             p.a->grid.InsertRow("", 1);
             p.PasteInB();
         },
         "=300 =B6+1=301 =F6*2=0", true},
        {"dragged with Ctrl: a copy", [](Pair& p) { p.Drag(MK_CONTROL); }, kCopied, false},
        {"copied and pasted", [](Pair& p) { p.a->grid.OnEditCopy(); p.PasteInB(); }, kCopied, false},
        // The grid that cut is gone: the paste finds no cut to complete and
        // places the cells as a copy does.
        {"cut, window 1 closed, pasted",
         [](Pair& p) {
             p.a->grid.OnEditCut();
             p.a.reset();
             p.PasteInB();
         },
         kCopied, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p;
        c.act(p);
        EXPECT_EQ(c.landed, Read(p.b->grid, {{6, 2}, {6, 3}, {6, 4}}));
        EXPECT_EQ("=1000", Read(p.b->grid, {{3, 2}}));
        if (p.a) {
            const int row = std::string(c.name).find("inserted") != std::string::npos ? 4 : 3;
            EXPECT_EQ(c.sourceCleared ? "= = =" : "=300 =B3+1=301 =F5*2=8",
                      Read(p.a->grid, {{row, 2}, {row, 3}, {row, 4}}));
        }
    }
}
