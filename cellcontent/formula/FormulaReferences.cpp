/*
 * Moves, invalidates and places the cell and range references in formula token lists when rows or
 * columns are inserted, deleted, moved, reordered or shifted as blocks. Most edits pass their rule
 * as a lambda to ChangeList, which hands every operand token to ChangeAxis. ChangeAxis reads one
 * axis's ends as 64-bit values and lets the rule change them. It then writes them back,
 * invalidates the reference when the rule drops it or a result leaves 0..INT_MAX, or leaves it
 * untouched. Block moves look lines up in sorted runs, and CFormulaLineOrder keeps a segment tree
 * of new positions so that a range can ask whether its lines stay contiguous.
 */
#include "cellcontent/formula/FormulaReferences.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// One axis of a reference: the first and the last coordinate (the last one
// only for a range).
struct AxisEnds {
    LONG* pFirst;
    LONG* pLast;   // NULL for a single cell
};

// The pointers go into the operand's own reference, so writing through them changes the operand; a
// null pLast makes ChangeAxis treat a cell as a range with f == l.
AxisEnds EndsOf(CFormulaOperandObject& operand, FormulaAxis axis)
{
    FormulaReference& ref = operand.ref;
    const bool bRange = operand.nKind == FORMULA_OPERAND_RANGE;
    if (axis == FORMULA_AXIS_ROWS)
        return {&ref.nFirstRow, bRange ? &ref.nLastRow : nullptr};
    return {&ref.nFirstColumn, bRange ? &ref.nLastColumn : nullptr};
}

bool IsReference(const CFormulaOperandObject& operand)
{
    return operand.nKind == FORMULA_OPERAND_CELL || operand.nKind == FORMULA_OPERAND_RANGE;
}

// A coordinate as it must be stored: false when it falls outside 0..LONG max.
bool Fits(long long nValue)
{
    // Rules work in long long, so an insertion that carries a coordinate past INT_MAX is caught
    // here and invalidates the reference instead of wrapping.
    return nValue >= 0 && nValue <= static_cast<long long>(INT_MAX);
}

// Where a coordinate goes when nCount lines are inserted at nAt.
long long Inserted(long long x, long long nAt, long long nCount)
{
    // A line at nAt itself moves on: x = 5, nAt = 5, nCount = 2 gives 7.
    return x >= nAt ? x + nCount : x;
}

// A range's ends [f, l] (f <= l) after deleting lines nAt .. nEnd; false when
// every line of the range goes.
bool DeletedRange(long long& f, long long& l, long long nAt, long long nEnd)
{
    // Example: [3, 8] minus 5..6 gives [3, 6]; [5, 9] minus 4..6 gives [4, 6] (f closes onto nAt);
    // [2, 5] minus 4..7 gives [2, 3] (l closes onto nAt - 1).
    const long long nCount = nEnd - nAt + 1;
    if (f >= nAt && l <= nEnd)
        return false;
    const long long fNew = f < nAt ? f : (f > nEnd ? f - nCount : nAt);
    const long long lNew = l > nEnd ? l - nCount : (l < nAt ? l : nAt - 1);
    f = fNew;
    l = lNew;
    return true;
}

// A single coordinate after deleting lines nAt .. nEnd; false when its line goes.
bool DeletedCell(long long& x, long long nAt, long long nEnd)
{
    if (x >= nAt && x <= nEnd)
        return false;
    if (x > nEnd)
        x -= nEnd - nAt + 1;
    return true;
}

