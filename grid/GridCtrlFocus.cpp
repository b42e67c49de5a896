// Focus cell, the selection store, modified marks and the end of every
// structural change.
#include "grid/GridCtrl.h"

#include "base/CellKey.h"

// Ends any edit, clears every selection mark and the focus mark while the stored positions still
// name their cells, and resets the focus; the returned focus is meant to be handed to
// FinishStructuralChange afterwards.
CGridCellPos CGridCtrl::BeginStructuralChange()
{
    EndEditBeforeStructuralChange();
    CGridCellPos savedFocus = m_idCurrentCell;
    // Positions are about to move: take the marks off the cells while the
    // stored positions still name them; the end of the change puts them back.
    for (const auto& entry : m_SelectedCellMap) {
        CGridCellBase* pCell = GetCellIfMade(entry.second.row, entry.second.col);
        if (pCell != nullptr)
            pCell->SetState(pCell->GetState() & ~static_cast<UINT>(GCS_SELECTED));
    }
    // The map is cleared only after the loop, because the loop walks its entries.
    m_SelectedCellMap.clear();
    CGridCellBase* pFocus = GetCellIfMade(m_idCurrentCell.row, m_idCurrentCell.col);
    if (pFocus != nullptr)
        pFocus->SetState(pFocus->GetState() & ~static_cast<UINT>(GCS_FOCUSED));
    // Resetting the focus matters: if it still equalled the saved focus, SetFocusCell would return
    // at its first check and never set the focused bit again.
    m_idCurrentCell = CGridCellPos();
    return savedFocus;
}

// Frozen counts are kept inside the new size before the scroll bars are rebuilt. Restoring the
// focus goes through SetFocusCell, which clamps it past the fixed cells or drops it to (-1,-1) if
// it no longer fits.
void CGridCtrl::FinishStructuralChange(const CGridCellPos& savedFocus)
{
    KeepFrozenInside();
    m_idTopLeftCell = CGridCellPos();
    UpdateScrollBars();
    // A negative row sets only the grid-wide flag; because the flag is TRUE, MarkModified returns
    // before its clearing loop.
    MarkModified(TRUE, -1, -1);
    SetFocusCell(savedFocus);
    if (m_bEnableSelection)
        SelectFocusByKind();
    Refresh();
}

// Returns the old focus. A row or column below the fixed count is raised to the first scrollable
// one; with one fixed row, (0,3) becomes (1,3). A position that is still invalid becomes (-1,-1).
CGridCellPos CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    CGridCellPos previous = m_idCurrentCell;
    if (previous == CGridCellPos(nRow, nCol))
        return previous;
    if (nRow != -1 && nRow < m_nFixedRows)
        nRow = m_nFixedRows;
    if (nCol != -1 && nCol < m_nFixedCols)
        nCol = m_nFixedCols;
    if (!IsValid(nRow, nCol)) {
        nRow = -1;
        nCol = -1;
    }
    // This check is repeated because clamping can turn a new request into the current focus.
    if (previous == CGridCellPos(nRow, nCol))
        return previous;
    if (IsValid(previous.row, previous.col)) {
        CGridCellBase* pOld = GetCellIfMade(previous.row, previous.col);
        if (pOld != nullptr)
            pOld->SetState(pOld->GetState() & ~static_cast<UINT>(GCS_FOCUSED));
        RedrawCell(previous.row, previous.col);
        // Header cells are redrawn only on the axis that changed.
        if (m_bTrackFocusHeaders) {
            if (previous.col != nCol)
                RedrawFixedCellsOfColumn(previous.col);
            if (previous.row != nRow)
                RedrawFixedCellsOfRow(previous.row);
        }
    }
    m_idCurrentCell.Set(nRow, nCol);
    if (IsValid(nRow, nCol)) {
        // In virtual mode no cell object is fetched; only m_idCurrentCell records the focus.
        CGridCellBase* pNew = m_bVirtualMode ? nullptr : GetCell(nRow, nCol);
        if (pNew != nullptr)
            pNew->SetState(pNew->GetState() | GCS_FOCUSED);
        RedrawCell(nRow, nCol);
        if (m_bTrackFocusHeaders) {
            if (previous.col != nCol)
                RedrawFixedCellsOfColumn(nCol);
            if (previous.row != nRow)
                RedrawFixedCellsOfRow(nRow);
        }
    }
    return previous;
}

void CGridCtrl::RedrawFixedCellsOfRow(int nRow)
{
    // Without a window there is nothing to redraw, and -1 (no focus) is skipped.
    if (GetSafeHwnd() == nullptr || nRow < 0)
        return;
    for (int col = 0; col < m_nFixedCols; ++col)
        RedrawCell(nRow, col);
}

