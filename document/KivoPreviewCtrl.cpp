/*
 * A print preview built from four windows: a frame (CKivoPreviewCtrl) that holds a button bar
 * (CPreviewToolBarDlg) and a page view (CPreviewPageView), and a pop-up dialog (CPreviewHostDlg)
 * that can own the frame. Bar clicks update the bar's own enabled buttons, then send WM_PREVIEW_*
 * messages to the frame, which drives the view; page setup, print and close go up from the frame
 * to its parent, and from the host on to the grid. Choices made in the view's context menu are
 * sent back to the bar by the same messages, so the two stay in step. When the grid reports skin
 * style 1, the frame makes its own scroll bars beside the view, and the view reads and writes
 * scroll state through them. ApplyPageSetup gives the view its page size, scale and count from the
 * grid's print state and must run before the pages mean anything. StartOpening and OnTimer widen
 * the frame step by step, keeping the children hidden until ShowContent.
 */
#include "document/KivoPreviewCtrl.h"

#include "grid/GridCtrl.h"
#include "platform/DC.h"
#include "platform/DialogWnd.h"
#include "platform/Gdi.h"
#include "platform/PopupMenu.h"
#include "platform/System.h"

#include <algorithm>
#include <cmath>

namespace {

// Window class names; RegisterOnce registers the frame and view classes on first use, and the bar
// and host pass theirs to PlatformCreateDialogWindow.
const char kFrameClass[] = "KivoPreviewCtrl";
const char kViewClass[] = "KivoViewCtrl";
const char kBarClass[] = "KivoPreviewBar";
const char kHostClass[] = "KivoPreviewHost";

// COLORREF values, so the low byte is red. kBackground is the backdrop behind the pages in the
// view and behind the unskinned frame.
const COLORREF kBackground = 0x808080;
const COLORREF kSkinnedFrameBackground = 0xEBC3A4;
const COLORREF kSelectedFrame = 0x6A240A;
// OnPaint copies a kCornerSize square from x = kCornerSkinX, y = 0 of the SKIN_SCROLL bitmap.
const int kCornerSkinX = 128;     // the corner square's place in the scroll-bar skin

// Pairs a command ID with its caption. The order of kButtons is the order of m_buttonWnds and the
// left-to-right order of buttons made without a template.
struct BarButton {
    int id;
    const char* text;
};
const BarButton kButtons[] = {
    {IDC_PREVIEW_PRINT, "打印(&P)"}, {IDC_PREVIEW_PREV, "上页(&R)"},  {IDC_PREVIEW_NEXT, "下页(&N)"},
    {IDC_PREVIEW_ONE, "单页(&O)"},   {IDC_PREVIEW_MULTI, "多页(&M)"}, {IDC_PREVIEW_ALL, "全部(A)"},
    {IDC_PREVIEW_SETUP, "页面设置(&S)"}, {IDC_PREVIEW_CLOSE, "关闭(&C)"},
};

// Registers a class only when none of that name exists, so every Create can call it without
// failing on the second window.
void RegisterOnce(const char* name, UINT style, int background)
{
    if (!PlatformIsWindowClassRegistered(name))
        PlatformRegisterWindowClass(name, style, PlatformLoadCursor(IDC_ARROW), background);
}

}  // namespace

// --- the button bar -------------------------------------------------------------------

BOOL CPreviewToolBarDlg::Create(CWnd* pFrame, UINT nID)
{
    // The bar is a 467 × 15 dialog-unit child window built from resource kResourceId with the
    // kBarClass class.
    DialogResourceInfo info;
    info.nId = kResourceId;
    info.lpszClass = kBarClass;
    info.dwStyle = WS_CHILD | WS_CLIPCHILDREN;
    info.dwExStyle = WS_EX_TOOLWINDOW;
    info.cxDlu = 467;
    info.cyDlu = 15;
    if (!PlatformCreateDialogWindow(this, info, pFrame))
        return FALSE;
    // The ID is set after creation so the frame and the view's context menu can find the bar
    // through GetDlgItem(kBarId).
    SetDlgCtrlID(static_cast<int>(nID));
    // The buttons become skin buttons of the grid: owner-drawn while the
    // grid wears its skin. The host build has no template, so it makes them
    // where the template puts them.
    const bool fromTemplate = PlatformDialogHasTemplateControls();
    // kButtons and m_buttonWnds are both indexed by the same i, so button i always carries command
    // kButtons[i].id.
    for (int i = 0; i < kButtonCount; ++i) {
        const BarButton& b = kButtons[i];
        CSkinButton& button = m_buttonWnds[i];
        button.SetGrid(m_pGrid);
        if (fromTemplate) {
            CWnd* item = GetDlgItem(b.id);
            // A missing template item or a failed subclass fails the whole Create.
            if (item == nullptr || !PlatformSubclassWindow(&button, item->GetSafeHwnd()))
                return FALSE;
        } else {
            // Buttons are 55 dialog units wide on a 58-unit pitch from x = 2: button 3 spans 176
            // to 231 before PlatformMapDialogRect turns it into pixels.
            CRect r(2 + i * 58, 1, 2 + i * 58 + 55, 1 + 13);
            PlatformMapDialogRect(this, &r);
            if (!button.Create(b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, r, this, b.id))
                return FALSE;
        }
    }
    // Runs once every button exists, so each one gets its one-page enabled state.
    SetMode(PREVIEW_ONE_PAGE);
    return TRUE;
}

// Null for an unknown ID and for a button whose window is not made yet.
CSkinButton* CPreviewToolBarDlg::GetButton(int nId)
{
    for (int i = 0; i < kButtonCount; ++i) {
        if (kButtons[i].id == nId)
            return m_buttonWnds[i].GetSafeHwnd() != nullptr ? &m_buttonWnds[i] : nullptr;
    }
    return nullptr;
}

// The button's rectangle in the bar's client coordinates, or an empty rectangle when the ID is
// unknown or the window is missing.
CRect CPreviewToolBarDlg::GetButtonRect(int nId) const
{
    for (int i = 0; i < kButtonCount; ++i) {
        if (kButtons[i].id == nId && m_buttonWnds[i].GetSafeHwnd() != nullptr) {
            CRect r;
            m_buttonWnds[i].GetWindowRect(&r);
            ScreenToClient(&r);
            return r;
        }
    }
    return CRect(0, 0, 0, 0);
}

