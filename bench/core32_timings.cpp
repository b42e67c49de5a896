// The scenarios of grid_cell_keys_bench (bench/CellKeyScenarios.h) timed
// without Google Benchmark, for the 32-bit native tree (run it through
// scripts/native32-exec). Prints one line per scenario and size:
//   core32_timings [rows...]        (default 10000 20000 40000)
// The growth from one size to its double shows whether a call stays linear.
#include "bench/CellKeyScenarios.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    using namespace cellkeys;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {10000, 20000, 40000};
    struct Named {
        const char* name;
        const char* (*run)(int, Stopwatch&);
    };
    const Named scenarios[] = {
        {"select_range", SelectRange},
        {"merge_range", MergeRange},
        {"paste_text_range", PasteTextRange},
        {"open_template_formula_per_row", OpenTemplateFormulaPerRow},
        {"running_total_edit", RunningTotalEdit},
        {"grouped_fill", GroupedFill},
        {"wrap_column_over_tall_block", WrapColumnOverTallBlock},
        {"autosize_fresh", [](int rows, Stopwatch& w) { return AutoSizeSheet(rows, kFresh, w); }},
        {"autosize_tall_block", [](int rows, Stopwatch& w) { return AutoSizeSheet(rows, kTallBlock, w); }},
        {"autosize_hidden_rows", [](int rows, Stopwatch& w) { return AutoSizeSheet(rows, kHiddenRows, w); }},
        {"autosize_window_tall_block", [](int rows, Stopwatch& w) { return AutoSizeSheet(rows, kWindowTallBlock, w); }},
    };
    int failed = 0;
    for (const Named& s : scenarios) {
        for (int rows : sizes) {
            Stopwatch watch;
            const char* error = s.run(rows, watch);
            if (error != nullptr) {
                ++failed;
                std::printf("%-32s %7d rows  FAILED: %s\n", s.name, rows, error);
            } else {
                std::printf("%-32s %7d rows  %10.3f s\n", s.name, rows, watch.seconds);
            }
            std::fflush(stdout);
        }
    }
    return failed == 0 ? 0 : 1;
}
