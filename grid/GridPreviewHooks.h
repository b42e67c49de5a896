// How the grid opens its print preview and its page set-up dialog.
//
// The preview windows and the page set-up dialog belong to the layer above
// the grid (document/), so the grid reaches them through hooks that layer
// installs once at start-up (InstallDocumentHooks(), document/DocumentHooks.h).
// The grid owns the window objects the hooks make and does the printing
// set-up around them. Without the hooks no preview opens (PrintPreview and
// PopupPreview fail) and the page set-up answers as a cancelled dialog does.
#pragma once

#include "base/WinTypes.h"

class CGridCtrl;
class CGridPrintSettings;
class CWnd;

struct GridPreviewHooks {
    // A preview frame showing pGrid, made child nID of pParent with its
    // title and its view bar hidden or shown, and laid out on the grid's page
    // set-up; NULL (nothing left behind) when its window could not be made.
    // The caller owns the object.
    CWnd* (*pfnCreateFrame)(CGridCtrl* pGrid, CWnd* pParent, UINT nID, LPCTSTR szTitle, BOOL bHideViewBar) = nullptr;
    // Starts the frame's opening, growing it towards cxTarget pixels.
    void (*pfnStartOpening)(CWnd* pFrame, int cxTarget) = nullptr;
    // The frame's page view; NULL when it has none.
    CWnd* (*pfnGetView)(CWnd* pFrame) = nullptr;
    void (*pfnSetTitle)(CWnd* pFrame, LPCTSTR szTitle) = nullptr;
    // Lays the frame's pages out again on the grid's page set-up.
    void (*pfnApplyPageSetup)(CWnd* pFrame) = nullptr;
    // The frame follows the grid's display mode (skinned or plain).
    void (*pfnUpdateDisplayMode)(CWnd* pFrame) = nullptr;
    // The frame covers a cx by cy client area again (an opening frame keeps
    // growing towards the new width).
    void (*pfnFitTo)(CWnd* pFrame, int cx, int cy) = nullptr;

    // The pop-up preview's host window: a new object (its window not made
    // yet; the caller owns it), its window made for pGrid and owned by
    // pOwner (FALSE when it could not be), the id its frame takes, and the
    // frame it holds (handed over with pfnSetHostFrame, which owns it).
    CWnd* (*pfnNewHost)() = nullptr;
    BOOL (*pfnCreateHost)(CWnd* pHost, CWnd* pOwner, CGridCtrl* pGrid) = nullptr;
    UINT nHostFrameId = 0;
    CWnd* (*pfnGetHostFrame)(CWnd* pHost) = nullptr;
    void (*pfnSetHostFrame)(CWnd* pHost, CWnd* pFrame) = nullptr;

    // Runs the page set-up dialog over the settings, owned by pParent (or
    // none); IDOK when the user confirmed it.
    INT_PTR (*pfnRunPageSetup)(CWnd* pParent, CGridPrintSettings& settings) = nullptr;
};

void SetGridPreviewHooks(const GridPreviewHooks& hooks);
const GridPreviewHooks& GetGridPreviewHooks();
