// Long wrapped text: CellSetTextWrap (the grid's SetCellTextWrap and the fit
// of its row, as the control member does them) and one paint of the wrapped
// cell, for texts of 100,000, 400,000 and 1,000,000 bytes of words, of one
// unbroken run and of Chinese; both must grow linearly with the length. So
// must the fit of a text of many short lines that does not wrap.
// Each of these iterations starts with no layout kept (as the first fit or
// paint after the text changed).
//
// Then the paint of a whole grid window (1280 x 1024, through the recording
// context) that shows a fitted 1,000,000-byte wrapped cell, beside the same
// paint showing a 1,000-byte one: the long one must cost at most three times
// the short one.
#include "grid/GridCtrl.h"
#include "grid/GridWrappedText.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"
#include "platform/headless/Headless.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string Text(int kind, size_t bytes)
{
    static const char* const pieces[] = {"wrapped words of a long note ", "x", "中文表格的自动折行"};
    std::string text;
    text.reserve(bytes + 32);
    while (text.size() < bytes)
        text += pieces[kind];
    text.resize(bytes);
    if (kind == 2 && (bytes % 2) != 0)
        text.pop_back();
    return text;
}

const char* const kKinds[] = {"words", "unbroken", "chinese"};

// One wrapped cell in a 200-pixel column of a grid without a window.
struct Sheet {
    CGridCtrl grid;
    explicit Sheet(const std::string& text)
    {
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        grid.SetRowCount(4);
        grid.SetColumnCount(4);
        grid.SetColumnWidth(1, 200);
        grid.SetCellText(1, 1, text.c_str());
    }
};

void BM_CellSetTextWrap(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const std::string text = Text(kind, static_cast<size_t>(state.range(1)));
    Sheet sheet(text);
    for (auto _ : state) {
        state.PauseTiming();
        sheet.grid.SetCellTextWrap(1, 1, FALSE);
        ForgetWrappedTextLayouts();
        state.ResumeTiming();
        sheet.grid.SetCellTextWrap(1, 1, TRUE);
        sheet.grid.AutoSizeRow(1, TRUE);
    }
    state.SetLabel(kKinds[kind]);
    state.counters["row_height"] = sheet.grid.GetRowHeight(1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CellSetTextWrap)
    ->ArgsProduct({{0, 1, 2}, {100000, 400000, 1000000}})
    ->Unit(benchmark::kMillisecond);

// One paint of the fitted cell into a 1280 x 1024 bitmap: the cell's
// rectangle is its whole row, the bitmap shows its top.
void BM_PaintWrappedCell(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const std::string text = Text(kind, static_cast<size_t>(state.range(1)));
    Sheet sheet(text);
    sheet.grid.SetCellTextWrap(1, 1, TRUE);
    sheet.grid.AutoSizeRow(1, TRUE);
    CGridCellBase* cell = sheet.grid.GetCell(1, 1);
    std::vector<COLORREF> pixels(1280u * 1024u, RGB(255, 255, 255));
    CBitmap bitmap;
    bitmap.CreateFromPixels(1280, 1024, pixels.data());
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const CRect rect(0, 0, 199, sheet.grid.GetRowHeight(1) - 1);
    for (auto _ : state) {
        state.PauseTiming();
        ForgetWrappedTextLayouts();
        Headless::ClearDrawLog();
        state.ResumeTiming();
        cell->Draw(&dc, 1, 1, rect, TRUE);
    }
    dc.SelectObject(old);
    state.SetLabel(kKinds[kind]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PaintWrappedCell)
    ->ArgsProduct({{0, 1, 2}, {100000, 400000, 1000000}})
    ->Unit(benchmark::kMillisecond);

// The same neighbour without wrapping: a text of short lines, each ending in
// a line feed, fitted to its row (each line measured once).
void BM_FitLinesNotWrapped(benchmark::State& state)
{
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0)))
        text += "a short line\n";
    Sheet sheet(text);
    for (auto _ : state)
        sheet.grid.AutoSizeRow(1, TRUE);
    state.counters["row_height"] = sheet.grid.GetRowHeight(1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FitLinesNotWrapped)->Arg(100000)->Arg(400000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A grid window 1280 x 1024 whose first scrolled cell holds the wrapped text,
// its row fitted, with short texts in the cells around it.
struct WindowSheet {
    CWnd parent;
    CGridCtrl grid;
    explicit WindowSheet(size_t bytes)
    {
        parent.CreateEx(0, "KivoBenchParent", "bench", WS_VISIBLE, CRect(0, 0, 1284, 1028), nullptr, 0);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        grid.SetRowCount(60);
        grid.SetColumnCount(12);
        for (int c = 0; c < 12; ++c)
            grid.SetColumnWidth(c, c == 0 ? 50 : 110);
        for (int r = 1; r < 60; ++r)
            for (int c = 1; c < 12; ++c)
                grid.SetCellText(r, c, "R C text");
        grid.SetCellText(1, 1, Text(0, bytes).c_str());
        grid.SetCellTextWrap(1, 1, TRUE);
        grid.Create(CRect(0, 0, 1284, 1028), &parent, 1, WS_CHILD | WS_VISIBLE);
        grid.AutoSizeRow(1, TRUE);
    }
};

void WindowPaint(benchmark::State& state, WindowSheet& sheet)
{
    CClientDC dc(&sheet.grid);
    for (auto _ : state) {
        Headless::ClearDrawLog();
        sheet.grid.OnDraw(&dc);
    }
    state.counters["row_height"] = sheet.grid.GetRowHeight(1);
}

// Each sheet made at its first use, after the platform's own state, so that
// it goes before that state at the end.
void BM_WindowPaint_1000Bytes(benchmark::State& state)
{
    static WindowSheet sheet(1000);
    WindowPaint(state, sheet);
}
BENCHMARK(BM_WindowPaint_1000Bytes)->Unit(benchmark::kMicrosecond);

void BM_WindowPaint_1000000Bytes(benchmark::State& state)
{
    static WindowSheet sheet(1000000);
    WindowPaint(state, sheet);
}
BENCHMARK(BM_WindowPaint_1000000Bytes)->Unit(benchmark::kMicrosecond);

}  // namespace
