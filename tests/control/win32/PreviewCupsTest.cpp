// The print preview on screen: a container opens it on a sheet of several
// pages (print_cups.sh's PDF printer is the printer; the suite's own run
// skips these tests) and works it with real clicks and keys. The pages are
// checked by reading the view's pixels back: white paper with a black frame
// on the grey background; the bar (a dialog of the library) greys its
// buttons by mode; a title moves the
// bar 20 pixels down; Esc closes the pop-up preview and the container hears
// GridFinishPreview once.
#include "ContainerHost.h"
#include "PdfReadBack.h"
#include "common/win32/ShownScrollBars.h"
#include "grid/win32/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace comtest;

namespace {

const DISPID kCellSetValue = 5;
const DISPID kRowSetCount = 52;
const DISPID kColumnSetCount = 56;
const DISPID kRowSetHeight = 60;
const DISPID kPRTPreview = 276;
const DISPID kPRTSetPreviewWndTitle = 342;
const DISPID kPRTPopupPreview = 384;
const DISPID kPRTCloseView = 403;
const DISPID kPRTSetPaper = 283;
const DISPID kPRTSetOrientation = 285;
const DISPID kGridSetDisplayMode = 340;
const DISPID kEventFinishPreview = 23;

LONG Call(IDispatch* target, DISPID id, std::vector<VARIANT> args)
{
    return CallMethod(target, id, std::move(args));
}

void PumpFor(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(10);
    } while (::GetTickCount() - start < ms);
}

void ClickAt(HWND wnd, POINT client)
{
    ::ClientToScreen(wnd, &client);
    INPUT input[3] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dx = ::MulDiv(client.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input[0].mi.dy = ::MulDiv(client.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].type = INPUT_MOUSE;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input[0], sizeof(INPUT));
    PumpFor(60);
    ::SendInput(2, &input[1], sizeof(INPUT));
    PumpFor(200);
}

void Key(WORD vk)
{
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = vk;
    input[1].type = INPUT_KEYBOARD;
    input[1].ki.wVk = vk;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
    PumpFor(250);
}

// Pumps until the window shows (the preview opens by growing its frame first).
bool WaitVisible(HWND wnd, DWORD ms = 3000)
{
    const DWORD start = ::GetTickCount();
    while (!::IsWindowVisible(wnd)) {
        if (::GetTickCount() - start > ms)
            return false;
        PumpFor(20);
    }
    return true;
}

struct ClassSearch {
    const char* cls;
    HWND found;
};

