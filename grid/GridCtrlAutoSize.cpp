// Fitting column widths and row heights to what their cells show.
//
// Cells are measured on the grid window's device context, or, before the
// window exists, on a memory context compatible with the screen (as cell
// measuring does), so a sheet filled and fitted before it is shown gets the
// same sizes. Lines of size 0 are hidden: they are never fitted, and their
// cells do not widen a column or heighten a row. A blank slot is measured
// through its pattern (GridBlankMeasures.h): fitting makes no cell.
#include "grid/GridCtrl.h"

#include "grid/GridBlankMeasures.h"
#include "grid/GridCellFormula.h"
#include "grid/GridColumnFitter.h"
#include "grid/GridMeasureDC.h"
#include "grid/GridMeasureFonts.h"
#include "grid/LogFontUtil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The text the cell paints. Asking for it also makes a formatted cell's
// text, which the cell's extent then measures.
CString ShownText(CGridCellBase* pCell, CDC* pDC)
{
    int colour = -1;
    return pCell->GetTextToDraw(pDC, &colour);
}

// Whether the cell is sure to be no wider than `widest` (the column's widest
// measure so far), told without measuring it: a plain or formula cell that
// shows one unformatted, unwrapped, unrotated line whose every character the
// measuring pass already knows in the cell's font. Its measure is then the
// line's width plus the font's overhang and the margins, and bounding those
// from above is enough. FALSE whenever that cannot be told so cheaply; the
// cell is then measured.
bool CannotWiden(CGridCtrl& grid, CDC* pDC, CGridCellBase* pCell, LPCTSTR shown, int length, int widest)
{
    if (widest <= 0 || pCell->GetGrid() != &grid)
        return false;
    CGridMeasureFonts* fonts = grid.GetMeasureFonts();
    if (fonts == nullptr || fonts->GetDC() != pDC)
        return false;
    // Only classes whose measure is the text's extent itself.
    const CRuntimeClass* pClass = pCell->GetRuntimeClass();
    if (pClass != RUNTIME_CLASS(CGridCell) && pClass != RUNTIME_CLASS(CGridCellFormula))
        return false;
    if (pCell->GetWrapText() || !pCell->GetFormatXml().IsEmpty())
        return false;
    const LOGFONT* plf = pCell->GetFont();
    if (plf == nullptr || plf->lfEscapement != 0)
        return false;
    LOGFONT lf = *plf;
    lf.lfHeight = ScaleFontHeight(lf.lfHeight, grid.GetZoomY());
    const CGridMeasureFonts::Entry* pEntry = fonts->Find(lf);
    if (pEntry == nullptr || !pEntry->bMetrics)
        return false;
    long long cx = 0;
    if (!fonts->KnownLineWidth(pEntry, shown, length, cx))
        return false;
    // The measure adds the overhang and margins scaled and truncated toward
    // zero: never more than the whole pixels of their sum when it is
    // positive, nothing when it is not. The sum is taken a hair larger than
    // computed, so that a sum the measure computes just above a whole number
    // (the same expression, other rounding) still stays below the bound.
    const double zx = grid.GetZoomX();
    const double margin = pCell->GetMargin();
    const double extra = pEntry->tm.tmOverhang * zx + 3 * margin * zx;
    if (!(extra < static_cast<double>(widest)))
        return false;   // also when it is not a number
    const double bound = static_cast<double>(cx) + std::floor(std::max(extra, 0.0) + 1e-6);
    return bound <= static_cast<double>(widest);
}

// What the cell at (nRow, nCol) adds to its column's fitted width: 0 when it
// adds nothing (empty, part of a block across columns, a header cell that
// still holds the letters the grid wrote into it, or a cell sure not to be
// wider than `widest`, the column's widest measure so far).
int CellWidthIn(CGridCtrl& grid, CDC* pDC, CGridCellBase* pCell, int nRow, int nCol, const CString& label,
                int widest)
{
    if (pCell == nullptr)
        return 0;
    if (pCell->IsMerged() && pCell->GetMergeRange().GetMinCol() != pCell->GetMergeRange().GetMaxCol())
        return 0;
    // A plain cell holding an unformatted text shows that text: it is read in
    // place rather than copied (most cells of a loaded sheet are such).
    CString shown;
    LPCTSTR text = nullptr;
    int length = 0;
    const bool plain = pCell->GetRuntimeClass() == RUNTIME_CLASS(CGridCell) && !pCell->IsNumber() &&
                       pCell->GetFormatXml().IsEmpty();
    if (plain) {
        text = pCell->GetText();
        if (text == nullptr)
            text = "";
        length = static_cast<int>(std::strlen(text));
    } else {
        shown = ShownText(pCell, pDC);
        text = shown.GetString();
        length = shown.GetLength();
    }
    // An empty cell adds nothing, but for a picture, which shows no text.
    if (length == 0 &&
        (plain || CGridCtrl::GetCellTypeFromClassName(pCell->GetRuntimeClass()->m_lpszClassName) != GCT_IMAGE))
        return 0;
    if (grid.IsCellFixed(nRow, nCol) && std::strcmp(text, label) == 0)
        return 0;
    if (CannotWiden(grid, pDC, pCell, text, length, widest))
        return 0;
    return static_cast<int>(pCell->GetCellExtent(pDC, nCol).cx);
}

