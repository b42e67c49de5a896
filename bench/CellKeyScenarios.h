// The calls that lean on the tables keyed by cells, each on a sheet of a
// given number of rows, with the time of the call alone. Shared by the
// benchmark (grid_cell_keys_bench) and the plain driver of the 32-bit native
// tree (core32_timings), where Google Benchmark is not built:
//   - selecting rows 1 .. N-1 of columns 1 .. 9;
//   - merging that range into one block;
//   - pasting N x 9 texts as tab-separated text;
//   - opening a template that holds one formula =B{r}*2 per row in column C;
//   - one edit at the top of a running total =C{r-1}+B{r} down column C;
//   - a grouped body fill (a group break every 100 records, three totals);
//   - auto-size of a sheet of N x 20 with one fixed column and short texts:
//     fresh, under a tall merged block, with every third row hidden, and
//     under a tall block in a window;
//   - wrapping set cell by cell down a column that a tall block covers, as
//     a column object sets it.
// Each checks the sheet it set up and the result of the call: nullptr when
// all is well, else what went wrong (the figure is then worthless).
#pragma once

#include "binding/MemoryRecordset.h"
#include "document/TemplateFile.h"
#include "grid/GridCtrl.h"
#include "model/BindInfoList.h"
#include "platform/Wnd.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cellkeys {

const int kCols = 10;   // one fixed column and columns 1 .. 9

// Times one call.
class Stopwatch {
public:
    template <class F>
    void Time(F f)
    {
        const auto start = std::chrono::steady_clock::now();
        f();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double seconds = 0;
};

// A sheet of nRows x nCols with a header row and column; short texts in
// every cell of the body when bFill. nullptr when the grid refused it.
inline std::unique_ptr<CGridCtrl> Sheet(int nRows, int nCols, bool bFill)
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    if (!grid->SetColumnCount(nCols) || !grid->SetRowCount(nRows) || grid->GetRowCount() != nRows ||
        grid->GetColumnCount() != nCols)
        return nullptr;
    if (bFill) {
        char text[16];
        for (int r = 1; r < nRows; ++r) {
            for (int c = 1; c < nCols; ++c) {
                std::snprintf(text, sizeof(text), "%d", (r * 7 + c) % 1000);
                if (!grid->SetCellText(r, c, text))
                    return nullptr;
            }
        }
    }
    return grid;
}

inline std::string CellText(CGridCtrl& grid, int nRow, int nCol)
{
    CGridCellBase* pCell = grid.GetCell(nRow, nCol);
    return pCell != nullptr && pCell->GetText() != nullptr ? std::string(pCell->GetText()) : std::string();
}

inline const char* SelectRange(int rows, Stopwatch& watch)
{
    auto grid = Sheet(rows, kCols, true);
    if (grid == nullptr)
        return "sheet refused";
    watch.Time([&] { grid->SetSelectedRange(1, 1, rows - 1, kCols - 1); });
    return grid->IsCellSelected(rows - 1, kCols - 1) ? nullptr : "the range was not selected";
}

inline const char* MergeRange(int rows, Stopwatch& watch)
{
    auto grid = Sheet(rows, kCols, true);
    if (grid == nullptr)
        return "sheet refused";
    watch.Time([&] { grid->MergeCells(1, 1, rows - 1, kCols - 1); });
    return grid->GetMergeOwners().size() == 1 ? nullptr : "no block was made";
}

inline const char* PasteTextRange(int rows, Stopwatch& watch)
{
    std::string text;
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < kCols; ++c) {
            text += std::to_string(r * 10 + c);
            text += c + 1 < kCols ? '\t' : '\n';
        }
    }
    auto grid = Sheet(rows, kCols, false);
    if (grid == nullptr)
        return "sheet refused";
    CGridCellRange pasted;
    watch.Time([&] { pasted = grid->PasteTextAtCell(1, 1, text.c_str()); });
    if (pasted.GetMaxRow() != rows - 1 || pasted.GetMaxCol() != kCols - 1 ||
        CellText(*grid, rows - 1, kCols - 1) != std::to_string((rows - 1) * 10 + kCols - 1))
        return "the text was not pasted whole";
    return nullptr;
}

inline const char* OpenTemplateFormulaPerRow(int rows, Stopwatch& watch)
{
    std::vector<BYTE> bytes;
    {
        auto grid = Sheet(rows, 4, false);
        if (grid == nullptr)
            return "sheet refused";
        for (int r = 1; r < rows; ++r) {
            if (!grid->SetCellText(r, 2, std::to_string(r).c_str()) ||
                !grid->SetCellFormula(r, 3, ("=B" + std::to_string(r) + "*2").c_str()))
                return "a formula was refused";
        }
        if (!SaveTemplateBytes(*grid, "", bytes))
            return "the template was not saved";
    }
    CGridCtrl grid;
    int opened = -1;
    watch.Time([&] { opened = OpenTemplateBytes(grid, bytes.data(), bytes.size(), ""); });
    if (opened < 0 || grid.GetRowCount() != rows || CellText(grid, rows - 1, 3) != std::to_string((rows - 1) * 2))
        return "the template did not open whole";
    return nullptr;
}

