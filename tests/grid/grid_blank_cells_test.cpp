// Blank cells: a growing count leaves the new cells unmade until they are
// handed out, and a cell made late answers exactly as the cell the count
// would have made at once, whatever changed in between.
//
// Each script runs on two sheets: on the "late" sheet nobody asks for a cell
// until the end; on the "early" sheet every cell is asked for after every
// step, as if the counts had made the cells themselves. Then every cell of
// the two sheets must answer alike, its record included.
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "grid/GridCell.h"
#include "grid/GridCellCheck.h"
#include "grid/GridCtrl.h"

#include "GridTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Step = std::function<void(CGridCtrl&)>;

// Asks for every slot, fixed row and column included, through GetCell, which makes a slot's cell
// if it is still unmade. The early sheet calls this after each step, so its cells exist at every
// point of the script.
void MakeEveryCell(CGridCtrl& grid)
{
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            grid.GetCell(row, col);
}

// Stores the cell's record into a memory file and hands back its bytes, so two cells can be
// compared field for field as serialized.
std::vector<BYTE> RecordOf(CGridCellBase* cell)
{
    CMemFile file;
    {
        // The archive lives in its own scope so it is finished before the buffer is read below.
        CArchive ar(&file, CArchive::store);
        cell->SerializeRecord(ar, nullptr);
    }
    // A file that received nothing can give a null buffer; that case yields an empty vector
    // instead of building a range from a null pointer.
    const BYTE* data = file.GetBufferPtr();
    return data != nullptr ? std::vector<BYTE>(data, data + file.GetLength()) : std::vector<BYTE>();
}

std::string FontOf(CGridCellBase* cell)
{
    const LOGFONT* font = cell->GetFont();
    if (font == nullptr)
        return "<none>";
    return std::string(reinterpret_cast<const char*>(font), sizeof(LOGFONT));
}

// Takes the late sheet first and the early sheet second. The count ASSERTs return at once on a
// size mismatch, so the cell loop never reads past the smaller sheet.
void ExpectSameCells(CGridCtrl& late, CGridCtrl& early)
{
    ASSERT_EQ(early.GetRowCount(), late.GetRowCount());
    ASSERT_EQ(early.GetColumnCount(), late.GetColumnCount());
    for (int row = 0; row < early.GetRowCount(); ++row) {
        for (int col = 0; col < early.GetColumnCount(); ++col) {
            SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(col));
            // Asking the late sheet here is what makes its cells, only after every step has run;
            // the checks below compare those late-made cells with cells that existed all along.
            CGridCellBase* a = late.GetCell(row, col);
            CGridCellBase* b = early.GetCell(row, col);
            ASSERT_NE(nullptr, a);
            ASSERT_NE(nullptr, b);
            EXPECT_STREQ(b->GetRuntimeClass()->m_lpszClassName, a->GetRuntimeClass()->m_lpszClassName);
            EXPECT_EQ(b->GetState(), a->GetState());
            EXPECT_EQ(b->GetBackColor(), a->GetBackColor());
            EXPECT_EQ(b->GetTextColor(), a->GetTextColor());
            EXPECT_EQ(b->GetAlign(), a->GetAlign());
            EXPECT_EQ(b->GetMargin(), a->GetMargin());
            EXPECT_EQ(FontOf(b), FontOf(a));
            EXPECT_EQ(std::string(b->GetDisplayText()), std::string(a->GetDisplayText()));
            // The late cell must point back at the late control that made it.
            EXPECT_EQ(&late, a->GetGrid());
            // The own-colour flags are read only when the late cell is a CGridCell; the early cell
            // is taken as the same class, which the class-name check above expects.
            if (auto* cell = dynamic_cast<CGridCell*>(a)) {
                auto* other = static_cast<CGridCell*>(b);
                EXPECT_EQ(other->HasOwnBackColor(), cell->HasOwnBackColor());
                EXPECT_EQ(other->HasOwnTextColor(), cell->HasOwnTextColor());
            }
            // The serialized record catches any field the getters above do not reach.
            EXPECT_EQ(RecordOf(b), RecordOf(a));
        }
    }
}

