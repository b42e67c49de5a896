// The budget flow (bench/BudgetFlowCases.h) at a given size, each step in a
// process limited to 2 GB of address space (the room of a 32-bit host). Each
// case runs in a process of its own (this program started again with
// --flow-case=NAME); what it builds first is not measured.
// Figures, in the benchmark's counters:
//   seconds   the member's own time
//   peak_MB   the resident high-water mark while the member ran
//   rss_MB    resident memory before it
//   answer    what the member answered (a string's length for a string)
//   rows      the sheet's rows afterwards
// A case whose process dies (memory run out where nothing caught it) shows
// as an error. KIVO_FLOW_ROWS sets the CSV's records (default: the budget).
// The same cases in the 32-bit tree, with the address space counted: the
// driver bench/core32-flow.
#include "bench/BudgetFlowCases.h"
#include "bench/CaseProcess.h"
#include "bench/ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

namespace {

// Resident memory: the size before, the high-water mark after.
class ResidentMeter : public budgetflow::Meter {
public:
    double Before() override
    {
        const double rss = benchmem::StatusBytes("VmRSS:");
        peakKnown_ = benchmem::ResetPeakResident();
        return rss;
    }
    double Peak() override { return peakKnown_ ? benchmem::StatusBytes("VmHWM:") : -1; }

private:
    bool peakKnown_ = false;
};

int RunCase(const std::string& name)
{
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = rlim_t(2) << 30;
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 3;
    ResidentMeter meter;
    return budgetflow::RunCase(name, meter);
}

void Measure(benchmark::State& state, const char* name)
{
    double figures[5] = {};
    for (auto _ : state) {
        if (!budgetflow::MakeCsv()) {
            state.SkipWithError("no CSV");
            return;
        }
        if (!benchcase::ReadFigures(std::string("--flow-case=") + name, figures, 5)) {
            state.SkipWithError("the case's process died");
            return;
        }
        state.SetIterationTime(figures[0] > 0 ? figures[0] : 0);
    }
    state.counters["seconds"] = figures[0];
    state.counters["rss_MB"] = figures[1];
    state.counters["peak_MB"] = figures[2];
    state.counters["answer"] = figures[3];
    state.counters["rows"] = figures[4];
}

#define FLOW_CASE(name)                                                                                      \
    void BM_Flow_##name(benchmark::State& state) { Measure(state, #name); }                                 \
    BENCHMARK(BM_Flow_##name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)

FLOW_CASE(csv_load);
FLOW_CASE(sort);
FLOW_CASE(merge);
FLOW_CASE(merge_in_window);
FLOW_CASE(save_file);
FLOW_CASE(open_file_fresh);
FLOW_CASE(open_file_over_full);
FLOW_CASE(save_base64);
FLOW_CASE(open_base64_fresh);
FLOW_CASE(open_base64_over_full);

}  // namespace

int main(int argc, char** argv)
{
    return benchcase::Main(argc, argv, "--flow-case=", RunCase);
}
