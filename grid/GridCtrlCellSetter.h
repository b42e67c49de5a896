// The shared shape of the grid's one-cell setters (internal to grid/*.cpp):
// refuse in virtual mode and without a cell, change the cell, pass a merged
// cell's change over its block, answer TRUE.
#pragma once

#include "grid/GridCtrl.h"

#include <string>
#include <type_traits>

namespace gridcell {

// What a cell would write to a file: its record. A change that leaves it
// as it was has changed nothing a block could show or keep.
std::string CellRecordBytes(CGridCellBase* pCell);

// Makes a change to a cell and, when the cell belongs to a merged block, to
// every other cell of the block, so that the whole block shows the changed
// property. Each cell takes only that change: whatever else it holds stays
// (a block merged without a window, or read from a file so written, keeps
// its covered cells as they were, and the block keeps its owner's content).
// A change that leaves the addressed cell as it was (a setter given what its
// getter answered) is made on that cell alone: the block and the file stay
// as they were. Answers what the change answered on the addressed cell.
template <class Change>
auto ChangeOverBlock(CGridCtrl& grid, CGridCellBase* pCell, Change&& change)
{
    const bool merged = pCell->IsMerged() != FALSE;
    const std::string before = merged ? CellRecordBytes(pCell) : std::string();
    auto passOver = [&]() {
        if (!merged || CellRecordBytes(pCell) == before)
            return;
        const CGridCellRange block = pCell->GetMergeRange();
        if (!grid.IsRangeValid(block))
            return;
        for (int row = block.GetMinRow(); row <= block.GetMaxRow(); ++row) {
            for (int col = block.GetMinCol(); col <= block.GetMaxCol(); ++col) {
                CGridCellBase* pOther = grid.GetCell(row, col);
                if (pOther != nullptr && pOther != pCell)
                    change(pOther);
            }
        }
    };
    if constexpr (std::is_void_v<decltype(change(pCell))>) {
        change(pCell);
        passOver();
    } else {
        auto result = change(pCell);
        passOver();
        return result;
    }
}

template <class Change>
BOOL SetOnCell(CGridCtrl& grid, int nRow, int nCol, Change&& change)
{
    if (grid.GetVirtualMode())
        return FALSE;
    CGridCellBase* pCell = grid.GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    ChangeOverBlock(grid, pCell, change);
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
