// The Grid family of the control's members, on the sheet as a whole:
// selection and scrolling, sizing, merging and sorting, colours and display
// modes, freezing, row banding, pictures, the default-setting record, a range
// object and drawing a range into the host's device context. The clipboard,
// drag-and-drop, context-menu and tree members live with their own work.
//
// Each operation here is the middle of its member: the generated member has
// run the checks of its table row before it and runs the redraw marks after
// it. Without a grid engine every operation answers its failure value.
#include "control/KivoSheetCtrl.h"

#include "base/PictureHeader.h"

#include "control/KivoValueObjects.h"
#include "control/KivoViewObjects.h"
#include "grid/GridCtrl.h"
#include "platform/DC.h"

#include <cstdint>

namespace {

// The scroll position at which the line is the first one scrolled.
int ScrollPositionOf(CGridCtrl& grid, BOOL bRows, int nLine)
{
    // The bands give the first scrollable row and column, where scrolling position 0 begins.
    const GridBands bands = grid.GetBands();
    long long position = 0;
    // Sums the zoomed sizes of the lines from the first scrollable one up to nLine, excluding
    // nLine itself. Example: first scrollable row 2, rows 20 high, nLine 5 gives 20+20+20 = 60. An
    // nLine at or before the first scrollable line gives 0.
    for (int i = bRows ? bands.nFirstScrollRow : bands.nFirstScrollCol; i < nLine; ++i)
        position += bRows ? grid.ZoomedRowHeight(i) : grid.ZoomedColumnWidth(i);
    // The sum is kept in 64 bits and clamped to the largest int, so a very long sheet yields the
    // maximum position rather than a wrapped negative one.
    return position > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(position);
}

// Whether the range lies inside the sheet and is ordered (the merge rule).
bool IsMergeRange(const CGridCtrl& grid, LONG r1, LONG c1, LONG r2, LONG c2)
{
    // Fixed rows and columns may take part, unlike a selection range. Example: on a 10-row,
    // 4-column sheet, (0,0,9,3) passes, while (3,0,2,0) fails on order and (0,0,10,0) fails on the
    // row count.
    return r1 >= 0 && c1 >= 0 && r2 >= 0 && c2 >= 0 && r1 <= r2 && c1 <= c2 && r2 < grid.GetRowCount() &&
           c2 < grid.GetColumnCount();
}

// The selection frame's width as stored: above 3 is 3, 1 is 2, below 0 is 0.
int SelFrameWidthOf(SHORT iWidth)
{
    // Worked values: 5 gives 3, 3 gives 3, 2 gives 2, 1 gives 2, 0 gives 0 and -2 gives 0. A
    // stored width of 1 therefore never occurs.
    if (iWidth > 3)
        return 3;
    if (iWidth == 1)
        return 2;
    return iWidth < 0 ? 0 : iWidth;
}

// The selection colour that every display-mode change writes into the default-setting record,
// whatever the mode.
const COLORREF kDisplaySelColour = 0xF5ECEA;

}  // namespace

// ---- selection and focus -----------------------------------------------------------

void CKivoSheetCtrl::DoGridClearSelection()
{
    if (CGridCtrl* grid = Engine()) {
        grid->SetSelectionKind(GSK_CELLS);
        grid->ClearSelection();
    }
}

BOOL CKivoSheetCtrl::DoGridSetSelectRange(LONG nMinRow, LONG nMinCol, LONG nMaxRow, LONG nMaxCol)
{
    // Only a range inside the scrollable part, ordered; 0 when nothing was applied.
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    // Example: with one fixed row, one fixed column and a 10 by 5 sheet, (1,1,9,4) is applied,
    // while (0,1,9,4) touches a fixed row and (3,1,2,4) is out of order. A refused range leaves
    // the current selection as it was.
    if (nMinRow < grid->GetFixedRowCount() || nMinRow > nMaxRow || nMaxRow >= grid->GetRowCount() ||
        nMinCol < grid->GetFixedColumnCount() || nMinCol > nMaxCol || nMaxCol >= grid->GetColumnCount())
        return FALSE;
    grid->SetSelectedRange(nMinRow, nMinCol, nMaxRow, nMaxCol);
    return TRUE;
}

BOOL CKivoSheetCtrl::DoGridSetSelectMode(LONG nMode)
{
    // 0 plain cell selection; 1 to 3 the grid's modes with whole-row marking.
    // Any other value changes nothing, and so does the mode the grid already
    // answers (a grid with marking off keeps its stored style).
    CGridCtrl* grid = Engine();
    if (grid == nullptr || nMode < 0 || nMode > 3)
        return FALSE;
    // The comparison is against the getter, which reports 0 whenever whole-row marking is off.
    // Example: marking off with style 2 stored, a request for 0 returns TRUE at once, and style 2
    // stays stored.
    if (nMode == DoGridGetSelectMode())
        return TRUE;
    // The style is stored first and marking then follows the mode: 0 switches it off, and 1 to 3
    // switch it on.
    grid->SetSelectionStyle(static_cast<int>(nMode));
    grid->SetListMode(nMode != 0);
    return TRUE;
}

