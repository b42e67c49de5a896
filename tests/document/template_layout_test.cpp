// The template reader lays a sheet out without its cells and makes each cell
// once, in sheet order, as the cell list reaches it. A cell it makes must be
// the cell the count setters (SetRowCount, SetColumnCount, SetFixedRowCount,
// SetFixedColumnCount) would have made there, header letters and fixed-line
// colours included; and a list that is not in sheet order still lands every
// record on its cell.
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "cells/InPlaceEditHooks.h"
#include "document/TemplateArchive.h"
#include "document/TemplateGridBody.h"
#include "grid/GridCell.h"
#include "grid/GridCellBase.h"
#include "grid/GridCellTypes.h"
#include "grid/GridCtrl.h"
#include "grid/GridDefaultCell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> RecordOf(CGridCellBase* pCell)
{
    CMemFile file(256);
    {
        CArchive ar(&file, CArchive::store);
        pCell->SerializeRecord(ar, nullptr);
    }
    const BYTE* p = file.GetBufferPtr();
    return std::vector<BYTE>(p, p + file.GetLength());
}

// Everything a cell answers that the layout decides.
std::string Describe(CGridCellBase* pCell)
{
    if (pCell == nullptr)
        return "no cell";
    std::string text = pCell->GetRuntimeClass()->m_lpszClassName;
    text += " state=" + std::to_string(pCell->GetState());
    text += " text=" + std::string(pCell->GetText() != nullptr ? pCell->GetText() : "(null)");
    text += " align=" + std::to_string(pCell->GetAlign());
    text += " back=" + std::to_string(pCell->GetBackColor());
    text += " fore=" + std::to_string(pCell->GetTextColor());
    const LOGFONT* lf = pCell->GetFont();
    text += " font=" + (lf != nullptr ? std::string(lf->lfFaceName) + "/" + std::to_string(lf->lfHeight) : "none");
    text += " record=";
    for (BYTE b : RecordOf(pCell))
        text += std::to_string(b) + ",";
    return text;
}

// Default cells that differ from a new grid's, so that a cell that takes
// the wrong one shows.
void StyleDefaults(CGridCtrl& grid)
{
    CGridDefaultCell* normal = grid.GetDefaultCell(FALSE, FALSE);
    normal->SetTextColor(RGB(200, 0, 0));
    normal->SetBackColor(RGB(250, 250, 240));
    normal->SetAlign(DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    LOGFONT lf = *normal->GetFont();
    lf.lfHeight = -19;
    normal->SetFont(&lf);
    normal->SetHeight(23);
    normal->SetWidth(71);
    for (CGridDefaultCell* header : {grid.GetDefaultCell(TRUE, FALSE), grid.GetDefaultCell(FALSE, TRUE),
                                     grid.GetDefaultCell(TRUE, TRUE)}) {
        header->SetBackColor(RGB(0xF5, 0xF5, 0xF5));
        header->SetTextColor(RGB(0, 0, 128));
    }
    grid.GetDefaultCell(FALSE, TRUE)->SetWidth(90);
}

// Makes the cells of a laid-out sheet with an empty cell list.
void MakeAllCells(CGridCtrl& grid)
{
    CMemFile file(64);
    {
        CArchive ar(&file, CArchive::store);
        ar << kTemplateEndOfCells;
    }
    CMemFile in(const_cast<BYTE*>(file.GetBufferPtr()), static_cast<UINT>(file.GetLength()));
    CArchive ar(&in, CArchive::load);
    ASSERT_EQ(TRR_OK, ReadTemplateCellList(grid, ar));
}

void ExpectSameSheet(CGridCtrl& expected, CGridCtrl& actual)
{
    ASSERT_EQ(expected.GetRowCount(), actual.GetRowCount());
    ASSERT_EQ(expected.GetColumnCount(), actual.GetColumnCount());
    EXPECT_EQ(expected.GetFixedRowCount(), actual.GetFixedRowCount());
    EXPECT_EQ(expected.GetFixedColumnCount(), actual.GetFixedColumnCount());
    for (int row = 0; row < expected.GetRowCount(); ++row)
        EXPECT_EQ(expected.GetRowHeight(row), actual.GetRowHeight(row)) << "row " << row;
    for (int col = 0; col < expected.GetColumnCount(); ++col)
        EXPECT_EQ(expected.GetColumnWidth(col), actual.GetColumnWidth(col)) << "column " << col;
    for (int row = 0; row < expected.GetRowCount(); ++row) {
        for (int col = 0; col < expected.GetColumnCount(); ++col)
            EXPECT_EQ(Describe(expected.GetCell(row, col)), Describe(actual.GetCell(row, col)))
                << "cell " << row << "," << col;
    }
}

struct LayoutCase {
    int rows, cols, fixedRows, fixedCols;
    bool styled;
};

class TemplateLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override { InstallInPlaceEditHooks(); }
};