// A callback of the system's calling convention (a lambda is not one on
// 32-bit Windows).
BOOL CALLBACK MatchClass(HWND h, LPARAM l)
{
    auto* s = reinterpret_cast<ClassSearch*>(l);
    char name[64] = {};
    ::GetClassNameA(h, name, sizeof(name));
    if (std::string(name) == s->cls) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND ChildOfClass(HWND parent, const char* cls)
{
    ClassSearch s = {cls, nullptr};
    ::EnumChildWindows(parent, MatchClass, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// The window's pixels as the screen shows them.
struct Pixels {
    explicit Pixels(HWND wnd) : wnd(wnd) { PumpFor(300); }
    COLORREF At(int x, int y) const
    {
        HDC dc = ::GetDC(wnd);
        const COLORREF c = ::GetPixel(dc, x, y);
        ::ReleaseDC(wnd, dc);
        return c;
    }
    // How many pixels of a rectangle have the colour.
    int Count(RECT r, COLORREF colour) const
    {
        HDC dc = ::GetDC(wnd);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += ::GetPixel(dc, x, y) == colour ? 1 : 0;
        ::ReleaseDC(wnd, dc);
        return n;
    }
    // A checksum of a rectangle's pixels.
    unsigned long long Sum(RECT r) const
    {
        HDC dc = ::GetDC(wnd);
        unsigned long long sum = 0;
        for (int y = r.top; y < r.bottom; y += 2)
            for (int x = r.left; x < r.right; x += 2)
                sum = sum * 1099511628211ULL + ::GetPixel(dc, x, y);
        ::ReleaseDC(wnd, dc);
        return sum;
    }
    HWND wnd;
};

// The bar's buttons are the controls of its dialog template.
const int kButtonPrev = 236;
const int kButtonOne = 231;
const int kButtonAll = 235;

// A button's rectangle in the bar's client area.
RECT BarButton(HWND bar, int id)
{
    RECT r = {};
    HWND button = ::GetDlgItem(bar, id);
    if (button != nullptr) {
        ::GetWindowRect(button, &r);
        ::MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

POINT Centre(RECT r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

const COLORREF kViewGrey = RGB(128, 128, 128);

// Where the page ends on the screen: scanning the view from its right edge
// leftwards along row y, the first pixel that is not the grey background
// (the page's shadow), and likewise upwards along column x from the bottom;
// -1 when the row or column is grey throughout.
POINT PageEnd(HWND view, int x, int y)
{
    RECT client;
    ::GetClientRect(view, &client);
    POINT end = {-1, -1};
    HDC dc = ::GetDC(view);
    for (int i = client.right - 1; i >= 0 && end.x < 0; --i)
        if (::GetPixel(dc, i, y) != kViewGrey)
            end.x = i;
    for (int j = client.bottom - 1; j >= 0 && end.y < 0; --j)
        if (::GetPixel(dc, x, j) != kViewGrey)
            end.y = j;
    ::ReleaseDC(view, dc);
    return end;
}

// With KIVO_PREVIEW_SHOTS naming a host folder, a picture of the window
// there (name.bmp), for people to look at.
void ShotIfAsked(HWND window, const std::string& name)
{
    char dir[512] = {};
    if (::GetEnvironmentVariableA("KIVO_PREVIEW_SHOTS", dir, sizeof(dir)) == 0)
        return;
    RECT rect;
    ::GetWindowRect(window, &rect);
    screencapture::SaveBmp(screencapture::Capture(rect), "Z:" + std::string(dir) + "/" + name + ".bmp");
}

class PrintCupsPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pdfreadback::CupsRun())
            GTEST_SKIP() << "runs under print_cups.sh";
        ASSERT_NO_FATAL_FAILURE(ax.Start());
        ASSERT_NO_FATAL_FAILURE(ax.Place(0, 0, 500, 400));
        ASSERT_EQ(ax.control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ctl)), S_OK);
        // 60 rows of 60 pixels: several A4 pages, each row's text its number.
        Call(ctl, kRowSetCount, {Long(61)});
        Call(ctl, kColumnSetCount, {Long(3)});
        for (LONG r = 1; r <= 60; ++r) {
            Call(ctl, kRowSetHeight, {Long(r), Long(60)});
            Call(ctl, kCellSetValue, {Long(r), Long(1), Text((L"ROW" + std::to_wstring(r)).c_str())});
        }
    }
    void TearDown() override
    {
        if (ctl != nullptr) {
            Call(ctl, kPRTCloseView, {});
            ctl->Release();
        }
    }

    AxHost ax;
    IDispatch* ctl = nullptr;
};

}  // namespace