// Reads the flags SetMode stored. Print, page setup, close and any unknown ID are always enabled.
bool CPreviewToolBarDlg::IsButtonEnabled(int nId) const
{
    switch (nId) {
    case IDC_PREVIEW_ONE: return m_buttons.bOnePage;
    case IDC_PREVIEW_MULTI: return m_buttons.bMultiPage;
    case IDC_PREVIEW_ALL: return m_buttons.bAllPages;
    case IDC_PREVIEW_PREV: return m_buttons.bPrevPage;
    case IDC_PREVIEW_NEXT: return m_buttons.bNextPage;
    default: return true;
    }
}

// Called for the bar's own mode presses and for the WM_PREVIEW_* notices the view sends after a
// context-menu choice. Buttons without a window are skipped, since only the flags matter for them.
void CPreviewToolBarDlg::SetMode(int nMode)
{
    m_buttons = PreviewBarButtonsFor(nMode);
    for (int i = 0; i < kButtonCount; ++i) {
        if (m_buttonWnds[i].GetSafeHwnd() != nullptr)
            m_buttonWnds[i].EnableWindow(IsButtonEnabled(kButtons[i].id) ? TRUE : FALSE);
    }
}

LRESULT CPreviewToolBarDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // These only resync the buttons and return; they never reach the frame from here, so a notice
    // sent by the view does not loop back to it.
    case WM_PREVIEW_ONEPAGE: SetMode(PREVIEW_ONE_PAGE); return 0;
    case WM_PREVIEW_MULTIPAGE: SetMode(PREVIEW_PAGES_PER_ROW); return 0;
    case WM_PREVIEW_ALLPAGES: SetMode(PREVIEW_ALL_PAGES); return 0;
    case WM_COMMAND:
        // Only click notices from a child control (non-zero lParam) become presses; other commands
        // fall through to the default procedure.
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            Press(LOWORD(wParam));
            return 0;
        }
        break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CPreviewToolBarDlg::UpdateSkin()
{
    for (CSkinButton& button : m_buttonWnds) {
        if (button.GetSafeHwnd() == nullptr)
            continue;
        // The low four style bits hold the button type. They are replaced with BS_OWNERDRAW while
        // skinned and BS_PUSHBUTTON otherwise, and Invalidate makes the change show.
        button.ModifyStyle(0x0F, IsSkinned() ? BS_OWNERDRAW : BS_PUSHBUTTON);
        button.Invalidate();
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

bool CPreviewToolBarDlg::IsSkinned() const
{
    // A bar without a grid is never skinned.
    return m_pGrid != nullptr && m_pGrid->GetSkinStyle() == 1;
}

BOOL CPreviewToolBarDlg::OnEraseBkgnd(CDC* pDC)
{
    // The skin covers the whole bar when it paints.
    return IsSkinned() ? TRUE : CWnd::OnEraseBkgnd(pDC);
}

// Unskinned bars paint the default way. A skinned bar whose skin cannot be drawn is filled with
// the button face, since OnEraseBkgnd skipped erasing it.
void CPreviewToolBarDlg::OnPaint()
{
    if (!IsSkinned()) {
        CWnd::OnPaint();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (!PaintSkin(&dc, client))
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
}

// Returns false with nothing drawn when not skinned, when the grid has no SKIN_PREVIEWTOOLBARBG
// bitmap or it is empty, or when no memory DC can be made.
bool CPreviewToolBarDlg::PaintSkin(CDC* pDC, const CRect& client)
{
    if (!IsSkinned())
        return false;
    CBitmap* pBack = m_pGrid->GetSkinBitmap(SKIN_PREVIEWTOOLBARBG);
    const CSize size = pBack != nullptr ? pBack->GetSize() : CSize(0, 0);
    CDC mem;
    if (size.cx <= 0 || size.cy <= 0 || !mem.CreateCompatibleDC(pDC))
        return false;
    // The background tiled from left to right, each tile stretched to the
    // bar's height, the last one cut to the width that remains.
    CBitmap* pOld = mem.SelectObject(pBack);
    // Source and destination widths are both w, so only the height is stretched. With a 100-pixel
    // tile and a 250-pixel bar, tiles start at 0, 100 and 200, and the last copies 50 columns.
    for (int x = client.left; x < client.right; x += size.cx) {
        const int w = std::min<int>(size.cx, client.right - x);
        pDC->StretchBlt(x, client.top, w, client.Height(), &mem, 0, 0, w, size.cy, SRCCOPY);
    }
    // The skin bitmap is deselected before mem is destroyed.
    mem.SelectObject(pOld);
    // The frame: one ring per unit of the system's frame thickness.
    const int rings = ::GetSystemMetrics(SM_CYFRAME);
    // Ring 0 is the outer edge. Rings past the third reuse the third colour, and the loop stops
    // once deflating leaves an empty rectangle.
    for (int i = 0; i < rings; ++i) {
        const COLORREF colour = i == 0 ? RGB(150, 170, 196) : i == 1 ? RGB(166, 188, 217) : RGB(177, 200, 231);
        CBrush brush(colour);
        CRect ring = client;
        ring.DeflateRect(i, i);
        if (ring.IsRectEmpty())
            break;
        pDC->FrameRect(&ring, &brush);
    }
    return true;
}

// Presses on disabled buttons or on a bar with no parent are ignored. Mode buttons update the bar
// before telling the frame, so both show the same mode.
void CPreviewToolBarDlg::Press(int nId)
{
    CWnd* pFrame = GetParent();
    if (pFrame == nullptr || !IsButtonEnabled(nId))
        return;
    switch (nId) {
    case IDC_PREVIEW_ONE:
        SetMode(PREVIEW_ONE_PAGE);
        pFrame->SendMessage(WM_PREVIEW_ONEPAGE, 0, 0);
        break;
    case IDC_PREVIEW_MULTI:
        SetMode(PREVIEW_PAGES_PER_ROW);
        // wParam 2 asks for two pages per row; the frame passes it to the view's SetMode, which
        // keeps only counts from 2 to 5.
        pFrame->SendMessage(WM_PREVIEW_MULTIPAGE, 2, 0);
        break;
    case IDC_PREVIEW_ALL:
        SetMode(PREVIEW_ALL_PAGES);
        pFrame->SendMessage(WM_PREVIEW_ALLPAGES, 0, 0);
        break;
    // The frame's page handlers do not read this wParam.
    case IDC_PREVIEW_NEXT: pFrame->SendMessage(WM_PREVIEW_NEXTPAGE, 2, 0); break;
    case IDC_PREVIEW_PREV: pFrame->SendMessage(WM_PREVIEW_PREVPAGE, 2, 0); break;
    case IDC_PREVIEW_SETUP: pFrame->SendMessage(WM_PREVIEW_PAGESETUP, 0, 0); break;
    case IDC_PREVIEW_PRINT: pFrame->SendMessage(WM_PREVIEW_PRINT, 0, 0); break;
    case IDC_PREVIEW_CLOSE: {
        // Close skips the frame and goes to the frame's own parent, the same window the frame
        // would forward it to.
        CWnd* pOuter = pFrame->GetParent();
        if (pOuter != nullptr)
            pOuter->SendMessage(WM_PREVIEW_CLOSE, 0, 0);
        break;
    }
    default: break;
    }
}

// --- the page view --------------------------------------------------------------------

BOOL CPreviewPageView::Create(CWnd* pFrame, const RECT& rect, UINT nID)
{
    // The view paints its whole client in OnPaint, so its OnEraseBkgnd erases nothing.
    RegisterOnce(kViewClass, CS_DBLCLKS, 0);
    return CreateEx(0, kViewClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect, pFrame, nID);
}

// Negative counts become 0. The current page is pulled back to the last page, or to 0 when there
// are none. No layout is done here; ApplyPageSetup calls Relayout next.
void CPreviewPageView::SetPageCount(int nPages)
{
    m_nPages = std::max(0, nPages);
    m_nCurPage = std::min(m_nCurPage, std::max(0, m_nPages - 1));
}

void CPreviewPageView::SetMode(int nMode, int nPerRow)
{
    // The mode is clamped to 0–2. A per-row count outside 2–5, such as the 0 passed for one-page
    // and all-pages, keeps the previous count.
    m_nMode = std::max(0, std::min(nMode, 2));
    if (nPerRow >= 2 && nPerRow <= 5)
        m_nPerRow = nPerRow;
    Relayout();
}

void CPreviewPageView::NextPage()
{
    // The page stays within 0 to m_nPages - 1, and the view repaints even when it did not move.
    if (m_nCurPage + 1 < m_nPages)
        ++m_nCurPage;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CPreviewPageView::PrevPage()
{
    if (m_nCurPage > 0)
        --m_nCurPage;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// m_pFrame is kept only when both bars are given, so Relayout asks the frame for a layout only
// while the skin bars are in use.
void CPreviewPageView::SetSkinScrollBars(CScrollBar* pHorz, CScrollBar* pVert, CKivoPreviewCtrl* pFrame)
{
    m_pSkinHorz = pHorz;
    m_pSkinVert = pVert;
    m_pFrame = pHorz != nullptr && pVert != nullptr ? pFrame : nullptr;
}

// Asks the skin bar through SBM_GETSCROLLINFO when SkinBar returns one, otherwise the view's own
// bar. The const_cast is there because GetScrollInfo is not const.
BOOL CPreviewPageView::GetBarInfo(int nBar, SCROLLINFO* pInfo) const
{
    CScrollBar* skin = SkinBar(nBar);
    if (skin != nullptr)
        return skin->SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(pInfo)) != 0;
    return const_cast<CPreviewPageView*>(this)->GetScrollInfo(nBar, pInfo, pInfo->fMask);
}

// Writes go the same way as reads, and both paths redraw the bar.
void CPreviewPageView::SetBarInfo(int nBar, SCROLLINFO* pInfo)
{
    CScrollBar* skin = SkinBar(nBar);
    if (skin != nullptr)
        skin->SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(pInfo));
    else
        SetScrollInfo(nBar, pInfo, TRUE);
}

// Gives 0 before the window exists or when the position cannot be read, so hit tests and painting
// on a fresh view use no offset.
int CPreviewPageView::GetScrollPosition(int nBar) const
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    return GetBarInfo(nBar, &si) ? si.nPos : 0;
}

// Non-positive scales become 1.0. The display scale goes back to the unit scale until LayoutPages
// applies its fit factor.
void CPreviewPageView::SetUnitScale(double dScaleX, double dScaleY)
{
    m_dUnitScaleX = dScaleX > 0.0 ? dScaleX : 1.0;
    m_dUnitScaleY = dScaleY > 0.0 ? dScaleY : 1.0;
    m_dScaleX = m_dUnitScaleX;
    m_dScaleY = m_dUnitScaleY;
}

// The room the pages would have with no bar shown: the client area plus the size of each bar that
// currently takes space.
CSize CPreviewPageView::GetBarFreeArea() const
{
    CRect client;
    GetClientRect(&client);
    CSize area(client.Width(), client.Height());
    // The skin bars are siblings beside the view, so their kSkinScrollSize is added only when they
    // are visible.
    if (m_pSkinHorz != nullptr && m_pSkinVert != nullptr) {
        // The skin bars lie beside the view: the pages have the view's area
        // and theirs.
        if (m_pSkinVert->IsWindowVisible())
            area.cx += CKivoPreviewCtrl::kSkinScrollSize;
        if (m_pSkinHorz->IsWindowVisible())
            area.cy += CKivoPreviewCtrl::kSkinScrollSize;
    } else {
        // The view's own bars take their room from the client area.
        const DWORD style = GetStyle();
        // The view's own bars shrink its client area, so their system metric is added back
        // whenever the style shows them.
        if (style & WS_VSCROLL)
            area.cx += ::GetSystemMetrics(SM_CXVSCROLL);
        if (style & WS_HSCROLL)
            area.cy += ::GetSystemMetrics(SM_CYHSCROLL);
    }
    return area;
}

void CPreviewPageView::LayoutPages(CSize area)
{
    // Without a window the fit factor stays 1, and pages are laid out at unit scale.
    double fit = 1.0;
    if (GetSafeHwnd() != nullptr) {
        // The printer's page at the screen's size, rounded up so that the
        // shrunk page never passes the room it was fitted to.
        const CSize natural(static_cast<int>(std::ceil(m_pageSize.cx * m_dUnitScaleX)),
                            static_cast<int>(std::ceil(m_pageSize.cy * m_dUnitScaleY)));
        // The fit factor multiplies both unit scales, so the page keeps its shape.
        fit = PreviewFitScale(m_nMode, m_nPerRow, area, natural, CPoint(kOffset, kOffset), kOffset);
    }
    m_dScaleX = m_dUnitScaleX * fit;
    m_dScaleY = m_dUnitScaleY * fit;
    // LayoutPreviewPages fills m_pages, which OnPaint and PageAt index by page number, and writes
    // the total size of the layout to m_extent.
    const CSize shown(static_cast<int>(std::lround(m_pageSize.cx * m_dScaleX)),
                      static_cast<int>(std::lround(m_pageSize.cy * m_dScaleY)));
    m_pages = LayoutPreviewPages(m_nMode, m_nPerRow, m_nPages, shown, CPoint(kOffset, kOffset), m_extent);
}

// Lays the pages out in the bar-free area, works out which bars the extent needs, and sets each
// bar's range and page. A bar that is not needed gets range 0 and page 0.
void CPreviewPageView::Relayout()
{
    const bool skinned = m_pSkinHorz != nullptr && m_pSkinVert != nullptr;
    const CSize area = GetSafeHwnd() != nullptr ? GetBarFreeArea() : CSize(0, 0);
    LayoutPages(area);
    if (GetSafeHwnd() == nullptr)
        return;
    // ComputePreviewScroll decides which bars are needed; its page sizes are replaced just below
    // by the real client size.
    m_scroll = ComputePreviewScroll(area, m_extent);
    // A bar's page is what shows of the pages: the client area the view's
    // own bars leave, or the whole view beside the skin bars.
    CRect client;
    GetClientRect(&client);
    m_scroll.nVertPage = std::max(0, static_cast<int>(client.Height()));
    m_scroll.nHorzPage = std::max(0, static_cast<int>(client.Width()));
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    // The range runs from 0 to the extent's maximum with nPage the visible size, so the top
    // position is nMax - nPage + 1, the same bound Scroll uses.
    si.nMax = m_scroll.bVertical ? m_scroll.nVertMax : 0;
    si.nPage = static_cast<UINT>(m_scroll.bVertical ? m_scroll.nVertPage : 0);
    SetBarInfo(SB_VERT, &si);
    si.nMax = m_scroll.bHorizontal ? m_scroll.nHorzMax : 0;
    si.nPage = static_cast<UINT>(m_scroll.bHorizontal ? m_scroll.nHorzPage : 0);
    SetBarInfo(SB_HORZ, &si);
    // The view's own bars stay hidden. The frame relayouts only when the bars needed (bit 1
    // horizontal, bit 2 vertical, as in ShowPageScrollBar) differ from those shown; inside the
    // frame's Layout, m_bLayingOut makes that call return at once.
    if (skinned) {
        ShowScrollBar(SB_VERT, FALSE);
        ShowScrollBar(SB_HORZ, FALSE);
        const int state = (m_scroll.bHorizontal ? 1 : 0) | (m_scroll.bVertical ? 2 : 0);
        if (m_pFrame != nullptr && state != m_pFrame->GetScrollBarState())
            m_pFrame->Layout();
    } else {
        ShowScrollBar(SB_VERT, m_scroll.bVertical);
        ShowScrollBar(SB_HORZ, m_scroll.bHorizontal);
    }
    Invalidate();
}

// One-page mode never hits, so clicks there leave the current page alone. Other modes add the
// scroll offsets to test in layout coordinates, and -1 means no page is under the point.
int CPreviewPageView::PageAt(CPoint point) const
{
    if (m_nMode == PREVIEW_ONE_PAGE)
        return -1;
    const CPoint shifted(point.x + GetScrollPosition(SB_HORZ), point.y + GetScrollPosition(SB_VERT));
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].PtInRect(shifted))
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CPreviewPageView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPreviewPageView::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC mem;
    CBitmap bitmap;
    // Drawing goes to an off-screen bitmap of at least 1 × 1 that is copied to the screen at the
    // end. If the DC or bitmap cannot be made, it draws straight to the screen.
    const bool buffered = mem.CreateCompatibleDC(&dc) &&
                          bitmap.CreateCompatibleBitmap(&dc, std::max(1, client.Width()), std::max(1, client.Height()));
    CDC* pDC = buffered ? &mem : &dc;
    CBitmap* pOld = buffered ? mem.SelectObject(&bitmap) : nullptr;
    pDC->FillSolidRect(&client, kBackground);
    if (m_pGrid != nullptr) {
        // Page rectangles are in layout coordinates; subtracting the scroll positions puts them in
        // the client area.
        const int dx = -GetScrollPosition(SB_HORZ);
        const int dy = -GetScrollPosition(SB_VERT);
        for (size_t i = 0; i < m_pages.size(); ++i) {
            // In one-page mode only the current page is drawn, at its own laid-out rectangle.
            if (m_nMode == PREVIEW_ONE_PAGE && static_cast<int>(i) != m_nCurPage)
                continue;
            CRect page = m_pages[i];
            page.OffsetRect(dx, dy);
            // Pages out of view are not drawn.
            if (page.bottom + 4 < client.top || page.top - 4 > client.bottom || page.right + 4 < client.left ||
                page.left - 4 > client.right)
                continue;
            // The shadow, the paper and its frame.
            pDC->FillSolidRect(page.left + 2, page.bottom, page.Width(), 2, 0x000000);
            // The shadow is two 2-pixel black strips below and right of the page. The 4-pixel
            // slack in the cull test keeps them and the selection ring from being dropped at the
            // edges.
            pDC->FillSolidRect(page.right, page.top + 2, 2, page.Height(), 0x000000);
            pDC->FillSolidRect(&page, 0xFFFFFF);
            CBrush black(RGB(0, 0, 0));
            pDC->FrameRect(&page, &black);
            // The current page gets a 2-pixel ring 2 and 3 pixels outside it, only when several
            // pages are shown.
            if (m_nMode != PREVIEW_ONE_PAGE && static_cast<int>(i) == m_nCurPage) {
                CRect outer = page;
                outer.InflateRect(3, 3);
                CBrush selected(kSelectedFrame);
                pDC->FrameRect(&outer, &selected);
                outer.DeflateRect(1, 1);
                pDC->FrameRect(&outer, &selected);
            }
            // The grid draws clipped to inside the black frame. The DC state is restored
            // afterwards, so whatever clip or object the grid leaves does not reach the outline.
            const int saved = pDC->SaveDC();
            pDC->IntersectClipRect(page.left + 1, page.top + 1, page.right - 1, page.bottom - 1);
            m_pGrid->DrawPaperPage(pDC, static_cast<int>(i), page.TopLeft(), m_dScaleX, m_dScaleY);
            pDC->RestoreDC(saved);
            // The printable area's outline, dotted.
            CRect body;
            int headerY = 0, footerY = 0;
            // body receives the printable area for a page at this origin and scale, in the same
            // client coordinates as page.
            m_pGrid->GetPaperPageRects(page.TopLeft(), body, headerY, footerY, m_dScaleX, m_dScaleY);
            CPen dotted(PS_DOT, 1, 0xA0A0A0);
            CPen* pOldPen = pDC->SelectObject(&dotted);
            // NULL_BRUSH keeps Rectangle from filling over the page just drawn. Pen and brush are
            // put back before the next page.
            CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(&body);
            pDC->SelectObject(pOldBrush);
            pDC->SelectObject(pOldPen);
        }
    }
    if (buffered) {
        dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
        mem.SelectObject(pOld);
    }
}