// Applies a change of one axis to one operand; the change works on the ends
// as 64-bit values and answers false when the reference is lost. The operand
// is written back only when something changed.
template <class Change>
bool ChangeAxis(CFormulaOperandObject& operand, FormulaAxis axis, Change change)
{
    // Non-references and already invalid references report false, so they never set a caller's
    // changed flag.
    if (!IsReference(operand) || IsInvalidFormulaReference(operand))
        return false;
    AxisEnds ends = EndsOf(operand, axis);
    long long f = *ends.pFirst;
    long long l = ends.pLast != nullptr ? *ends.pLast : f;
    const bool bRange = ends.pLast != nullptr;
    const long long fOld = f;
    const long long lOld = l;
    // A dropped reference or an end outside 0..INT_MAX is reset to the invalid form, which counts
    // as a change.
    if (!change(f, l, bRange) || !Fits(f) || !Fits(l)) {
        MakeFormulaReferenceInvalid(operand);
        return true;
    }
    // Answering false for unchanged ends keeps ChangeList's flag FALSE when nothing moved.
    if (f == fOld && l == lOld)
        return false;
    *ends.pFirst = static_cast<LONG>(f);
    // For a cell, l was only a copy of f, so only the first end is stored.
    if (bRange)
        *ends.pLast = static_cast<LONG>(l);
    return true;
}

template <class Change>
BOOL ChangeList(CFormulaTokenList& list, FormulaAxis axis, Change change)
{
    BOOL bChanged = FALSE;
    for (CFormulaToken& token : list) {
        CFormulaOperandObject* pOperand = token.GetOperand();
        if (pOperand != nullptr && ChangeAxis(*pOperand, axis, change))
            bChanged = TRUE;
    }
    return bChanged;
}

}  // namespace

BOOL IsInvalidFormulaReference(const CFormulaOperandObject& operand)
{
    const FormulaReference& ref = operand.ref;
    if (operand.nKind == FORMULA_OPERAND_CELL)
        return ref.nFirstRow < 0 || ref.nFirstColumn < 0;
    if (operand.nKind == FORMULA_OPERAND_RANGE)
        return ref.nFirstRow < 0 || ref.nFirstColumn < 0 || ref.nLastRow < 0 || ref.nLastColumn < 0;
    return FALSE;
}

void MakeFormulaReferenceInvalid(CFormulaOperandObject& operand)
{
    operand.ref = FormulaReference();
}

// Inserts or deletes nCount lines at nAt along one axis; *pbLostLines is only ever set to TRUE, so
// the caller must clear it beforehand.
BOOL ShiftFormulaReferences(CFormulaTokenList& list, FormulaAxis axis, LONG nAt, LONG nCount, BOOL bInsert,
                            BOOL* pbLostLines)
{
    if (nAt < 0 || nCount <= 0)
        return FALSE;
    const long long at = nAt;
    const long long count = nCount;
    const long long end = at + count - 1;
    bool bLost = false;
    const BOOL bChanged = ChangeList(list, axis, [&](long long& f, long long& l, bool bRange) {
        if (bInsert) {
            f = Inserted(f, at, count);
            l = Inserted(l, at, count);
            return true;
        }
        bool bKept = false;
        // A kept reference whose distance between ends changed lost some of its lines. Example:
        // [3, 8] minus 5..6 becomes [3, 6], so the span shrinks from 5 to 3 and bLost is set.
        const long long nSpan = l - f;
        // Ends stored the wrong way round are moved one by one.
        if (bRange && f <= l)
            bKept = DeletedRange(f, l, at, end);
        else
            bKept = DeletedCell(f, at, end) && DeletedCell(l, at, end);
        if (!bKept || l - f != nSpan)
            bLost = true;
        return bKept;
    });
    if (bLost && pbLostLines != nullptr)
        *pbLostLines = TRUE;
    return bChanged;
}

// Only ranges in order whose last coordinate equals nLast grow. Example: [2, 5] with nLast 5 and
// nCount 3 becomes [2, 8]. Cells and reversed ranges stay as they are.
BOOL GrowFormulaRangesEndingAt(CFormulaTokenList& list, FormulaAxis axis, LONG nLast, LONG nCount)
{
    if (nLast < 0 || nCount <= 0)
        return FALSE;
    const long long last = nLast;
    return ChangeList(list, axis, [&](long long& f, long long& l, bool bRange) {
        if (bRange && f <= l && l == last)
            l += nCount;
        return true;
    });
}

