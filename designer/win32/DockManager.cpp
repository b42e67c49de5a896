/*
 * Hosts each toolbar in a gripper bar window and moves it between docked and floating states.
 * AddBar reparents the toolbar, records its item widths and the combo boxes over wide separators,
 * and gives the layout model its horizontal, wrapped and vertical sizes; SetForm switches the
 * toolbar between those forms. Arrange takes rectangles from the layout and places the hosts. A
 * gripper drag ends in EndDrag, which picks a side from the cursor and calls Dock or Float. Host
 * and float windows keep the manager pointer in their extra bytes, and the window procedures find
 * the bar by its window handle.
 */
#include "designer/win32/DockManager.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Thickness of the gripper strip at a bar's start.
const int kGripper = 8;

// The frame's client area below the menu, as the bars see it: the whole
// client rectangle less the status bar's strip at the bottom.
RECT DockArea(HWND frame)
{
    RECT rc;
    ::GetClientRect(frame, &rc);
    // Only a visible status bar is subtracted, by its window height: a 600-pixel-high client with
    // a 22-pixel status bar leaves bottom 578.
    for (HWND h = ::GetWindow(frame, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char cls[64] = {0};
        ::GetClassNameA(h, cls, sizeof(cls));
        if (lstrcmpiA(cls, STATUSCLASSNAMEA) == 0 && ::IsWindowVisible(h)) {
            RECT sr;
            ::GetWindowRect(h, &sr);
            rc.bottom -= sr.bottom - sr.top;
        }
    }
    return rc;
}

}  // namespace

const char* const CDockManager::kBarClass = "KivoDesignerDockBar";
const char* const CDockManager::kFloatClass = "KivoDesignerFloatBar";

bool CDockManager::RegisterClasses(HINSTANCE instance)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = BarProc;
    // One pointer slot at offset 0, read by BarProc and FloatProc as the owning manager.
    wc.cbWndExtra = sizeof(void*);
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kBarClass;
    if (!::RegisterClassExA(&wc))
        return false;
    // Only the procedure, style and name change, so the float class keeps the pointer slot, cursor
    // and background brush.
    wc.lpfnWndProc = FloatProc;
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = kFloatClass;
    return ::RegisterClassExA(&wc) != 0;
}

// Must come before AddBar and Float, which create their windows under m_frame with m_instance.
void CDockManager::Attach(HWND frame, HINSTANCE instance, std::function<void()> relayout)
{
    m_frame = frame;
    m_instance = instance;
    m_relayout = std::move(relayout);
}

