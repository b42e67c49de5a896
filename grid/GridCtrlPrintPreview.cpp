// The print preview the grid opens and closes: inside the control (a frame
// over the grid's own client area) or in a pop-up host window. The grid lays
// the pages out in screen pixels and keeps the windows; closing destroys the
// windows at once and lets go of their objects at the next preview or with
// the grid, so a window whose button closed the preview is never freed while
// it still runs. The windows and the page set-up dialog are the layer
// above's, reached through the preview hooks (GridPreviewHooks.h).
#include "grid/GridCtrl.h"

#include "grid/GridMessages.h"
#include "grid/GridPreviewHooks.h"
#include "platform/MessageBox.h"

#include <cstring>

namespace {

const UINT kPreviewFrameId = 2007;

const GridPreviewHooks& Hooks()
{
    return GetGridPreviewHooks();
}

// The frame a pop-up host holds; NULL when none.
CWnd* HostFrame(CWnd* host)
{
    return host != nullptr && Hooks().pfnGetHostFrame != nullptr ? Hooks().pfnGetHostFrame(host) : nullptr;
}

}  // namespace

BOOL CGridCtrl::PreviewLayoutFits()
{
    const char* refusal = PrintLayoutRefusal(m_PrintState, true);
    if (refusal == nullptr)
        return TRUE;
    OnEndPrinting();
    PlatformMessageBox(PrintBoxOwner(), refusal, "提示", MB_ICONQUESTION);
    return FALSE;
}

BOOL CGridCtrl::PrintPreview()
{
    ClosePreview();
    if (PlatformWindowProcDepth() == 0)
        m_pPreview.reset();
    if (Hooks().pfnCreateFrame == nullptr)
        return FALSE;
    if (!ResolvePrinter("没有按装打印机,不能预览!"))
        return FALSE;
    LoadPrinterInfo(m_PrintSettings.m_strPrinterName.GetString());
    CPrinterJob job;
    if (!CreatePrinterDC(job) || GetSafeHwnd() == nullptr)
        return FALSE;
    OnBeginPrinting(job.GetMetrics(), TRUE, GridScreenDpi());
    if (!PreviewLayoutFits())
        return FALSE;
    PostGridMessage(WM_GRID_BEGINPREVIEW, 0, 0);
    // The grid's content and bars go first, so that the frame takes the
    // whole area they leave: nothing of the grid, and no bar of it, shows
    // beside the preview.
    ShowGridContent(FALSE);
    std::unique_ptr<CWnd> frame(
        Hooks().pfnCreateFrame(this, this, kPreviewFrameId, m_strPreviewTitle.GetString(), m_bHideViewBar));
    if (frame == nullptr) {
        OnEndPrinting();
        ShowGridContent(TRUE);
        return FALSE;
    }
    CRect client;
    frame->GetClientRect(&client);
    Hooks().pfnStartOpening(frame.get(), client.Width());
    Hooks().pfnGetView(frame.get())->SetFocus();
    m_pPreview = std::move(frame);
    return TRUE;
}

int CGridCtrl::PopupPreview()
{
    ClosePreview();
    if (PlatformWindowProcDepth() == 0)
        m_pPreview.reset();
    if (Hooks().pfnCreateFrame == nullptr || Hooks().pfnNewHost == nullptr)
        return 0;
    if (!ResolvePrinter("没有按装打印机,不能预览!"))
        return 0;
    LoadPrinterInfo(m_PrintSettings.m_strPrinterName.GetString());
    CPrinterJob job;
    if (!CreatePrinterDC(job))
        return 0;
    OnBeginPrinting(job.GetMetrics(), TRUE, GridScreenDpi());
    if (!PreviewLayoutFits())
        return 0;
    PostGridMessage(WM_GRID_BEGINPREVIEW, 0, 0);
    if (m_pPreviewHost == nullptr)
        m_pPreviewHost.reset(Hooks().pfnNewHost());
    CWnd* host = m_pPreviewHost.get();
    if (host->GetSafeHwnd() == nullptr) {
        CWnd* owner = GetSafeHwnd() != nullptr ? GetTopLevelParent() : nullptr;
        if (!Hooks().pfnCreateHost(host, owner, this)) {
            OnEndPrinting();
            return 0;
        }
    }
    CWnd* shown =
        Hooks().pfnCreateFrame(this, host, Hooks().nHostFrameId, m_strPreviewTitle.GetString(), m_bHideViewBar);
    if (shown == nullptr) {
        OnEndPrinting();
        return 0;
    }
    Hooks().pfnSetHostFrame(host, shown);
    host->ShowWindow(SW_SHOWMAXIMIZED);
    CRect client;
    host->GetClientRect(&client);
    shown->MoveWindow(0, 0, client.Width(), client.Height());
    Hooks().pfnStartOpening(shown, client.Width());
    ShowGridContent(FALSE);
    Hooks().pfnGetView(shown)->SetFocus();
    return 1;
}

BOOL CGridCtrl::ClosePreview()
{
    BOOL closed = FALSE;
    if (m_pPreview != nullptr && m_pPreview->GetSafeHwnd() != nullptr) {
        m_pPreview->DestroyWindow();
        PostGridMessage(WM_GRID_FINISHPREVIEW, 0, 0);
        closed = TRUE;
    }
    CWnd* host = m_pPreviewHost.get();
    if (host != nullptr && host->GetSafeHwnd() != nullptr) {
        host->DestroyWindow();
        PostGridMessage(WM_GRID_FINISHPREVIEW, 1, 0);
        closed = TRUE;
    }
    if (closed) {
        OnEndPrinting();
        ShowGridContent(TRUE);
        if (GetSafeHwnd() != nullptr)
            Invalidate();
    }
    return closed;
}

