// Blank cells: the patterns that blank slots share, and the cell made from
// one when it is first handed out (GridCellSlot.h).
#include "grid/GridCtrl.h"

#include <algorithm>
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
    std::unique_ptr<CGridCell> pCell(static_cast<CGridCell*>(pMade.release()));
    if (!pCell->CanBeBlankPattern())
        return nullptr;
    for (const std::unique_ptr<CGridCell>& pKept : m_BlankPatterns) {
        if (pKept->IsSameBlankAs(*pCell))
            return pKept.get();
    }
    m_BlankPatterns.push_back(std::move(pCell));
    return m_BlankPatterns.back().get();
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

const CGridCell* CGridCtrl::GetBlankPattern(int nRow, int nCol) const
{
    if (m_bVirtualMode || !IsValid(nRow, nCol) || static_cast<size_t>(nRow) >= m_RowData.size())
        return nullptr;
    const GridRow& row = m_RowData[static_cast<size_t>(nRow)];
    if (static_cast<size_t>(nCol) >= row.size())
        return nullptr;
    return row[static_cast<size_t>(nCol)].BlankPattern();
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