// Each resize recomputes the fit, the layout and the bars.
void CPreviewPageView::OnSize(UINT, int, int)
{
    Relayout();
}

// A line moves 20 pixels and a page moves the bar's page size, at least 1. Example: nMax 999 and
// nPage 400 give a top position of 600.
void CPreviewPageView::Scroll(int nBar, UINT nSBCode)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!GetBarInfo(nBar, &si))
        return;
    int pos = si.nPos;
    const int page = std::max(1, static_cast<int>(si.nPage));
    switch (nSBCode) {
    case SB_LINEUP: pos -= 20; break;
    case SB_LINEDOWN: pos += 20; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    // nTrackPos is filled because SIF_ALL is asked for.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
    }
    // When the range is smaller than the page, the upper bound falls below nMin and the position
    // ends at nMin.
    pos = std::max(si.nMin, std::min(pos, si.nMax - page + 1));
    // Only a real change is written; OnPaint reads the new position back through
    // GetScrollPosition.
    if (pos != si.nPos) {
        SCROLLINFO moved = {};
        moved.cbSize = sizeof(moved);
        moved.fMask = SIF_POS;
        moved.nPos = pos;
        SetBarInfo(nBar, &moved);
        Invalidate();
    }
}

void CPreviewPageView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(SB_VERT, nSBCode);
}

