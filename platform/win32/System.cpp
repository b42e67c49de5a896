// System services on Windows: cursors, the wheel setting, message boxes and the
// message loop.
#include "platform/System.h"

#include "platform/MessageBox.h"
#include "platform/Wnd.h"
#include "platform/win32/Module.h"
#include "platform/WndInternal.h"

#include <string>

namespace {

// Kept as a function-local static so it exists before its first use; AfxMessageBox reads it and
// PlatformSetMessageBoxCaption replaces it, a null caption becoming an empty one.
std::string& Caption()
{
    static std::string caption = "KivoSheet";
    return caption;
}

// Set once PlatformPumpMessages takes a WM_QUIT and never cleared here, so every later pump
// returns FALSE.
bool g_quitSeen = false;

// Offers a posted message to the objects of its window and their parents.
bool PreTranslate(MSG& msg)
{
    // Walks from the message's window up through its parents and stops after the first window
    // without WS_CHILD; a window with no permanent object is passed over.
    for (HWND h = msg.hwnd; h != nullptr;) {
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (wnd && wnd->PreTranslateMessage(&msg))
            return true;
        if (!(::GetWindowLongA(h, GWL_STYLE) & WS_CHILD))
            break;
        h = ::GetParent(h);
    }
    return false;
}

}  // namespace

HCURSOR PlatformLoadCursor(UINT_PTR nCursorId)
{
    return ::LoadCursorA(nullptr, MAKEINTRESOURCEA(nCursorId));
}

CString PlatformModuleFileName()
{
    char path[MAX_PATH * 2] = {0};
    const DWORD n = ::GetModuleFileNameA(PlatformModuleInstance(), path, sizeof(path) - 1);
    // A path that fills the buffer may be cut short, so it counts as a failure and yields an empty
    // string.
    if (n == 0 || n >= sizeof(path) - 1)
        return CString();
    return CString(path);
}

UINT PlatformWheelScrollLines()
{
    UINT lines = 3;
    if (!::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        lines = 3;
    return lines;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return PlatformMessageBox(::GetActiveWindow(), lpszText, Caption().c_str(), nType);
}

void PlatformSetMessageBoxCaption(LPCTSTR lpszCaption)
{
    Caption() = lpszCaption ? lpszCaption : "";
}

BOOL PlatformPumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            g_quitSeen = true;
            ::PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for an outer loop too
            return FALSE;
        }
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // Temporary objects are freed only outside any dispatch, so a handler further up the stack
    // keeps the ones it still holds.
    if (PlatformDispatchDepth() == 0)
        PlatformDeleteTempObjects();
    return g_quitSeen ? FALSE : TRUE;
}

int PlatformRunMessageLoop()
{
    MSG msg;
    for (;;) {
        // The queue is empty, so this is the idle point before GetMessageA blocks.
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            PlatformDeleteTempObjects();  // idle
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // GetMessageA gives 0 for WM_QUIT, whose wParam is the exit code, and -1 on error.
        if (got == 0 || got == -1)
            return got == 0 ? static_cast<int>(msg.wParam) : -1;
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

void PlatformPostQuit(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}
