// Two controls side by side in the platform's ActiveX host, driven with real
// input (SendInput): a range selected with the mouse, Ctrl+C, a click into
// the other grid and Ctrl+V; GridCopy and GridPaste with paste modes 1 and 2;
// another program (xclip on the display) on the clipboard, its quoted fields
// both ways; the right-click menu the host fills during GridMenuStart;
// dragging a selection, within a grid and into the other one, and drags that
// are refused; read-only cells under a paste; formulas evaluated where they
// land; an image cell's picture carried into the other control.
#include "ContainerHost.h"
#include "document/TemplateFile.h"
#include "grid/GridCtrl.h"
#include "tests/common/HostTemp.h"
#include "tests/common/win32/HostCommand.h"

#include <gtest/gtest.h>

#include <ole2.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace comtest;

namespace {

const DISPID kCellSetValue = 5;
const DISPID kCellGetValue = 7;
const DISPID kCellSetBackColor = 9;
const DISPID kCellGetBackColor = 10;
const DISPID kCellSetReadOnly = 33;
const DISPID kCellIsReadOnly = 34;
const DISPID kCellSetControl = 47;
const DISPID kCellGetControlProperty = 50;
const DISPID kCellSetFormula = 417;
const DISPID kCellGetFormula = 418;
const DISPID kRowInsert = 75;
const DISPID kGridCut = 346;
const DISPID kGridAddImage = 444;
const DISPID kGridGetImageCount = 445;
const DISPID kRowSetCount = 52;
const DISPID kColumnSetCount = 56;
const DISPID kCellIsMerged = 87;
const DISPID kCellSetBorder = 145;
const DISPID kCellGetBorderFlags = 147;
const DISPID kCellGetRectJ = 322;
const DISPID kGridCopy = 345;
const DISPID kGridPaste = 347;
const DISPID kGridSetPasteFlags = 394;
const DISPID kColumnGetObject = 452;
const DISPID kColumnGetWidth = 63;
const DISPID kGridOpenFile = 139;
const DISPID kGridAddPopuMenu = 501;
const DISPID kGridMenuStart = 27;
const DISPID kGridMenuCommand = 28;

const LONG kRed = RGB(255, 0, 0);

VARIANT Invoke(IDispatch* target, DISPID id, std::vector<VARIANT> args, HRESULT* pHr = nullptr)
{
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VARIANT result;
    ::VariantInit(&result);
    const HRESULT hr =
        target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    for (VARIANT& v : args)
        ::VariantClear(&v);
    if (pHr != nullptr)
        *pHr = hr;
    return result;
}

// The result as a number (-999 when the call fails).
LONG Call(IDispatch* target, DISPID id, std::vector<VARIANT> args = {})
{
    HRESULT hr = S_OK;
    VARIANT result = Invoke(target, id, std::move(args), &hr);
    LONG value = -999;
    if (SUCCEEDED(hr) && result.vt != VT_EMPTY && SUCCEEDED(::VariantChangeType(&result, &result, 0, VT_I4)))
        value = result.lVal;
    else if (SUCCEEDED(hr))
        value = 0;
    ::VariantClear(&result);
    return value;
}

std::string Value(IDispatch* ctl, LONG row, LONG col)
{
    VARIANT result = Invoke(ctl, kCellGetValue, {Long(row), Long(col)});
    std::string text;
    if (result.vt == VT_BSTR && result.bstrVal != nullptr)
        text = Narrow(result.bstrVal);
    ::VariantClear(&result);
    return text;
}

// "formula=value" of a cell ("=value" for a cell without a formula).
std::string FormulaAndValue(IDispatch* ctl, LONG row, LONG col)
{
    VARIANT result = Invoke(ctl, kCellGetFormula, {Long(row), Long(col)});
    std::string text;
    if (result.vt == VT_BSTR && result.bstrVal != nullptr)
        text = Narrow(result.bstrVal);
    ::VariantClear(&result);
    return text + "=" + Value(ctl, row, col);
}

void SetValue(IDispatch* ctl, LONG row, LONG col, const wchar_t* text)
{
    Call(ctl, kCellSetValue, {Long(row), Long(col), Text(text)});
}

// A member of an automation object by name.
LONG CallByName(IDispatch* target, const wchar_t* name)
{
    DISPID id = 0;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    if (target->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id) != S_OK)
        return -999;
    return Call(target, id);
}

// --- real input -------------------------------------------------------------------

void PumpFor(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    do {
        Pump();
        ::Sleep(10);
    } while (::GetTickCount() - start < ms);
}

void PointerTo(POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = ::MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = ::MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(INPUT));
    PumpFor(30);
}

