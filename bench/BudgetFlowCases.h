// The budget flow: a sheet of short texts at a given size carried through
// what a script does with it: loaded from CSV, sorted, merged, saved and
// opened again (template file and Base64 string, into a fresh control and
// over the full one). Each case runs in a process of its own; what it builds
// first is not measured, only the member. Shared by the Google Benchmark
// program (grid_budget_flow_bench.cpp, 64-bit) and the plain driver of the
// 32-bit tree (core32_flow.cpp), which measure memory each their own way.
//
// One case prints one line:
//   seconds before_MB peak_MB answer rows [more]
// the member's own time, the memory before it and the most while it ran (as
// the program's meter counts it), what the member answered (a string's
// length for a string), the sheet's rows afterwards and what else the meter
// counts. A CSV that does not
// load prints "-1 0 0 -1 0". KIVO_FLOW_ROWS sets the CSV's records
// (default: the budget, 10 columns with the header column).
#pragma once

#include "control/DispInvoke.h"
#include "control/GridPort.h"
#include "control/KivoSheetCtrl.h"
#include "grid/GridCtrl.h"
#include "platform/System.h"

#include "bench/MemberCall.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace budgetflow {

using benchcall::Call;

inline long Records()
{
    const char* rows = std::getenv("KIVO_FLOW_ROWS");
    return rows != nullptr ? std::atol(rows) : static_cast<long>(GRID_MAX_CELLS / 10) - 1;
}

inline std::string CsvPath() { return "/tmp/kivo_flow_" + std::to_string(Records()) + ".csv"; }
inline std::string TemplatePath() { return "/tmp/kivo_flow_" + std::to_string(getpid()) + ".kvx"; }
// The loaded sheet's template and Base64 string, made once per size by an
// earlier process (Prepare) for the opens into a fresh control, so that
// such a case's process does nothing before the open but hold its input.
inline std::string PreparedTemplatePath() { return "/tmp/kivo_flow_" + std::to_string(Records()) + ".kvx"; }
inline std::string PreparedBase64Path() { return "/tmp/kivo_flow_" + std::to_string(Records()) + ".b64"; }
// Whether the fresh opens take the prepared inputs (KIVO_FLOW_PREPARED set):
// otherwise their process loads the CSV and saves first, and the room a
// case needs is then that of the load too.
inline bool UsePrepared() { return std::getenv("KIVO_FLOW_PREPARED") != nullptr; }

// The CSV: records of 9 short texts. Made once per size under a temporary
// name and renamed, so a run cut short leaves no half file to be taken later.
inline bool MakeCsv()
{
    const std::string path = CsvPath();
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    const std::string temporary = path + "." + std::to_string(getpid());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr)
        return false;
    const long records = Records();
    bool ok = true;
    for (long r = 0; r < records && ok; ++r) {
        for (int c = 0; c < 9 && ok; ++c)
            ok = std::fprintf(f, c == 0 ? "t%ld.%d" : ",t%ld.%d", (r * 7919L) % 1000003L, c) > 0;
        ok = ok && std::fputs("\r\n", f) >= 0;
    }
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

inline bool Exists(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f != nullptr)
        std::fclose(f);
    return f != nullptr;
}

// The line of a case whose sheet could not be built, and its end.
[[noreturn]] inline void NoSheet()
{
    std::printf("-1 0 0 -1 0\n");
    std::fflush(stdout);
    std::_Exit(0);
}

inline std::unique_ptr<CKivoSheetCtrl> Loaded()
{
    auto ctl = std::make_unique<CKivoSheetCtrl>();
    if (Call(*ctl, "GridOpenCSVFile", {CsvPath().c_str()}) != 1)
        NoSheet();
    return ctl;
}

