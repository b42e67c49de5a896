// The shared shape of the grid's one-cell setters (internal to grid/*.cpp):
// refuse in virtual mode and without a cell, change the cell, pass a merged
// cell's change over its block, answer TRUE.
#pragma once

#include "grid/GridCtrl.h"

namespace gridcell {

// Passes a change made to a cell of a merged block over the whole block.
// The block shows its owner (its top-left cell), so the change is made to
// the owner as well and the owner is copied over the block: the block keeps
// its content and format and only the changed property differs. The other
// cells need not hold what the owner holds (a block merged without a window,
// or read from a file so written, leaves them as they were), so copying the
// changed cell itself could put an empty cell over the block.
template <class Change>
void PassOverBlock(CGridCtrl& grid, CGridCellBase* pCell, Change&& change)
{
    if (!pCell->IsMerged())
        return;
    const CGridCellRange block = pCell->GetMergeRange();
    CGridCellBase* pOwner = grid.IsRangeValid(block) ? grid.GetCell(block.GetMinRow(), block.GetMinCol()) : nullptr;
    if (pOwner == nullptr)
        pOwner = pCell;
    else if (pOwner != pCell)
        change(pOwner);
    grid.CopyCellToRange(block, pOwner);
}

template <class Change>
BOOL SetOnCell(CGridCtrl& grid, int nRow, int nCol, Change&& change)
{
    if (grid.GetVirtualMode())
        return FALSE;
    CGridCellBase* pCell = grid.GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    change(pCell);
    PassOverBlock(grid, pCell, change);
    return TRUE;
}

// The cell a setter changes: NULL in virtual mode (where the grid holds no
// cells of its own) or without a cell.
inline CGridCellBase* StoredCell(CGridCtrl& grid, int nRow, int nCol)
{
    return grid.GetVirtualMode() ? nullptr : grid.GetCell(nRow, nCol);
}

// The cell a getter reads, alike; a cell nobody wrote to is read from the
// pattern its blank slot names, so reading makes no cell. Only read it.
inline CGridCellBase* CellToRead(CGridCtrl& grid, int nRow, int nCol)
{
    return grid.GetVirtualMode() ? nullptr : grid.GetCellToRead(nRow, nCol);
}

}  // namespace gridcell
