// The sheet's cell budget: how long the members that grow or walk the whole
// sheet take on the largest sheet the budget allows, and how much memory they
// need, each beside its baseline.
//
// Every case runs in a process of its own (this program started again with
// --budget-case=NAME), so that one case's memory never shows in another's.
// The sheet is built through the control's members as a script builds it
// (a header row and column, 8 columns, then RowSetCount), and the member
// measured is called the same way. Figures, in the benchmark's counters:
//   seconds       the member's own time
//   rss_MB        resident memory of the process before the member (the
//                 baseline: the sheet as it stands)
//   peak_MB       the resident high-water mark while the member ran
//                 (/proc/self/clear_refs resets it before the member)
//   made_before   cells the sheet had made before the member, made_after
//                 after it: a blank slot the member made shows here
//   answer        what the member answered
// The counts past the budget show their baseline in the same run: the
// refused count beside the count at the budget.
#include "control/DispInvoke.h"
#include "control/GridPort.h"
#include "control/KivoSheetCtrl.h"
#include "grid/GridCtrl.h"
#include "platform/Printer.h"

#include "bench/CaseProcess.h"
#include "bench/MemberCall.h"
#include "bench/ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using benchmem::ResetPeakResident;
using benchmem::StatusBytes;

const int kCols = 8;
const int kBudgetRows = static_cast<int>(GRID_MAX_CELLS / kCols);

using benchcall::Call;

CGridCtrl& Engine(CKivoSheetCtrl& ctl)
{
    return *ctl.GetGrid()->GetGridCtrl();
}

long long MadeCells(CGridCtrl& grid)
{
    long long made = 0;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            made += grid.GetCellIfMade(row, col) != nullptr ? 1 : 0;
    return made;
}

std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/kivo_budget_bench_" + std::to_string(getpid()) + name;
}

// A sheet as a script starts one: a header row and column, kCols columns.
void StartSheet(CKivoSheetCtrl& ctl, long rows = 2, long cols = kCols)
{
    Call(ctl, "ColumnSetCount", {cols});
    Call(ctl, "RowSetCount", {2});
    Call(ctl, "RowSetFixedCount", {1});
    Call(ctl, "ColumnSetFixedCount", {1});
    if (rows != 2)
        Call(ctl, "RowSetCount", {rows});
}

struct Case {
    std::function<void(CKivoSheetCtrl&)> build;     // not measured
    std::function<long(CKivoSheetCtrl&)> member;    // measured
};

const std::map<std::string, Case>& Cases()
{
    static const std::map<std::string, Case> cases = {
        // The counts.
        {"count_at_budget", {[](CKivoSheetCtrl& c) { StartSheet(c); },
                             [](CKivoSheetCtrl& c) { return Call(c, "RowSetCount", {kBudgetRows}); }}},
        {"count_past_budget", {[](CKivoSheetCtrl& c) { StartSheet(c); },
                               [](CKivoSheetCtrl& c) { return Call(c, "RowSetCount", {kBudgetRows + 1}); }}},
        {"count_16777216_rows", {[](CKivoSheetCtrl& c) { StartSheet(c); },
                                 [](CKivoSheetCtrl& c) { return Call(c, "RowSetCount", {16777216}); }}},
        {"column_insert_3706", {[](CKivoSheetCtrl& c) { StartSheet(c, 3000); },
                                [](CKivoSheetCtrl& c) { return Call(c, "ColumnInsert", {2, 3706, 0}); }}},
        {"column_insert_past_budget", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                                       [](CKivoSheetCtrl& c) { return Call(c, "ColumnInsert", {2, 3706, 0}); }}},
        {"row_insert_to_budget", {[](CKivoSheetCtrl& c) { StartSheet(c, 2); },
                                  [](CKivoSheetCtrl& c) { return Call(c, "RowInsert", {1, kBudgetRows - 2, 0}); }}},
        // The whole-sheet members on the sheet at the budget.
        {"autosize_rows", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                           [](CKivoSheetCtrl& c) { return Call(c, "GridAutoSizeRows"); }}},
        {"autosize_cols", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                           [](CKivoSheetCtrl& c) { return Call(c, "GridAutoSizeCols"); }}},
        {"autosize_all", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                          [](CKivoSheetCtrl& c) { return Call(c, "GridAutoSizeAll"); }}},
        {"reset_fixed_rows", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                              [](CKivoSheetCtrl& c) { return Call(c, "RowResetFixed"); }}},
        {"reset_fixed_cols", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                              [](CKivoSheetCtrl& c) { return Call(c, "ColumnResetFixed"); }}},
        {"more_fixed_lines", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                              [](CKivoSheetCtrl& c) {
                                  return Call(c, "RowSetFixedCount", {3}) + Call(c, "ColumnSetFixedCount", {3});
                              }}},
        {"hide_lines", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                        [](CKivoSheetCtrl& c) {
                            return Call(c, "RowSetHide", {kBudgetRows / 2, 1}) + Call(c, "ColumnSetHide", {3, 1});
                        }}},
        {"sort_blank_column", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                               [](CKivoSheetCtrl& c) { return Call(c, "GridSortColumn", {3, 1}); }}},
        {"clear_all_data", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                            [](CKivoSheetCtrl& c) { return Call(c, "GridClearAllDatas"); }}},
        {"save_file", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                       [](CKivoSheetCtrl& c) {
                           const std::string path = TempPath(".kvx");
                           const long answer = Call(c, "GridSaveFile", {path.c_str(), ""});
                           std::remove(path.c_str());
                           return answer;
                       }}},
        {"save_csv_file", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                           [](CKivoSheetCtrl& c) {
                               const std::string path = TempPath(".csv");
                               const long answer = Call(c, "GridSaveCSVFile", {path.c_str()});
                               std::remove(path.c_str());
                               return answer;
                           }}},
        {"print_pages", {[](CKivoSheetCtrl& c) { StartSheet(c, kBudgetRows); },
                         [](CKivoSheetCtrl& c) {
                             PrinterMetrics metrics;
                             metrics.nDpiX = metrics.nDpiY = 300;
                             metrics.nPageWidth = 2480;
                             metrics.nPageHeight = 3508;
                             CGridCtrl& grid = Engine(c);
                             grid.OnBeginPrinting(metrics, FALSE, 96);
                             const long pages = grid.GetPrintPageCount();
                             grid.OnEndPrinting();
                             return pages;
                         }}},
        // The sort of a sheet of 10 columns at the budget with one filled
        // column (a header row and column around it).
        {"sort_budget_x10_one_filled_column",
         {[](CKivoSheetCtrl& c) {
              const int rows = static_cast<int>(GRID_MAX_CELLS / 11);
              StartSheet(c, rows, 11);
              CGridCtrl& grid = Engine(c);
              for (int row = 1; row < rows; ++row)
                  grid.SetCellValue(row, 1, static_cast<double>((row * 7919LL) % 1000003));
          },
          [](CKivoSheetCtrl& c) { return Call(c, "GridSortColumn", {1, 1}); }}},
    };
    return cases;
}

