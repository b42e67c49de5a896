// The calls that lean on the tables keyed by cells, and auto-size
// (bench/CellKeyScenarios.h says what each does; binding_fill_bench times the
// grouped fill), at 10,000, 20,000
// and 40,000 rows, so that their growth shows whether each stays linear (a
// table whose keys all fell into one bucket grows four times per doubling).
// Only the call is timed; a sheet or result that is not what it should be
// fails its benchmark.
#include "bench/CellKeyScenarios.h"

#include <benchmark/benchmark.h>

namespace {

using namespace cellkeys;

template <class Run>
void Timed(benchmark::State& state, Run run)
{
    for (auto _ : state) {
        Stopwatch watch;
        if (const char* error = run(static_cast<int>(state.range(0)), watch)) {
            state.SkipWithError(error);
            return;
        }
        state.SetIterationTime(watch.seconds);
    }
}

void BM_SelectRange(benchmark::State& state) { Timed(state, SelectRange); }
void BM_MergeRange(benchmark::State& state) { Timed(state, MergeRange); }
void BM_PasteTextRange(benchmark::State& state) { Timed(state, PasteTextRange); }
void BM_OpenTemplateFormulaPerRow(benchmark::State& state) { Timed(state, OpenTemplateFormulaPerRow); }
void BM_RunningTotalEdit(benchmark::State& state) { Timed(state, RunningTotalEdit); }
void BM_WrapColumnOverTallBlock(benchmark::State& state) { Timed(state, WrapColumnOverTallBlock); }

#define KIVO_BY_ROWS(name) \
    BENCHMARK(name)->Arg(10000)->Arg(20000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
KIVO_BY_ROWS(BM_SelectRange);
KIVO_BY_ROWS(BM_MergeRange);
KIVO_BY_ROWS(BM_PasteTextRange);
KIVO_BY_ROWS(BM_OpenTemplateFormulaPerRow);
KIVO_BY_ROWS(BM_RunningTotalEdit);
KIVO_BY_ROWS(BM_WrapColumnOverTallBlock);

template <FitState kind>
void BM_AutoSize(benchmark::State& state)
{
    Timed(state, [](int rows, Stopwatch& watch) { return AutoSizeSheet(rows, kind, watch); });
}
#define KIVO_FIT(kind) \
    BENCHMARK_TEMPLATE(BM_AutoSize, kind)->Arg(32767)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
KIVO_FIT(kFresh);
KIVO_FIT(kTallBlock);
KIVO_FIT(kHiddenRows);
KIVO_FIT(kWindowTallBlock);

}  // namespace
