#include "binding/FillUndo.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "grid/GridCellBase.h"
#include "grid/GridCellTypes.h"
#include "grid/GridCtrl.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>
#include <utility>

struct CFillUndo::Entry {
    enum Kind { MadeCell, BlankCell, EmptyCell, RowHeight, ColumnWidth, RowCount, ColumnCount, Rows, Merge };
    Kind kind = MadeCell;
    int row = 0, col = 0, row2 = 0, col2 = 0;
    int value = 0;                          // a height, width, count, or rows inserted
    const CRuntimeClass* pClass = nullptr;  // a made cell's class
    const CGridCell* pPattern = nullptr;    // a blank cell's pattern
    std::vector<BYTE> record;               // a made cell's record
};

CFillUndo::CFillUndo(CGridCtrl& grid) : m_grid(grid) {}

CFillUndo::~CFillUndo() = default;

bool CFillUndo::IsInserted(int nRow) const
{
    // The last run that starts at or before the row.
    auto it = std::upper_bound(m_inserted.begin(), m_inserted.end(), nRow,
                               [](int row, const std::pair<int, int>& run) { return row < run.first; });
    return it != m_inserted.begin() && nRow < std::prev(it)->second;
}

void CFillUndo::Push(Entry&& entry)
{
    m_entries.push_back(std::move(entry));
}

void CFillUndo::KeepCell(int nRow, int nCol)
{
    if (!m_grid.IsValid(nRow, nCol) || IsInserted(nRow))
        return;
    const std::uint64_t key = CellKey(nRow, nCol);
    if (m_kept.count(key) != 0)
        return;
    Entry entry;
    entry.row = nRow;
    entry.col = nCol;
    if (CGridCellBase* pCell = m_grid.GetCellIfMade(nRow, nCol)) {
        entry.kind = Entry::MadeCell;
        entry.pClass = pCell->GetRuntimeClass();
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            pCell->SerializeRecord(ar, nullptr);
            ar.Close();
        }
        const BYTE* bytes = file.GetBufferPtr();
        if (bytes != nullptr)
            entry.record.assign(bytes, bytes + file.GetLength());
    } else if (const CGridCell* pPattern = m_grid.GetBlankPattern(nRow, nCol)) {
        entry.kind = Entry::BlankCell;
        entry.pPattern = pPattern;
    } else {
        entry.kind = Entry::EmptyCell;
    }
    // The set first: a cell is never kept twice, and an entry without its
    // mark would only be kept again.
    m_kept.insert(key);
    Push(std::move(entry));
}

void CFillUndo::KeepRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
{
    for (int row = nMinRow; row <= nMaxRow; ++row) {
        if (IsInserted(row))
            continue;
        for (int col = nMinCol; col <= nMaxCol; ++col)
            KeepCell(row, col);
    }
}

void CFillUndo::KeepRowHeight(int nRow)
{
    if (nRow < 0 || nRow >= m_grid.GetRowCount() || IsInserted(nRow))
        return;
    Entry entry;
    entry.kind = Entry::RowHeight;
    entry.row = nRow;
    entry.value = m_grid.GetRowHeight(nRow);
    Push(std::move(entry));
}

void CFillUndo::KeepColumnWidth(int nCol)
{
    if (nCol < 0 || nCol >= m_grid.GetColumnCount())
        return;
    Entry entry;
    entry.kind = Entry::ColumnWidth;
    entry.col = nCol;
    entry.value = m_grid.GetColumnWidth(nCol);
    Push(std::move(entry));
}

void CFillUndo::KeepRowCount(int nNewCount)
{
    const int count = m_grid.GetRowCount();
    // The rows a shorter count cuts: their cells and heights come back after
    // the count has grown again.
    for (int row = std::max(nNewCount, 0); row < count; ++row) {
        if (IsInserted(row))
            continue;
        KeepRowHeight(row);
        KeepRange(row, 0, row, m_grid.GetColumnCount() - 1);
    }
    Entry entry;
    entry.kind = Entry::RowCount;
    entry.value = count;
    Push(std::move(entry));
}

