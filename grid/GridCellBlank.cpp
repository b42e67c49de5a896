// Ordinary cells standing for the blank cells of a sheet (GridCellSlot.h):
// the test that a cell can be shared as a pattern, the comparison that keeps
// equal patterns once, and the copy that turns a pattern into a cell.
#include "grid/GridCell.h"

BOOL CGridCell::CanBeBlankPattern() const
{
    // A pattern shows nothing (no text, no number) and is in no block.
    return GetRuntimeClass() == RUNTIME_CLASS(CGridCell) && !m_pExtra && !m_pMerge && m_strText.IsEmpty() && !m_bits.number &&
           !m_bits.merged && !m_bits.mergeOwner && !m_bits.hidden;
}

BOOL CGridCell::IsSameBlankAs(const CGridCell& other) const
{
    const Bits& a = m_bits;
    const Bits& b = other.m_bits;
    return a.number == b.number && a.displayEllipsis == b.displayEllipsis &&
           a.displayTip == b.displayTip && a.showText == b.showText &&
           a.mergeOwner == b.mergeOwner && a.merged == b.merged && a.hidden == b.hidden &&
           a.ownSelBack == b.ownSelBack && a.ownTextColour == b.ownTextColour &&
           a.ownBackColour == b.ownBackColour && a.limit == b.limit && a.wrap == b.wrap &&
           a.editing == b.editing && a.numberHeld == b.numberHeld && m_nState == other.m_nState && !m_pExtra && !other.m_pExtra && !m_pMerge && !other.m_pMerge &&
           m_rcCell.left == other.m_rcCell.left && m_rcCell.top == other.m_rcCell.top &&
           m_rcCell.right == other.m_rcCell.right && m_rcCell.bottom == other.m_rcCell.bottom &&
           m_strText.IsEmpty() && other.m_strText.IsEmpty() && m_dValue == other.m_dValue &&
           m_pGrid == other.m_pGrid && m_pFont.Get() == other.m_pFont.Get() && m_nAlign == other.m_nAlign &&
           m_crText == other.m_crText && m_crBack == other.m_crBack && m_nMargin == other.m_nMargin &&
           m_nImage == other.m_nImage && m_nItemData == other.m_nItemData;
}

CGridCell* CGridCell::MakeFromBlankPattern(int nRow, int nCol) const
{
    CGridCell* pCell = new CGridCell;
    pCell->m_nState = m_nState;
    pCell->m_bits = m_bits;
    pCell->m_rcCell = m_rcCell;
    pCell->m_dValue = m_dValue;
    pCell->m_pGrid = m_pGrid;
    pCell->m_pFont = m_pFont;
    // The position is set as it stands, not through SetCoords: making the
    // cell changes nothing anybody could have read.
    pCell->m_nRow = nRow;
    pCell->m_nCol = nCol;
    pCell->m_nAlign = m_nAlign;
    pCell->m_crText = m_crText;
    pCell->m_crBack = m_crBack;
    pCell->m_nMargin = m_nMargin;
    pCell->m_nImage = m_nImage;
    pCell->m_nItemData = m_nItemData;
    return pCell;
}
