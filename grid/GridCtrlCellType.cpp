// Cell types chosen by a control text, and what a cell keeps when its type
// changes.
//
// A control text names its type in the "controltype" attribute of its
// "control" element; only that value decides, so a combo box whose items
// mention another type's word stays a combo box.
#include "grid/GridCtrl.h"

#include "cellcontent/XmlElement.h"
#include "grid/GridCtrlCellSetter.h"

#include <cstring>

std::unique_ptr<CGridCellBase> CGridCtrl::NewCellLike(CGridCtrl* pGrid, const CRuntimeClass* pClass,
                                                      CGridCellBase* pOld)
{
    CObject* pObject = pClass->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    std::unique_ptr<CGridCellBase> pNew(static_cast<CGridCellBase*>(pObject));
    pNew->SetGrid(pGrid);
    pNew->CopyFrom(pOld);
    CarrySettingsAcross(pNew.get(), pOld);
    return pNew;
}

void CGridCtrl::CarrySettingsAcross(CGridCellBase* pNew, CGridCellBase* pOld)
{
    if (pNew == nullptr || pOld == nullptr || pNew == pOld)
        return;
    // CopyFrom has brought the content, colours, font, state, borders and
    // merge membership; these are the cell's other settings. The control
    // text stays behind: it belongs to the old type.
    const int dataType = pOld->GetDataType();
    if (dataType != 0 && dataType != 1)
        pNew->SetDataType(dataType);
    pNew->SetId(pOld->GetId());
    pNew->SetTipText(pOld->GetTipText());
    pNew->SetMemo(pOld->GetMemo());
    pNew->SetFormatXml(pOld->GetFormatXml());
    pNew->SetDisplayTip(pOld->IsDisplayTip());
    pNew->SetDisplayEllipsis(pOld->IsDisplayEllipsis());
    if (pOld->HasOwnSelBackColor())
        pNew->SetSelBackColor(pOld->GetSelBackColor());
    double dMin = 0.0;
    double dMax = 0.0;
    if (pOld->GetInputLimit(dMin, dMax))
        pNew->SetInputLimit(TRUE, dMin, dMax);
    const int inputType = pOld->GetInputType();
    if (inputType >= 0)
        pNew->SetInputType(inputType);
    // CopyFrom gave the new cell the colours the old one showed, as its own;
    // a colour the old cell did not own goes on following the defaults.
    if (pNew->IsKindOf(RUNTIME_CLASS(CGridCell)) && pOld->IsKindOf(RUNTIME_CLASS(CGridCell)))
        static_cast<CGridCell*>(pNew)->TakeColoursOf(*static_cast<CGridCell*>(pOld));
}

BOOL CGridCtrl::SetCellControl(int nRow, int nCol, LPCTSTR szControl)
{
    if (szControl == nullptr || *szControl == '\0')
        return FALSE;
    if (szControl[0] == '=')
        return SetCellFormula(nRow, nCol, szControl);

    const CString word = CXmlElement(szControl, "control").GetAttribute("controltype");
    int nType = -1;
    for (int type = 0; type < GCT_COUNT; ++type) {
        if (word == GetCellTypeWord(type)) {
            nType = type;
            break;
        }
    }
    if (nType < 0)
        return FALSE;
    // A merged block shows its owner: the control set through another cell
    // of the block is set on the owner, which is then copied over the block.
    if (CGridCellBase* pAt = m_bVirtualMode ? nullptr : GetCellIfMade(nRow, nCol)) {
        const CGridCellRange block = pAt->GetMergeRange();
        if (pAt->IsMerged() && IsRangeValid(block) && block.GetTopLeft() != CGridCellPos(nRow, nCol))
            return SetCellControl(block.GetMinRow(), block.GetMinCol(), szControl);
    }
    // A cell of that type already keeps everything; another one is replaced.
    const bool bSameType = GetCellType(nRow, nCol) == nType && !m_bVirtualMode;
    if (!bSameType) {
        if (!SetCellType(nRow, nCol, nType))
            return FALSE;
    }
    CGridCellBase* pCell = m_bVirtualMode ? nullptr : GetCell(nRow, nCol);
    if (pCell == nullptr)
        return TRUE;
    // An owner given the control it holds is left as it is, and so is its
    // block (a block merged without a window keeps its covered cells).
    const std::string before = bSameType && pCell->IsMerged() ? gridcell::CellRecordBytes(pCell) : std::string();
    BOOL bResult = pCell->SetControl(szControl);
    if (pCell->IsMerged() && (!bSameType || gridcell::CellRecordBytes(pCell) != before))
        CopyCellToRange(pCell->GetMergeRange(), pCell);
    return bResult;
}
