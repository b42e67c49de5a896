#include "cellcontent/formula/FormulaLineChanges.h"

#include <algorithm>
#include <climits>

namespace {

// The ends of one kind along one axis, in rising order, following the
// changes. An end's value is the boundary it stands for: the first end of a
// range is its first line (the boundary before it), the last end is its last
// line plus one (the boundary after it). The values live in a Fenwick tree
// of their differences, all of them >= 0: a change moves every end from some
// index on (one update), or closes the ends inside a deleted span onto one
// value (their differences become 0 and stay so: two ends of one kind that
// met are never told apart again).
class EndFollower {
public:
    // sorted: distinct values >= 0 in rising order. bFirst: first ends, which
    // lines inserted right at them push on; else last ends, which lines
    // inserted right at them leave in place.
    EndFollower(const std::vector<long long>& sorted, bool bFirst)
        : m_bFirst(bFirst), m_n(sorted.size()), m_diff(sorted.size()), m_tree(sorted.size() + 1, 0),
          m_next(sorted.size() + 1)
    {
        for (std::size_t i = 0; i < m_n; ++i)
            m_diff[i] = i == 0 ? sorted[0] : sorted[i] - sorted[i - 1];
        for (std::size_t i = 1; i <= m_n; ++i) {
            m_tree[i] += m_diff[i - 1];
            const std::size_t parent = i + (i & (~i + 1));
            if (parent <= m_n)
                m_tree[parent] += m_tree[i];
        }
        for (std::size_t i = 0; i <= m_n; ++i)
            m_next[i] = i;
        m_top = 1;
        while (m_top * 2 <= m_n)
            m_top *= 2;
    }

    void Insert(long long nAt, long long nCount)
    {
        const std::size_t i = FirstAtLeast(m_bFirst ? nAt : nAt + 1);
        if (i < m_n)
            Add(i, nCount);
    }

    // The boundaries nAt .. nAt + nCount close onto nAt; those after move back.
    void Delete(long long nAt, long long nCount)
    {
        const std::size_t first = FirstAtLeast(nAt);
        if (first >= m_n)
            return;
        const std::size_t after = FirstAtLeast(nAt + nCount + 1);
        if (first == after) {
            Add(first, -nCount);
            return;
        }
        const long long nAfter = after < m_n ? ValueAt(after) : 0;
        Add(first, nAt - ValueAt(first));
        for (std::size_t j = NextApart(first + 1); j < after; j = NextApart(j + 1)) {
            Add(j, -m_diff[j]);
            m_next[j] = j + 1;
        }
        if (after < m_n)
            Add(after, nAfter - nCount - nAt - m_diff[after]);
    }

    // The values now, in the order they were given.
    std::vector<long long> Values() const
    {
        std::vector<long long> values(m_n);
        long long sum = 0;
        for (std::size_t i = 0; i < m_n; ++i) {
            sum += m_diff[i];
            values[i] = sum;
        }
        return values;
    }

private:
    // The first index whose value is at least t; m_n when none is.
    std::size_t FirstAtLeast(long long t) const
    {
        std::size_t pos = 0;
        long long rest = t;
        for (std::size_t step = m_n == 0 ? 0 : m_top; step > 0; step >>= 1) {
            if (pos + step <= m_n && m_tree[pos + step] < rest) {
                pos += step;
                rest -= m_tree[pos];
            }
        }
        return pos;
    }

    long long ValueAt(std::size_t i) const
    {
        long long sum = 0;
        for (std::size_t k = i + 1; k > 0; k -= k & (~k + 1))
            sum += m_tree[k];
        return sum;
    }

    void Add(std::size_t i, long long delta)
    {
        if (delta == 0)
            return;
        m_diff[i] += delta;
        for (std::size_t k = i + 1; k <= m_n; k += k & (~k + 1))
            m_tree[k] += delta;
    }

    // The first index from i on whose difference is not 0 (m_n past the end).
    std::size_t NextApart(std::size_t i)
    {
        std::size_t root = i;
        while (m_next[root] != root)
            root = m_next[root];
        while (m_next[i] != root) {
            const std::size_t next = m_next[i];
            m_next[i] = root;
            i = next;
        }
        return root;
    }

