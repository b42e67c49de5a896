// The blank patterns a growing step shares among its new cells
// (GridCellSlot.h), used by the count setters and the insertions.
#pragma once

#include "grid/GridCtrl.h"

// The blank patterns of one growing step, by kind of new cell: made once
// per kind the first time a cell of that kind is needed. Nothing a pattern
// depends on changes while the step makes its cells.
class CGridCtrl::NewCellPatterns {
public:
    NewCellPatterns(CGridCtrl& grid, BOOL bRowColours) : m_grid(grid), m_bRowColours(bRowColours) {}

    // The pattern for a new cell at (nRow, nCol); NULL when it must be made
    // on its own. Throws std::bad_alloc.
    const CGridCell* For(int nRow, int nCol)
    {
        const int kind = Kind(nRow, nCol);
        if (!m_made[kind]) {
            m_patterns[kind] = m_grid.BlankPatternFor(nRow, nCol, m_bRowColours);
            m_made[kind] = true;
        }
        return m_patterns[kind];
    }

private:
    int Kind(int nRow, int nCol) const
    {
        const bool fixedRow = nRow < m_grid.m_nFixedRows;
        const bool fixedCol = nCol < m_grid.m_nFixedCols;
        int colour = 0;   // fixed, or no row colours: the normal back colour
        if (m_bRowColours && !fixedRow && !fixedCol) {
            if ((nRow % 2) == 1 && m_grid.m_bRowOddColour)
                colour = 1;
            else if ((nRow % 2) == 0 && m_grid.m_bRowEvenColour)
                colour = 2;
        }
        return (fixedRow ? 6 : 0) + (fixedCol ? 3 : 0) + colour;
    }

    CGridCtrl& m_grid;
    BOOL m_bRowColours;
    const CGridCell* m_patterns[12] = {};
    bool m_made[12] = {};
};