TEST_F(PrintCupsPreview, PopupShowsWhitePagesTurnsThemAndClosesOnEsc)
{
    IConnectionPoint* cp = nullptr;
    ASSERT_NO_FATAL_FAILURE(FindEventPoint(ax.control, &cp));
    RecordingSink sink;
    DWORD cookie = 0;
    ASSERT_EQ(cp->Advise(&sink, &cookie), S_OK);

    ASSERT_EQ(1, Call(ctl, kPRTPopupPreview, {}));
    HWND host = ::FindWindowA("KivoPreviewHost", nullptr);
    ASSERT_NE(nullptr, host);
    EXPECT_TRUE(::IsWindowVisible(host));
    HWND view = ChildOfClass(host, "KivoViewCtrl");
    HWND bar = ChildOfClass(host, "KivoPreviewBar");
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(WaitVisible(view));
    ASSERT_TRUE(WaitVisible(bar));
    ::SetForegroundWindow(host);
    PumpFor(200);

    // One page from (10, 10): white paper, a black frame, grey around it.
    Pixels viewPixels(view);
    EXPECT_EQ(RGB(255, 255, 255), viewPixels.At(60, 200));
    EXPECT_EQ(RGB(0, 0, 0), viewPixels.At(10, 200));
    EXPECT_EQ(RGB(128, 128, 128), viewPixels.At(5, 200));
    const RECT page = {11, 11, 400, 600};
    const unsigned long long first = viewPixels.Sum(page);

    // The keyboard pages: PageDown shows another page, PageUp the first again.
    ClickAt(view, POINT{200, 300});
    Key(VK_NEXT);
    EXPECT_NE(first, Pixels(view).Sum(page));
    Key(VK_PRIOR);
    EXPECT_EQ(first, Pixels(view).Sum(page));

    // The bar is dialog 221 of the library: its eight buttons are the
    // template's. "上页" reads black in one-page mode, grey after "全部",
    // black again after "单页".
    EXPECT_EQ(221, ::GetDlgCtrlID(bar));
    const int ids[] = {233, 236, 237, 231, 234, 235, 238, 239};
    for (int id : ids)
        EXPECT_NE(nullptr, ::GetDlgItem(bar, id)) << id;
    HWND prev = ::GetDlgItem(bar, kButtonPrev);
    RECT prevText = BarButton(bar, kButtonPrev);
    ::InflateRect(&prevText, -3, -3);
    ASSERT_GT(prevText.right, prevText.left);
    EXPECT_TRUE(::IsWindowEnabled(prev));
    EXPECT_GT(Pixels(bar).Count(prevText, RGB(0, 0, 0)), 0);
    ClickAt(bar, Centre(BarButton(bar, kButtonAll)));
    EXPECT_FALSE(::IsWindowEnabled(prev));
    EXPECT_EQ(0, Pixels(bar).Count(prevText, RGB(0, 0, 0)));
    ClickAt(bar, Centre(BarButton(bar, kButtonOne)));
    EXPECT_TRUE(::IsWindowEnabled(prev));
    EXPECT_GT(Pixels(bar).Count(prevText, RGB(0, 0, 0)), 0);

    // Esc in the view closes the pop-up; the container hears it once.
    ClickAt(view, POINT{200, 300});
    Key(VK_ESCAPE);
    PumpFor(500);
    EXPECT_FALSE(::IsWindow(host) && ::IsWindowVisible(host));
    const std::vector<RecordingSink::Fired> finished = sink.Of(kEventFinishPreview);
    ASSERT_EQ(1u, finished.size());
    ASSERT_EQ(1u, finished[0].args.size());
    EXPECT_EQ(1, finished[0].args[0]);
    cp->Unadvise(cookie);
    cp->Release();
}

