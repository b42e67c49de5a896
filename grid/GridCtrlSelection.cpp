// The selection: a set of cells (kept in a map and mirrored in each cell's
// selected bit) or a whole-line selection (a band of rows, a band of columns,
// or everything) held as a kind and a band; and clearing the text of it.
#include "grid/GridCtrl.h"

#include "base/CellKey.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cstring>
#include <vector>

// True only when all four bounds are non-negative, both maxima lie inside the grid, and each
// minimum is at most its maximum; (2,0,1,3) fails because its first row comes after its last.
BOOL CGridCtrl::IsRangeValid(const CGridCellRange& range) const
{
    return range.GetMinRow() >= 0 && range.GetMinCol() >= 0 && range.GetMaxRow() >= 0 && range.GetMaxCol() >= 0 &&
           range.GetMaxRow() < m_nRows && range.GetMaxCol() < m_nCols && range.GetMinRow() <= range.GetMaxRow() &&
           range.GetMinCol() <= range.GetMaxCol();
}

// The grid-wide editable flag is checked first, so a read-only grid answers FALSE without looking
// at any cell; a slot with nothing to read is not editable either.
BOOL CGridCtrl::IsCellEditable(int nRow, int nCol)
{
    if (!IsEditable())
        return FALSE;
    // Asking makes no cell: a blank slot's pattern answers as its cell would.
    CGridCellBase* pCell = GetCellToRead(nRow, nCol);
    return pCell != nullptr && !pCell->IsReadOnly();
}

// Takes every cell of the current map out of the selection.
void CGridCtrl::DeselectCurrentMap()
{
    for (const auto& entry : m_SelectedCellMap) {
        // Cells never made carry no selected bit, so only made cells are touched; the map is
        // emptied afterwards whether or not each entry still had a cell.
        CGridCellBase* pCell = GetCellIfMade(entry.second.row, entry.second.col);
        if (pCell != nullptr)
            pCell->SetState(pCell->GetState() & ~static_cast<UINT>(GCS_SELECTED));
    }
    m_SelectedCellMap.clear();
}

void CGridCtrl::SetSelectedRange(const CGridCellRange& range, BOOL bForceRepaint, BOOL bSelectCells)
{
    SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol(), bForceRepaint,
                     bSelectCells);
}

