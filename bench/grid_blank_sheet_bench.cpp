// Blank sheets: making a sheet of 1,000,000 rows x 10 columns that nobody
// has written to yet, as the control makes it (a header row and column, then
// the column and row counts), and what it holds in memory; the same for a
// sheet without header lines (every cell a blank one); and a sheet whose
// every cell holds a short text.
//
// The memory figure is the heap the grid holds after it is built (allocated
// bytes of the allocator plus its mapped blocks, mallinfo2 on the host):
// "heap_MB" in all and "bytes_per_cell" over every cell of the sheet.
#include "grid/GridCtrl.h"

#include "bench/ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using benchmem::HeapInUse;

const int kRows = 1000000;
const int kCols = 10;

std::unique_ptr<CGridCtrl> BuildSheet(int fixedLines)
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFixedRowCount(fixedLines);
    grid->SetFixedColumnCount(fixedLines);
    grid->SetColumnCount(kCols);
    grid->SetRowCount(kRows);
    return grid;
}

void RunBlankSheet(benchmark::State& state, int fixedLines)
{
    double heapBytes = 0;
    for (auto _ : state) {
        size_t before = HeapInUse();
        auto grid = BuildSheet(fixedLines);
        heapBytes = static_cast<double>(HeapInUse() - before);
        benchmark::DoNotOptimize(grid.get());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = heapBytes / (1024.0 * 1024.0);
    state.counters["bytes_per_cell"] = heapBytes / (static_cast<double>(kRows) * kCols);
}

// As the control makes it: row numbers in column 0, letters in row 0.
void BM_BlankSheet1Mx10WithHeaders(benchmark::State& state)
{
    RunBlankSheet(state, 1);
}
BENCHMARK(BM_BlankSheet1Mx10WithHeaders)->Unit(benchmark::kMillisecond)->Iterations(3);

// No header lines: every one of the ten million cells is blank.
void BM_BlankSheet1Mx10NoHeaders(benchmark::State& state)
{
    RunBlankSheet(state, 0);
}
BENCHMARK(BM_BlankSheet1Mx10NoHeaders)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 x 10 cells, each given a short text: the heap per cell of the
// filled sheet ("bytes_per_text_cell") and the time to build and fill it.
void BM_ShortTextSheet100000x10(benchmark::State& state)
{
    const int rows = 100000;
    double heapBytes = 0;
    for (auto _ : state) {
        size_t before = HeapInUse();
        auto grid = std::make_unique<CGridCtrl>();
        grid->SetColumnCount(kCols);
        grid->SetRowCount(rows);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < kCols; ++col)
                grid->SetCellText(row, col, "short");
        heapBytes = static_cast<double>(HeapInUse() - before);
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_text_cell"] = heapBytes / (static_cast<double>(rows) * kCols);
}
BENCHMARK(BM_ShortTextSheet100000x10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
