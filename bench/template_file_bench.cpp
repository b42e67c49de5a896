// Template files: a sheet of 100,000 rows x 10 columns (Chinese texts,
// numbers, 20 formats, merged blocks) saved to memory and to a file, opened
// from both, and carried as a Base64 string; and a sheet of 100,000 cells
// opened. The open reports the heap the loaded sheet holds ("sheet_MB") and
// (in a run of its own) how far the process's resident memory rose above
// where it stood before the open ("peak_MB", from the kernel's high-water
// mark, reset before the open) and their ratio ("peak_per_sheet", at most 2
// wanted). The copy benchmark beside them copies the same file's bytes into
// new memory: the yardstick the open is measured against.
#include "base/CFile.h"
#include "cells/InPlaceEditHooks.h"
#include "document/TemplateFile.h"
#include "grid/GridCtrl.h"

#include "bench/ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using benchmem::HeapInUse;
using benchmem::ResetPeakResident;
using benchmem::StatusBytes;

std::unique_ptr<CGridCtrl> BuildSheet(int rows, int cols)
{
    InstallInPlaceEditHooks();
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetColumnCount(cols);
    grid->SetRowCount(rows);
    static const char* kTexts[] = {"\xD6\xD0\xCE\xC4\xB1\xED\xB8\xF1", "\xBA\xCF\xBC\xC6", "\xC8\xD5\xC6\xDA"};
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if ((row + col) % 2 == 0)
                grid->SetCellText(row, col, kTexts[(row * 7 + col) % 3]);
            else
                grid->SetCellValue(row, col, row * 1.5 + col);
        }
        if (row % 5 == 0) {
            CString format;
            format.Format("<format type=\"number\" decimal=\"%d\"/>", row / 5 % 20);
            grid->SetCellTextFormat(row, 1, format);
        }
    }
    for (int row = 10; row + 1 < rows; row += 1000)
        grid->MergeCells(row, 2, row + 1, 3);
    return grid;
}

CGridCtrl& Million()
{
    static std::unique_ptr<CGridCtrl> grid = BuildSheet(100000, 10);
    return *grid;
}

void BM_SaveMillionCells(benchmark::State& state)
{
    CGridCtrl& grid = Million();
    std::vector<BYTE> bytes;
    for (auto _ : state) {
        SaveTemplateBytes(grid, "", bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveMillionCells)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveMillionCellsToFile(benchmark::State& state)
{
    CGridCtrl& grid = Million();
    for (auto _ : state)
        SaveTemplateFile(grid, "kivo_bench_template.kvx", "");
    std::remove("kivo_bench_template.kvx");
}
BENCHMARK(BM_SaveMillionCellsToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenMillionCells(benchmark::State& state)
{
    std::vector<BYTE> bytes;
    SaveTemplateBytes(Million(), "", bytes);
    double sheet = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<CGridCtrl>();
        const size_t before = HeapInUse();
        state.ResumeTiming();
        OpenTemplateBytes(*grid, bytes.data(), bytes.size(), "");
        state.PauseTiming();
        sheet = static_cast<double>(HeapInUse() - before);
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["sheet_MB"] = sheet / (1024.0 * 1024.0);
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenMillionCells)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick for the open: a plain copy of the same file's bytes (into
// memory the process already has, as the open's own buffers mostly are). The
// open's time is best read as a multiple of this one, measured in the same run.
void BM_CopyMillionCellsBytes(benchmark::State& state)
{
    std::vector<BYTE> bytes;
    SaveTemplateBytes(Million(), "", bytes);
    std::vector<BYTE> copy(bytes.size(), 1);
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CopyMillionCellsBytes)->Unit(benchmark::kMillisecond)->Iterations(20);

// One open, with the heap given back to the system first, so the rise of the
// resident high-water mark is what the open itself needed.
void BM_OpenMillionCellsPeakMemory(benchmark::State& state)
{
    std::vector<BYTE> bytes;
    SaveTemplateBytes(Million(), "", bytes);
    double sheet = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<CGridCtrl>();
        malloc_trim(0);
        const size_t before = HeapInUse();
        const double residentBefore = StatusBytes("VmRSS:");
        const bool peakKnown = ResetPeakResident();
        state.ResumeTiming();
        OpenTemplateBytes(*grid, bytes.data(), bytes.size(), "");
        state.PauseTiming();
        sheet = static_cast<double>(HeapInUse() - before);
        if (peakKnown)
            peak = StatusBytes("VmHWM:") - residentBefore;
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["sheet_MB"] = sheet / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
    state.counters["peak_per_sheet"] = sheet > 0 ? peak / sheet : 0;
}
BENCHMARK(BM_OpenMillionCellsPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Base64SaveAndOpenMillionCells(benchmark::State& state)
{
    CGridCtrl& grid = Million();
    for (auto _ : state) {
        const CString text = SaveTemplateToBase64(grid, "");
        CGridCtrl back;
        OpenTemplateFromBase64(back, text, "");
        benchmark::DoNotOptimize(back.GetRowCount());
    }
}
BENCHMARK(BM_Base64SaveAndOpenMillionCells)->Unit(benchmark::kMillisecond)->Iterations(2);

CGridCtrl& SheetOfRows(int rows)
{
    static std::unique_ptr<CGridCtrl> small, large;
    std::unique_ptr<CGridCtrl>& sheet = rows <= 10000 ? small : large;
    if (!sheet)
        sheet = BuildSheet(rows, 10);
    return *sheet;
}

const char kBenchFile[] = "kivo_bench_base64.kvx";

void BM_SaveToFile(benchmark::State& state)
{
    CGridCtrl& grid = SheetOfRows(static_cast<int>(state.range(0)));
    for (auto _ : state)
        SaveTemplateFile(grid, kBenchFile, "");
    CFile file;
    state.counters["file_bytes"] =
        file.Open(kBenchFile, CFile::modeRead | CFile::typeBinary) ? static_cast<double>(file.GetLength()) : 0;
    file.Close();
    std::remove(kBenchFile);
}
BENCHMARK(BM_SaveToFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveToBase64(benchmark::State& state)
{
    CGridCtrl& grid = SheetOfRows(static_cast<int>(state.range(0)));
    double chars = 0;
    for (auto _ : state) {
        const CString text = SaveTemplateToBase64(grid, "");
        chars = text.GetLength();
    }
    state.counters["chars"] = chars;
}
BENCHMARK(BM_SaveToBase64)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenFromFile(benchmark::State& state)
{
    SaveTemplateFile(SheetOfRows(static_cast<int>(state.range(0))), kBenchFile, "");
    for (auto _ : state) {
        CGridCtrl grid;
        OpenTemplateFile(grid, kBenchFile, "");
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
    std::remove(kBenchFile);
}
BENCHMARK(BM_OpenFromFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenFromBase64(benchmark::State& state)
{
    const CString text = SaveTemplateToBase64(SheetOfRows(static_cast<int>(state.range(0))), "");
    for (auto _ : state) {
        CGridCtrl grid;
        OpenTemplateFromBase64(grid, text, "");
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
}
BENCHMARK(BM_OpenFromBase64)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenHundredThousandCells(benchmark::State& state)
{
    auto sheet = BuildSheet(10000, 10);
    std::vector<BYTE> bytes;
    SaveTemplateBytes(*sheet, "", bytes);
    for (auto _ : state) {
        CGridCtrl grid;
        OpenTemplateBytes(grid, bytes.data(), bytes.size(), "");
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
}
BENCHMARK(BM_OpenHundredThousandCells)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