// Runs each step on both controls in turn. Only the early control has all its cells made after
// every step, so any state a step changes reaches the early cells at once and the late cells only
// when they are made.
void RunOnBoth(const std::vector<Step>& steps)
{
    CGridCtrl late;
    CGridCtrl early;
    for (const Step& step : steps) {
        step(late);
        step(early);
        MakeEveryCell(early);
    }
    ExpectSameCells(late, early);
}

// Starts from the font of the default cell that GetDefaultCell(FALSE, FALSE) hands out, which must
// have one since it is dereferenced. It then makes the font bold and taller, for example lfHeight
// -13 gives -29. The result is a font that differs from the default.
LOGFONT BiggerFont(CGridCtrl& grid)
{
    LOGFONT font = *grid.GetDefaultCell(FALSE, FALSE)->GetFont();
    font.lfHeight = font.lfHeight * 2 - 3;
    font.lfWeight = 700;
    return font;
}

// The counts the control starts with: a header row and column, then the size.
const std::vector<Step> kSheet = {
    [](CGridCtrl& g) { g.SetFixedRowCount(1); },
    [](CGridCtrl& g) { g.SetFixedColumnCount(1); },
    [](CGridCtrl& g) { g.SetColumnCount(5); },
    [](CGridCtrl& g) { g.SetRowCount(7); },
};

// One named sequence of steps, run after kSheet; the name goes into SCOPED_TRACE.
struct Script {
    const char* name;
    std::vector<Step> steps;   // after kSheet
};