void CPreviewPageView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(SB_HORZ, nSBCode);
}

// m_wheel.Add returns a signed line count, and positive counts scroll up. The lines go to the
// vertical bar if the layout needs one, otherwise the horizontal, and with no bar nothing moves.
BOOL CPreviewPageView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    const int lines = m_wheel.Add(zDelta);
    const UINT message = m_scroll.bVertical ? WM_VSCROLL : m_scroll.bHorizontal ? WM_HSCROLL : 0;
    if (message == 0)
        return TRUE;
    // Posted, not sent, so each line arrives later through OnVScroll or OnHScroll and Scroll.
    for (int i = 0; i < std::abs(lines); ++i)
        PostMessage(message, lines > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return TRUE;
}

// Takes the focus so keys reach OnKeyDown, then makes the page under the point current.
void CPreviewPageView::SelectAt(CPoint point)
{
    SetFocus();
    const int page = PageAt(point);
    if (page >= 0 && page != m_nCurPage) {
        m_nCurPage = page;
        Invalidate();
    }
}

void CPreviewPageView::OnLButtonDown(UINT, CPoint point)
{
    SelectAt(point);
}

// A right press selects too, so the context menu that follows on release applies to the clicked
// page.
void CPreviewPageView::OnRButtonDown(UINT, CPoint point)
{
    SelectAt(point);
}