TEST_F(PrintCupsPreview, InControlPreviewShowsPagesAndATitleMovesTheBar)
{
    struct Case {
        const wchar_t* title;
        int barTop;
        LONG displayMode;     // 1: skinned, the skin's scroll bars and corner square
    } cases[] = {{L"", 0, 0}, {L"\x9884\x89c8 TITLE", 20, 0}, {L"", 0, 1}};   // "预览 TITLE"
    for (const Case& c : cases) {
        Call(ctl, kGridSetDisplayMode, {Long(c.displayMode)});
        Call(ctl, kPRTSetPreviewWndTitle, {Text(c.title)});
        ASSERT_EQ(-1, Call(ctl, kPRTPreview, {}));
        HWND frame = ChildOfClass(ax.host, "KivoPreviewCtrl");
        ASSERT_NE(nullptr, frame);
        HWND bar = ChildOfClass(frame, "KivoPreviewBar");
        HWND view = ChildOfClass(frame, "KivoViewCtrl");
        ASSERT_NE(nullptr, bar);
        ASSERT_NE(nullptr, view);
        ASSERT_TRUE(WaitVisible(view));
        // All pages (what "全部" sends the frame): an A4 page at its natural
        // size is larger than the frame, so both skin bars show, and the
        // skin's corner square fills the corner between them.
        ::SendMessageA(frame, 1054, 0, 0);
        PumpFor(200);
        HWND vert = ::GetDlgItem(frame, 1001);
        HWND horz = ::GetDlgItem(frame, 1000);
        EXPECT_EQ(c.displayMode == 1, vert != nullptr && ::IsWindowVisible(vert));
        EXPECT_EQ(c.displayMode == 1, horz != nullptr && ::IsWindowVisible(horz));
        if (c.displayMode == 1) {
            RECT client;
            ::GetClientRect(frame, &client);
            EXPECT_EQ(RGB(233, 238, 245), Pixels(frame).At(client.right - 2, client.bottom - 2));
        }
        RECT barRect;
        ::GetWindowRect(bar, &barRect);
        POINT barTop = {barRect.left, barRect.top};
        ::ScreenToClient(frame, &barTop);
        EXPECT_EQ(c.barTop, barTop.y);
        Pixels pixels(view);
        EXPECT_EQ(RGB(255, 255, 255), pixels.At(60, 100));
        EXPECT_EQ(RGB(0, 0, 0), pixels.At(10, 100));
        EXPECT_EQ(1, Call(ctl, kPRTCloseView, {}));
        PumpFor(300);
        EXPECT_EQ(nullptr, ChildOfClass(ax.host, "KivoPreviewCtrl"));
    }
}

// The preview's own print button prints on the PDF printer and leaves the
// open preview exactly as it was: the same pixels on its page afterwards.
TEST_F(PrintCupsPreview, PrintingFromTheOpenPreviewLeavesItsPageAsItWas)
{
    ASSERT_EQ(-1, Call(ctl, kPRTPreview, {}));
    HWND frame = ChildOfClass(ax.host, "KivoPreviewCtrl");
    ASSERT_NE(nullptr, frame);
    HWND view = ChildOfClass(frame, "KivoViewCtrl");
    ASSERT_NE(nullptr, view);
    ASSERT_TRUE(WaitVisible(view));
    const RECT page = {11, 11, 400, 600};
    const unsigned long long before = Pixels(view).Sum(page);

    const std::vector<std::string> pdfs = pdfreadback::PdfFiles();
    // What the bar's "打印" sends the frame, which passes it on to the grid.
    EXPECT_NE(0, ::SendMessageA(frame, 1059, 0, 0));
    const std::string pdf = pdfreadback::WaitForPdf(pdfs);
    EXPECT_FALSE(pdf.empty()) << "printing from the preview made no PDF";
    if (!pdf.empty())
        ::DeleteFileA(("Z:" + pdf).c_str());
    ASSERT_TRUE(::IsWindow(view));
    ::InvalidateRect(view, nullptr, TRUE);
    ::UpdateWindow(view);
    EXPECT_EQ(before, Pixels(view).Sum(page));
}

