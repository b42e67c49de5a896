/*
 * Makes a text cell act as a link. ApplyControlText reads the url, open flag, open mode and colour
 * from the control text into fields. Draw and DrawContent raise m_bDrawingLink around the base
 * paint, so that the overridden GetTextColor yields the link colour for that paint only. A click
 * or double click goes through OpenAt and GetAddressAt: the cell must allow opening, the point
 * must lie within the measured text, and the target must pass both LooksLikeLink and
 * GetOpenableAddress before the platform opens it. OnSetCursor runs the same test to show the
 * hand.
 */
#include "cells/GridURLCell.h"

#include "base/CArchive.h"
#include "grid/CellRecordIO.h"
#include "grid/GridCtrl.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/Shell.h"
#include "platform/System.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNCREATE(CGridURLCell, CGridCell)

namespace {

// LooksLikeLink searches for these anywhere in the text and is case-sensitive.
const char* const kLinkPrefixes[] = {"www.",   "http:",   "mailto:", "ftp:", "https:", "news:",
                                     "gopher:", "telnet:", "url:",    "file:", "ftp."};

// Only the text's ASCII capitals are lowered, so each prefix passed in must already be lower-case.
bool StartsNoCase(const std::string& text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

CString Lowered(CString s)
{
    s.MakeLower();
    return s;
}

}  // namespace

CGridURLCell::CGridURLCell() : m_crLink(static_cast<COLORREF>(GetSysColor(COLOR_HIGHLIGHT))) {}

// --- control attributes -------------------------------------------------------------

void CGridURLCell::ApplyControlText()
{
    CXmlElement& e = m_element;
    m_strURL = e.GetAttribute("url");

    // A present but empty value leaves m_bOpen as it was; any other value turns opening off.
    if (e.FindAttribute("openurl") >= 0) {
        const CString open = Lowered(e.GetAttribute("openurl"));
        if (open == "yes" || open == "1")
            m_bOpen = TRUE;
        else if (!open.IsEmpty())
            m_bOpen = FALSE;
    } else {
        // Writing "1" back makes the default visible in the control text.
        m_bOpen = TRUE;
        e.SetAttribute("openurl", "1");
    }

    if (e.FindAttribute("openmode") >= 0) {
        const CString mode = Lowered(e.GetAttribute("openmode"));
        // An unrecognised value leaves the current mode unchanged.
        if (mode == "1" || mode == "dblclick")
            m_nOpenMode = 1;
        else if (mode == "0" || mode == "click")
            m_nOpenMode = 0;
    } else {
        m_nOpenMode = 1;
    }

    if (e.FindAttribute("urlcolor") >= 0)
        m_crLink = CXmlElement::ParseColour(Lowered(e.GetAttribute("urlcolor")));
    else
        m_crLink = static_cast<COLORREF>(GetSysColor(COLOR_HIGHLIGHT));
}

CString CGridURLCell::GetLinkTarget()
{
    // A non-empty "url" wins over the cell's text.
    if (!m_strURL.IsEmpty())
        return m_strURL;
    LPCTSTR text = GetText();
    return text != nullptr ? CString(text) : CString();
}

// --- what is a link, and what may be opened ------------------------------------------------

BOOL CGridURLCell::LooksLikeLink(LPCTSTR szText)
{
    if (szText == nullptr)
        return FALSE;
    for (const char* prefix : kLinkPrefixes) {
        if (std::strstr(szText, prefix) != nullptr)
            return TRUE;
    }
    return FALSE;
}

CString CGridURLCell::GetOpenableAddress(LPCTSTR szTarget)
{
    if (szTarget == nullptr)
        return CString();
    const std::string target(szTarget);
    // No control characters or quotes: nothing that could end the address
    // and start something else.
    for (char c : target) {
        // Rejects bytes below 0x20, the double quote and DEL, before any scheme is checked.
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == 0x7F)
            return CString();
    }
    // An accepted scheme keeps the target unchanged.
    for (const char* scheme : {"http:", "https:", "ftp:", "mailto:", "news:"}) {
        if (StartsNoCase(target, scheme))
            return CString(target.c_str());
    }
    if (StartsNoCase(target, "www."))
        return CString(("http://" + target).c_str());
    if (StartsNoCase(target, "ftp."))
        return CString(("ftp://" + target).c_str());
    return CString();
}

CRect CGridURLCell::GetHotZone(const CRect& rect, int nTextWidth, UINT nAlign)
{
    CRect zone = rect;
    // DT_RIGHT is tested before DT_CENTER. With rect 10..110 and a text width of 40, right
    // alignment gives 70..110, centred gives 10+(100-40)/2 = 40..80, and left gives 10..50.
    if (nAlign & DT_RIGHT) {
        zone.left = rect.right - nTextWidth;
    } else if (nAlign & DT_CENTER) {
        zone.left = rect.left + (rect.Width() - nTextWidth) / 2;
        zone.right = zone.left + nTextWidth;
    } else {
        zone.right = rect.left + nTextWidth;
    }
    return zone;
}

