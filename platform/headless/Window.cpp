// Windows of the host build: in-process records with the system's rules for
// creation, destruction, messages, focus, capture, timers, invalid areas,
// positions and scroll bars.
#include "platform/headless/HeadlessInternal.h"

#include "platform/DC.h"
#include "platform/System.h"
#include "platform/Wnd.h"
#include "platform/WndInternal.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

// Called with each DC handle just before EndPaintDC or ReleaseDC frees it.
void PlatformForgetTempDC(HDC hDC);

namespace headless {

namespace {

// Class names are keyed in lower case, so "Edit" and "EDIT" name one class; a null name becomes
// the empty key.
std::string LowerName(LPCTSTR name)
{
    std::string lower = name ? name : "";
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A rectangle with zero or negative width or height counts as empty.
bool Empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Rectangles that do not overlap give the all-zero rectangle rather than an inverted one.
RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    if (Empty(r))
        r = RECT{0, 0, 0, 0};
    return r;
}

// Returns the bounding box of both, ignoring an empty side: {0,0,10,10} with {20,20,30,30} gives
// {0,0,30,30}, gap included. The update area is kept as this single box.
RECT Union(const RECT& a, const RECT& b)
{
    if (Empty(a))
        return b;
    if (Empty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Widths of the frame around the client area, each side.
RECT NonClient(const Window* w)
{
    RECT nc = {0, 0, 0, 0};
    auto add = [&nc](int n) {
        nc.left += n;
        nc.top += n;
        nc.right += n;
        nc.bottom += n;
    };
    DWORD style = w->style;
    // Only one frame counts, with the thick frame checked first. WS_CAPTION contains the
    // WS_DLGFRAME bit, so a captioned window without WS_THICKFRAME gets the dialog frame plus the
    // caption height at the top.
    if (style & WS_THICKFRAME)
        add(GetSystemMetrics(SM_CXFRAME));
    else if (style & WS_DLGFRAME)
        add(GetSystemMetrics(SM_CXDLGFRAME));
    else if (style & WS_BORDER)
        add(GetSystemMetrics(SM_CXBORDER));
    if ((style & WS_CAPTION) == WS_CAPTION)
        nc.top += GetSystemMetrics(SM_CYCAPTION);
    // Edges add to all four sides on top of the frame, while scroll bars take room only on the
    // right or the bottom.
    if (w->exStyle & WS_EX_CLIENTEDGE)
        add(GetSystemMetrics(SM_CXEDGE));
    if (w->exStyle & WS_EX_STATICEDGE)
        add(GetSystemMetrics(SM_CXBORDER));
    if (style & WS_VSCROLL)
        nc.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        nc.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return nc;
}

// Top-level rectangles are already in screen coordinates. A child's rectangle is relative to its
// parent's client area, so the parent's client origin is added, recursing up the chain. A child
// whose parent is gone keeps its own rectangle.
POINT WindowOriginOnScreen(const Window* w)
{
    POINT p = {w->rect.left, w->rect.top};
    if ((w->style & WS_CHILD) && w->parent) {
        if (const Window* parent = FindWindow(w->parent)) {
            POINT origin = ClientOriginOnScreen(parent);
            p.x += origin.x;
            p.y += origin.y;
        }
    }
    return p;
}

// Sends WM_SIZE with the new client width and height only when either differs from the old one.
// Before that, the kept pixel surface takes the new size, or is emptied to 0 by 0 when pixels are
// not kept.
void SendSizeIfChanged(HWND hwnd, int oldWidth, int oldHeight)
{
    Window* w = FindWindow(hwnd);
    if (!w)
        return;
    RECT client = ClientRectOf(w);
    if (client.right != oldWidth || client.bottom != oldHeight) {
        w->pixels.Resize(w->keepPixels ? client.right : 0, w->keepPixels ? client.bottom : 0);
        Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
}

// A child's siblings are its parent's children; every other window lives in the top-level list.
// Index 0 is the front of the z-order, which WindowFromPoint and HitTestChildren search first.
std::vector<HWND>& SiblingList(Window* w)
{
    if ((w->style & WS_CHILD) && w->parent) {
        if (Window* parent = FindWindow(w->parent))
            return parent->children;
    }
    return S().topLevel;
}

// Removes every copy of the handle from its sibling list.
void Unlink(Window* w)
{
    std::vector<HWND>& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
}

// An unknown class is registered on first use with double clicks, the arrow cursor and the window
// color, so CreateEx accepts any non-empty name. If registration refuses the name, the result is
// null.
const ClassInfo* EnsureClass(LPCTSTR name)
{
    State& s = S();
    std::string key = LowerName(name);
    auto it = s.classes.find(key);
    if (it != s.classes.end())
        return it->second.get();
    PlatformRegisterWindowClass(name, CS_DBLCLKS, PlatformLoadCursor(IDC_ARROW), COLOR_WINDOW + 1);
    return s.classes[key].get();
}

// Finds, front to back, the first visible child whose rectangle holds the screen point, then
// descends into it for a deeper hit; returns null when no child holds the point.
HWND HitTestChildren(HWND parent, POINT screen)
{
    Window* w = FindWindow(parent);
    if (!w)
        return nullptr;
    for (HWND child : w->children) {
        Window* c = FindWindow(child);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        POINT o = WindowOriginOnScreen(c);
        if (screen.x >= o.x && screen.x < o.x + (c->rect.right - c->rect.left) && screen.y >= o.y &&
            screen.y < o.y + (c->rect.bottom - c->rect.top)) {
            HWND deeper = HitTestChildren(child, screen);
            return deeper ? deeper : child;
        }
    }
    return nullptr;
}

}  // namespace

// Destroyed windows are erased from byHandle, so their handles look up as null, like any unknown
// handle.
Window* FindWindow(HWND hwnd)
{
    if (hwnd == nullptr)
        return nullptr;
    State& s = S();
    auto it = s.byHandle.find(hwnd);
    return it == s.byHandle.end() ? nullptr : it->second;
}

// The client size is the window size less the frame on each side, floored at 0, and the origin is
// always 0,0. If the metrics give a 2-pixel border, a 100 by 50 bordered window has a 96 by 46
// client.
RECT ClientRectOf(const Window* w)
{
    RECT nc = NonClient(w);
    int width = (w->rect.right - w->rect.left) - nc.left - nc.right;
    int height = (w->rect.bottom - w->rect.top) - nc.top - nc.bottom;
    return RECT{0, 0, std::max(0, width), std::max(0, height)};
}

// Screen position of client point 0,0: the window origin plus the left and top frame.
POINT ClientOriginOnScreen(const Window* w)
{
    POINT p = WindowOriginOnScreen(w);
    RECT nc = NonClient(w);
    p.x += nc.left;
    p.y += nc.top;
    return p;
}

// A window is shown only if it and every parent up the child chain carry WS_VISIBLE; the walk ends
// at the first window without WS_CHILD. A child whose parent is missing counts as hidden.
bool IsShown(const Window* w)
{
    while (w) {
        if (!(w->style & WS_VISIBLE))
            return false;
        if (!(w->style & WS_CHILD))
            return true;
        w = FindWindow(w->parent);
    }
    return false;
}

// The pixel surface exists only after KeepWindowPixels. It is resized here to the current client
// size before being handed out, so callers always see the current size.
Surface* WindowSurface(Window* w)
{
    if (!w || !w->keepPixels)
        return nullptr;
    RECT client = ClientRectOf(w);
    if (w->pixels.width != client.right || w->pixels.height != client.bottom)
        w->pixels.Resize(client.right, client.bottom);
    return &w->pixels;
}

// Dispatch is synchronous: a bound CWnd gets the message through WindowProc, and an unbound window
// through DefProc. The depth counter stays raised for the call, so nested sends are counted. An
// unknown handle returns 0 without any dispatch.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!FindWindow(hwnd))
        return 0;
    int& depth = PlatformDispatchDepth();
    ++depth;
    LRESULT result;
    if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd))
        result = wnd->WindowProc(message, wParam, lParam);
    else
        result = DefProc(hwnd, message, wParam, lParam);
    --depth;
    return result;
}

// Every call leaves a record for Invalidations, even if it changes nothing. The area is cut to the
// client. A window with redraw off, a hidden window or an empty area gets no update; otherwise the
// area joins the single update box, and a requested erase stays pending until painted.
void Invalidate(Window* w, const RECT* rect, bool erase)
{
    RECT client = ClientRectOf(w);
    RECT area = rect ? Intersect(*rect, client) : client;
    // The real call never fails for want of memory: a record that memory
    // cannot hold is left out, the invalid area is still taken.
    try {
        w->invalidations.push_back({area, erase});
    } catch (const std::bad_alloc&) {
    }
    if (!w->redraw || !IsShown(w) || Empty(area))
        return;
    w->update = w->hasUpdate ? Union(w->update, area) : area;
    w->hasUpdate = true;
    w->updateErase = w->updateErase || erase;
}

// Sends WM_PAINT at once when an update is pending and the window is shown, counting each send for
// PaintCount. The update stays pending unless the handler validates it.
void PaintNow(Window* w)
{
    if (!w->hasUpdate || !IsShown(w))
        return;
    ++w->paints;
    Send(w->handle, WM_PAINT, 0, 0);
}

// Takes the pending update and clears it before WM_ERASEBKGND is sent, so the handler sees nothing
// left to paint. The DC is clipped to that area, which is empty when nothing was pending. fErase
// comes back TRUE only when an erase was due and the handler returned 0.
HDC BeginPaintDC(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* w = FindWindow(hwnd);
    if (!w || !ps)
        return nullptr;
    std::memset(ps, 0, sizeof(*ps));
    RECT area = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
    bool erase = w->hasUpdate && w->updateErase;
    w->hasUpdate = false;
    w->updateErase = false;
    w->update = RECT{0, 0, 0, 0};
    DCImpl* dc = NewDC(DCImpl::Kind::Window, hwnd, ClientRectOf(w));
    dc->attr.hasClip = true;
    dc->attr.clip = area;
    ps->hdc = reinterpret_cast<HDC>(dc);
    ps->rcPaint = area;
    ps->fErase = FALSE;
    if (erase)
        ps->fErase = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) == 0;
    return ps->hdc;
}