    bool m_bFirst;
    std::size_t m_n;
    std::size_t m_top = 1;
    std::vector<long long> m_diff;
    std::vector<long long> m_tree;       // 1-based
    std::vector<std::size_t> m_next;     // towards the next difference that is not 0
};

bool IsReference(const CFormulaOperandObject& operand)
{
    return operand.nKind == FORMULA_OPERAND_CELL || operand.nKind == FORMULA_OPERAND_RANGE;
}

// The lines a reference names along one axis: one span [first, last] for a
// range in order, a span of one line per coordinate otherwise (a single
// cell, or a range stored the wrong way round, whose ends move one by one).
struct Spans {
    long long first[2];
    long long last[2];
    int count;
};

Spans SpansOf(const CFormulaOperandObject& operand, FormulaAxis axis)
{
    const FormulaReference& ref = operand.ref;
    const bool bRows = axis == FORMULA_AXIS_ROWS;
    const long long f = bRows ? ref.nFirstRow : ref.nFirstColumn;
    if (operand.nKind != FORMULA_OPERAND_RANGE)
        return Spans{{f, 0}, {f, 0}, 1};
    const long long l = bRows ? ref.nLastRow : ref.nLastColumn;
    if (f <= l)
        return Spans{{f, 0}, {l, 0}, 1};
    return Spans{{f, l}, {f, l}, 2};
}

// The ends of one axis, sorted, and where the changes put them.
struct AxisEnds {
    std::vector<long long> first, last;      // values before (last: line + 1)
    std::vector<long long> firstNow, lastNow;