LONG CKivoSheetCtrl::DoGridGetSelectMode()
{
    // While whole-row marking is off the grid selects as the setter's 0 makes
    // it, whatever selection style it stores.
    CGridCtrl* grid = Engine();
    // Returning 0 here is what lets the setter treat a grid with marking off as already in mode 0.
    if (grid == nullptr || !grid->GetListMode())
        return 0;
    return grid->GetSelectionStyle();
}

LONG CKivoSheetCtrl::DoGridGetSelectedCount()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetSelectedCount() : 0;
}

BOOL CKivoSheetCtrl::DoGridGetSelectedCell(LONG nIndex, LONG& nSelectedRow, LONG& nSelectedCol)
{
    // The outputs are set to -1 before any check, so every FALSE path leaves them at -1.
    nSelectedRow = -1;
    nSelectedCol = -1;
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    CGridCellPos cell;
    // The index is not range-checked here. Whatever position GetSelectedCell leaves in cell is
    // tested next, and an invalid one gives FALSE with the outputs still at -1.
    grid->GetSelectedCell(cell, static_cast<int>(nIndex));
    if (!grid->IsValid(cell.row, cell.col))
        return FALSE;
    nSelectedRow = cell.row;
    nSelectedCol = cell.col;
    return TRUE;
}

BOOL CKivoSheetCtrl::DoGridGetSelectRange(LONG& nStartRow, LONG& nStartCol, LONG& nEndRow, LONG& nEndCol)
{
    // All four outputs are -1 on every FALSE path.
    nStartRow = nStartCol = nEndRow = nEndCol = -1;
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    const CGridCellRange range = grid->GetSelectedRange();
    // A selected range the grid does not accept as valid, such as an empty selection, gives FALSE.
    if (!grid->IsRangeValid(range))
        return FALSE;
    nStartRow = range.GetMinRow();
    nStartCol = range.GetMinCol();
    nEndRow = range.GetMaxRow();
    nEndCol = range.GetMaxCol();
    return TRUE;
}

void CKivoSheetCtrl::DoGridSelectAllCells()
{
    if (CGridCtrl* grid = Engine())
        grid->SelectAllCells();
}

BOOL CKivoSheetCtrl::DoGridSelectCol(LONG nCol)
{
    // The column selection is done by the control's own column member, so its checks apply.
    return DoColumnSelect(nCol);
}

BOOL CKivoSheetCtrl::DoGridSelectRow(LONG nRow)
{
    // The row selection is done by the control's own row member, so its checks apply.
    return DoRowSelect(nRow);
}

int CKivoSheetCtrl::DoGridGetCurSelectType()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetSelectionKind() : 0;
}

BOOL CKivoSheetCtrl::DoGridRangeIsValid(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol)
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->IsRangeValid(CGridCellRange(nStartRow, nStartCol, nEndRow, nEndCol));
}

void CKivoSheetCtrl::DoGridSetFocus()
{
    // Only the window is needed here, not the engine.
    if (CWnd* window = GridWindow())
        window->SetFocus();
}

BOOL CKivoSheetCtrl::DoGridSetCellEdit(LONG nRow, LONG nCol)
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->EditCell(nRow, nCol);
}

BOOL CKivoSheetCtrl::DoGridEndCellEdit()
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    // TRUE whenever a grid exists; whether an edit was actually open is not reported.
    grid->EndEditing();
    return TRUE;
}

// ---- scrolling and the visible range ----------------------------------------------------

BOOL CKivoSheetCtrl::DoGridGetVisibleRange(LONG& nTopRow, LONG& nLeftCol, LONG& nBottomRow, LONG& nRightCol)
{
    // Without a grid window nothing is visible.
    CGridCtrl* grid = Engine();
    // A grid without a window answers FALSE, and the outputs are left untouched.
    if (grid == nullptr || grid->GetSafeHwnd() == nullptr)
        return FALSE;
    const CGridCellRange visible = grid->GetVisibleRange();
    nTopRow = visible.GetMinRow();
    nLeftCol = visible.GetMinCol();
    nBottomRow = visible.GetMaxRow();
    nRightCol = visible.GetMaxCol();
    return TRUE;
}

BOOL CKivoSheetCtrl::DoGridGetTopLeft(LONG& nRow, LONG& nCol)
{
    CGridCtrl* grid = Engine();
    // The outputs are left untouched on FALSE.
    if (grid == nullptr || grid->GetSafeHwnd() == nullptr)
        return FALSE;
    const CGridCellPos topLeft = grid->GetTopLeftCell();
    nRow = topLeft.row;
    nCol = topLeft.col;
    return TRUE;
}

