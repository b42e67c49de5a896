// Blank cells in templates and workbooks: a sheet whose cells nobody has
// asked for saves and exports the bytes of the same sheet with every cell
// made (and saves without making them); and a sheet opened from a template
// keeps its blank cells usable after the sheet that read the file is gone.
#include "document/GridXlsExport.h"
#include "document/TemplateFile.h"
#include "document/XlsWorkbook.h"
#include "grid/GridCell.h"
#include "grid/GridCtrl.h"
#include "grid/GridDefaultCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes SaveBytes(CGridCtrl& grid)
{
    Bytes bytes;
    EXPECT_TRUE(SaveTemplateBytes(grid, "", bytes));
    return bytes;
}

void MakeEveryCell(CGridCtrl& grid)
{
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            grid.GetCell(row, col);
}

int CellsMade(CGridCtrl& grid)
{
    int made = 0;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            made += grid.GetCellIfMade(row, col) != nullptr ? 1 : 0;
    return made;
}

struct SheetCase {
    const char* name;
    std::function<void(CGridCtrl&)> build;
};

// Sheets whose blank cells save records of their own (colours that differ
// from the window colour) and sheets whose blank cells save nothing.
const SheetCase kSheets[] = {
    {"plain sheet with headers",
     [](CGridCtrl& g) {
         g.SetFixedRowCount(1);
         g.SetFixedColumnCount(1);
         g.SetColumnCount(6);
         g.SetRowCount(40);
     }},
    {"no header lines",
     [](CGridCtrl& g) {
         g.SetColumnCount(5);
         g.SetRowCount(30);
     }},
    {"alternate row colours and a changed default",
     [](CGridCtrl& g) {
         g.SetFixedRowCount(1);
         g.SetFixedColumnCount(1);
         g.SetColumnCount(4);
         g.SetRowOddBkColor(RGB(250, 240, 200));
         g.SetRowCount(20);
         g.GetDefaultCell(FALSE, FALSE)->SetBackColor(RGB(1, 2, 3));
         g.SetRowEvenBkColor(RGB(200, 240, 250));
         g.SetRowCount(35);
         g.GetCell(7, 2)->SetText("seven");
     }},
};

TEST(TemplateBlankCells, SavedAsTheMadeCellsWithoutMakingThem)
{
    for (const SheetCase& sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        CGridCtrl late;
        CGridCtrl early;
        sheet.build(late);
        sheet.build(early);
        MakeEveryCell(early);
        const int madeBefore = CellsMade(late);
        EXPECT_LT(madeBefore, late.GetRowCount() * late.GetColumnCount());
        EXPECT_EQ(SaveBytes(early), SaveBytes(late));
        EXPECT_EQ(madeBefore, CellsMade(late)) << "saving makes no cell";
    }
}

TEST(TemplateBlankCells, WorkbookExportedAsFromTheMadeCells)
{
    for (const SheetCase& sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        CGridCtrl late;
        CGridCtrl early;
        sheet.build(late);
        sheet.build(early);
        MakeEveryCell(early);
        XlsWorkbook lateBook;
        XlsWorkbook earlyBook;
        ASSERT_TRUE(BuildGridWorkbook(late, lateBook, "", 96));
        ASSERT_TRUE(BuildGridWorkbook(early, earlyBook, "", 96));
        EXPECT_EQ(earlyBook.BuildStream(), lateBook.BuildStream());
    }
}

