/*
 * Implements the ordinary grid cell: its text or number, colours, font, margin, input rules and
 * in-place editing. Rarely used fields live in an extra record that Extra() supplies; setters that
 * store a default value on a cell without one return early so none is allocated, and Reset hands
 * it to ReleaseExtraIfDefault. Getters without the cell's own value fall back to the grid's
 * default cell and its default setting record. Editing runs Edit, which asks the installed create
 * hook for an editor and sets the editing bit, then EndEdit through the end hook, and finally
 * OnEndEdit, which clears the bit and drops the editor.
 */
#include "grid/GridCell.h"
#include "grid/CellValueFieldChange.h"

#include "base/NumberText.h"

#include "grid/CellEditorFactory.h"
#include "grid/GridCtrl.h"
#include "grid/GridSysColours.h"
#include "grid/LogFontUtil.h"
#include "platform/Wnd.h"

#include <cmath>
#include <cstring>

// The runtime class registered here is what Edit reads by name to tell a formula cell from this
// one.
IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)

// A cell takes its size rounded up to 16 bytes from the cell pool. A million
// ordinary cells must fit in 160 MB: in the 64-bit build a cell and its slot
// in the row array stay within 120 bytes; in the 32-bit build a cell takes 96.
#if defined(__x86_64__) || defined(_M_X64)
static_assert(sizeof(CGridCell) <= 112, "keep rarely used cell fields in CGridCellExtra");
#elif defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(CGridCell) <= 96, "keep rarely used cell fields in CGridCellExtra");
#endif

// Both colours start at the built-in defaults with the own-colour bits clear, so the getters
// follow the grid until a Set call.
CGridCell::CGridCell()
    : m_nAlign(static_cast<UINT>(-1)), m_crText(GetDefaultTextColour()), m_crBack(GetDefaultBackColour())
{
}

CGridCell::~CGridCell()
{
    // The editor deletes itself with its window, so only a live window is destroyed and the
    // pointer itself is never deleted.
    CWnd* pEdit = m_pExtra ? m_pExtra->pEditWnd : nullptr;
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
        pEdit->DestroyWindow();
}

// --- content --------------------------------------------------------------------

void CGridCell::SetText(LPCTSTR szText)
{
    // Type 0 marks text; clearing numberHeld and the formatted text makes the display come from
    // the new text.
    SetDataType(0);
    m_strText.Set(szText);
    m_nState |= GCS_MODIFIED;
    m_bits.numberHeld = 0;
    EmptyFormattedText();
}

void CGridCell::SetValue(double dValue)
{
    // The change is noted before any field moves, as in SetCoords.
    cellvalue::NoteFieldChange();
    m_nState |= GCS_MODIFIED;
    m_bits.numberHeld = 1;   // a value given, 0 included, is held
    SetDataType(1);
    m_dValue = dValue;
    EmptyFormattedText();
}

LPCTSTR CGridCell::GetText()
{
    // A number cell reports no text even if m_strText still holds an earlier one.
    return IsNumber() ? "" : m_strText.Get();
}

double CGridCell::GetValue()
{
    // A text cell answers 0.0 whatever m_dValue still holds.
    return GetDataType() == 1 ? m_dValue : 0.0;
}

void CGridCell::SetCoords(int nRow, int nCol)
{
    cellvalue::NoteFieldChange();
    m_nRow = nRow;
    m_nCol = nCol;
}

// --- colours, font, margin --------------------------------------------------------

void CGridCell::SetTextColor(COLORREF clr)
{
    m_crText = clr;
    m_bits.ownTextColour = 1;
}

void CGridCell::SetBackColor(COLORREF clr)
{
    m_crBack = clr;
    m_bits.ownBackColour = 1;
}

void CGridCell::ResetColours(COLORREF crBack, COLORREF crText)
{
    m_crBack = crBack;
    m_crText = crText;
    m_bits.ownBackColour = 0;
    m_bits.ownTextColour = 0;
}

void CGridCell::TakeColoursOf(const CGridCell& other)
{
    if (&other == this)
        return;
    m_crText = other.m_crText;
    m_crBack = other.m_crBack;
    m_bits.ownTextColour = other.m_bits.ownTextColour;
    m_bits.ownBackColour = other.m_bits.ownBackColour;
    // Only a differing fixed back colour is written, so copying "none" (-1) from a cell without an
    // extra record allocates nothing here.
    if (other.GetFixedBackColor() != GetFixedBackColor())
        SetFixedBackColor(other.GetFixedBackColor());
}

