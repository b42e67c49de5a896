/*
 * Keeps a cut or dragged block's range as taken, the formula stamp of that moment, and a log of
 * every line insertion and deletion since. Nothing is worked out when a change is logged; landing
 * turns the log into runs of lines, one list per axis. MoveCarriedReferences first applies the
 * logged changes to each carried formula. Only then does it send references into the block to
 * where the block lands. FollowLines must therefore be told each change as it happens, in order.
 */
#include "grid/GridMovedBlock.h"

#include "grid/GridCellFormula.h"

#include <climits>

namespace {

// More changes than a waiting block keeps: it stops following.
const size_t kMaxChanges = 65536;

}  // namespace

CGridMovedBlock::CGridMovedBlock(const CGridCellRange& block)
{
    // A range reaching above row 0 or left of column 0 is refused like an invalid one: the block
    // stays as default-constructed.
    if (!block.IsValid() || block.GetMinRow() < 0 || block.GetMinCol() < 0)
        return;
    m_taken = block;
    // StoodWhenTaken compares later write stamps against this one, so it must be read at the
    // moment of taking.
    m_nTakenStamp = LastFormulaStamp();
}

BOOL CGridMovedBlock::FollowLines(FormulaAxis axis, int nAt, int nCount, BOOL bInsert)
{
    // Nothing is logged for an empty block or a count below 1; the result still says whether the
    // block keeps following.
    if (IsEmpty() || nAt < 0 || nCount <= 0)
        return !IsEmpty();
    // At kMaxChanges logged changes the block empties itself rather than grow the log further.
    if (m_changes.GetCount() >= kMaxChanges) {
        *this = CGridMovedBlock();
        return FALSE;
    }
    m_changes.Add(axis, nAt, nCount, bInsert);
    return TRUE;
}

FormulaLineRuns CGridMovedBlock::LandingRuns(FormulaAxis axis, int nAt) const
{
    const bool bRows = axis == FORMULA_AXIS_ROWS;
    const int nFirst = bRows ? m_taken.GetMinRow() : m_taken.GetMinCol();
    const int nCount = (bRows ? m_taken.GetMaxRow() : m_taken.GetMaxCol()) - nFirst + 1;
    FormulaLineRuns runs;
    // With no change on this axis the lines stand together as taken: rows 5..7 landing at 10 give
    // the single run 5→10, 3 lines.
    if (!m_changes.HasChanges(axis)) {
        runs.push_back({static_cast<LONG>(nFirst), static_cast<long long>(nAt), nCount});
        return runs;
    }
    // The k-th line as taken stands at lines[k] now (-1: deleted); lines
    // standing side by side make one run.
    const std::vector<long long> lines = m_changes.FollowLines(axis, nFirst, nCount);
    for (int k = 0; k < nCount; ++k) {
        const long long line = lines[static_cast<size_t>(k)];
        // A deleted line, or one pushed past INT_MAX, gets no run, so nothing lands at nAt + k and
        // the runs on either side stay apart.
        if (line < 0 || line > INT_MAX)
            continue;
        if (!runs.empty()) {
            FormulaLineRun& run = runs.back();
            // A line extends the last run only when it follows on in both the grid and the
            // landing: lines [5, 7, 8] at nAt 10 give 5→10 (1), then 7→11 (2).
            if (static_cast<long long>(run.nFrom) + run.nCount == line &&
                run.nTo + run.nCount == static_cast<long long>(nAt) + k) {
                ++run.nCount;
                continue;
            }
        }
        runs.push_back({static_cast<LONG>(line), static_cast<long long>(nAt) + k, 1});
    }
    return runs;
}

GridBlockLanding CGridMovedBlock::Land(int nRow, int nCol) const
{
    GridBlockLanding landing;
    // An empty block lands nowhere: both run lists stay empty.
    if (IsEmpty())
        return landing;
    landing.rows = LandingRuns(FORMULA_AXIS_ROWS, nRow);
    landing.columns = LandingRuns(FORMULA_AXIS_COLUMNS, nCol);
    return landing;
}

void CGridMovedBlock::MoveCarriedReferences(const std::vector<CFormulaTokenList*>& lists,
                                            const GridBlockLanding& landing, std::vector<bool>* pChanged) const
{
    // Sized and cleared before any early return, so callers always get one flag per list.
    if (pChanged != nullptr)
        pChanged->assign(lists.size(), false);
    if (IsEmpty())
        return;
    // The changes must come first: the runs' sources are where the lines stand now, so references
    // must be brought there before they are matched against them.
    m_changes.Apply(lists, pChanged);
    for (size_t i = 0; i < lists.size(); ++i) {
        if (lists[i] != nullptr && MoveReferences(*lists[i], landing) && pChanged != nullptr)
            (*pChanged)[i] = true;
    }
}

BOOL CGridMovedBlock::MoveReferences(CFormulaTokenList& list, const GridBlockLanding& landing)
{
    return MoveFormulaBlockReferences(list, landing.rows, landing.columns);
}

BOOL CGridMovedBlock::MoveCarriedReferences(CFormulaTokenList& list, int nRow, int nCol) const
{
    std::vector<bool> changed;
    MoveCarriedReferences({&list}, Land(nRow, nCol), &changed);
    // TRUE only when either step changed the one formula.
    return changed.empty() || !changed[0] ? FALSE : TRUE;
}

BOOL CGridMovedBlock::MoveReferences(CFormulaTokenList& list, int nRow, int nCol) const
{
    // A formula of the grid already sees every change, so only its references into the block move;
    // no logged change is applied.
    if (IsEmpty())
        return FALSE;
    return MoveReferences(list, Land(nRow, nCol));
}