void CFillUndo::KeepColumnCount()
{
    Entry entry;
    entry.kind = Entry::ColumnCount;
    entry.value = m_grid.GetColumnCount();
    Push(std::move(entry));
}

void CFillUndo::KeepRowHeadersFrom(int nRow)
{
    if (m_grid.GetFixedColumnCount() <= 0 || m_grid.GetVirtualMode())
        return;
    const int fixedRows = m_grid.GetFixedRowCount();
    // Inserting renumbers from the insertion on, taking the rows out again
    // from the row above it.
    const int first = std::max(nRow - 1, fixedRows);
    const int end = std::min(m_grid.GetRowCount(), m_nHeadersSafeFrom);
    m_nHeadersSafeFrom = std::min(m_nHeadersSafeFrom, first);
    for (int row = first; row < end; ++row) {
        if (IsInserted(row))
            continue;
        CGridCellBase* pCell = m_grid.GetCellIfMade(row, 0);
        if (pCell == nullptr) {
            if (m_grid.GetBlankPattern(row, 0) != nullptr)
                KeepCell(row, 0);   // renumbering makes it
            continue;
        }
        LPCTSTR text = pCell->GetText();
        if (!CGridCtrl::IsRenumberedRowHeader(text))
            continue;               // left alone by renumbering
        // A header the renumbering writes back exactly as it stands needs
        // nothing kept.
        const CString number = CString(std::to_string(row - fixedRows + 1).c_str());
        const bool same = text != nullptr && number == text && pCell->GetAlign() == GRID_HEADER_ALIGN &&
                          (pCell->GetState() & GCS_MODIFIED) != 0;
        if (!same)
            KeepCell(row, 0);
    }
}

void CFillUndo::RowsInserted(int nRow, int nCount)
{
    if (nCount <= 0)
        return;
    Entry entry;
    entry.kind = Entry::Rows;
    entry.row = nRow;
    entry.value = nCount;
    Push(std::move(entry));
    // Runs at or after the insertion move down; one it falls in (or ends
    // at) grows; otherwise the new rows are a run of their own.
    bool joined = false;
    for (auto& run : m_inserted) {
        if (run.first < nRow && nRow <= run.second) {
            run.second += nCount;
            joined = true;
        } else if (run.first >= nRow) {
            run.first += nCount;
            run.second += nCount;
        }
    }
    if (!joined) {
        auto at = std::upper_bound(m_inserted.begin(), m_inserted.end(), std::make_pair(nRow, nRow));
        m_inserted.insert(at, std::make_pair(nRow, nRow + nCount));
    }
    // Neighbouring runs become one.
    std::vector<std::pair<int, int>> merged;
    for (const auto& run : m_inserted) {
        if (!merged.empty() && merged.back().second >= run.first)
            merged.back().second = std::max(merged.back().second, run.second);
        else
            merged.push_back(run);
    }
    m_inserted.swap(merged);
    // Rows below the insertion have new numbers: what was kept keeps its
    // entries, the marks go.
    m_kept.clear();
}