// Moves one line from nFrom to nTo by taking it out and inserting it again. Example: with from 2
// and to 5, coordinate 2 becomes 5, 3..5 become 2..4, and 6 stays 6.
BOOL MoveFormulaReferences(CFormulaTokenList& list, FormulaAxis axis, LONG nFrom, LONG nTo)
{
    if (nFrom < 0 || nTo < 0 || nFrom == nTo)
        return FALSE;
    const long long from = nFrom;
    const long long to = nTo;
    return ChangeList(list, axis, [&](long long& f, long long& l, bool bRange) {
        if (!bRange || f > l || (f == from && l == from)) {
            // Single coordinates: the moved line's follow it, the others close up.
            for (long long* p : {&f, &l}) {
                if (*p == from)
                    *p = to;
                else
                    *p = Inserted(*p > from ? *p - 1 : *p, to, 1);
            }
            return true;
        }
        // The two-line-or-longer range drops the moved line and then makes room at nTo, so it
        // keeps its other lines but not the moved one. Example: [1, 4] with from 2 and to 6
        // becomes [1, 3].
        if (!DeletedRange(f, l, from, from))
            return false;
        f = Inserted(f, to, 1);
        l = Inserted(l, to, 1);
        return true;
    });
}

// Builds one run per axis; nTo is computed in long long, so a large offset reaches Fits in
// MoveFormulaBlockReferences instead of overflowing.
BOOL MoveFormulaBlockReferences(CFormulaTokenList& list, LONG nMinRow, LONG nMinColumn, LONG nMaxRow,
                                LONG nMaxColumn, LONG nRowOffset, LONG nColumnOffset)
{
    if (nMinRow < 0 || nMinColumn < 0 || nMinRow > nMaxRow || nMinColumn > nMaxColumn ||
        (nRowOffset == 0 && nColumnOffset == 0))
        return FALSE;
    auto run = [](LONG nMin, LONG nMax, LONG nOffset) {
        return FormulaLineRun{nMin, static_cast<long long>(nMin) + nOffset, nMax - nMin + 1};
    };
    return MoveFormulaBlockReferences(list, {run(nMinRow, nMaxRow, nRowOffset)},
                                      {run(nMinColumn, nMaxColumn, nColumnOffset)});
}

namespace {

// Where a line of the runs lands; false for a line outside them.
bool LandingOf(const FormulaLineRuns& runs, long long line, long long& to)
{
    auto after = std::upper_bound(runs.begin(), runs.end(), line,
                                  [](long long x, const FormulaLineRun& run) { return x < run.nFrom; });
    if (after == runs.begin())
        return false;
    const FormulaLineRun& run = *(after - 1);
    if (line >= static_cast<long long>(run.nFrom) + run.nCount)
        return false;
    to = run.nTo + (line - run.nFrom);
    return true;
}

}  // namespace

BOOL MoveFormulaBlockReferences(CFormulaTokenList& list, const FormulaLineRuns& rows, const FormulaLineRuns& columns)
{
    if (rows.empty() || columns.empty())
        return FALSE;
    BOOL bChanged = FALSE;
    for (CFormulaToken& token : list) {
        CFormulaOperandObject* pOperand = token.GetOperand();
        if (pOperand == nullptr || !IsReference(*pOperand) || IsInvalidFormulaReference(*pOperand))
            continue;
        FormulaReference& ref = pOperand->ref;
        const bool bRange = pOperand->nKind == FORMULA_OPERAND_RANGE;
        // References with a nonzero marker on any end they use are left as they are.
        if (ref.byFirstRowMarker != 0 || ref.byFirstColumnMarker != 0 ||
            (bRange && (ref.byLastRowMarker != 0 || ref.byLastColumnMarker != 0)))
            continue;
        long long r[2] = {0, 0}, c[2] = {0, 0};
        // A reference moves only when every end lands in the runs on both axes; one partly outside
        // keeps its coordinates.
        if (!LandingOf(rows, ref.nFirstRow, r[0]) || !LandingOf(columns, ref.nFirstColumn, c[0]))
            continue;
        if (bRange && (!LandingOf(rows, ref.nLastRow, r[1]) || !LandingOf(columns, ref.nLastColumn, c[1])))
            continue;
        if (r[0] == ref.nFirstRow && c[0] == ref.nFirstColumn &&
            (!bRange || (r[1] == ref.nLastRow && c[1] == ref.nLastColumn)))
            continue;
        // The flag is set before the fit check because invalidation is also a change.
        bChanged = TRUE;
        if (!Fits(r[0]) || !Fits(c[0]) || (bRange && (!Fits(r[1]) || !Fits(c[1])))) {
            MakeFormulaReferenceInvalid(*pOperand);
            continue;
        }
        ref.nFirstRow = static_cast<LONG>(r[0]);
        ref.nFirstColumn = static_cast<LONG>(c[0]);
        if (bRange) {
            ref.nLastRow = static_cast<LONG>(r[1]);
            ref.nLastColumn = static_cast<LONG>(c[1]);
        }
    }
    return bChanged;
}