// The window handle is not used; the paint DC is freed.
void EndPaintDC(HWND, const PAINTSTRUCT* ps)
{
    if (!ps || !ps->hdc)
        return;
    PlatformForgetTempDC(ps->hdc);
    FreeDC(reinterpret_cast<DCImpl*>(ps->hdc));
}

LRESULT DefProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindow(hwnd);
    if (!w)
        return 0;
    bool child = (w->style & WS_CHILD) && w->parent;
    switch (message) {
    // Painting without a handler just validates the update.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaintDC(hwnd, &ps);
        EndPaintDC(hwnd, &ps);
        return 0;
    }
    // background holds a color index plus 1, so 0 means no background. The DC's clip box is filled
    // with that system color's brush, and returning 1 tells BeginPaintDC the erase is done.
    case WM_ERASEBKGND: {
        if (!w->cls || w->cls->background == 0 || wParam == 0)
            return 0;
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        RECT area;
        dc->GetClipBox(&area);
        CBrush* brush = CBrush::FromHandle(GetSysColorBrush(w->cls->background - 1));
        dc->FillRect(&area, brush);
        return 1;
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    // Copies at most wParam - 1 bytes and terminates them: with a buffer of 4 and text "hello",
    // the buffer gets "hel" and 3 is returned.
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        int size = static_cast<int>(wParam);
        if (!buffer || size <= 0)
            return 0;
        int n = std::min<int>(size - 1, static_cast<int>(w->text.size()));
        std::memcpy(buffer, w->text.data(), static_cast<size_t>(n));
        buffer[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        Destroy(hwnd);
        return 0;
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        return 0;
    // The point arrives in screen coordinates. The client area answers HTCLIENT and the rest of
    // the window rectangle HTBORDER.
    case WM_NCHITTEST: {
        POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        POINT origin = ClientOriginOnScreen(w);
        RECT client = ClientRectOf(w);
        if (p.x >= origin.x && p.x < origin.x + client.right && p.y >= origin.y && p.y < origin.y + client.bottom)
            return HTCLIENT;
        POINT wo = WindowOriginOnScreen(w);
        if (p.x >= wo.x && p.x < wo.x + (w->rect.right - w->rect.left) && p.y >= wo.y &&
            p.y < wo.y + (w->rect.bottom - w->rect.top))
            return HTBORDER;
        return HTNOWHERE;
    }
    // The parent decides first; only a pointer over the client area gets the class cursor here.
    case WM_SETCURSOR:
        if (child && Send(w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(lParam) == HTCLIENT && w->cls && w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        return FALSE;
    // Wheel and context-menu messages that no handler took pass up to the parent.
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        if (child)
            return Send(w->parent, message, wParam, lParam);
        return 0;
    // A nonzero answer from the parent wins; otherwise the window activates.
    case WM_MOUSEACTIVATE:
        if (child) {
            LRESULT r = Send(w->parent, message, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    // Edit and list box controls get the window color as background and brush, every other control
    // gets the button face; the text is always the window text color.
    case WM_CTLCOLORSTATIC: {
        if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
            dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
            dc->SetBkColor(GetSysColor(message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? COLOR_WINDOW
                                                                                                  : COLOR_BTNFACE));
        }
        int index = (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW : COLOR_BTNFACE;
        return reinterpret_cast<LRESULT>(GetSysColorBrush(index));
    }
    default:
        return 0;
    }
}

// The destroying flag makes a second call on the same window return FALSE, including calls from
// handlers, and IsWindow already reports false. The window is hidden first, then loses capture and
// focus, with their messages, before WM_DESTROY.
BOOL Destroy(HWND hwnd, bool sendDestroy)
{
    Window* w = FindWindow(hwnd);
    if (!w || w->destroying)
        return FALSE;
    w->destroying = true;
    w->style &= ~WS_VISIBLE;
    State& s = S();
    if (s.capture == hwnd) {
        s.capture = nullptr;
        Send(hwnd, WM_CAPTURECHANGED, 0, 0);
    }
    if (s.focus == hwnd) {
        s.focus = nullptr;
        Send(hwnd, WM_KILLFOCUS, 0, 0);
    }
    if (sendDestroy)
        Send(hwnd, WM_DESTROY, 0, 0);

    // Owned windows and children go too (their WM_DESTROY after this one's).
    std::vector<HWND> owned;
    // Owned windows are collected before any is destroyed, since each Destroy changes the window
    // table.
    for (auto& entry : s.windows) {
        if (entry.second->owner == hwnd)
            owned.push_back(entry.second->handle);
    }
    for (HWND h : owned)
        Destroy(h);
    // The window is looked up again after the messages above. The children list is copied because
    // each Destroy unlinks a child from it.
    if ((w = FindWindow(hwnd)) != nullptr) {
        std::vector<HWND> children = w->children;
        for (HWND h : children)
            Destroy(h);
    }

    // Queued messages for the window are dropped, and any focus or capture a handler set during
    // destruction is cleared.
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                  s.queue.end());
    if (s.focus == hwnd)
        s.focus = nullptr;
    if (s.capture == hwnd)
        s.capture = nullptr;
    // WM_NCDESTROY is the last message; after it the record is removed.
    Send(hwnd, WM_NCDESTROY, 0, 0);

    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    w = FindWindow(hwnd);
    if (w) {
        Unlink(w);
        unsigned long long serial = w->serial;
        s.byHandle.erase(hwnd);
        s.windows.erase(serial);
    }
    // The CWnd is unbound before PostNcDestroy, which comes last; wnd is not used afterwards.
    if (wnd) {
        WndAccess::Unbind(wnd);
        wnd->PostNcDestroy();
    }
    return TRUE;
}

}  // namespace headless

using namespace headless;

// ------------------------------------------------------------ free functions

BOOL PlatformRegisterWindowClass(LPCTSTR lpszClassName, UINT nClassStyle, HCURSOR hCursor, int nBackgroundColor)
{
    // Fails for a null or empty name, or for one already registered in any letter case. Each
    // success counts in classRegistrations, which nothing here lowers.
    if (lpszClassName == nullptr || lpszClassName[0] == '\0')
        return FALSE;
    State& s = S();
    std::string key = LowerName(lpszClassName);
    if (s.classes.count(key))
        return FALSE;
    std::unique_ptr<ClassInfo> info(new ClassInfo);
    info->name = lpszClassName;
    info->style = nClassStyle;
    info->cursor = hCursor;
    info->background = nBackgroundColor;
    s.classes[key] = std::move(info);
    ++s.classRegistrations[key];
    return TRUE;
}

BOOL PlatformIsWindowClassRegistered(LPCTSTR lpszClassName)
{
    return lpszClassName != nullptr && S().classes.count(LowerName(lpszClassName)) != 0;
}

// Clears capture, then sends WM_CAPTURECHANGED to the old holder; with no capture it does nothing
// and returns TRUE.
BOOL ReleaseCapture()
{
    State& s = S();
    HWND old = s.capture;
    if (old == nullptr)
        return TRUE;
    s.capture = nullptr;
    Send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    return S().capture;
}

HWND GetFocus()
{
    return S().focus;
}

// A window that is being destroyed already counts as gone.
BOOL IsWindow(HWND hWnd)
{
    Window* w = FindWindow(hWnd);
    return w != nullptr && !w->destroying;
}

// -------------------------------------------------------------------- CWnd

CWnd::CWnd() : m_hWnd(nullptr), m_current{0, 0, 0}, m_pfnSuper(nullptr) {}

// Only the object bound to the handle destroys it. Unbinding first routes the destroy messages to
// DefProc and skips PostNcDestroy for this object, which is already being torn down.
CWnd::~CWnd()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        HWND hwnd = m_hWnd;
        WndAccess::Unbind(this);
        Destroy(hwnd);
    }
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Fails when the object is already attached, when there is no class name, or for a child whose
    // parent has no live window.
    if (m_hWnd != nullptr || lpszClassName == nullptr)
        return FALSE;
    HWND parentHandle = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    Window* parent = FindWindow(parentHandle);
    if ((dwStyle & WS_CHILD) && !parent)
        return FALSE;
    State& s = S();
    const ClassInfo* cls = EnsureClass(lpszClassName);

    std::unique_ptr<Window> w(new Window);
    w->serial = s.nextSerial++;
    // Handles are derived from the serial, so each window gets a distinct handle.
    w->handle = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10000 + w->serial * 16));
    w->cls = cls;
    w->text = lpszWindowName ? lpszWindowName : "";
    w->style = dwStyle;
    w->exStyle = dwExStyle;
    w->id = nID;
    RECT r = rect;
    bool child = (dwStyle & WS_CHILD) != 0;
    // CW_USEDEFAULT in left puts the window at 0,0. In right or bottom it gives 640 by 480, or 0
    // by 0 for popups and children. Inverted sizes shrink to zero.
    if (r.left == CW_USEDEFAULT) {
        r.left = 0;
        r.top = 0;
    }
    if (r.right == CW_USEDEFAULT || r.bottom == CW_USEDEFAULT) {
        bool popup = (dwStyle & WS_POPUP) || child;
        r.right = r.left + (popup ? 0 : 640);
        r.bottom = r.top + (popup ? 0 : 480);
    }
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    w->rect = r;
    HWND hwnd = w->handle;
    // A child goes to the front of its parent's children. A non-child with a parent is owned by
    // the parent's top-level ancestor, found by walking up the child chain, and goes to the front
    // of the top-level list.
    if (child) {
        w->parent = parentHandle;
        parent->children.insert(parent->children.begin(), hwnd);
    } else {
        if (parent) {
            Window* top = parent;
            while ((top->style & WS_CHILD) && FindWindow(top->parent))
                top = FindWindow(top->parent);
            w->owner = top->handle;
        }
        s.topLevel.insert(s.topLevel.begin(), hwnd);
    }
    Window* raw = w.get();
    s.byHandle[hwnd] = raw;
    s.windows[raw->serial] = std::move(w);

    // Binding comes before WM_CREATE so that messages sent during creation reach WindowProc.
    WndAccess::Bind(this, hwnd);
    PreSubclassWindow();

    CREATESTRUCT cs = {};
    cs.lpCreateParams = lpParam;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<uintptr_t>(nID));
    cs.hwndParent = parentHandle;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.right - r.left;
    cs.cy = r.bottom - r.top;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        Destroy(hwnd, false);  // a refused window gets only WM_NCDESTROY
        return FALSE;
    }
    // A window that survives WM_CREATE gets WM_SIZE with its client size, then WM_MOVE with its
    // client origin, taken relative to the parent's client for a child. Each send may destroy the
    // window, so it is looked up again, and creation then returns FALSE.
    Window* created = FindWindow(hwnd);
    if (!created)
        return FALSE;
    RECT client = ClientRectOf(created);
    Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if ((created = FindWindow(hwnd)) == nullptr)
        return FALSE;
    POINT origin = ClientOriginOnScreen(created);
    if (child) {
        if (Window* p = FindWindow(created->parent)) {
            POINT po = ClientOriginOnScreen(p);
            origin.x -= po.x;
            origin.y -= po.y;
        }
    }
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if ((created = FindWindow(hwnd)) == nullptr)
        return FALSE;
    // A window created visible starts with its whole client pending, erase included.
    if (created->style & WS_VISIBLE)
        headless::Invalidate(created, nullptr, true);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return Destroy(m_hWnd);
}