BOOL CKivoSheetCtrl::DoGridSetTopLeft(LONG nRow, LONG nCol)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    // The focus and top-left cell are read before any scrolling, so the focus restored at the end
    // is the one held when the call began.
    const CGridCellPos focus = grid->GetFocusCell();
    const CGridCellPos topLeft = grid->GetTopLeftCell();
    // Without a window, only the scroll-bar positions change and no scroll message is sent.
    const bool window = grid->GetSafeHwnd() != nullptr;
    // Each direction scrolls only when it changes, as a thumb moved there would.
    if (nRow != topLeft.row) {
        // The position is the zoomed pixel offset of nRow from the first scrollable row, for
        // example 60 for row 5 when rows 2 to 4 are 20 high each.
        const int position = ScrollPositionOf(*grid, TRUE, nRow);
        // SetScrollPos moves the bar. The message that follows makes the grid react as to a thumb
        // released there, which moves its top-left cell.
        grid->SetScrollPos(SB_VERT, position, TRUE);
        if (window)
            grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)), 0);
    }
    if (nCol != topLeft.col) {
        const int position = ScrollPositionOf(*grid, FALSE, nCol);
        grid->SetScrollPos(SB_HORZ, position, TRUE);
        if (window)
            grid->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)), 0);
    }
    // The old focus cell (or the first scrollable one) is focused and selected alone.
    CGridCellPos cell = focus;
    // When the old focus is not a valid cell, for example when nothing had focus, the first
    // scrollable cell is used instead.
    if (!grid->IsValid(cell.row, cell.col)) {
        const GridBands bands = grid->GetBands();
        cell = CGridCellPos(bands.nFirstScrollRow, bands.nFirstScrollCol);
    }
    // When even that cell is invalid, as on a sheet with no scrollable cells, nothing is focused
    // or selected, yet TRUE is still returned.
    if (grid->IsValid(cell.row, cell.col)) {
        grid->SetFocusCell(cell);
        grid->SetSelectedRange(cell.row, cell.col, cell.row, cell.col);
    }
    // TRUE whenever a grid exists, even if the requested row or column could not be reached.
    return TRUE;
}

// ---- sizes -----------------------------------------------------------------------------

BOOL CKivoSheetCtrl::DoGridAutoSizeAll()
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    // Sizes every row and column; there is no failure to report, so the answer is TRUE.
    grid->AutoSize();
    return TRUE;
}

BOOL CKivoSheetCtrl::DoGridAutoSizeRow(LONG nRow)
{
    CGridCtrl* grid = Engine();
    // A row the grid refuses gives FALSE.
    return grid != nullptr && grid->AutoSizeRow(nRow);
}

BOOL CKivoSheetCtrl::DoGridAutoSizeRows()
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    grid->AutoSizeRows();
    return TRUE;
}

BOOL CKivoSheetCtrl::DoGridAutoSizeCol(LONG nCol)
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->AutoSizeColumn(nCol);
}

BOOL CKivoSheetCtrl::DoGridAutoSizeCols()
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    grid->AutoSizeColumns();
    return TRUE;
}

int CKivoSheetCtrl::DoGridGetRangeSize(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol, LONG& nWidth,
                                       LONG& nHeight)
{
    // Both outputs are 0 on every failure path.
    nWidth = 0;
    nHeight = 0;
    CGridCtrl* grid = Engine();
    const CGridCellRange range(nStartRow, nStartCol, nEndRow, nEndCol);
    // Only a range the grid accepts is measured.
    if (grid == nullptr || !grid->IsRangeValid(range))
        return 0;
    CSize size;
    // The grid computes the covered size of the whole range, and it is handed back as width and
    // height.
    grid->GetRangeSize(size, range);
    nWidth = size.cx;
    nHeight = size.cy;
    return 1;
}

void CKivoSheetCtrl::DoGridSetAllowAutoSizeRow(SHORT bAutoSize)
{
    if (CGridCtrl* grid = Engine())
        grid->SetAutoSizeRowAfterEdit(bAutoSize != 0);
}

int CKivoSheetCtrl::DoGridGetAllowAutoSizeRow()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->GetAutoSizeRowAfterEdit() ? 1 : 0;
}

int CKivoSheetCtrl::DoGridSetRowResize(SHORT bResize)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return 0;
    // The raw SHORT is stored in the default-setting record, so the getter returns exactly the
    // value given, such as 5, and not just 1.
    grid->GetDefaultSettingRecord().m_bAllowResizeRow = bResize;
    return 1;
}

int CKivoSheetCtrl::DoGridGetRowResize()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetDefaultSettingRecord().m_bAllowResizeRow : 0;
}

int CKivoSheetCtrl::DoGridSetColumnResize(SHORT bResize)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return 0;
    // Stored raw, like the row switch; 1 is returned whenever a grid exists.
    grid->GetDefaultSettingRecord().m_bAllowResizeCol = bResize;
    return 1;
}

int CKivoSheetCtrl::DoGridGetColumnResize()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetDefaultSettingRecord().m_bAllowResizeCol : 0;
}

// ---- merging, sorting, clearing ---------------------------------------------------------

BOOL CKivoSheetCtrl::DoGridMergeCells(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol)
{
    CGridCtrl* grid = Engine();
    // The range is checked first by the merge rule, so an unordered or out-of-sheet range never
    // reaches the grid.
    if (grid == nullptr || !IsMergeRange(*grid, nStartRow, nStartCol, nEndRow, nEndCol))
        return FALSE;
    return grid->MergeCells(nStartRow, nStartCol, nEndRow, nEndCol);
}

BOOL CKivoSheetCtrl::DoGridUnMergeCells(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    // No range check here; TRUE whenever a grid exists.
    grid->UnMergeCells(nStartRow, nStartCol, nEndRow, nEndCol);
    return TRUE;
}

BOOL CKivoSheetCtrl::DoGridUnMergeCellsEx(LONG nMergedRow, LONG nMergedCol)
{
    CGridCtrl* grid = Engine();
    // Names one cell, and the grid unmerges the merged area holding it, answering FALSE when it
    // cannot.
    return grid != nullptr && grid->UnMergeCellAt(nMergedRow, nMergedCol);
}

