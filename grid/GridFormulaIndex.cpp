/*
 * Keeps one entry per formula cell in a vector indexed by id, with a hash map from position to id
 * and two reverse tables built from the entries' references: single-cell readers keyed by cell,
 * and range readers in a list with a common bounding box. Set fills or re-records an entry and
 * adds its references to the reverse tables; Remove takes them out and puts the id on a free list.
 * InvalidateReaders drops the reverse tables, and while they are dropped, adding and removing
 * readers does nothing; EnsureReaders rebuilds them once, at the next ReadersOf. A counter with
 * one mark per id keeps query results free of repeats.
 */
#include "grid/GridFormulaIndex.h"

#include "cellcontent/formula/FormulaReferences.h"

#include <algorithm>

namespace {

// Row first, then column; the sort in Extract, the binary search in Reads and the order of
// FormulasIn all use this one ordering.
bool PosLess(const CGridCellPos& a, const CGridCellPos& b)
{
    return a.row != b.row ? a.row < b.row : a.col < b.col;
}

}  // namespace

int CGridFormulaIndex::Find(const CGridCellPos& pos) const
{
    auto it = m_byPos.find(Key(pos));
    return it != m_byPos.end() ? it->second : -1;
}

void CGridFormulaIndex::Extract(Entry& entry, const CFormulaTokenList& list)
{
    // Tokens with no operand and invalid references are skipped. A range's corners are put in
    // order, so rows 5..2 and columns 3..1 become (2,1)-(5,3). Cells are sorted and repeats
    // dropped so that Reads can search them; ranges keep their repeats.
    entry.cells.clear();
    entry.ranges.clear();
    for (const CFormulaToken& token : list) {
        const CFormulaOperandObject* pOperand = token.GetOperand();
        if (pOperand == nullptr || IsInvalidFormulaReference(*pOperand))
            continue;
        const FormulaReference& ref = pOperand->ref;
        if (pOperand->nKind == FORMULA_OPERAND_CELL) {
            entry.cells.push_back(CGridCellPos(ref.nFirstRow, ref.nFirstColumn));
        } else if (pOperand->nKind == FORMULA_OPERAND_RANGE) {
            entry.ranges.push_back(CGridCellRange(std::min(ref.nFirstRow, ref.nLastRow),
                                                  std::min(ref.nFirstColumn, ref.nLastColumn),
                                                  std::max(ref.nFirstRow, ref.nLastRow),
                                                  std::max(ref.nFirstColumn, ref.nLastColumn)));
        }
    }
    std::sort(entry.cells.begin(), entry.cells.end(), PosLess);
    entry.cells.erase(std::unique(entry.cells.begin(), entry.cells.end()), entry.cells.end());
}

int CGridFormulaIndex::Set(const CGridCellPos& pos, const void* pCell, unsigned long long nStamp,
                           const CFormulaTokenList& list)
{
    int nId = Find(pos);
    if (nId >= 0) {
        Entry& entry = m_entries[static_cast<size_t>(nId)];
        // Same cell object and same stamp: the references cannot have changed, so the readers and
        // the epoch are left alone.
        if (entry.pCell == pCell && entry.nStamp == nStamp)
            return nId;
        // The old references leave the reverse tables before Extract replaces them; otherwise the
        // readers would keep this id under cells it no longer reads.
        RemoveReaders(nId);
    } else {
        // A freed id is reused, the last freed first; only a new entry gets a new registration
        // order, so a re-recorded entry keeps its place in IdsInOrder.
        if (!m_freeIds.empty()) {
            nId = m_freeIds.back();
            m_freeIds.pop_back();
        } else {
            nId = static_cast<int>(m_entries.size());
            m_entries.emplace_back();
        }
        Entry& entry = m_entries[static_cast<size_t>(nId)];
        entry.pos = pos;
        entry.bLive = true;
        entry.nOrder = m_nNextOrder++;
        m_byPos[Key(pos)] = nId;
        ++m_nLive;
    }
    Entry& entry = m_entries[static_cast<size_t>(nId)];
    entry.pCell = pCell;
    entry.nStamp = nStamp;
    Extract(entry, list);
    AddReaders(nId);
    ++m_nEpoch;
    return nId;
}

void CGridFormulaIndex::Remove(int nId)
{
    // Out-of-range and dead ids are ignored, so removing twice does nothing.
    if (nId < 0 || nId >= GetCapacity() || !m_entries[static_cast<size_t>(nId)].bLive)
        return;
    RemoveReaders(nId);
    Entry& entry = m_entries[static_cast<size_t>(nId)];
    auto it = m_byPos.find(Key(entry.pos));
    // The position mapping is erased only while it still names this id.
    if (it != m_byPos.end() && it->second == nId)
        m_byPos.erase(it);
    // A default Entry clears bLive and frees the reference vectors.
    entry = Entry();
    m_freeIds.push_back(nId);
    --m_nLive;
    ++m_nEpoch;
}