// Binds a handle to this object; fails for a null handle or when the object is already attached.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr)
        return FALSE;
    WndAccess::Bind(this, hWndNew);
    return TRUE;
}

// Unbinds without destroying; the window lives on.
HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    WndAccess::Unbind(this);
    return hwnd;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Send(m_hWnd, message, wParam, lParam);
}

// Queues the message stamped with the current time and cursor position; nothing is dispatched
// here, and Destroy drops the message if the window goes first. Returns FALSE for an unknown
// window.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!FindWindow(m_hWnd))
        return FALSE;
    State& s = S();
    MSG msg = {};
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = s.now;
    msg.pt = s.cursorPos;
    s.queue.push_back(msg);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefProc(m_hWnd, message, wParam, lParam);
}

// Returns a child's parent or a popup's owner; an overlapped window returns null even when owned.
CWnd* CWnd::GetParent() const
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return nullptr;
    if (w->style & WS_CHILD)
        return FromHandle(w->parent);
    if (w->style & WS_POPUP)
        return FromHandle(w->owner);
    return nullptr;
}

CWnd* CWnd::GetOwner() const
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return nullptr;
    return FromHandle((w->style & WS_CHILD) ? w->parent : w->owner);
}

int CWnd::GetDlgCtrlID() const
{
    Window* w = FindWindow(m_hWnd);
    return w ? static_cast<int>(w->id) : 0;
}