BOOL CKivoSheetCtrl::DoGridSortColumn(LONG nCol, SHORT bAsc)
{
    CGridCtrl* grid = Engine();
    // A nonzero bAsc sorts ascending and zero descending.
    return grid != nullptr && grid->SortColumn(nCol, bAsc != 0);
}

int CKivoSheetCtrl::DoGridSetClickHeaderSort(SHORT bSort)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return 0;
    // The flag is passed raw, and the getter returns what the grid keeps.
    grid->SetHeaderSort(bSort);
    return 1;
}

int CKivoSheetCtrl::DoGridGetClickHeaderSort()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetHeaderSort() : 0;
}

BOOL CKivoSheetCtrl::DoGridSetColumnSortType(LONG nColIndex, SHORT bNumSort)
{
    CGridCtrl* grid = Engine();
    // A nonzero bNumSort asks for a numeric sort of that column.
    return grid != nullptr && grid->SetColumnSortType(nColIndex, bNumSort != 0);
}

LONG CKivoSheetCtrl::DoGridDeleteAllCells()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->DeleteAllCells() ? 1 : 0;
}

LONG CKivoSheetCtrl::DoGridClearAllDatas()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->ClearAllData() : 0;
}

LONG CKivoSheetCtrl::DoGridClearRangeDatas(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol)
{
    CGridCtrl* grid = Engine();
    // The range is handed over unchecked, and the grid's answer is returned.
    return grid != nullptr ? grid->ClearRange(CGridCellRange(nStartRow, nStartCol, nEndRow, nEndCol)) : 0;
}

LONG CKivoSheetCtrl::DoGridClearRangeContent(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol)
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->ClearRangeContent(CGridCellRange(nStartRow, nStartCol, nEndRow, nEndCol)) : 0;
}

// ---- colours -----------------------------------------------------------------------------

BOOL CKivoSheetCtrl::DoGridSetBackColor(LONG crBack)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    grid->SetGridBkColor(static_cast<COLORREF>(crBack));
    return TRUE;
}

LONG CKivoSheetCtrl::DoGridGetBackColor()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? static_cast<LONG>(grid->GetGridBkColor()) : 0;
}

BOOL CKivoSheetCtrl::DoGridSetFixedBkColor(LONG crColor)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    // All three default cells whose flags mark a fixed part get the colour, and any the grid does
    // not have are skipped.
    for (CGridDefaultCell* cell :
         {grid->GetDefaultCell(TRUE, FALSE), grid->GetDefaultCell(FALSE, TRUE), grid->GetDefaultCell(TRUE, TRUE)})
        if (cell != nullptr)
            cell->SetBackColor(static_cast<COLORREF>(crColor));
    return TRUE;
}

BOOL CKivoSheetCtrl::DoGridSetFixedTextColor(LONG crColor)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    for (CGridDefaultCell* cell :
         {grid->GetDefaultCell(TRUE, FALSE), grid->GetDefaultCell(FALSE, TRUE), grid->GetDefaultCell(TRUE, TRUE)})
        if (cell != nullptr)
            cell->SetTextColor(static_cast<COLORREF>(crColor));
    return TRUE;
}

LONG CKivoSheetCtrl::DoGridGetFixedBkColor()
{
    CGridCtrl* grid = Engine();
    // Only the first of the three fixed default cells is read, so the value set through
    // DoGridSetFixedBkColor comes back whenever that cell exists.
    CGridDefaultCell* cell = grid != nullptr ? grid->GetDefaultCell(TRUE, FALSE) : nullptr;
    return cell != nullptr ? static_cast<LONG>(cell->GetBackColor()) : 0;
}

LONG CKivoSheetCtrl::DoGridGetFixedTextColor()
{
    CGridCtrl* grid = Engine();
    CGridDefaultCell* cell = grid != nullptr ? grid->GetDefaultCell(TRUE, FALSE) : nullptr;
    return cell != nullptr ? static_cast<LONG>(cell->GetTextColor()) : 0;
}

BOOL CKivoSheetCtrl::DoGridSetTextColor(LONG crColor)
{
    CGridCtrl* grid = Engine();
    // The default cell with neither flag set is the one for ordinary cells, and without it the
    // setter answers FALSE.
    CGridDefaultCell* cell = grid != nullptr ? grid->GetDefaultCell(FALSE, FALSE) : nullptr;
    if (cell == nullptr)
        return FALSE;
    cell->SetTextColor(static_cast<COLORREF>(crColor));
    return TRUE;
}

BOOL CKivoSheetCtrl::DoGridSetTextBkColor(LONG crColor)
{
    CGridCtrl* grid = Engine();
    CGridDefaultCell* cell = grid != nullptr ? grid->GetDefaultCell(FALSE, FALSE) : nullptr;
    if (cell == nullptr)
        return FALSE;
    cell->SetBackColor(static_cast<COLORREF>(crColor));
    return TRUE;
}

LONG CKivoSheetCtrl::DoGridGetTextColor()
{
    CGridCtrl* grid = Engine();
    CGridDefaultCell* cell = grid != nullptr ? grid->GetDefaultCell(FALSE, FALSE) : nullptr;
    return cell != nullptr ? static_cast<LONG>(cell->GetTextColor()) : 0;
}

