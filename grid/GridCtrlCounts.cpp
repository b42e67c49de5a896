// Row, column and fixed counts.
#include "grid/GridCtrl.h"
#include "grid/GridNewCellPatterns.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <vector>

namespace {

// "%ld" of the row number into buf, written without the formatter (a
// million rows are numbered at once).
const char* RowNumberChars(char (&buf)[16], int nNumber)
{
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof(buf) - 1, static_cast<long>(static_cast<LONG>(nNumber)));
    *written.ptr = '\0';
    return buf;
}

CString RowNumberText(int nNumber)
{
    char buf[16];
    return CString(RowNumberChars(buf, nNumber));
}

// The hidden-line and format-line entries of lines nCount and later, which a
// lowered count cut: a line made there later starts afresh.
void ForgetLinesFrom(std::vector<GridHiddenLine>& hidden, std::vector<int>& formats, int nCount)
{
    hidden.erase(std::remove_if(hidden.begin(), hidden.end(),
                                [nCount](const GridHiddenLine& entry) { return entry.index >= nCount; }),
                 hidden.end());
    formats.erase(std::remove_if(formats.begin(), formats.end(), [nCount](int line) { return line >= nCount; }),
                  formats.end());
}

// The frozen bands of one axis, first (top or left) and second (bottom or
// right), inside nLines lines of which nFixed are fixed. Bands the freeze
// members would accept (together below the line count) stay as they are;
// others are cut to leave one line to scroll, the first band keeping what it
// can.
void FitFrozenBands(int& nFirst, int& nSecond, int nLines, int nFixed)
{
    if (static_cast<long long>(nFirst) + nSecond < nLines)
        return;
    const int room = std::max(0, nLines - std::max(0, nFixed) - 1);
    nFirst = std::min(nFirst, room);
    nSecond = std::min(nSecond, room - nFirst);
}

}  // namespace

void CGridCtrl::MakeNewRowCells(GridRow& cells, int nRow, int nCols, NewCellPatterns& patterns)
{
    cells.resize(static_cast<size_t>(nCols));
    // Row numbers go into column 0 when there is a header column.
    const bool numbered = m_nFixedCols > 0 && nCols > 0 && nRow >= m_nFixedRows;
    for (int col = numbered ? 1 : 0; col < nCols; ++col) {
        if (const CGridCell* pPattern = patterns.For(nRow, col)) {
            cells[static_cast<size_t>(col)].SetBlank(pPattern);
            continue;
        }
        CGridCellBase* pCell = NewCellOrThrow(nRow, col);
        cells[static_cast<size_t>(col)].reset(pCell);
        if (nRow >= m_nFixedRows && col >= m_nFixedCols)
            GiveNewRowBackColour(pCell, nRow);
    }
    if (numbered) {
        CGridCellBase* pHeader = NewCellOrThrow(nRow, 0);
        cells[0].reset(pHeader);
        char number[16];
        pHeader->SetText(RowNumberChars(number, nRow - m_nFixedRows + 1));
        pHeader->SetAlign(GRID_HEADER_ALIGN);
    }
}

void CGridCtrl::KeepFrozenInside()
{
    FitFrozenBands(m_nFreezeTopRows, m_nFreezeBottomRows, m_nRows, m_nFixedRows);
    FitFrozenBands(m_nFreezeLeftCols, m_nFreezeRightCols, m_nCols, m_nFixedCols);
}

CGridCellBase* CGridCtrl::NewCellOrThrow(int nRow, int nCol)
{
    CGridCellBase* pCell = CreateCell(nRow, nCol);
    if (pCell == nullptr)
        throw std::bad_alloc();
    return pCell;
}