int CWnd::SetDlgCtrlID(int nID)
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return 0;
    int old = static_cast<int>(w->id);
    w->id = static_cast<UINT>(nID);
    return old;
}

// Searches only direct children, front to back, and returns the first with a matching ID.
CWnd* CWnd::GetDlgItem(int nID) const
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return nullptr;
    for (HWND h : w->children) {
        Window* c = FindWindow(h);
        if (c && static_cast<int>(c->id) == nID)
            return FromHandle(h);
    }
    return nullptr;
}

// TRUE for descendants at any depth reached through the child chain; owned popups and the window
// itself do not count.
BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    if (!pWnd)
        return FALSE;
    Window* w = FindWindow(pWnd->m_hWnd);
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == m_hWnd)
            return TRUE;
        w = FindWindow(w->parent);
    }
    return FALSE;
}

CString CWnd::GetWindowClassName() const
{
    Window* w = FindWindow(m_hWnd);
    return (w && w->cls) ? CString(w->cls->name.c_str()) : CString();
}

// Top-level windows with WS_EX_TOPMOST are searched before the rest, each group front to back. The
// point is checked against the top-level rectangle in screen coordinates, then the deepest visible
// child under it wins. Hidden windows are skipped, and the result is null if nothing is hit.
CWnd* CWnd::WindowFromPoint(POINT point)
{
    State& s = S();
    std::vector<HWND> order;
    for (HWND h : s.topLevel) {
        Window* w = FindWindow(h);
        if (w && (w->exStyle & WS_EX_TOPMOST))
            order.push_back(h);
    }
    for (HWND h : s.topLevel) {
        Window* w = FindWindow(h);
        if (w && !(w->exStyle & WS_EX_TOPMOST))
            order.push_back(h);
    }
    for (HWND h : order) {
        Window* w = FindWindow(h);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        if (point.x >= w->rect.left && point.x < w->rect.right && point.y >= w->rect.top &&
            point.y < w->rect.bottom) {
            HWND deeper = HitTestChildren(h, point);
            return FromHandle(deeper ? deeper : h);
        }
    }
    return nullptr;
}