void CGridFormulaIndex::Clear()
{
    // Ids start again from 0, but m_nNextOrder goes on counting and the epoch still moves.
    m_entries.clear();
    m_freeIds.clear();
    m_nLive = 0;
    m_byPos.clear();
    m_cellReaders.clear();
    m_rangeReaders.clear();
    m_nDeadRanges = 0;
    m_rangeBounds.Set();
    m_bReadersDirty = false;
    ++m_nEpoch;
}

void CGridFormulaIndex::InvalidateReaders()
{
    m_cellReaders.clear();
    m_rangeReaders.clear();
    m_nDeadRanges = 0;
    m_rangeBounds.Set();
    // Slots index the range list just emptied, so every entry's slots must go with it.
    for (Entry& entry : m_entries)
        entry.rangeSlots.clear();
    m_bReadersDirty = true;
}

void CGridFormulaIndex::RebuildPositions()
{
    m_byPos.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // When two live entries land on one position, the higher id keeps the mapping.
        if (m_entries[i].bLive)
            m_byPos[Key(m_entries[i].pos)] = static_cast<int>(i);
    }
    ++m_nEpoch;
}

// --- the reverse tables ----------------------------------------------------------------

void CGridFormulaIndex::AddReaders(int nId)
{
    // While the tables are dropped, nothing is added; EnsureReaders adds every live entry later.
    if (m_bReadersDirty)
        return;
    Entry& entry = m_entries[static_cast<size_t>(nId)];
    for (const CGridCellPos& cell : entry.cells)
        m_cellReaders[Key(cell)].push_back(nId);
    entry.rangeSlots.clear();
    for (const CGridCellRange& range : entry.ranges) {
        // The slot is the index the reader gets by the push that follows.
        entry.rangeSlots.push_back(static_cast<int>(m_rangeReaders.size()));
        m_rangeReaders.push_back({range, nId});
        // The bounds only grow; removals never shrink them, so they can cover more than the live
        // ranges until the tables are rebuilt.
        if (m_rangeBounds.IsNone()) {
            m_rangeBounds = range;
        } else {
            m_rangeBounds.SetMinRow(std::min(m_rangeBounds.GetMinRow(), range.GetMinRow()));
            m_rangeBounds.SetMinCol(std::min(m_rangeBounds.GetMinCol(), range.GetMinCol()));
            m_rangeBounds.SetMaxRow(std::max(m_rangeBounds.GetMaxRow(), range.GetMaxRow()));
            m_rangeBounds.SetMaxCol(std::max(m_rangeBounds.GetMaxCol(), range.GetMaxCol()));
        }
    }
}

void CGridFormulaIndex::RemoveReaders(int nId)
{
    if (m_bReadersDirty)
        return;
    Entry& entry = m_entries[static_cast<size_t>(nId)];
    for (const CGridCellPos& cell : entry.cells) {
        auto it = m_cellReaders.find(Key(cell));
        if (it == m_cellReaders.end())
            continue;
        std::vector<int>& ids = it->second;
        ids.erase(std::remove(ids.begin(), ids.end(), nId), ids.end());
        if (ids.empty())
            m_cellReaders.erase(it);
    }
    for (int nSlot : entry.rangeSlots) {
        // The slot is marked dead rather than erased, so the slot indices of other entries stay
        // valid.
        m_rangeReaders[static_cast<size_t>(nSlot)].nId = -1;
        // With 65 dead slots among 120, 65 > 64 and 130 > 120, so the tables are dropped and
        // rebuilt at the next query.
        ++m_nDeadRanges;
    }
    entry.rangeSlots.clear();
    // Mostly dead slots are swept out (and the bounds drawn in again).
    if (m_nDeadRanges > 64 && m_nDeadRanges * 2 > static_cast<int>(m_rangeReaders.size()))
        InvalidateReaders();
}

void CGridFormulaIndex::EnsureReaders()
{
    if (!m_bReadersDirty)
        return;
    // Cleared before the loop, since AddReaders returns at once while the flag is set.
    m_bReadersDirty = false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].bLive)
            AddReaders(static_cast<int>(i));
    }
}

unsigned CGridFormulaIndex::NewMark()
{
    // Marks grow with the entries, so any id below GetCapacity has one.
    if (m_marks.size() < m_entries.size())
        m_marks.resize(m_entries.size(), 0);
    // When the counter wraps to 0, every mark is reset and counting starts at 1, so an old mark
    // can never equal a new one.
    if (++m_nMark == 0) {
        std::fill(m_marks.begin(), m_marks.end(), 0);
        m_nMark = 1;
    }
    return m_nMark;
}

