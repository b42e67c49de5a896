// Reading a cell nobody wrote to makes no cell: every getter answers from
// the pattern the blank slot names, exactly what the cell would answer once
// made.
#include "GridTestUtil.h"

#include "grid/TreeColumn.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using gridtest::MadeCells;
using gridtest::MakeSheet;

namespace {

// Copies the CString with its explicit length, so the result does not depend on a terminating null
// and keeps any embedded null.
std::string Str(const CString& text) { return std::string(text.GetString(), static_cast<size_t>(text.GetLength())); }

}  // namespace

TEST(BlankReads, EveryGetterReadsABlankCellWithoutMakingIt)
{
    // Each getter returns a string, so the results of all kinds of getters can sit in one vector
    // and be compared later in the same order.
    typedef std::function<std::string(CGridCtrl&, int, int)> Getter;
    const struct {
        const char* name;
        Getter get;
    } getters[] = {
        {"text", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellText(r, c)); }},
        {"value", [](CGridCtrl& g, int r, int c) { return std::to_string(g.GetCellValue(r, c)); }},
        {"shown text", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellDisplayText(r, c)); }},
        {"state", [](CGridCtrl& g, int r, int c) { return std::to_string(g.GetCellState(r, c)); }},
        {"align", [](CGridCtrl& g, int r, int c) { return std::to_string(g.GetCellAlign(r, c)); }},
        {"back colour", [](CGridCtrl& g, int r, int c) { return std::to_string(g.GetCellBackColor(r, c)); }},
        {"text colour", [](CGridCtrl& g, int r, int c) { return std::to_string(g.GetCellTextColor(r, c)); }},
        {"font", [](CGridCtrl& g, int r, int c) { return std::string(g.GetCellFont(r, c)->lfFaceName); }},
        {"tip", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellTipText(r, c)); }},
        {"memo", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellMemo(r, c)); }},
        {"id", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellId(r, c)); }},
        {"read-only", [](CGridCtrl& g, int r, int c) { return std::to_string(g.IsCellReadOnly(r, c)); }},
        {"hidden", [](CGridCtrl& g, int r, int c) { return std::to_string(g.IsCellHide(r, c)); }},
        {"wrap", [](CGridCtrl& g, int r, int c) { return std::to_string(g.IsCellTextWrap(r, c)); }},
        {"data type", [](CGridCtrl& g, int r, int c) { return std::to_string(g.GetCellDataType(r, c)); }},
        {"font text", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellTextFont(r, c)); }},
        {"font size", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellTextFontProperty(r, c, "size")); }},
        {"format text", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellTextFormat(r, c)); }},
        {"control", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellControl(r, c)); }},
        {"borders", [](CGridCtrl& g, int r, int c) { return std::to_string(g.GetCellBorderFlags(r, c)); }},
        {"rich text", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellRichText(r, c)); }},
        {"formula", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellFormula(r, c)); }},
        {"formula for export", [](CGridCtrl& g, int r, int c) { return Str(g.GetCellFormulaForExport(r, c)); }},
        {"type", [](CGridCtrl& g, int r, int c) { return std::to_string(g.GetCellType(r, c)); }},
        {"merged", [](CGridCtrl& g, int r, int c) { return std::to_string(g.IsCellMerged(r, c)); }},
        {"selected", [](CGridCtrl& g, int r, int c) { return std::to_string(g.IsCellSelected(r, c)); }},
        {"editing", [](CGridCtrl& g, int r, int c) { return std::to_string(g.IsCellEditing(r, c)); }},
        {"block size", [](CGridCtrl& g, int r, int c) {
             // Reports the merge owner and the block's width and height, which a blank slot must
             // answer as a lone cell would.
             CGridCellPos owner;
             g.GetMergeOwnerCell(owner, r, c);
             return std::to_string(owner.row) + "," + std::to_string(owner.col) + " " +
                    std::to_string(g.GetMergeWidth(r, c)) + "x" + std::to_string(g.GetMergeHeight(r, c));
         }},
        {"rectangle and the cell at its corner", [](CGridCtrl& g, int r, int c) {
             CRect rc;
             const BOOL got = g.GetCellRect(r, c, &rc);
             // The hit test at the rectangle's top-left corner must resolve to a place without
             // making the cell found there.
             const CGridCellPos hit = g.GetCellFromPoint(rc.TopLeft());
             return std::to_string(got) + " " + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
                    std::to_string(rc.right) + "," + std::to_string(rc.bottom) + " at " + std::to_string(hit.row) +
                    "," + std::to_string(hit.col);
         }},
        {"limit", [](CGridCtrl& g, int r, int c) {
             // lo and hi start at 0, so a getter that does not write them still prints the same
             // text both times.
             double lo = 0, hi = 0;
             return std::to_string(g.GetCellInputLimit(r, c, lo, hi)) + std::to_string(lo) + std::to_string(hi);
         }},
    };
    // Blank cells of every kind: header row and column, odd and even rows
    // with their colours, the body.
    auto grid = MakeSheet(9, 5, 1, 1);
    // The odd-row colour is set before the count grows, so the new odd rows' blank slots must
    // report it without being made.
    grid->SetRowOddBkColor(0x00C0FFEE);
    // Rows 9 to 13 are added unmade.
    grid->SetRowCount(14);
    const int madeBefore = MadeCells(*grid);
    // Blank slots are all slots minus the made ones; at least 41 of the 70 slots must be blank for
    // the test to cover enough of them.
    const int blank = grid->GetRowCount() * grid->GetColumnCount() - madeBefore;
    ASSERT_GT(blank, 40);
    std::vector<std::string> read;
    for (const auto& getter : getters) {
        for (int row = 0; row < grid->GetRowCount(); ++row)
            for (int col = 0; col < grid->GetColumnCount(); ++col)
                read.push_back(getter.get(*grid, row, col));
        // Checked after each getter's full sweep, so a getter that makes cells is named in the
        // failure.
        EXPECT_EQ(madeBefore, MadeCells(*grid)) << getter.name << ": reading made cells";
    }
    // What was read is what the made cells answer.
    for (int row = 0; row < grid->GetRowCount(); ++row)
        for (int col = 0; col < grid->GetColumnCount(); ++col)
            ASSERT_NE(nullptr, grid->GetCell(row, col));
    // at walks read in the order it was filled: by getter, then row, then column.
    size_t at = 0;
    for (const auto& getter : getters)
        for (int row = 0; row < grid->GetRowCount(); ++row)
            for (int col = 0; col < grid->GetColumnCount(); ++col)
                EXPECT_EQ(read[at++], getter.get(*grid, row, col)) << getter.name << " at " << row << "," << col;
}