// ID 0 is refused, and intervals below 10 ms become 10. Setting an existing ID again restarts it
// from now with a fresh order: at now 100, SetTimer(1, 5) makes it due at 110.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*)
{
    Window* w = FindWindow(m_hWnd);
    if (!w || nIDEvent == 0)
        return 0;
    State& s = S();
    UINT elapse = std::max<UINT>(nElapse, 10);  // the system's shortest interval
    for (TimerState& t : w->timers) {
        if (t.id == nIDEvent) {
            t.elapse = elapse;
            t.due = s.now + elapse;
            t.order = s.nextTimerOrder++;
            return nIDEvent;
        }
    }
    w->timers.push_back({nIDEvent, elapse, s.now + elapse, s.nextTimerOrder++});
    return nIDEvent;
}

// Returns FALSE when no timer with that ID exists.
BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return FALSE;
    auto it = std::find_if(w->timers.begin(), w->timers.end(),
                           [nIDEvent](const TimerState& t) { return t.id == nIDEvent; });
    if (it == w->timers.end())
        return FALSE;
    w->timers.erase(it);
    return TRUE;
}

// The previous holder is told, with the new holder in lParam, unless it is this window again.
// Returns the previous holder; for an unknown window, capture is left as it is.
CWnd* CWnd::SetCapture()
{
    State& s = S();
    HWND old = s.capture;
    if (!FindWindow(m_hWnd))
        return FromHandle(old);
    s.capture = m_hWnd;
    if (old && old != m_hWnd)
        Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    return FromHandle(old);
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(S().capture);
}

// WM_KILLFOCUS goes to the old window first; if its handler moves focus elsewhere, this window
// gets no WM_SETFOCUS. Returns the previous focus window, also when nothing changes.
CWnd* CWnd::SetFocus()
{
    State& s = S();
    HWND old = s.focus;
    if (!FindWindow(m_hWnd) || old == m_hWnd)
        return FromHandle(old);
    s.focus = m_hWnd;
    if (old)
        Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd), 0);
    if (s.focus == m_hWnd)
        Send(m_hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return FromHandle(old);
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(S().focus);
}

// ------------------------------------------------------------------ painting

void CWnd::Invalidate(BOOL bErase)
{
    if (Window* w = FindWindow(m_hWnd))
        headless::Invalidate(w, nullptr, bErase != FALSE);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    if (Window* w = FindWindow(m_hWnd))
        headless::Invalidate(w, lpRect, bErase != FALSE);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    Window* w = FindWindow(m_hWnd);
    if (!w || !w->hasUpdate)
        return;
    // Validating everything drops the update and any pending erase.
    if (lpRect == nullptr) {
        w->hasUpdate = false;
        w->updateErase = false;
        return;
    }
    // The update area is kept as one rectangle: what remains of it.
    CRect remaining;
    // Example: {0,0,100,50} less {0,0,100,20} leaves {0,20,100,50}; if nothing remains, the update
    // and its erase are dropped.
    remaining.SubtractRect(&w->update, lpRect);
    if (remaining.IsRectEmpty()) {
        w->hasUpdate = false;
        w->updateErase = false;
    } else {
        w->update = remaining;
    }
}

// Reports the pending update box, or an empty rectangle. With bErase and an erase due, the flag is
// cleared before WM_ERASEBKGND goes out through a client DC, so a handler that asks again triggers
// no second erase; the update itself stays pending.
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    Window* w = FindWindow(m_hWnd);
    if (!w || !w->hasUpdate) {
        if (lpRect)
            *lpRect = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (lpRect)
        *lpRect = w->update;
    if (bErase && w->updateErase) {
        CClientDC dc(this);
        w->updateErase = false;
        SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
    }
    return TRUE;
}

// Paints only when an update is pending and the window is shown.
void CWnd::UpdateWindow()
{
    if (Window* w = FindWindow(m_hWnd))
        PaintNow(w);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return FALSE;
    RECT area;
    const RECT* target = lpRectUpdate;
    // A region is used only when no rectangle is given, and then through its bounding box.
    if (target == nullptr && prgnUpdate != nullptr && prgnUpdate->GetRgnBox(&area) != ERROR)
        target = &area;
    // Invalidation runs before validation, so with both flags the target ends up validated.
    if (flags & RDW_INVALIDATE)
        headless::Invalidate(w, target, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE)
        ValidateRect(target);
    // Children get the same flags over their whole client; the list is copied because their
    // handlers may change it. Children are redrawn before this window is painted.
    std::vector<HWND> children;
    if (flags & RDW_ALLCHILDREN)
        children = w->children;
    for (HWND h : children) {
        if (CWnd* c = FromHandle(h))
            c->RedrawWindow(nullptr, nullptr, flags);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        if ((w = FindWindow(m_hWnd)) != nullptr)
            PaintNow(w);
    }
    return TRUE;
}

// Goes through the message so a window procedure sees it. While redraw is off, invalidations are
// recorded but never become a pending update.
void CWnd::SetRedraw(BOOL bRedraw)
{
    SendMessage(WM_SETREDRAW, bRedraw, 0);
}

// Each call makes a fresh DC over the client area; ReleaseDC frees it.
CDC* CWnd::GetDC()
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return nullptr;
    DCImpl* dc = NewDC(DCImpl::Kind::Window, m_hWnd, ClientRectOf(w));
    return CDC::FromHandle(reinterpret_cast<HDC>(dc));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC || !pDC->m_hDC)
        return 0;
    HDC hdc = pDC->m_hDC;
    PlatformForgetTempDC(hdc);
    FreeDC(reinterpret_cast<DCImpl*>(hdc));
    return 1;
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    HDC hdc = BeginPaintDC(m_hWnd, lpPaint);
    return hdc ? CDC::FromHandle(hdc) : nullptr;
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    EndPaintDC(m_hWnd, lpPaint);
}

// ------------------------------------------------------- position and state

