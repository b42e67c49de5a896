// A test's top-level window at the place it asked for.
//
// Wine holds a sizable window within the screen's size as it reads that size
// when the window is made. While the display of a fresh Wine session is still
// being read, that size can be next to nothing, and the window comes out at
// its least size: a title bar with no client area, where no child is shown or
// painted. A window not at its place is placed again, up to a few seconds.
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
        std::fprintf(stderr, "a window came out at (%ld,%ld)-(%ld,%ld), not (%ld,%ld)-(%ld,%ld); placed again\n",
                     now.left, now.top, now.right, now.bottom, place.left, place.top, place.right, place.bottom);
        ::SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        const DWORD settle = ::GetTickCount();
        do {
            pump();
            ::Sleep(10);
        } while (::GetTickCount() - settle < 100);
    }
}

}  // namespace testproc
