// Operations on a range of cells at once: clearing it and measuring it.
#include "grid/GridCtrl.h"
#include "grid/GridCell.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

int CGridCtrl::ClearRange(const CGridCellRange& range)
{
    if (!IsRangeValid(range))
        return 0;
    int cleared = 0;
    if (!m_bVirtualMode) {
        // A block with a cell in the range is dissolved first, so that no
        // cell is left naming a block whose cells are gone.
        UnMergeCells(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol());
        // A blank slot holds nothing to clear: it takes the pattern of the
        // cell clearing would make there (a new cell keeping the old one's
        // state), one per pattern and kind of place, and stays blank. Its
        // value stays empty, so no formula reading it changes.
        struct Cleared {
            const CGridCell* pPattern;
            bool fixedRow, fixedCol;
            const CGridCell* pCleared;
        };
        std::vector<Cleared> made;
        auto clearedPattern = [&](const CGridCell* pPattern, int row, int col) -> const CGridCell* {
            const bool fixedRow = row < m_nFixedRows;
            const bool fixedCol = col < m_nFixedCols;
            for (const Cleared& c : made) {
                if (c.pPattern == pPattern && c.fixedRow == fixedRow && c.fixedCol == fixedCol)
                    return c.pCleared;
            }
            const CGridCell* pKept = nullptr;
            try {
                std::unique_ptr<CGridCellBase> pMade(CreateCell(row, col));
                if (pMade && pMade->GetRuntimeClass() == RUNTIME_CLASS(CGridCell)) {
                    // Only read: the state the pattern's cell would have.
                    const UINT state = const_cast<CGridCell*>(pPattern)->GetState();
                    pMade->SetState(state & ~static_cast<UINT>(GCS_READONLY));
                    pKept = KeepBlankPattern(std::unique_ptr<CGridCell>(static_cast<CGridCell*>(pMade.release())));
                }
            } catch (const std::bad_alloc&) {
                pKept = nullptr;
            }
            made.push_back(Cleared{pPattern, fixedRow, fixedCol, pKept});
            return pKept;
        };
        for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
            for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
                const bool header = (col == 0 && m_nFixedCols > 0 && row >= m_nFixedRows) ||
                                    (row == 0 && m_nFixedRows > 0 && col >= m_nFixedCols);
                if (const CGridCell* pPattern = header ? nullptr : GetBlankPattern(row, col)) {
                    if (const CGridCell* pCleared = clearedPattern(pPattern, row, col)) {
                        m_RowData[static_cast<size_t>(row)][static_cast<size_t>(col)].SetBlank(pCleared);
                        ++cleared;
                        continue;
                    }
                }
                CGridCellBase* pOld = GetCell(row, col);
                if (pOld == nullptr)
                    continue;
                const UINT state = pOld->GetState() & ~static_cast<UINT>(GCS_READONLY);
                // The id names the position, not the content: the id table
                // keeps naming this cell.
                const CString id(pOld->GetId());
                DestroyCell(row, col);
                CGridCellBase* pCell = CreateCell(row, col);
                if (pCell == nullptr || !PutCell(row, col, pCell)) {
                    delete pCell;
                    continue;
                }
                pCell->SetState(state);
                if (!id.IsEmpty())
                    pCell->SetId(id);
                DeleteCellBorder(row, col, CBF_EDGES);
                if (col == 0 && m_nFixedCols > 0 && row >= m_nFixedRows) {
                    CString number;
                    number.Format("%ld", static_cast<LONG>(row - m_nFixedRows + 1));
                    pCell->SetText(number);
                    pCell->SetAlign(GRID_HEADER_ALIGN);
                } else if (row == 0 && m_nFixedRows > 0 && col >= m_nFixedCols) {
                    pCell->SetText(ColumnToLetters(col - m_nFixedCols + 1));
                    pCell->SetAlign(GRID_HEADER_ALIGN);
                }
                RecalcDependents(CGridCellPos(row, col));
                ++cleared;
            }
        }
    }
    m_idTopLeftCell = CGridCellPos();
    UpdateScrollBars();
    Refresh();
    return cleared;
}

int CGridCtrl::ClearAllData()
{
    return ClearRange(CGridCellRange(0, 0, m_nRows - 1, m_nCols - 1));
}

void CGridCtrl::GetRangeSize(CSize& size, const CGridCellRange& range)
{
    size = CSize(0, 0);
    if (!IsRangeValid(range))
        return;
    // A hidden line has size 0 and adds nothing (it would take one pixel
    // off otherwise).
    long long width = 0;
    for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col)
        width += std::max(0, GetColumnWidth(col) - 1);
    long long height = 0;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
        height += std::max(0, GetRowHeight(row) - 1);
    size.cx = static_cast<LONG>(std::min<long long>(width, 0x7FFFFFFF));
    size.cy = static_cast<LONG>(std::min<long long>(height, 0x7FFFFFFF));
}