// One page shows whole in a window of 1024 x 768, with no scroll bar: the
// pop-up preview's window restored to that size and the in-control preview
// of a control filling such a window, A4 upright and turned. Its right and
// bottom edges lie inside the view with the grey background beyond them.
// The all-pages mode then needs its vertical bar, and one page again none.
TEST_F(PrintCupsPreview, OnePageShowsTheWholePageInA1024By768Window)
{
    struct Case {
        bool popup;
        LONG orientation;
        LONG displayMode;     // 1: skinned, the frame's skin bars in place of the view's own
    } cases[] = {{true, 2, 0}, {true, 1, 1}, {false, 2, 1}, {false, 1, 0}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.popup ? "popup" : "in-control") +
                                 (c.orientation == 2 ? "-landscape" : "-portrait") + "-" +
                                 std::to_string(c.displayMode);
        Call(ctl, kGridSetDisplayMode, {Long(c.displayMode)});
        ASSERT_NE(0, Call(ctl, kPRTSetOrientation, {Long(c.orientation)})) << name;
        HWND window = nullptr;
        HWND frame = nullptr;
        if (c.popup) {
            ASSERT_EQ(1, Call(ctl, kPRTPopupPreview, {})) << name;
            window = ::FindWindowA("KivoPreviewHost", nullptr);
            ASSERT_NE(nullptr, window) << name;
            ::ShowWindow(window, SW_RESTORE);
            ::MoveWindow(window, 0, 0, 1024, 768, TRUE);
            frame = ChildOfClass(window, "KivoPreviewCtrl");
        } else {
            window = ax.frame;
            ::MoveWindow(window, 0, 0, 1024, 768, TRUE);
            RECT client;
            ::GetClientRect(window, &client);
            ::MoveWindow(ax.host, 0, 0, client.right, client.bottom, TRUE);
            PumpFor(200);
            ASSERT_EQ(-1, Call(ctl, kPRTPreview, {})) << name;
            frame = ChildOfClass(ax.host, "KivoPreviewCtrl");
        }
        ASSERT_NE(nullptr, frame) << name;
        HWND view = ChildOfClass(frame, "KivoViewCtrl");
        HWND bar = ChildOfClass(frame, "KivoPreviewBar");
        ASSERT_NE(nullptr, view) << name;
        ASSERT_TRUE(WaitVisible(view)) << name;
        PumpFor(300);
        RECT windowRect;
        ::GetWindowRect(window, &windowRect);
        EXPECT_EQ(1024, windowRect.right - windowRect.left) << name;
        EXPECT_EQ(768, windowRect.bottom - windowRect.top) << name;
        ShotIfAsked(window, "one-page-" + name);

        const LONG style = ::GetWindowLongA(view, GWL_STYLE);
        EXPECT_EQ(0, style & (WS_VSCROLL | WS_HSCROLL)) << name;
        const std::vector<shownbars::Bar> bars = shownbars::UprightBars(window);
        EXPECT_TRUE(bars.empty()) << name << "\n" << shownbars::Describe(bars);
        RECT client;
        ::GetClientRect(view, &client);
        Pixels pixels(view);
        EXPECT_EQ(RGB(0, 0, 0), pixels.At(10, 40)) << name;       // the page's left edge
        EXPECT_EQ(RGB(0, 0, 0), pixels.At(40, 10)) << name;       // and its top
        const POINT end = PageEnd(view, 40, 40);
        EXPECT_GT(end.x, 100) << name;
        EXPECT_GT(end.y, 100) << name;
        EXPECT_LT(end.x, client.right - 2) << name;
        EXPECT_LT(end.y, client.bottom - 2) << name;
        EXPECT_EQ(RGB(0, 0, 0), pixels.At(end.x, 40)) << name;    // the shadow
        // The page keeps its shape: turned, it is wider than high.
        EXPECT_EQ(c.orientation == 2, end.x > end.y) << name;

        // All pages at their natural size need the bar; one page again none.
        ASSERT_NE(nullptr, bar) << name;
        ClickAt(bar, Centre(BarButton(bar, kButtonAll)));
        PumpFor(200);
        EXPECT_EQ(1u, shownbars::UprightBars(window).size()) << name;
        ClickAt(bar, Centre(BarButton(bar, kButtonOne)));
        PumpFor(300);
        EXPECT_TRUE(shownbars::UprightBars(window).empty()) << name;
        EXPECT_EQ(0, ::GetWindowLongA(view, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) << name;
        EXPECT_EQ(end.x, PageEnd(view, 40, 40).x) << name;
        EXPECT_EQ(1, Call(ctl, kPRTCloseView, {})) << name;
        PumpFor(300);
    }
}

