// The formulas a paste brings: each is placed as setting it there would be,
// and what the paste changed is evaluated in its new place.
//
// The pasted formulas are taken out of the formula index first and put back
// one by one in paste order, each after the circular-reference test against
// what is in the index then (the sheet's own formulas and the pasted ones
// before it), exactly as a row of formulas set one after another.
#include "grid/GridCtrl.h"

#include "grid/GridCellFormula.h"
#include "grid/GridMovedBlock.h"
#include "platform/MessageBox.h"

namespace {

const char kCircularCaption[] = "公式错误";

// What belongs to the paste's place, not to the cell: block membership and
// the selection and focus marks.
void TakePlace(CGridCellBase* pTo, CGridCellBase* pFrom)
{
    const UINT kMarks = GCS_SELECTED | GCS_FOCUSED;
    pTo->SetState((pTo->GetState() & ~kMarks) | (pFrom->GetState() & kMarks));
    if (pFrom->HasMergeOwner() || pFrom->GetMergeRange().IsValid()) {
        pTo->SetMergeRange(pFrom->GetMergeRange());
        const CGridCellPos owner = pFrom->GetMergeOwner();
        pTo->SetMergeOwner(owner.row, owner.col);
        pTo->SetMergeOwnerCell(pFrom->IsMergeOwnerCell());
    } else {
        pTo->ClearMerge();
    }
}

}  // namespace

void CGridCtrl::SettlePastedCells(const std::vector<CGridCellPos>& pasted, std::vector<PastedFormula>& formulas,
                                  const CGridMovedBlock* pMoved, const CGridCellPos& origin)
{
    if (m_bVirtualMode)
        return;
    // References written "_" follow the cell; a formula that then reads its
    // own cell is one the compiler would refuse: it shows "#公式错误!" and
    // keeps no formula, as a refused compile leaves a cell.
    std::vector<bool> bPlaced(formulas.size(), false);
    std::vector<CFormulaTokenList> lists(formulas.size());
    std::vector<CFormulaTokenList*> carried(formulas.size(), nullptr);
    for (size_t i = 0; i < formulas.size(); ++i) {
        const CGridCellPos pos = formulas[i].pos;
        if (CGridCellFormula* pCell = AsFormulaCell(GetCell(pos.row, pos.col))) {
            lists[i] = pCell->GetCompiledForm();
            carried[i] = &lists[i];
        }
    }
    // A block moved whole takes its formulas' references into it along, all
    // of them together.
    if (pMoved != nullptr)
        pMoved->MoveCarriedReferences(carried, pMoved->Land(origin.row, origin.col));
    for (size_t i = 0; i < formulas.size(); ++i) {
        const CGridCellPos pos = formulas[i].pos;
        CGridCellFormula* pCell = AsFormulaCell(GetCell(pos.row, pos.col));
        if (pCell == nullptr || carried[i] == nullptr)
            continue;
        CFormulaTokenList& list = lists[i];
        if (PlaceFormulaReferences(list, pos.row, pos.col)) {
            pCell->SetCompiledForm(list);
            bPlaced[i] = true;
        } else {
            pCell->SetCompiledForm(CFormulaTokenList());
            pCell->ShowFormulaError();
        }
    }
    // No entry of a replaced cell stays: the pasted formulas come back below.
    UpdateFormulaIndex();
    for (const CGridCellPos& pos : pasted) {
        const int nId = m_FormulaIndex.Find(pos);
        if (nId >= 0)
            m_FormulaIndex.Remove(nId);
    }

    bool bRefused = false;
    for (size_t i = 0; i < formulas.size(); ++i) {
        if (!bPlaced[i])
            continue;
        const CGridCellPos pos = formulas[i].pos;
        CGridCellFormula* pCell = AsFormulaCell(GetCell(pos.row, pos.col));
        if (pCell == nullptr)
            continue;
        const CGridCellPos through = FindCircularReference(pCell->GetCompiledForm(), pos.row, pos.col);
        if (!through.IsValid()) {
            RegisterFormulaCell(pos.row, pos.col, pCell);
            continue;
        }
        // Refused: the position keeps the cell it had, in the paste's place.
        if (!bRefused)
            m_strFormulaError.Format("循环引用发生在引用%s%d单元格!",
                                     static_cast<LPCTSTR>(ColumnToLetters(through.col)), through.row);
        bRefused = true;
        std::unique_ptr<CGridCellBase> pPrevious = std::move(formulas[i].pPrevious);
        if (!pPrevious)
            pPrevious.reset(CreateCell(pos.row, pos.col));
        if (!pPrevious)
            continue;
        TakePlace(pPrevious.get(), pCell);
        CGridCellBase* pTaken = nullptr;
        if (!PutCell(pos.row, pos.col, pPrevious.get(), &pTaken))
            continue;
        pPrevious.release();
        delete pTaken;
        UpdateFormulaIndex();
        if (CGridCellFormula* pOld = AsFormulaCell(GetCell(pos.row, pos.col)))
            RegisterFormulaCell(pos.row, pos.col, pOld);
    }
    if (bRefused) {
        EndEditing();
        PlatformMessageBox(nullptr, m_strFormulaError, kCircularCaption, MB_ICONQUESTION);
    }
    RecalcFormulasFrom(pasted, true);
}
