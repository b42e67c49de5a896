// A cut waiting on the clipboard while rows are inserted into it and deleted
// from it, the paste that completes it, and rows deleted one at a time from
// the end of a sheet, with merged blocks and without. Every case runs at N
// and at 4N; the "per_item" counter (time per insert, delete or carried
// formula) stays about the same when the cost grows linearly.
//
// The cut block is B1:C<N> of a sheet with one fixed row and column: B holds
// numbers, C formulas over B ("=B<r>+1", carried by the cut). 1,000 formulas
// outside it read the block from before the cut. N single rows are then
// inserted between the block's rows, one after each (each insert splits the
// block), and deleted again; the paste lands at E1.
//
// An insert or delete also renumbers the row headers below it, which costs
// the rows below whether a cut waits or not: the inserts and deletes run a
// second time with the cut forgotten (a copy of another cell took the
// clipboard), and the difference between the two is what the waiting cut
// costs.
#include "grid/GridCtrl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const int kOutside = 1000;

// The sheet and its cut; nOutside formulas outside the block read it.
// Without bWaiting the cut is forgotten again, the sheet left as it was.
std::unique_ptr<CGridCtrl> CutSheet(int n, int nOutside, bool bWaiting = true)
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    grid->SetColumnCount(8);
    grid->SetRowCount(n + 1);
    char text[48];
    for (int r = 1; r <= n; ++r) {
        grid->GetCell(r, 2)->SetValue(r);
        std::snprintf(text, sizeof(text), "=B%d+1", r);
        grid->SetCellFormula(r, 3, text);
    }
    for (int i = 0; i < nOutside && i < n; ++i) {
        std::snprintf(text, sizeof(text), "=B%d*2", 1 + i * (n / nOutside > 0 ? n / nOutside : 1));
        grid->SetCellFormula(1 + i, 7, text);
    }
    grid->SetSelectedRange(1, 2, n, 3);
    grid->OnEditCut();
    if (!bWaiting) {
        grid->SetSelectedRange(1, 7, 1, 7);
        grid->OnEditCopy();
        grid->SetSelectedRange(1, 2, n, 3);   // the selection a cut leaves
    }
    return grid;
}

// Row 2 + 2i: just after the block's i-th row, as the rows stand by then.
void InsertBetween(CGridCtrl& grid, int n)
{
    for (int i = 0; i < n; ++i)
        grid.InsertRows(2 + 2 * i, 1, FALSE);
}

// The time per item of the N each iteration handles.
void CountPerItem(benchmark::State& state, int n)
{
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// N and 4N, with the cut waiting and without.
void WaitingAndNot(benchmark::internal::Benchmark* b)
{
    for (int waits : {1, 0})
        for (int n : {4096, 16384})
            b->Args({n, waits});
}

// Arguments: N, and whether the cut waits.
void BM_InsertIntoWaitingCut(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = CutSheet(n, 0, state.range(1) != 0);
        state.ResumeTiming();
        InsertBetween(*grid, n);
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    CountPerItem(state, n);
}
BENCHMARK(BM_InsertIntoWaitingCut)
    ->Apply(WaitingAndNot)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_DeleteFromWaitingCut(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = CutSheet(n, 0, state.range(1) != 0);
        InsertBetween(*grid, n);
        state.ResumeTiming();
        // The inserted rows, last first: each stands between two of the block's.
        for (int i = n - 1; i >= 0; --i)
            grid->DeleteRows(2 + 2 * i, 1);
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    CountPerItem(state, n);
}
BENCHMARK(BM_DeleteFromWaitingCut)
    ->Apply(WaitingAndNot)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The paste after the N inserts: N carried formulas, 1,000 outside.
void BM_PasteWaitingCut(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = CutSheet(n, kOutside);
        InsertBetween(*grid, n);
        grid->SetSelectedRange(1, 5, 1, 5);
        state.ResumeTiming();
        grid->OnEditPaste();
        state.PauseTiming();
        char expected[48];
        std::snprintf(expected, sizeof(expected), "=E%d+1", n);
        if (std::strcmp(grid->GetCellFormula(n, 6), expected) != 0)
            state.SkipWithError("the paste did not land as a move");
        grid.reset();
        state.ResumeTiming();
    }
    CountPerItem(state, n);
}
BENCHMARK(BM_PasteWaitingCut)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond)->Iterations(1);

// N rows x 10 columns; with merges, a block of 2 x 3 cells every 10 rows.
// The rows are deleted one at a time from the end, down to the fixed row.
void BM_DeleteLastRowsOneByOne(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool merges = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<CGridCtrl>();
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        grid->SetColumnCount(10);
        grid->SetRowCount(n + 1);
        if (merges) {
            for (int r = 1; r + 1 <= n; r += 10)
                grid->MergeCells(r, 1 + (r / 10) % 7, r + 1, 3 + (r / 10) % 7);
        }
        state.ResumeTiming();
        for (int r = n; r >= 1; --r)
            grid->DeleteRows(r, 1);
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    CountPerItem(state, n);
}
BENCHMARK(BM_DeleteLastRowsOneByOne)
    ->Args({10000, 0})
    ->Args({40000, 0})
    ->Args({10000, 1})
    ->Args({40000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