void CGridCtrl::SetPreviewTitle(LPCTSTR szTitle)
{
    m_strPreviewTitle = szTitle != nullptr ? szTitle : "";
    if (Hooks().pfnSetTitle == nullptr)
        return;
    CWnd* frame = m_pPreview.get();
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        Hooks().pfnSetTitle(frame, m_strPreviewTitle.GetString());
    CWnd* hosted = HostFrame(m_pPreviewHost.get());
    if (hosted != nullptr && hosted->GetSafeHwnd() != nullptr)
        Hooks().pfnSetTitle(hosted, m_strPreviewTitle.GetString());
}

CWnd* CGridCtrl::GetPreviewWnd() const
{
    if (m_pPreview != nullptr && m_pPreview->GetSafeHwnd() != nullptr)
        return m_pPreview.get();
    CWnd* host = m_pPreviewHost.get();
    if (host != nullptr && host->GetSafeHwnd() != nullptr && HostFrame(host) != nullptr)
        return HostFrame(host);
    return nullptr;
}

CWnd* CGridCtrl::GetPreviewHost() const
{
    CWnd* host = m_pPreviewHost.get();
    return host != nullptr && host->GetSafeHwnd() != nullptr ? host : nullptr;
}

CWnd* CGridCtrl::PrintDialogOwner() const
{
    if (GetSafeHwnd() != nullptr)
        return const_cast<CGridCtrl*>(this);
    return GetPreviewHost();
}

HWND CGridCtrl::PrintBoxOwner() const
{
    CWnd* owner = PrintDialogOwner();
    return owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}

LRESULT CGridCtrl::PreviewCommand(UINT nMessage, WPARAM wParam)
{
    switch (nMessage) {
    case WM_GRID_PAGESETUP: {
        // After OK an open preview shows the pages as now set up.
        const BOOL confirmed = ShowPageSetup();
        if (confirmed && wParam == 0)
            RelayoutPreview();
        return confirmed;
    }
    case WM_GRID_PRINT:
        return Print();
    case WM_GRID_CLOSEPREVIEW:
        ClosePreview();
        return 0;
    default:
        return 0;
    }
}

BOOL CGridCtrl::ShowPageSetup()
{
    if (m_PrintSettings.m_pDevMode == nullptr)
        m_PrintSettings.InitDevMode();
    // A sheet on the default printer, or not yet on any, first takes the
    // printer's defaults for every setting it leaves unset; a cancelled
    // dialog puts the settings back as they were.
    const bool merge =
        m_PrintSettings.m_nPrintOptions[0] == 1 || m_PrintSettings.m_pDevMode->dmDeviceName[0] == '\0';
    const PrintDevMode unmerged = *m_PrintSettings.m_pDevMode;
    // Only the mode fields the merge filled go back; the printer found for
    // the dialog stays the sheet's.
    auto restoreUnmerged = [this](const PrintDevMode& before) {
        PrintDevMode& mode = *m_PrintSettings.m_pDevMode;
        PrintDevMode back = before;
        std::memcpy(back.dmDeviceName, mode.dmDeviceName, sizeof(back.dmDeviceName));
        mode = back;
    };
    if (!ResolvePrinter("没有按装打印机,不能打印!"))
        return FALSE;
    if (merge && !MergePrinterDefaults()) {
        restoreUnmerged(unmerged);
        PlatformMessageBox(PrintBoxOwner(), "没有按装打印机,不能打印!", "提示", MB_ICONQUESTION);
        return FALSE;
    }
    LoadPrinterInfo(m_PrintSettings.m_strPrinterName.GetString());
    {
        CPrinterJob check;
        if (!CreatePrinterDC(check)) {
            if (merge)
                restoreUnmerged(unmerged);
            return FALSE;
        }
    }
    CGridPrintSettings& ps = m_PrintSettings;
    CWnd* parent = PrintDialogOwner();
    const INT_PTR result = Hooks().pfnRunPageSetup != nullptr ? Hooks().pfnRunPageSetup(parent, ps) : IDCANCEL;
    if (result != IDOK) {
        if (merge)
            restoreUnmerged(unmerged);
        return FALSE;
    }
    // The grid-lines option is also the grid's own print switch.
    m_bPrintGridLines = ps.m_nPrintOptions[3] != 0 ? TRUE : FALSE;
    return TRUE;
}

void CGridCtrl::RelayoutPreview()
{
    CWnd* frame = GetPreviewWnd();
    if (frame == nullptr || !m_PrintState.bPreview || Hooks().pfnApplyPageSetup == nullptr)
        return;
    CPrinterJob job;
    if (!CreatePrinterDC(job))
        return;
    OnEndPrinting();
    OnBeginPrinting(job.GetMetrics(), TRUE, GridScreenDpi());
    // Settings whose pages cannot be drawn (margins that leave the paper no
    // room for a cell, titles that leave none for data) end the preview,
    // saying why, instead of showing empty pages.
    if (const char* refusal = PrintLayoutRefusal(m_PrintState, true)) {
        ClosePreview();
        PlatformMessageBox(PrintBoxOwner(), refusal, "提示", MB_ICONQUESTION);
        return;
    }
    Hooks().pfnApplyPageSetup(frame);
    frame->Invalidate();
    if (Hooks().pfnGetView(frame) != nullptr)
        Hooks().pfnGetView(frame)->Invalidate();
}

void CGridCtrl::UpdatePreviewDisplayMode()
{
    CWnd* frame = GetPreviewWnd();
    if (frame != nullptr && Hooks().pfnUpdateDisplayMode != nullptr)
        Hooks().pfnUpdateDisplayMode(frame);
}