void CPreviewPageView::OnRButtonUp(UINT, CPoint point)
{
    // kTexts is indexed by item position, so it must match the order of PreviewMenuFor's items,
    // which may number at most eight.
    static const char* const kTexts[] = {"上一页", "下一页", "单页", "每行2页", "每行3页", "每行4页", "每行5页", "全部"};
    CPopupMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    const std::vector<PreviewMenuItem> items = PreviewMenuFor(m_nMode, m_nPerRow, m_nCurPage, m_nPages);
    for (size_t i = 0; i < items.size(); ++i) {
        UINT flags = MF_STRING;
        if (!items[i].bEnabled)
            flags |= MF_GRAYED;
        if (items[i].bChecked)
            flags |= MF_CHECKED;
        menu.AppendMenu(flags, items[i].nId, kTexts[i]);
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // A dismissed menu or any unlisted command falls to the default case and does nothing.
    const UINT command = menu.TrackPopupMenu(screen.x, screen.y, this);
    CWnd* pFrame = GetParent();
    // The bar is found through the frame by kBarId. Telling it keeps its enabled buttons in step
    // with a mode chosen here.
    CWnd* pBar = pFrame != nullptr ? pFrame->GetDlgItem(CKivoPreviewCtrl::kBarId) : nullptr;
    auto tellBar = [&](UINT message, WPARAM wParam) {
        if (pBar != nullptr)
            pBar->SendMessage(message, wParam, 0);
    };
    switch (command) {
    case ID_PREVIEW_PREVPAGE: PrevPage(); break;
    case ID_PREVIEW_NEXTPAGE: NextPage(); break;
    case ID_PREVIEW_ONEPAGE:
        SetMode(PREVIEW_ONE_PAGE, 0);
        tellBar(WM_PREVIEW_ONEPAGE, 0);
        break;
    case ID_PREVIEW_ALLPAGES:
        SetMode(PREVIEW_ALL_PAGES, 0);
        tellBar(WM_PREVIEW_ALLPAGES, 0);
        break;
    default:
        // IDs ID_PREVIEW_2PAGES to ID_PREVIEW_2PAGES + 3 mean 2 to 5 pages per row; for example, +
        // 1 gives 3. The bar reads only the mode from its notice.
        if (command >= ID_PREVIEW_2PAGES && command <= ID_PREVIEW_2PAGES + 3) {
            SetMode(PREVIEW_PAGES_PER_ROW, static_cast<int>(command - ID_PREVIEW_2PAGES) + 2);
            tellBar(WM_PREVIEW_MULTIPAGE, static_cast<WPARAM>(m_nPerRow));
        }
        break;
    }
}

void CPreviewPageView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd* pFrame = GetParent();
    switch (nChar) {
    case VK_ESCAPE:
        // Esc closes a pop-up preview: the frame's parent hears it.
        if (pFrame != nullptr && pFrame->GetParent() != nullptr)
            pFrame->GetParent()->SendMessage(WM_PREVIEW_CLOSE, 0, 0);
        return;
    // Page keys change the current page instead of scrolling; the arrow keys scroll one 20-pixel
    // line.
    case VK_NEXT: NextPage(); return;
    case VK_PRIOR: PrevPage(); return;
    case VK_DOWN: Scroll(SB_VERT, SB_LINEDOWN); return;
    case VK_UP: Scroll(SB_VERT, SB_LINEUP); return;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

// Asks for every key, so a dialog parent does not take Esc or the arrows for its own use and they
// reach OnKeyDown.
UINT CPreviewPageView::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

// --- the frame ------------------------------------------------------------------------

BOOL CKivoPreviewCtrl::Create(CWnd* pParent, UINT nID, DWORD dwStyle)
{
    // The frame starts at its parent's client size, or 100 × 100 when the parent has no window.
    RegisterOnce(kFrameClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, COLOR_BTNFACE + 1);
    CRect rect(0, 0, 100, 100);
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->GetClientRect(&rect);
    return CreateEx(0, kFrameClass, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID);
}

// The order matters: the bar, then the view below the bar's height, then the skin bars with the
// view as their notify target. Any failure fails WM_CREATE.
int CKivoPreviewCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The bar gets the grid SetGrid stored before creation; the view gets it later through SetGrid
    // or ApplyPageSetup.
    m_pBar.reset(new CPreviewToolBarDlg);
    m_pBar->SetGrid(m_pGrid);
    if (!m_pBar->Create(this, kBarId))
        return -1;
    m_pView.reset(new CPreviewPageView);
    if (!m_pView->Create(this, CRect(0, CPreviewToolBarDlg::kHeight, 100, 100), kViewId))
        return -1;
    // The skinned display scrolls the pages with the skin's own bars, which
    // lie beside the view with the skin's corner square where they meet.
    if (IsSkinned() && !CreateSkinScrollBars())
        return -1;
    // The bar is shown or hidden by m_bHideBar, and Layout then places the children.
    m_pBar->SetMode(PREVIEW_ONE_PAGE);
    m_pBar->ShowWindow(m_bHideBar ? SW_HIDE : SW_SHOW);
    Layout();
    return 0;
}

// Runs only while IsSkinned holds, so m_pGrid is non-null here. Both bars start hidden and
// zero-sized and are kept only if both windows are made.
bool CKivoPreviewCtrl::CreateSkinScrollBars()
{
    std::unique_ptr<CSkinScrollBar> horz(new CSkinScrollBar);
    std::unique_ptr<CSkinScrollBar> vert(new CSkinScrollBar);
    const CRect none(0, 0, 0, 0);
    if (!horz->Create(WS_CHILD, none, this, kHorzScrollId) ||
        !vert->Create(WS_CHILD | SBS_VERT, none, this, kVertScrollId))
        return false;
    for (CSkinScrollBar* bar : {horz.get(), vert.get()}) {
        bar->SetSkinBitmap(m_pGrid->GetSkinBitmap(SKIN_SCROLL));
        // The bars' notices go to the view, so a drag on a skin bar arrives in its OnVScroll or
        // OnHScroll.
        bar->m_pNotifyWnd = m_pView.get();
    }
    m_pHorz = std::move(horz);
    m_pVert = std::move(vert);
    m_pView->SetSkinScrollBars(m_pHorz.get(), m_pVert.get(), this);
    return true;
}

// Follows a change in the grid's skin by making or dropping the skin bars. The view is detached
// before the bars are destroyed, and the state is reset so OnPaint draws no corner square.
void CKivoPreviewCtrl::UpdateDisplayMode()
{
    if (GetSafeHwnd() == nullptr || m_pView == nullptr || m_pBar == nullptr)
        return;
    if (IsSkinned() && m_pHorz == nullptr) {
        CreateSkinScrollBars();
    } else if (!IsSkinned() && m_pHorz != nullptr) {
        m_pView->SetSkinScrollBars(nullptr, nullptr, nullptr);
        m_pHorz.reset();
        m_pVert.reset();
        m_nScrollState = 0;
    }
    m_pBar->UpdateSkin();
    Layout();
    RedrawScrollBars();
}

bool CKivoPreviewCtrl::IsSkinned() const
{
    return m_pGrid != nullptr && m_pGrid->GetSkinStyle() == 1;
}

CScrollBar* CKivoPreviewCtrl::GetSkinScrollBar(int nBar)
{
    return nBar == SB_VERT ? m_pVert.get() : nBar == SB_HORZ ? m_pHorz.get() : nullptr;
}

// Bit 1 is the horizontal bar and bit 2 the vertical. 3 means both show, which is when OnPaint
// draws the corner square.
void CKivoPreviewCtrl::ShowPageScrollBar(int nBar, BOOL bShow)
{
    CScrollBar* bar = GetSkinScrollBar(nBar);
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    bar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    const int bit = nBar == SB_VERT ? 2 : 1;
    m_nScrollState = bShow ? (m_nScrollState | bit) : (m_nScrollState & ~bit);
}

void CKivoPreviewCtrl::RedrawScrollBars()
{
    for (CScrollBar* bar : {GetSkinScrollBar(SB_HORZ), GetSkinScrollBar(SB_VERT)}) {
        if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
            bar->Invalidate();
    }
}

void CKivoPreviewCtrl::SetGrid(CGridCtrl* pGrid)
{
    m_pGrid = pGrid;
    if (m_pView != nullptr)
        m_pView->SetGrid(pGrid);
    if (m_pBar != nullptr)
        m_pBar->SetGrid(pGrid);
}

void CKivoPreviewCtrl::SetTitle(LPCTSTR szTitle)
{
    // A null title becomes empty. OnPaint draws the title, and Layout runs again because the title
    // may change where the bar sits.
    m_strTitle = szTitle != nullptr ? szTitle : "";
    if (GetSafeHwnd() != nullptr) {
        Layout();
        Invalidate();
    }
}

void CKivoPreviewCtrl::SetHideViewBar(BOOL bHide)
{
    m_bHideBar = bHide;
    // While opening, the bar stays hidden; ShowContent applies the flag when the opening ends.
    if (m_pBar != nullptr && m_pBar->GetSafeHwnd() != nullptr && !IsOpening())
        m_pBar->ShowWindow(bHide ? SW_HIDE : SW_SHOW);
    if (GetSafeHwnd() != nullptr)
        Layout();
}

void CKivoPreviewCtrl::ApplyPageSetup()
{
    if (m_pView == nullptr || m_pGrid == nullptr)
        return;
    // Copies the grid's print state into the view: page size in layout units, scale to screen
    // pixels, and page count, then relayouts.
    const GridPrintState& st = m_pGrid->GetPrintState();
    m_pView->SetGrid(m_pGrid);
    m_pView->SetPageSize(CSize(st.nPageWidth, st.nPageHeight));
    // The pages are laid out in printer units: at the screen's size of the
    // paper a printer unit is this many screen pixels.
    m_pView->SetUnitScale(static_cast<double>(st.nScreenDpi) / std::max(1, st.nLayoutDpiX),
                          static_cast<double>(st.nScreenDpi) / std::max(1, st.nLayoutDpiY));
    // Example: a 96 dpi screen and a 600 dpi layout give 0.16 screen pixels per unit. std::max(1,
    // …) keeps a zero layout dpi from dividing by zero.
    m_pView->SetPageCount(st.PageCount());
    m_pView->Relayout();
}

void CKivoPreviewCtrl::Layout()
{
    // m_bLayingOut blocks re-entry: moving the children raises OnSize, and the view's Relayout can
    // ask for Layout again.
    if (m_bLayingOut || m_pBar == nullptr || m_pView == nullptr || m_pView->GetSafeHwnd() == nullptr)
        return;
    m_bLayingOut = true;
    CRect client;
    GetClientRect(&client);
    const int top = GetBarTop();
    m_pBar->MoveWindow(0, top, client.Width(), CPreviewToolBarDlg::kHeight);
    // A hidden bar is still moved, but the view then starts at the bar's top instead of below it.
    const int viewTop = m_bHideBar ? top : top + CPreviewToolBarDlg::kHeight;
    int width = client.Width();
    int height = std::max(0, static_cast<int>(client.Height()) - viewTop);
    if (m_pHorz != nullptr && m_pVert != nullptr) {
        // The skin bars take the right and bottom edges the pages need them
        // on: the pages laid out for the whole area first, then the bars
        // their extent needs.
        m_pView->LayoutPages(CSize(width, height));
        // Example: in a 600 × 400 area whose pages need only vertical scrolling, the vertical bar
        // sits at x = 600 - kSkinScrollSize at full height, and the horizontal bar gets zero
        // height.
        const PreviewScrollNeeds needs = ComputePreviewScroll(CSize(width, height), m_pView->GetExtent());
        const int bar = kSkinScrollSize;
        const int viewWidth = std::max(0, width - (needs.bVertical ? bar : 0));
        const int viewHeight = std::max(0, height - (needs.bHorizontal ? bar : 0));
        m_pVert->MoveWindow(viewWidth, viewTop, needs.bVertical ? bar : 0, viewHeight);
        m_pHorz->MoveWindow(0, viewTop + viewHeight, viewWidth, needs.bHorizontal ? bar : 0);
        // During opening the bars are placed but not shown; the Layout in ShowContent shows them.
        ShowPageScrollBar(SB_VERT, needs.bVertical && !IsOpening() ? TRUE : FALSE);
        ShowPageScrollBar(SB_HORZ, needs.bHorizontal && !IsOpening() ? TRUE : FALSE);
        width = viewWidth;
        height = viewHeight;
    }
    m_pView->MoveWindow(0, viewTop, width, height);
    m_pView->Relayout();
    // Cleared before Invalidate, which only queues a paint.
    m_bLayingOut = false;
    Invalidate();
}

// The frame's rectangle in its parent's client co-ordinates.
CRect CKivoPreviewCtrl::RectInParent()
{
    CRect rect;
    GetWindowRect(&rect);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(&rect);
    return rect;
}

// The frame collapses to zero width in place, with its children hidden, and OnTimer widens it
// toward cxTarget. m_nTargetWidth holds the goal until ShowContent clears it.
void CKivoPreviewCtrl::StartOpening(int cxTarget)
{
    if (GetSafeHwnd() == nullptr || cxTarget <= 0)
        return;
    const CRect rect = RectInParent();
    m_nTargetWidth = cxTarget;
    m_pView->ShowWindow(SW_HIDE);
    m_pBar->ShowWindow(SW_HIDE);
    ShowPageScrollBar(SB_HORZ, FALSE);
    ShowPageScrollBar(SB_VERT, FALSE);
    MoveWindow(rect.left, rect.top, 0, rect.Height());
    if (SetTimer(kOpeningTimer, kOpeningTickMs) == 0) {
        // No timer: open at once.
        MoveWindow(rect.left, rect.top, cxTarget, rect.Height());
        ShowContent();
    }
}

// Each tick adds kOpeningStep to the current width. The tick that would reach or pass the target
// sets the exact target instead: with a step of 40 and a target of 300, widths go 40 to 280, then
// 300.
void CKivoPreviewCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kOpeningTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    const CRect rect = RectInParent();
    const int next = static_cast<int>(rect.Width()) + kOpeningStep;
    // If the frame is no longer opening, the timer is stopped and the content shown at its current
    // width.
    if (!IsOpening() || next >= m_nTargetWidth) {
        KillTimer(kOpeningTimer);
        if (IsOpening())
            MoveWindow(rect.left, rect.top, m_nTargetWidth, rect.Height());
        ShowContent();
        return;
    }
    MoveWindow(rect.left, rect.top, next, rect.Height());
}