// newPos must be a permutation of 0..n - 1, and the last line must not pass INT_MAX; otherwise
// m_newPos stays empty and Apply returns FALSE.
CFormulaLineOrder::CFormulaLineOrder(LONG nFirst, const std::vector<int>& newPos)
{
    const std::size_t n = newPos.size();
    if (nFirst < 0 || n == 0 || static_cast<long long>(nFirst) + static_cast<long long>(n) - 1 > INT_MAX)
        return;
    std::vector<char> seen(n, 0);
    for (int pos : newPos) {
        if (pos < 0 || static_cast<std::size_t>(pos) >= n || seen[static_cast<std::size_t>(pos)] != 0)
            return;
        seen[static_cast<std::size_t>(pos)] = 1;
    }
    m_nFirst = nFirst;
    m_newPos = newPos;
    // A bottom-up segment tree: leaf i sits at n + i, and node i covers nodes 2i and 2i + 1,
    // holding their minimum and maximum new positions.
    m_low.assign(2 * n, 0);
    m_high.assign(2 * n, 0);
    for (std::size_t i = 0; i < n; ++i)
        m_low[n + i] = m_high[n + i] = newPos[i];
    for (std::size_t i = n - 1; i > 0; --i) {
        m_low[i] = std::min(m_low[2 * i], m_low[2 * i + 1]);
        m_high[i] = std::max(m_high[2 * i], m_high[2 * i + 1]);
    }
}

void CFormulaLineOrder::Span(std::size_t first, std::size_t last, int& nLow, int& nHigh) const
{
    const std::size_t n = m_newPos.size();
    nLow = INT_MAX;
    nHigh = INT_MIN;
    // Walks the half-open leaf interval [first + n, last + n + 1) up the tree, taking whole nodes
    // at its odd edges.
    for (std::size_t l = first + n, r = last + n + 1; l < r; l >>= 1, r >>= 1) {
        if ((l & 1) != 0) {
            nLow = std::min(nLow, m_low[l]);
            nHigh = std::max(nHigh, m_high[l]);
            ++l;
        }
        if ((r & 1) != 0) {
            --r;
            nLow = std::min(nLow, m_low[r]);
            nHigh = std::max(nHigh, m_high[r]);
        }
    }
}