// Each script changes something between growing the counts and asking for cells. The changes are
// defaults, alternate row colours, the default cell class, fixed counts, inserted and deleted
// lines, sorting, marks, insert format modes and a merged block. A late-made cell must still pick
// up exactly what an early cell would show.
std::vector<Script> Scripts()
{
    return {
        {"untouched sheet", {}},
        {"defaults change after the count",
         {[](CGridCtrl& g) { g.GetDefaultCell(FALSE, FALSE)->SetBackColor(RGB(1, 2, 3)); },
          [](CGridCtrl& g) { g.GetDefaultCell(FALSE, FALSE)->SetTextColor(RGB(4, 5, 6)); },
          [](CGridCtrl& g) { g.GetDefaultCell(TRUE, FALSE)->SetTextColor(RGB(7, 8, 9)); },
          [](CGridCtrl& g) { g.GetDefaultCell(FALSE, TRUE)->SetAlign(DT_RIGHT); },
          [](CGridCtrl& g) {
              // The font is read from the default as it stands at this step, after the colour
              // changes above.
              LOGFONT font = BiggerFont(g);
              g.GetDefaultCell(FALSE, FALSE)->SetFont(&font);
          },
          [](CGridCtrl& g) { g.SetRowCount(11); }, [](CGridCtrl& g) { g.SetColumnCount(8); }}},
        {"alternate row colours before and after rows are added",
         {[](CGridCtrl& g) { g.SetRowOddBkColor(RGB(200, 0, 0)); }, [](CGridCtrl& g) { g.SetRowCount(12); },
          [](CGridCtrl& g) { g.SetRowEvenBkColor(RGB(0, 200, 0)); }, [](CGridCtrl& g) { g.SetRowCount(17); },
          [](CGridCtrl& g) { g.CancelRowOddBkColor(); }, [](CGridCtrl& g) { g.SetRowCount(20); }}},
        {"another cell class after the count",
         {[](CGridCtrl& g) { g.SetDefaultCellType(RUNTIME_CLASS(CGridCellCheck)); },
          [](CGridCtrl& g) { g.SetRowCount(9); }, [](CGridCtrl& g) { g.SetColumnCount(7); },
          [](CGridCtrl& g) { g.SetDefaultCellType(RUNTIME_CLASS(CGridCell)); },
          [](CGridCtrl& g) { g.SetRowCount(10); }}},
        {"fixed lines raised and lowered",
         {[](CGridCtrl& g) { g.SetFixedRowCount(3); }, [](CGridCtrl& g) { g.SetFixedColumnCount(2); },
          [](CGridCtrl& g) { g.SetRowCount(12); }, [](CGridCtrl& g) { g.SetFixedRowCount(2); },
          [](CGridCtrl& g) { g.SetFixedColumnCount(1); }}},
        {"rows and columns inserted, deleted and cut",
         {[](CGridCtrl& g) { g.SetRowOddBkColor(RGB(9, 9, 200)); }, [](CGridCtrl& g) { g.SetRowCount(15); },
          [](CGridCtrl& g) { g.DeleteRow(4); }, [](CGridCtrl& g) { g.InsertRow("x", 2); },
          [](CGridCtrl& g) { g.DeleteRows(6, 3); }, [](CGridCtrl& g) { g.InsertColumn("c", 0, 2); },
          [](CGridCtrl& g) { g.DeleteColumn(3); }, [](CGridCtrl& g) { g.SetRowCount(9); },
          [](CGridCtrl& g) { g.SetColumnCount(4); }, [](CGridCtrl& g) { g.SetColumnCount(6); }}},
        {"rows sorted and moved among blank ones",
         {[](CGridCtrl& g) { g.SetRowOddBkColor(RGB(1, 100, 1)); }, [](CGridCtrl& g) { g.SetRowCount(10); },
          [](CGridCtrl& g) { g.GetCell(2, 1)->SetText("b"); }, [](CGridCtrl& g) { g.GetCell(5, 1)->SetText("a"); },
          [](CGridCtrl& g) { g.SortColumn(1, TRUE); }, [](CGridCtrl& g) { g.RotateRows(1, 4, 9); }}},
        {"marks, selection and focus over blank cells",
         {[](CGridCtrl& g) { g.SetFocusCell(3, 2); }, [](CGridCtrl& g) { g.SetSelectedRange(1, 1, 4, 3); },
          [](CGridCtrl& g) { g.MarkModified(TRUE, 2, 2); }, [](CGridCtrl& g) { g.MarkModified(FALSE); },
          [](CGridCtrl& g) { g.SetRowCount(9); }, [](CGridCtrl& g) { g.ClearSelection(); }}},
        {"lines inserted in each format mode, header lines reset and raised",
         {[](CGridCtrl& g) { g.SetRowOddBkColor(RGB(3, 150, 3)); }, [](CGridCtrl& g) { g.SetRowCount(12); },
          [](CGridCtrl& g) { g.InsertRows(3, 2, FALSE); }, [](CGridCtrl& g) { g.SetRowInsertFormatMode(1); },
          [](CGridCtrl& g) { g.InsertRows(5, 2, TRUE); }, [](CGridCtrl& g) { g.SetRowInsertFormatMode(2); },
          [](CGridCtrl& g) { g.InsertRow("", 4); }, [](CGridCtrl& g) { g.SetRowInsertFormatMode(0); },
          [](CGridCtrl& g) { g.InsertRows(-1, 3, FALSE); }, [](CGridCtrl& g) { g.InsertColumns(2, 2, TRUE); },
          [](CGridCtrl& g) { g.SetColumnInsertFormatMode(1); }, [](CGridCtrl& g) { g.InsertColumn("", 0, 3); },
          [](CGridCtrl& g) { g.SetColumnInsertFormatMode(0); }, [](CGridCtrl& g) { g.InsertColumn("h", 0, -1); },
          [](CGridCtrl& g) { g.ResetFixedColumns(); }, [](CGridCtrl& g) { g.ResetFixedRows(); },
          [](CGridCtrl& g) { g.SetFixedColumnCount(3); }, [](CGridCtrl& g) { g.SetFixedRowCount(2); },
          [](CGridCtrl& g) { g.ColumnsToFixed(1); }, [](CGridCtrl& g) { g.SetFixedColumnCount(0); },
          [](CGridCtrl& g) { g.ResetFixedColumns(); }}},
        {"merged block over blank cells",
         {[](CGridCtrl& g) { g.MergeCells(2, 2, 3, 3); }, [](CGridCtrl& g) { g.InsertRow("", 3); },
          [](CGridCtrl& g) { g.DeleteRow(1); }}},
    };
}

// Each script is run on top of kSheet, on fresh controls made inside RunOnBoth.
TEST(GridBlankCells, LateCellsAnswerAsEarlyOnes)
{
    for (const Script& script : Scripts()) {
        SCOPED_TRACE(script.name);
        std::vector<Step> steps = kSheet;
        steps.insert(steps.end(), script.steps.begin(), script.steps.end());
        RunOnBoth(steps);
    }
}

