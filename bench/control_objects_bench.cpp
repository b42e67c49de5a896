// The automation view objects at sheet size: a column object's back colour
// over 100,000 body cells (100,001 rows, one fixed), and a range object's
// value over 100,000 cells (1,000 rows x 100 columns). Then setters over a
// merged block of 500 to 8,000 rows: a column object's wrap flag down a
// column the block crosses (the block three columns wide), a row object's
// text colour along a row of a block as wide, and a range object's
// alignment over the block's middle column. The grid copies a merged cell
// over its block after each change, so the time per set shows whether the
// block is copied once or once per covered cell.
#include "control/KivoViewObjects.h"
#include "grid/GridCtrl.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<CGridCtrl> BuildGrid(int rows, int cols, int fixedRows, int fixedCols)
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFixedRowCount(fixedRows);
    grid->SetFixedColumnCount(fixedCols);
    grid->SetColumnCount(cols);
    grid->SetRowCount(rows);
    return grid;
}

void BM_ColumnBackColour100000Cells(benchmark::State& state)
{
    auto grid = BuildGrid(100001, 3, 1, 1);
    auto token = std::make_shared<int>(0);
    CKivoObjectPtr object = CreateKivoColumnObject(CGridLink(grid.get(), token), 1);
    CKivoColumnBase* column = static_cast<CKivoColumnBase*>(object.get());
    LONG colour = 0x010203;
    for (auto _ : state) {
        column->put_crBackColor(colour);
        colour ^= 0x00FF00;
    }
    LONG read = 0;
    column->get_crBackColor(read);
    benchmark::DoNotOptimize(read);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ColumnBackColour100000Cells)->Unit(benchmark::kMillisecond);

void BM_RangeValue100000Cells(benchmark::State& state)
{
    auto grid = BuildGrid(1001, 101, 1, 1);
    auto token = std::make_shared<int>(0);
    CKivoObjectPtr object = CreateKivoRangeObject(CGridLink(grid.get(), token), 1, 1, 1000, 100);
    CKivoRangeBase* range = static_cast<CKivoRangeBase*>(object.get());
    double value = 1.5;
    for (auto _ : state) {
        range->put_dbValueEx(value);
        value += 1.0;
    }
    double read = 0;
    range->get_dbValueEx(read);
    benchmark::DoNotOptimize(read);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_RangeValue100000Cells)->Unit(benchmark::kMillisecond);

// A sheet of rows + 1 rows (one fixed) and 5 columns (one fixed) whose
// block covers columns 1 to 3 of every body row.
std::unique_ptr<CGridCtrl> BuildBlockDown(int rows)
{
    auto grid = BuildGrid(rows + 1, 5, 1, 1);
    grid->MergeCells(1, 1, rows, 3);
    return grid;
}

void BM_ColumnWrapAcrossMergedBlock(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    auto grid = BuildBlockDown(rows);
    auto token = std::make_shared<int>(0);
    CKivoObjectPtr object = CreateKivoColumnObject(CGridLink(grid.get(), token), 2);
    CKivoColumnBase* column = static_cast<CKivoColumnBase*>(object.get());
    SHORT wrap = 1;
    for (auto _ : state) {
        column->put_iTextWrap(wrap);
        wrap = static_cast<SHORT>(1 - wrap);
    }
    SHORT read = 0;
    column->get_iTextWrap(read);
    benchmark::DoNotOptimize(read);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ColumnWrapAcrossMergedBlock)->Arg(500)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_RowTextColourAlongMergedBlock(benchmark::State& state)
{
    const int cols = static_cast<int>(state.range(0));
    auto grid = BuildGrid(5, cols + 1, 1, 1);
    grid->MergeCells(1, 1, 3, cols);
    auto token = std::make_shared<int>(0);
    CKivoObjectPtr object = CreateKivoRowObject(CGridLink(grid.get(), token), 2);
    CKivoRowBase* row = static_cast<CKivoRowBase*>(object.get());
    LONG colour = 0x010203;
    for (auto _ : state) {
        row->put_crTextColor(colour);
        colour ^= 0x00FF00;
    }
    state.SetItemsProcessed(state.iterations() * cols);
}
BENCHMARK(BM_RowTextColourAlongMergedBlock)->Arg(500)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_RangeAlignOverMergedBlock(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    auto grid = BuildBlockDown(rows);
    auto token = std::make_shared<int>(0);
    CKivoObjectPtr object = CreateKivoRangeObject(CGridLink(grid.get(), token), 1, 2, rows, 2);
    CKivoRangeBase* range = static_cast<CKivoRangeBase*>(object.get());
    LONG align = 0;
    for (auto _ : state) {
        range->put_nAlign(align);
        align ^= 2;
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_RangeAlignOverMergedBlock)->Arg(500)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
