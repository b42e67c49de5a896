// Creating, placing, replacing and destroying the grid's cells.
#include "grid/GridCtrl.h"

#include <cstring>
#include <new>

CGridCellBase* CGridCtrl::CreateCell(int nRow, int nCol)
{
    // Only a runtime class derived from CGridCellBase can be created; with no class set, or one
    // from another family, no cell is made and the caller gets null.
    if (m_pRtcDefault == nullptr || !m_pRtcDefault->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return nullptr;
    CObject* pObject = m_pRtcDefault->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    CGridCellBase* pCell = static_cast<CGridCellBase*>(pObject);
    pCell->SetGrid(this);
    pCell->SetCoords(nRow, nCol);
    // Fixed rows and columns are those below m_nFixedRows and m_nFixedCols. With one of each, cell
    // (0,3) gets GCS_FIXED and GCS_FIXEDROW and the fixed-row default, while cell (2,2) gets
    // neither flag and the plain default.
    BOOL bFixedRow = nRow < m_nFixedRows;
    BOOL bFixedCol = nCol < m_nFixedCols;
    if (bFixedCol)
        pCell->SetState(pCell->GetState() | GCS_FIXED | GCS_FIXEDCOL);
    if (bFixedRow)
        pCell->SetState(pCell->GetState() | GCS_FIXED | GCS_FIXEDROW);
    CGridDefaultCell* pDefault = GetDefaultCell(bFixedRow, bFixedCol);
    pCell->SetAlign(pDefault->GetStoredAlign());
    // A fixed cell copies only its default's text colour and a normal cell only the plain
    // default's font; the alignment comes from whichever default applies.
    if (bFixedRow || bFixedCol)
        pCell->SetTextColor(pDefault->GetTextColor());
    else
        pCell->SetFont(m_cellDefault.GetFont());
    return pCell;
}

void CGridCtrl::DestroyCell(int nRow, int nCol)
{
    // A row's storage can be shorter than the column count, so both IsValid and the stored sizes
    // are checked; outside them, or in virtual mode, nothing happens.
    if (m_bVirtualMode || !IsValid(nRow, nCol) || static_cast<size_t>(nRow) >= m_RowData.size())
        return;
    GridRow& row = m_RowData[static_cast<size_t>(nRow)];
    if (static_cast<size_t>(nCol) < row.size())
        row[static_cast<size_t>(nCol)].reset();
}

BOOL CGridCtrl::PutCell(int nRow, int nCol, CGridCellBase* pCell, CGridCellBase** ppOld)
{
    // The out-pointer is cleared first, so every FALSE return leaves it null.
    if (ppOld != nullptr)
        *ppOld = nullptr;
    if (m_bVirtualMode || !IsValid(nRow, nCol) || static_cast<size_t>(nRow) >= m_RowData.size())
        return FALSE;
    GridRow& row = m_RowData[static_cast<size_t>(nRow)];
    if (static_cast<size_t>(nCol) >= row.size())
        return FALSE;
    CGridCellSlot& slot = row[static_cast<size_t>(nCol)];
    // The cell handed back is the one the position held: a blank one is made
    // first, as GetCell would have made it.
    if (ppOld != nullptr && slot.IsBlank() && MakeBlankCell(slot, nRow, nCol) == nullptr)
        return FALSE;
    // The incoming cell learns its position before it takes the slot; a null pCell is accepted.
    if (pCell != nullptr)
        pCell->SetCoords(nRow, nCol);
    // With ppOld, the previous cell is released to the caller before the slot takes pCell.
    if (ppOld != nullptr)
        *ppOld = slot.release();
    slot.reset(pCell);
    return TRUE;
}

BOOL CGridCtrl::SetCellType(int nRow, int nCol, const CRuntimeClass* pRuntimeClass)
{
    if (m_bVirtualMode || !IsValid(nRow, nCol) || pRuntimeClass == nullptr ||
        !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return FALSE;
    CObject* pObject = pRuntimeClass->CreateObject();
    if (pObject == nullptr)
        return FALSE;
    std::unique_ptr<CGridCellBase> pNew(static_cast<CGridCellBase*>(pObject));
    pNew->SetGrid(this);
    CGridCellBase* pOld = GetCell(nRow, nCol);
    // Unless the requested class is named CTreeColumn, the new cell takes the old cell's content
    // and carried settings before PutCell puts it in the old cell's place.
    if (pOld != nullptr && std::strcmp(pRuntimeClass->m_lpszClassName, "CTreeColumn") != 0) {
        pNew->CopyFrom(pOld);
        CarrySettingsAcross(pNew.get(), pOld);
    }
    return PutCell(nRow, nCol, pNew.release());
}

BOOL CGridCtrl::SetCellType(int nRow, int nCol, int nType)
{
    // The type number becomes a class name and that name a registered runtime class; an unknown
    // number or name gives FALSE.
    LPCTSTR className = GetCellTypeClassName(nType);
    if (className == nullptr)
        return FALSE;
    const CRuntimeClass* pClass = CRuntimeClass::FromName(className);
    if (pClass == nullptr)
        return FALSE;
    return SetCellType(nRow, nCol, pClass);
}

int CGridCtrl::GetCellType(int nRow, int nCol)
{
    // Out of range gives -1 and a position with no cell to read gives 0; a cell of an unlisted
    // class gets -1 from the lookup.
    if (!IsValid(nRow, nCol))
        return -1;
    CGridCellBase* pCell = GetCellToRead(nRow, nCol);
    if (pCell == nullptr)
        return 0;
    return GetCellTypeFromClassName(pCell->GetRuntimeClass()->m_lpszClassName);
}

int CGridCtrl::GetCellTypeFromClassName(LPCTSTR szClassName)
{
    static const struct {
        const char* name;
        int type;
    } kClasses[] = {
        {"CGridCell", GCT_EDIT},           {"CGridCellCheck", GCT_CHECKBOX},
        {"CGridCellCheckCombo", GCT_COMBOCHECK}, {"CGridCellCombo", GCT_COMBOBOX},
        {"CGridCellDateTime", GCT_DATETIME}, {"CGridCellNumeric", GCT_NUMERIC},
        {"CGridURLCell", GCT_URL},         {"CGridCellButton", GCT_BUTTON},
        {"CGridTreeCell", GCT_TREE},       {"CGridCellSuperEdit", GCT_SUPEREDIT},
        {"CGridCellFormula", GCT_FORMULA}, {"CGridCellImage", GCT_IMAGE},
    };
    // Matching against the table is exact and case-sensitive, so "CGridCellCheck" gives
    // GCT_CHECKBOX, and a null or unlisted name gives -1.
    if (szClassName == nullptr)
        return -1;
    for (const auto& entry : kClasses) {
        if (std::strcmp(entry.name, szClassName) == 0)
            return entry.type;
    }
    return -1;
}
