// Loading a CSV file into a grid that has a window against one that has
// none, under the real platform (Wine or Windows): the load fits the columns
// by measuring every cell's text, and a grid with a window must not pay more
// for it than one without. Prints, in milliseconds, the best of a few loads
// of each kind, the column fitting alone on each, and their ratios.
//
//   csv_window_bench [rows] [repetitions]   (defaults 100000 rows of 10 fields, 3)
//
// The rows follow the rule of bench/grid_csv_bench.cpp: field (r, c) is by
// (r * 10 + c) % 5 a whole number, two Chinese words, a text with quotes and a
// comma, a decimal number or one word. A benchmark, not a test: it asserts
// nothing and is run by hand (a display is needed for the window).
#include "cells/InPlaceEditHooks.h"
#include "cells/GridScrollBarHooks.h"
#include "grid/GridCtrl.h"
#include "platform/DC.h"
#include "platform/Wnd.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int kCols = 10;
const char* const kWords[] = {"中文", "表格", "数据", "abc", "hello world", "价格", "北京", "x"};

double NowMs()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool WriteCsv(const std::string& path, int rows)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = true;
    for (int r = 0; r < rows && ok; ++r) {
        std::string line;
        for (int c = 0; c < kCols; ++c) {
            char text[64];
            switch ((r * kCols + c) % 5) {
            case 0: std::snprintf(text, sizeof text, "%d", r * kCols + c); break;
            case 1: std::snprintf(text, sizeof text, "%s%s", kWords[(r + c) % 8], kWords[c % 8]); break;
            case 2: std::snprintf(text, sizeof text, "\"say \"\"%d\"\", ok\"", r); break;
            case 3: std::snprintf(text, sizeof text, "%.2f", r + c / 100.0); break;
            default: std::snprintf(text, sizeof text, "%s", kWords[r % 8]); break;
            }
            line += text;
            line += c + 1 < kCols ? "," : "\r\n";
        }
        ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    }
    return std::fclose(f) == 0 && ok;
}

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

struct Figures {
    double load = 1e300;
    double fit = 1e300;
};

// The best of `repetitions` loads, and of as many fittings of the loaded sheet.
Figures Measure(CGridCtrl& grid, const std::string& path, int repetitions)
{
    Figures best;
    for (int i = 0; i < repetitions; ++i) {
        const double start = NowMs();
        if (!grid.LoadCSVFile(path.c_str(), ','))
            std::printf("load failed\n");
        best.load = std::min(best.load, NowMs() - start);
        Pump();
        const double fitStart = NowMs();
        grid.AutoSizeColumns(0);
        best.fit = std::min(best.fit, NowMs() - fitStart);
        Pump();
    }
    return best;
}

// The widths a load fitted against the widths measured cell by cell on a
// memory context with no measuring pass (each cell's font made, selected and
// measured on the context itself): the cached widths must change nothing.
// Answers the number of columns that differ.
int CheckAgainstDirectMeasuring(CGridCtrl& grid)
{
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return -1;
    int differing = 0;
    for (int col = 1; col < grid.GetColumnCount(); ++col) {
        int widest = 0;
        for (int row = 1; row < grid.GetRowCount(); ++row) {
            CGridCellBase* pCell = grid.GetCell(row, col);
            if (pCell == nullptr || CString(pCell->GetText()).IsEmpty())
                continue;
            widest = std::max(widest, static_cast<int>(pCell->GetCellExtent(&dc, col).cx));
        }
        if (widest > 0 && widest != grid.GetColumnWidth(col)) {
            std::printf("column %d: fitted %d, measured %d\n", col, grid.GetColumnWidth(col), widest);
            ++differing;
        }
    }
    return differing;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    InstallInPlaceEditHooks();
    InstallGridScrollBarHooks();
    char dir[MAX_PATH];
    const DWORD n = ::GetTempPathA(sizeof dir, dir);
    const std::string path = std::string(n > 0 && n < sizeof dir ? dir : ".\\") + "kivo_csv_window_bench.csv";
    if (!WriteCsv(path, rows)) {
        std::printf("cannot write %s\n", path.c_str());
        return 1;
    }

    CGridCtrl windowless;
    windowless.SetFixedRowCount(1);
    windowless.SetFixedColumnCount(1);
    const Figures bare = Measure(windowless, path, repetitions);

    CWnd host;
    if (!host.CreateEx(0, "KivoCsvBenchHost", "csv bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 840, 640),
                       nullptr, 0)) {
        std::printf("no window (is there a display?)\n");
        return 1;
    }
    host.ShowWindow(SW_SHOW);
    Pump();
    CGridCtrl windowed;
    if (!windowed.Create(CRect(0, 0, 780, 560), &host, 100, WS_CHILD | WS_VISIBLE)) {
        std::printf("no grid window\n");
        return 1;
    }
    windowed.SetFixedRowCount(1);
    windowed.SetFixedColumnCount(1);
    Pump();
    const Figures shown = Measure(windowed, path, repetitions);

    std::printf("cells %d x %d, best of %d\n", rows, kCols, repetitions);
    std::printf("windowless: load %.1f ms, column fitting %.1f ms (%.0f%% of the load)\n", bare.load, bare.fit,
                100.0 * bare.fit / bare.load);
    std::printf("windowed:   load %.1f ms, column fitting %.1f ms (%.0f%% of the load)\n", shown.load, shown.fit,
                100.0 * shown.fit / shown.load);
    std::printf("windowed / windowless load: %.2f\n", shown.load / bare.load);

    // Exactness on a smaller file, both kinds of grid.
    const std::string small = path + ".check.csv";
    if (WriteCsv(small, 3000)) {
        windowless.LoadCSVFile(small.c_str(), ',');
        windowed.LoadCSVFile(small.c_str(), ',');
        const int bad = CheckAgainstDirectMeasuring(windowless) + CheckAgainstDirectMeasuring(windowed);
        std::printf("fitted widths identical to direct measuring: %s\n", bad == 0 ? "yes" : "NO");
        ::DeleteFileA(small.c_str());
    }
    windowed.DestroyWindow();
    host.DestroyWindow();
    ::DeleteFileA(path.c_str());
    return 0;
}