BOOL CGridCtrl::SetRowCount(int nRows)
{
    const cellvalue::ChangeScope cellsRearranged;
    if (nRows < 0 || (nRows > m_nRows && !GridSheetFits(nRows, m_nCols)))
        return FALSE;
    if (nRows == m_nRows)
        return TRUE;

    CGridCellPos savedFocus = BeginStructuralChange();
    BOOL bResult = TRUE;
    if (m_nFixedRows > nRows)
        m_nFixedRows = nRows;
    if (savedFocus.row >= nRows)
        savedFocus = nRows > 0 ? CGridCellPos(nRows - 1, std::max(savedFocus.col, m_nFixedCols)) : CGridCellPos();

    int nOldRows = m_nRows;
    try {
        if (nRows < nOldRows) {
            // The cut rows go as deleted rows go: references to them become
            // invalid and ranges over them shrink, decided while the cells
            // still stand where the formula index knows them.
            ShiftFormulaRows(nRows, nOldRows - nRows, FALSE);
            if (!m_bVirtualMode) {
                ShrinkMergesForRows(nRows, nOldRows - nRows);
                m_RowData.resize(static_cast<size_t>(nRows));
                RebuildMergeOwners();
            }
            RemoveCellIdsOutside(nRows, m_nCols);
            ForgetLinesFrom(m_arHiddenRows, m_arFormatRows, nRows);
            m_arRowHeights.SetSize(nRows);
            m_nRows = nRows;
            RecalcAfterFormulaShift();
            // Trees lose the rows cut off (a tree left without rows goes);
            // binds lose their fields there.
            ShiftTreeColumnRows(nRows, nRows - nOldRows);
            ShiftBindingRows(nRows, nRows - nOldRows);
        } else {
            // The new rows are made whole, cells and header texts included,
            // before the sheet takes them: running out of memory on the way
            // leaves the sheet as it was.
            const UINT height = static_cast<UINT>(std::max(0, m_cellDefault.GetHeight()));
            std::vector<GridRow> fresh;
            if (!m_bVirtualMode) {
                m_RowData.reserve(static_cast<size_t>(nRows));
                fresh.resize(static_cast<size_t>(nRows - nOldRows));
                // Cells nobody has written to stay blank slots of a shared
                // pattern, one per kind of new cell: fixed row or not, fixed
                // column or not, and the back colour of its row.
                NewCellPatterns patterns(*this, TRUE);
                for (int row = nOldRows; row < nRows; ++row)
                    MakeNewRowCells(fresh[static_cast<size_t>(row - nOldRows)], row, m_nCols, patterns);
            }
            m_arRowHeights.SetSize(nRows);
            // Nothing below allocates.
            for (int row = nOldRows; row < nRows; ++row)
                m_arRowHeights.SetAt(row, height);
            for (GridRow& cells : fresh)
                m_RowData.push_back(std::move(cells));
            m_nRows = nRows;
        }
    } catch (const std::bad_alloc&) {
        bResult = FALSE;
        if (nRows > nOldRows) {
            // Growing failed before the sheet took anything but a longer
            // height list, which goes back to its length.
            m_arRowHeights.SetSize(nOldRows);
        }
    }
    FinishStructuralChange(savedFocus);
    return bResult;
}

