/*
 * Gives the drop button its geometry and behaviour: its width comes from the frame width of the
 * skin bitmap, so GetButtonRect follows whichever picture the subclass returns. Mouse-over tests
 * the cursor against the rectangle where the cell was last drawn, and a press inside the button
 * asks the grid to edit the cell and then drops the editor's list through the editor hooks.
 */
#include "cells/GridDropButtonCell.h"

#include "cells/DropButtonPainter.h"
#include "cells/DropDownEditorHooks.h"
#include "grid/GridCtrl.h"
#include "platform/System.h"

int CGridDropButtonCell::GetButtonWidth()
{
    return DropButtonFrameWidth(GetButtonBitmap());
}

CRect CGridDropButtonCell::GetButtonRect(const CRect& rect)
{
    // With rect (0,0,100,20) and a 16-pixel button this gives (84,1,100,21).
    return CRect(rect.right - GetButtonWidth(), rect.top + 1, rect.right, rect.bottom + 1);
}

void CGridDropButtonCell::OnMouseOver()
{
    // The state is reset first, so every early return leaves the button normal.
    m_nButtonState = DBS_NORMAL;
    if (m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr)
        return;
    CPoint point;
    GetCursorPos(&point);
    m_pGrid->ScreenToClient(&point);
    if (GetButtonRect(m_rcLastDrawn).PtInRect(point))
        m_nButtonState = DBS_HOT;
}

void CGridDropButtonCell::OnMouseLeave()
{
    m_nButtonState = DBS_NORMAL;
}

void CGridDropButtonCell::OnClickDown(CPoint ptCellRelative)
{
    if (m_pGrid == nullptr || IsReadOnly())
        return;
    CPoint origin;
    CRect rect;
    if (!m_pGrid->GetCellTopLeft(m_nRow, m_nCol, &origin) || !m_pGrid->GetCellRect(m_nRow, m_nCol, &rect))
        return;
    // Converts the press to grid client coordinates, the frame GetCellRect uses.
    const CPoint point(origin.x + ptCellRelative.x, origin.y + ptCellRelative.y);
    if (!GetButtonRect(rect).PtInRect(point))
        return;
    // The edit is started first so that m_pEditor exists when the drop-down hook runs.
    m_pGrid->EditCell(m_nRow, m_nCol);
    const DropDownEditorHooks& hooks = GetDropDownEditorHooks();
    if (m_pEditor != nullptr && hooks.pfnDropDown != nullptr)
        hooks.pfnDropDown(m_pEditor);
}

void CGridDropButtonCell::ForgetEditor(CWnd* pEditor)
{
    if (pEditor != nullptr && pEditor == m_pEditor)
        m_pEditor = nullptr;
}

BOOL CGridDropButtonCell::ForwardToEditor(UINT nChar)
{
    if (!IsEditing() || m_pEditor == nullptr)
        return FALSE;
    const DropDownEditorHooks& hooks = GetDropDownEditorHooks();
    if (hooks.pfnForwardChar != nullptr)
        hooks.pfnForwardChar(m_pEditor, nChar);
    // The key counts as handled even when no forward hook is set.
    return TRUE;
}

BOOL CGridDropButtonCell::MayOpenEditor(UINT nChar, bool bCanCreate)
{
    // All three conditions must hold, because && binds tighter than ?:.
    return !IsReadOnly() && nChar != VK_RETURN && bCanCreate ? TRUE : FALSE;
}