// The same for the cell the sheet holds there; a blank slot is measured
// through its pattern, once per pass and column.
int ColumnCellWidth(CGridCtrl& grid, CDC* pDC, CGridBlankMeasures& blanks, int nRow, int nCol, const CString& label,
                    int widest)
{
    if (const CGridCell* pPattern = grid.GetBlankPattern(nRow, nCol)) {
        return blanks.Get(pPattern, nRow, nCol, [&](CGridCellBase* pCell) {
            return CellWidthIn(grid, pDC, pCell, nRow, nCol, label, 0);
        });
    }
    return CellWidthIn(grid, pDC, grid.GetCell(nRow, nCol), nRow, nCol, label, widest);
}

// What the cell at (nRow, nCol) needs of its row's height: 0 for none (no
// cell, or part of a block across rows).
int RowCellHeight(CGridCtrl& grid, CDC* pDC, CGridBlankMeasures& blanks, int nRow, int nCol)
{
    auto measure = [&](CGridCellBase* pCell) {
        if (pCell->IsMerged() && pCell->GetMergeRange().GetMinRow() != pCell->GetMergeRange().GetMaxRow())
            return 0;
        ShownText(pCell, pDC);
        return static_cast<int>(pCell->GetCellExtent(pDC, nCol).cy);
    };
    if (const CGridCell* pPattern = grid.GetBlankPattern(nRow, nCol))
        return blanks.Get(pPattern, nRow, nCol, measure);
    CGridCellBase* pCell = grid.GetCell(nRow, nCol);
    return pCell != nullptr ? measure(pCell) : 0;
}

}  // namespace

BOOL CGridCtrl::AutoSizeColumnOn(CDC* pDC, int nCol, UINT nAutoSizeStyle)
{
    if (nAutoSizeStyle == 0)
        nAutoSizeStyle = static_cast<UINT>(m_nAutoSizeStyle);
    const int nFirst = (nAutoSizeStyle & 0x01) != 0 ? 0 : m_nFixedRows;
    const int nLast = (nAutoSizeStyle & 0x02) != 0 ? m_nRows - 1 : m_nFixedRows - 1;
    if (m_bVirtualMode)
        SendCacheHint(CGridCellRange(nFirst, nCol, nLast, nCol));

    // The letters the grid writes into a header cell of this column; a
    // header that still holds them does not widen the column.
    const CString label = ColumnToLetters(nCol - m_nFixedCols + 1);
    CGridBlankMeasures blanks;
    int widest = 0;
    for (int row = nFirst; row <= nLast; ++row) {
        if (GetRowHeight(row) > 0)
            widest = std::max(widest, ColumnCellWidth(*this, pDC, blanks, row, nCol, label, 0));
    }
    if (m_bVirtualMode)
        SendCacheHint(CGridCellRange(-1, -1, -1, -1));
    // The caller updates the scroll bars once, after every line it fits.
    if (widest > 0)
        m_arColWidths.SetAt(nCol, static_cast<UINT>(widest));
    return TRUE;
}

BOOL CGridCtrl::AutoSizeRowOn(CDC* pDC, int nRow, CGridBlankMeasures* pBlanks)
{
    if (m_bVirtualMode)
        SendCacheHint(CGridCellRange(nRow, 0, nRow, m_nCols - 1));
    CGridBlankMeasures ownBlanks;
    CGridBlankMeasures& blanks = pBlanks != nullptr ? *pBlanks : ownBlanks;
    int tallest = 0;
    for (int col = 0; col < m_nCols; ++col) {
        if (GetColumnWidth(col) > 0)
            tallest = std::max(tallest, RowCellHeight(*this, pDC, blanks, nRow, col));
    }
    if (m_bVirtualMode)
        SendCacheHint(CGridCellRange(-1, -1, -1, -1));
    // The caller updates the scroll bars once, after every line it fits: a
    // window's scroll bars (and what a host does when they change) are not
    // redone for each of tens of thousands of rows.
    if (tallest > 0)
        m_arRowHeights.SetAt(nRow, static_cast<UINT>(tallest));
    return TRUE;
}