BOOL CGridCtrl::SetColumnCount(int nCols)
{
    const cellvalue::ChangeScope cellsRearranged;
    if (nCols < 0 || (nCols > m_nCols && !GridSheetFits(m_nRows, nCols)))
        return FALSE;
    if (nCols == m_nCols)
        return TRUE;

    CGridCellPos savedFocus = BeginStructuralChange();
    BOOL bResult = TRUE;
    if (m_nFixedCols > nCols)
        m_nFixedCols = nCols;
    if (savedFocus.col >= nCols)
        savedFocus = nCols > 0 ? CGridCellPos(std::max(savedFocus.row, m_nFixedRows), nCols - 1) : CGridCellPos();

    int nOldCols = m_nCols;
    try {
        if (nCols < nOldCols) {
            ShiftFormulaColumns(nCols, nOldCols - nCols, FALSE);
            if (!m_bVirtualMode) {
                ShrinkMergesForColumns(nCols, nOldCols - nCols);
                for (GridRow& cells : m_RowData)
                    cells.resize(static_cast<size_t>(nCols));
                RebuildMergeOwners();
            }
            RemoveCellIdsOutside(m_nRows, nCols);
            ForgetLinesFrom(m_arHiddenCols, m_arFormatCols, nCols);
            m_arColWidths.SetSize(nCols);
            m_nCols = nCols;
            RecalcAfterFormulaShift();
            ShiftTreeColumnCols(nCols, nCols - nOldCols);
            ShiftBindingColumns(nCols, nCols - nOldCols);
            // The cut columns' sort types go with them, as a deletion takes them.
            ShiftColumnSortTypes(nCols, nCols - nOldCols);
            if (m_nSortColumn >= nCols)
                m_nSortColumn = -1;
        } else {
            // Every row's new cells are made, header letters included, before
            // any row takes them: running out of memory on the way leaves the
            // sheet as it was.
            const UINT width = static_cast<UINT>(std::max(0, m_cellDefault.GetWidth()));
            std::vector<GridRow> fresh;
            if (!m_bVirtualMode) {
                for (GridRow& cells : m_RowData)
                    cells.reserve(static_cast<size_t>(nCols));
                fresh.resize(static_cast<size_t>(m_nRows));
                // Blank slots as for new rows; a new column's cells take no
                // row colour.
                NewCellPatterns patterns(*this, FALSE);
                const bool lettered = m_nFixedRows > 0 && m_nRows > 0;
                for (int row = 0; row < m_nRows; ++row) {
                    GridRow& cells = fresh[static_cast<size_t>(row)];
                    cells.reserve(static_cast<size_t>(nCols - nOldCols));
                    for (int col = nOldCols; col < nCols; ++col) {
                        // Column letters go into row 0 when there is a header row.
                        const bool header = lettered && row == 0 && col >= m_nFixedCols;
                        const CGridCell* pPattern = header ? nullptr : patterns.For(row, col);
                        if (pPattern != nullptr) {
                            cells.emplace_back();
                            cells.back().SetBlank(pPattern);
                            continue;
                        }
                        cells.emplace_back(NewCellOrThrow(row, col));
                        if (header) {
                            CGridCellBase* pCell = cells.back().Owned();
                            pCell->SetText(ColumnToLetters(col - m_nFixedCols + 1));
                            pCell->SetAlign(GRID_HEADER_ALIGN);
                        }
                    }
                }
            }
            m_arColWidths.SetSize(nCols);
            // Nothing below allocates: every row has its room reserved.
            for (int col = nOldCols; col < nCols; ++col)
                m_arColWidths.SetAt(col, width);
            for (size_t row = 0; row < fresh.size(); ++row) {
                GridRow& cells = m_RowData[row];
                for (auto& pCell : fresh[row])
                    cells.push_back(std::move(pCell));
            }
            m_nCols = nCols;
        }
    } catch (const std::bad_alloc&) {
        bResult = FALSE;
        if (nCols > nOldCols)
            m_arColWidths.SetSize(nOldCols);
    }
    FinishStructuralChange(savedFocus);
    return bResult;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    const cellvalue::ChangeScope cellsRearranged;
    if (nFixedRows < 0)
        return FALSE;
    if (nFixedRows == m_nFixedRows)
        return TRUE;
    if (m_nRows < nFixedRows && !SetRowCount(nFixedRows))
        return FALSE;

    int nOld = m_nFixedRows;
    if (nFixedRows < nOld) {
        // Lowering the count removes header rows rather than turning them
        // into data rows: the first rows go while they are still fixed, and
        // each fixed row deleted lowers the count by one.
        DeleteRows(0, nOld - nFixedRows);
        m_nFixedRows = std::min(nFixedRows, m_nRows);
        CGridCellPos savedFocus = BeginStructuralChange();
        RenumberRowHeaders(m_nFixedRows, m_nRows - 1);
        FinishStructuralChange(savedFocus);
        return TRUE;
    }

    CGridCellPos savedFocus = BeginStructuralChange();
    if (savedFocus.row >= 0 && savedFocus.row < nFixedRows)
        savedFocus.row = nFixedRows;
    m_nFixedRows = nFixedRows;
    ApplyFixedRowState(nOld, nFixedRows);
    // Header rows lose the row numbers the grid itself wrote there while they
    // were data rows; any other text stays.
    if (!m_bVirtualMode && m_nFixedCols > 0) {
        for (int row = nOld; row < nFixedRows; ++row) {
            CGridCellBase* pCell = GetCell(row, 0);
            if (pCell != nullptr && !pCell->IsNumber() && RowNumberText(row - nOld + 1) == pCell->GetText())
                pCell->SetText("");
        }
    }
    RenumberRowHeaders(nFixedRows, m_nRows - 1);
    FinishStructuralChange(savedFocus);
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    const cellvalue::ChangeScope cellsRearranged;
    if (nFixedCols < 0)
        return FALSE;
    if (nFixedCols == m_nFixedCols)
        return TRUE;
    if (m_nCols < nFixedCols && !SetColumnCount(nFixedCols))
        return FALSE;

    int nOld = m_nFixedCols;
    if (nFixedCols < nOld) {
        DeleteColumns(0, nOld - nFixedCols);
        m_nFixedCols = std::min(nFixedCols, m_nCols);
        CGridCellPos savedFocus = BeginStructuralChange();
        if (m_nFixedCols > 0)
            SetColumnWidth(0, m_cellFixedColDef.GetWidth() / 2);
        RenumberColumnHeaders(m_nFixedCols, m_nCols - 1);
        FinishStructuralChange(savedFocus);
        return TRUE;
    }

    CGridCellPos savedFocus = BeginStructuralChange();
    if (savedFocus.col >= 0 && savedFocus.col < nFixedCols)
        savedFocus.col = nFixedCols;
    m_nFixedCols = nFixedCols;
    ApplyFixedColumnState(nOld, nFixedCols);
    // Header columns lose the column letters the grid itself wrote there
    // while they were data columns; a user's text such as "NAME" stays.
    if (!m_bVirtualMode && m_nFixedRows > 0) {
        for (int col = nOld; col < nFixedCols; ++col) {
            CGridCellBase* pCell = GetCell(0, col);
            if (pCell != nullptr && !pCell->IsNumber() && ColumnToLetters(col - nOld + 1) == pCell->GetText())
                pCell->SetText("");
        }
    }
    if (m_nFixedCols > 0)
        SetColumnWidth(0, m_cellFixedColDef.GetWidth() / 2);
    RenumberColumnHeaders(nFixedCols, m_nCols - 1);
    FinishStructuralChange(savedFocus);
    return TRUE;
}

