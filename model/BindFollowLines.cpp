// Binds following inserted and deleted rows and columns: what a bind holds by
// line index (its start, its fields' cells, its caption column, the rows its
// last fill wrote) keeps naming the same lines, so the next fill writes where
// the last one did and never over lines inserted above it.
#include "model/BindInfoList.h"

#include <algorithm>

namespace {

// A line after nCount lines were inserted at nFirst (nCount > 0) or -nCount
// deleted from nFirst: -1 for a deleted line; unset (negative) lines stay.
int LineAfter(int line, int nFirst, int nCount)
{
    if (line < 0 || line < nFirst)
        return line;
    if (nCount > 0)
        return line + nCount;
    if (line >= nFirst - nCount)
        return line + nCount;
    return -1;
}

// A line that moves with its neighbours and is never dropped: a deleted line
// gives the line that now stands in its place.
int LineOrNext(int line, int nFirst, int nCount)
{
    const int after = LineAfter(line, nFirst, nCount);
    return after < 0 && line >= 0 ? nFirst : after;
}

}  // namespace

void CBindInfo::FollowLines(bool bRows, int nFirst, int nCount, const CBindInfo* pBody, int nBodyAddedBefore,
                            int nFixedRows)
{
    if (nCount == 0)
        return;
    // A bottom bind after a body writes its field at the field's row plus the
    // rows the body's fill added: the row it writes is what follows the lines.
    const bool belowBody = bRows && FillType == BFT_BOTTOM && pBody != nullptr;
    const int offsetBefore = belowBody ? nBodyAddedBefore : 0;
    const int offsetAfter = belowBody ? pBody->RowsAdded() : 0;

    // A start left unset means the first row below the fixed rows; once
    // lines move before it, the bind keeps its rows by an explicit start.
    int start = nFillStartRow;
    if (bRows && start < 0 && m_pGrid != nullptr)
        start = nFixedRows;
    // The rows the last fill of a body wrote: [start, start + count); rows
    // inserted at its end stand outside them, between them and the empty
    // row the fill left.
    const bool filled = bRows && FillType == BFT_BODY && m_nFillCount > 0 && start >= 0;
    const int leftRow = filled && m_nLeftRowGap >= 0 ? start + m_nFillCount + m_nLeftRowGap : -1;
    if (filled) {
        const int first = start;
        const int end = first + m_nFillCount;
        if (nCount > 0) {
            if (nFirst > first && nFirst < end)
                m_nFillCount += nCount;
        } else {
            const int cut = std::min(end, nFirst - nCount) - std::max(first, nFirst);
            if (cut > 0) {
                m_nFillCount -= cut;
                m_nFilledRows = std::max(0, std::min(m_nFilledRows, m_nFillCount));
            }
        }
    }
    if (bRows) {
        const int moved = LineOrNext(start, nFirst, nCount);
        if (nFillStartRow >= 0 || moved != start)
            nFillStartRow = moved;
        if (leftRow >= 0) {
            const int leftAfter = LineAfter(leftRow, nFirst, nCount);
            m_nLeftRowGap = leftAfter < 0 ? -1 : leftAfter - (moved + m_nFillCount);
        }
        // The template's types of the cells the last fill wrote go with
        // their rows.
        if (start >= 0 && !m_templateTypes.empty()) {
            std::map<std::pair<int, int>, int> types;
            for (const auto& entry : m_templateTypes) {
                const int row = LineAfter(start + entry.first.first, nFirst, nCount);
                if (row >= moved)
                    types[std::make_pair(row - moved, entry.first.second)] = entry.second;
            }
            m_templateTypes.swap(types);
        }
    } else {
        nFillStartCol = LineOrNext(nFillStartCol, nFirst, nCount);
        m_groupRow.nGroupNameDefCol = LineAfter(m_groupRow.nGroupNameDefCol, nFirst, nCount);
        // The template's types of the cells the last fill wrote go with
        // their columns; a deleted column's go with it.
        std::map<std::pair<int, int>, int> types;
        for (const auto& entry : m_templateTypes) {
            const int col = LineAfter(entry.first.second, nFirst, nCount);
            if (col >= 0)
                types[std::make_pair(entry.first.first, col)] = entry.second;
        }
        m_templateTypes.swap(types);
    }

    // Each field's cell. A body bind writes its fields in the rows of its
    // records, so only their columns name a cell of their own there.
    const bool rowsNameCells = FillType != BFT_BODY;
    for (int i = m_fields.GetCount() - 1; i >= 0; --i) {
        CBindFieldInfo field;
        if (!m_fields.GetField(i, field))
            continue;
        if (bRows) {
            if (field.nRow < 0)
                continue;
            const int written = field.nRow + offsetBefore;
            const int after = rowsNameCells ? LineAfter(written, nFirst, nCount) : LineOrNext(written, nFirst, nCount);
            if (after < 0) {
                m_fields.DeleteField(i);
                continue;
            }
            field.nRow = std::max(0, after - offsetAfter);
        } else {
            if (field.nCol < 0)
                continue;
            const int after = LineAfter(field.nCol, nFirst, nCount);
            if (after < 0) {
                m_fields.DeleteField(i);
                continue;
            }
            field.nCol = after;
        }
        m_fields.SetField(i, field);
    }
}