LONG CKivoSheetCtrl::DoGridGetTextBkColor()
{
    CGridCtrl* grid = Engine();
    CGridDefaultCell* cell = grid != nullptr ? grid->GetDefaultCell(FALSE, FALSE) : nullptr;
    return cell != nullptr ? static_cast<LONG>(cell->GetBackColor()) : 0;
}

void CKivoSheetCtrl::DoGridSetSelBkColor(LONG crBkColor)
{
    if (CGridCtrl* grid = Engine())
        grid->GetDefaultSettingRecord().m_crSelColor = crBkColor;
}

LONG CKivoSheetCtrl::DoGridGetSelBkColor()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetDefaultSettingRecord().m_crSelColor : 0;
}

BOOL CKivoSheetCtrl::DoGridSetVirtualLineColor(LONG crColor)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    // The virtual-line colour is the grid's line colour, which the getter reads back.
    grid->SetGridLineColor(static_cast<COLORREF>(crColor));
    return TRUE;
}

LONG CKivoSheetCtrl::DoGridGetVirtualLineColor()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? static_cast<LONG>(grid->GetGridLineColor()) : 0;
}

BOOL CKivoSheetCtrl::DoGridSetVirtualLineShowStyle(LONG nShowStyle)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return FALSE;
    grid->SetVirtualLineShowStyle(nShowStyle);
    return TRUE;
}

LONG CKivoSheetCtrl::DoGridGetVirtualLineShowStyle()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetGridLineMode() : 0;
}

void CKivoSheetCtrl::DoGridSetFixedLineColor(LONG crLineColor)
{
    if (CGridCtrl* grid = Engine())
        grid->SetFixedFrameColor(static_cast<COLORREF>(crLineColor));
}

LONG CKivoSheetCtrl::DoGridGetFixedLineColor()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? static_cast<LONG>(grid->GetFixedFrameColor()) : 0;
}

void CKivoSheetCtrl::DoGridSetFixedSelLineColor(LONG crLineColor)
{
    if (CGridCtrl* grid = Engine())
        grid->SetSelectedFixedFrameColor(static_cast<COLORREF>(crLineColor));
}

LONG CKivoSheetCtrl::DoGridGetFixedSelLineColor()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? static_cast<LONG>(grid->GetSelectedFixedFrameColor()) : 0;
}

void CKivoSheetCtrl::DoGridSetFixedColBgColor(LONG crColor)
{
    if (CGridCtrl* grid = Engine())
        grid->SetFixedColumnColor(static_cast<COLORREF>(crColor));
}

LONG CKivoSheetCtrl::DoGridGetFixedColBgColor()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? static_cast<LONG>(grid->GetFixedColumnColor()) : 0;
}

void CKivoSheetCtrl::DoGridSetFixedColSelColor(LONG crColor)
{
    if (CGridCtrl* grid = Engine())
        grid->SetFixedColumnSelColor(static_cast<COLORREF>(crColor));
}

LONG CKivoSheetCtrl::DoGridGetFixedColSelColor()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? static_cast<LONG>(grid->GetFixedColumnSelColor()) : 0;
}

// ---- row banding ---------------------------------------------------------------------------

void CKivoSheetCtrl::DoGridSetRowOddBkColor(LONG clColor)
{
    if (CGridCtrl* grid = Engine()) {
        grid->SetRowOddBkColor(static_cast<COLORREF>(clColor));
        // After each banding change the alternating colours are applied again from row 0.
        grid->ResetRowOddEvenBkColor(0);
    }
}

void CKivoSheetCtrl::DoGridSetRowEvenBkColor(LONG clColor)
{
    if (CGridCtrl* grid = Engine()) {
        grid->SetRowEvenBkColor(static_cast<COLORREF>(clColor));
        grid->ResetRowOddEvenBkColor(0);
    }
}

void CKivoSheetCtrl::DoGridCancelRowOddBkColor()
{
    if (CGridCtrl* grid = Engine()) {
        grid->CancelRowOddBkColor();
        grid->ResetRowOddEvenBkColor(0);
    }
}

void CKivoSheetCtrl::DoGridCancelRowEvenBkColor()
{
    if (CGridCtrl* grid = Engine()) {
        grid->CancelRowEvenBkColor();
        // A cancel re-applies the banding from row 0 as well, so the remaining colour takes over
        // at once.
        grid->ResetRowOddEvenBkColor(0);
    }
}

BOOL CKivoSheetCtrl::DoGridGetRowOddSetting()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->GetRowOddSetting();
}

BOOL CKivoSheetCtrl::DoGridGetRowEvenSetting()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->GetRowEvenSetting();
}

void CKivoSheetCtrl::DoGridResetRowOddEvenBkColor(LONG nStartRow)
{
    // Applies the banding from nStartRow, which lets odd and even start at a row other than 0.
    if (CGridCtrl* grid = Engine())
        grid->ResetRowOddEvenBkColor(nStartRow);
}

// ---- display -------------------------------------------------------------------------------

void CKivoSheetCtrl::DoGridRefresh()
{
    // The member's redraw mark does the work.
}