// The sheet that reads a file hands its blank cells to the sheet opened;
// they are made later, after the reading sheet is gone, as those made at
// once.
TEST(TemplateBlankCells, OpenedSheetKeepsItsBlankCells)
{
    for (const SheetCase& sheet : kSheets) {
        SCOPED_TRACE(sheet.name);
        CGridCtrl source;
        sheet.build(source);
        const Bytes saved = SaveBytes(source);
        auto late = std::make_unique<CGridCtrl>(3, 3);
        auto early = std::make_unique<CGridCtrl>(3, 3);
        ASSERT_EQ(1, OpenTemplateBytes(*late, saved.data(), saved.size(), ""));
        ASSERT_EQ(1, OpenTemplateBytes(*early, saved.data(), saved.size(), ""));
        MakeEveryCell(*early);
        EXPECT_EQ(saved, SaveBytes(*late));
        for (int row : {0, 3, 8, 21, 29}) {
            CGridCellBase* a = late->GetCell(row, 3);
            CGridCellBase* b = early->GetCell(row, 3);
            ASSERT_NE(nullptr, a);
            EXPECT_EQ(late.get(), a->GetGrid());
            EXPECT_EQ(b->GetBackColor(), a->GetBackColor()) << "row " << row;
            EXPECT_EQ(b->GetTextColor(), a->GetTextColor()) << "row " << row;
            EXPECT_EQ(b->GetState(), a->GetState()) << "row " << row;
        }
        EXPECT_EQ(SaveBytes(*early), SaveBytes(*late));
    }
}

// Opening a template makes the cells its records fill and the header cells
// the reader letters itself; every other cell stays a blank slot standing
// for the cell the reader would have made, and the sheet saves the same bytes.
TEST(TemplateBlankCells, OpeningMakesOnlyTheCellsTheFileFills)
{
    // The sheets whose blank cells save no record of their own.
    for (const SheetCase& sheet : {kSheets[0], kSheets[1]}) {
        SCOPED_TRACE(sheet.name);
        CGridCtrl source;
        sheet.build(source);
        source.GetCell(4, 2)->SetText("four");
        source.GetCell(9, 3)->SetValue(9.5);
        const Bytes saved = SaveBytes(source);
        CGridCtrl opened(3, 3);
        ASSERT_EQ(1, OpenTemplateBytes(opened, saved.data(), saved.size(), ""));
        EXPECT_EQ(CellsMade(source), CellsMade(opened));
        EXPECT_EQ(saved, SaveBytes(opened));
        EXPECT_STREQ("four", opened.GetCell(4, 2)->GetText());
    }
}

// A template whose sheet would pass the grid's cell budget is refused before
// anything is allocated for it; the sheet that opens it stays as it was. The
// same file with a sheet inside the budget opens.
TEST(TemplateBlankCells, ATemplateOverTheCellBudgetIsRefused)
{
    CGridCtrl wide;
    ASSERT_TRUE(wide.SetColumnCount(7000));
    ASSERT_TRUE(wide.SetRowCount(1));
    const Bytes saved = SaveBytes(wide);
    // The body's counts: rows, columns, fixed rows, fixed columns.
    const BYTE counts[16] = {1, 0, 0, 0, 0x58, 0x1B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto at = std::search(saved.begin(), saved.end(), std::begin(counts), std::end(counts));
    ASSERT_NE(saved.end(), at);
    auto withCounts = [&](int rows, int cols) {
        Bytes bytes = saved;
        const size_t pos = static_cast<size_t>(at - saved.begin());
        for (int i = 0; i < 4; ++i) {
            bytes[pos + static_cast<size_t>(i)] = static_cast<BYTE>(static_cast<unsigned>(rows) >> (8 * i));
            bytes[pos + 4 + static_cast<size_t>(i)] = static_cast<BYTE>(static_cast<unsigned>(cols) >> (8 * i));
        }
        return bytes;
    };
    // Rows and columns together still within the body's size, their product not within the budget.
    const int side = 3470;
    ASSERT_GT(static_cast<long long>(side) * side, GRID_MAX_CELLS);
    CGridCtrl target(5, 4, 1, 1);
    target.SetCellText(2, 2, "kept");
    const Bytes over = withCounts(side, side);
    EXPECT_NE(1, OpenTemplateBytes(target, over.data(), over.size(), ""));
    EXPECT_EQ(5, target.GetRowCount());
    EXPECT_EQ(4, target.GetColumnCount());
    EXPECT_STREQ("kept", target.GetCell(2, 2)->GetText());

    const Bytes inside = withCounts(2, side);
    ASSERT_EQ(1, OpenTemplateBytes(target, inside.data(), inside.size(), ""));
    EXPECT_EQ(2, target.GetRowCount());
    EXPECT_EQ(side, target.GetColumnCount());
    EXPECT_EQ(0, CellsMade(target));
}

}  // namespace
