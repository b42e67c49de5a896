// Rows and columns inserted and deleted one after another, kept so that
// formulas written before them can be brought up to date later, all at once:
// each reference then ends where ShiftFormulaReferences, applied change by
// change, would have put it (an invalid one where that made it invalid), in
// time that grows with the changes plus the references, not with their
// product.
//
// How: each end of a reference is a boundary between two lines. The first
// end of a range sits before its first line and moves with that line when
// lines are inserted right there; the last end sits after its last line and
// stays when lines are inserted right after it; a single cell is a range of
// one line. A deletion closes the boundaries it spans onto one, and a range
// whose two ends meet has lost every line. Changes never reorder two ends of
// the same kind, so the ends of every formula, sorted once, follow each
// change as a few updates of a tree over their differences.
#pragma once

#include "base/WinTypes.h"
#include "cellcontent/formula/FormulaReferences.h"
#include "cellcontent/formula/FormulaToken.h"

#include <cstddef>
#include <vector>

class CFormulaLineChanges {
public:
    // nCount lines inserted at nAt, or deleted from nAt on, after the changes
    // added before; ignored unless nAt >= 0 and nCount > 0.
    void Add(FormulaAxis axis, LONG nAt, LONG nCount, BOOL bInsert);

    std::size_t GetCount() const { return m_changes.size(); }
    bool IsEmpty() const { return m_changes.empty(); }
    // Whether any change was made along the axis.
    bool HasChanges(FormulaAxis axis) const { return m_nChanges[axis] != 0; }

    // Every change, in order, applied to the references of every list (a
    // null entry is passed over). *pChanged, when given, gets one flag per
    // list: whether any reference of it changed.
    void Apply(const std::vector<CFormulaTokenList*>& lists, std::vector<bool>* pChanged = nullptr) const;

    // Where each line nFirst .. nFirst + nCount - 1 of the axis, as the lines
    // stood before the changes, stands after them: one entry per line, -1
    // for a line deleted.
    std::vector<long long> FollowLines(FormulaAxis axis, LONG nFirst, LONG nCount) const;

private:
    // Moves first ends (sorted, distinct) and last ends (the same) of the
    // axis through every change, in the order the changes were made.
    void FollowEnds(FormulaAxis axis, std::vector<long long>& first, std::vector<long long>& last) const;

    struct Change {
        FormulaAxis axis;
        LONG nAt;
        LONG nCount;
        BOOL bInsert;
    };
    std::vector<Change> m_changes;
    long long m_nInserted[2] = {0, 0};   // lines inserted in all, per axis
    std::size_t m_nChanges[2] = {0, 0};  // changes per axis
};
