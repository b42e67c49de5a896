/*
 * Gives a date/time cell whose settings live in the element's "dttype", "datetimestyle" or
 * "dataformat", "splitertype" and "leavetype" attributes, mirrored into members by
 * ApplyControlText. Edit opens the host's date/time editor through DropDownEditorHooks, starting
 * from the display text read against the construction-time reference. EndEdit asks the host to end
 * the editor, and OnEndEdit then clears the editing state. Painting reserves the same right-edge
 * button strip as the combo cell, and the record is handled by the control-level helpers under the
 * date/time codes.
 */
#include "cells/GridCellDateTime.h"

#include "base/CArchive.h"
#include "base/NumberText.h"
#include "cells/DateTimeFields.h"
#include "cells/DropButtonPainter.h"
#include "cells/DropDownEditorHooks.h"
#include "grid/GridCtrl.h"
#include "platform/DC.h"
#include "platform/Gdi.h"

IMPLEMENT_DYNCREATE(CGridCellDateTime, CGridCell)

namespace {

CString Upper(CString s)
{
    s.MakeUpper();
    return s;
}

}  // namespace

// The reference time is taken once, at construction, and later used by GetStartValue to read the
// displayed text.
CGridCellDateTime::CGridCellDateTime() : m_reference(COleDateTime::GetCurrentTime()) {}

CGridCellDateTime::~CGridCellDateTime()
{
    // The editor pointer is cleared before the discard hook runs, as in the combo cell.
    CWnd* pEditor = m_pEditor;
    m_pEditor = nullptr;
    const DropDownEditorHooks& hooks = GetDropDownEditorHooks();
    if (pEditor != nullptr && hooks.pfnDiscard != nullptr)
        hooks.pfnDiscard(pEditor);
}

// --- the control text ---------------------------------------------------------------------

void CGridCellDateTime::ApplyControlText()
{
    CXmlElement& e = m_element;
    if (e.FindAttribute("dttype") >= 0) {
        // Uppercasing does not change the digits AToI reads; any value other than 0 or 1 becomes
        // 0. When the attribute is absent, the current type is written back.
        const int type = AToI(Upper(e.GetAttribute("dttype")));
        m_nType = (type == 0 || type == 1) ? type : 0;
    } else {
        e.SetAttributeInt("dttype", m_nType);
    }
    if (e.FindAttribute("datetimestyle") >= 0) {
        const CString style = Upper(e.GetAttribute("datetimestyle"));
        // The numeric style maps inversely onto the format: "0" gives 1 and "1" gives 0. Any other
        // non-empty value gives 1, and an empty one leaves the format unchanged. When this
        // attribute exists, "dataformat" is neither read nor written back.
        if (style == "0" || style == "LONGDATE")
            m_nFormat = 1;
        else if (style == "1" || style == "SHORTDATE")
            m_nFormat = 0;
        else if (!style.IsEmpty())
            m_nFormat = 1;
    } else if (e.FindAttribute("dataformat") >= 0) {
        const int format = AToI(e.GetAttribute("dataformat"));
        // Zero keeps format 0, and every other number becomes 1.
        m_nFormat = format == 0 ? 0 : 1;
    } else {
        e.SetAttributeInt("dataformat", m_nFormat);
    }
    if (e.FindAttribute("splitertype") >= 0) {
        const int separator = AToI(e.GetAttribute("splitertype"));
        // Only 0 through 2 are kept; anything else becomes 0.
        m_nSeparator = (separator >= 0 && separator <= 2) ? separator : 0;
    } else {
        e.SetAttributeInt("splitertype", m_nSeparator);
    }
    if (e.FindAttribute("leavetype") >= 0)
        m_nLeaveType = AToI(e.GetAttribute("leavetype"));
    else
        e.SetAttributeInt("leavetype", m_nLeaveType);
}

// --- editing ----------------------------------------------------------------------------

COleDateTime CGridCellDateTime::GetStartValue()
{
    // The parsing follows m_nType, and m_reference serves as the reference time.
    return CDateTimeFields::ReadStartValue(GetDisplayText(), m_nType, m_reference);
}

BOOL CGridCellDateTime::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    if (ForwardToEditor(nChar))
        return TRUE;
    const DropDownEditorHooks& hooks = GetDropDownEditorHooks();
    if (!MayOpenEditor(nChar, hooks.pfnCreateDateTime != nullptr))
        return FALSE;
    DateTimeEditorRequest request;
    FillEditorRequest(request, rect, nID, nRow, nCol, nChar);
    request.nMode = m_nType;
    request.nStyle = m_nSeparator;
    // The format value travels as the request's zero-fill field, and the start counts as shown
    // only when the display text is not empty.
    request.nZeroFill = m_nFormat;
    request.dtStart = GetStartValue().m_dt;
    request.bStartShown = !GetDisplayText().IsEmpty();
    return OpenEditor(hooks.pfnCreateDateTime, request);
}

