// One position of a row of the grid: a cell the grid owns, a blank cell not
// made yet, or nothing.
//
// A blank cell is one that a growing row or column count would have made and
// that nobody has asked for since. Its slot names a pattern instead of
// holding a cell of its own: a cell kept by the grid (CGridCtrl's blank
// patterns) and shared by every blank slot made alike, with everything the
// new cell would have had but its position. The grid makes the cell from its
// pattern the first time it hands the cell out (CGridCtrl::GetCell), so a
// blank sheet of millions of cells costs a pointer per cell until its cells
// are used, and a cell once handed out stays where it is like any other.
//
// The slot is one word: 0 for nothing, the owned cell's address, or the
// pattern's address with the lowest bit set (cells are aligned, so the bit
// is free). It owns only the cell it holds, never its pattern.
#pragma once

#include "grid/GridCellBase.h"

#include <cstdint>

class CGridCell;

class CGridCellSlot {
public:
    CGridCellSlot() = default;
    explicit CGridCellSlot(CGridCellBase* pCell) : m_word(reinterpret_cast<std::uintptr_t>(pCell)) {}
    ~CGridCellSlot() { delete Owned(); }

    CGridCellSlot(CGridCellSlot&& other) noexcept : m_word(other.m_word) { other.m_word = 0; }
    CGridCellSlot& operator=(CGridCellSlot&& other) noexcept
    {
        if (this != &other) {
            CGridCellBase* pOld = Owned();
            m_word = other.m_word;
            other.m_word = 0;
            delete pOld;
        }
        return *this;
    }
    CGridCellSlot(const CGridCellSlot&) = delete;
    CGridCellSlot& operator=(const CGridCellSlot&) = delete;

    // The cell the slot owns; NULL for a blank slot and for an empty one.
    CGridCellBase* Owned() const
    {
        return (m_word & kBlankBit) != 0 ? nullptr : reinterpret_cast<CGridCellBase*>(m_word);
    }
    bool IsBlank() const { return (m_word & kBlankBit) != 0; }
    bool IsEmpty() const { return m_word == 0; }
    // The pattern of a blank slot; NULL otherwise. Shared by other slots:
    // only read it (saving reads it as the cell it stands for).
    CGridCell* BlankPattern() const
    {
        return IsBlank() ? reinterpret_cast<CGridCell*>(m_word & ~kBlankBit) : nullptr;
    }

    // Holds pCell (which may be NULL), deleting the cell held before.
    void reset(CGridCellBase* pCell = nullptr)
    {
        CGridCellBase* pOld = Owned();
        m_word = reinterpret_cast<std::uintptr_t>(pCell);
        delete pOld;
    }
    // Gives up the owned cell to the caller; the slot is empty afterwards
    // (a blank slot gives NULL).
    CGridCellBase* release()
    {
        CGridCellBase* pCell = Owned();
        m_word = 0;
        return pCell;
    }
    // Makes the slot a blank one of the pattern (which the grid keeps).
    void SetBlank(const CGridCell* pPattern)
    {
        CGridCellBase* pOld = Owned();
        m_word = reinterpret_cast<std::uintptr_t>(pPattern) | kBlankBit;
        delete pOld;
    }

private:
    static constexpr std::uintptr_t kBlankBit = 1;
    std::uintptr_t m_word = 0;
};