void CWnd::GetClientRect(LPRECT lpRect) const
{
    Window* w = FindWindow(m_hWnd);
    *lpRect = w ? ClientRectOf(w) : RECT{0, 0, 0, 0};
}

// In screen coordinates, for children too.
void CWnd::GetWindowRect(LPRECT lpRect) const
{
    Window* w = FindWindow(m_hWnd);
    if (!w) {
        *lpRect = RECT{0, 0, 0, 0};
        return;
    }
    POINT o = WindowOriginOnScreen(w);
    *lpRect = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
}

// An unknown window leaves the point unchanged; ScreenToClient does the same.
void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    if (Window* w = FindWindow(m_hWnd)) {
        POINT o = ClientOriginOnScreen(w);
        lpPoint->x += o.x;
        lpPoint->y += o.y;
    }
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (Window* w = FindWindow(m_hWnd)) {
        POINT o = ClientOriginOnScreen(w);
        lpPoint->x -= o.x;
        lpPoint->y -= o.y;
    }
}

// bRepaint FALSE maps to SWP_NOREDRAW; the z-order and activation are left alone.
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

// For a child, coordinates are relative to the parent's client area. A move keeps the size and a
// resize keeps the position; negative sizes become 0.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return FALSE;
    HWND hwnd = m_hWnd;
    RECT oldClient = ClientRectOf(w);
    RECT oldRect = w->rect;
    RECT r = w->rect;
    if (!(nFlags & SWP_NOMOVE)) {
        r.right = x + (r.right - r.left);
        r.bottom = y + (r.bottom - r.top);
        r.left = x;
        r.top = y;
    }
    if (!(nFlags & SWP_NOSIZE)) {
        r.right = r.left + std::max(0, cx);
        r.bottom = r.top + std::max(0, cy);
    }
    w->rect = r;
    // The window is taken out of its sibling list and put back. HWND_TOP, HWND_TOPMOST and
    // HWND_NOTOPMOST put it at the front, the last two also setting or clearing WS_EX_TOPMOST.
    // HWND_BOTTOM puts it at the end, and a sibling handle puts it right behind that sibling:
    // moving C after A in [A, B, C] gives [A, C, B]. An unknown handle means the front.
    if (!(nFlags & SWP_NOZORDER)) {
        HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP;
        std::vector<HWND>& list = SiblingList(w);
        list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
        if (after == HWND_TOPMOST)
            w->exStyle |= WS_EX_TOPMOST;
        else if (after == HWND_NOTOPMOST)
            w->exStyle &= ~WS_EX_TOPMOST;
        auto pos = list.begin();
        if (after == HWND_BOTTOM)
            pos = list.end();
        else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
            auto found = std::find(list.begin(), list.end(), after);
            pos = found == list.end() ? list.begin() : found + 1;
        }
        list.insert(pos, hwnd);
    }
    bool becameVisible = false;
    // Showing takes effect only when the window was hidden.
    if ((nFlags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
        w->style |= WS_VISIBLE;
        becameVisible = true;
    }
    if (nFlags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;
    // WM_SIZE comes before WM_MOVE, and after each the window is looked up again, since handlers
    // may destroy it; the call still returns TRUE in that case.
    SendSizeIfChanged(hwnd, oldClient.right, oldClient.bottom);
    if ((w = FindWindow(hwnd)) == nullptr)
        return TRUE;
    // WM_MOVE is sent only when the window rectangle moved, and reports the client origin,
    // relative to the parent's client area for a child.
    if (oldRect.left != w->rect.left || oldRect.top != w->rect.top) {
        POINT origin = ClientOriginOnScreen(w);
        if ((w->style & WS_CHILD) && FindWindow(w->parent)) {
            POINT po = ClientOriginOnScreen(FindWindow(w->parent));
            origin.x -= po.x;
            origin.y -= po.y;
        }
        Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
        if ((w = FindWindow(hwnd)) == nullptr)
            return TRUE;
    }
    RECT newClient = ClientRectOf(w);
    bool sizeChanged = newClient.right != oldClient.right || newClient.bottom != oldClient.bottom;
    // A newly shown window is invalidated even under SWP_NOREDRAW. Otherwise a change in client
    // size, or SWP_FRAMECHANGED, invalidates unless redraw is off.
    if (becameVisible || (!(nFlags & SWP_NOREDRAW) && (sizeChanged || (nFlags & SWP_FRAMECHANGED))))
        headless::Invalidate(w, nullptr, true);
    return TRUE;
}

// Any command other than SW_HIDE shows the window. Returns the previous visibility, and when that
// already matches, no message is sent. WM_SHOWWINDOW goes out before the style changes; showing
// invalidates everything, and hiding drops the pending update.
BOOL CWnd::ShowWindow(int nCmdShow)
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    bool show = nCmdShow != SW_HIDE;
    if (show == wasVisible)
        return wasVisible;
    HWND hwnd = m_hWnd;
    Send(hwnd, WM_SHOWWINDOW, show, 0);
    if ((w = FindWindow(hwnd)) == nullptr)
        return wasVisible;
    if (show) {
        w->style |= WS_VISIBLE;
        headless::Invalidate(w, nullptr, true);
    } else {
        w->style &= ~WS_VISIBLE;
        w->hasUpdate = false;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    Window* w = FindWindow(m_hWnd);
    return w && IsShown(w);
}

// Returns whether the window was disabled before; WM_ENABLE is sent only after a real change.
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !bEnable)
        return wasDisabled;
    if (bEnable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    SendMessage(WM_ENABLE, bEnable, 0);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    Window* w = FindWindow(m_hWnd);
    return w && !(w->style & WS_DISABLED);
}

// Text calls go through messages so a window procedure can handle them.
void CWnd::SetWindowText(LPCTSTR lpszString)
{
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                                                 reinterpret_cast<LPARAM>(lpszStringBuf)));
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

DWORD CWnd::GetStyle() const
{
    Window* w = FindWindow(m_hWnd);
    return w ? w->style : 0;
}

DWORD CWnd::GetExStyle() const
{
    Window* w = FindWindow(m_hWnd);
    return w ? w->exStyle : 0;
}