// The preview shows one upright scroll bar where its pages need one, and
// none where they do not, in the pop-up and in the control, plain and
// skinned: the grid under an in-control preview hides its own bars, and
// the frame lays out only the bars its view asks for.
TEST_F(PrintCupsPreview, PreviewShowsOneVerticalScrollBar)
{
    struct Case {
        bool popup;
        LONG displayMode;
    } cases[] = {{false, 0}, {true, 0}, {false, 1}, {true, 1}};
    // The sheet is taller than the control: its grid shows a vertical bar.
    for (const Case& c : cases) {
        const std::string name = std::string(c.popup ? "popup" : "in-control") + " display mode " +
                                 std::to_string(c.displayMode);
        Call(ctl, kGridSetDisplayMode, {Long(c.displayMode)});
        PumpFor(200);
        EXPECT_EQ(1u, shownbars::UprightBars(ax.frame).size()) << name << " before the preview";
        HWND window = nullptr;
        HWND frame = nullptr;
        if (c.popup) {
            ASSERT_EQ(1, Call(ctl, kPRTPopupPreview, {})) << name;
            window = ::FindWindowA("KivoPreviewHost", nullptr);
            ASSERT_NE(nullptr, window) << name;
            frame = ChildOfClass(window, "KivoPreviewCtrl");
        } else {
            ASSERT_EQ(-1, Call(ctl, kPRTPreview, {})) << name;
            window = ax.frame;
            frame = ChildOfClass(ax.host, "KivoPreviewCtrl");
        }
        ASSERT_NE(nullptr, frame) << name;
        HWND view = ChildOfClass(frame, "KivoViewCtrl");
        HWND bar = ChildOfClass(frame, "KivoPreviewBar");
        ASSERT_NE(nullptr, view) << name;
        ASSERT_NE(nullptr, bar) << name;
        ASSERT_TRUE(WaitVisible(view)) << name;
        PumpFor(300);
        // One page fits: no upright bar at all.
        std::vector<shownbars::Bar> bars = shownbars::UprightBars(window);
        EXPECT_EQ(0u, bars.size()) << name << " one page\n" << shownbars::Describe(bars);
        // Nothing of the grid shows beside an in-control preview: the frame
        // covers the control but for the grid's edge.
        if (!c.popup) {
            RECT covered, control;
            ::GetWindowRect(frame, &covered);
            ::GetClientRect(ax.host, &control);
            ::MapWindowPoints(ax.host, nullptr, reinterpret_cast<POINT*>(&control), 2);
            EXPECT_LE(covered.left - control.left, 2) << name;
            EXPECT_LE(covered.top - control.top, 2) << name;
            EXPECT_LE(control.right - covered.right, 2) << name;
            EXPECT_LE(control.bottom - covered.bottom, 2) << name;
        }
        // All pages in one column: the one bar that scrolls them. (The
        // in-control bar is wider than the control; the frame hears what its
        // "全部" sends.)
        if (c.popup)
            ClickAt(bar, Centre(BarButton(bar, kButtonAll)));
        else
            ::SendMessageA(frame, 1054, 0, 0);
        PumpFor(300);
        ShotIfAsked(window, "all-pages-" + std::string(c.popup ? "popup" : "in-control") + "-" +
                                std::to_string(c.displayMode));
        bars = shownbars::UprightBars(window);
        EXPECT_EQ(1u, bars.size()) << name << " all pages\n" << shownbars::Describe(bars);
        // It stands at the frame's right edge, with nothing beside it.
        if (bars.size() == 1u) {
            RECT covered;
            ::GetWindowRect(frame, &covered);
            EXPECT_LE(covered.right - bars[0].screen.right, 2) << name << "\n" << shownbars::Describe(bars);
        }
        // Moving the window or resizing it brings no second bar.
        RECT rect;
        ::GetWindowRect(window, &rect);
        ::MoveWindow(window, rect.left, rect.top, rect.right - rect.left - 40, rect.bottom - rect.top - 30, TRUE);
        PumpFor(300);
        bars = shownbars::UprightBars(window);
        EXPECT_EQ(1u, bars.size()) << name << " resized\n" << shownbars::Describe(bars);
        ::MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
        EXPECT_EQ(1, Call(ctl, kPRTCloseView, {})) << name;
        PumpFor(300);
        EXPECT_EQ(1u, shownbars::UprightBars(ax.frame).size()) << name << " after the preview";
    }
}