BOOL CGridCtrl::AutoSizeColumn(int nCol, UINT nAutoSizeStyle, BOOL bResetScroll)
{
    if (nCol < 0 || nCol >= m_nCols || GetColumnWidth(nCol) <= 0)
        return FALSE;
    CGridMeasureDC dc(nullptr, this);
    if (dc.Get() == nullptr)
        return FALSE;
    CGridMeasurePass pass(this, dc.Get());
    AutoSizeColumnOn(dc.Get(), nCol, nAutoSizeStyle);
    UpdateScrollBars();
    return TRUE;
}

BOOL CGridCtrl::AutoSizeRow(int nRow, BOOL bResetScroll)
{
    if (nRow < 0 || nRow >= m_nRows || GetRowHeight(nRow) <= 0)
        return FALSE;
    CGridMeasureDC dc(nullptr, this);
    if (dc.Get() == nullptr)
        return FALSE;
    CGridMeasurePass pass(this, dc.Get());
    AutoSizeRowOn(dc.Get(), nRow);
    UpdateScrollBars();
    return TRUE;
}

// The fitter measures on a memory context compatible with the screen even
// when the grid has a window: the sizes are the same, and a memory context
// does not pay the window context's cost for every font selected on it.
CGridColumnFitter::CGridColumnFitter(CGridCtrl& grid, UINT nAutoSizeStyle) : m_grid(grid), m_dc(nullptr, nullptr)
{
    if (m_dc.Get() == nullptr)
        return;
    m_pPass = std::make_unique<CGridMeasurePass>(&grid, m_dc.Get());
    if (nAutoSizeStyle == 0)
        nAutoSizeStyle = grid.GetAutoSizeStyle();
    const int nFixedRows = grid.GetFixedRowCount();
    const int nFixedCols = grid.GetFixedColumnCount();
    m_nFirst = (nAutoSizeStyle & 0x01) != 0 ? 0 : nFixedRows;
    m_nLast = (nAutoSizeStyle & 0x02) != 0 ? grid.GetRowCount() - 1 : nFixedRows - 1;
    for (int col = 0; col < grid.GetColumnCount(); ++col) {
        if (grid.GetColumnWidth(col) > 0) {
            m_columns.push_back(col);
            m_labels.push_back(CGridCtrl::ColumnToLetters(col - nFixedCols + 1));
        }
    }
    m_widest.assign(m_columns.size(), 0);
}

void CGridColumnFitter::MeasureRow(int nRow)
{
    if (m_dc.Get() == nullptr || nRow < m_nFirst || nRow > m_nLast || m_grid.GetRowHeight(nRow) <= 0)
        return;
    for (size_t i = 0; i < m_columns.size(); ++i)
        m_widest[i] = std::max(m_widest[i], ColumnCellWidth(m_grid, m_dc.Get(), m_blanks, nRow, m_columns[i],
                                                            m_labels[i], m_widest[i]));
}

void CGridColumnFitter::Finish()
{
    if (m_dc.Get() == nullptr)
        return;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_widest[i] > 0)
            m_grid.SetColumnWidth(m_columns[i], m_widest[i]);
    }
    m_grid.UpdateScrollBars();
}

// Fitting every column measures the sheet row by row, in the order its cells
// lie in memory (see CGridColumnFitter). A virtual grid is still fitted a
// column at a time: its cache hints name one column each.
void CGridCtrl::AutoSizeColumns(UINT nAutoSizeStyle)
{
    if (!m_bVirtualMode) {
        CGridColumnFitter fitter(*this, nAutoSizeStyle);
        for (int row = 0; row < m_nRows; ++row)
            fitter.MeasureRow(row);
        fitter.Finish();
        return;
    }
    CGridMeasureDC dc(nullptr, this);
    if (dc.Get() == nullptr)
        return;
    CGridMeasurePass pass(this, dc.Get());
    for (int col = 0; col < m_nCols; ++col) {
        if (GetColumnWidth(col) > 0)
            AutoSizeColumnOn(dc.Get(), col, nAutoSizeStyle);
    }
    UpdateScrollBars();
}

void CGridCtrl::AutoSizeRows()
{
    CGridMeasureDC dc(nullptr, this);
    if (dc.Get() == nullptr)
        return;
    CGridMeasurePass pass(this, dc.Get());
    CGridBlankMeasures blanks;
    for (int row = 0; row < m_nRows; ++row) {
        if (GetRowHeight(row) > 0)
            AutoSizeRowOn(dc.Get(), row, &blanks);
    }
    UpdateScrollBars();
}

void CGridCtrl::AutoSize()
{
    AutoSizeColumns(0);
    AutoSizeRows();
}