// Returns FALSE when the bits do not change. With nFlags 0 the bits change silently, with no
// WM_SIZE and no repaint.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return FALSE;
    DWORD style = (w->style & ~dwRemove) | dwAdd;
    if (style == w->style)
        return FALSE;
    RECT oldClient = ClientRectOf(w);
    w->style = style;
    if (nFlags != 0) {
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // SetWindowPos measures the old client after the style change, so the WM_SIZE from the
        // earlier size is sent here instead, unless SWP_FRAMECHANGED is among the flags.
        if ((nFlags & SWP_FRAMECHANGED) == 0)
            SendSizeIfChanged(m_hWnd, oldClient.right, oldClient.bottom);
    }
    return TRUE;
}

// Works like ModifyStyle on the extended bits; no WM_SIZE is sent here.
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    Window* w = FindWindow(m_hWnd);
    if (!w)
        return FALSE;
    DWORD style = (w->exStyle & ~dwRemove) | dwAdd;
    if (style == w->exStyle)
        return FALSE;
    w->exStyle = style;
    if (nFlags != 0)
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// ------------------------------------------------------------- scroll bars

namespace {

// Only SB_HORZ and SB_VERT have state; any other bar value returns null.
ScrollBarState* BarOf(HWND hwnd, int nBar)
{
    Window* w = FindWindow(hwnd);
    if (!w || (nBar != SB_HORZ && nBar != SB_VERT))
        return nullptr;
    return &w->bars[nBar];
}

// Toggles the scroll bar's style bit. That changes the client area, so WM_SIZE follows and the
// whole window is invalidated. Nothing happens if the bar is already in the wanted state.
void SetBarShown(HWND hwnd, int nBar, bool show)
{
    Window* w = FindWindow(hwnd);
    if (!w)
        return;
    DWORD bit = nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if (((w->style & bit) != 0) == show)
        return;
    RECT oldClient = ClientRectOf(w);
    if (show)
        w->style |= bit;
    else
        w->style &= ~bit;
    SendSizeIfChanged(hwnd, oldClient.right, oldClient.bottom);
    if ((w = FindWindow(hwnd)) != nullptr)
        headless::Invalidate(w, nullptr, true);
}

}  // namespace

// Copies only the fields the mask names, then clamps them; the redraw flag is not used.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL)
{
    ScrollBarState* bar = BarOf(m_hWnd, nBar);
    if (!bar || !lpScrollInfo)
        return FALSE;
    SCROLLINFO& info = bar->info;
    const SCROLLINFO before = info;
    UINT mask = lpScrollInfo->fMask;
    if (mask & SIF_RANGE) {
        info.nMin = lpScrollInfo->nMin;
        info.nMax = lpScrollInfo->nMax;
    }
    if (mask & SIF_PAGE)
        info.nPage = lpScrollInfo->nPage;
    if (mask & SIF_POS)
        info.nPos = lpScrollInfo->nPos;
    // The page never exceeds the range; the position stays in [min, max - page + 1].
    long long range = static_cast<long long>(info.nMax) - info.nMin + 1;
    if (range < 0)
        range = 0;
    if (static_cast<long long>(info.nPage) > range)
        info.nPage = static_cast<UINT>(range);
    // Example: min 0, max 99 and page 10 give a highest position of 90, so a position of 95
    // becomes 90. The upper clamp comes first, so when the page covers the range the position ends
    // at min.
    long long highest = static_cast<long long>(info.nMax) - (info.nPage > 0 ? info.nPage - 1 : 0);
    if (info.nPos > highest)
        info.nPos = static_cast<int>(highest);
    if (info.nPos < info.nMin)
        info.nPos = info.nMin;
    // Showing and hiding follow the system: a bar that is no longer needed goes
    // when its range or page changed, or is only disabled with
    // SIF_DISABLENOSCROLL (which never brings back a hidden bar); a needed bar
    // comes back unless only the page was given.
    if (mask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) {
        // A bar scrolls when its highest position is above min: with min 0 and max 99, a page of
        // 100 leaves the highest at 0, and the bar no longer scrolls.
        bool scrolls = info.nMin < highest;
        bool changed = info.nMin != before.nMin || info.nMax != before.nMax || info.nPage != before.nPage;
        if (!scrolls) {
            if (mask & SIF_DISABLENOSCROLL)
                bar->arrows = ESB_DISABLE_BOTH;
            else if (changed)
                SetBarShown(m_hWnd, nBar, false);
        } else if (mask != SIF_PAGE) {
            bar->arrows = ESB_ENABLE_BOTH;
            if (changed)
                SetBarShown(m_hWnd, nBar, true);
        }
    }
    return TRUE;
}

// fMask is set to nMask, and fields outside it are left untouched. The track position equals the
// position until SetScrollTrackPos sets one.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    ScrollBarState* bar = BarOf(m_hWnd, nBar);
    if (!bar || !lpScrollInfo)
        return FALSE;
    const SCROLLINFO& info = bar->info;
    lpScrollInfo->fMask = nMask;
    if (nMask & SIF_RANGE) {
        lpScrollInfo->nMin = info.nMin;
        lpScrollInfo->nMax = info.nMax;
    }
    if (nMask & SIF_PAGE)
        lpScrollInfo->nPage = info.nPage;
    if (nMask & SIF_POS)
        lpScrollInfo->nPos = info.nPos;
    if (nMask & SIF_TRACKPOS)
        lpScrollInfo->nTrackPos = bar->trackSet ? info.nTrackPos : info.nPos;
    return TRUE;
}

// Returns the position before the call. The new one is clamped by SetScrollInfo, and a
// position-only change never shows or hides the bar.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    ScrollBarState* bar = BarOf(m_hWnd, nBar);
    if (!bar)
        return 0;
    int old = bar->info.nPos;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = nPos;
    SetScrollInfo(nBar, &info, bRedraw);
    return old;
}

int CWnd::GetScrollPos(int nBar) const
{
    ScrollBarState* bar = BarOf(m_hWnd, nBar);
    return bar ? bar->info.nPos : 0;
}

// A range-only change can show or hide the bar, as in SetScrollInfo.
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    info.nMin = nMinPos;
    info.nMax = nMaxPos;
    SetScrollInfo(nBar, &info, bRedraw);
}