// --- painting ---------------------------------------------------------------------------

COLORREF CGridURLCell::GetTextColor()
{
    // Outside a paint this returns the cell's own colour.
    return m_bDrawingLink ? m_crLink : CGridCell::GetTextColor();
}

BOOL CGridURLCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd)
{
    // The link colour holds for this paint only; the cell's own text colour
    // (and so its record) stays as it is.
    m_bDrawingLink = LooksLikeLink(GetLinkTarget());
    m_rcDrawn = rect;
    const BOOL result = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
    m_bDrawingLink = FALSE;
    return result;
}

BOOL CGridURLCell::DrawContent(CDC* pDC, int nRow, int nCol, CRect rect)
{
    m_bDrawingLink = LooksLikeLink(GetLinkTarget());
    m_rcDrawn = rect;
    const BOOL result = CGridCell::DrawContent(pDC, nRow, nCol, rect);
    // Clearing the flag keeps later GetTextColor calls on the cell's own colour.
    m_bDrawingLink = FALSE;
    return result;
}

CSize CGridURLCell::GetCellExtent(CDC* pDC, int nCol)
{
    CSize size = CGridCell::GetCellExtent(pDC, nCol);
    const double zx = m_pGrid != nullptr ? m_pGrid->GetZoomX() : 1.0;
    const double zy = m_pGrid != nullptr ? m_pGrid->GetZoomY() : 1.0;
    // The margin is added twice across and once down, each scaled by the zoom. With a margin of 3
    // and zoom 1.5, cx grows by 9 and cy by 4 (4.5 truncated).
    size.cx += static_cast<int>(2 * GetMargin() * zx);
    size.cy += static_cast<int>(GetMargin() * zy);
    return size;
}

// --- opening ------------------------------------------------------------------------------

int CGridURLCell::MeasureText(const CString& text)
{
    // Without a window the width is 0; the hot zone is then empty, and PtInRect finds no point in
    // it.
    if (m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr)
        return 0;
    CClientDC dc(m_pGrid);
    CFont* pFont = GetFontObject();
    CFont* pOld = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    const int width = dc.GetTextExtent(text).cx;
    // Putting back the old font leaves the client DC as it was found.
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    return width;
}

CString CGridURLCell::GetAddressAt(CPoint ptClient)
{
    if (!m_bOpen || IsReadOnly() || m_pGrid == nullptr)
        return CString();
    CRect rect;
    if (!m_pGrid->GetCellRect(m_nRow, m_nCol, &rect))
        return CString();
    // The zone is measured from the displayed text, while the address may come from the "url"
    // attribute.
    const CRect zone = GetHotZone(rect, MeasureText(GetDisplayText()), GetAlign());
    if (!zone.PtInRect(ptClient))
        return CString();
    const CString target = GetLinkTarget();
    if (!LooksLikeLink(target))
        return CString();
    return GetOpenableAddress(target);
}

void CGridURLCell::OpenAt(CPoint ptCellRelative)
{
    CPoint origin;
    if (m_pGrid == nullptr || !m_pGrid->GetCellTopLeft(m_nRow, m_nCol, &origin))
        return;
    // The cell-relative point is turned into grid client coordinates, as GetAddressAt expects.
    const CString address = GetAddressAt(CPoint(origin.x + ptCellRelative.x, origin.y + ptCellRelative.y));
    if (!address.IsEmpty())
        PlatformOpenLink(address);
}

BOOL CGridURLCell::OnSetCursor()
{
    // The hand where a click would open the link, the arrow elsewhere.
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr) {
        const DWORD pos = GetMessagePos();
        // GetMessagePos packs screen coordinates; the short casts keep negative positions on
        // monitors left of or above the primary one.
        CPoint point(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
        m_pGrid->ScreenToClient(&point);
        if (!GetAddressAt(point).IsEmpty()) {
            SetCursor(PlatformLoadCursor((UINT_PTR)(IDC_HAND)));
            return TRUE;
        }
    }
    return CGridCell::OnSetCursor();
}

void CGridURLCell::OnClick(CPoint ptCellRelative)
{
    // Mode 0 opens on a single click only.
    if (m_nOpenMode == 0)
        OpenAt(ptCellRelative);
}

void CGridURLCell::OnDblClick(CPoint ptCellRelative)
{
    // Mode 1 opens on a double click only.
    if (m_nOpenMode == 1)
        OpenAt(ptCellRelative);
}

// --- the record ---------------------------------------------------------------------------

int CGridURLCell::GetRecordSize()
{
    // The record level consists only of the control text under its tag.
    return GetControlLevelSize(CELL_RECORD_URL_CONTROL);
}

void CGridURLCell::SerializeRecord(CArchive& ar, int* pnRunningSize)
{
    SerializeControlLevel(ar, pnRunningSize, CELL_RECORD_URL_CONTROL, CELL_RECORD_URL_END);
}