void CGridCtrl::RedrawFixedCellsOfColumn(int nCol)
{
    if (GetSafeHwnd() == nullptr || nCol < 0)
        return;
    for (int row = 0; row < m_nFixedRows; ++row)
        RedrawCell(row, nCol);
}

void CGridCtrl::SelectCell(int nRow, int nCol, BOOL bSelect)
{
    if (!IsValid(nRow, nCol))
        return;
    // The map keeps the position next to its key so that marks can be found and removed later;
    // selecting twice overwrites the same entry.
    std::uint64_t key = CellKey(nRow, nCol);
    if (bSelect)
        m_SelectedCellMap[key] = CGridCellPos(nRow, nCol);
    else
        m_SelectedCellMap.erase(key);
    if (m_bVirtualMode)
        return;
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr)
        return;
    UINT state = pCell->GetState();
    pCell->SetState(bSelect ? (state | GCS_SELECTED) : (state & ~static_cast<UINT>(GCS_SELECTED)));
}

// Drops the whole selection, then selects only the focus according to the selection kind.
void CGridCtrl::SelectFocusByKind()
{
    for (auto it = m_SelectedCellMap.begin(); it != m_SelectedCellMap.end();) {
        CGridCellPos pos = it->second;
        // erase returns the next iterator, so the loop stays valid while it empties the map.
        it = m_SelectedCellMap.erase(it);
        CGridCellBase* pCell = GetCellIfMade(pos.row, pos.col);
        if (pCell != nullptr)
            pCell->SetState(pCell->GetState() & ~static_cast<UINT>(GCS_SELECTED));
    }
    CGridCellPos focus = m_idCurrentCell;
    if (!IsValid(focus.row, focus.col))
        return;
    // A row or column selection stays a band (kind and band), as the
    // selection steps make it: only the focus cell carries the selected bit.
    switch (m_nSelectionKind) {
    case GSK_CELLS:
        SelectCell(focus.row, focus.col, TRUE);
        break;
    case GSK_ROWS:
        m_idSelectionAnchor = focus;
        // The band starts as one line; a focus at (5,2) gives anchor (5,2) and band 5..5.
        m_nSelBandFirst = m_nSelBandLast = focus.row;
        SelectCell(focus.row, focus.col, TRUE);
        break;
    case GSK_COLUMNS:
        m_idSelectionAnchor = focus;
        m_nSelBandFirst = m_nSelBandLast = focus.col;
        SelectCell(focus.row, focus.col, TRUE);
        break;
    default:
        break;
    }
}

BOOL CGridCtrl::IsCellSelected(int nRow, int nCol)
{
    if (!m_bEnableSelection)
        return FALSE;
    // In virtual mode the map is the only record of selection.
    if (m_bVirtualMode)
        return m_SelectedCellMap.count(CellKey(nRow, nCol)) != 0;
    // Selecting makes the cell: a blank one is not selected.
    CGridCellBase* pCell = GetCellToRead(nRow, nCol);
    return pCell != nullptr && pCell->IsSelected();
}

void CGridCtrl::MarkModified(BOOL bModified, int nRow, int nCol)
{
    // A negative row or column touches only the grid-wide flag. Marking a cell also sets that
    // flag, but unmarking a cell leaves it as it is.
    if (nRow < 0 || nCol < 0) {
        m_bModified = bModified;
    } else {
        CGridCellBase* pCell = GetCell(nRow, nCol);
        if (pCell != nullptr) {
            if (bModified) {
                pCell->SetState(pCell->GetState() | GCS_MODIFIED);
                m_bModified = TRUE;
            } else {
                pCell->SetState(pCell->GetState() & ~static_cast<UINT>(GCS_MODIFIED));
            }
        }
    }
    // Whenever the grid flag ends up FALSE, every made cell loses its mark;
    // MarkModified(FALSE,-1,-1) clears them all.
    if (m_bModified || m_bVirtualMode)
        return;
    // A blank cell has no mark to clear.
    for (GridRow& row : m_RowData) {
        for (CGridCellSlot& slot : row) {
            if (CGridCellBase* pCell = slot.Owned())
                pCell->SetState(pCell->GetState() & ~static_cast<UINT>(GCS_MODIFIED));
        }
    }
}

void CGridCtrl::SetModified(BOOL bModified, int nRow, int nCol)
{
    // A grid-wide change, or a change in the sort column, resets the recorded sort column to -1.
    if (nCol < 0 || nCol == m_nSortColumn)
        m_nSortColumn = -1;
    MarkModified(bModified, nRow, nCol);
}

void CGridCtrl::Refresh()
{
    if (GetSafeHwnd() == nullptr || !m_bAllowDraw || !m_bShowContent)
        return;
    // TRUE also erases the background before the repaint.
    Invalidate(TRUE);
}