    static long long Find(const std::vector<long long>& from, const std::vector<long long>& to, long long value)
    {
        return to[static_cast<std::size_t>(std::lower_bound(from.begin(), from.end(), value) - from.begin())];
    }
    // A span after the changes; false when all its lines went.
    bool Follow(long long& f, long long& l) const
    {
        const long long fNow = Find(first, firstNow, f);
        const long long lNow = Find(last, lastNow, l + 1) - 1;
        if (fNow > lNow)
            return false;
        f = fNow;
        l = lNow;
        return true;
    }
};

void SortUnique(std::vector<long long>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

void CFormulaLineChanges::FollowEnds(FormulaAxis axis, std::vector<long long>& first,
                                     std::vector<long long>& last) const
{
    EndFollower firstEnds(first, true);
    EndFollower lastEnds(last, false);
    for (const Change& change : m_changes) {
        if (change.axis != axis)
            continue;
        if (change.bInsert) {
            firstEnds.Insert(change.nAt, change.nCount);
            lastEnds.Insert(change.nAt, change.nCount);
        } else {
            firstEnds.Delete(change.nAt, change.nCount);
            lastEnds.Delete(change.nAt, change.nCount);
        }
    }
    first = firstEnds.Values();
    last = lastEnds.Values();
}

void CFormulaLineChanges::Add(FormulaAxis axis, LONG nAt, LONG nCount, BOOL bInsert)
{
    if (nAt < 0 || nCount <= 0)
        return;
    m_changes.push_back({axis, nAt, nCount, bInsert});
    ++m_nChanges[axis];
    if (bInsert)
        m_nInserted[axis] += nCount;
}

void CFormulaLineChanges::Apply(const std::vector<CFormulaTokenList*>& lists, std::vector<bool>* pChanged) const
{
    if (pChanged != nullptr)
        pChanged->assign(lists.size(), false);
    if (m_changes.empty())
        return;

    // A list with a coordinate that the insertions could carry past the
    // largest index a stored form holds goes change by change, so that it
    // becomes invalid just where that would happen; the others together.
    const long long kLargest = INT_MAX;
    std::vector<bool> together(lists.size(), false);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (lists[i] == nullptr)
            continue;
        bool bNear = false;
        for (CFormulaToken& token : *lists[i]) {
            const CFormulaOperandObject* pOperand = token.GetOperand();
            if (pOperand == nullptr || !IsReference(*pOperand) || IsInvalidFormulaReference(*pOperand))
                continue;
            for (int axis = 0; axis < 2; ++axis) {
                const Spans spans = SpansOf(*pOperand, static_cast<FormulaAxis>(axis));
                for (int k = 0; k < spans.count; ++k)
                    bNear = bNear || spans.last[k] > kLargest - m_nInserted[axis];
            }
        }
        if (!bNear) {
            together[i] = true;
            continue;
        }
        bool bChanged = false;
        for (const Change& change : m_changes)
            bChanged = ShiftFormulaReferences(*lists[i], change.axis, change.nAt, change.nCount, change.bInsert) ||
                       bChanged;
        if (pChanged != nullptr)
            (*pChanged)[i] = bChanged;
    }

    AxisEnds ends[2];
    const bool bAxisChanges[2] = {HasChanges(FORMULA_AXIS_ROWS), HasChanges(FORMULA_AXIS_COLUMNS)};
    for (int axis = 0; axis < 2; ++axis) {
        if (!bAxisChanges[axis])
            continue;
        AxisEnds& e = ends[axis];
        for (std::size_t i = 0; i < lists.size(); ++i) {
            if (!together[i])
                continue;
            for (CFormulaToken& token : *lists[i]) {
                const CFormulaOperandObject* pOperand = token.GetOperand();
                if (pOperand == nullptr || !IsReference(*pOperand) || IsInvalidFormulaReference(*pOperand))
                    continue;
                const Spans spans = SpansOf(*pOperand, static_cast<FormulaAxis>(axis));
                for (int k = 0; k < spans.count; ++k) {
                    e.first.push_back(spans.first[k]);
                    e.last.push_back(spans.last[k] + 1);
                }
            }
        }
        SortUnique(e.first);
        SortUnique(e.last);
        e.firstNow = e.first;
        e.lastNow = e.last;
        FollowEnds(static_cast<FormulaAxis>(axis), e.firstNow, e.lastNow);
    }

    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (!together[i])
            continue;
        bool bChanged = false;
        for (CFormulaToken& token : *lists[i]) {
            CFormulaOperandObject* pOperand = token.GetOperand();
            if (pOperand == nullptr || !IsReference(*pOperand) || IsInvalidFormulaReference(*pOperand))
                continue;
            FormulaReference moved = pOperand->ref;
            bool bKept = true;
            for (int axis = 0; axis < 2 && bKept; ++axis) {
                if (!bAxisChanges[axis])
                    continue;
                Spans spans = SpansOf(*pOperand, static_cast<FormulaAxis>(axis));
                for (int k = 0; k < spans.count && bKept; ++k)
                    bKept = ends[axis].Follow(spans.first[k], spans.last[k]);
                if (!bKept)
                    break;
                LONG& f = axis == FORMULA_AXIS_ROWS ? moved.nFirstRow : moved.nFirstColumn;
                LONG& l = axis == FORMULA_AXIS_ROWS ? moved.nLastRow : moved.nLastColumn;
                f = static_cast<LONG>(spans.first[0]);
                if (pOperand->nKind == FORMULA_OPERAND_RANGE)
                    l = static_cast<LONG>(spans.count == 1 ? spans.last[0] : spans.first[1]);
            }
            if (!bKept) {
                MakeFormulaReferenceInvalid(*pOperand);
                bChanged = true;
                continue;
            }
            const FormulaReference& was = pOperand->ref;
            if (moved.nFirstRow != was.nFirstRow || moved.nFirstColumn != was.nFirstColumn ||
                moved.nLastRow != was.nLastRow || moved.nLastColumn != was.nLastColumn) {
                pOperand->ref = moved;
                bChanged = true;
            }
        }
        if (pChanged != nullptr)
            (*pChanged)[i] = bChanged;
    }
}

std::vector<long long> CFormulaLineChanges::FollowLines(FormulaAxis axis, LONG nFirst, LONG nCount) const
{
    std::vector<long long> lines;
    if (nFirst < 0 || nCount <= 0)
        return lines;
    const std::size_t n = static_cast<std::size_t>(nCount);
    std::vector<long long> first(n), last(n);
    for (std::size_t k = 0; k < n; ++k) {
        first[k] = static_cast<long long>(nFirst) + static_cast<long long>(k);
        last[k] = first[k] + 1;
    }
    FollowEnds(axis, first, last);
    lines.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        lines[k] = first[k] < last[k] ? first[k] : -1;
    return lines;
}
