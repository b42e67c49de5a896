/*
 * Implements the members the column, row and range objects share: each is a thin call into the
 * embedded accessor and always answers kKivoOk. The file also holds the index getters and the
 * three factories. The factories attach the grid link first. Column and row objects then take
 * their index and register as format columns or rows only when the index lies inside the grid,
 * while a range keeps its bounds as given.
 */
#include "control/KivoViewObjects.h"

#include "control/KivoControlObjects.h"
#include "control/KivoValueObjects.h"
#include "grid/GridCtrl.h"

// ---- the shared members ------------------------------------------------------------

template <class Base, class Accessor>
HRESULT CKivoCellsObject<Base, Accessor>::SetControlEx(CKivoObject* Control)
{
    CString text;
    // An empty text is ignored along with a non-control object, so no object can clear a cell's
    // control through this member.
    if (GetKivoControlText(Control, text) && !text.IsEmpty())
        m_cells.SetControl(text);
    return kKivoOk;
}

template <class Base, class Accessor>
HRESULT CKivoCellsObject<Base, Accessor>::GetControlEx(CKivoObjectPtr& ppControl)
{
    // Reset first so that an object already in ppControl is never handed back when the cell is
    // absent.
    ppControl.reset();
    if (m_cells.HasReadCell())
        ppControl = CreateKivoControlObject(m_cells.GetCellType(), m_cells.GetControl());
    return kKivoOk;
}

template <class Base, class Accessor>
HRESULT CKivoCellsObject<Base, Accessor>::SetFontEx(CKivoObject* Font)
{
    CString text;
    // Unlike SetControlEx, an empty font text is passed on to the accessor.
    if (GetKivoFontText(Font, text))
        m_cells.SetFont(text);
    return kKivoOk;
}

template <class Base, class Accessor>
HRESULT CKivoCellsObject<Base, Accessor>::GetFontEx(CKivoObjectPtr& ppFont)
{
    if (m_cells.HasReadCell())
        ppFont = CreateKivoFontObject(m_cells.GetFont());
    else
        ppFont.reset();
    return kKivoOk;
}

template <class Base, class Accessor>
HRESULT CKivoCellsObject<Base, Accessor>::SetBorder(LONG nBorderFlags, LONG nLineStyle, LONG crLineColor,
                                                    LONG nLineWidth)
{
    // Only the colour is reinterpreted, as COLORREF; flags, style and width go to the accessor as
    // given.
    m_cells.SetBorder(nBorderFlags, nLineStyle, static_cast<COLORREF>(crLineColor), nLineWidth);
    return kKivoOk;
}

template <class Base, class Accessor>
HRESULT CKivoCellsObject<Base, Accessor>::Merge()
{
    m_cells.Merge();
    return kKivoOk;
}

template <class Base, class Accessor>
HRESULT CKivoCellsObject<Base, Accessor>::get_iIsMerged(SHORT& pVal)
{
    // Answers 1 and 0, not a script's True (-1).
    pVal = m_cells.IsMerged() ? 1 : 0;
    return kKivoOk;
}

// The member bodies above exist only in this file, so each of the three classes needs its
// instantiation here for the linker to find them.
template class CKivoCellsObject<CKivoColumnProperties<CKivoColumn>, CColumnAccessor>;
template class CKivoCellsObject<CKivoRowProperties<CKivoRow>, CRowAccessor>;
template class CKivoCellsObject<CKivoRangeProperties<CKivoRange>, CRangeAccessor>;

// ---- the classes' own members -------------------------------------------------------------

HRESULT CKivoColumn::get_nColIndex(LONG& pVal)
{
    // Held turns the index into -1 when the object has no grid, so a column created by its ProgID
    // answers -1.
    pVal = Held(m_cells.GetIndex());
    return kKivoOk;
}

HRESULT CKivoRow::get_nRowIndex(LONG& pVal)
{
    pVal = Held(m_cells.GetIndex());
    return kKivoOk;
}

HRESULT CKivoRange::get_nMinRow(LONG& pVal)
{
    pVal = Held(m_cells.GetMinRow());
    return kKivoOk;
}

HRESULT CKivoRange::get_nMinCol(LONG& pVal)
{
    pVal = Held(m_cells.GetMinCol());
    return kKivoOk;
}

HRESULT CKivoRange::get_nMaxRow(LONG& pVal)
{
    pVal = Held(m_cells.GetMaxRow());
    return kKivoOk;
}

HRESULT CKivoRange::get_nMaxCol(LONG& pVal)
{
    pVal = Held(m_cells.GetMaxCol());
    return kKivoOk;
}

HRESULT CKivoRange::get_iIsMerge(SHORT& pVal)
{
    // Delegates, so the two spellings always agree.
    return get_iIsMerged(pVal);
}

// ---- factories -------------------------------------------------------------------------------

CKivoObjectPtr CreateKivoColumnObject(const CGridLink& grid, LONG index)
{
    auto column = std::make_unique<CKivoColumn>();
    // The link is set even when the index is rejected, so the object still holds the grid.
    column->Cells().SetGrid(grid);
    CGridCtrl* engine = grid.Get();
    // Checked against the grid's current column count. An index outside it leaves the accessor's
    // default index and no format-column registration.
    if (engine != nullptr && index >= 0 && index < engine->GetColumnCount()) {
        column->Cells().SetIndex(index);
        column->Cells().RegisterFormatColumn();
    }
    return column;
}

CKivoObjectPtr CreateKivoRowObject(const CGridLink& grid, LONG index)
{
    auto row = std::make_unique<CKivoRow>();
    row->Cells().SetGrid(grid);
    CGridCtrl* engine = grid.Get();
    if (engine != nullptr && index >= 0 && index < engine->GetRowCount()) {
        row->Cells().SetIndex(index);
        row->Cells().RegisterFormatRow();
    }
    return row;
}

CKivoObjectPtr CreateKivoRangeObject(const CGridLink& grid, LONG minRow, LONG minCol, LONG maxRow, LONG maxCol)
{
    auto range = std::make_unique<CKivoRange>();
    range->Cells().SetGrid(grid);
    // No bounds or order check here; the range accessor takes the four values as passed.
    range->Cells().SetRange(minRow, minCol, maxRow, maxCol);
    return range;
}