void CFillUndo::KeepMerge(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
{
    // The block the merge makes: the range widened over every merged block
    // it reaches, as the grid widens it (merged cells are always made).
    int minRow = nMinRow, minCol = nMinCol, maxRow = nMaxRow, maxCol = nMaxCol;
    for (;;) {
        int r0 = minRow, c0 = minCol, r1 = maxRow, c1 = maxCol;
        for (int row = minRow; row <= maxRow; ++row) {
            for (int col = minCol; col <= maxCol; ++col) {
                CGridCellBase* pCell = m_grid.GetCellIfMade(row, col);
                if (pCell == nullptr || !pCell->IsMerged())
                    continue;
                CGridCellRange block = pCell->GetMergeRange();
                if (!m_grid.IsValid(block.GetMinRow(), block.GetMinCol()) ||
                    !m_grid.IsValid(block.GetMaxRow(), block.GetMaxCol()))
                    continue;
                r0 = std::min(r0, block.GetMinRow());
                c0 = std::min(c0, block.GetMinCol());
                r1 = std::max(r1, block.GetMaxRow());
                c1 = std::max(c1, block.GetMaxCol());
            }
        }
        if (r0 == minRow && c0 == minCol && r1 == maxRow && c1 == maxCol)
            break;
        minRow = r0;
        minCol = c0;
        maxRow = r1;
        maxCol = c1;
    }
    bool touchesOld = false;
    for (int row = minRow; row <= maxRow && !touchesOld; ++row)
        touchesOld = !IsInserted(row);
    if (!touchesOld)
        return;
    KeepRange(minRow, minCol, maxRow, maxCol);
    Entry entry;
    entry.kind = Entry::Merge;
    entry.row = minRow;
    entry.col = minCol;
    entry.row2 = maxRow;
    entry.col2 = maxCol;
    Push(std::move(entry));
}

bool CFillUndo::UndoEntry(Entry& entry)
{
    switch (entry.kind) {
    case Entry::MadeCell: {
        // The record goes onto a new cell made as the count makes one, as a
        // template's reader puts it: what the fill set on the old cell and
        // the record leaves unsaid (a setting at its default) goes with it.
        CGridCellBase* pFresh = m_grid.CreateCell(entry.row, entry.col);
        if (pFresh == nullptr)
            return false;
        if (!m_grid.PutCell(entry.row, entry.col, pFresh)) {
            delete pFresh;
            return false;
        }
        if (pFresh->GetRuntimeClass() != entry.pClass && !m_grid.SetCellType(entry.row, entry.col, entry.pClass))
            return false;
        CGridCellBase* pCell = m_grid.GetCell(entry.row, entry.col);
        if (pCell == nullptr)
            return false;
        BYTE empty = 0;
        CMemFile file(entry.record.empty() ? &empty : entry.record.data(), static_cast<UINT>(entry.record.size()));
        CArchive ar(&file, CArchive::load);
        pCell->SerializeRecord(ar, nullptr);
        const bool read = !ar.IsFailed();
        ar.Close();
        if (CGridCtrl::GetCellTypeFromClassName(entry.pClass->m_lpszClassName) == GCT_FORMULA)
            m_grid.AddFormulaCell(entry.row, entry.col);
        // A merged block the fill undid is made again by its owner.
        if (read && pCell->IsMerged() && pCell->IsMergeOwnerCell()) {
            const CGridCellRange block = pCell->GetMergeRange();
            if (block.GetCellCount() > 1)
                m_grid.MergeCells(block.GetMinRow(), block.GetMinCol(), block.GetMaxRow(), block.GetMaxCol());
        }
        return read;
    }
    case Entry::BlankCell:
        return m_grid.RestoreBlankCell(entry.row, entry.col, entry.pPattern) != FALSE;
    case Entry::EmptyCell:
        if (m_grid.GetCellIfMade(entry.row, entry.col) != nullptr)
            m_grid.DestroyCell(entry.row, entry.col);
        return true;
    case Entry::RowHeight:
        return m_grid.SetRowHeight(entry.row, entry.value) != FALSE;
    case Entry::ColumnWidth:
        return m_grid.SetColumnWidth(entry.col, entry.value) != FALSE;
    case Entry::RowCount:
        return m_grid.SetRowCount(entry.value) != FALSE;
    case Entry::ColumnCount:
        return m_grid.SetColumnCount(entry.value) != FALSE;
    case Entry::Rows:
        return m_grid.DeleteRows(entry.row, entry.value) == entry.value;
    case Entry::Merge:
        m_grid.UnMergeCells(entry.row, entry.col, entry.row2, entry.col2);
        return true;
    }
    return false;
}

bool CFillUndo::Undo()
{
    bool all = true;
    while (!m_entries.empty()) {
        try {
            all = UndoEntry(m_entries.back()) && all;
        } catch (const std::bad_alloc&) {
            all = false;
        }
        m_entries.pop_back();
    }
    m_inserted.clear();
    m_kept.clear();
    return all;
}