void Button(DWORD flag)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    ::SendInput(1, &input, sizeof(INPUT));
    PumpFor(60);
}

void Key(WORD vk, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
}

// Ctrl and a key, pressed and released.
void CtrlKey(WORD vk)
{
    Key(VK_CONTROL, false);
    Key(vk, false);
    Key(vk, true);
    Key(VK_CONTROL, true);
    PumpFor(150);
}

// Moves the pointer in steps from one screen point to another.
void Glide(POINT from, POINT to, int steps = 8)
{
    for (int i = 1; i <= steps; ++i)
        PointerTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
}

// The drag loop of the platform runs inside the grid's mouse handler: the
// input that moves and releases comes from another thread meanwhile.
struct DragPlan {
    POINT from;
    POINT to;
};

DWORD WINAPI PlayDrag(void* p)
{
    const DragPlan* plan = static_cast<const DragPlan*>(p);
    ::Sleep(150);
    for (int i = 1; i <= 12; ++i) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        const LONG x = plan->from.x + (plan->to.x - plan->from.x) * i / 12;
        const LONG y = plan->from.y + (plan->to.y - plan->from.y) * i / 12;
        input.mi.dx = ::MulDiv(x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = ::MulDiv(y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        ::SendInput(1, &input, sizeof(INPUT));
        ::Sleep(40);
    }
    ::Sleep(150);
    INPUT up = {};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &up, sizeof(INPUT));
    return 0;
}

// Picks the nth item (1 = first) of the popup menu once it shows: Down n
// times, then Enter.
struct MenuPick {
    int item;
    bool seen;
};

DWORD WINAPI PickMenuItem(void* p)
{
    MenuPick* pick = static_cast<MenuPick*>(p);
    const DWORD start = ::GetTickCount();
    HWND menu = nullptr;
    while ((menu = ::FindWindowW(L"#32768", nullptr)) == nullptr || !::IsWindowVisible(menu)) {
        if (::GetTickCount() - start > 4000)
            break;
        ::Sleep(20);
    }
    pick->seen = menu != nullptr && ::IsWindowVisible(menu);
    ::Sleep(100);
    if (!pick->seen) {
        Key(VK_ESCAPE, false);
        Key(VK_ESCAPE, true);
        return 0;
    }
    for (int i = 0; i < pick->item; ++i) {
        Key(VK_DOWN, false);
        Key(VK_DOWN, true);
        ::Sleep(60);
    }
    Key(VK_RETURN, false);
    Key(VK_RETURN, true);
    return 0;
}

// Another program on the display: a script of the host's shell (xclip) run
// by its Unix path, as Wine runs host programs, while this test answers the
// clipboard's requests. True once the script has ended.
bool RunOnHost(const std::string& script)
{
    const std::string base = kivotest::HostTempName("kivo_clip_host");
    {
        std::ofstream out(("Z:" + base + ".sh").c_str(), std::ios::binary);
        out << script << "\n";
    }
    const DWORD timeoutMs = 120000;
    const std::string output = hostcmd::Run("/tmp", "/bin/sh " + base + ".sh", timeoutMs, [] { Pump(); });
    return output != hostcmd::NoEnd(timeoutMs) && output != "<not started>";
}

