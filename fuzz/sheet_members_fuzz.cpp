// Fuzzes the members that grow or walk the whole sheet as a script calls
// them, through the control's dispatch table: random members of the list
// below with random counts. A count is small, near the sheet's own counts,
// near the bounds, just inside or just past the cell budget over the present
// counts, or anything at all. Every call answers, and the sheet never passes
// its bounds. Run it with a memory limit (-rss_limit_mb=2048,
// -malloc_limit_mb=2048): a member that made every blank cell of a large
// sheet, or a count that grew a sheet past the budget, runs out of it.
#include "control/DispInvoke.h"
#include "control/GridPort.h"
#include "control/KivoSheetCtrl.h"
#include "grid/GridCtrl.h"
#include "platform/Printer.h"

#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kMembers[] = {
    // counts, fixed lines, insertion and deletion
    "RowSetCount", "ColumnSetCount", "RowSetFixedCount", "ColumnSetFixedCount", "RowInsert", "ColumnInsert",
    "RowDelete", "ColumnDelete", "RowToFixed", "ColumnToFixed", "RowResetFixed", "ColumnResetFixed",
    // sizes, hiding, whole-line colours, scrolling
    "RowSetHeight", "ColumnSetWidth", "RowSetHide", "ColumnSetHide", "RowSetBackColor", "ColumnSetBackColor",
    "RowSetTextColor", "ColumnSetTextColor", "RowSetTop", "ColumnSetLeft", "GridSetTopLeft",
    // the whole sheet
    "GridAutoSizeAll", "GridAutoSizeRow", "GridAutoSizeRows", "GridAutoSizeCol", "GridAutoSizeCols",
    "GridSortColumn", "GridSetColumnSortType", "GridMergeCells", "GridUnMergeCells", "GridSetRowOddBkColor",
    "GridSetRowEvenBkColor", "GridCancelRowOddBkColor", "GridClearRangeDatas", "GridClearRangeContent",
    "GridClearAllDatas", "GridDeleteAllCells", "GridSelectAllCells", "GridSetSelectRange", "GridClearSelection",
    "GridSetFreezeTopRows", "GridSetFreezeBottomRows", "GridSetFreezeLeftCols", "GridSetFreezeRightCols",
    // content
    "CellSetValue", "CellSetBackColor", "CellSetBorder", "CellSetTextWrap", "CellSetFocus",
    // files and strings
    "GridSaveFile", "GridOpenFile", "GridSaveCSVFile", "GridOpenCSVFile", "GridSaveCSVString",
    "GridSaveBase64String", "GridOpenBase64String",
};
const int kMemberCount = static_cast<int>(sizeof(kMembers) / sizeof(kMembers[0]));

class Bytes {
public:
    Bytes(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    unsigned Next() { return m_at < m_size ? m_data[m_at++] : 0; }
    unsigned Next32()
    {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Next();
        return v;
    }

private:
    const std::uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A count as a script might pass one, chosen by the input.
long long Count(Bytes& in, const CGridCtrl& grid)
{
    const long long rows = grid.GetRowCount();
    const long long cols = grid.GetColumnCount();
    const long long delta = static_cast<long long>(in.Next() % 5) - 2;
    switch (in.Next() % 13) {
    case 0: return in.Next() % 41;
    case 1: return rows + delta;
    case 2: return cols + delta;
    case 3: return GRID_MAX_CELLS / (cols > 0 ? cols : 1) + delta;           // rows that reach the budget
    case 4: return GRID_MAX_CELLS / (rows > 0 ? rows : 1) + delta;           // columns that do
    case 5: return GRID_MAX_CELLS / (cols > 0 ? cols : 1) - rows + delta;    // rows to insert up to it
    case 6: return GRID_MAX_CELLS / (rows > 0 ? rows : 1) - cols + delta;
    case 7: return GRID_MAX_ROWS + delta;
    case 8: return GRID_MAX_COLUMNS + delta;
    case 9: {
        const long long classic[] = {16777216, 3706, 16384, 1000000, 65536, 100000};
        return classic[in.Next() % 6] + delta;
    }
    case 10: {
        const long long edges[] = {INT_MAX, INT_MIN, -1, 0, 1};
        return edges[in.Next() % 5];
    }
    case 11: return in.Next32() % 200000;
    default: return static_cast<int>(in.Next32());
    }
}

LONG ToLong(long long v)
{
    return static_cast<LONG>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v));
}