COLORREF CGridCell::GetFixedBackColor() const
{
    // -1 stands for no fixed back colour of the cell's own.
    return m_pExtra ? m_pExtra->crFixedBack : static_cast<COLORREF>(-1);
}

void CGridCell::SetFixedBackColor(COLORREF clr)
{
    if (!m_pExtra && clr == static_cast<COLORREF>(-1))
        return;
    Extra().crFixedBack = clr;
}

UINT CGridCell::GetAlign()
{
    // Only a non-fixed cell resolves the default alignment through the grid's setting; a fixed
    // cell answers its stored value.
    if (m_nAlign == GRID_DEFAULT_ALIGN && !IsFixed() && m_pGrid != nullptr)
        return static_cast<UINT>(m_pGrid->GetDefaultSettingRecord().m_dwTextAlign);
    return m_nAlign;
}

COLORREF CGridCell::GetTextColor()
{
    if (m_bits.ownTextColour || m_pGrid == nullptr)
        return m_crText;
    // The setting's colour replaces the default cell's only while that is still the built-in
    // default and the setting's value is 0 or more; a negative value leaves the default cell's
    // colour.
    COLORREF clr = m_pGrid->GetDefaultCell(FALSE, FALSE)->GetTextColor();
    const CGridDefaultSetting& setting = m_pGrid->GetDefaultSettingRecord();
    if (clr == GetDefaultTextColour() && !IsFixed() && setting.m_crTextColor >= 0)
        return static_cast<COLORREF>(setting.m_crTextColor);
    return clr;
}

COLORREF CGridCell::GetBackColor()
{
    if (m_bits.ownBackColour)
        return IsFixed() ? GetFixedBackColor() : m_crBack;
    if (m_pGrid == nullptr)
        return m_crBack;
    if (IsFixed())
        return m_pGrid->GetDefaultCell(TRUE, FALSE)->GetBackColor();
    COLORREF clr = m_pGrid->GetDefaultCell(FALSE, FALSE)->GetBackColor();
    const CGridDefaultSetting& setting = m_pGrid->GetDefaultSettingRecord();
    if (clr == GetDefaultBackColour() && setting.m_crCellBgColor >= 0)
        return static_cast<COLORREF>(setting.m_crCellBgColor);
    return clr;
}

void CGridCell::SetFont(const LOGFONT* plf)
{
    m_pFont = InternCellFont(plf);
}

const LOGFONT* CGridCell::GetFont()
{
    const CGridDefaultSetting* pSetting = m_pGrid ? &m_pGrid->GetDefaultSettingRecord() : nullptr;
    bool settingFont = pSetting != nullptr && !pSetting->m_strFontXml.IsEmpty();
    if (m_pFont != nullptr) {
        // While the setting names a font, a cell whose font equals the default cell's is moved to
        // the setting's font, and m_pFont keeps that change.
        if (settingFont && IsSameLogFont(m_pFont, m_pGrid->GetDefaultCell(FALSE, FALSE)->GetFont()))
            m_pFont = InternCellFont(&pSetting->m_logFont);
        return m_pFont;
    }
    if (settingFont)
        return &pSetting->m_logFont;
    CGridCellBase* pDefault = GetDefaultCell();
    return pDefault ? pDefault->GetFont() : nullptr;
}

CFont* CGridCell::GetFontObject()
{
    if (m_pFont != nullptr)
        return GetPooledFontObject(m_pFont);
    if (m_pExtra == nullptr || m_pExtra->strFontXml.IsEmpty()) {
        CGridCellBase* pDefault = GetDefaultCell();
        if (pDefault == nullptr)
            return nullptr;
        return GetPooledFontObject(InternCellFont(pDefault->GetFont()));
    }
    // Font XML held in the extra record is applied through SetFontXml on each call, and the pooled
    // object for m_pFont is then answered.
    CString text = m_pExtra->strFontXml;
    SetFontXml(text);
    return GetPooledFontObject(m_pFont);
}

int CGridCell::GetMargin()
{
    // -1 means the default cell's margin, or 0 with no default cell.
    if (m_nMargin != -1)
        return m_nMargin;
    CGridCellBase* pDefault = GetDefaultCell();
    return pDefault ? pDefault->GetMargin() : 0;
}

CWnd* CGridCell::GetEditWnd()
{
    return m_pExtra ? m_pExtra->pEditWnd : nullptr;
}

void CGridCell::SetEditWnd(CWnd* pWnd)
{
    if (pWnd == nullptr && !m_pExtra)
        return;
    Extra().pEditWnd = pWnd;
}

// --- state and input rules ------------------------------------------------------