std::string ReadHostFile(const char* unixPath)
{
    std::ifstream in(std::string("Z:") + unixPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Handles GridMenuStart by adding two items through GridAddPopuMenu.
class MenuSink : public RecordingSink {
public:
    IDispatch* ctl = nullptr;
    std::vector<LONG> added;
    void Answer(DISPID id, DISPPARAMS*) override
    {
        if (id != kGridMenuStart || ctl == nullptr)
            return;
        added.push_back(Call(ctl, kGridAddPopuMenu, {Long(0), Long(20001), Text(L"first item")}));
        added.push_back(Call(ctl, kGridAddPopuMenu, {Long(0), Long(20002), Text(L"second item")}));
    }
};

// Two controls side by side, OLE started on the thread as a container does.
class TwoControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ax.Start());
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        oleStarted = true;
        ASSERT_NO_FATAL_FAILURE(ax.Place(0, 0, 300, 400));
        right = ::CreateWindowExW(0, L"AtlAxWin", L"KIVOSHEET.KivoSheetCtrl.1", WS_CHILD | WS_VISIBLE, 310, 0, 300,
                                  400, ax.frame, nullptr, nullptr, nullptr);
        ASSERT_NE(right, nullptr);
        Pump();
        ASSERT_EQ(ax.getControl(right, &rightUnknown), S_OK);
        ASSERT_EQ(ax.control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&l)), S_OK);
        ASSERT_EQ(rightUnknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&r)), S_OK);
        ::SetForegroundWindow(ax.frame);
        PumpFor(200);
        for (IDispatch* ctl : {l, r}) {
            ASSERT_EQ(-1, Call(ctl, kRowSetCount, {Long(12)}));
            ASSERT_EQ(-1, Call(ctl, kColumnSetCount, {Long(5)}));
        }
        PumpFor(100);
    }
    void TearDown() override
    {
        if (l != nullptr)
            l->Release();
        if (r != nullptr)
            r->Release();
        if (rightUnknown != nullptr)
            rightUnknown->Release();
        ax.Close();
        if (oleStarted)
            ::OleUninitialize();
    }

    HWND LeftGrid() const { return ax.Grid(); }
    HWND RightGrid() const { return FindChildById(right, kGridWindowId); }

    // The centre of a cell on the screen.
    POINT CellCentre(IDispatch* ctl, HWND grid, LONG row, LONG col)
    {
        RECT rc;
        rc.left = Call(ctl, kCellGetRectJ, {Long(row), Long(col), Short(0)});
        rc.top = Call(ctl, kCellGetRectJ, {Long(row), Long(col), Short(1)});
        rc.right = Call(ctl, kCellGetRectJ, {Long(row), Long(col), Short(2)});
        rc.bottom = Call(ctl, kCellGetRectJ, {Long(row), Long(col), Short(3)});
        POINT p = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ::ClientToScreen(grid, &p);
        return p;
    }
    // A point on the right edge of a cell, where the selection's border is
    // when the cell is in its last column.
    POINT CellRightEdge(IDispatch* ctl, HWND grid, LONG row, LONG col)
    {
        const LONG right = Call(ctl, kCellGetRectJ, {Long(row), Long(col), Short(2)});
        const LONG top = Call(ctl, kCellGetRectJ, {Long(row), Long(col), Short(1)});
        const LONG bottom = Call(ctl, kCellGetRectJ, {Long(row), Long(col), Short(3)});
        POINT p = {right - 1, (top + bottom) / 2};
        ::ClientToScreen(grid, &p);
        return p;
    }
    // Drags with the real mouse: pressed at `from`, moved and released at
    // `to` by another thread while the drag loop runs.
    void RealDrag(POINT from, POINT to)
    {
        DragPlan plan = {from, to};
        PointerTo(from);
        PointerTo({from.x + 1, from.y});
        HANDLE player = ::CreateThread(nullptr, 0, PlayDrag, &plan, 0, nullptr);
        Button(MOUSEEVENTF_LEFTDOWN);
        PumpFor(1500);
        ::WaitForSingleObject(player, 5000);
        ::CloseHandle(player);
        PumpFor(200);
    }
    // Ctrl+V into the right grid's cell (row, col), clicked first.
    void PasteIntoRight(LONG row, LONG col)
    {
        Click(CellCentre(r, RightGrid(), row, col));
        CtrlKey('V');
        PumpFor(200);
    }
    // A point on the bottom edge of a cell, where the selection's border is.
    POINT CellBottomEdge(IDispatch* ctl, HWND grid, LONG row, LONG col)
    {
        const LONG left = Call(ctl, kCellGetRectJ, {Long(row), Long(col), Short(0)});
        const LONG right = Call(ctl, kCellGetRectJ, {Long(row), Long(col), Short(2)});
        const LONG bottom = Call(ctl, kCellGetRectJ, {Long(row), Long(col), Short(3)});
        POINT p = {(left + right) / 2, bottom - 1};
        ::ClientToScreen(grid, &p);
        return p;
    }
    void Click(POINT p)
    {
        PointerTo(p);
        Button(MOUSEEVENTF_LEFTDOWN);
        Button(MOUSEEVENTF_LEFTUP);
    }
    // Selects from one cell to another with the real mouse.
    void SelectWithMouse(IDispatch* ctl, HWND grid, LONG r0, LONG c0, LONG r1, LONG c1)
    {
        const POINT from = CellCentre(ctl, grid, r0, c0);
        const POINT to = CellCentre(ctl, grid, r1, c1);
        PointerTo(from);
        Button(MOUSEEVENTF_LEFTDOWN);
        Glide(from, to, 4);
        Button(MOUSEEVENTF_LEFTUP);
    }
    // The left sheet's source block: texts in rows 1..3 of columns 1..2, a
    // red cell, a bordered cell, and column 3 merged over rows 1..3 (the
    // sheet has 12 rows: the column object merges rows 1..11).
    void FillSource()
    {
        SetValue(l, 1, 1, L"a1");
        SetValue(l, 1, 2, L"b1");
        SetValue(l, 2, 1, L"a2");
        SetValue(l, 2, 2, L"b2");
        Call(l, kCellSetBackColor, {Long(1), Long(1), Long(kRed)});
        Call(l, kCellSetBorder, {Long(2), Long(2), Long(0x0F), Long(0), Long(RGB(0, 0, 255)), Long(1)});
    }

    AxHost ax;
    bool oleStarted = false;
    HWND right = nullptr;
    IUnknown* rightUnknown = nullptr;
    IDispatch* l = nullptr;
    IDispatch* r = nullptr;
};

}  // namespace