void CBindInfoList::FollowLines(bool bRows, int nFirst, int nCount, int nFixedRows)
{
    if (nCount == 0)
        return;
    // The body each bind follows, linked by the object or by name alike.
    std::vector<const CBindInfo*> bodies;
    bodies.reserve(m_binds.size());
    for (const std::unique_ptr<CBindInfo>& pBind : m_binds)
        bodies.push_back(BodyOf(*pBind));
    // A running fill places itself and the bottom binds it feeds.
    auto placedByFill = [this, &bodies](size_t i) {
        for (const CBindInfo* pFilling : m_filling) {
            if (m_binds[i].get() == pFilling || (bodies[i] != nullptr && bodies[i] == pFilling))
                return true;
        }
        return false;
    };
    // Bodies first: a bottom bind counts its rows below the rows its body's
    // fill added, as they stand after the change.
    std::vector<int> addedBefore;
    addedBefore.reserve(m_binds.size());
    for (const std::unique_ptr<CBindInfo>& pBind : m_binds)
        addedBefore.push_back(pBind->RowsAdded());
    auto bodyAddedBefore = [&](const CBindInfo* pBody) {
        for (size_t i = 0; i < m_binds.size(); ++i) {
            if (m_binds[i].get() == pBody)
                return addedBefore[i];
        }
        return 0;
    };
    for (size_t i = 0; i < m_binds.size(); ++i) {
        if (bodies[i] == nullptr && !placedByFill(i))
            m_binds[i]->FollowLines(bRows, nFirst, nCount, nullptr, 0, nFixedRows);
    }
    for (size_t i = 0; i < m_binds.size(); ++i) {
        if (bodies[i] != nullptr && !placedByFill(i))
            m_binds[i]->FollowLines(bRows, nFirst, nCount, bodies[i], bodyAddedBefore(bodies[i]), nFixedRows);
    }
}

void CBindInfoList::BodyLeftItsRow(const CBindInfo& body)
{
    for (const std::unique_ptr<CBindInfo>& pBind : m_binds) {
        if (BodyOf(*pBind) != &body)
            continue;
        CBindFieldInfoList& fields = pBind->GetFieldList();
        for (int i = 0; i < fields.GetCount(); ++i) {
            CBindFieldInfo field;
            if (fields.GetField(i, field) && field.nRow >= 0) {
                field.nRow += 1;
                fields.SetField(i, field);
            }
        }
    }
}

CBindInfo* CBindInfoList::BodyOf(const CBindInfo& bind) const
{
    if (bind.FillType != BFT_BOTTOM)
        return nullptr;
    CBindInfo* pLinked = bind.GetBodyBind();
    if (pLinked != nullptr && pLinked != &bind && Contains(pLinked))
        return pLinked;
    CBindInfo* pNamed = GetBind(bind.GetBodyBindName());
    return pNamed != &bind ? pNamed : nullptr;
}

void CBindInfoList::RetargetLine(bool bRows, int nSource, int nTarget)
{
    if (IsFilling())
        return;
    // A bind's start begins a run of lines: it stays with the run, not with
    // the one line moved away from it.
    for (const std::unique_ptr<CBindInfo>& pBind : m_binds) {
        CBindInfo& bind = *pBind;
        if (!bRows && bind.GetGroupRowInfo().nGroupNameDefCol == nSource)
            bind.GetGroupRowInfo().nGroupNameDefCol = nTarget;
        CBindFieldInfoList& fields = bind.GetFieldList();
        for (int i = 0; i < fields.GetCount(); ++i) {
            CBindFieldInfo field;
            if (!fields.GetField(i, field) || (bRows ? field.nRow : field.nCol) != nSource)
                continue;
            (bRows ? field.nRow : field.nCol) = nTarget;
            fields.SetField(i, field);
        }
    }
}
