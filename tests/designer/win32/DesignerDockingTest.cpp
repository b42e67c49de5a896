// The designer's toolbars dock and float as a user drags them by their
// grippers with the mouse: released at the frame's left edge a bar stands
// there upright, released over the documents it floats in a tool window of
// its own where its buttons still work, and closing that window docks it
// again where it was. A floating bar stays above its frame when the frame is
// clicked, and what a bar leaves behind when it docks again, or what a closed
// or replaced document leaves, does not stay on the screen.
#include "designer/win32/DesignerDriver.h"
#include "designer/win32/ScreenPicture.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace designerwine;

namespace {

class DesignerDocking : public DesignerProgramBase {};

// The bar window holding the toolbar whose first button has the command id
// (asked by command: the toolbar's structures do not cross processes).
HWND BarOf(HWND frame, int firstCommand)
{
    for (HWND tb : Children(frame, "ToolbarWindow32"))
        if (::SendMessageA(tb, TB_COMMANDTOINDEX, firstCommand, 0) == 0)
            return ::GetParent(tb);
    return nullptr;
}

// Presses the left button on the bar's gripper, moves to a screen point and
// releases there.
void DragGripper(HWND bar, POINT to)
{
    RECT r;
    ::GetWindowRect(bar, &r);
    PointerTo(POINT{r.left + 3, r.top + 6});
    Pump(100);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ::SendInput(1, &in, sizeof(in));
    Pump(150);
    POINT mid = {(r.left + to.x) / 2, (r.top + to.y) / 2};
    PointerTo(mid);
    Pump(100);
    PointerTo(to);
    Pump(150);
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &in, sizeof(in));
    Pump(300);
}

TEST_F(DesignerDocking, BarsDockOnTheSidesAndFloat)
{
    Designer d;
    ASSERT_TRUE(d.started);
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    d.Foreground();
    HWND frame = d.Frame();
    HWND mdi = nullptr;
    for (HWND h = ::GetWindow(frame, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        if (ClassOf(h) == "MDIClient")
            mdi = h;
    ASSERT_NE(nullptr, mdi);

    // The row-tree bar (first button "添加树", 32776) to the left edge.
    HWND treeBar = BarOf(frame, 32776);
    ASSERT_NE(nullptr, treeBar);
    RECT client;
    ::GetClientRect(frame, &client);
    POINT leftEdge = {5, (client.bottom) / 2};
    ::ClientToScreen(frame, &leftEdge);
    DragGripper(treeBar, leftEdge);
    RECT bar, docs;
    ASSERT_TRUE(WaitFor([&] {
        ::GetWindowRect(treeBar, &bar);
        POINT tl = {bar.left, bar.top};
        ::ScreenToClient(frame, &tl);
        return tl.x == 0 && bar.bottom - bar.top > bar.right - bar.left;
    }));
    ::GetWindowRect(mdi, &docs);
    EXPECT_GE(docs.left, bar.right);   // the documents start right of it

    // The standard bar (first button "新建", 57600) over the documents floats.
    HWND standard = BarOf(frame, 57600);
    ASSERT_NE(nullptr, standard);
    POINT middle = {(docs.left + docs.right) / 2, (docs.top + docs.bottom) / 2};
    DragGripper(standard, middle);
    HWND floating = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<HWND> f = TopWindows(d.pi.dwProcessId, "KivoDesignerFloatBar");
        floating = f.empty() ? nullptr : f[0];
        return floating != nullptr && ::GetParent(standard) == floating;
    }));
    // Its "新建" button still makes a document.
    HWND tb = ChildById(standard, 0xE800);
    ASSERT_NE(nullptr, tb);
    Click(tb, POINT{11, 10});   // the first button
    EXPECT_TRUE(WaitFor([&] { return d.Documents().size() == 2; }));

    // Its close box docks it at the top again.
    ::PostMessageA(floating, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] {
        ::GetWindowRect(standard, &bar);
        ::GetWindowRect(mdi, &docs);
        return ::GetParent(standard) == frame && !::IsWindow(floating) && bar.bottom <= docs.top;
    }));
    EXPECT_GT(bar.right - bar.left, bar.bottom - bar.top);
    EXPECT_EQ(0, d.Close());
}