TEST(GridBlankCells, CellsAreMadeWhenHandedOutAndStay)
{
    // The sheet has 1000 rows, 10 columns and one fixed row and column, so most slots stay blank.
    auto grid = gridtest::MakeSheet(1000, 10, 1, 1);
    EXPECT_EQ(nullptr, grid->GetCellIfMade(500, 5)) << "a cell nobody asked for is not made";
    EXPECT_NE(nullptr, grid->GetCellIfMade(500, 0)) << "row numbers are written into their cells";
    EXPECT_NE(nullptr, grid->GetCellIfMade(0, 5)) << "so are column letters";
    CGridCellBase* cell = grid->GetCell(500, 5);
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(cell, grid->GetCellIfMade(500, 5));
    EXPECT_EQ(cell, grid->GetCell(500, 5)) << "the cell handed out stays the cell of its place";
    // Growing both counts must not replace or move a cell already handed out.
    grid->SetRowCount(2000);
    grid->SetColumnCount(12);
    EXPECT_EQ(cell, grid->GetCell(500, 5));
    // The neighbours stay unmade. Row -1 and row 2000, which equals the row count, are outside the
    // sheet and also give null.
    EXPECT_EQ(nullptr, grid->GetCellIfMade(499, 5));
    EXPECT_EQ(nullptr, grid->GetCellIfMade(-1, 5));
    EXPECT_EQ(nullptr, grid->GetCellIfMade(2000, 5));
}

TEST(GridBlankCells, WalksOverTheSheetMakeNoCells)
{
    // Focus and the selection reach only rows 5 to 20. DeleteRows leaves 250 rows, SetRowCount
    // cuts them to 200, and SetColumnCount cuts the 8 columns to 6. The check below starts at row
    // 25 and at column 1, past the row-number column.
    auto grid = gridtest::MakeSheet(300, 8, 1, 1);
    grid->SetFocusCell(10, 3);
    grid->SetSelectedRange(5, 2, 20, 6);
    grid->MarkModified(FALSE);
    grid->ClearSelection();
    grid->DeleteRows(100, 50);
    grid->SetRowCount(200);
    grid->SetColumnCount(6);
    grid->MarkModified(TRUE);
    grid->MarkModified(FALSE);
    // Clearing marks, following merged blocks and cutting lines leave the
    // cells below the selection unmade.
    for (int row = 25; row < grid->GetRowCount(); ++row)
        for (int col = 1; col < grid->GetColumnCount(); ++col)
            ASSERT_EQ(nullptr, grid->GetCellIfMade(row, col)) << row << "," << col;
}

// Counts made cells through GetCellIfMade, so counting never makes one itself.
long long MadeCells(CGridCtrl& grid)
{
    long long made = 0;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            made += grid.GetCellIfMade(row, col) != nullptr ? 1 : 0;
    return made;
}