// bForceRepaint is not used: whenever the window exists the whole grid is invalidated at the end,
// whatever was selected.
void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL /*bForceRepaint*/,
                                 BOOL bSelectCells)
{
    if (!m_bEnableSelection)
        return;

    // Selecting cells with the mouse takes in every merged block the range touches.
    if (m_input.nMouseMode == 4 && nMinRow >= 0 && nMinCol >= 0 && nMaxRow >= nMinRow && nMaxCol >= nMinCol) {
        CGridCellRange passed(nMinRow, nMinCol, nMaxRow, nMaxCol);
        for (const CGridCellPos& owner : m_arMergeOwners) {
            CGridCellBase* pOwner = GetCell(owner.row, owner.col);
            if (pOwner == nullptr)
                continue;
            CGridCellRange merge = pOwner->GetMergeRange();
            if (!IsRangeValid(merge))
                continue;
            // Overlap is tested against the range as passed, not the growing one: with rows 5–6
            // passed, a block on rows 6–8 widens the range to row 8, but a block on rows 8–9 is
            // still skipped.
            if (merge.GetMaxRow() < passed.GetMinRow() || merge.GetMinRow() > passed.GetMaxRow() ||
                merge.GetMaxCol() < passed.GetMinCol() || merge.GetMinCol() > passed.GetMaxCol())
                continue;
            nMinRow = std::min(nMinRow, merge.GetMinRow());
            nMinCol = std::min(nMinCol, merge.GetMinCol());
            nMaxRow = std::max(nMaxRow, merge.GetMaxRow());
            nMaxCol = std::max(nMaxCol, merge.GetMaxCol());
        }
    }

    // A bound inside the fixed lines moves to the first non-fixed line (with one fixed row, row 0
    // becomes 1); negative bounds are kept and make the range incomplete below.
    if (nMinRow >= 0 && nMinRow < m_nFixedRows)
        nMinRow = m_nFixedRows;
    if (nMaxRow >= 0 && nMaxRow < m_nFixedRows)
        nMaxRow = m_nFixedRows;
    if (nMinCol >= 0 && nMinCol < m_nFixedCols)
        nMinCol = m_nFixedCols;
    if (nMaxCol >= 0 && nMaxCol < m_nFixedCols)
        nMaxCol = m_nFixedCols;

    BOOL bComplete = nMinRow >= 0 && nMinCol >= 0 && nMaxRow >= 0 && nMaxCol >= 0;
    // The current map is dropped and the saved one from SavePreviousSelection is put back first,
    // unless list mode keeps its selection, so the new range is added to the saved cells.
    if (bSelectCells) {
        DeselectCurrentMap();
        if (!(m_bListMode && m_bKeepSelection) && bComplete) {
            for (const auto& entry : m_PrevSelectedCellMap) {
                if (IsValid(entry.second.row, entry.second.col))
                    SelectCell(entry.second.row, entry.second.col, TRUE);
            }
        }
    }

    // The bounds are checked again after the clamping; the message packs rows and columns into
    // 16-bit halves, so values above 65535 wrap there, while GridEventLines carries the full
    // numbers.
    if (bComplete && nMaxRow < m_nRows && nMaxCol < m_nCols && nMaxRow >= nMinRow && nMaxCol >= nMinCol) {
        for (int row = nMinRow; row <= nMaxRow; ++row) {
            for (int col = nMinCol; col <= nMaxCol; ++col)
                SelectCell(row, col, bSelectCells);
        }
        SendGridMessage(WM_GRID_SELECTRANGE, MAKELONG(static_cast<WORD>(nMinRow), static_cast<WORD>(nMaxRow)),
                        MAKELONG(static_cast<WORD>(nMinCol), static_cast<WORD>(nMaxCol)),
                        GridEventLines{nMinRow, nMinCol, nMaxRow, nMaxCol});
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// Fixed cells start no selection. The rectangle spans anchor and cell in any order: anchor (3,5)
// and cell (1,7) give rows 1–3, columns 5–7; without a valid anchor the cell selects itself alone.
void CGridCtrl::SelectCells(CGridCellPos cell, BOOL bForceRedraw, BOOL bSelectCells)
{
    if (!IsValid(cell.row, cell.col) || IsCellFixed(cell.row, cell.col))
        return;
    m_nSelectionKind = GSK_CELLS;
    m_nSelBandFirst = -1;
    m_nSelBandLast = -1;
    CGridCellPos anchor = IsValid(m_idSelectionAnchor.row, m_idSelectionAnchor.col) ? m_idSelectionAnchor : cell;
    SetSelectedRange(std::min(anchor.row, cell.row), std::min(anchor.col, cell.col), std::max(anchor.row, cell.row),
                     std::max(anchor.col, cell.col), bForceRedraw, bSelectCells);
}

// The merged block that the cell at (nRow, nCol) belongs to, as its owner or
// as a covered cell; FALSE when the cell is not merged. A covered cell whose
// owner is gone yields the empty range, which moves nothing.
static BOOL GetMergeBlockAt(CGridCtrl& grid, int nRow, int nCol, CGridCellRange& block)
{
    CGridCellBase* pCell = grid.GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    if (pCell->IsMerged()) {
        block = pCell->GetMergeRange();
        return TRUE;
    }
    if (!pCell->HasMergeOwner())
        return FALSE;
    CGridCellPos owner = pCell->GetMergeOwner();
    CGridCellBase* pOwner = grid.GetCell(owner.row, owner.col);
    block = pOwner != nullptr ? pOwner->GetMergeRange() : CGridCellRange();
    return TRUE;
}

// The band is kept as a kind and two bounds, not in the map: the map ends up holding only the
// focus cell. An anchor in the fixed rows is replaced by the clicked row.
void CGridCtrl::SelectRowBand(CGridCellPos cell, BOOL bForceRedraw, BOOL bSelectCells)
{
    if (!IsValid(cell.row, cell.col) || cell.row < m_nFixedRows)
        return;
    CGridCellPos anchor = IsValid(m_idSelectionAnchor.row, m_idSelectionAnchor.col) ? m_idSelectionAnchor : cell;
    if (anchor.row < m_nFixedRows)
        anchor.row = cell.row;
    m_nSelectionKind = GSK_ROWS;
    if (m_bSingleBand) {
        m_nSelBandFirst = cell.row;
        m_nSelBandLast = cell.row;
    } else {
        m_nSelBandFirst = std::min(anchor.row, cell.row);
        m_nSelBandLast = std::max(anchor.row, cell.row);
    }
    DeselectCurrentMap();
    int nRow = m_bSingleBand ? cell.row : anchor.row;
    int nCol = m_nFixedCols;
    CGridCellRange merge;
    // Focus goes to the first non-fixed column of the row, or past a merged block starting there:
    // with one fixed column and a block over columns 1–3, focus lands on column 4; a block
    // reaching the last column or an empty range leaves it on column 1.
    if (GetMergeBlockAt(*this, nRow, nCol, merge) && merge.GetMaxCol() + 1 < m_nCols && merge.GetMaxCol() >= nCol)
        nCol = merge.GetMaxCol() + 1;
    // When no non-fixed column exists the band stays set but no focus or map entry is made.
    if (!IsValid(nRow, nCol))
        return;
    SetFocusCell(nRow, nCol);
    SetSelectedRange(nRow, nCol, nRow, nCol, bForceRedraw, bSelectCells);
}

// Mirrors SelectRowBand with rows and columns swapped: the band bounds are column numbers, and
// focus goes to the first non-fixed row below any merged block there.
void CGridCtrl::SelectColumnBand(CGridCellPos cell, BOOL bForceRedraw, BOOL bSelectCells)
{
    if (!IsValid(cell.row, cell.col) || cell.col < m_nFixedCols)
        return;
    CGridCellPos anchor = IsValid(m_idSelectionAnchor.row, m_idSelectionAnchor.col) ? m_idSelectionAnchor : cell;
    if (anchor.col < m_nFixedCols)
        anchor.col = cell.col;
    m_nSelectionKind = GSK_COLUMNS;
    if (m_bSingleBand) {
        m_nSelBandFirst = cell.col;
        m_nSelBandLast = cell.col;
    } else {
        m_nSelBandFirst = std::min(anchor.col, cell.col);
        m_nSelBandLast = std::max(anchor.col, cell.col);
    }
    DeselectCurrentMap();
    int nCol = m_bSingleBand ? cell.col : anchor.col;
    int nRow = m_nFixedRows;
    CGridCellRange merge;
    if (GetMergeBlockAt(*this, nRow, nCol, merge) && merge.GetMaxRow() + 1 < m_nRows && merge.GetMaxRow() >= nRow)
        nRow = merge.GetMaxRow() + 1;
    if (!IsValid(nRow, nCol))
        return;
    SetFocusCell(nRow, nCol);
    SetSelectedRange(nRow, nCol, nRow, nCol, bForceRedraw, bSelectCells);
}

// Everything is held as the kind alone; only the first non-fixed cell enters the map and takes
// focus, and a grid with no such cell keeps the kind with an empty map.
void CGridCtrl::SelectAllCells()
{
    if (!m_bEnableSelection)
        return;
    m_nSelBandFirst = -1;
    m_nSelBandLast = -1;
    m_nSelectionKind = GSK_ALL;
    DeselectCurrentMap();
    if (!IsValid(m_nFixedRows, m_nFixedCols))
        return;
    SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nFixedRows, m_nFixedCols, FALSE, TRUE);
    SetFocusCell(m_nFixedRows, m_nFixedCols);
}

// An edit still open in the previously selected cell is ended before anything else, and the mouse
// mode is recorded even when selection is disabled.
void CGridCtrl::ExtendSelection(CGridCellPos cell)
{
    if (IsValid(m_idLastSelected.row, m_idLastSelected.col) && m_idLastSelected != cell) {
        CGridCellBase* pPrev = GetCell(m_idLastSelected.row, m_idLastSelected.col);
        if (pPrev != nullptr && pPrev->IsEditing())
            pPrev->EndEdit();
    }
    int nMode = m_input.nMouseMode;
    m_nLastSelectionMode = nMode;
    if (!m_bEnableSelection)
        return;
    // Selection styles 2 and 3 force row or column bands whatever the mouse mode; otherwise modes
    // 1 to 4 choose all, columns, rows or cells, and any other mode selects nothing while still
    // updating the last selected cell.
    if (m_nSelectionStyle == 2) {
        SelectRowBand(cell, FALSE, TRUE);
    } else if (m_nSelectionStyle == 3) {
        SelectColumnBand(cell, FALSE, TRUE);
    } else {
        switch (nMode) {
        case 1:
            SelectAllCells();
            break;
        case 2:
            SelectColumnBand(cell, FALSE, TRUE);
            break;
        case 3:
            SelectRowBand(cell, FALSE, TRUE);
            break;
        case 4:
            SelectCells(cell, FALSE, TRUE);
            break;
        default:
            break;
        }
    }
    m_idLastSelected = cell;
}

// Band kinds are rebuilt from their bounds across the whole other direction, fixed lines included;
// a row band with first bound -1 yields an invalid range.
CGridCellRange CGridCtrl::GetSelectedRange()
{
    switch (m_nSelectionKind) {
    case GSK_ROWS:
        return CGridCellRange(m_nSelBandFirst, 0, m_nSelBandLast, m_nCols - 1);
    case GSK_COLUMNS:
        return CGridCellRange(0, m_nSelBandFirst, m_nRows - 1, m_nSelBandLast);
    case GSK_ALL:
        return CGridCellRange(0, 0, m_nRows - 1, m_nCols - 1);
    default:
        break;
    }
    // For cell selections the result is the bounding box of the map, merged owners widened to
    // their blocks: cells (2,3) and (5,1) give rows 2–5, columns 1–3. An empty map leaves
    // (m_nRows, m_nCols, -1, -1), which IsRangeValid rejects.
    int nMinRow = m_nRows, nMinCol = m_nCols, nMaxRow = -1, nMaxCol = -1;
    for (const auto& entry : m_SelectedCellMap) {
        CGridCellPos pos = entry.second;
        if (!IsValid(pos.row, pos.col))
            continue;
        CGridCellRange cover(pos.row, pos.col, pos.row, pos.col);
        CGridCellBase* pCell = GetCellIfMade(pos.row, pos.col);
        if (pCell != nullptr && pCell->IsMerged() && IsRangeValid(pCell->GetMergeRange()))
            cover = pCell->GetMergeRange();
        nMinRow = std::min(nMinRow, cover.GetMinRow());
        nMinCol = std::min(nMinCol, cover.GetMinCol());
        nMaxRow = std::max(nMaxRow, cover.GetMaxRow());
        nMaxCol = std::max(nMaxCol, cover.GetMaxCol());
    }
    return CGridCellRange(nMinRow, nMinCol, nMaxRow, nMaxCol);
}

void CGridCtrl::ClearSelection()
{
    // The saved selection is dropped too, so a later SetSelectedRange has nothing to put back;
    // focus, band bounds and anchor all return to their empty values.
    m_PrevSelectedCellMap.clear();
    DeselectCurrentMap();
    SetFocusCell(-1, -1);
    m_nSelBandFirst = -1;
    m_nSelBandLast = -1;
    m_idSelectionAnchor = CGridCellPos();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// A copy of the map, taken before a new range is made, that SetSelectedRange restores when it
// selects cells.
void CGridCtrl::SavePreviousSelection() { m_PrevSelectedCellMap = m_SelectedCellMap; }

BOOL CGridCtrl::IsTouchedBySelection(int nRow, int nCol)
{
    // A row band's range covers every column, so any valid column counts as touched; likewise any
    // valid row for a column band.
    if (m_nSelectionKind != GSK_CELLS) {
        CGridCellRange range = GetSelectedRange();
        if (!IsRangeValid(range))
            return FALSE;
        return (nRow >= range.GetMinRow() && nRow <= range.GetMaxRow()) ||
               (nCol >= range.GetMinCol() && nCol <= range.GetMaxCol());
    }
    // A cell counts when it shares a row or a column with a selected cell; merged blocks are not
    // widened here.
    for (const auto& entry : m_SelectedCellMap) {
        if (entry.second.row == nRow || entry.second.col == nCol)
            return TRUE;
    }
    return FALSE;
}

// Cell selections always answer FALSE here; only the band kinds and the select-all kind are
// tested.
BOOL CGridCtrl::IsCellInSelectedBand(int nRow, int nCol)
{
    switch (m_nSelectionKind) {
    case GSK_ROWS:
        return m_nSelBandFirst >= 0 && nRow >= m_nSelBandFirst && nRow <= m_nSelBandLast;
    case GSK_COLUMNS:
        return m_nSelBandFirst >= 0 && nCol >= m_nSelBandFirst && nCol <= m_nSelBandLast;
    case GSK_ALL:
        return IsValid(nRow, nCol);
    default:
        return FALSE;
    }
}

// --- clearing text -------------------------------------------------------------------------

namespace {

// A combo box cell (or a multi-check one, which derives from it) whose list
// is a drop-down list: its text comes from the list only. The grid knows the
// class by name; its "style" attribute holds the style (non-zero: a list).
bool IsDropDownListCell(CGridCellBase* pCell)
{
    // The class chain is walked from the cell's own class up through its bases, so a class
    // deriving from the combo matches too; the first match decides.
    for (const CRuntimeClass* p = pCell->GetRuntimeClass(); p != nullptr; p = p->m_pBaseClass) {
        if (std::strcmp(p->m_lpszClassName, "CGridCellCombo") == 0)
            return AToI(pCell->GetControlProperty("style")) != 0;
    }
    return false;
}

}  // namespace

// Returns 0 in every case but one: a negative answer to the begin-edit notification is passed back
// to the caller.
int CGridCtrl::SetCellTextChecked(int nRow, int nCol, LPCTSTR szText)
{
    if (!IsCellEditable(nRow, nCol))
        return 0;
    LRESULT nAnswer = SendMessageToParent(nRow, nCol, GVN_BEGINLABELEDIT);
    if (nAnswer < 0)
        return static_cast<int>(nAnswer);
    const char* szNew = szText != nullptr ? szText : "";
    // A blank slot shows no text already: emptying it changes nothing and
    // makes no cell.
    if (*szNew == '\0' && GetBlankPattern(nRow, nCol) != nullptr)
        return 0;
    // GetCell comes only after the blank-slot test, so clearing a blank slot never makes a cell;
    // drop-down list cells are never written here.
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr || IsDropDownListCell(pCell))
        return 0;
    BOOL bNumber = pCell->IsNumber();
    double dOld = pCell->GetValue();
    CString strOld = pCell->GetText() != nullptr ? CString(pCell->GetText()) : CString();
    // Number cells compare by value, so text that parses to the stored number changes nothing;
    // empty text never counts as equal, so clearing a number cell always goes on.
    if (bNumber) {
        if (*szNew != '\0' && AToF(szNew) == dOld)
            return 0;
    } else if (strOld == szNew) {
        return 0;
    }
    // Modified bit, held mark and structure counter are taken before SetText, since a refusal must
    // restore them and a structure change makes the cell pointer unusable.
    const UINT modifiedBefore = pCell->GetState() & GCS_MODIFIED;
    const bool heldBefore = pCell->IsNumberHeld();
    const unsigned structure = m_nStructureChanges;
    pCell->SetText(szNew);
    // The parent hears the end of the edit only when ValidateEdit accepts; both must agree for the
    // change to stay.
    bool accepted = ValidateEdit(nRow, nCol, szNew) && SendMessageToParent(nRow, nCol, GVN_ENDLABELEDIT) >= 0;
    // The judges may have moved or removed rows; the cell may be gone.
    if (structure != m_nStructureChanges)
        return 0;
    if (accepted) {
        SetModified(TRUE, nRow, nCol);
        RedrawCell(nRow, nCol);
        return 0;
    }
    // Refused: the cell as it was, its modified and held marks included (a
    // 0 that is not modified is not drawn with the draw-zero option).
    if (bNumber)
        pCell->SetValue(dOld);
    else
        pCell->SetText(strOld);
    pCell->SetState((pCell->GetState() & ~static_cast<UINT>(GCS_MODIFIED)) | modifiedBefore);
    pCell->SetNumberHeld(heldBefore);
    return 0;
}

// Rows and columns of zero or negative size are skipped; the count is of cells visited, not of
// cells that changed, and the grid is refreshed once at the end.
int CGridCtrl::ClearRangeContent(const CGridCellRange& range)
{
    if (!IsRangeValid(range))
        return 0;
    int nVisited = 0;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
        if (GetRowHeight(row) <= 0)
            continue;
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
            if (GetColumnWidth(col) <= 0)
                continue;
            SetCellTextChecked(row, col, "");
            ++nVisited;
        }
    }
    Refresh();
    return nVisited;
}

