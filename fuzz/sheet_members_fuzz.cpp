// Fuzzes the members that grow or walk the whole sheet as a script calls
// them, through the control's dispatch table: random members of the list
// below with random counts. A count is small, near the sheet's own counts,
// near the bounds, just inside or just past the cell budget over the present
// counts, or anything at all. Every call answers, and the sheet never passes
// its bounds. Run it with a memory limit (-rss_limit_mb=2048,
// -malloc_limit_mb=2048): a member that made every blank cell of a large
// sheet, or a count that grew a sheet past the budget, runs out of it.
//
// The automation objects the members hand out (trees and their nodes, row,
// column and range objects, fonts, cell controls, bindings) are kept in a
// small pool, and a step may call any member of a kept object through the
// objects' member table, with the same counts and texts, or hand a kept
// object to a member that takes one. A step may also let the control go
// and make a new one while the pool keeps its objects: objects whose tree,
// rows or grid are gone must notice and refuse, never touch what is gone.
// Every object member answers success. Half the inputs start from a sheet
// holding a row tree with the tree, some of its nodes and view objects kept.
#include "control/DispInvoke.h"
#include "control/GridPort.h"
#include "control/KivoObjects.gen.h"
#include "control/KivoSheetCtrl.h"
#include "grid/GridCtrl.h"
#include "platform/Printer.h"

#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
    // trees, and the members that hand out or take automation objects
    "GridAddTree", "GridGetTree", "GridGetTreeEx", "GridDeleteTree", "ColumnSetControlTree",
    "ColumnSetControlTreeProperty", "ColumnDelControlTree", "RowGetObject", "ColumnGetObject",
    "GridGetRangeObject", "CellGetTextFontEx", "CellSetTextFontEx", "CellGetControlEx", "CellSetControlEx",
    "GridGetDefaultSetting", "GridSetDefautSetting", "DBAddBind", "DBGetBindEx", "DBSetBindEx",
};
const int kMemberCount = static_cast<int>(sizeof(kMembers) / sizeof(kMembers[0]));

// Object members left out: they reach a data source.
bool ReachesOutside(const char* member)
{
    return std::strcmp(member, "Open") == 0 || std::strcmp(member, "FillData") == 0;
}

const int kPoolSize = 8;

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
    if (member == "ColumnSetControlTree" || member == "put_XML") {
        const char* const trees[] = {"<control treerow = \"1,2,2,3,2\" ></control>",
                                     "<control treerow = \"1,2,3,4,5,6,7,8\" startrow =\"2\" ></control>",
                                     "<control treerow = \"1\" ></control>", "<control treerow = \"2,1\" ></control>",
                                     "<control ></control>", "x"};
        return CString(trees[in.Next() % 6]);
    }
    if (member == "ColumnSetControlTreeProperty") {
        const char* const names[] = {"inserttree", "deletetree", "collapsetree", "expandtree", "expandsubtrees",
                                     "linestyle", "treerow", "boxsize"};
        return CString(names[in.Next() % 8]);
    }
    const char* const texts[] = {"", "a", "12.5", "x,y", "-3", "\"q\"", "long text of a cell, quoted", "1e308",
                                 "1,2,2", "2,1", "<control controltype=\"checkbox\" ></control>",
                                 "<font fontname = \"x\" fontsize = \"14\" ></font>"};
    return CString(texts[in.Next() % 12]);
}

// The kept objects: members hand them out, steps call them.
struct Pool {
    CKivoObjectPtr slots[kPoolSize];

    void Keep(Bytes& in, CKivoObjectPtr object)
    {
        if (object)
            slots[in.Next() % kPoolSize] = std::move(object);
    }
    // A kept object (the next one after an empty slot); NULL when none is kept.
    CKivoObject* Pick(Bytes& in)
    {
        const unsigned at = in.Next();
        for (unsigned i = 0; i < static_cast<unsigned>(kPoolSize); ++i)
            if (CKivoObject* object = slots[(at + i) % kPoolSize].get())
                return object;
        return nullptr;
    }
};

// The sheet of a report with a row tree, as a template holding a tree opens:
// 12 x 4 with a fixed row and column, the tree in column 1 from row 1 (two
// children, the first with two of its own, and a last child), and the
// objects a script would take first: the tree, three of its nodes, the tree
// column's object, a row object and a range object.
void PrepareTreeSheet(CKivoSheetCtrl& ctl, Bytes& in, Pool& pool)
{
    ctl.RowSetCount(12);
    ctl.ColumnSetCount(4);
    ctl.RowSetFixedCount(1);
    ctl.ColumnSetFixedCount(1);
    ctl.ColumnSetControlTree(1, 1, "<control treerow = \"1,2,3,3,2,2\" ></control>");
    for (int r = 1; r < 8; ++r)
        ctl.CellSetValue(r, 1, std::to_string(r).c_str());
    CKivoObjectPtr tree = ctl.GridGetTree(0);
    if (!tree)
        __builtin_trap();
    pool.slots[0] = std::move(tree);
    for (int i = 1; i <= 3; ++i) {
        CKivoObjectPtr node;
        static_cast<CKivoTreeBase*>(pool.slots[0].get())->GetNodeEx(1 + i + static_cast<int>(in.Next() % 2), node);
        pool.slots[i] = std::move(node);
    }
    pool.slots[4] = ctl.ColumnGetObject(1);
    pool.slots[5] = ctl.RowGetObject(3);
    pool.slots[6] = ctl.GridGetRangeObject(2, 1, 5, 2);
}