BOOL CGridCell::IsReadOnly()
{
    if ((m_nState & GCS_READONLY) != 0)
        return TRUE;
    // A grid whose setting marks it not editable makes every cell read-only.
    return m_pGrid != nullptr && m_pGrid->GetDefaultSettingRecord().m_bEditable == 0;
}

void CGridCell::SetReadOnly(BOOL bReadOnly)
{
    if (bReadOnly)
        m_nState |= GCS_READONLY;
    else
        m_nState &= ~static_cast<UINT>(GCS_READONLY);
}

void CGridCell::SetInputType(int nType)
{
    if (nType == 0 && !m_pExtra)
        return;
    Extra().nInputType = nType;
}

int CGridCell::GetInputType()
{
    return m_pExtra ? m_pExtra->nInputType : 0;
}

void CGridCell::SetInputLimit(BOOL bLimit, double dMin, double dMax)
{
    // A limit that is no finite number (infinity, NaN) is none a cell keeps:
    // the cell stays as it was.
    if (bLimit && !(std::isfinite(dMin) && std::isfinite(dMax)))
        return;
    // The bit lives in the cell, the bounds in the extra record; clearing the limit keeps the old
    // bounds there. Example: SetInputLimit(TRUE, 0, 100) on a fresh cell stores 0 and 100 and
    // turns input type 0 into 1.
    m_bits.limit = bLimit ? 1 : 0;
    if (!bLimit)
        return;
    CGridCellExtra& x = Extra();
    x.dMin = dMin;
    x.dMax = dMax;
    if (x.nInputType == 0)
        x.nInputType = 1;
}

BOOL CGridCell::GetInputLimit(double& dMin, double& dMax)
{
    // Without a limit both bounds read 0.0.
    dMin = 0.0;
    dMax = 0.0;
    if (m_bits.limit && m_pExtra) {
        dMin = m_pExtra->dMin;
        dMax = m_pExtra->dMax;
    }
    return m_bits.limit;
}

// --- control attributes -------------------------------------------------------------

BOOL CGridCell::SetControl(LPCTSTR szControl)
{
    // An empty control on a cell without an extra record is accepted without allocating one.
    if ((szControl == nullptr || *szControl == '\0') && !m_pExtra)
        return TRUE;
    Extra().strControl = szControl;
    return TRUE;
}

CString CGridCell::GetControl()
{
    return m_pExtra ? m_pExtra->strControl : CString();
}

BOOL CGridCell::SetControlProperty(LPCTSTR, LPCTSTR)
{
    return TRUE;
}

CString CGridCell::GetControlProperty(LPCTSTR)
{
    return CString();
}

BOOL CGridCell::DelControlProperty(LPCTSTR)
{
    return TRUE;
}

// --- copying and reset -----------------------------------------------------------------

void CGridCell::CopyFormat(CGridCellBase* pSrc)
{
    // Copying from itself is skipped before the base copy runs.
    if (pSrc == this)
        return;
    CGridCellBase::CopyFormat(pSrc);
}

void CGridCell::Reset()
{
    CGridCellBase::Reset();
    m_dValue = 0.0;
    m_bits.numberHeld = 0;
    m_bits.limit = 0;
    m_strText.Empty();
    m_nItemData = 0;
    m_nImage = -1;
    m_nAlign = static_cast<UINT>(-1);
    m_crText = GetDefaultTextColour();
    m_crBack = GetDefaultBackColour();
    m_bits.ownTextColour = 0;
    m_bits.ownBackColour = 0;
    m_pFont = nullptr;
    m_nMargin = -1;
    m_bits.wrap = 0;
    m_bits.editing = 0;
    m_pGrid = nullptr;
    // These fields are reset in place and the record is then offered for release.
    if (m_pExtra) {
        m_pExtra->nInputType = 0;
        m_pExtra->crFixedBack = static_cast<COLORREF>(-1);
        m_pExtra->pEditWnd = nullptr;
    }
    ReleaseExtraIfDefault();
}

// --- editing -----------------------------------------------------------------------------