// A tree reads the cells of its rows without making them: a node's level,
// text and value, and the children a parent sums or averages in another
// column (only the parent's own cell, which takes the result, is made).
TEST(BlankReads, ATreeReadsItsBlankCellsWithoutMakingThem)
{
    // madeAfter is the number of cells each read may make: none for levels and texts, and one for
    // a sum or average, which writes only the parent's own cell.
    const struct {
        const char* name;
        std::function<void(CTreeColumn&)> read;
        int madeAfter;   // cells made by the member
    } reads[] = {
        {"levels", [](CTreeColumn& t) { for (int r = t.GetStartRow(); r < t.GetEndRow(); ++r) t.GetLevel(r); }, 0},
        {"node texts and values",
         [](CTreeColumn& t) {
             for (int r = t.GetStartRow(); r < t.GetEndRow(); ++r) {
                 t.GetNodeText(r);
                 t.GetNodeValue(r);
             }
         },
         0},
        {"children summed in a column", [](CTreeColumn& t) { t.SumChildrenInColumn(t.GetStartRow(), 3); }, 1},
        {"children averaged in a column", [](CTreeColumn& t) { t.AverageChildrenInColumn(t.GetStartRow(), 3); }, 1},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.name);
        auto grid = MakeSheet(8, 5, 1, 1);
        CTreeColumn* tree = grid->AddTree(1, 1);
        ASSERT_NE(nullptr, tree);
        // The control text sets up the tree rows; the ASSERT stops this entry if it is refused.
        ASSERT_TRUE(tree->SetControl("<control treerow = \"1,2,2,3,2\" ></control>"));
        // Column 3 gets one value for the sum and average to read; this makes that cell before the
        // count is taken.
        grid->SetCellValue(3, 3, 4.0);
        const int before = MadeCells(*grid);
        // At least one slot must still be blank, or the reads would have nothing unmade to skip.
        ASSERT_LT(before, grid->GetRowCount() * grid->GetColumnCount());
        read.read(*tree);
        // Only the cell that takes a sum or average result may be added to the count.
        EXPECT_EQ(before + read.madeAfter, MadeCells(*grid));
    }
}
