// A test's top-level window at the place it asked for.
//
// Wine holds a sizable window within the size limits it takes from the
// screen, at creation and in DefWindowProc's WM_WINDOWPOSCHANGING. Now and
// then a process of a fresh Wine session sees a screen of nothing for the
// whole of its run, and each such window comes out at its least size: a
// title bar with no client area, where no child is shown or painted; placing
// it again the usual way is cut down the same. A window not at its place is
// placed again without WM_WINDOWPOSCHANGING, which leaves those limits out,
// up to a few seconds.
#pragma once

#include <windows.h>

#include <cstdio>

namespace testproc {

// Answers whether the window has the place; `pump` delivers what is waiting
// meanwhile. Each new placing is said on the error output.
template <typename Pump>
bool PlaceAsAsked(HWND window, const RECT& place, Pump pump)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        RECT now;
        if (!::GetWindowRect(window, &now))
            return false;
        if (::EqualRect(&now, &place))
            return true;
        if (::GetTickCount() - start > 5000)
            return false;
        std::fprintf(stderr,
                     "a window came out at (%ld,%ld)-(%ld,%ld), not (%ld,%ld)-(%ld,%ld), on a screen of %dx%d; "
                     "placed again\n",
                     now.left, now.top, now.right, now.bottom, place.left, place.top, place.right, place.bottom,
                     ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
        ::SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
        const DWORD settle = ::GetTickCount();
        do {
            pump();
            ::Sleep(10);
        } while (::GetTickCount() - settle < 100);
    }
}

}  // namespace testproc