// Blank slots of the lines that become fixed stay blank: they name fixed
// patterns instead (ChangeRowCells).
void CGridCtrl::ApplyFixedRowState(int nOldFixed, int nNewFixed)
{
    if (m_bVirtualMode)
        return;
    BlankChangeList done;
    const auto makeFixed = [](CGridCellBase* pCell) {
        pCell->SetState(pCell->GetState() | GCS_FIXED | GCS_FIXEDROW);
    };
    for (int row = nOldFixed; row < nNewFixed && row < m_nRows; ++row)
        ChangeRowCells(row, 0, m_nCols, makeFixed, done);
}

void CGridCtrl::ApplyFixedColumnState(int nOldFixed, int nNewFixed)
{
    if (m_bVirtualMode)
        return;
    BlankChangeList done;
    const COLORREF back = m_crDefaultBack;
    const COLORREF text = m_crDefaultText;
    const auto makeFixed = [back, text](CGridCellBase* pCell) {
        pCell->SetState(pCell->GetState() | GCS_FIXED | GCS_FIXEDCOL);
        if (pCell->IsKindOf(RUNTIME_CLASS(CGridCell)))
            static_cast<CGridCell*>(pCell)->ResetColours(back, text);
    };
    for (int row = 0; row < m_nRows; ++row)
        ChangeRowCells(row, nOldFixed, std::min(nNewFixed, m_nCols), makeFixed, done);
}