// The members that walk the whole sheet leave its blank slots blank: on a
// sheet with a header row and column and one filled column, each makes only
// the cells it writes something into (row numbers and column letters of new
// lines), and fitting measures the blank cells as if they were made.
TEST(GridBlankCells, WholeSheetMembersLeaveBlankSlotsBlank)
{
    // Each entry holds a member to run and the number of cells it is expected to make. 53 is the
    // cells written by the last entry: 50 new rows each get a row-number cell and 3 new columns
    // each get a letter cell.
    const struct {
        const char* name;
        std::function<void(CGridCtrl&)> run;
        long long written;   // cells the member writes into
    } members[] = {
        {"AutoSizeRows", [](CGridCtrl& g) { g.AutoSizeRows(); }, 0},
        {"AutoSizeColumns", [](CGridCtrl& g) { g.AutoSizeColumns(0); }, 0},
        {"AutoSize", [](CGridCtrl& g) { g.AutoSize(); }, 0},
        {"AutoSizeRow and AutoSizeColumn",
         [](CGridCtrl& g) {
             g.AutoSizeRow(40);
             g.AutoSizeColumn(5);
         },
         0},
        {"ResetFixedRows", [](CGridCtrl& g) { g.ResetFixedRows(); }, 0},
        {"ResetFixedColumns", [](CGridCtrl& g) { g.ResetFixedColumns(); }, 0},
        {"more fixed rows and columns",
         [](CGridCtrl& g) {
             g.SetFixedRowCount(3);
             g.SetFixedColumnCount(2);
         },
         0},
        {"hiding and showing lines",
         [](CGridCtrl& g) {
             g.SetRowHide(40, TRUE);
             g.SetColumnHide(5, TRUE);
             g.SetRowHide(40, FALSE);
         },
         0},
        {"SortColumn by the filled column", [](CGridCtrl& g) { g.SortColumn(2, FALSE); }, 0},
        {"SortColumn by a blank column", [](CGridCtrl& g) { g.SortColumn(5, TRUE); }, 0},
        {"SaveCSVString", [](CGridCtrl& g) { g.SaveCSVString(','); }, 0},
        {"ClearAllData", [](CGridCtrl& g) { g.ClearAllData(); }, 0},
        {"UnMergeCells", [](CGridCtrl& g) { g.UnMergeCells(0, 0, g.GetRowCount() - 1, g.GetColumnCount() - 1); }, 0},
        {"ClearRangeContent",
         [](CGridCtrl& g) { g.ClearRangeContent(CGridCellRange(1, 1, g.GetRowCount() - 1, g.GetColumnCount() - 1)); },
         0},
        {"rows and columns inserted",
         [](CGridCtrl& g) {
             g.InsertRows(10, 50, FALSE);
             g.InsertColumns(4, 3, FALSE);
         },
         53},
    };
    for (const auto& member : members) {
        SCOPED_TRACE(member.name);
        // Column 2 holds (row * 37) % 101 on every body row, for example row 3 gives 10. So the
        // made cells are the header cells plus that one column.
        auto grid = gridtest::MakeSheet(150, 12, 1, 1);
        for (int row = 1; row < grid->GetRowCount(); ++row)
            grid->SetCellText(row, 2, std::to_string((row * 37) % 101).c_str());
        const long long made = MadeCells(*grid);
        member.run(*grid);
        // The member may make only the cells it writes into; blank slots it walks over must stay
        // unmade.
        EXPECT_EQ(made + member.written, MadeCells(*grid));
        // What was fitted fits the cells as they would be made.
        auto early = gridtest::MakeSheet(150, 12, 1, 1);
        for (int row = 1; row < early->GetRowCount(); ++row)
            early->SetCellText(row, 2, std::to_string((row * 37) % 101).c_str());
        MakeEveryCell(*early);
        member.run(*early);
        for (int row = 0; row < grid->GetRowCount(); ++row)
            ASSERT_EQ(early->GetRowHeight(row), grid->GetRowHeight(row)) << "row " << row;
        for (int col = 0; col < grid->GetColumnCount(); ++col)
            ASSERT_EQ(early->GetColumnWidth(col), grid->GetColumnWidth(col)) << "column " << col;
        // This call makes the remaining cells of grid, so late-made cells are compared with cells
        // that existed before the member ran.
        ExpectSameCells(*grid, *early);
    }
}

TEST(GridBlankCells, PutCellHandsBackTheBlankCellMade)
{
    // Setting the odd-row colour and then growing from 6 to 8 rows leaves rows 6 and 7 unmade.
    auto grid = gridtest::MakeSheet(6, 4, 1, 1);
    grid->SetRowOddBkColor(RGB(10, 20, 30));
    grid->SetRowCount(8);
    CGridCellBase* old = nullptr;
    // Putting a cell into an unmade slot still hands back, through old, a blank cell made for that
    // slot. That cell carries the row colour set above and its own row number.
    ASSERT_TRUE(grid->PutCell(7, 2, grid->CreateCell(7, 2), &old));
    ASSERT_NE(nullptr, old);
    EXPECT_EQ(RGB(10, 20, 30), old->GetBackColor());
    EXPECT_EQ(7, static_cast<CGridCell*>(old)->GetRow());
    // The cell handed back belongs to the caller, which must delete it.
    delete old;
}

}  // namespace