TEST_P(TemplateLayoutTest, CellsAreThoseTheCountSettersMake)
{
    const LayoutCase c = GetParam();
    CGridCtrl bySetters;
    CGridCtrl laidOut;
    if (c.styled) {
        StyleDefaults(bySetters);
        StyleDefaults(laidOut);
    }
    ASSERT_TRUE(bySetters.SetRowCount(c.rows));
    ASSERT_TRUE(bySetters.SetColumnCount(c.cols));
    ASSERT_TRUE(bySetters.SetFixedRowCount(c.fixedRows));
    ASSERT_TRUE(bySetters.SetFixedColumnCount(c.fixedCols));
    ASSERT_TRUE(LayOutTemplateSheet(laidOut, c.rows, c.cols, c.fixedRows, c.fixedCols));
    MakeAllCells(laidOut);
    ExpectSameSheet(bySetters, laidOut);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TemplateLayoutTest,
                         ::testing::Values(LayoutCase{0, 0, 0, 0, false}, LayoutCase{3, 0, 0, 0, true},
                                           LayoutCase{0, 4, 0, 0, true}, LayoutCase{4, 5, 0, 0, false},
                                           LayoutCase{4, 5, 1, 0, true}, LayoutCase{4, 5, 0, 1, true},
                                           LayoutCase{5, 30, 1, 1, false}, LayoutCase{5, 30, 1, 1, true},
                                           LayoutCase{6, 7, 2, 3, true}, LayoutCase{3, 3, 3, 3, true}));

TEST(TemplateLayout, RefusesWhatTheCountSettersRefuse)
{
    CGridCtrl grid;
    EXPECT_FALSE(LayOutTemplateSheet(grid, GRID_MAX_ROWS + 1, 2, 0, 0));
    EXPECT_FALSE(LayOutTemplateSheet(grid, 2, GRID_MAX_COLUMNS + 1, 0, 0));
    EXPECT_FALSE(LayOutTemplateSheet(grid, -1, 2, 0, 0));
    EXPECT_FALSE(LayOutTemplateSheet(grid, 2, 2, 3, 0));
    EXPECT_EQ(0, grid.GetRowCount());
    // A default class that makes no cell makes no sheet with cells.
    grid.SetDefaultCellType(RUNTIME_CLASS(CObject));
    EXPECT_FALSE(LayOutTemplateSheet(grid, 2, 2, 0, 0));
    EXPECT_TRUE(LayOutTemplateSheet(grid, 0, 2, 0, 0));
}

// Writes one cell-list entry: the type, the place and the record of `from`.
void WriteEntry(CArchive& ar, int type, int row, int col, CGridCellBase* from)
{
    ar << type << row << col;
    from->SerializeRecord(ar, nullptr);
}

TEST(TemplateLayout, ListOutOfSheetOrderLandsEveryRecord)
{
    InstallInPlaceEditHooks();
    CGridCtrl source(1, 2);
    CGridCellBase* pSource = source.GetCell(0, 0);
    ASSERT_TRUE(source.SetCellType(0, 1, GCT_NUMERIC));
    CGridCellBase* pNumeric = source.GetCell(0, 1);
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store);
        pSource->SetText("late");
        WriteEntry(ar, GCT_EDIT, 3, 2, pSource);
        pSource->SetText("early");
        WriteEntry(ar, GCT_EDIT, 1, 1, pSource);
        // A second record for a cell already made, of another type.
        pNumeric->SetText("again");
        WriteEntry(ar, GCT_NUMERIC, 3, 2, pNumeric);
        ar << kTemplateEndOfCells;
    }
    CGridCtrl grid;
    ASSERT_TRUE(LayOutTemplateSheet(grid, 5, 4, 1, 1));
    CMemFile in(const_cast<BYTE*>(file.GetBufferPtr()), static_cast<UINT>(file.GetLength()));
    CArchive ar(&in, CArchive::load);
    ASSERT_EQ(TRR_OK, ReadTemplateCellList(grid, ar));
    EXPECT_STREQ("early", grid.GetCell(1, 1)->GetText());
    EXPECT_STREQ("again", grid.GetCell(3, 2)->GetText());
    EXPECT_EQ(GCT_NUMERIC, grid.GetCellType(3, 2));
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col)
            EXPECT_NE(nullptr, grid.GetCell(row, col)) << row << "," << col;
    }
}

// A list that breaks off leaves the reader's answer a format error, whatever
// cells were made by then.
TEST(TemplateLayout, ListCutShortIsAFormatError)
{
    CMemFile file(64);
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<int>(GCT_EDIT) << 1;
    }
    CGridCtrl grid;
    ASSERT_TRUE(LayOutTemplateSheet(grid, 3, 3, 0, 0));
    CMemFile in(const_cast<BYTE*>(file.GetBufferPtr()), static_cast<UINT>(file.GetLength()));
    CArchive ar(&in, CArchive::load);
    EXPECT_EQ(TRR_FORMAT_ERROR, ReadTemplateCellList(grid, ar));
}

}  // namespace