void CKivoPreviewCtrl::ShowContent()
{
    // Clearing the target ends the opening before the children are shown and laid out.
    m_nTargetWidth = 0;
    m_pView->ShowWindow(SW_SHOW);
    m_pBar->ShowWindow(m_bHideBar ? SW_HIDE : SW_SHOW);
    Layout();
    m_pView->Invalidate();
    // The view took the focus while hidden; make sure it has it now.
    CWnd* focus = CWnd::GetFocus();
    // The focus moves only if nothing, the frame or one of its children holds it, so focus
    // elsewhere in the application stays put.
    if (focus == nullptr || focus == this || IsChild(focus))
        m_pView->SetFocus();
}

// Fits the frame to its host's client area. While opening, only the target changes and the current
// width is held at or below it, so the animation runs on to the new size.
void CKivoPreviewCtrl::FitTo(int cx, int cy)
{
    if (!IsOpening()) {
        MoveWindow(0, 0, cx, cy);
        return;
    }
    CRect rect;
    GetClientRect(&rect);
    m_nTargetWidth = std::max(1, cx);
    MoveWindow(0, 0, std::min<int>(rect.Width(), m_nTargetWidth), cy);
}

void CKivoPreviewCtrl::OnSize(UINT, int, int)
{
    Layout();
}

void CKivoPreviewCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The skinned sheet's frame takes the skin's blue-grey.
    const bool skinned = m_pGrid != nullptr && m_pGrid->GetSkinStyle() == 1;
    dc.FillSolidRect(&client, skinned ? kSkinnedFrameBackground : kBackground);
    // Where the two skin bars meet: the skin's corner square.
    CBitmap* pSkin = skinned && m_nScrollState == 3 ? m_pGrid->GetSkinBitmap(SKIN_SCROLL) : nullptr;
    CDC mem;
    if (pSkin != nullptr && mem.CreateCompatibleDC(&dc)) {
        CBitmap* pOld = mem.SelectObject(pSkin);
        dc.BitBlt(client.right - kCornerSize, client.bottom - kCornerSize, kCornerSize, kCornerSize, &mem,
                  kCornerSkinX, 0, SRCCOPY);
        mem.SelectObject(pOld);
    }
    // White text, left-aligned and transparent over the background, in a 20-pixel strip at the
    // top.
    if (!m_strTitle.IsEmpty()) {
        CRect strip(0, 0, client.Width(), 20);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(0xFFFFFF);
        dc.DrawText(m_strTitle, &strip, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

// Mode and page messages drive the view. Page setup, print and close go to the frame's parent with
// its answer returned, or 0 without a parent.
LRESULT CKivoPreviewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PREVIEW_ONEPAGE:
        if (m_pView != nullptr)
            m_pView->SetMode(PREVIEW_ONE_PAGE, 0);
        return 0;
    case WM_PREVIEW_MULTIPAGE:
        if (m_pView != nullptr) {
            m_pView->SetMode(PREVIEW_PAGES_PER_ROW, static_cast<int>(wParam));
            // The focus returns to the view after a multi-page choice.
            m_pView->SetFocus();
        }
        return 0;
    case WM_PREVIEW_ALLPAGES:
        if (m_pView != nullptr)
            m_pView->SetMode(PREVIEW_ALL_PAGES, 0);
        return 0;
    case WM_PREVIEW_NEXTPAGE:
        if (m_pView != nullptr)
            m_pView->NextPage();
        return 0;
    case WM_PREVIEW_PREVPAGE:
        if (m_pView != nullptr)
            m_pView->PrevPage();
        return 0;
    case WM_PREVIEW_PAGESETUP:
    case WM_PREVIEW_PRINT:
    case WM_PREVIEW_CLOSE: {
        CWnd* pParent = GetParent();
        return pParent != nullptr ? pParent->SendMessage(message, wParam, lParam) : 0;
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// --- the pop-up host ------------------------------------------------------------------

BOOL CPreviewHostDlg::Create(CWnd* pOwner, CGridCtrl* pGrid)
{
    m_pGrid = pGrid;
    DialogResourceInfo info;
    info.nId = kResourceId;
    info.lpszClass = kHostClass;
    // A resizable pop-up dialog of 316 × 221 dialog units with a caption and system menu.
    info.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    info.cxDlu = 316;
    info.cyDlu = 221;
    return PlatformCreateDialogWindow(this, info, pOwner);
}

void CPreviewHostDlg::SetFrame(std::unique_ptr<CKivoPreviewCtrl> pFrame)
{
    // The host owns the frame from here, and OnSize fits it to the host's client area.
    m_pFrame = std::move(pFrame);
}

void CPreviewHostDlg::OnSize(UINT, int cx, int cy)
{
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->FitTo(cx, cy);
}

void CPreviewHostDlg::Cancel()
{
    // m_bClosing makes closing happen once, however many of Esc, the close box and
    // WM_PREVIEW_CLOSE arrive. A grid with a window is told by message; one without a window is
    // closed directly.
    if (m_bClosing)
        return;
    m_bClosing = true;
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->SendMessage(WM_PREVIEW_CLOSE, 0, 0);
    else if (m_pGrid != nullptr)
        m_pGrid->ClosePreview();
}

void CPreviewHostDlg::OnClose()
{
    Cancel();
}

// Page setup and print go on to the grid, and every close path ends in Cancel.
LRESULT CPreviewHostDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PREVIEW_PAGESETUP:
    case WM_PREVIEW_PRINT:
        // On to the grid's window; a grid without one (a script's control)
        // is asked directly, as its window would.
        if (m_pGrid == nullptr)
            return 0;
        return m_pGrid->GetSafeHwnd() != nullptr ? m_pGrid->SendMessage(message, wParam, lParam)
                                                 : m_pGrid->PreviewCommand(message, wParam);
    case WM_PREVIEW_CLOSE:
        Cancel();
        return 0;
    case WM_COMMAND:
        // Esc in the dialog, or its close command.
        if (LOWORD(wParam) == IDCANCEL) {
            Cancel();
            return 0;
        }
        break;
    // Non-client mouse moves are swallowed as well, so the default procedure sees neither message.
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDBLCLK:
        // A double click on the title bar does nothing.
        return 0;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