inline const char* RunningTotalEdit(int rows, Stopwatch& watch)
{
    auto grid = Sheet(rows, 4, false);
    if (grid == nullptr)
        return "sheet refused";
    for (int r = 1; r < rows; ++r)
        grid->SetCellText(r, 2, "1");
    grid->SetCellFormula(1, 3, "=B1");
    for (int r = 2; r < rows; ++r)
        grid->SetCellFormula(r, 3, ("=C" + std::to_string(r - 1) + "+B" + std::to_string(r)).c_str());
    watch.Time([&] { grid->SetCellText(1, 2, "2"); });
    return CellText(*grid, rows - 1, 3) == std::to_string(rows) ? nullptr : "the running total is wrong";
}

// Records of 10 fields: f0 the group ("g" and the record's hundred), then
// alternately integers and reals.
inline std::shared_ptr<CMemoryRecordset> GroupedRecords(int records)
{
    std::vector<CMemoryRecordset::Column> columns;
    for (int c = 0; c < 10; ++c)
        columns.push_back({"f" + std::to_string(c), c == 0 ? 200 : (c % 2 == 0 ? 5 : 3)});
    std::vector<std::vector<CBindValue>> rows;
    rows.reserve(static_cast<size_t>(records));
    for (int r = 0; r < records; ++r) {
        std::vector<CBindValue> row;
        row.push_back(CBindValue::MakeText(CString(("g" + std::to_string(r / 100)).c_str())));
        for (int c = 1; c < 10; ++c)
            row.push_back(c % 2 == 0 ? CBindValue::MakeReal(r * 0.5 + c) : CBindValue::MakeInteger(r + c));
        rows.push_back(std::move(row));
    }
    return std::make_shared<CMemoryRecordset>(columns, rows);
}

// A body bind of those fields grouped on f0, with SUM, AVE and COUNT fields,
// on a sheet of a header row and column; nullptr when it could not be made.
inline std::unique_ptr<CGridCtrl> GroupedSheet(const std::shared_ptr<CMemoryRecordset>& records, CBindInfo*& bind)
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    if (!grid->SetRowCount(2) || !grid->SetColumnCount(11))
        return nullptr;
    bind = grid->GetBindList().AddBind("body", grid.get());
    if (bind == nullptr)
        return nullptr;
    for (int c = 0; c < 10; ++c) {
        CBindFieldInfo field;
        field.SetFieldName(("f" + std::to_string(c)).c_str());
        field.nCol = c + 1;
        field.iGroup = c == 0 ? 1 : 0;
        field.emStatisticsType = c == 1 ? ST_SUM : c == 2 ? ST_AVE : c == 3 ? ST_COUNT : ST_NULL;
        bind->GetFieldList().AddField(field);
    }
    bind->BindSource(records);
    return grid;
}

inline const char* GroupedFill(int records, Stopwatch& watch)
{
    auto source = GroupedRecords(records);
    CBindInfo* bind = nullptr;
    auto grid = GroupedSheet(source, bind);
    if (grid == nullptr)
        return "sheet refused";
    BOOL filled = FALSE;
    watch.Time([&] { filled = bind->FillData(); });
    // A row per record and at least one total row per group.
    if (!filled || grid->GetRowCount() < 1 + records + records / 100)
        return "the fill did not write every record";
    return nullptr;
}

enum FitState { kFresh, kTallBlock, kHiddenRows, kWindowTallBlock };
const int kFitCols = 20;

inline const char* AutoSizeSheet(int rows, FitState kind, Stopwatch& watch)
{
    CWnd parent;
    auto grid = Sheet(rows, kFitCols, true);
    if (grid == nullptr)
        return "sheet refused";
    if (kind == kTallBlock || kind == kWindowTallBlock) {
        grid->MergeCells(1, 1, rows - 1, 9);
        if (grid->GetMergeOwners().size() != 1)
            return "no block was made";
    }
    if (kind == kHiddenRows) {
        for (int r = 1; r < rows; r += 3)
            grid->SetRowHeight(r, 0);
    }
    if (kind == kWindowTallBlock) {
        parent.CreateEx(0, "KivoBenchParent", "bench", WS_VISIBLE, CRect(0, 0, 804, 604), nullptr, 0);
        grid->Create(CRect(0, 0, 780, 560), &parent, 1, WS_CHILD | WS_VISIBLE);
        if (grid->GetSafeHwnd() == nullptr)
            return "no window";
    }
    watch.Time([&] { grid->AutoSize(); });
    // Row 2 is shown in every state (every third row from row 1 is hidden).
    return grid->GetColumnWidth(kFitCols - 1) > 0 && grid->GetRowHeight(2) > 0 ? nullptr : "the sheet was not fitted";
}

inline const char* WrapColumnOverTallBlock(int rows, Stopwatch& watch)
{
    auto grid = Sheet(rows, kCols, true);
    if (grid == nullptr)
        return "sheet refused";
    grid->MergeCells(1, 1, rows - 1, kCols - 1);
    watch.Time([&] {
        for (int r = 1; r < rows; ++r)
            grid->SetCellTextWrap(r, 1, TRUE);
    });
    return grid->IsCellTextWrap(rows - 1, kCols - 1) ? nullptr : "the block does not wrap";
}

}  // namespace cellkeys
