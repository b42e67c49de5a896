// What a fill changed in its sheet, kept so that a fill that cannot finish
// (the sheet does not hold its result) puts the sheet back as it was.
//
// The fill tells the journal before each change. Rows the fill inserts are
// only noted: taking them out again undoes everything written into them, so
// a fill into rows of its own (automatic rows, subtotal rows) keeps no more
// than a few numbers however many records it writes. A cell of a row that
// was there before is kept once before its first change: the record of a
// made cell (as a template stores it), or the pattern of a blank one. Row
// and column counts, column widths and row heights are kept likewise, and
// the merged blocks the fill makes among rows that were there.
//
// Undo takes the changes back newest first, each onto the sheet as it stood
// right after that change, so rows inserted later never misplace what was
// kept earlier.
#pragma once

#include "base/CellKey.h"
#include "base/WinTypes.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

class CGridCtrl;
class CGridCell;
struct CRuntimeClass;

class CFillUndo {
public:
    explicit CFillUndo(CGridCtrl& grid);
    ~CFillUndo();
    CFillUndo(const CFillUndo&) = delete;
    CFillUndo& operator=(const CFillUndo&) = delete;

    // Before the cell at (nRow, nCol) changes (written, replaced, merged).
    void KeepCell(int nRow, int nCol);
    // Before the cells of a range change.
    void KeepRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol);
    // Before a row's height or a column's width changes.
    void KeepRowHeight(int nRow);
    void KeepColumnWidth(int nCol);
    // Before the row or column count changes; a row count cut shorter keeps
    // the cells and heights of the rows it cuts first.
    void KeepRowCount(int nNewCount);
    void KeepColumnCount();
    // Before the fill inserts rows at nRow: the row numbers of the header
    // column below are rewritten by the insertion and again when the rows
    // are taken out, so the header cells that would not come back as they
    // were (blank, empty, another number, another alignment) are kept.
    void KeepRowHeadersFrom(int nRow);
    // After the fill inserted nCount rows at nRow.
    void RowsInserted(int nRow, int nCount);
    // Before the fill merges the range: keeps every cell the merge changes
    // (the blocks it takes in too), and undoes the block afterwards.
    void KeepMerge(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol);

    // Takes every change back, newest first. Answers false when a change
    // could not be taken back (the sheet is then as near as it could be put).
    bool Undo();

private:
    struct Entry;
    bool IsInserted(int nRow) const;
    void Push(Entry&& entry);
    bool UndoEntry(Entry& entry);

    CGridCtrl& m_grid;
    std::vector<Entry> m_entries;
    // The runs of rows the fill inserted, [first, end) in today's numbering,
    // in order.
    std::vector<std::pair<int, int>> m_inserted;
    // Cells kept since the last insertion (rows keep their numbers till then).
    CCellKeySet m_kept;
    // The header cells from this row on were kept or come back as they are
    // by renumbering: an insertion renumbers every row from where it
    // inserts, so no header below the first insertion needs looking at
    // again.
    int m_nHeadersSafeFrom = 0x7FFFFFFF;
};
