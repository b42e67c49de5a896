// Formulas over a block of cells that moves inside its grid: dragged (a
// move, or a Ctrl copy) with the headless platform's scripted drags, and cut
// (or copied) and pasted through the headless clipboard. A move takes every
// reference to a moved cell, and every range wholly inside the block, with
// it, the moved formulas' own included; a copy leaves every address alone.
#include "window_test_util.h"

#include "platform/DragDrop.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using gridwindowtest::WindowGrid;

namespace {

// A 10 x 8 grid (one fixed row and column): B2 5, B3 7 and C3 "=B2+B3"
// (the block B2:C3 that moves), and outside it F2 "=B2*2", F3
// "=SUM(B2:B3)", F4 "=SUM(B2:B4)" (a range the block only partly holds) and
// F5 "=C3+1" (a formula reading a moved formula).
struct BlockGrid : WindowGrid {
    BlockGrid()
    {
        Build(10, 8, 1, 1);
        grid.SetCellText(2, 2, "5");
        grid.SetCellText(3, 2, "7");
        EXPECT_TRUE(grid.SetCellFormula(3, 3, "=B2+B3"));
        EXPECT_TRUE(grid.SetCellFormula(2, 6, "=B2*2"));
        EXPECT_TRUE(grid.SetCellFormula(3, 6, "=SUM(B2:B3)"));
        EXPECT_TRUE(grid.SetCellFormula(4, 6, "=SUM(B2:B4)"));
        EXPECT_TRUE(grid.SetCellFormula(5, 6, "=C3+1"));
    }
    // A point inside the cell, in the grid's client coordinates.
    POINT At(int r, int c)
    {
        POINT p = {0, 0};
        grid.GetCellTopLeft(r, c, &p);
        return {p.x + 5, p.y + 5};
    }
    // "formula=value" of each formula, in order: the moved one where it
    // landed (row, col), then F2..F5.
    std::string Formulas(int row, int col)
    {
        std::string out;
        const int cells[5][2] = {{row, col}, {2, 6}, {3, 6}, {4, 6}, {5, 6}};
        for (const auto& cell : cells) {
            out += (out.empty() ? "" : " ") + std::string(grid.GetCellFormula(cell[0], cell[1])) + "=" +
                   std::string(grid.GetCellText(cell[0], cell[1]));
        }
        return out;
    }
};

class MovedBlockFormulas : public ::testing::Test {
protected:
    void TearDown() override { Headless::Reset(); }
};

}  // namespace