void CGridCtrl::ClearSelectedText()
{
    if (!IsEditable())
        return;
    // All positions are gathered before any cell is cleared; unlike ClearRangeContent, hidden
    // lines are not skipped and no refresh follows.
    std::vector<CGridCellPos> cells;
    CGridCellRange range = GetSelectedRange();
    switch (m_nSelectionKind) {
    case GSK_CELLS:
        for (const auto& entry : m_SelectedCellMap)
            cells.push_back(entry.second);
        break;
    case GSK_ROWS:
        if (IsRangeValid(range)) {
            // Row bands start at the first non-fixed column, so fixed cells keep their text.
            for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
                for (int col = m_nFixedCols; col <= range.GetMaxCol(); ++col)
                    cells.emplace_back(row, col);
        }
        break;
    case GSK_COLUMNS:
        if (IsRangeValid(range)) {
            for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col)
                for (int row = m_nFixedRows; row <= range.GetMaxRow(); ++row)
                    cells.emplace_back(row, col);
        }
        break;
    // The select-all kind and any other kind clear every non-fixed cell of the grid.
    default:
        for (int row = m_nFixedRows; row < m_nRows; ++row)
            for (int col = m_nFixedCols; col < m_nCols; ++col)
                cells.emplace_back(row, col);
        break;
    }
    for (const CGridCellPos& pos : cells)
        SetCellTextChecked(pos.row, pos.col, "");
}