bool CDockManager::AddBar(UINT id, HWND toolbar, int row)
{
    HWND host = ::CreateWindowExA(0, kBarClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                                  0, 0, m_frame, nullptr, m_instance, nullptr);
    if (host == nullptr)
        return false;
    ::SetWindowLongPtrA(host, 0, reinterpret_cast<LONG_PTR>(this));
    ::SetParent(toolbar, host);
    // A new bar starts docked at the top, horizontal, one row and not floating.
    BarWnd bar = {id, host, toolbar, nullptr, DockSide::Top, false, 1, {}, {}, {}, {}};
    const int n = static_cast<int>(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        TBBUTTON b = {};
        ::SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b));
        RECT r = {};
        ::SendMessageA(toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        const bool separator = (b.fsStyle & BTNS_SEP) != 0;
        // Only separators keep a width here; buttons record 0, so widths[i] > 8 marks a separator
        // wide enough to hold a box.
        bar.widths.push_back(separator ? static_cast<int>(r.right - r.left) : 0);
        bar.lengths.push_back(static_cast<int>(r.right - r.left));
        // Only narrow separators (8 pixels or less) may end a row; a 120-pixel separator under a
        // combo box never does.
        bar.separators.push_back(separator && r.right - r.left <= 8);   // a box's place is no break
    }
    // The boxes placed over separators, found by where they stand.
    for (HWND child = ::GetWindow(toolbar, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {0};
        ::GetClassNameA(child, cls, sizeof(cls));
        if (lstrcmpiA(cls, "COMBOBOX") != 0)
            continue;
        RECT box;
        ::GetWindowRect(child, &box);
        POINT at = {box.left, box.top};
        ::ScreenToClient(toolbar, &at);
        for (int i = 0; i < n; ++i) {
            RECT r = {};
            ::SendMessageA(toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
            // A box belongs to the wide separator whose left edge matches the box's left edge in
            // toolbar client coordinates.
            if (bar.widths[i] > 8 && r.left == at.x)
                bar.boxes.push_back({i, child});
        }
    }
    CDockLayout::Bar model;
    model.id = id;
    model.row = row;
    // Measured before any SetForm call, so this is the toolbar's own one-row horizontal form.
    model.horizontal = Measure(bar);
    // The forms for a frame narrower than the bar: as many rows as breaks
    // at separators can give, up to three.
    for (int rows = 2; rows <= 3; ++rows) {
        // Fewer breaks than rows - 1 means too few narrow separators; with a single one, only the
        // two-row form is added.
        if (ChooseRowBreaks(bar.lengths, bar.separators, rows).size() != static_cast<size_t>(rows - 1))
            break;
        SetForm(bar, false, rows);
        model.wrapped.push_back(Measure(bar));
    }
    // The vertical form is measured, then the bar returns to one horizontal row to match its
    // docking at the top.
    SetForm(bar, true, 1);
    model.vertical = Measure(bar);
    SetForm(bar, false, 1);
    m_layout.Add(model);
    m_bars.push_back(bar);
    return true;
}

// Takes the furthest right and bottom edge of the items and adds the gripper and margins. For
// example, items reaching 200 by 22 give 214 by 26 horizontally, with the height held to at least
// 26. These margins match the toolbar offsets used by Arrange and Float.
SIZE CDockManager::Measure(const BarWnd& bar) const
{
    // The rectangle round every item (and every row of a wrapped form).
    SIZE size = {0, 0};
    const int n = static_cast<int>(::SendMessageA(bar.toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        RECT r = {};
        if (!::SendMessageA(bar.toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)))
            continue;
        size.cx = std::max<LONG>(size.cx, r.right);
        size.cy = std::max<LONG>(size.cy, r.bottom);
    }
    if (bar.vertical)
        return SIZE{size.cx + 6, size.cy + kGripper + 4};
    return SIZE{size.cx + kGripper + 6, std::max<LONG>(size.cy + 4, 26)};
}

void CDockManager::SetForm(BarWnd& bar, bool vertical, int rows)
{
    if (vertical)
        rows = 1;
    // Arrange calls this on every layout; an unchanged form sends no toolbar messages.
    if (bar.vertical == vertical && bar.rows == rows)
        return;
    bar.vertical = vertical;
    bar.rows = rows;
    // Laid along a vertical side every item ends its own row; the boxes over
    // separators do not fit there and are hidden. Along a horizontal side
    // the chosen separators end the rows.
    const std::vector<size_t> breaks =
        vertical ? std::vector<size_t>() : ChooseRowBreaks(bar.lengths, bar.separators, rows);
    const int n = static_cast<int>(::SendMessageA(bar.toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof(info);
        // The full info is read, but only the state (and size for wide separators) is written
        // back, so styles are left as they were.
        info.dwMask = TBIF_BYINDEX | TBIF_STATE | TBIF_STYLE | TBIF_SIZE;
        ::SendMessageA(bar.toolbar, TB_GETBUTTONINFOA, i, reinterpret_cast<LPARAM>(&info));
        info.dwMask = TBIF_BYINDEX | TBIF_STATE;
        const bool wrap = vertical || std::find(breaks.begin(), breaks.end(), static_cast<size_t>(i)) != breaks.end();
        if (wrap)
            info.fsState |= TBSTATE_WRAP;
        else
            info.fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
        // In the vertical form the wide separators shrink to 6 pixels because their boxes are
        // hidden; the horizontal form restores the recorded width.
        if ((info.fsStyle & BTNS_SEP) != 0 && i < static_cast<int>(bar.widths.size()) && bar.widths[i] > 8) {
            info.dwMask |= TBIF_SIZE;
            info.cx = static_cast<WORD>(vertical ? 6 : bar.widths[i]);
        }
        ::SendMessageA(bar.toolbar, TB_SETBUTTONINFOA, i, reinterpret_cast<LPARAM>(&info));
    }
    ::SendMessageA(bar.toolbar, TB_AUTOSIZE, 0, 0);
    // Boxes are placed after TB_AUTOSIZE, so they follow the separators' new rectangles.
    for (const auto& box : bar.boxes) {
        if (vertical) {
            ::ShowWindow(box.second, SW_HIDE);
            continue;
        }
        RECT r = {};
        ::SendMessageA(bar.toolbar, TB_GETITEMRECT, box.first, reinterpret_cast<LPARAM>(&r));
        ::SetWindowPos(box.second, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(box.second, SW_SHOWNA);
    }
}

RECT CDockManager::Arrange(const RECT& client)
{
    std::vector<CDockLayout::Placed> placed;
    const RECT rest = m_layout.Arrange(client, placed);
    for (BarWnd& bar : m_bars) {
        const CDockLayout::Bar* model = m_layout.Find(bar.id);
        // A floating bar is skipped so its host stays inside its tool window.
        if (model == nullptr || model->side == DockSide::Floating)
            continue;
        bool shown = false;
        for (const CDockLayout::Placed& p : placed) {
            if (p.id != bar.id)
                continue;
            const bool vertical = p.side == DockSide::Left || p.side == DockSide::Right;
            // The toolbar sits 3 pixels in from the sides, with the gripper strip before it: to
            // the left when horizontal, above when vertical.
            SetForm(bar, vertical, p.rows);
            ::MoveWindow(bar.host, p.rect.left, p.rect.top, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top,
                         TRUE);
            ::MoveWindow(bar.toolbar, vertical ? 3 : kGripper + 3, vertical ? kGripper + 2 : 2,
                         p.rect.right - p.rect.left - (vertical ? 6 : kGripper + 6),
                         p.rect.bottom - p.rect.top - (vertical ? kGripper + 4 : 4), TRUE);
            shown = true;
        }
        ::ShowWindow(bar.host, shown ? SW_SHOWNA : SW_HIDE);
    }
    return rest;
}

void CDockManager::ShowBars(bool show)
{
    // Docked bars follow the layout on the next Arrange; floating windows are shown or hidden
    // here, and Float reads m_shown for new ones.
    m_shown = show;
    m_layout.SetVisible(show);
    for (BarWnd& bar : m_bars)
        if (bar.floating != nullptr)
            ::ShowWindow(bar.floating, show ? SW_SHOWNA : SW_HIDE);
}

HWND CDockManager::BarWindow(UINT id) const
{
    for (const BarWnd& bar : m_bars)
        if (bar.id == id)
            return bar.host;
    return nullptr;
}

void CDockManager::Dock(UINT id, DockSide side)
{
    // Floating is not a side to dock on; Float handles that case.
    if (side == DockSide::Floating)
        return;
    for (BarWnd& bar : m_bars) {
        if (bar.id != id)
            continue;
        if (bar.floating != nullptr) {
            // The host is moved back to the frame before its tool window is destroyed, so the host
            // and toolbar are not destroyed with it. Clearing bar.floating first means FromFloat
            // no longer finds this bar.
            HWND floating = bar.floating;
            bar.floating = nullptr;
            ::SetParent(bar.host, m_frame);
            ::DestroyWindow(floating);
        }
        bar.lastDocked = side;
        m_layout.Move(id, side);
    }
    // Relayout places the bar at its new side, then the uncovered area is redrawn.
    if (m_relayout)
        m_relayout();
    RedrawUncovered();
}

void CDockManager::RedrawUncovered()
{
    // A bar that comes or goes moves every row below it and the documents:
    // what the moves uncovered (and what moved with them) is drawn again,
    // the documents' windows included, before anything else shows.
    if (m_frame != nullptr)
        ::RedrawWindow(m_frame, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CDockManager::Float(UINT id, POINT at)
{
    for (BarWnd& bar : m_bars) {
        // A bar that is already floating is skipped, so a repeated call creates no second window.
        if (bar.id != id || bar.floating != nullptr)
            continue;
        CDockLayout::Bar* model = m_layout.Find(id);
        if (model == nullptr)
            return;
        // lastDocked is the side that the close box or a caption double click returns the bar to.
        if (model->side != DockSide::Floating)
            bar.lastDocked = model->side;
        // A floating bar always takes the one-row horizontal form. AdjustWindowRectEx grows the
        // window so its client area equals the measured size.
        SetForm(bar, false, 1);
        const SIZE size = Measure(bar);
        RECT frame = {0, 0, size.cx, size.cy};
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        // Topmost only while the program is active, as RaiseFloating keeps it.
        const DWORD exStyle = WS_EX_TOOLWINDOW | (m_programActive ? WS_EX_TOPMOST : 0);
        ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
        char caption[128] = {0};
        ::GetWindowTextA(bar.toolbar, caption, sizeof(caption));
        HWND floating = ::CreateWindowExA(exStyle, kFloatClass, caption, style, at.x, at.y, frame.right - frame.left,
                                          frame.bottom - frame.top, m_frame, nullptr, m_instance, nullptr);
        if (floating == nullptr)
            return;
        ::SetWindowLongPtrA(floating, 0, reinterpret_cast<LONG_PTR>(this));
        bar.floating = floating;
        model->side = DockSide::Floating;
        ::SetParent(bar.host, floating);
        ::MoveWindow(bar.host, 0, 0, size.cx, size.cy, TRUE);
        ::MoveWindow(bar.toolbar, kGripper + 3, 2, size.cx - kGripper - 6, size.cy - 4, TRUE);
        ::ShowWindow(bar.host, SW_SHOWNA);
        ::ShowWindow(floating, m_shown ? SW_SHOWNA : SW_HIDE);
    }
    if (m_relayout)
        m_relayout();
    RedrawUncovered();
}

void CDockManager::RaiseFloating(bool programActive)
{
    m_programActive = programActive;
    for (const BarWnd& bar : m_bars)
        if (bar.floating != nullptr)
            ::SetWindowPos(bar.floating, programActive ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

CDockManager::BarWnd* CDockManager::FromHost(HWND host)
{
    for (BarWnd& bar : m_bars)
        if (bar.host == host)
            return &bar;
    return nullptr;
}

CDockManager::BarWnd* CDockManager::FromFloat(HWND floating)
{
    for (BarWnd& bar : m_bars)
        if (bar.floating == floating)
            return &bar;
    return nullptr;
}

void CDockManager::EndDrag(BarWnd& bar)
{
    POINT screen;
    ::GetCursorPos(&screen);
    // The release point in frame client coordinates is tested against the dock area minus the
    // status bar. If it matches no side, the bar floats with its top-left corner at the cursor.
    POINT client = screen;
    ::ScreenToClient(m_frame, &client);
    const DockSide side = CDockLayout::DropSide(DockArea(m_frame), client);
    if (side == DockSide::Floating)
        Float(bar.id, screen);
    else
        Dock(bar.id, side);
}

LRESULT CALLBACK CDockManager::BarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CDockManager*>(::GetWindowLongPtrA(hwnd, 0));
    // Before AddBar stores the pointer, self and bar are null; painting then draws a horizontal
    // gripper.
    BarWnd* bar = self != nullptr ? self->FromHost(hwnd) : nullptr;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        RECT rc;
        ::GetClientRect(hwnd, &rc);
        ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        // The gripper: two raised lines across the bar's start.
        for (int i = 0; i < 2; ++i) {
            // Two 3-pixel raised strips, 3 pixels apart: across the top for a vertical bar, down
            // the left edge otherwise.
            RECT g = bar != nullptr && bar->vertical ? RECT{2, 2 + i * 3, rc.right - 2, 5 + i * 3}
                                                     : RECT{2 + i * 3, 2, 5 + i * 3, rc.bottom - 2};
            ::DrawEdge(dc, &g, BDR_RAISEDINNER, BF_RECT);
        }
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    // Capture makes the button-up arrive here even when the button is released outside the bar.
    case WM_LBUTTONDOWN:
        if (self != nullptr && bar != nullptr) {
            ::SetCapture(hwnd);
            self->m_dragging = hwnd;
        }
        return 0;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEALL)));
        return TRUE;
    case WM_LBUTTONUP:
        if (self != nullptr && self->m_dragging == hwnd) {
            self->m_dragging = nullptr;
            ::ReleaseCapture();
            if (bar != nullptr)
                self->EndDrag(*bar);
        }
        return 0;
    // If capture is lost elsewhere, the drag is dropped without docking or floating.
    case WM_CAPTURECHANGED:
        if (self != nullptr && self->m_dragging == hwnd)
            self->m_dragging = nullptr;
        return 0;
    // The toolbar's parent is now the host, so these are forwarded to the frame as if the toolbar
    // were still its child.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // The toolbar's buttons, tips and drop-downs are the frame's.
        if (self != nullptr)
            return ::SendMessageA(self->m_frame, message, wParam, lParam);
        break;
    default:
        break;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CDockManager::FloatProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CDockManager*>(::GetWindowLongPtrA(hwnd, 0));
    switch (message) {
    case WM_CLOSE:
    case WM_NCLBUTTONDBLCLK:
        // Closing or double clicking the caption docks the bar where it was.
        if (message == WM_NCLBUTTONDBLCLK && wParam != HTCAPTION)
            break;
        if (self != nullptr) {
            if (BarWnd* bar = self->FromFloat(hwnd))
                self->Dock(bar->id, bar->lastDocked);
        }
        // Returning 0 keeps DefWindowProcA from destroying the window on WM_CLOSE; Dock destroys
        // it after taking the host back.
        return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
        if (self != nullptr)
            return ::SendMessageA(self->m_frame, message, wParam, lParam);
        break;
    default:
        break;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}