// The arguments of a member, chosen by the input.
void FillArgs(Bytes& in, const CGridCtrl& grid, Pool& pool, const std::string& name, int argc, const DispType* types,
              bool ofObject, std::vector<CDispArg>& args)
{
    args.assign(static_cast<size_t>(argc > 0 ? argc : 1), CDispArg());
    for (int i = 0; i < argc; ++i) {
        CDispArg& a = args[static_cast<size_t>(i)];
        a.type = types[i];
        if (a.type == DispType::String || a.type == DispType::RefString) {
            a.str = Text(in, name);
            continue;
        }
        if (a.type == DispType::Object) {
            a.obj = pool.Pick(in);
            continue;
        }
        // An object's member takes a small number half the time: a row or
        // column near a tree, a child's number.
        const LONG v = ofObject && in.Next() % 2 == 0 ? static_cast<LONG>(in.Next() % 16) - 2
                                                      : ToLong(Count(in, grid));
        a.l = v;
        a.s = static_cast<SHORT>(v);
        a.d = v;
        a.f = static_cast<float>(v);
    }
}

// One member of a kept object; FALSE when the slot is empty.
bool CallObjectMember(Bytes& in, const CGridCtrl& grid, Pool& pool, bool trace)
{
    CKivoObject* object = pool.Pick(in);
    if (object == nullptr)
        return false;
    int count = 0;
    const CObjectMemberInfo* members = KivoObjectMembers(object->GetKivoClass(), &count);
    if (members == nullptr || count == 0)
        return true;
    const int index = static_cast<int>(in.Next() % static_cast<unsigned>(count));
    const CObjectMemberInfo& m = members[index];
    if (ReachesOutside(m.name))
        return true;
    std::vector<CDispArg> args;
    FillArgs(in, grid, pool, m.name, m.argc, m.args, true, args);
    if (trace)
        std::fprintf(stderr, "%s.%s ...\n", KivoClassName(object->GetKivoClass()), m.name);
    CDispResult result;
    HRESULT hr = kKivoOk;
    if (!InvokeKivoObjectMember(*object, index, args.data(), result, hr) || hr != kKivoOk)
        __builtin_trap();
    if (result.type == DispType::Object)
        pool.Keep(in, std::move(result.obj));
    return true;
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
    // Declared before the control: the kept objects outlive it.
    Pool pool;
    auto ctl = std::make_unique<CKivoSheetCtrl>();
    CGridCtrl* grid = ctl->GetGrid() != nullptr ? ctl->GetGrid()->GetGridCtrl() : nullptr;
    if (grid == nullptr)
        __builtin_trap();
    if (in.Next() % 2 == 1)
        PrepareTreeSheet(*ctl, in, pool);
    for (int step = 0; step < 24 && !in.Empty(); ++step) {
        const unsigned pick = in.Next();
        // A third of the steps call a kept object's member; the others a
        // member of the list, the pagination, or a new control.
        if (pick % 3 == 0) {
            CallObjectMember(in, *grid, pool, trace);
            if (!GridSheetFits(grid->GetRowCount(), grid->GetColumnCount()))
                __builtin_trap();
            continue;
        }
        const unsigned choice = (pick / 3) % static_cast<unsigned>(kMemberCount + 2);
        if (choice == static_cast<unsigned>(kMemberCount)) {
            Paginate(*grid);
            if (trace)
                std::fprintf(stderr, "print pages of a %d x %d sheet\n", grid->GetRowCount(), grid->GetColumnCount());
            continue;
        }
        if (choice == static_cast<unsigned>(kMemberCount + 1)) {
            if (trace)
                std::fprintf(stderr, "a new control\n");
            ctl = std::make_unique<CKivoSheetCtrl>();
            grid = ctl->GetGrid() != nullptr ? ctl->GetGrid()->GetGridCtrl() : nullptr;
            if (grid == nullptr)
                __builtin_trap();
            continue;
        }
        const std::string name = kMembers[choice];
        const CMemberInfo* m = FindKivoSheetMemberByName(name.c_str());
        if (m == nullptr)
            __builtin_trap();
        std::vector<CDispArg> args;
        FillArgs(in, *grid, pool, name, m->argc, m->args, false, args);
        CDispResult result;
        if (trace)
            std::fprintf(stderr, "%s ...\n", name.c_str());
        const auto start = std::chrono::steady_clock::now();
        if (!InvokeKivoSheetMember(*ctl, *m, DispCall::Method, args.data(), result))
            __builtin_trap();
        if (trace) {
            std::string shown;
            for (int i = 0; i < m->argc; ++i) {
                const CDispArg& a = args[static_cast<size_t>(i)];
                shown += (i > 0 ? ", " : "") + (a.type == DispType::String || a.type == DispType::RefString
                                                    ? "\"" + std::string(a.str.GetString()) + "\""
                                                    : a.type == DispType::Object ? std::string("object")
                                                                                 : std::to_string(a.l));
            }
            std::fprintf(stderr, "%s(%s): %.3f s, sheet %d x %d\n", name.c_str(), shown.c_str(),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                         grid->GetRowCount(), grid->GetColumnCount());
        }
        if (name == "GridSaveBase64String")
            Shared().base64 = result.str;
        if (result.type == DispType::Object)
            pool.Keep(in, std::move(result.obj));
        // The sheet stays within its bounds whatever was asked.
        if (!GridSheetFits(grid->GetRowCount(), grid->GetColumnCount()))
            __builtin_trap();
    }
    return 0;
}
