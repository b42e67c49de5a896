// The system's open and save dialogs of the designer, shown over the window
// that asks for them (the frame, or the dialog whose button opened them)
// rather than wherever the system puts a new window: a hook of the dialog
// centres it over its owner once it has its final size, kept inside the
// work area of the screen.
#pragma once

#include <windows.h>
#include <commdlg.h>

namespace filedialog {

inline void CentreOver(HWND dialog, HWND owner)
{
    RECT d = {}, o = {}, work = {};
    if (dialog == nullptr || owner == nullptr || !::GetWindowRect(dialog, &d) || !::GetWindowRect(owner, &o))
        return;
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        ::GetWindowRect(::GetDesktopWindow(), &work);
    const int w = d.right - d.left, h = d.bottom - d.top;
    int x = o.left + ((o.right - o.left) - w) / 2;
    int y = o.top + ((o.bottom - o.top) - h) / 2;
    if (x + w > work.right)
        x = work.right - w;
    if (y + h > work.bottom)
        y = work.bottom - h;
    if (x < work.left)
        x = work.left;
    if (y < work.top)
        y = work.top;
    ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The hook's window is a child of the dialog; it keeps the owner the
// caller gave.
inline UINT_PTR CALLBACK PlacementHook(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* ofn = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        ::SetWindowLongPtrA(hook, GWLP_USERDATA, ofn != nullptr ? static_cast<LONG_PTR>(ofn->lCustData) : 0);
    } else if (message == WM_NOTIFY) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr != nullptr && hdr->code == CDN_INITDONE)
            CentreOver(::GetParent(hook), reinterpret_cast<HWND>(::GetWindowLongPtrA(hook, GWLP_USERDATA)));
    }
    return 0;
}

}  // namespace filedialog

// GetOpenFileNameA or GetSaveFileNameA with the dialog centred over
// ofn.hwndOwner (when it has one). The caller's hook, if any, is kept and
// the dialog is left where the system puts it.
inline BOOL ShowFileDialog(OPENFILENAMEA& ofn, bool save)
{
    if (ofn.hwndOwner != nullptr && (ofn.Flags & OFN_ENABLEHOOK) == 0) {
        ofn.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
        ofn.lpfnHook = filedialog::PlacementHook;
        ofn.lCustData = reinterpret_cast<LPARAM>(ofn.hwndOwner);
    }
    return save ? ::GetSaveFileNameA(&ofn) : ::GetOpenFileNameA(&ofn);
}
