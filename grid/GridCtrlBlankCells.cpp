// Blank cells: the patterns that blank slots share, and the cell made from
// one when it is first handed out (GridCellSlot.h).
#include "grid/GridCtrl.h"

#include <algorithm>
#include <memory>
#include <new>

CGridCellBase* CGridCtrl::GetCellIfMade(int nRow, int nCol) const
{
    if (m_bVirtualMode || !IsValid(nRow, nCol) || static_cast<size_t>(nRow) >= m_RowData.size())
        return nullptr;
    const GridRow& row = m_RowData[static_cast<size_t>(nRow)];
    if (static_cast<size_t>(nCol) >= row.size())
        return nullptr;
    return row[static_cast<size_t>(nCol)].Owned();
}

const CGridCell* CGridCtrl::GetBlankPattern(int nRow, int nCol) const
{
    if (m_bVirtualMode || !IsValid(nRow, nCol) || static_cast<size_t>(nRow) >= m_RowData.size())
        return nullptr;
    const GridRow& row = m_RowData[static_cast<size_t>(nRow)];
    if (static_cast<size_t>(nCol) >= row.size())
        return nullptr;
    return row[static_cast<size_t>(nCol)].BlankPattern();
}

CGridCellBase* CGridCtrl::MakeBlankCell(CGridCellSlot& slot, int nRow, int nCol)
{
    const CGridCell* pPattern = slot.BlankPattern();
    if (pPattern == nullptr)
        return slot.Owned();
    try {
        CGridCell* pCell = pPattern->MakeFromBlankPattern(nRow, nCol);
        slot.reset(pCell);
        return pCell;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CGridCtrl::GiveNewRowBackColour(CGridCellBase* pCell, int nRow)
{
    if ((nRow % 2) == 1 && m_bRowOddColour)
        pCell->SetBackColor(m_crRowOdd);
    else if ((nRow % 2) == 0 && m_bRowEvenColour)
        pCell->SetBackColor(m_crRowEven);
    else
        pCell->SetBackColor(m_cellDefault.GetBackColor());
}

const CGridCell* CGridCtrl::BlankPatternFor(int nRow, int nCol, BOOL bRowColours)
{
    if (m_pRtcDefault != RUNTIME_CLASS(CGridCell))
        return nullptr;
    std::unique_ptr<CGridCellBase> pMade(NewCellOrThrow(nRow, nCol));
    if (bRowColours && nRow >= m_nFixedRows && nCol >= m_nFixedCols)
        GiveNewRowBackColour(pMade.get(), nRow);
    if (pMade->GetRuntimeClass() != RUNTIME_CLASS(CGridCell))
        return nullptr;
    return KeepBlankPattern(std::unique_ptr<CGridCell>(static_cast<CGridCell*>(pMade.release())));
}

const CGridCell* CGridCtrl::KeepBlankPattern(std::unique_ptr<CGridCell> pCell)
{
    if (!pCell || !pCell->CanBeBlankPattern())
        return nullptr;
    for (const std::unique_ptr<CGridCell>& pKept : m_BlankPatterns) {
        if (pKept->IsSameBlankAs(*pCell))
            return pKept.get();
    }
    m_BlankPatterns.push_back(std::move(pCell));
    return m_BlankPatterns.back().get();
}

void CGridCtrl::ChangeRowCells(int nRow, int nFirstCol, int nEndCol, const std::function<void(CGridCellBase*)>& change,
                               BlankChangeList& done)
{
    if (m_bVirtualMode || nRow < 0 || static_cast<size_t>(nRow) >= m_RowData.size())
        return;
    GridRow& cells = m_RowData[static_cast<size_t>(nRow)];
    const int nEnd = std::min(nEndCol, static_cast<int>(cells.size()));
    for (int col = std::max(nFirstCol, 0); col < nEnd; ++col) {
        CGridCellSlot& slot = cells[static_cast<size_t>(col)];
        if (const CGridCell* pPattern = slot.BlankPattern()) {
            const CGridCell* pChanged = nullptr;
            bool known = false;
            for (const auto& entry : done) {
                if (entry.first == pPattern) {
                    pChanged = entry.second;
                    known = true;
                    break;
                }
            }
            if (!known) {
                try {
                    std::unique_ptr<CGridCell> pCopy(pPattern->MakeFromBlankPattern(nRow, col));
                    change(pCopy.get());
                    if (pCopy->GetRuntimeClass() == RUNTIME_CLASS(CGridCell))
                        pChanged = KeepBlankPattern(std::move(pCopy));
                    done.emplace_back(pPattern, pChanged);
                } catch (const std::bad_alloc&) {
                    pChanged = nullptr;   // the cell is made and changed below, as before
                }
            }
            if (pChanged != nullptr) {
                slot.SetBlank(pChanged);
                continue;
            }
        }
        // A made cell, or a blank one whose changed cell cannot be shared.
        CGridCellBase* pCell = slot.IsBlank() ? MakeBlankCell(slot, nRow, col) : slot.Owned();
        if (pCell != nullptr)
            change(pCell);
    }
}

CGridCellBase* CGridCtrl::GetCellToRead(int nRow, int nCol)
{
    if (m_bVirtualMode || !IsValid(nRow, nCol) || static_cast<size_t>(nRow) >= m_RowData.size())
        return GetCell(nRow, nCol);
    const GridRow& row = m_RowData[static_cast<size_t>(nRow)];
    if (static_cast<size_t>(nCol) >= row.size())
        return nullptr;
    const CGridCellSlot& slot = row[static_cast<size_t>(nCol)];
    return slot.IsBlank() ? slot.BlankPattern() : slot.Owned();
}

BOOL CGridCtrl::RestoreBlankCell(int nRow, int nCol, const CGridCell* pPattern)
{
    if (m_bVirtualMode || pPattern == nullptr || !IsValid(nRow, nCol) ||
        static_cast<size_t>(nRow) >= m_RowData.size())
        return FALSE;
    GridRow& row = m_RowData[static_cast<size_t>(nRow)];
    if (static_cast<size_t>(nCol) >= row.size())
        return FALSE;
    const bool kept = std::any_of(m_BlankPatterns.begin(), m_BlankPatterns.end(),
                                  [pPattern](const std::unique_ptr<CGridCell>& p) { return p.get() == pPattern; });
    if (!kept)
        return FALSE;
    const cellvalue::ChangeScope cellReplaced;
    row[static_cast<size_t>(nCol)].SetBlank(pPattern);
    return TRUE;
}
