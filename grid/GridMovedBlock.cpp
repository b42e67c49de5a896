#include "grid/GridMovedBlock.h"

#include <algorithm>

namespace {

// More changes than a waiting block keeps: it stops following.
const size_t kMaxChanges = 65536;

}  // namespace

CGridMovedBlock::CGridMovedBlock(const CGridCellRange& block)
{
    if (!block.IsValid() || block.GetMinRow() < 0 || block.GetMinCol() < 0)
        return;
    m_taken = block;
    m_runs[FORMULA_AXIS_ROWS].push_back({block.GetMinRow(), 0, block.GetMaxRow() - block.GetMinRow() + 1});
    m_runs[FORMULA_AXIS_COLUMNS].push_back({block.GetMinCol(), 0, block.GetMaxCol() - block.GetMinCol() + 1});
}

BOOL CGridMovedBlock::FollowLines(FormulaAxis axis, int nAt, int nCount, BOOL bInsert)
{
    if (IsEmpty() || nAt < 0 || nCount <= 0)
        return !IsEmpty();
    if (m_changes.size() >= kMaxChanges) {
        *this = CGridMovedBlock();
        return FALSE;
    }
    m_changes.push_back({axis, nAt, nCount, bInsert});
    std::vector<Run> moved;
    for (const Run& run : m_runs[axis]) {
        const long long first = run.nLine, last = static_cast<long long>(run.nLine) + run.nCount - 1;
        if (bInsert) {
            if (nAt <= first) {
                moved.push_back({run.nLine + nCount, run.nIndex, run.nCount});
            } else if (nAt <= last) {
                // Split: the inserted lines stand between the two parts.
                const int nBefore = nAt - run.nLine;
                moved.push_back({run.nLine, run.nIndex, nBefore});
                moved.push_back({nAt + nCount, run.nIndex + nBefore, run.nCount - nBefore});
            } else {
                moved.push_back(run);
            }
            continue;
        }
        const long long end = static_cast<long long>(nAt) + nCount - 1;
        if (first < nAt) {
            const long long keep = std::min<long long>(last, nAt - 1) - first + 1;
            moved.push_back({run.nLine, run.nIndex, static_cast<int>(keep)});
        }
        if (last > end) {
            const long long from = std::max<long long>(first, end + 1);
            moved.push_back({static_cast<int>(from - nCount), run.nIndex + static_cast<int>(from - first),
                             static_cast<int>(last - from + 1)});
        }
    }
    m_runs[axis].swap(moved);
    return TRUE;
}

FormulaLineRuns CGridMovedBlock::Landing(FormulaAxis axis, int nAt) const
{
    FormulaLineRuns runs;
    for (const Run& run : m_runs[axis])
        runs.push_back({run.nLine, static_cast<long long>(nAt) + run.nIndex, run.nCount});
    return runs;
}

BOOL CGridMovedBlock::MoveReferences(CFormulaTokenList& list, int nRow, int nCol) const
{
    if (IsEmpty())
        return FALSE;
    return MoveFormulaBlockReferences(list, Landing(FORMULA_AXIS_ROWS, nRow), Landing(FORMULA_AXIS_COLUMNS, nCol));
}

BOOL CGridMovedBlock::MoveCarriedReferences(CFormulaTokenList& list, int nRow, int nCol) const
{
    if (IsEmpty())
        return FALSE;
    BOOL bChanged = FALSE;
    for (const Change& change : m_changes)
        bChanged = ShiftFormulaReferences(list, change.axis, change.nAt, change.nCount, change.bInsert) || bChanged;
    return MoveReferences(list, nRow, nCol) || bChanged;
}