struct State {
    std::string dir;
    CString base64;
};

State& Shared()
{
    static State state = [] {
        State s;
        char path[] = "/tmp/kivo_sheet_fuzz_XXXXXX";
        const char* made = mkdtemp(path);
        s.dir = made != nullptr ? made : "/tmp";
        return s;
    }();
    return state;
}

CString Text(Bytes& in, const std::string& member)
{
    State& state = Shared();
    if (member == "GridSaveFile" || member == "GridOpenFile")
        return CString((state.dir + (in.Next() % 4 == 0 ? "/missing/x.kvx" : "/sheet.kvx")).c_str());
    if (member == "GridSaveCSVFile" || member == "GridOpenCSVFile")
        return CString((state.dir + "/sheet.csv").c_str());
    if (member == "GridOpenBase64String" && in.Next() % 4 != 0)
        return state.base64;
    const char* const texts[] = {"", "a", "12.5", "x,y", "-3", "\"q\"", "long text of a cell, quoted", "1e308"};
    return CString(texts[in.Next() % 8]);
}

// The pages the sheet prints on: the pagination alone.
void Paginate(CGridCtrl& grid)
{
    PrinterMetrics metrics;
    metrics.nDpiX = metrics.nDpiY = 300;
    metrics.nPageWidth = 2480;
    metrics.nPageHeight = 3508;
    grid.OnBeginPrinting(metrics, FALSE, 96);
    if (grid.GetPrintPageCount() < 0)
        __builtin_trap();
    grid.OnEndPrinting();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // KIVO_SHEET_FUZZ_TRACE set: each call, its time and the sheet's size on stderr.
    static const bool trace = std::getenv("KIVO_SHEET_FUZZ_TRACE") != nullptr;
    Bytes in(data, size);
    CKivoSheetCtrl ctl;
    CGridCtrl* grid = ctl.GetGrid() != nullptr ? ctl.GetGrid()->GetGridCtrl() : nullptr;
    if (grid == nullptr)
        __builtin_trap();
    for (int step = 0; step < 24 && !in.Empty(); ++step) {
        const unsigned pick = in.Next();
        if (pick % (kMemberCount + 1) == static_cast<unsigned>(kMemberCount)) {
            Paginate(*grid);
            if (trace)
                std::fprintf(stderr, "print pages of a %d x %d sheet\n", grid->GetRowCount(), grid->GetColumnCount());
            continue;
        }
        const std::string name = kMembers[pick % (kMemberCount + 1)];
        const CMemberInfo* m = FindKivoSheetMemberByName(name.c_str());
        if (m == nullptr)
            __builtin_trap();
        std::vector<CDispArg> args(static_cast<size_t>(m->argc > 0 ? m->argc : 1));
        for (int i = 0; i < m->argc; ++i) {
            CDispArg& a = args[static_cast<size_t>(i)];
            a.type = m->args[i];
            if (a.type == DispType::String || a.type == DispType::RefString) {
                a.str = Text(in, name);
                continue;
            }
            const LONG v = ToLong(Count(in, *grid));
            a.l = v;
            a.s = static_cast<SHORT>(v);
            a.d = v;
            a.f = static_cast<float>(v);
        }
        CDispResult result;
        if (trace)
            std::fprintf(stderr, "%s ...\n", name.c_str());
        const auto start = std::chrono::steady_clock::now();
        if (!InvokeKivoSheetMember(ctl, *m, DispCall::Method, args.data(), result))
            __builtin_trap();
        if (trace) {
            std::string shown;
            for (int i = 0; i < m->argc; ++i) {
                const CDispArg& a = args[static_cast<size_t>(i)];
                shown += (i > 0 ? ", " : "") + (a.type == DispType::String || a.type == DispType::RefString
                                                    ? "\"" + std::string(a.str.GetString()) + "\""
                                                    : std::to_string(a.l));
            }
            std::fprintf(stderr, "%s(%s): %.3f s, sheet %d x %d\n", name.c_str(), shown.c_str(),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                         grid->GetRowCount(), grid->GetColumnCount());
        }
        if (name == "GridSaveBase64String")
            Shared().base64 = result.str;
        // The sheet stays within its bounds whatever was asked.
        if (!GridSheetFits(grid->GetRowCount(), grid->GetColumnCount()))
            __builtin_trap();
    }
    return 0;
}