// Both ends are 0 when the bar is unknown.
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    ScrollBarState* bar = BarOf(m_hWnd, nBar);
    if (lpMinPos)
        *lpMinPos = bar ? bar->info.nMin : 0;
    if (lpMaxPos)
        *lpMaxPos = bar ? bar->info.nMax : 0;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    if (nBar == SB_HORZ || nBar == SB_BOTH)
        SetBarShown(m_hWnd, SB_HORZ, bShow != FALSE);
    if (nBar == SB_VERT || nBar == SB_BOTH)
        SetBarShown(m_hWnd, SB_VERT, bShow != FALSE);
}

// Stores the arrow flags and does nothing else; returns TRUE if at least one addressed bar exists.
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    bool any = false;
    if (nSBFlags == SB_HORZ || nSBFlags == SB_BOTH) {
        if (ScrollBarState* bar = BarOf(m_hWnd, SB_HORZ)) {
            bar->arrows = nArrowFlags;
            any = true;
        }
    }
    if (nSBFlags == SB_VERT || nSBFlags == SB_BOTH) {
        if (ScrollBarState* bar = BarOf(m_hWnd, SB_VERT)) {
            bar->arrows = nArrowFlags;
            any = true;
        }
    }
    return any ? TRUE : FALSE;
}

// ------------------------------------------------------------- test access

namespace Headless {

// Fires every timer due by the target time in order of due time, ties going to the one set
// earliest, moving now to each due time. Each timer is rescheduled before its WM_TIMER, so a
// handler may kill or reset it. Example: with now 100, a 10 ms timer due at 110 and
// AdvanceTime(25), it fires at 110 and 120, leaving now at 125 and the next due time at 130.
void AdvanceTime(DWORD milliseconds)
{
    State& s = S();
    DWORD target = s.now + milliseconds;
    for (;;) {
        Window* best = nullptr;
        TimerState* bestTimer = nullptr;
        for (auto& entry : s.windows) {
            for (TimerState& t : entry.second->timers) {
                // Times are compared by signed difference, so the order holds across wraparound of
                // the DWORD clock for gaps under 2^31.
                if (static_cast<int>(t.due - target) > 0)
                    continue;
                if (!bestTimer || static_cast<int>(t.due - bestTimer->due) < 0 ||
                    (t.due == bestTimer->due && t.order < bestTimer->order)) {
                    best = entry.second.get();
                    bestTimer = &t;
                }
            }
        }
        if (!bestTimer)
            break;
        // The search starts over each round, so timers set by a handler and due by the target fire
        // in the same call.
        s.now = bestTimer->due;
        bestTimer->due += bestTimer->elapse;
        Send(best->handle, WM_TIMER, bestTimer->id, 0);
    }
    s.now = target;
}

// Sends one WM_TIMER only if the timer exists; its due time is left as it is.
BOOL FireTimer(HWND hwnd, UINT_PTR id)
{
    if (!HasTimer(hwnd, id))
        return FALSE;
    Send(hwnd, WM_TIMER, id, 0);
    return TRUE;
}

std::vector<TimerInfo> Timers()
{
    std::vector<TimerInfo> list;
    for (auto& entry : S().windows) {
        for (const TimerState& t : entry.second->timers)
            list.push_back({entry.second->handle, t.id, t.elapse, t.due});
    }
    return list;
}

bool HasTimer(HWND hwnd, UINT_PTR id)
{
    Window* w = FindWindow(hwnd);
    if (!w)
        return false;
    for (const TimerState& t : w->timers) {
        if (t.id == id)
            return true;
    }
    return false;
}

// Returns a copy of every Invalidate record since the last clear, including those that made no
// update.
std::vector<InvalidateRecord> Invalidations(HWND hwnd)
{
    Window* w = FindWindow(hwnd);
    return w ? w->invalidations : std::vector<InvalidateRecord>();
}

void ClearInvalidations(HWND hwnd)
{
    if (Window* w = FindWindow(hwnd))
        w->invalidations.clear();
}

bool UpdateArea(HWND hwnd, RECT* rect, bool* erase)
{
    Window* w = FindWindow(hwnd);
    if (!w || !w->hasUpdate)
        return false;
    if (rect)
        *rect = w->update;
    if (erase)
        *erase = w->updateErase;
    return true;
}

// Counts only WM_PAINT sent through PaintNow, not messages sent directly.
int PaintCount(HWND hwnd)
{
    Window* w = FindWindow(hwnd);
    return w ? w->paints : 0;
}

bool ScrollBarShown(HWND hwnd, int bar)
{
    Window* w = FindWindow(hwnd);
    if (!w)
        return false;
    return (w->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

// Returns ESB_DISABLE_BOTH for an unknown window or bar.
UINT ScrollBarArrows(HWND hwnd, int bar)
{
    ScrollBarState* state = BarOf(hwnd, bar);
    return state ? state->arrows : ESB_DISABLE_BOTH;
}

// From then on, GetScrollInfo reports this track position instead of the position.
void SetScrollTrackPos(HWND hwnd, int bar, int pos)
{
    if (ScrollBarState* state = BarOf(hwnd, bar)) {
        state->trackSet = true;
        state->info.nTrackPos = pos;
    }
}

// Turns on pixel keeping and sizes the surface to the client at once.
void KeepWindowPixels(HWND hwnd)
{
    if (Window* w = FindWindow(hwnd)) {
        w->keepPixels = true;
        WindowSurface(w);
    }
}

// Returns CLR_INVALID outside the surface or when there is none; the top byte of the stored pixel
// is masked off.
COLORREF WindowPixel(HWND hwnd, int x, int y)
{
    Window* w = FindWindow(hwnd);
    Surface* surface = WindowSurface(w);
    if (!surface || x < 0 || y < 0 || x >= surface->width || y >= surface->height)
        return CLR_INVALID;
    return surface->Row(y)[x] & 0x00FFFFFF;
}

// Counts live windows only; destroyed ones are removed.
size_t WindowCount()
{
    return S().windows.size();
}

// Successful registrations under the name in any letter case; 0 if there were none.
int ClassRegistrations(LPCTSTR className)
{
    const State& s = S();
    auto it = s.classRegistrations.find(LowerName(className));
    return it == s.classRegistrations.end() ? 0 : it->second;
}

}  // namespace Headless