BOOL CGridCell::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    // While an editor is open, a further key goes to it instead: codes from 0x80 up as
    // WM_IME_CHAR, the rest as WM_CHAR except 36 to 40, which are not posted.
    if (m_bits.editing) {
        CWnd* pEdit = GetEditWnd();
        if (pEdit != nullptr) {
            if (nChar >= 0x80)
                pEdit->PostMessage(WM_IME_CHAR, nChar, 0);
            else if (nChar < 36 || nChar > 40)
                pEdit->PostMessage(WM_CHAR, nChar, 0);
        }
        return TRUE;
    }

    DWORD dwStyle = ES_LEFT;
    UINT align = GetAlign();
    // Right alignment wins over centre when both bits are set.
    if ((align & DT_RIGHT) != 0)
        dwStyle = ES_RIGHT;
    else if ((align & DT_CENTER) != 0)
        dwStyle = ES_CENTER;

    CString text = GetEditText();
    if (m_bits.wrap || text.Find('\n') >= 0) {
        dwStyle |= ES_WANTRETURN;
        bool manyLines = false;
        if (!text.IsEmpty()) {
            // The editor grows down to the text's height; manyLines compares that height in lines
            // with kEditorWrapMaxLines, e.g. 200000 / 16 = 12500 > 8192 gives many lines.
            CSize extent = GetTextExtent(text, nullptr, nCol);
            if (rect.Height() < extent.cy)
                rect.bottom = rect.top + extent.cy;
            const CSize line = GetTextExtent(CString("X"), nullptr, nCol);
            manyLines = line.cy > 0 && extent.cy / line.cy > kEditorWrapMaxLines;
        }
        // A long text keeps each paragraph on one line of the editor,
        // scrolled sideways, unless it wraps in the cell: then it wraps in
        // the editor too (which cuts a long one into lines itself,
        // kEditorWrapMaxLength), up to a number of lines the system's
        // control lays out at once.
        if (text.GetLength() > kEditorWrapMaxLength && (!m_bits.wrap || manyLines))
            dwStyle |= ES_AUTOHSCROLL;
    } else {
        dwStyle |= ES_AUTOHSCROLL;
    }

    // A read-only cell or a start by code 13 opens no editor, yet Edit still answers TRUE, as it
    // does on every path.
    if (IsReadOnly() || nChar == 13)
        return TRUE;

    const CellEditorHooks& hooks = GetCellEditorHooks();
    if (hooks.pfnCreate == nullptr)
        return TRUE;
    // The bit is set before the create hook runs and cleared again when the hook returns NULL.
    m_bits.editing = 1;
    // The editor sits 2 pixels inside the cell's left and top edges.
    rect.left += 2;
    rect.top += 2;
    CellEditorRequest request;
    request.pGrid = m_pGrid;
    request.pCell = this;
    request.rect = rect;
    request.dwStyle = dwStyle;
    request.nID = nID;
    request.nRow = nRow;
    request.nCol = nCol;
    request.strText = text;
    request.crText = GetTextColor();
    request.crBack = GetBackColor();
    request.pFont = GetFontObject();
    request.nChar = nChar;
    request.nInputType = GetInputType();
    request.bLimit = GetInputLimit(request.dMin, request.dMax);
    // A formula cell is edited in bold; a wrapping cell's editor measures its
    // text word-wrapped in the column's width.
    request.bBoldFont = CGridCtrl::GetCellTypeFromClassName(GetRuntimeClass()->m_lpszClassName) == GCT_FORMULA;
    request.bWrapText = m_bits.wrap;
    // With no grid the wrap width is 0.
    request.nWrapWidth = m_pGrid != nullptr ? m_pGrid->GetColumnWidth(nCol) : 0;
    SetEditWnd(hooks.pfnCreate(request));
    if (GetEditWnd() == nullptr)
        m_bits.editing = 0;
    return TRUE;
}

CString CGridCell::GetEditText()
{
    CString text = GetDisplayText();
    // A number the cell shows as nothing (a 0 not drawn) starts empty too.
    if (IsNumber() && !text.IsEmpty())
        text = CString(TypedNumberText(GetValue()).c_str());
    return text;
}

void CGridCell::EndEdit()
{
    CWnd* pEdit = GetEditWnd();
    if (pEdit == nullptr)
        return;
    // The editor's commit may replace this cell (a text that makes it a
    // formula cell, a formula cell edited into text) or move it (a host that
    // inserts rows while it judges the commit): nothing of the cell is
    // touched once the editor has been ended.
    CGridCtrl* pGrid = m_pGrid;
    const CellEditorHooks& hooks = GetCellEditorHooks();
    if (hooks.pfnEndEdit != nullptr)
        hooks.pfnEndEdit(pEdit);
    // Focus goes back to the grid only while its window exists.
    if (pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr)
        pGrid->SetFocus();
}

void CGridCell::OnEndEdit()
{
    // The editing bit is cleared first, then a live editor window is destroyed and the pointer
    // forgotten, never deleted.
    m_bits.editing = 0;
    CWnd* pEdit = GetEditWnd();
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
        pEdit->DestroyWindow();
    SetEditWnd(nullptr);
}