HWND MdiClientOf(HWND frame)
{
    for (HWND h = ::GetWindow(frame, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        if (ClassOf(h) == "MDIClient")
            return h;
    return nullptr;
}

// Floats the standard bar (first button "新建", 57600) by dragging it to a
// screen point; answers its floating window.
HWND FloatStandardBar(Designer& d, POINT to)
{
    HWND standard = BarOf(d.Frame(), 57600);
    if (standard == nullptr)
        return nullptr;
    DragGripper(standard, to);
    HWND floating = nullptr;
    WaitFor([&] {
        const std::vector<HWND> f = TopWindows(d.pi.dwProcessId, "KivoDesignerFloatBar");
        floating = f.empty() ? nullptr : f[0];
        return floating != nullptr && ::GetParent(standard) == floating;
    });
    return floating;
}

// Whether the top-level window a comes before b in the z-order (above it).
bool Above(HWND a, HWND b)
{
    for (HWND h = ::GetTopWindow(nullptr); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == a)
            return true;
        if (h == b)
            return false;
    }
    return false;
}

TEST_F(DesignerDocking, AFloatingBarStaysAboveItsFrame)
{
    Designer d;
    ASSERT_TRUE(d.started);
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    d.Foreground();
    HWND mdi = MdiClientOf(d.Frame());
    ASSERT_NE(nullptr, mdi);
    RECT docs;
    ::GetWindowRect(mdi, &docs);
    HWND floating = FloatStandardBar(d, POINT{docs.left + 300, docs.top + 200});
    ASSERT_NE(nullptr, floating);
    EXPECT_EQ(d.Frame(), ::GetWindow(floating, GW_OWNER));
    Pump(300);
    EXPECT_TRUE(Above(floating, d.Frame())) << "once floated";

    // Clicks on the frame's document, on its menu bar and on a button of the
    // floating bar, then on the document again: the bar is never covered.
    RECT bar;
    ::GetWindowRect(floating, &bar);
    const POINT onDocument = {docs.left + 120, docs.bottom - 80};
    RECT frame;
    ::GetWindowRect(d.Frame(), &frame);
    const POINT onMenu = {frame.left + 200, frame.top + ::GetSystemMetrics(SM_CYCAPTION) + 12};
    for (POINT at : {onDocument, onMenu, onDocument}) {
        ClickScreen(at);
        if (at.y == onMenu.y)
            Press(VK_ESCAPE), Press(VK_ESCAPE);
        Pump(300);
        std::string order;
        for (HWND h = ::GetTopWindow(nullptr); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            if (::IsWindowVisible(h))
                order += ClassOf(h) + " ";
        EXPECT_TRUE(Above(floating, d.Frame())) << at.x << "," << at.y << " " << order << " vis="
                                                << ::IsWindowVisible(floating);
        const POINT middle = {(bar.left + bar.right) / 2, bar.bottom - 8};
        HWND hit = ::WindowFromPoint(middle);
        EXPECT_TRUE(hit == floating || ::IsChild(floating, hit)) << ClassOf(hit);
    }
    ::PostMessageA(floating, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(floating); }));
    EXPECT_EQ(0, d.Close());
}

BOOL CALLBACK CollectAll(HWND h, LPARAM all)
{
    reinterpret_cast<std::vector<HWND>*>(all)->push_back(h);
    return TRUE;
}

// The picture of a screen rectangle of the designer's frame once the
// designer is idle: none of the frame's windows still waits to be painted,
// the designer answers a message sent to it (it is back in its message
// loop), and two pictures 100 ms apart agree (the screen caught up with what
// was drawn). Bounded at a few seconds: what never settles is compared as
// it last showed.
screencapture::Picture SettledPicture(HWND frame, const RECT& area)
{
    WaitFor(
        [&] {
            std::vector<HWND> windows = {frame};
            ::EnumChildWindows(frame, CollectAll, reinterpret_cast<LPARAM>(&windows));
            RECT r;
            for (HWND h : windows)
                if (::IsWindowVisible(h) && ::GetUpdateRect(h, &r, FALSE))
                    return false;
            return true;
        },
        5000);
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
    screencapture::Picture last = screencapture::Capture(area);
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 5000) {
        Pump(100);
        screencapture::Picture now = screencapture::Capture(area);
        if (now.bits == last.bits)
            return now;
        last = std::move(now);
    }
    return last;
}