// The loaded sheet in a control with its window, as a form shows it.
inline std::unique_ptr<CKivoSheetCtrl> LoadedInWindow()
{
    static CWnd host;
    auto ctl = Loaded();
    const CRect rect(0, 0, 640, 480);
    if (!host.CreateEx(0, "KivoFlowHost", "host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect, nullptr, 0) ||
        !ctl->CreateControl(host.GetSafeHwnd(), rect))
        NoSheet();
    PlatformPumpMessages();
    return ctl;
}

struct Case {
    const char* name;
    // Builds what the member works on; the member, measured.
    std::function<std::unique_ptr<CKivoSheetCtrl>()> build;
    std::function<long(CKivoSheetCtrl&)> member;
};

inline CString& Base64Text()
{
    static CString text;
    return text;
}

// The control's Base64 string of the loaded sheet, kept for the open.
inline std::unique_ptr<CKivoSheetCtrl> LoadedAndSavedAsBase64()
{
    auto full = Loaded();
    Call(*full, "GridSaveBase64String", {""});
    // Moved, not copied: an emptied string would keep its room.
    Base64Text() = std::move(benchcall::LastText());
    benchcall::LastText() = CString();
    return full;
}

// Writes bytes to path through a temporary name.
inline bool WriteWhole(const std::string& path, const char* bytes, size_t size)
{
    const std::string temporary = path + "." + std::to_string(getpid());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = size == 0 || std::fwrite(bytes, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

// Makes the prepared template and Base64 string of the loaded sheet (each
// through a temporary name) unless they are there.
inline bool Prepare()
{
    if (Exists(PreparedTemplatePath()) && Exists(PreparedBase64Path()))
        return true;
    auto full = std::make_unique<CKivoSheetCtrl>();
    if (Call(*full, "GridOpenCSVFile", {CsvPath().c_str()}) != 1)
        return false;
    const std::string temporary = PreparedTemplatePath() + "." + std::to_string(getpid()) + ".kvx";
    if (Call(*full, "GridSaveFile", {temporary.c_str(), ""}) != 1 ||
        std::rename(temporary.c_str(), PreparedTemplatePath().c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    if (Call(*full, "GridSaveBase64String", {""}) <= 0)
        return false;
    const CString& text = benchcall::LastText();
    return WriteWhole(PreparedBase64Path(), text.GetString(), static_cast<size_t>(text.GetLength()));
}

// The prepared Base64 string read into the caller's string.
inline bool ReadPreparedBase64()
{
    std::FILE* f = std::fopen(PreparedBase64Path().c_str(), "rb");
    if (f == nullptr)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size > 0 && size < 0x7FFFFFFF && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        char* buffer = Base64Text().GetBufferSetLength(static_cast<int>(size));
        ok = std::fread(buffer, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
        Base64Text().ReleaseBuffer(ok ? static_cast<int>(size) : 0);
    }
    std::fclose(f);
    return ok;
}

// The cases in the order a run takes them.
inline const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"csv_load", [] { return std::make_unique<CKivoSheetCtrl>(); },
         [](CKivoSheetCtrl& c) { return Call(c, "GridOpenCSVFile", {CsvPath().c_str()}); }},
        {"sort", Loaded, [](CKivoSheetCtrl& c) { return Call(c, "GridSortColumn", {1, 1}); }},
        {"merge", Loaded,
         [](CKivoSheetCtrl& c) {
             const long rows = c.GetGrid()->GetGridCtrl()->GetRowCount();
             const long cols = c.GetGrid()->GetGridCtrl()->GetColumnCount();
             return Call(c, "GridMergeCells", {1, 1, rows - 1, cols - 1});
         }},
        // With the window: the block also takes its owner's look, and the
        // repaint that follows runs before the host's next call.
        {"merge_in_window", LoadedInWindow,
         [](CKivoSheetCtrl& c) {
             const long rows = c.GetGrid()->GetGridCtrl()->GetRowCount();
             const long cols = c.GetGrid()->GetGridCtrl()->GetColumnCount();
             const long answer = Call(c, "GridMergeCells", {1, 1, rows - 1, cols - 1});
             PlatformPumpMessages();
             return answer;
         }},
        {"save_file", Loaded, [](CKivoSheetCtrl& c) { return Call(c, "GridSaveFile", {TemplatePath().c_str(), ""}); }},
        {"open_file_fresh",
         [] {
             if (UsePrepared()) {
                 if (!Exists(PreparedTemplatePath()))
                     NoSheet();
                 return std::make_unique<CKivoSheetCtrl>();
             }
             {
                 auto full = Loaded();
                 Call(*full, "GridSaveFile", {TemplatePath().c_str(), ""});
             }
             malloc_trim(0);
             return std::make_unique<CKivoSheetCtrl>();
         },
         [](CKivoSheetCtrl& c) {
             const std::string path = UsePrepared() ? PreparedTemplatePath() : TemplatePath();
             return Call(c, "GridOpenFile", {path.c_str(), ""});
         }},
        {"open_file_over_full",
         [] {
             auto full = Loaded();
             Call(*full, "GridSaveFile", {TemplatePath().c_str(), ""});
             return full;
         },
         [](CKivoSheetCtrl& c) { return Call(c, "GridOpenFile", {TemplatePath().c_str(), ""}); }},
        {"save_base64", Loaded, [](CKivoSheetCtrl& c) { return Call(c, "GridSaveBase64String", {""}); }},
        {"open_base64_fresh",
         [] {
             if (UsePrepared()) {
                 if (!ReadPreparedBase64())
                     NoSheet();
                 return std::make_unique<CKivoSheetCtrl>();
             }
             LoadedAndSavedAsBase64().reset();
             malloc_trim(0);
             return std::make_unique<CKivoSheetCtrl>();
         },
         [](CKivoSheetCtrl& c) { return Call(c, "GridOpenBase64String", {Base64Text().GetString(), ""}); }},
        {"open_base64_over_full", LoadedAndSavedAsBase64,
         [](CKivoSheetCtrl& c) { return Call(c, "GridOpenBase64String", {Base64Text().GetString(), ""}); }},
    };
    return cases;
}

// What a program counts of its own memory around the member, in bytes.
class Meter {
public:
    virtual ~Meter() = default;
    // Right before the member: the figure now; starts watching for the peak.
    virtual double Before() = 0;
    // Right after it: the most while it ran, -1 when unknown.
    virtual double Peak() = 0;
    // Further figures for the end of the line (" 12.5"), none by default.
    virtual std::string More() { return std::string(); }
};

// Builds the case `name`, runs its member under `meter`, prints its line and
// ends the process (the sheet is not taken down: its time is no step's).
// Answers 2 when there is no such case.
inline int RunCase(const std::string& name, Meter& meter)
{
    const Case* found = nullptr;
    for (const Case& c : Cases()) {
        if (name == c.name)
            found = &c;
    }
    if (found == nullptr)
        return 2;
    std::unique_ptr<CKivoSheetCtrl> ctl = found->build();
    malloc_trim(0);
    const double before = meter.Before();
    const auto start = std::chrono::steady_clock::now();
    const long answer = found->member(*ctl);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double peak = meter.Peak();
    std::printf("%.3f %.1f %.1f %ld %d%s\n", seconds, before / 1048576.0, peak < 0 ? -1.0 : peak / 1048576.0, answer,
                ctl->GetGrid()->GetGridCtrl()->GetRowCount(), meter.More().c_str());
    std::fflush(stdout);
    std::remove(TemplatePath().c_str());
    std::_Exit(0);
}

}  // namespace budgetflow