void CGridFormulaIndex::ReadersOf(const CGridCellPos& pos, std::vector<int>& ids)
{
    ids.clear();
    if (m_nLive == 0)
        return;
    EnsureReaders();
    auto it = m_cellReaders.find(Key(pos));
    // Outside the bounding box, no range reader can hold the cell and the list is not scanned.
    const bool bInRanges = !m_rangeBounds.IsNone() && m_rangeBounds.InRange(pos.row, pos.col);
    if (it == m_cellReaders.end() && !bInRanges)
        return;
    const unsigned mark = NewMark();
    auto take = [&](int nId) {
        unsigned& m = m_marks[static_cast<size_t>(nId)];
        if (m != mark) {
            m = mark;
            ids.push_back(nId);
        }
    };
    if (it != m_cellReaders.end()) {
        for (int nId : it->second)
            take(nId);
    }
    if (bInRanges) {
        // Every range reader is tested in turn; dead slots are skipped.
        for (const RangeReader& reader : m_rangeReaders) {
            if (reader.nId >= 0 && reader.range.InRange(pos.row, pos.col))
                take(reader.nId);
        }
    }
}

void CGridFormulaIndex::FormulasIn(const CGridCellRange& range, std::vector<int>& ids) const
{
    ids.clear();
    if (m_nLive == 0 || !range.IsValid())
        return;
    // A range with no more cells than live formulas is probed cell by cell, which already gives
    // row-then-column order; a 3x4 range with 100 live formulas costs 12 lookups. Otherwise every
    // entry is tested and the result sorted.
    if (range.GetCellCount() <= static_cast<long long>(m_nLive)) {
        for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
            for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
                const int nId = Find(CGridCellPos(row, col));
                if (nId >= 0)
                    ids.push_back(nId);
            }
        }
        return;
    }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.bLive && range.InRange(entry.pos.row, entry.pos.col))
            ids.push_back(static_cast<int>(i));
    }
    std::sort(ids.begin(), ids.end(),
              [this](int a, int b) { return PosLess(At(a).pos, At(b).pos); });
}

void CGridFormulaIndex::PrecedentsOf(int nId, std::vector<int>& ids)
{
    ids.clear();
    // FormulasIn uses no marks, so calling it inside this collection does not disturb them. An
    // entry that references itself is among its own precedents.
    const unsigned mark = NewMark();
    auto take = [&](int nOther) {
        unsigned& m = m_marks[static_cast<size_t>(nOther)];
        if (m != mark) {
            m = mark;
            ids.push_back(nOther);
        }
    };
    const Entry& entry = m_entries[static_cast<size_t>(nId)];
    for (const CGridCellPos& cell : entry.cells) {
        const int nOther = Find(cell);
        if (nOther >= 0)
            take(nOther);
    }
    std::vector<int> inRange;
    for (const CGridCellRange& range : entry.ranges) {
        FormulasIn(range, inRange);
        for (int nOther : inRange)
            take(nOther);
    }
}

bool CGridFormulaIndex::Reads(int nId, const CGridCellPos& pos) const
{
    const Entry& entry = m_entries[static_cast<size_t>(nId)];
    // Needs cells sorted by PosLess, as Extract leaves them; this uses no reverse table, so it
    // answers while they are dropped.
    if (std::binary_search(entry.cells.begin(), entry.cells.end(), pos, PosLess))
        return true;
    for (const CGridCellRange& range : entry.ranges) {
        if (range.InRange(pos.row, pos.col))
            return true;
    }
    return false;
}

std::vector<int> CGridFormulaIndex::IdsInOrder() const
{
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(m_nLive));
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].bLive)
            ids.push_back(static_cast<int>(i));
    }
    // nOrder is set only when an entry is created, so this is first-registration order.
    std::sort(ids.begin(), ids.end(), [this](int a, int b) { return At(a).nOrder < At(b).nOrder; });
    return ids;
}

void CGridFormulaIndex::Swap(CGridFormulaIndex& other) noexcept
{
    m_entries.swap(other.m_entries);
    m_freeIds.swap(other.m_freeIds);
    std::swap(m_nLive, other.m_nLive);
    std::swap(m_nNextOrder, other.m_nNextOrder);
    m_byPos.swap(other.m_byPos);
    m_cellReaders.swap(other.m_cellReaders);
    m_rangeReaders.swap(other.m_rangeReaders);
    std::swap(m_nDeadRanges, other.m_nDeadRanges);
    std::swap(m_rangeBounds, other.m_rangeBounds);
    std::swap(m_bReadersDirty, other.m_bReadersDirty);
    m_marks.swap(other.m_marks);
    std::swap(m_nMark, other.m_nMark);
    // Both epochs end one above the greater, so a walk on either index sees a change.
    m_nEpoch = other.m_nEpoch = std::max(m_nEpoch, other.m_nEpoch) + 1;
}