TEST_F(MovedBlockFormulas, AMoveTakesTheReferencesAlongACopyDoesNot)
{
    const char* kCopied = "=B2+B3=12 =B2*2=10 =SUM(B2:B3)=12 =SUM(B2:B4)=12 =C3+1=13";
    struct Case {
        const char* name;
        std::function<void(BlockGrid&)> act;
        int row, col;         // where the block's formula cell lands
        const char* formulas;
    } cases[] = {
        {"dragged two columns right",
         [](BlockGrid& g) {
             g.grid.SetSelectedRange(2, 2, 3, 3);
             const HWND hwnd = g.grid.GetSafeHwnd();
             Headless::ScriptDrag({{hwnd, g.At(2, 4), 0}});
             g.grid.OnBeginDrag();
         },
         3, 5, "=D2+D3=12 =D2*2=10 =SUM(D2:D3)=12 =SUM(B2:B4)=0 =E3+1=13"},
        {"dragged one row down, over itself",
         [](BlockGrid& g) {
             g.grid.SetSelectedRange(2, 2, 3, 3);
             const HWND hwnd = g.grid.GetSafeHwnd();
             Headless::ScriptDrag({{hwnd, g.At(3, 2), 0}});
             g.grid.OnBeginDrag();
         },
         4, 3, "=B3+B4=12 =B3*2=10 =SUM(B3:B4)=12 =SUM(B2:B4)=12 =C4+1=13"},
        {"cut and pasted",
         [](BlockGrid& g) {
             g.grid.SetSelectedRange(2, 2, 3, 3);
             g.grid.OnEditCut();
             g.grid.SetSelectedRange(6, 2, 6, 2);
             g.grid.OnEditPaste();
         },
         7, 3, "=B6+B7=12 =B6*2=10 =SUM(B6:B7)=12 =SUM(B2:B4)=0 =C7+1=13"},
        {"dragged with Ctrl: a copy",
         [](BlockGrid& g) {
             g.grid.SetSelectedRange(2, 2, 3, 3);
             const HWND hwnd = g.grid.GetSafeHwnd();
             Headless::ScriptDrag({{hwnd, g.At(2, 4), MK_CONTROL}});
             g.grid.OnBeginDrag();
         },
         3, 5, kCopied},
        {"copied and pasted",
         [](BlockGrid& g) {
             g.grid.SetSelectedRange(2, 2, 3, 3);
             g.grid.OnEditCopy();
             g.grid.SetSelectedRange(6, 2, 6, 2);
             g.grid.OnEditPaste();
         },
         7, 3, kCopied},
        {"cut, pasted, and pasted again: the second paste copies",
         [](BlockGrid& g) {
             g.grid.SetSelectedRange(2, 2, 3, 3);
             g.grid.OnEditCut();
             g.grid.SetSelectedRange(6, 2, 6, 2);
             g.grid.OnEditPaste();
             g.grid.SetSelectedRange(2, 4, 2, 4);
             g.grid.OnEditPaste();
         },
         3, 5, "=B2+B3=0 =B6*2=10 =SUM(B6:B7)=12 =SUM(B2:B4)=0 =C7+1=13"},
        {"cut, a row inserted below everything, then pasted: still a move",
         [](BlockGrid& g) {
             g.grid.SetSelectedRange(2, 2, 3, 3);
             g.grid.OnEditCut();
             g.grid.InsertRow("", 9);
             g.grid.SetSelectedRange(6, 2, 6, 2);
             g.grid.OnEditPaste();
         },
         7, 3, "=B6+B7=12 =B6*2=10 =SUM(B6:B7)=12 =SUM(B2:B4)=0 =C7+1=13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockGrid g;
        ASSERT_EQ("=B2+B3=12 =B2*2=10 =SUM(B2:B3)=12 =SUM(B2:B4)=12 =C3+1=13", g.Formulas(3, 3));
        c.act(g);
        EXPECT_EQ(c.formulas, g.Formulas(c.row, c.col));
        // A full recalculation agrees with what the cells show.
        g.grid.CalcAll();
        EXPECT_EQ(c.formulas, g.Formulas(c.row, c.col));
    }
}

// A block dragged into another grid leaves this grid: references cannot
// reach into another grid, so the source's formulas keep their addresses
// (and read the emptied cells); the block's own formulas take their
// references into the block along.
TEST_F(MovedBlockFormulas, ABlockMovedIntoAnotherGridLeavesTheSourcesAddresses)
{
    BlockGrid a;
    BlockGrid b;
    b.grid.ClearRange(CGridCellRange(1, 1, 9, 7));
    b.grid.SetCellText(2, 2, "100");
    a.grid.SetSelectedRange(2, 2, 3, 3);
    Headless::ScriptDrag({{a.grid.GetSafeHwnd(), a.At(2, 3), 0}, {b.grid.GetSafeHwnd(), b.At(6, 2), 0}});
    a.grid.OnBeginDrag();
    EXPECT_EQ(kDropEffectMove, Headless::LastDragEffect());
    EXPECT_EQ("= =B2*2=0 =SUM(B2:B3)=0 =SUM(B2:B4)=0 =C3+1=1", a.Formulas(3, 3));
    EXPECT_EQ("=B6+B7=12", std::string(b.grid.GetCellFormula(7, 3)) + "=" + std::string(b.grid.GetCellText(7, 3)));
}