int CKivoSheetCtrl::DoGridSetDisplayStyle(SHORT b3DStyle)
{
    CWnd* window = GridWindow();
    if (window == nullptr)
        return 0;
    const UINT frame = SWP_FRAMECHANGED;
    // Only a value of exactly 1 adds the client edge; any other value, 2 included, removes it.
    // SWP_FRAMECHANGED has the frame recalculated, and the result is ModifyStyleEx's own, which is
    // 0 when the window already had the asked style.
    return b3DStyle == 1 ? window->ModifyStyleEx(0, WS_EX_CLIENTEDGE, frame)
                         : window->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, frame);
}

int CKivoSheetCtrl::DoGridGetDisplayStyle()
{
    // The window the setter changes.
    CWnd* window = GridWindow();
    // Reads 1 only while the client edge is present on the window the setter changes.
    return window != nullptr && (window->GetExStyle() & WS_EX_CLIENTEDGE) != 0 ? 1 : 0;
}

void CKivoSheetCtrl::DoGridSetDisplayMode(LONG nMode)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return;
    // Every call writes this selection colour, so one set earlier by DoGridSetSelBkColor is
    // replaced whatever the mode.
    grid->GetDefaultSettingRecord().m_crSelColor = static_cast<std::int32_t>(kDisplaySelColour);
    // Only mode 1 takes the first frame colours. Any other value, 0 or 7 alike, takes the second
    // pair and the resize.
    if (nMode == 1) {
        grid->SetFixedFrameColor(0xCEB69E);
        grid->SetSelectedFixedFrameColor(0x3196F7);
    } else {
        grid->SetFixedFrameColor(0x808080);
        grid->SetSelectedFixedFrameColor(0x6B2708);
        // The grid fills its parent's client area (no bars of its own beside it).
        if (CWnd* window = GridWindow()) {
            if (CWnd* parent = window->GetParent()) {
                CRect client;
                parent->GetClientRect(&client);
                // Passing TRUE repaints the moved window at its new size.
                window->MoveWindow(&client, TRUE);
            }
        }
    }
    // The mode is stored as given, so the getter returns even values other than 0 and 1.
    grid->SetSkinStyle(static_cast<int>(nMode));
    grid->GetTopLeftCell(TRUE);
}

LONG CKivoSheetCtrl::DoGridGetDisplayMode()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetSkinStyle() : 0;
}

void CKivoSheetCtrl::DoGridSetAllowDraw(SHORT bDraw)
{
    if (CGridCtrl* grid = Engine())
        grid->SetAllowDraw(bDraw != 0);
}

int CKivoSheetCtrl::DoGridGetAllowDraw()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->IsDrawingAllowed() ? 1 : 0;
}

void CKivoSheetCtrl::DoGridSetDrawTopLeftMost(SHORT bDraw)
{
    if (CGridCtrl* grid = Engine())
        grid->SetDrawTopLeftMost(bDraw);
}

int CKivoSheetCtrl::DoGridGetDrawTopLeftMost()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetDrawTopLeftMost() : 0;
}

void CKivoSheetCtrl::DoGridSetDrawFreezeLine(SHORT iDraw)
{
    if (CGridCtrl* grid = Engine())
        grid->SetDrawFreezeLine(iDraw);
}

int CKivoSheetCtrl::DoGridGetDrawFreezeLine()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetDrawFreezeLine() : 0;
}

void CKivoSheetCtrl::DoGridSetDrawFreezeBlankLine(SHORT iDraw)
{
    if (CGridCtrl* grid = Engine())
        grid->SetDrawFreezeGridLines(iDraw);
}

int CKivoSheetCtrl::DoGridGetDrawFreezeBlankLine()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetDrawFreezeGridLines() : 0;
}

void CKivoSheetCtrl::DoGridSetSelBoxLineWidth(SHORT iWidth)
{
    if (CGridCtrl* grid = Engine())
        grid->SetSelFrameThickness(SelFrameWidthOf(iWidth));
}

int CKivoSheetCtrl::DoGridGetSelBoxLineWidth()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetSelFrameThickness() : 0;
}

int CKivoSheetCtrl::DoGridSetDrawNumZero(SHORT bDraw)
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr)
        return 0;
    grid->SetDrawNumZero(bDraw);
    return 1;
}

int CKivoSheetCtrl::DoGridGetDrawNumZero()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetDrawNumZero() : 0;
}

LONG CKivoSheetCtrl::DoGridSetSkinDir(const CString& strSkinDir)
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->SetSkinDir(strSkinDir) : 0;
}

CString CKivoSheetCtrl::DoGridGetSkinDir()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetSkinDir() : CString();
}

// ---- freezing ------------------------------------------------------------------------------

namespace {

// A count is refused (compared unsigned, so a negative one too) when with the
// frozen count on the opposite side it reaches the row or column count.
bool FitsBesideOpposite(LONG nCount, int nOpposite, int nTotal)
{
    // Example: with 10 rows and 3 frozen at the bottom, 6 top rows pass (9 < 10), while 7 fail (10
    // is not < 10). A count of -1 becomes a 32-bit unsigned value near four billion and also
    // fails.
    return static_cast<unsigned long long>(static_cast<ULONG>(nCount)) + static_cast<unsigned>(nOpposite) <
           static_cast<unsigned>(nTotal);
}

// Freezes `nCount` rows or columns on one side when they fit beside the
// opposite side's frozen ones: 1 when set, 0 when refused or without a grid.
int SetFrozenBand(CGridCtrl* grid, LONG nCount, int (CGridCtrl::*opposite)() const, int (CGridCtrl::*total)() const,
                  void (CGridCtrl::*set)(int))
{
    // The opposite side's count and the total are read through member pointers, so one check
    // serves all four sides.
    if (grid == nullptr || !FitsBesideOpposite(nCount, (grid->*opposite)(), (grid->*total)()))
        return 0;
    (grid->*set)(static_cast<int>(nCount));
    return 1;
}

}  // namespace

