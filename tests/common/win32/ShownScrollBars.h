// The upright scroll bars a user sees in a window and in the windows inside
// it, for tests of windows that scroll, in this process or in another one:
// a window's own bar (its WS_VSCROLL style, which the system keeps in step
// with the bar's showing, readable across processes), the system's scroll-bar
// controls standing upright (SBS_VERT), and the skin's bar windows
// ("KivoSkinScrollBar", upright when taller than wide). Only bars of visible
// windows count, with their place on the screen for a failure message.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace shownbars {

struct Bar {
    HWND window;
    std::string kind;     // "own", "ScrollBar" or "KivoSkinScrollBar"
    RECT screen;          // the window's rectangle on the screen
};

inline void AddIfUpright(HWND window, std::vector<Bar>& bars)
{
    if (!::IsWindowVisible(window))
        return;
    char cls[64] = {};
    ::GetClassNameA(window, cls, sizeof(cls));
    const std::string name = cls;
    const LONG style = ::GetWindowLongA(window, GWL_STYLE);
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (name == "ScrollBar" || name == "KivoSkinScrollBar") {
        const bool upright = name == "ScrollBar" ? (style & SBS_VERT) != 0 : height > width;
        if (upright && width > 0 && height > 0)
            bars.push_back({window, name, rect});
        return;
    }
    if ((style & WS_VSCROLL) != 0 && width > 0 && height > 0)
        bars.push_back({window, "own", rect});
}

inline BOOL CALLBACK CollectUpright(HWND window, LPARAM l)
{
    AddIfUpright(window, *reinterpret_cast<std::vector<Bar>*>(l));
    return TRUE;
}

// The upright bars shown in root and every window inside it.
inline std::vector<Bar> UprightBars(HWND root)
{
    std::vector<Bar> bars;
    AddIfUpright(root, bars);
    ::EnumChildWindows(root, CollectUpright, reinterpret_cast<LPARAM>(&bars));
    return bars;
}

// One line per bar, for a failure message.
inline std::string Describe(const std::vector<Bar>& bars)
{
    std::string text;
    for (const Bar& b : bars) {
        char cls[64] = {};
        ::GetClassNameA(b.window, cls, sizeof(cls));
        text += b.kind + " bar of " + cls + " at " + std::to_string(b.screen.left) + "," +
                std::to_string(b.screen.top) + " " + std::to_string(b.screen.right - b.screen.left) + "x" +
                std::to_string(b.screen.bottom - b.screen.top) + "\n";
    }
    return text;
}

}  // namespace shownbars