void CGridCellDateTime::EndEdit()
{
    // Leaves m_pEditor and the editing bit set; OnEndEdit clears both, and no value is read back
    // from the editor here.
    CWnd* pEditor = m_pEditor;
    const DropDownEditorHooks& hooks = GetDropDownEditorHooks();
    if (pEditor != nullptr && hooks.pfnEndEdit != nullptr)
        hooks.pfnEndEdit(pEditor);
}

void CGridCellDateTime::OnEndEdit()
{
    m_bits.editing = 0;
    m_pEditor = nullptr;
}

// --- the button -----------------------------------------------------------------------------

CBitmap* CGridCellDateTime::GetButtonBitmap()
{
    return m_pGrid != nullptr ? m_pGrid->GetSkinBitmap(SKIN_DATETIME) : nullptr;
}

// --- painting ------------------------------------------------------------------------------------

BOOL CGridCellDateTime::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd)
{
    m_rcLastDrawn = rect;
    if (IsEditing())
        return TRUE;
    const double zx = m_pGrid != nullptr ? m_pGrid->GetZoomX() : 1.0;
    const double zy = m_pGrid != nullptr ? m_pGrid->GetZoomY() : 1.0;
    const BOOL visible = IsFocused() || m_nLeaveType != 0;
    const int w = GetButtonWidth();
    CRect strip;
    CRect text = rect;
    if (visible) {
        strip = CRect(rect.right - w, rect.top + static_cast<int>(zy), rect.right, rect.bottom - static_cast<int>(zx));
        text.right = rect.right - w + static_cast<int>(zx);
        if (text.Width() >= w && rect.Height() >= 17) {
            CRect fill = strip;
            // The inset is fixed at 2·zx, where the combo cell asks a virtual method for it.
            fill.left += static_cast<int>(2 * zx);
            pDC->FillSolidRect(&fill, GetBackColor());
        }
    }
    const BOOL result = CGridCell::Draw(pDC, nRow, nCol, text, bEraseBkgnd);
    if (visible) {
        DrawBorders(m_pGrid, pDC, strip, nRow, nCol, FALSE);
        CRect fill = strip;
        fill.bottom += static_cast<int>(2 * zy);
        pDC->FillSolidRect(&fill, GetBackColor());
        DrawDropButton(pDC, GetButtonBitmap(), strip, m_nButtonState, zx, zy);
    }
    return result;
}

BOOL CGridCellDateTime::DrawContent(CDC* pDC, int nRow, int nCol, CRect rect)
{
    if (m_nLeaveType == 0)
        return CGridCell::DrawContent(pDC, nRow, nCol, rect);
    const double zx = m_pGrid != nullptr ? m_pGrid->GetZoomX() : 1.0;
    const double zy = m_pGrid != nullptr ? m_pGrid->GetZoomY() : 1.0;
    const int w = GetButtonWidth();
    const CRect strip(rect.right - w, rect.top + static_cast<int>(zy), rect.right, rect.bottom - static_cast<int>(zx));
    CRect text = rect;
    text.right = strip.left;
    const BOOL result = CGridCell::DrawContent(pDC, nRow, nCol, text);
    DrawBorders(m_pGrid, pDC, strip, nRow, nCol, TRUE);
    pDC->FillSolidRect(&strip, GetBackColor());
    DrawDropButton(pDC, GetButtonBitmap(), strip, DBS_NORMAL, zx, zy);
    return result;
}

CSize CGridCellDateTime::GetCellExtent(CDC* pDC, int nCol)
{
    CSize size = CGridCell::GetCellExtent(pDC, nCol);
    // The button's zoomed width is added whenever the button would be drawn, matching the
    // visibility test in Draw.
    if (IsFocused() || m_nLeaveType != 0) {
        const double zx = m_pGrid != nullptr ? m_pGrid->GetZoomX() : 1.0;
        size.cx += static_cast<int>(GetButtonWidth() * zx);
    }
    return size;
}

// --- the record ---------------------------------------------------------------------------

int CGridCellDateTime::GetRecordSize()
{
    // The size and the serialization both go through the shared control-level helpers, with this
    // cell's control code and end code.
    return GetControlLevelSize(CELL_RECORD_DATETIME_CONTROL);
}

void CGridCellDateTime::SerializeRecord(CArchive& ar, int* pnRunningSize)
{
    SerializeControlLevel(ar, pnRunningSize, CELL_RECORD_DATETIME_CONTROL, CELL_RECORD_DATETIME_END);
}
