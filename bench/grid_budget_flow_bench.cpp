// A sheet of short texts at a given size carried through what a script does
// with it, each step in a process limited to 2 GB of address space (the room
// of a 32-bit host): loaded from CSV, sorted, merged, saved and opened again
// (template file and Base64 string, into a fresh control and over the full
// one). Each case runs in a process of its own (this program started again
// with --flow-case=NAME --rows=N); what it builds first is not measured.
// Figures, in the benchmark's counters:
//   seconds   the member's own time
//   peak_MB   the resident high-water mark while the member ran
//   rss_MB    resident memory before it
//   answer    what the member answered (a string's length for a string)
//   rows      the sheet's rows afterwards
// A case whose process dies (memory run out where nothing caught it) shows
// as an error. KIVO_FLOW_ROWS sets the CSV's records (default: the budget,
// 10 columns with the header column).
#include "control/DispInvoke.h"
#include "control/GridPort.h"
#include "control/KivoSheetCtrl.h"
#include "grid/GridCtrl.h"

#include "bench/CaseProcess.h"
#include "bench/MemberCall.h"
#include "bench/ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using benchmem::ResetPeakResident;
using benchmem::StatusBytes;

using benchcall::Call;

long Records()
{
    const char* rows = std::getenv("KIVO_FLOW_ROWS");
    return rows != nullptr ? std::atol(rows) : static_cast<long>(GRID_MAX_CELLS / 10) - 1;
}

std::string CsvPath() { return "/tmp/kivo_flow_" + std::to_string(Records()) + ".csv"; }
std::string TemplatePath() { return "/tmp/kivo_flow_" + std::to_string(getpid()) + ".kvx"; }

// The CSV: records of 9 short texts.
bool MakeCsv()
{
    const std::string path = CsvPath();
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const long records = Records();
    for (long r = 0; r < records; ++r) {
        for (int c = 0; c < 9; ++c)
            std::fprintf(f, c == 0 ? "t%ld.%d" : ",t%ld.%d", (r * 7919L) % 1000003L, c);
        std::fputs("\r\n", f);
    }
    return std::fclose(f) == 0;
}

std::unique_ptr<CKivoSheetCtrl> Loaded()
{
    auto ctl = std::make_unique<CKivoSheetCtrl>();
    if (Call(*ctl, "GridOpenCSVFile", {CsvPath().c_str()}) != 1) {
        std::printf("-1 0 0 -1 0\n");
        std::exit(0);
    }
    return ctl;
}

struct Case {
    // Builds what the member works on; the member, measured.
    std::function<std::unique_ptr<CKivoSheetCtrl>()> build;
    std::function<long(CKivoSheetCtrl&)> member;
};

CString g_base64;

const std::map<std::string, Case>& Cases()
{
    static const std::map<std::string, Case> cases = {
        {"csv_load", {[] { return std::make_unique<CKivoSheetCtrl>(); },
                      [](CKivoSheetCtrl& c) { return Call(c, "GridOpenCSVFile", {CsvPath().c_str()}); }}},
        {"sort", {Loaded, [](CKivoSheetCtrl& c) { return Call(c, "GridSortColumn", {1, 1}); }}},
        {"merge", {Loaded,
                   [](CKivoSheetCtrl& c) {
                       const long rows = c.GetGrid()->GetGridCtrl()->GetRowCount();
                       const long cols = c.GetGrid()->GetGridCtrl()->GetColumnCount();
                       return Call(c, "GridMergeCells", {1, 1, rows - 1, cols - 1});
                   }}},
        {"save_file", {Loaded, [](CKivoSheetCtrl& c) { return Call(c, "GridSaveFile", {TemplatePath().c_str(), ""}); }}},
        {"open_file_fresh",
         {[] {
              {
                  auto full = Loaded();
                  Call(*full, "GridSaveFile", {TemplatePath().c_str(), ""});
              }
              malloc_trim(0);
              return std::make_unique<CKivoSheetCtrl>();
          },
          [](CKivoSheetCtrl& c) { return Call(c, "GridOpenFile", {TemplatePath().c_str(), ""}); }}},
        {"open_file_over_full",
         {[] {
              auto full = Loaded();
              Call(*full, "GridSaveFile", {TemplatePath().c_str(), ""});
              return full;
          },
          [](CKivoSheetCtrl& c) { return Call(c, "GridOpenFile", {TemplatePath().c_str(), ""}); }}},
        {"save_base64", {Loaded, [](CKivoSheetCtrl& c) { return Call(c, "GridSaveBase64String", {""}); }}},
        {"open_base64_fresh",
         {[] {
              {
                  auto full = Loaded();
                  Call(*full, "GridSaveBase64String", {""});
                  g_base64 = benchcall::LastText();
                  benchcall::LastText() = CString();
              }
              malloc_trim(0);
              return std::make_unique<CKivoSheetCtrl>();
          },
          [](CKivoSheetCtrl& c) { return Call(c, "GridOpenBase64String", {g_base64.GetString(), ""}); }}},
        {"open_base64_over_full",
         {[] {
              auto full = Loaded();
              Call(*full, "GridSaveBase64String", {""});
              g_base64 = benchcall::LastText();
              benchcall::LastText() = CString();
              return full;
          },
          [](CKivoSheetCtrl& c) { return Call(c, "GridOpenBase64String", {g_base64.GetString(), ""}); }}},
    };
    return cases;
}

int RunCase(const std::string& name)
{
    auto found = Cases().find(name);
    if (found == Cases().end())
        return 2;
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = rlim_t(2) << 30;
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 3;
    std::unique_ptr<CKivoSheetCtrl> ctl = found->second.build();
    malloc_trim(0);
    const double rss = StatusBytes("VmRSS:");
    const bool peakKnown = ResetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    const long answer = found->second.member(*ctl);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double peak = peakKnown ? StatusBytes("VmHWM:") : -1;
    std::printf("%.3f %.1f %.1f %ld %d\n", seconds, rss / 1048576.0, peak / 1048576.0, answer,
                ctl->GetGrid()->GetGridCtrl()->GetRowCount());
    std::fflush(stdout);
    std::remove(TemplatePath().c_str());
    std::_Exit(0);   // the sheet is not taken down: its time is no step's
}

void Measure(benchmark::State& state, const char* name)
{
    double figures[5] = {};
    for (auto _ : state) {
        if (!MakeCsv()) {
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