// The frame's client area from its top down to the document's column
// headers (the bars' rows and the strip a bar uncovers), as shown and as it
// shows once everything in it was drawn again: the two agree when nothing
// stale stayed on the screen.
int StalePixels(HWND frame, HWND mdi, RECT& where)
{
    RECT client, docs;
    ::GetClientRect(frame, &client);
    ::MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::GetWindowRect(mdi, &docs);
    client.bottom = std::min<LONG>(client.bottom, docs.top + 40);
    const screencapture::Picture shown = SettledPicture(frame, client);
    SaveShotIfAsked("KIVO_DOCKING_SHOWN_SHOT", frame);
    ::RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const screencapture::Picture redrawn = SettledPicture(frame, client);
    SaveShotIfAsked("KIVO_DOCKING_REDRAWN_SHOT", frame);
    const int stale = shown.Differing(redrawn, where);
    ::OffsetRect(&where, client.left, client.top);
    return stale;
}

TEST_F(DesignerDocking, ABarDockedAgainLeavesNothingStale)
{
    Designer d;
    ASSERT_TRUE(d.started);
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    d.Foreground();
    HWND mdi = MdiClientOf(d.Frame());
    ASSERT_NE(nullptr, mdi);
    RECT docs;
    ::GetWindowRect(mdi, &docs);
    // Over the column headers of the document.
    HWND floating = FloatStandardBar(d, POINT{docs.left + 150, docs.top + 12});
    ASSERT_NE(nullptr, floating);
    Pump(300);
    // Its close box docks it at the top again.
    RECT close;
    ::GetWindowRect(floating, &close);
    ClickScreen(POINT{close.right - 9, close.top + ::GetSystemMetrics(SM_CYSMCAPTION) / 2 + 1});
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(floating); }));
    PointerTo(POINT{docs.right - 30, docs.bottom - 30});
    RECT where;
    EXPECT_EQ(0, StalePixels(d.Frame(), mdi, where))
        << "stale pixels in " << where.left << "," << where.top << "," << where.right << "," << where.bottom;
    EXPECT_EQ(0, d.Close());
}

// The windows of the active document that still wait to be painted (they
// show whatever the screen held there before).
std::vector<std::string> Unpainted(HWND child)
{
    std::vector<std::string> waiting;
    std::vector<HWND> windows = {child};
    ::EnumChildWindows(child, CollectAll, reinterpret_cast<LPARAM>(&windows));
    for (HWND h : windows) {
        RECT r;
        if (::IsWindowVisible(h) && ::GetUpdateRect(h, &r, FALSE))
            waiting.push_back(ClassOf(h));
    }
    return waiting;
}

std::string Join(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& x : v)
        s += x + " ";
    return s;
}

// A document that comes to the front, because the one before it was closed
// or because the user went to the next one, is drawn at once: when the
// command returns, none of its windows still waits to be painted over what
// the other document showed.
TEST_F(DesignerDocking, TheNextDocumentIsDrawnAtOnce)
{
    Designer d;
    ASSERT_TRUE(d.started);
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    d.Foreground();
    for (int i = 0; i < 2; ++i) {
        ::SendMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57600, 0), 0);   // 新建
        Pump(400);
    }
    ASSERT_EQ(3u, d.Documents().size());
    HWND mdi = MdiClientOf(d.Frame());
    ASSERT_NE(nullptr, mdi);
    const struct {
        const char* what;
        UINT command;
    } steps[] = {{"next document", 57680}, {"close", 57602}, {"next document", 57680}, {"close", 57602}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Pump(400);
        ::SendMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(step.command, 0), 0);
        HWND active = reinterpret_cast<HWND>(::SendMessageA(mdi, WM_MDIGETACTIVE, 0, 0));
        ASSERT_NE(nullptr, active);
        EXPECT_EQ("", Join(Unpainted(active)));
    }
    EXPECT_EQ(1u, d.Documents().size());
    EXPECT_EQ(0, d.Close());
}

}  // namespace