// Runs one case in this process and prints its figures on one line.
int RunCase(const std::string& name)
{
    auto found = Cases().find(name);
    if (found == Cases().end())
        return 2;
    CKivoSheetCtrl ctl;
    found->second.build(ctl);
    CGridCtrl& grid = Engine(ctl);
    malloc_trim(0);
    const long long madeBefore = MadeCells(grid);
    const double rss = StatusBytes("VmRSS:");
    const bool peakKnown = ResetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    const long answer = found->second.member(ctl);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double peak = peakKnown ? StatusBytes("VmHWM:") : -1;
    const long long madeAfter = MadeCells(grid);
    std::printf("%.6f %.1f %.1f %lld %lld %ld %d %d\n", seconds, rss / 1048576.0, peak / 1048576.0, madeBefore,
                madeAfter, answer, grid.GetRowCount(), grid.GetColumnCount());
    std::fflush(stdout);
    return 0;
}

// Starts this program again for one case and reads its figures.
void Measure(benchmark::State& state, const char* name)
{
    double figures[8] = {};
    for (auto _ : state) {
        if (!benchcase::ReadFigures(std::string("--budget-case=") + name, figures, 8)) {
            state.SkipWithError("the case failed");
            return;
        }
        state.SetIterationTime(figures[0]);
    }
    state.counters["seconds"] = figures[0];
    state.counters["rss_MB"] = figures[1];
    state.counters["peak_MB"] = figures[2];
    state.counters["made_before"] = figures[3];
    state.counters["made_after"] = figures[4];
    state.counters["answer"] = figures[5];
    state.counters["rows"] = figures[6];
    state.counters["cols"] = figures[7];
}

#define BUDGET_CASE(name)                                                                                    \
    void BM_Budget_##name(benchmark::State& state) { Measure(state, #name); }                               \
    BENCHMARK(BM_Budget_##name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)

BUDGET_CASE(count_at_budget);
BUDGET_CASE(count_past_budget);
BUDGET_CASE(count_16777216_rows);
BUDGET_CASE(column_insert_3706);
BUDGET_CASE(column_insert_past_budget);
BUDGET_CASE(row_insert_to_budget);
BUDGET_CASE(autosize_rows);
BUDGET_CASE(autosize_cols);
BUDGET_CASE(autosize_all);
BUDGET_CASE(reset_fixed_rows);
BUDGET_CASE(reset_fixed_cols);
BUDGET_CASE(more_fixed_lines);
BUDGET_CASE(hide_lines);
BUDGET_CASE(sort_blank_column);
BUDGET_CASE(clear_all_data);
BUDGET_CASE(save_file);
BUDGET_CASE(save_csv_file);
BUDGET_CASE(print_pages);
BUDGET_CASE(sort_budget_x10_one_filled_column);

}  // namespace

int main(int argc, char** argv)
{
    return benchcase::Main(argc, argv, "--budget-case=", RunCase);
}