int CKivoSheetCtrl::DoGridSetFreezeTopRows(LONG nRows)
{
    // Top rows are checked against the rows frozen at the bottom.
    return SetFrozenBand(Engine(), nRows, &CGridCtrl::GetFreezeBottomRows, &CGridCtrl::GetRowCount,
                         &CGridCtrl::SetFreezeTopRows);
}

LONG CKivoSheetCtrl::DoGridGetFreezeTopRows()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetFreezeTopRows() : 0;
}

int CKivoSheetCtrl::DoGridSetFreezeLeftCols(LONG nCols)
{
    // Left columns are checked against the columns frozen at the right.
    return SetFrozenBand(Engine(), nCols, &CGridCtrl::GetFreezeRightCols, &CGridCtrl::GetColumnCount,
                         &CGridCtrl::SetFreezeLeftCols);
}

LONG CKivoSheetCtrl::DoGridGetFreezeLeftCols()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetFreezeLeftCols() : 0;
}

int CKivoSheetCtrl::DoGridSetFreezeBottomRows(LONG nRows)
{
    // Bottom rows are checked against the rows frozen at the top.
    return SetFrozenBand(Engine(), nRows, &CGridCtrl::GetFreezeTopRows, &CGridCtrl::GetRowCount,
                         &CGridCtrl::SetFreezeBottomRows);
}

LONG CKivoSheetCtrl::DoGridGetFreezeBottomRows()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetFreezeBottomRows() : 0;
}

int CKivoSheetCtrl::DoGridSetFreezeRightCols(LONG nCols)
{
    // Right columns are checked against the columns frozen at the left.
    return SetFrozenBand(Engine(), nCols, &CGridCtrl::GetFreezeLeftCols, &CGridCtrl::GetColumnCount,
                         &CGridCtrl::SetFreezeRightCols);
}

LONG CKivoSheetCtrl::DoGridGetFreezeRightCols()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetFreezeRightCols() : 0;
}

// ---- switches the grid keeps ------------------------------------------------------------------

void CKivoSheetCtrl::DoGridSetEnterDirection(SHORT iDown)
{
    if (CGridCtrl* grid = Engine())
        grid->SetEnterDirection(iDown);
}

int CKivoSheetCtrl::DoGridGetEnterDirection()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetEnterDirection() : 0;
}

void CKivoSheetCtrl::DoGridSetSaveExcelFlags(SHORT iFlags)
{
    if (CGridCtrl* grid = Engine())
        grid->SetSaveExcelFlags(iFlags);
}

int CKivoSheetCtrl::DoGridGetSaveExcelFlags()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetSaveExcelFlags() : 0;
}

void CKivoSheetCtrl::DoGridSetAllowDragCol(SHORT bCanDrag)
{
    if (CGridCtrl* grid = Engine())
        grid->SetMoveColumnsByHeader(bCanDrag != 0);
}

int CKivoSheetCtrl::DoGridGetAllowDragCol()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->GetMoveColumnsByHeader() ? 1 : 0;
}

void CKivoSheetCtrl::DoGridSetAllowDragRow(SHORT bCanDrag)
{
    if (CGridCtrl* grid = Engine())
        grid->SetMoveRowsByHeader(bCanDrag != 0);
}

int CKivoSheetCtrl::DoGridGetAllowDragRow()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->GetMoveRowsByHeader() ? 1 : 0;
}

// ---- pictures ------------------------------------------------------------------------------------

LONG CKivoSheetCtrl::DoGridAddImage(const CString& strImgPath)
{
    CGridCtrl* grid = Engine();
    // A file that is not a picture is refused before it joins the list (by
    // its kind, first bytes and length, before the rest is read), and so is
    // one that looks like a picture but does not decode (a cut-short PNG):
    // the list only gains pictures that can be painted.
    if (grid == nullptr)
        return -1;
    // Answers whatever the picture list returns for the file, or -1 without a grid.
    return grid->GetPictureList().AddDecodablePictureFile(strImgPath);
}

LONG CKivoSheetCtrl::DoGridGetImageCount()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetPictureList().GetCount() : 0;
}

LONG CKivoSheetCtrl::DoGridGetImageIndex(LONG nIndex)
{
    CGridCtrl* grid = Engine();
    // Maps a position in the picture list to the id the list keeps there, or -1 without a grid.
    return grid != nullptr ? grid->GetPictureList().GetPictureId(nIndex) : -1;
}

LONG CKivoSheetCtrl::DoGridDeleteImage(LONG nImgIndex)
{
    CGridCtrl* grid = Engine();
    // The list's answer is returned unchanged, with -1 meaning there is no grid.
    return grid != nullptr ? grid->GetPictureList().DeletePicture(nImgIndex) : -1;
}