TEST_F(TwoControls, CtrlCAndCtrlVCarryTextsFormatsBordersAndBlocks)
{
    FillSource();
    // A merged block inside the copied range: a column object of a
    // three-row sheet merges its rows.
    IDispatch* left = l;
    Call(left, kRowSetCount, {Long(4)});
    VARIANT column = Invoke(left, kColumnGetObject, {Long(3)});
    ASSERT_EQ(VT_DISPATCH, column.vt);
    ASSERT_NE(nullptr, column.pdispVal);
    CallByName(column.pdispVal, L"Merge");
    ::VariantClear(&column);
    ASSERT_EQ(-1, Call(left, kCellIsMerged, {Long(1), Long(3)}));
    PumpFor(100);

    SelectWithMouse(l, LeftGrid(), 1, 1, 3, 3);
    CtrlKey('C');
    PasteIntoRight(4, 1);

    EXPECT_EQ("a1", Value(r, 4, 1));
    EXPECT_EQ("b1", Value(r, 4, 2));
    EXPECT_EQ("a2", Value(r, 5, 1));
    EXPECT_EQ("b2", Value(r, 5, 2));
    EXPECT_EQ(kRed, Call(r, kCellGetBackColor, {Long(4), Long(1)}));
    EXPECT_EQ(0x0F, Call(r, kCellGetBorderFlags, {Long(5), Long(2)}));
    EXPECT_EQ(-1, Call(r, kCellIsMerged, {Long(4), Long(3)}));
    EXPECT_EQ(-1, Call(r, kCellIsMerged, {Long(6), Long(3)}));

    // Another program reads the copy as tab-separated rows.
    const std::string out = kivotest::HostTempName("kivo_clip_read") + ".txt";
    ASSERT_TRUE(RunOnHost("xclip -o -selection clipboard > " + out + " 2>/dev/null"));
    EXPECT_EQ("a1\tb1\t\na2\tb2\t\n\t\t", ReadHostFile(out.c_str()));
    std::remove(("Z:" + out).c_str());
}

