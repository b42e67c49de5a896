// A block of cells on its way to another place: cut and waiting on the
// clipboard, or dragged. While it waits it sits in the grid it was taken
// from and follows the rows and columns inserted and deleted there, as the
// grid's formulas do: lines inserted before it move it, lines inserted
// between its lines split it (the new lines are no part of it), lines deleted
// from it thin it. The formulas it carries (its cells' as they were when it
// was taken) see the same changes when it lands, so every reference of the
// paste means the cell it meant at the moment of the paste.
//
// Landing with its first cell at (nRow, nCol), the block's k-th row and
// column as taken go to nRow + k and nCol + k: a reference to a cell of the
// block still standing follows the cell (a range when both its corners are
// such cells); a reference to a cell deleted meanwhile is already invalid, as
// the deletion made it; any other reference keeps its address.
#pragma once

#include "cellcontent/formula/FormulaReferences.h"
#include "grid/GridCellTypes.h"

#include <vector>

class CGridMovedBlock {
public:
    CGridMovedBlock() = default;
    // The block as it stands now; an invalid range makes an empty one.
    explicit CGridMovedBlock(const CGridCellRange& block);

    bool IsEmpty() const { return !m_taken.IsValid(); }

    // nCount lines inserted at nAt, or deleted from nAt on, in the grid the
    // block sits in. FALSE when the block stops following (too many changes
    // to keep): it is then empty.
    BOOL FollowLines(FormulaAxis axis, int nAt, int nCount, BOOL bInsert);

    // A formula the block carries, as it was taken, landing with the block
    // at (nRow, nCol): the changes since are applied, then the references
    // into the block follow it. TRUE when any reference changed.
    BOOL MoveCarriedReferences(CFormulaTokenList& list, int nRow, int nCol) const;
    // A formula of the grid the block sits in: references into the block
    // follow it to (nRow, nCol). TRUE when any changed.
    BOOL MoveReferences(CFormulaTokenList& list, int nRow, int nCol) const;

private:
    // nCount lines from nLine on are the block's lines nIndex on (as taken).
    struct Run {
        int nLine;
        int nIndex;
        int nCount;
    };
    struct Change {
        FormulaAxis axis;
        int nAt;
        int nCount;
        BOOL bInsert;
    };
    FormulaLineRuns Landing(FormulaAxis axis, int nAt) const;

    CGridCellRange m_taken;
    std::vector<Run> m_runs[2];       // rows, columns; in line order
    std::vector<Change> m_changes;    // since the block was taken, in order
};
