/*
 * Fills the grid's preview hook table with functions that drive this module's preview frame,
 * preview host dialog and page set-up dialog. The grid holds frames and hosts only as CWnd*, and
 * each hook turns them back with static_cast, so every pointer passed in must come from these
 * hooks: frames from CreateFrame, hosts from NewHost. A host is made in two steps, NewHost and
 * then CreateHost. SetHostFrame hands a frame's ownership to its host.
 */
#include "document/DocumentHooks.h"

#include "document/KivoPreviewCtrl.h"
#include "document/PageSetupDlg.h"
#include "grid/GridPreviewHooks.h"
#include "model/GridPrintSettings.h"

#include <memory>
#include <utility>

namespace {

CKivoPreviewCtrl* Frame(CWnd* p)
{
    return static_cast<CKivoPreviewCtrl*>(p);
}

CPreviewHostDlg* Host(CWnd* p)
{
    return static_cast<CPreviewHostDlg*>(p);
}

// The unique_ptr deletes the frame when Create fails; on success the caller owns the released
// pointer. Page set-up is applied only once the window exists.
CWnd* CreateFrame(CGridCtrl* pGrid, CWnd* pParent, UINT nID, LPCTSTR szTitle, BOOL bHideViewBar)
{
    std::unique_ptr<CKivoPreviewCtrl> frame(new CKivoPreviewCtrl);
    frame->SetTitle(szTitle);
    frame->SetHideViewBar(bHideViewBar);
    frame->SetGrid(pGrid);
    if (!frame->Create(pParent, nID, WS_VISIBLE))
        return nullptr;
    frame->ApplyPageSetup();
    return frame.release();
}

void StartOpening(CWnd* pFrame, int cxTarget)
{
    Frame(pFrame)->StartOpening(cxTarget);
}

CWnd* GetView(CWnd* pFrame)
{
    return Frame(pFrame)->GetView();
}

void SetTitle(CWnd* pFrame, LPCTSTR szTitle)
{
    Frame(pFrame)->SetTitle(szTitle);
}

void ApplyPageSetup(CWnd* pFrame)
{
    Frame(pFrame)->ApplyPageSetup();
}

void UpdateDisplayMode(CWnd* pFrame)
{
    Frame(pFrame)->UpdateDisplayMode();
}

void FitTo(CWnd* pFrame, int cx, int cy)
{
    Frame(pFrame)->FitTo(cx, cy);
}

CWnd* NewHost()
{
    return new CPreviewHostDlg;
}

BOOL CreateHost(CWnd* pHost, CWnd* pOwner, CGridCtrl* pGrid)
{
    return Host(pHost)->Create(pOwner, pGrid);
}

CWnd* GetHostFrame(CWnd* pHost)
{
    return Host(pHost)->GetFrame();
}

// The host takes ownership through the unique_ptr, so the caller must not delete pFrame
// afterwards.
void SetHostFrame(CWnd* pHost, CWnd* pFrame)
{
    Host(pHost)->SetFrame(std::unique_ptr<CKivoPreviewCtrl>(Frame(pFrame)));
}

INT_PTR RunPageSetup(CWnd* pParent, CGridPrintSettings& ps)
{
    // Each field points into ps, so whatever the dialog changes lands in the settings directly,
    // with nothing copied back after DoModal.
    PageSetupTarget target;
    target.pDevMode = ps.m_pDevMode.get();
    target.pPrinterName = &ps.m_strPrinterName;
    target.pDriverName = &ps.m_strDriverName;
    target.pHeader = &ps.m_header;
    target.pFooter = &ps.m_footer;
    target.pLayout = &ps.m_layout;
    target.pOptions = &ps.m_nPrintOptions[1];
    target.pRangeTexts = &ps.m_strPrintTexts[2];
    CPageSetupDlg dialog(target);
    return dialog.DoModal(pParent);
}

}  // namespace

void InstallDocumentHooks()
{
    GridPreviewHooks hooks;
    hooks.pfnCreateFrame = &CreateFrame;
    hooks.pfnStartOpening = &StartOpening;
    hooks.pfnGetView = &GetView;
    hooks.pfnSetTitle = &SetTitle;
    hooks.pfnApplyPageSetup = &ApplyPageSetup;
    hooks.pfnUpdateDisplayMode = &UpdateDisplayMode;
    hooks.pfnFitTo = &FitTo;
    hooks.pfnNewHost = &NewHost;
    hooks.pfnCreateHost = &CreateHost;
    hooks.nHostFrameId = CPreviewHostDlg::kFrameId;
    hooks.pfnGetHostFrame = &GetHostFrame;
    hooks.pfnSetHostFrame = &SetHostFrame;
    hooks.pfnRunPageSetup = &RunPageSetup;
    SetGridPreviewHooks(hooks);
}
