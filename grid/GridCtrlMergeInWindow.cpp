// A merge in a grid with a window: the block is made as without one, then
// its owner is copied over every other cell of it (CopyCellToRange), which
// changes cell classes, formats, contents and formulas and allocates as it
// goes. The merge is whole or changes nothing: before the block is written,
// every cell of the range that is made is copied aside (from its record, as
// a template keeps it), with the list of block owners and, for a formula
// owner, the formula index. When memory runs out during the copy, the copies
// go back into their positions, the cells made from blank slots become blank
// slots again, and the lists are put back; the merge answers FALSE as one
// that could not prepare its block does.
#include "grid/GridCtrl.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "grid/CellValueEpoch.h"
#include "grid/GridCellFormula.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// A copy of the cell read back from its record, with its grid and its
// position: everything a saved sheet keeps of it. Throws std::bad_alloc.
std::unique_ptr<CGridCellBase> CopyOfCell(CGridCtrl* pGrid, CGridCellBase& cell, int nRow, int nCol)
{
    CObject* pObject = cell.GetRuntimeClass()->CreateObject();
    if (pObject == nullptr)
        throw std::bad_alloc();
    std::unique_ptr<CGridCellBase> pCopy(static_cast<CGridCellBase*>(pObject));
    pCopy->SetGrid(pGrid);
    CMemFile record(256);
    {
        CArchive out(&record, CArchive::store);
        cell.SerializeRecord(out, nullptr);
        out.Flush();
        if (out.IsFailed())
            throw std::bad_alloc();
    }
    CMemFile in(const_cast<BYTE*>(record.GetBufferPtr()), static_cast<UINT>(record.GetLength()));
    CArchive ar(&in, CArchive::load);
    pCopy->SerializeRecord(ar, nullptr);
    if (ar.IsFailed())
        throw std::bad_alloc();
    // The position without telling the grid: the copy is not placed yet.
    if (CGridCellFormula* pFormula = AsFormulaCell(pCopy.get()))
        pFormula->SetPosition(nRow, nCol);
    else
        pCopy->SetCoords(nRow, nCol);
    return pCopy;
}

}  // namespace

BOOL CGridCtrl::MergeInWindow(const CGridCellRange& range)
{
    const CGridCellPos owner = range.GetTopLeft();
    const bool bFormulaOwner = AsFormulaCell(GetCellIfMade(owner.row, owner.col)) != nullptr;

    // What the copy may change, kept aside.
    struct KeptCell {
        CGridCellPos pos;
        std::unique_ptr<CGridCellBase> pCell;
    };
    std::vector<KeptCell> kept;
    CGridMergeOwnerList owners;
    CGridFormulaIndex formulaIndex;
    std::vector<std::pair<CGridCellPos, const void*>> formulaNotes;
    const BOOL bFormulaRescan = m_bFormulaRescan;
    // A formula cell read back tells the grid of its formula; what it told
    // is no note of a placed cell.
    const size_t notesBefore = m_arFormulaNotes.size();
    try {
        for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
            for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
                if (CGridCellBase* pCell = GetCellIfMade(row, col))
                    kept.push_back({CGridCellPos(row, col), CopyOfCell(this, *pCell, row, col)});
            }
        }
        if (m_bFormulaRescan == bFormulaRescan && m_arFormulaNotes.size() > notesBefore)
            m_arFormulaNotes.resize(notesBefore);
        owners = m_arMergeOwners;
        // Only a formula owner's copy compiles, registers and recalculates.
        if (bFormulaOwner) {
            formulaIndex = m_FormulaIndex;
            formulaNotes = m_arFormulaNotes;
        }
    } catch (const std::bad_alloc&) {
        if (m_bFormulaRescan == bFormulaRescan && m_arFormulaNotes.size() > notesBefore)
            m_arFormulaNotes.resize(notesBefore);
        return FALSE;
    }

    MergePreparation prep;
    if (!PrepareMerge(range, true, prep))
        return FALSE;
    WriteMerge(range, true);
    try {
        if (CGridCellBase* pOwner = GetCell(owner.row, owner.col))
            CopyCellToRange(range, pOwner);
        Invalidate(TRUE);
        return TRUE;
    } catch (const std::bad_alloc&) {
    }

    // Memory ran out part way: every position takes back the cell it held,
    // nothing here allocates.
    {
        const cellvalue::ChangeScope cellsPutBack;
        for (KeptCell& entry : kept)
            m_RowData[static_cast<size_t>(entry.pos.row)][static_cast<size_t>(entry.pos.col)].reset(
                entry.pCell.release());
        TakeBackMerge(range, prep);
        m_arMergeOwners = std::move(owners);
        if (bFormulaOwner) {
            m_FormulaIndex.Swap(formulaIndex);
            m_arFormulaNotes.swap(formulaNotes);
            m_bFormulaRescan = bFormulaRescan;
        }
    }
    // The formulas that read the block were recalculated with the block in
    // place; they read the cells as they are again. Memory that is still
    // short leaves them showing that.
    if (bFormulaOwner) {
        try {
            std::vector<CGridCellPos> cells;
            cells.reserve(static_cast<size_t>(range.GetCellCount()));
            for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
                for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col)
                    cells.emplace_back(row, col);
            RecalcFormulasFrom(cells, false);
        } catch (const std::bad_alloc&) {
        }
    }
    Invalidate(TRUE);
    return FALSE;
}
