// Counting the pages of an open pop-up print preview from outside it, as a
// user would: the view shows one page at a time, the frame turns to the next
// page (message 1055) until the view shows the same picture twice. The
// sheets give every page its own footer ("&[页码]"), so no two pages look
// alike. The view's pixels are read from the screen, so the preview may be a
// window of another process (a script host's); pump is asked for while this
// thread's own preview paints.
#pragma once

#include <windows.h>

#include "grid/win32/ScreenCapture.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace previewpages {

struct ClassSearch {
    const char* cls;
    DWORD process;
    HWND found;
};

inline BOOL CALLBACK MatchClass(HWND h, LPARAM l)
{
    auto* s = reinterpret_cast<ClassSearch*>(l);
    char name[64] = {};
    ::GetClassNameA(h, name, sizeof(name));
    DWORD owner = 0;
    ::GetWindowThreadProcessId(h, &owner);
    if (std::string(name) == s->cls && (s->process == 0 || owner == s->process)) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

// The first child of parent of the window class; NULL when none.
inline HWND ChildOfClass(HWND parent, const char* cls)
{
    ClassSearch s = {cls, 0, nullptr};
    ::EnumChildWindows(parent, MatchClass, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// The pop-up preview's host window of a process; NULL when none is shown.
inline HWND PopupHost(DWORD process)
{
    ClassSearch s = {"KivoPreviewHost", process, nullptr};
    ::EnumWindows(MatchClass, reinterpret_cast<LPARAM>(&s));
    return s.found != nullptr && ::IsWindowVisible(s.found) ? s.found : nullptr;
}

// Waits (pumping) until pred holds or ms have passed.
inline bool WaitUntil(const std::function<bool()>& pred, const std::function<void(DWORD)>& pump, DWORD ms)
{
    const DWORD start = ::GetTickCount();
    while (!pred()) {
        if (::GetTickCount() - start > ms)
            return false;
        pump(50);
    }
    return true;
}

// A checksum of the window's pixels on the screen.
inline unsigned long long Picture(HWND wnd)
{
    RECT rect;
    ::GetWindowRect(wnd, &rect);
    const screencapture::Picture picture = screencapture::Capture(rect);
    unsigned long long sum = 1469598103934665603ULL;
    for (DWORD pixel : picture.bits)
        sum = (sum ^ pixel) * 1099511628211ULL;
    return sum;
}

// The pages of the preview in host: -1 when its frame or view cannot be
// found. Leaves it showing one page, the last. With KIVO_PREVIEW_SHOTS
// naming a host folder, each page's picture is saved there (countN.bmp).
inline int Count(HWND host, const std::function<void(DWORD)>& pump)
{
    HWND frame = ChildOfClass(host, "KivoPreviewCtrl");
    HWND view = frame != nullptr ? ChildOfClass(frame, "KivoViewCtrl") : nullptr;
    if (view == nullptr || !WaitUntil([&] { return ::IsWindowVisible(view) != FALSE; }, pump, 10000))
        return -1;
    // Nothing may stand over the preview while its pictures are compared.
    ::SetWindowPos(host, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SendMessageA(frame, 1052, 0, 0);   // one page
    // From the first page (a preview keeps its page across a new layout).
    for (int turn = 0; turn < 1000; ++turn)
        ::SendMessageA(frame, 1056, 2, 0);
    ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pump(400);
    unsigned long long shown = Picture(view);
    int pages = 1;
    for (int turn = 0; turn < 500; ++turn) {
        ::SendMessageA(frame, 1055, 2, 0);   // the next page
        ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The view of another process paints when that process gets to it:
        // the picture is looked at a few times before it counts as the same.
        unsigned long long next = shown;
        for (int look = 0; look < 8 && next == shown; ++look) {
            pump(100);
            next = Picture(view);
        }
        if (const char* dir = std::getenv("KIVO_PREVIEW_SHOTS")) {
            RECT rect;
            ::GetWindowRect(view, &rect);
            screencapture::SaveBmp(screencapture::Capture(rect),
                                   "Z:" + std::string(dir) + "/count" + std::to_string(turn) + ".bmp");
        }
        if (next == shown)
            break;
        pump(100);
        shown = Picture(view);
        ++pages;
    }
    return pages;
}

}  // namespace previewpages
