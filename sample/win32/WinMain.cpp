// KivoSample.exe: shows the sample frame until it is closed.
#include "sample/SampleSheet.h"

#include "binding/BindingHooks.h"
#include "cells/GridScrollBarHooks.h"
#include "cells/InPlaceEditHooks.h"
#include "document/DocumentHooks.h"
#include "platform/System.h"

#include <windows.h>

// GDI+ decodes the grid's pictures; its start-up entry points, declared from
// their documented signatures.
namespace {
// The field layout and order follow the documented GDI+ start-up structure, because a pointer to
// it is handed straight to GdiplusStartup; version 1 is requested below.
struct GdiplusStartupInput {
    UINT32 GdiplusVersion;
    void* DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};
}  // namespace
extern "C" int WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
extern "C" void WINAPI GdiplusShutdown(ULONG_PTR token);

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int nCmdShow)
{
    char path[MAX_PATH] = {0};
    // The buffer starts zeroed and one byte less than its size is offered, so the last byte stays
    // zero and the path stays terminated even when it is truncated.
    GetModuleFileNameA(nullptr, path, MAX_PATH - 1);
    CGridCtrl::SetProgramPath(path);
    // The hooks are all installed before the frame window is created further down.
    InstallGridScrollBarHooks();
    InstallInPlaceEditHooks();
    InstallBindingHooks();
    InstallDocumentHooks();
    GdiplusStartupInput gdiplusInput = {1, nullptr, FALSE, FALSE};
    ULONG_PTR gdiplusToken = 0;
    // GdiplusStartup returns 0 (Ok) on success; only then is the token valid and passed to
    // GdiplusShutdown after the loop.
    const bool gdiplus = GdiplusStartup(&gdiplusToken, &gdiplusInput, nullptr) == 0;

    // By the Win32 convention, a system colour index plus one can stand in for a background brush.
    PlatformRegisterWindowClass("KivoSampleFrame", CS_HREDRAW | CS_VREDRAW, PlatformLoadCursor(IDC_ARROW),
                                COLOR_BTNFACE + 1);
    SampleFrame frame;
    if (!frame.CreateEx(0, "KivoSampleFrame", "KivoSheet 示例", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                        CRect(40, 40, 940, 600), nullptr, 0)) {
        AfxMessageBox("无法创建窗口", MB_OK | MB_ICONERROR);
        return 1;
    }
    // A show command of 0 is SW_HIDE, which would leave the frame invisible, so it is replaced by
    // SW_SHOW.
    frame.ShowWindow(nCmdShow == 0 ? SW_SHOW : nCmdShow);
    frame.UpdateWindow();
    // The message loop runs until the frame quits; its result becomes the process exit code.
    const int code = PlatformRunMessageLoop();
    if (gdiplus)
        GdiplusShutdown(gdiplusToken);
    return code;
}
