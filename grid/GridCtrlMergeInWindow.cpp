// A merge in a grid with a window: the block is made as without one, then
// its owner is copied over every other cell of it (CopyCellToRange), which
// changes cell classes, formats, contents and formulas and allocates as it
// goes. The merge is whole or changes nothing: before anything changes,
// every other cell of the range that is made is replaced by a new cell of
// the owner's class that takes over its content and settings, as a change
// of class makes it (SetCellType), and the old cells are kept aside; the
// block is made and copied over on the new cells. When memory runs out on
// the way, the old cells go back into their positions untouched, the cells
// made from blank slots become blank slots again, the owner's merge fields,
// the owner list and, for a formula owner, the formula index are put back,
// and the merge answers FALSE as one that could not prepare its block does.
#include "grid/GridCtrl.h"

#include "grid/CellValueEpoch.h"
#include "grid/GridCellFormula.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// A new cell of the class that takes over the cell's content and settings,
// at its position, as a change of class makes it; a cell of the same class
// also keeps what stays behind on a change of class. The grid is not told
// of its position: it is not placed yet. Throws std::bad_alloc.
std::unique_ptr<CGridCellBase> StandIn(CGridCtrl* pGrid, CGridCellBase& cell, const CRuntimeClass* pClass, int nRow,
                                       int nCol)
{
    std::unique_ptr<CGridCellBase> pNew = CGridCtrl::NewCellLike(pGrid, pClass, &cell);
    if (!pNew)
        throw std::bad_alloc();
    if (cell.GetRuntimeClass() == pClass) {
        const CString control = cell.GetControl();
        if (!control.IsEmpty())
            pNew->SetControl(control);
        if (cell.IsRichTextCell())
            pNew->SetRichText(cell.GetRichText());
        if (CGridCellFormula* pFormula = AsFormulaCell(&cell))
            static_cast<CGridCellFormula*>(pNew.get())->SetReserved(pFormula->GetReserved());
    }
    if (CGridCellFormula* pFormula = AsFormulaCell(pNew.get()))
        pFormula->SetPosition(nRow, nCol);
    else
        pNew->SetCoords(nRow, nCol);
    return pNew;
}

}  // namespace

BOOL CGridCtrl::MergeInWindow(const CGridCellRange& range)
{
    const CGridCellPos owner = range.GetTopLeft();
    // A position without a cell has nothing to copy.
    CGridCellBase* pOwnerToRead = GetCellToRead(owner.row, owner.col);
    const CRuntimeClass* pClass = pOwnerToRead != nullptr ? pOwnerToRead->GetRuntimeClass() : nullptr;
    const bool bFormulaOwner = AsFormulaCell(pOwnerToRead) != nullptr;

    // The cells the copy will change are new ones; the old ones wait aside.
    struct Replaced {
        CGridCellPos pos;
        std::unique_ptr<CGridCellBase> pCell;   // the new cell, then the old one
        const CGridCell* pBlank;                // the pattern of a blank slot
    };
    std::vector<Replaced> replaced;
    CGridMergeOwnerList owners;
    CGridFormulaIndex formulaIndex;
    std::vector<std::pair<CGridCellPos, const void*>> formulaNotes;
    const BOOL bFormulaRescan = m_bFormulaRescan;
    // Only a formula owner's copy compiles, registers and recalculates; a
    // new formula cell tells the grid of its formula.
    bool bFormulasKept = false;
    auto putBackFormulas = [&]() {
        if (!bFormulasKept)
            return;
        m_FormulaIndex.Swap(formulaIndex);
        m_arFormulaNotes.swap(formulaNotes);
        m_bFormulaRescan = bFormulaRescan;
    };
    try {
        owners = m_arMergeOwners;
        if (bFormulaOwner) {
            formulaIndex = m_FormulaIndex;
            formulaNotes = m_arFormulaNotes;
            bFormulasKept = true;
        }
        for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
            for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
                if (pClass == nullptr || CGridCellPos(row, col) == owner)
                    continue;
                // A blank slot's cell is made of its pattern's class; one of
                // another class is made here, from the pattern.
                const CGridCell* pBlank = GetBlankPattern(row, col);
                CGridCellBase* pCell = pBlank != nullptr ? GetCellToRead(row, col) : GetCellIfMade(row, col);
                if (pCell == nullptr || (pBlank != nullptr && pCell->GetRuntimeClass() == pClass))
                    continue;
                replaced.push_back({CGridCellPos(row, col), StandIn(this, *pCell, pClass, row, col), pBlank});
            }
        }
    } catch (const std::bad_alloc&) {
        putBackFormulas();
        return FALSE;
    }
    {
        const cellvalue::ChangeScope cellsReplaced;
        for (Replaced& entry : replaced) {
            CGridCellSlot& slot = m_RowData[static_cast<size_t>(entry.pos.row)][static_cast<size_t>(entry.pos.col)];
            CGridCellBase* pOld = slot.release();
            slot.reset(entry.pCell.release());
            entry.pCell.reset(pOld);
        }
    }
    // Puts the old cells back, deleting the new ones; allocates nothing.
    auto putBackCells = [&]() {
        for (Replaced& entry : replaced) {
            CGridCellSlot& slot = m_RowData[static_cast<size_t>(entry.pos.row)][static_cast<size_t>(entry.pos.col)];
            if (entry.pBlank != nullptr)
                RestoreBlankCell(entry.pos.row, entry.pos.col, entry.pBlank);
            else
                slot.reset(entry.pCell.release());
        }
    };

    // What the block writes into its owner.
    CGridCellBase* pOwnerMade = GetCellIfMade(owner.row, owner.col);
    const BOOL bOwnerVisible = pOwnerMade != nullptr ? pOwnerMade->IsVisible() : TRUE;
    const BOOL bOwnerFlag = pOwnerMade != nullptr && pOwnerMade->IsMergeOwnerCell();
    const CGridCellRange ownerRange = pOwnerMade != nullptr ? pOwnerMade->GetMergeRange() : CGridCellRange();
    const CGridCellPos ownerOwner = pOwnerMade != nullptr ? pOwnerMade->GetMergeOwner() : CGridCellPos();

    MergePreparation prep;
    if (!PrepareMerge(range, true, prep)) {
        const cellvalue::ChangeScope cellsPutBack;
        putBackCells();
        putBackFormulas();
        return FALSE;
    }
    WriteMerge(range, true);
    bool bCopied = false;
    try {
        if (CGridCellBase* pOwner = GetCell(owner.row, owner.col))
            CopyCellToRange(range, pOwner);
        bCopied = true;
    } catch (const std::bad_alloc&) {
    }
    if (bCopied) {
        // The old cells go with `replaced`.
        Invalidate(TRUE);
        return TRUE;
    }

    // Memory ran out part way: nothing below allocates but the
    // recalculation at the end.
    {
        const cellvalue::ChangeScope cellsPutBack;
        if (pOwnerMade != nullptr) {
            pOwnerMade->SetMergeRange(ownerRange);
            pOwnerMade->SetMergeOwner(ownerOwner.row, ownerOwner.col);
            pOwnerMade->SetMergeOwnerCell(bOwnerFlag);
            pOwnerMade->SetVisible(bOwnerVisible);
        }
        TakeBackMerge(range, prep);
        putBackCells();
        m_arMergeOwners = std::move(owners);
        putBackFormulas();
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
