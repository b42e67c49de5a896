// CGridDropButtonCell: what the cells with a drop-down button at their right
// edge (combo box, multi-check combo and date/time cells) share: the button's
// rectangle, its hot state while the mouse is over it, a press on it
// starting the edit with the editor's drop-down open, and the opening and
// forgetting of the in-place editor.
#pragma once

#include "base/Geometry.h"
#include "grid/GridCell.h"

class CBitmap;
class CWnd;

class CGridDropButtonCell : public CGridCell {
public:
    void OnMouseOver() override;
    void OnMouseLeave() override;
    void OnClickDown(CPoint ptCellRelative) override;

    // The button rectangle of the cell drawn at rect: the button's width at
    // the right edge, one pixel down.
    CRect GetButtonRect(const CRect& rect);
    int GetButtonState() const { return m_nButtonState; }
    // The open editor (NULL when none).
    CWnd* GetEditor() const { return m_pEditor; }
    // The editor calls ForgetEditor before it deletes itself.
    void ForgetEditor(CWnd* pEditor);

protected:
    // Edit's first step: while the editor is open a key goes to it (TRUE,
    // the key is handled); FALSE when no editor is open.
    BOOL ForwardToEditor(UINT nChar);
    // FALSE when no editor may open: the cell is read-only, the key is Enter
    // or there is nothing to create one with.
    BOOL MayOpenEditor(UINT nChar, bool bCanCreate);
    // The parts every editor request takes from the cell and from Edit.
    template <class Request>
    void FillEditorRequest(Request& request, const CRect& rect, UINT nID, int nRow, int nCol, UINT nChar)
    {
        request.pGrid = m_pGrid;
        request.rect = rect;
        request.nID = nID;
        request.nRow = nRow;
        request.nCol = nCol;
        request.crText = GetTextColor();
        request.crBack = GetBackColor();
        request.nChar = nChar;
    }
    // Edit's last step: the cell is editing while the editor opens; FALSE
    // (and not editing) when none opened.
    template <class Request>
    BOOL OpenEditor(CWnd* (*pfnCreate)(const Request&), const Request& request)
    {
        m_bits.editing = 1;
        m_pEditor = pfnCreate(request);
        if (m_pEditor == nullptr) {
            m_bits.editing = 0;
            return FALSE;
        }
        return TRUE;
    }

    // The skin picture the button is drawn from (NULL without a grid).
    virtual CBitmap* GetButtonBitmap() = 0;
    int GetButtonWidth();

    int m_nButtonState = 0;   // DBS_NORMAL or DBS_HOT
    CRect m_rcLastDrawn;      // where the cell was last drawn
    CWnd* m_pEditor = nullptr;
};