LONG CKivoSheetCtrl::DoGridAddImageEx(const CDispBytes& Stream, LONG nStreamSize)
{
    // Exactly the bytes the caller counted, when the array holds that many.
    CGridCtrl* grid = Engine();
    // Example: from a 100-byte array, a count of 60 takes the first 60 bytes, while a count of 120
    // or of 0 is refused with -1.
    if (grid == nullptr || nStreamSize <= 0 || Stream.size() < static_cast<size_t>(nStreamSize))
        return -1;
    // The counted bytes are copied, so the header check and the list see exactly the same data.
    const std::vector<BYTE> bytes(Stream.begin(), Stream.begin() + nStreamSize);
    // A picture whose header does not fit its bytes is refused.
    if (CheckPictureHeader(bytes.data(), bytes.size()) == PictureHeaderResult::damaged)
        return -1;
    return grid->GetPictureList().AddPictureData(bytes.data(), nStreamSize);
}

// ---- the default-setting record -------------------------------------------------------------------

void CKivoSheetCtrl::DoGridSetDefautSetting(CKivoObject* pGDS)
{
    CGridDefaultSetting record;
    // A record is written only when the object converts into one, and only then is the control
    // marked modified.
    if (!m_grid || !GetKivoDefaultSetting(pGDS, record))
        return;
    m_grid->SetDefaultSetting(record);
    SetModified();
}

CKivoObjectPtr CKivoSheetCtrl::DoGridGetDefaultSetting()
{
    if (!m_grid)
        return CKivoObjectPtr();
    // Wraps a copy of the grid's current record in a new object, or returns an empty pointer
    // without a grid.
    return CreateKivoDefaultSettingObject(m_grid->GetDefaultSetting());
}

void CKivoSheetCtrl::DoGridSetDefCellBorder(SHORT iPos, SHORT iLineStyle, SHORT iLineWidth, LONG crLineColor)
{
    // Each named side's block is written and the side added to the mask; the
    // sides set before stay set.
    if (!m_grid || iPos < 0 || iPos > 15)
        return;
    // The whole record is copied out, changed and written back, so every field other than the
    // named border blocks and the mask keeps its value.
    CGridDefaultSetting record = m_grid->GetDefaultSetting();
    static const struct {
        std::uint16_t bit;
        int edge;
    } kSides[] = {{DefaultBorderLeft, BorderEdgeLeft},
                  {DefaultBorderTop, BorderEdgeTop},
                  {DefaultBorderRight, BorderEdgeRight},
                  {DefaultBorderBottom, BorderEdgeBottom}};
    for (const auto& side : kSides) {
        // A side whose bit is absent from iPos is skipped, so an iPos of 0 changes no block, yet
        // the record is still written back and marked modified.
        if ((iPos & side.bit) == 0)
            continue;
        CBorderBlock& block = record.m_borders[side.edge];
        block.colour = crLineColor;
        block.lineStyle = iLineStyle;
        block.lineWidth = iLineWidth;
        // The mask is only ever ORed, so no bit is cleared here.
        record.m_wBorderFlags = static_cast<std::uint16_t>(record.m_wBorderFlags | side.bit);
    }
    m_grid->SetDefaultSetting(record);
    SetModified();
}

// ---- objects and pictures of ranges ------------------------------------------------------------------

CKivoObjectPtr CKivoSheetCtrl::DoGridGetRangeObject(LONG nStartRow, LONG nStartCol, LONG nEndRow, LONG nEndCol)
{
    // The member's range check has refused an invalid range already.
    if (Engine() == nullptr)
        return CKivoObjectPtr();
    // The range object is tied to the grid through the control's link with the four bounds as
    // given.
    return CreateKivoRangeObject(GridLink(), nStartRow, nStartCol, nEndRow, nEndCol);
}

BOOL CKivoSheetCtrl::DoGridDrawToBmp(LONG hDC, LONG nLeft, LONG nTop, LONG nWidth, LONG nHeight, LONG nStartRow,
                                     LONG nStartCol, LONG nEndRow, LONG nEndCol, SHORT bZoom)
{
    // The device context travels as a 32-bit handle value (sign-extended on
    // 64-bit Windows); the system refuses a handle that is not a DC.
    CGridCtrl* grid = Engine();
    // A width or height of 0 is accepted, while a negative one or a zero handle is refused.
    if (grid == nullptr || hDC == 0 || nWidth < 0 || nHeight < 0)
        return FALSE;
    // The LONG is widened through intptr_t, so on 64-bit the handle is sign-extended from its
    // 32-bit value.
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(static_cast<std::intptr_t>(hDC)));
    if (dc == nullptr)
        return FALSE;
    // Computes the far edge in 64 bits and clamps it. Example: left 2147483000 with width 1000
    // sums to 2147484000, which is above 2147483647, so the right edge becomes 2147483647.
    auto edge = [](LONG from, LONG size) {
        const long long v = static_cast<long long>(from) + size;
        return static_cast<LONG>(v > 0x7FFFFFFF ? 0x7FFFFFFF : v);
    };
    const RECT target = {nLeft, nTop, edge(nLeft, nWidth), edge(nTop, nHeight)};
    // The cell range is handed on unchecked, and any nonzero bZoom asks the grid to draw zoomed.
    return grid->DrawToBmp(dc, target, CGridCellRange(nStartRow, nStartCol, nEndRow, nEndCol), bZoom != 0);
}
