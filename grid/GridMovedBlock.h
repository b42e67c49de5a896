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
//
// Only the formulas that stood when the block was taken follow it: one
// written later (typed, set, pasted, filled or loaded, into the block or
// anywhere) names the cells as they were when it was written, and keeps its
// addresses. The block keeps the formula stamp of the moment it was taken
// (GridCellFormula.h) to tell them apart.
//
// Following a change only records it; the paste works out where the lines
// went once (GridBlockLanding), for all the lines and all the formulas
// together (CFormulaLineChanges).
#pragma once

#include "cellcontent/formula/FormulaLineChanges.h"
#include "cellcontent/formula/FormulaReferences.h"
#include "grid/GridCellTypes.h"

#include <vector>

// Where the cells of a moved block land: its rows and its columns as runs,
// from where they stand in the grid it sat in to where they land.
struct GridBlockLanding {
    FormulaLineRuns rows;
    FormulaLineRuns columns;
};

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

    // Where the block lands with its first cell (as taken) at (nRow, nCol).
    GridBlockLanding Land(int nRow, int nCol) const;

    // Whether a formula last written at stamp nWritten (see
    // CGridCellFormula::GetWrittenStamp) stood when the block was taken.
    bool StoodWhenTaken(unsigned long long nWritten) const { return nWritten <= m_nTakenStamp; }

    // Formulas the block carries, as taken, landing as given: the changes
    // since are applied to them all at once, then their references into the
    // block follow it. *pChanged as CFormulaLineChanges::Apply gives it.
    void MoveCarriedReferences(const std::vector<CFormulaTokenList*>& lists, const GridBlockLanding& landing,
                               std::vector<bool>* pChanged = nullptr) const;
    // A formula of the grid the block sits in: references into the block
    // follow it as it lands. TRUE when any changed.
    static BOOL MoveReferences(CFormulaTokenList& list, const GridBlockLanding& landing);

    // The same for one formula landing with the block at (nRow, nCol).
    BOOL MoveCarriedReferences(CFormulaTokenList& list, int nRow, int nCol) const;
    BOOL MoveReferences(CFormulaTokenList& list, int nRow, int nCol) const;

private:
    FormulaLineRuns LandingRuns(FormulaAxis axis, int nAt) const;

    CGridCellRange m_taken;
    CFormulaLineChanges m_changes;   // since the block was taken, in order
    unsigned long long m_nTakenStamp = 0;
};