BOOL CFormulaLineOrder::Apply(CFormulaTokenList& list, FormulaAxis axis, BOOL* pbKeptPlace) const
{
    if (m_newPos.empty())
        return FALSE;
    const long long a = m_nFirst;
    const long long b = m_nFirst + static_cast<long long>(m_newPos.size()) - 1;
    auto follow = [&](long long x) {
        return x >= a && x <= b ? a + m_newPos[static_cast<std::size_t>(x - a)] : x;
    };
    bool bKept = false;
    const BOOL bChanged = ChangeList(list, axis, [&](long long& f, long long& l, bool bRange) {
        // Single coordinates (and a range of one line, or ends stored the
        // wrong way round) follow their lines.
        if (!bRange || f >= l) {
            f = follow(f);
            l = follow(l);
            return true;
        }
        // Wholly outside the reordered lines, or holding all of them: the
        // same lines as before.
        if (l < a || f > b || (f <= a && l >= b))
            return true;
        const long long p = std::max(f, a);
        const long long q = std::min(l, b);
        int nLow = 0;
        int nHigh = 0;
        Span(static_cast<std::size_t>(p - a), static_cast<std::size_t>(q - a), nLow, nHigh);
        // The q - p + 1 positions are distinct, so they are contiguous exactly when high - low
        // equals q - p. With newPos {2, 0, 1}, [10, 11] reads positions 2 and 0, which are not
        // contiguous, while [11, 12] reads 0 and 1 and becomes [10, 11].
        const bool bTogether = static_cast<long long>(nHigh) - nLow == q - p;
        // Lines outside the reordered ones are only met when the lines
        // inside land at that edge.
        const bool bMeetsAbove = f >= a || nLow == 0;
        const bool bMeetsBelow = l <= b || a + nHigh == b;
        if (bTogether && bMeetsAbove && bMeetsBelow) {
            f = f < a ? f : a + nLow;
            l = l > b ? l : a + nHigh;
        } else {
            // A range whose lines scatter keeps its coordinates and is reported through
            // *pbKeptPlace, which is only ever set to TRUE.
            bKept = true;
        }
        return true;
    });
    if (bKept && pbKeptPlace != nullptr)
        *pbKeptPlace = TRUE;
    return bChanged;
}

// Ends marked FORMULA_OWN_POSITION_MARKER take the formula's own row or column. The result is
// FALSE when any cell equals (nRow, nColumn) or any ordered range contains it.
BOOL PlaceFormulaReferences(CFormulaTokenList& list, LONG nRow, LONG nColumn)
{
    BOOL bReadsItself = FALSE;
    for (CFormulaToken& token : list) {
        CFormulaOperandObject* pOperand = token.GetOperand();
        if (pOperand == nullptr || !IsReference(*pOperand) || IsInvalidFormulaReference(*pOperand))
            continue;
        FormulaReference& ref = pOperand->ref;
        if (ref.byFirstRowMarker == FORMULA_OWN_POSITION_MARKER)
            ref.nFirstRow = nRow;
        if (ref.byFirstColumnMarker == FORMULA_OWN_POSITION_MARKER)
            ref.nFirstColumn = nColumn;
        if (pOperand->nKind == FORMULA_OPERAND_CELL) {
            if (ref.nFirstRow == nRow && ref.nFirstColumn == nColumn)
                bReadsItself = TRUE;
            continue;
        }
        if (ref.byLastRowMarker == FORMULA_OWN_POSITION_MARKER)
            ref.nLastRow = nRow;
        if (ref.byLastColumnMarker == FORMULA_OWN_POSITION_MARKER)
            ref.nLastColumn = nColumn;
        // Every valid range is ordered here, with or without markers, before the containment
        // check.
        if (OrderFormulaRange(ref, nRow, nColumn))
            bReadsItself = TRUE;
    }
    return bReadsItself ? FALSE : TRUE;
}

// Each swap moves a marker together with its coordinate. Example: first row 7 and last row 3
// become 3 and 7, with the two row markers exchanged.
BOOL OrderFormulaRange(FormulaReference& ref, LONG nRow, LONG nColumn)
{
    if (ref.nLastRow < ref.nFirstRow) {
        std::swap(ref.nFirstRow, ref.nLastRow);
        std::swap(ref.byFirstRowMarker, ref.byLastRowMarker);
    }
    if (ref.nLastColumn < ref.nFirstColumn) {
        std::swap(ref.nFirstColumn, ref.nLastColumn);
        std::swap(ref.byFirstColumnMarker, ref.byLastColumnMarker);
    }
    return ref.nFirstRow <= nRow && nRow <= ref.nLastRow && ref.nFirstColumn <= nColumn && nColumn <= ref.nLastColumn
               ? TRUE
               : FALSE;
}