// Column widths come across with the cells when the copying sheet asks for
// them: its size-copy option, which a template stores and brings along when
// the control opens it.
TEST_F(TwoControls, CtrlCAndCtrlVCarryColumnWidthsFromASheetThatAsksForThem)
{
    CGridCtrl made;
    made.SetRowCount(12);
    made.SetColumnCount(5);
    made.SetFixedRowCount(1);
    made.SetFixedColumnCount(1);
    made.SetColumnWidth(1, 150);
    made.SetColumnWidth(2, 45);
    made.SetClipSizeOption(2);   // widths, not heights
    std::vector<BYTE> bytes;
    ASSERT_TRUE(SaveTemplateBytes(made, "", bytes));
    char dir[MAX_PATH] = {0};
    ::GetTempPathA(sizeof(dir), dir);
    const std::string path = std::string(dir) + "kivo_widths.kvx";
    {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::wstring widePath(path.begin(), path.end());
    ASSERT_EQ(1, Call(l, kGridOpenFile, {Text(widePath.c_str()), Text(L"")}));
    ASSERT_EQ(150, Call(l, kColumnGetWidth, {Long(1)}));
    SetValue(l, 1, 1, L"wide");
    SetValue(l, 1, 2, L"narrow");
    const LONG untouched = Call(r, kColumnGetWidth, {Long(3)});
    PumpFor(100);

    SelectWithMouse(l, LeftGrid(), 1, 1, 2, 2);
    CtrlKey('C');
    PasteIntoRight(3, 1);

    EXPECT_EQ("wide", Value(r, 3, 1));
    EXPECT_EQ("narrow", Value(r, 3, 2));
    EXPECT_EQ(150, Call(r, kColumnGetWidth, {Long(1)}));
    EXPECT_EQ(45, Call(r, kColumnGetWidth, {Long(2)}));
    EXPECT_EQ(untouched, Call(r, kColumnGetWidth, {Long(3)}));
    std::remove(path.c_str());
}

TEST_F(TwoControls, GridCopyAndGridPasteTakeTheFormatOfThePasteMode)
{
    FillSource();
    SelectWithMouse(l, LeftGrid(), 1, 1, 2, 2);
    EXPECT_EQ(0, Call(l, kGridCopy));

    struct Case {
        short mode;
        LONG row;
        const char* text;
        bool red;
    } cases[] = {
        {1, 2, "a1", false},   // the text only
        {2, 5, "", true},      // the private format's formats, without the texts
        {0, 8, "a1", true},    // the private format, texts and formats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Click(CellCentre(r, RightGrid(), c.row, 1));
        Call(r, kGridSetPasteFlags, {Short(c.mode)});
        EXPECT_EQ(0, Call(r, kGridPaste));
        PumpFor(100);
        EXPECT_EQ(c.text, Value(r, c.row, 1));
        EXPECT_EQ(c.red, Call(r, kCellGetBackColor, {Long(c.row), Long(1)}) == kRed);
    }
}

TEST_F(TwoControls, TextAnotherProgramCopiedPastesAsCells)
{
    // xclip keeps serving the clipboard in the background until another
    // program takes it; it must hold none of this process's output.
    ASSERT_TRUE(RunOnHost("printf 'x1\\ty1\\nx2\\ty2\\n' | xclip -i -selection clipboard >/dev/null 2>&1"));
    PumpFor(300);
    PasteIntoRight(2, 2);
    EXPECT_EQ("x1", Value(r, 2, 2));
    EXPECT_EQ("y1", Value(r, 2, 3));
    EXPECT_EQ("x2", Value(r, 3, 2));
    EXPECT_EQ("y2", Value(r, 3, 3));
}

TEST_F(TwoControls, RightClickShowsTheHostsItemsAndReportsThePickedOne)
{
    MenuSink sink;
    sink.ctl = r;
    IConnectionPoint* cp = nullptr;
    ASSERT_NO_FATAL_FAILURE(FindEventPoint(rightUnknown, &cp));
    DWORD cookie = 0;
    ASSERT_EQ(cp->Advise(&sink, &cookie), S_OK);

    PointerTo(CellCentre(r, RightGrid(), 3, 2));
    MenuPick pick = {2, false};
    HANDLE picker = ::CreateThread(nullptr, 0, PickMenuItem, &pick, 0, nullptr);
    Button(MOUSEEVENTF_RIGHTDOWN);
    Button(MOUSEEVENTF_RIGHTUP);
    EXPECT_TRUE(PumpUntil([&] { return !sink.Of(kGridMenuCommand).empty(); }, 5000));
    ::WaitForSingleObject(picker, 5000);
    ::CloseHandle(picker);

    EXPECT_TRUE(pick.seen) << "the menu was shown";
    EXPECT_EQ((std::vector<LONG>{1, 1}), sink.added);
    const std::vector<RecordingSink::Fired> starts = sink.Of(kGridMenuStart);
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ((std::vector<LONG>{3, 2, 1}), starts[0].args);
    const std::vector<RecordingSink::Fired> commands = sink.Of(kGridMenuCommand);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ((std::vector<LONG>{3, 2, 20002}), commands[0].args);
    EXPECT_EQ(cp->Unadvise(cookie), S_OK);
    cp->Release();
}

TEST_F(TwoControls, ARealDragMovesTheSelectionAlsoIntoTheOtherGrid)
{
    FillSource();
    // Within the left grid: rows 1..2 of columns 1..2, taken by the bottom
    // edge of cell (2, 1), dropped so that cell lands on (6, 2).
    SelectWithMouse(l, LeftGrid(), 1, 1, 2, 2);
    PumpFor(100);
    RealDrag(CellBottomEdge(l, LeftGrid(), 2, 1), CellCentre(l, LeftGrid(), 6, 2));
    EXPECT_EQ("a1", Value(l, 5, 2));
    EXPECT_EQ("b2", Value(l, 6, 3));
    EXPECT_EQ(kRed, Call(l, kCellGetBackColor, {Long(5), Long(2)}));
    EXPECT_EQ("", Value(l, 1, 1)) << "a move clears the source";
    EXPECT_EQ("", Value(l, 2, 1));

    // Into the right grid: the moved block (now selected) by the bottom edge
    // of (6, 2), dropped on the right grid's (3, 2).
    RealDrag(CellBottomEdge(l, LeftGrid(), 6, 2), CellCentre(r, RightGrid(), 3, 2));
    EXPECT_EQ("a1", Value(r, 2, 2));
    EXPECT_EQ("b2", Value(r, 3, 3));
    EXPECT_EQ("", Value(l, 5, 2)) << "the move into the other grid clears the source";
    EXPECT_EQ("", Value(l, 6, 3));
}

// Ctrl at the drop copies: the right grid's drop target, as OLE registered
// it, is given a data object of the test's (the clipboard's, holding the left
// grid's copy) with Ctrl held; a read-only target refuses the drop.
TEST_F(TwoControls, ACtrlDropCopiesAndAReadOnlyCellRefusesTheDrop)
{
    FillSource();
    SelectWithMouse(l, LeftGrid(), 1, 1, 2, 2);
    Call(l, kGridCopy);
    // The clipboard's data object holds the left grid's private stream.
    IDataObject* data = nullptr;
    ASSERT_EQ(S_OK, ::OleGetClipboard(&data));
    ASSERT_NE(nullptr, data);
    IDropTarget* target = static_cast<IDropTarget*>(::GetPropW(RightGrid(), L"OleDropTargetInterface"));
    ASSERT_NE(nullptr, target) << "the grid window is registered for drops";

    struct Case {
        LONG row;
        bool readOnly;
        DWORD effect;
        const char* text;
    } cases[] = {
        {3, false, DROPEFFECT_COPY, "a1"},
        {7, true, DROPEFFECT_NONE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        if (c.readOnly)
            Call(r, kCellSetReadOnly, {Long(c.row), Long(2), Short(1)});
        const POINT at = CellCentre(r, RightGrid(), c.row, 2);
        const POINTL pt = {at.x, at.y};
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(S_OK, target->DragEnter(data, MK_CONTROL | MK_LBUTTON, pt, &effect));
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(S_OK, target->DragOver(MK_CONTROL | MK_LBUTTON, pt, &effect));
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(S_OK, target->Drop(data, MK_CONTROL, pt, &effect));
        EXPECT_EQ(c.effect, effect);
        EXPECT_EQ(c.text, Value(r, c.row, 2));
    }
    EXPECT_EQ("a1", Value(l, 1, 1)) << "the source of a copy keeps its cells";
    data->Release();
}

namespace {

// A bottom-up 24-bit BMP file of one colour, written to the temporary folder.
std::string WriteSolidBmp(const char* name, COLORREF colour)
{
    const int side = 8;
    const int rowBytes = side * 3;
    std::vector<BYTE> b;
    auto u16 = [&b](int v) { b.push_back(BYTE(v & 0xFF)); b.push_back(BYTE((v >> 8) & 0xFF)); };
    auto u32 = [&u16](int v) { u16(v & 0xFFFF); u16((v >> 16) & 0xFFFF); };
    b.push_back('B');
    b.push_back('M');
    u32(14 + 40 + rowBytes * side);
    u32(0);
    u32(14 + 40);
    u32(40);
    u32(side);
    u32(side);
    u16(1);
    u16(24);
    u32(0);
    u32(rowBytes * side);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int i = 0; i < side * side; ++i) {
        b.push_back(GetBValue(colour));
        b.push_back(GetGValue(colour));
        b.push_back(GetRValue(colour));
    }
    char dir[MAX_PATH] = {0};
    ::GetTempPathA(sizeof(dir), dir);
    const std::string path = std::string(dir) + name;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return path;
}

COLORREF PixelOf(HWND wnd, POINT screen)
{
    ::ScreenToClient(wnd, &screen);
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = ::GetDC(wnd);
    const COLORREF c = ::GetPixel(dc, screen.x, screen.y);
    ::ReleaseDC(wnd, dc);
    return c;
}

}  // namespace

// A drop must place all it carries: a selection dragged so that it would
// reach past the sheet's last row, or onto a range holding a read-only cell,
// is refused, and the source keeps every cell.
TEST_F(TwoControls, ARealDragThatCannotPlaceEverythingMovesNothing)
{
    SetValue(l, 10, 1, L"p");
    SetValue(l, 10, 2, L"q");
    SetValue(l, 11, 1, L"r");
    SetValue(l, 11, 2, L"s");
    Call(r, kCellSetReadOnly, {Long(5), Long(3), Short(1)});
    SelectWithMouse(l, LeftGrid(), 10, 1, 11, 2);
    PumpFor(100);

    struct Case {
        const char* name;
        bool intoRight;  // the other grid
        LONG row, col;   // where the selection's first cell lands
    } cases[] = {
        {"past the last row", false, 11, 3},
        {"onto a read-only cell of the other grid", true, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken by the right edge of cell (10, 2): that cell lands under the
        // pointer.
        IDispatch* ctl = c.intoRight ? r : l;
        RealDrag(CellRightEdge(l, LeftGrid(), 10, 2),
                 CellCentre(ctl, c.intoRight ? RightGrid() : LeftGrid(), c.row, c.col + 1));
        EXPECT_EQ("p", Value(l, 10, 1));
        EXPECT_EQ("q", Value(l, 10, 2));
        EXPECT_EQ("r", Value(l, 11, 1));
        EXPECT_EQ("s", Value(l, 11, 2));
        EXPECT_EQ("", Value(ctl, c.row, c.col));
        EXPECT_EQ("", Value(ctl, c.row, c.col + 1));
    }
    EXPECT_EQ(-1, Call(r, kCellIsReadOnly, {Long(5), Long(3)}));

    // The same drag where everything fits moves the cells.
    RealDrag(CellRightEdge(l, LeftGrid(), 10, 2), CellCentre(r, RightGrid(), 7, 3));
    EXPECT_EQ("p", Value(r, 7, 2));
    EXPECT_EQ("s", Value(r, 8, 3));
    EXPECT_EQ("", Value(l, 10, 1));
}

// Ctrl+V of the private format leaves a read-only cell as it was, as the
// text paste does: its text, and its flag.
TEST_F(TwoControls, CtrlVLeavesReadOnlyCellsAsTheyAre)
{
    FillSource();
    SetValue(r, 5, 2, L"locked");
    Call(r, kCellSetReadOnly, {Long(5), Long(2), Short(1)});
    SelectWithMouse(l, LeftGrid(), 1, 1, 2, 2);
    CtrlKey('C');
    for (short mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Call(r, kGridSetPasteFlags, {Short(mode)});
        PasteIntoRight(4, 1);
        EXPECT_EQ("a1", Value(r, 4, 1));
        EXPECT_EQ("b1", Value(r, 4, 2));
        EXPECT_EQ("a2", Value(r, 5, 1));
        EXPECT_EQ("locked", Value(r, 5, 2));
        EXPECT_EQ(-1, Call(r, kCellIsReadOnly, {Long(5), Long(2)}));
    }
}

// A formula copied from one sheet reads the cells of the sheet it lands in,
// pasted or dropped.
TEST_F(TwoControls, PastedAndDroppedFormulasReadTheSheetTheyLandIn)
{
    SetValue(l, 1, 2, L"5");
    Call(l, kCellSetFormula, {Long(1), Long(1), Text(L"=B1*2")});
    ASSERT_EQ("10", Value(l, 1, 1));
    SetValue(r, 1, 2, L"100");
    Call(r, kCellSetFormula, {Long(1), Long(3), Text(L"=A4+1")});

    Click(CellCentre(l, LeftGrid(), 1, 1));
    CtrlKey('C');
    PasteIntoRight(2, 1);
    EXPECT_EQ("200", Value(r, 2, 1));

    // Dragged into the right grid's row 4, which C1 there reads.
    Click(CellCentre(l, LeftGrid(), 1, 1));
    PumpFor(600);   // the press on the border is no second click of a double click
    RealDrag(CellBottomEdge(l, LeftGrid(), 1, 1), CellCentre(r, RightGrid(), 4, 1));
    EXPECT_EQ("200", Value(r, 4, 1));
    EXPECT_EQ("201", Value(r, 1, 3));
    EXPECT_EQ("", Value(l, 1, 1)) << "the move cleared its source";
}

// GridCut, RowInsert and GridPaste: the cut follows the inserted row, and
// its paste takes the formulas that read the cut cells along; cut again and
// pasted into the other control, the block's own formula reads the block.
TEST_F(TwoControls, GridCutWaitsThroughRowInsertAndMovesIntoTheOtherControl)
{
    SetValue(l, 2, 2, L"5");
    SetValue(l, 3, 2, L"7");
    Call(l, kCellSetFormula, {Long(2), Long(3), Text(L"=B2+B3")});
    Call(l, kCellSetFormula, {Long(2), Long(4), Text(L"=B2*2")});
    Call(l, kCellSetFormula, {Long(3), Long(4), Text(L"=SUM(B2:B3)")});
    SelectWithMouse(l, LeftGrid(), 2, 2, 3, 3);
    EXPECT_EQ(0, Call(l, kGridCut));
    Call(l, kRowInsert, {Long(1), Long(1), Short(0)});
    Click(CellCentre(l, LeftGrid(), 6, 1));
    EXPECT_EQ(0, Call(l, kGridPaste));
    PumpFor(100);
    EXPECT_EQ("=5", FormulaAndValue(l, 6, 1));
    EXPECT_EQ("=A6+A7=12", FormulaAndValue(l, 6, 2));
    EXPECT_EQ("=A6*2=10", FormulaAndValue(l, 3, 4));
    EXPECT_EQ("=SUM(A6:A7)=12", FormulaAndValue(l, 4, 4));

    SetValue(r, 6, 1, L"100");
    SelectWithMouse(l, LeftGrid(), 6, 1, 7, 2);
    EXPECT_EQ(0, Call(l, kGridCut));
    Click(CellCentre(r, RightGrid(), 2, 2));
    EXPECT_EQ(0, Call(r, kGridPaste));
    PumpFor(100);
    EXPECT_EQ("=B2+B3=12", FormulaAndValue(r, 2, 3));
    EXPECT_EQ("=100", FormulaAndValue(r, 6, 1)) << "the other control's own cell";
    EXPECT_EQ("=A6*2=0", FormulaAndValue(l, 3, 4)) << "the source's formulas keep their addresses";
}

// Cells holding tabs, line breaks and quotes keep their shape through the
// text form: another program's quoted fields paste as one cell each, and our
// copy reads as quoted fields in another program and pastes back whole.
TEST_F(TwoControls, QuotedTextFieldsCrossToAndFromAnotherProgram)
{
    ASSERT_TRUE(RunOnHost("printf '\"a\\tb\"\\t\"say \"\"hi\"\"\"\\nplain\\n' | xclip -i -selection clipboard >/dev/null 2>&1"));
    PumpFor(300);
    SetValue(r, 3, 3, L"below");
    PasteIntoRight(2, 2);
    EXPECT_EQ("a\tb", Value(r, 2, 2));
    EXPECT_EQ("say \"hi\"", Value(r, 2, 3));
    EXPECT_EQ("plain", Value(r, 3, 2));
    EXPECT_EQ("below", Value(r, 3, 3));

    SetValue(l, 1, 1, L"line1\nline2");
    SetValue(l, 1, 2, L"q\"x");
    SelectWithMouse(l, LeftGrid(), 1, 1, 1, 2);
    CtrlKey('C');
    const std::string out = kivotest::HostTempName("kivo_clip_quoted") + ".txt";
    ASSERT_TRUE(RunOnHost("xclip -o -selection clipboard > " + out + " 2>/dev/null"));
    EXPECT_EQ("\"line1\nline2\"\t\"q\"\"x\"", ReadHostFile(out.c_str()));
    std::remove(("Z:" + out).c_str());

    SetValue(r, 7, 1, L"below");
    Call(r, kGridSetPasteFlags, {Short(1)});
    PasteIntoRight(6, 1);
    EXPECT_EQ("line1\nline2", Value(r, 6, 1));
    EXPECT_EQ("q\"x", Value(r, 6, 2));
    EXPECT_EQ("below", Value(r, 7, 1));
}

// An image cell copied into the other control shows its own picture there:
// the picture comes along and the cell names it, although the other
// control holds another picture under the same id.
TEST_F(TwoControls, AnImageCellsPictureTravelsIntoTheOtherControl)
{
    const std::string red = WriteSolidBmp("kivo_clip_red.bmp", RGB(255, 0, 0));
    const std::string blue = WriteSolidBmp("kivo_clip_blue.bmp", RGB(0, 0, 255));
    ASSERT_EQ(0, Call(l, kGridAddImage, {Text(std::wstring(red.begin(), red.end()).c_str())}));
    ASSERT_EQ(0, Call(r, kGridAddImage, {Text(std::wstring(blue.begin(), blue.end()).c_str())}));
    Call(l, kCellSetControl, {Long(1), Long(1), Text(L"<control controltype=\"image\" index=\"0\" sizetype=\"2\" ></control>")});
    Call(r, kCellSetControl, {Long(5), Long(1), Text(L"<control controltype=\"image\" index=\"0\" sizetype=\"2\" ></control>")});

    Click(CellCentre(l, LeftGrid(), 1, 1));
    CtrlKey('C');
    PasteIntoRight(3, 1);
    Click(CellCentre(r, RightGrid(), 8, 4));   // the pasted cell unselected, as it is painted plainly
    PumpFor(100);

    EXPECT_EQ(2, Call(r, kGridGetImageCount));
    VARIANT index = Invoke(r, kCellGetControlProperty, {Long(3), Long(1), Text(L"index")});
    EXPECT_EQ(VT_BSTR, index.vt);
    EXPECT_EQ("1", index.vt == VT_BSTR ? Narrow(index.bstrVal) : std::string());
    ::VariantClear(&index);
    EXPECT_EQ(RGB(255, 0, 0), PixelOf(RightGrid(), CellCentre(r, RightGrid(), 3, 1)));
    EXPECT_EQ(RGB(0, 0, 255), PixelOf(RightGrid(), CellCentre(r, RightGrid(), 5, 1)));
    std::remove(red.c_str());
    std::remove(blue.c_str());
}
