// What the blank slots of a sheet measure during one fitting pass.
//
// A blank slot (GridCellSlot.h) shows what its pattern shows, wherever it
// stands in its column. Fitting rows or columns measures each pattern once
// per column, on a cell made from it for the moment; the sheet's slots stay
// blank, so a fitting pass over millions of blank slots makes no cell and
// measures a handful.
#pragma once

#include "grid/GridCell.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

class CGridBlankMeasures {
public:
    // The measure of pPattern's cell in column nCol: measure(cell) the first
    // time, for a cell made from the pattern at (nRow, nCol); 0 when memory
    // runs out for it.
    template <class Measure>
    int Get(const CGridCell* pPattern, int nRow, int nCol, Measure measure)
    {
        if (nCol < 0)
            return 0;
        if (static_cast<size_t>(nCol) >= m_byColumn.size())
            m_byColumn.resize(static_cast<size_t>(nCol) + 1);
        std::vector<std::pair<const CGridCell*, int>>& known = m_byColumn[static_cast<size_t>(nCol)];
        for (const auto& entry : known) {
            if (entry.first == pPattern)
                return entry.second;
        }
        int value = 0;
        try {
            std::unique_ptr<CGridCellBase> pCell(pPattern->MakeFromBlankPattern(nRow, nCol));
            value = measure(pCell.get());
            known.emplace_back(pPattern, value);
        } catch (const std::bad_alloc&) {
            value = 0;
        }
        return value;
    }

private:
    std::vector<std::vector<std::pair<const CGridCell*, int>>> m_byColumn;
};
