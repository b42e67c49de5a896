// A fill into a cut block while the cut waits on the clipboard: the filled
// values stay where the fill wrote them and a formula written after the cut
// reads them, while the paste still takes the formulas that stood at the cut
// along to the moved cells.
#include "../BindTestSheet.h"

#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <string>

using namespace bindtest;

namespace {

// "formula=value": the value a number cell holds, or the text a cell shows.
std::string FormulaAndText(CGridCtrl& grid, int row, int col)
{
    return std::string(grid.GetCellFormula(row, col)) + "=" + Text(grid, row, col);
}

}  // namespace

TEST(BindCutFill, AFillIntoTheCutBlockKeepsItsValuesForLaterFormulas)
{
    Headless::Reset();
    auto grid = MakeSheet(16, 12);
    grid->SetCellText(2, 2, "5");
    grid->SetCellText(3, 2, "7");
    ASSERT_TRUE(grid->SetCellFormula(4, 5, "=B2"));
    grid->SetSelectedRange(2, 2, 3, 2);
    grid->OnEditCut();

    // A body bind of one number column written from row 2 down, no rows added.
    CBindInfo* bind = grid->GetBindList().AddBind("body", grid.get());
    bind->GetFieldList().AddField(Field("amount", 2));
    bind->nFillStartRow = 2;
    bind->bAutoRow = 0;
    bind->BindSource(Records({{"amount", 5}}, {{R(99)}, {R(98)}}));
    EXPECT_EQ(2, bind->FillData());
    ASSERT_TRUE(grid->SetCellFormula(5, 5, "=B2"));

    grid->SetSelectedRange(10, 8, 10, 8);
    grid->OnEditPaste();
    EXPECT_EQ("=5", FormulaAndText(*grid, 10, 8));
    EXPECT_EQ("=7", FormulaAndText(*grid, 11, 8));
    EXPECT_EQ("=99", FormulaAndText(*grid, 2, 2)) << "the filled value stays";
    EXPECT_EQ("=H10=5", FormulaAndText(*grid, 4, 5)) << "written before the cut: follows it";
    EXPECT_EQ("=B2=99", FormulaAndText(*grid, 5, 5)) << "written after the cut: keeps its address";
    Headless::Reset();
}
