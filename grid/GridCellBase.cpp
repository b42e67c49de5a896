/*
 * Implements the root cell's own fields and the neutral defaults of its content operations. Rare
 * fields live in m_pExtra and merge fields in m_pMerge. Both are allocated only through Extra()
 * and Merge(). Setters that are handed an empty value while no block exists return early, so
 * reading or clearing a plain cell never allocates. CopyFrom and CopyFormat go through the virtual
 * setters, so a derived cell receives the values in its own fields. cellvalue::NoteFieldChange is
 * called before state, coordinate, merge and data-type fields change, and at construction and
 * destruction.
 */
#include "grid/GridCellBase.h"

#include <new>
#include "grid/CellValueFieldChange.h"

#include "base/NumberText.h"
#include "base/Cp936.h"
#include "cellcontent/FontElement.h"
#include "cellcontent/StringUtil.h"
#include "grid/GridCtrl.h"
#include "platform/System.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CGridCellBase, CObject)

CGridCellBase::CGridCellBase()
{
    cellvalue::NoteFieldChange();
    // All flags start at 0, so that only the two set next begin at 1: a new cell shows its text
    // and its tip. Reset sets these same two back to 1.
    std::memset(&m_bits, 0, sizeof(m_bits));
    m_bits.displayTip = 1;
    m_bits.showText = 1;
}

CGridCellBase::~CGridCellBase()
{
    cellvalue::NoteFieldChange();
}

CGridCellExtra& CGridCellBase::Extra()
{
    // make_unique may throw std::bad_alloc here; readers use ExtraOrNull or test m_pExtra, so a
    // query never allocates the block.
    if (!m_pExtra)
        m_pExtra = std::make_unique<CGridCellExtra>();
    return *m_pExtra;
}

CGridCellMerge& CGridCellBase::Merge()
{
    if (!m_pMerge)
        m_pMerge = std::make_unique<CGridCellMerge>();
    return *m_pMerge;
}

BOOL CGridCellBase::ReserveMergeFields()
{
    // Once this answers TRUE, later Merge() calls find the block and cannot fail; a failed
    // allocation is reported as FALSE instead of being thrown.
    try {
        Merge();
        return TRUE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

void CGridCellBase::ReleaseUnusedFields()
{
    // A merge block whose range and owner both say none is dropped first, then the rare-field
    // block if all its checked fields are at their defaults.
    if (m_pMerge && m_pMerge->IsNone())
        m_pMerge.reset();
    ReleaseExtraIfDefault();
}

void CGridCellBase::ReleaseExtraIfDefault()
{
    const CGridCellExtra* p = m_pExtra.get();
    if (p == nullptr)
        return;
    // Any non-default field listed here keeps the block, and the limit flag in m_bits keeps it
    // too; the border blocks themselves are not checked, so blocks whose mask bits are all cleared
    // go away with it.
    if (!p->strFormattedText.IsEmpty() || !p->strFormatXml.IsEmpty() || !p->strFontXml.IsEmpty() ||
        !p->strTipText.IsEmpty() || !p->strMemo.IsEmpty() || p->szId[0] != '\0' || p->nBorderMask != 0 ||
        p->crSelBack != GRID_DEFAULT_SEL_BACK_COLOUR || p->nDataType != 0 ||
        p->crFixedBack != static_cast<COLORREF>(-1) || p->nInputType != 0 || !p->strControl.IsEmpty() ||
        p->pEditWnd != nullptr || m_bits.limit)
        return;
    m_pExtra.reset();
}

void CGridCellBase::EmptyFormattedText()
{
    // Only an existing block is cleared; with none there is nothing cached.
    if (m_pExtra) {
        m_pExtra->strFormattedText.Empty();
        m_pExtra->nFormatColour = -1;
        m_pExtra->bFormattedForShowing = false;
    }
}

void CGridCellBase::SetFormattedText(const CString& strText, int nColour)
{
    // An empty text with no block would only store a default, so nothing is allocated.
    if (strText.IsEmpty() && !m_pExtra)
        return;
    Extra().strFormattedText = strText;
    Extra().nFormatColour = nColour;
    Extra().bFormattedForShowing = false;
}

void CGridCellBase::KeepShownFormattedText(const CString& strText, int nColour)
{
    if (strText.IsEmpty() && !m_pExtra)
        return;
    // SetFormattedText always clears the showing flag, so the flag must be set after it; it is set
    // only for a non-empty text, so an empty one stays a plain record value.
    SetFormattedText(strText, nColour);
    Extra().bFormattedForShowing = !strText.IsEmpty();
}

// --- setters and getters that rest on the base's fields -----------------------

void CGridCellBase::SetText(LPCTSTR)
{
    // SetDataType(0) clears the number flag and any stored data type.
    SetDataType(0);
}

void CGridCellBase::SetValue(double)
{
    // SetDataType(1) sets the number flag and drops a stored data type such as 3 back to plain
    // number.
    SetDataType(1);
}

void CGridCellBase::SetImage(int) {}
void CGridCellBase::SetItemData(int) {}

void CGridCellBase::SetState(UINT nState)
{
    cellvalue::NoteFieldChange();
    m_nState = nState;
}

void CGridCellBase::SetAlign(UINT) {}
void CGridCellBase::SetTextColor(COLORREF) {}
void CGridCellBase::SetBackColor(COLORREF) {}
void CGridCellBase::SetFont(const LOGFONT*) {}
void CGridCellBase::SetMargin(int) {}
void CGridCellBase::SetGrid(CGridCtrl*) {}
void CGridCellBase::SetCoords(int, int)
{
    // Nothing is stored here; a derived cell keeps the coordinates.
    cellvalue::NoteFieldChange();
}

LPCTSTR CGridCellBase::GetText()
{
    return nullptr;
}

CString CGridCellBase::GetRichText()
{
    return CString();
}

void CGridCellBase::SetRichText(const CString&) {}
void CGridCellBase::SetRichTextParam(int, int) {}

double CGridCellBase::GetValue()
{
    return 0.0;
}

void CGridCellBase::SetWrapText(BOOL) {}

BOOL CGridCellBase::GetWrapText()
{
    return FALSE;
}

CString CGridCellBase::GetTipText()
{
    return m_pExtra ? m_pExtra->strTipText : CString();
}

void CGridCellBase::SetTipText(LPCTSTR szTip)
{
    if ((szTip == nullptr || *szTip == '\0') && !m_pExtra)
        return;
    Extra().strTipText = szTip;
}

void CGridCellBase::SetDisplayTip(BOOL bDisplay)
{
    m_bits.displayTip = bDisplay ? 1 : 0;
}

BOOL CGridCellBase::IsDisplayTip()
{
    return m_bits.displayTip;
}

int CGridCellBase::GetImage()
{
    return -1;
}

int CGridCellBase::GetItemData()
{
    return 0;
}

UINT CGridCellBase::GetState()
{
    return m_nState;
}

UINT CGridCellBase::GetAlign()
{
    return 0;
}

COLORREF CGridCellBase::GetTextColor()
{
    return 0;
}

COLORREF CGridCellBase::GetBackColor()
{
    return 0;
}

const LOGFONT* CGridCellBase::GetFont()
{
    return nullptr;
}

CFont* CGridCellBase::GetFontObject()
{
    return nullptr;
}

CGridCtrl* CGridCellBase::GetGrid()
{
    return nullptr;
}

CWnd* CGridCellBase::GetEditWnd()
{
    return nullptr;
}

int CGridCellBase::GetMargin()
{
    return 0;
}

CGridCellBase* CGridCellBase::GetDefaultCell()
{
    // GetGrid is virtual and answers NULL in this class, so a bare base cell never has a default
    // cell.
    CGridCtrl* pGrid = GetGrid();
    if (pGrid == nullptr)
        return nullptr;
    UINT state = GetState();
    // The two fixed bits choose among the grid's default cells: for example, a state with only
    // GCS_FIXEDROW asks for GetDefaultCell(true, false).
    return pGrid->GetDefaultCell((state & GCS_FIXEDROW) != 0, (state & GCS_FIXEDCOL) != 0);
}

BOOL CGridCellBase::IsDefaultFont()
{
    return FALSE;
}

BOOL CGridCellBase::IsEditing()
{
    return FALSE;
}

BOOL CGridCellBase::IsFocused()
{
    return (GetState() & GCS_FOCUSED) != 0;
}

BOOL CGridCellBase::IsFixed()
{
    return (GetState() & GCS_FIXED) != 0;
}

BOOL CGridCellBase::IsFixedCol()
{
    return (GetState() & GCS_FIXEDCOL) != 0;
}

BOOL CGridCellBase::IsFixedRow()
{
    return (GetState() & GCS_FIXEDROW) != 0;
}

BOOL CGridCellBase::IsSelected()
{
    return (GetState() & GCS_SELECTED) != 0;
}

BOOL CGridCellBase::IsReadOnly()
{
    return FALSE;
}

BOOL CGridCellBase::IsModified()
{
    return (GetState() & GCS_MODIFIED) != 0;
}

BOOL CGridCellBase::IsDropTarget()
{
    return (GetState() & GCS_DROPTARGET) != 0;
}

// --- copying -----------------------------------------------------------------

namespace {

// The border mask and the eight blocks of pSrc onto pDst, as they are stored.
void CopyBorders(CGridCellBase* pDst, CGridCellBase* pSrc)
{
    UINT mask = pSrc->GetBorderMask();
    // Every destination bit is cleared first, so a border the source lacks does not survive on the
    // copy; the stored block values remain but are no longer used.
    pDst->RemoveBorder(CBF_ALL);
    for (int i = 0; i < CELL_BORDER_BLOCK_COUNT; ++i) {
        UINT bit = 1u << i;
        COLORREF clr = 0;
        int style = 0;
        int width = 0;
        // Only bits set in the source are copied; GetBorder answers FALSE when the source has no
        // rare-field block.
        if ((mask & bit) != 0 && pSrc->GetBorder(bit, &clr, &style, &width))
            pDst->SetBorder(bit, clr, style, width);
    }
}

}  // namespace

void CGridCellBase::CopyFrom(CGridCellBase* pSrc)
{
    // A self-copy would read fields while overwriting them, so it is skipped along with NULL.
    if (pSrc == nullptr || pSrc == this)
        return;
    SetGrid(pSrc->GetGrid());
    // The number flag decides which content setter runs.
    if (pSrc->IsNumber())
        SetValue(pSrc->GetValue());
    else
        SetText(pSrc->GetText());
    SetImage(pSrc->GetImage());
    SetItemData(pSrc->GetItemData());
    SetState(pSrc->GetState());
    // This is copied after SetValue so that the source's own held mark wins: a 0 the source never
    // held stays unheld in the copy.
    m_bits.numberHeld = pSrc->m_bits.numberHeld;
    SetAlign(pSrc->GetAlign());
    SetTextColor(pSrc->GetTextColor());
    SetBackColor(pSrc->GetBackColor());
    SetFont(pSrc->GetFont());
    SetMargin(pSrc->GetMargin());
    CGridCellPos owner = pSrc->GetMergeOwner();
    // SetMergeOwner also sets the merged flag by the row, so the flag follows the source's owner.
    SetMergeOwner(owner.row, owner.col);
    SetMergeRange(pSrc->GetMergeRange());
    SetMergeOwnerCell(pSrc->IsMergeOwnerCell());
    CopyBorders(this, pSrc);
    SetVisible(pSrc->IsVisible());
    SetWrapText(pSrc->GetWrapText());
}

void CGridCellBase::CopyFormat(CGridCellBase* pSrc)
{
    // Same guard as CopyFrom; the list below matches CopyFrom minus the content, with the font
    // handled apart and format, control, tip and memo added.
    if (pSrc == nullptr || pSrc == this)
        return;
    SetGrid(pSrc->GetGrid());
    SetImage(pSrc->GetImage());
    SetItemData(pSrc->GetItemData());
    SetState(pSrc->GetState());
    SetAlign(pSrc->GetAlign());
    SetTextColor(pSrc->GetTextColor());
    SetBackColor(pSrc->GetBackColor());
    SetMargin(pSrc->GetMargin());
    CGridCellPos owner = pSrc->GetMergeOwner();
    SetMergeOwner(owner.row, owner.col);
    SetMergeRange(pSrc->GetMergeRange());
    SetMergeOwnerCell(pSrc->IsMergeOwnerCell());
    CopyBorders(this, pSrc);
    SetVisible(pSrc->IsVisible());
    SetWrapText(pSrc->GetWrapText());

    // The copy holds the source's effective font as a font of its own: the
    // source's font text where it holds one, else its font itself, whose
    // text follows from it. Writing that text out into the copy would give
    // every copy the rare-field block and a text of its own, which for a
    // block over a whole sheet is most of its memory.
    const CGridCellExtra* pSrcExtra = pSrc->ExtraOrNull();
    if (pSrcExtra != nullptr && !pSrcExtra->strFontXml.IsEmpty()) {
        SetFontXml(pSrcExtra->strFontXml);
    } else {
        // The old font text must go before SetFont; otherwise GetFontXml, which prefers the stored
        // text, would keep answering the earlier font.
        if (m_pExtra)
            m_pExtra->strFontXml.Empty();
        SetFont(pSrc->GetFont());
    }
    // SetFormatXml also empties the formatted-text cache, so the copy formats its own value again.
    SetFormatXml(pSrc->GetFormatXml());
    SetControl(pSrc->GetControl());
    SetTipText(pSrc->GetTipText());
    SetMemo(pSrc->GetMemo());
}

void CGridCellBase::Reset()
{
    // The blocks stay allocated with their fields set back; ReleaseUnusedFields can free them
    // afterwards.
    cellvalue::NoteFieldChange();
    m_nState = 0;
    CString control;
    if (m_pExtra) {
        CGridCellExtra& x = *m_pExtra;
        x.strFormattedText.Empty();
        x.nFormatColour = -1;
        x.bFormattedForShowing = false;
        x.strFormatXml.Empty();
        x.strFontXml.Empty();
        x.strTipText.Empty();
        x.strMemo.Empty();
        // Zeroing the whole buffer leaves GetId reading "".
        std::memset(x.szId, 0, sizeof(x.szId));
        x.nBorderMask = 0;
        for (CBorderBlock& block : x.borders)
            block = CBorderBlock();
        x.crSelBack = GRID_DEFAULT_SEL_BACK_COLOUR;
        x.nDataType = 0;
    }
    if (m_pMerge) {
        m_pMerge->range.Set();
        m_pMerge->owner = CGridCellPos();
    }
    // Only the base level's flags are set back here; numberHeld, limit, wrap, editing and the
    // own-colour flags are left as they are.
    m_bits.number = 0;
    m_bits.displayEllipsis = 0;
    m_bits.displayTip = 1;
    m_bits.showText = 1;
    m_bits.mergeOwner = 0;
    m_bits.merged = 0;
    m_bits.hidden = 0;
    m_bits.ownSelBack = 0;
}

// --- editing -------------------------------------------------------------------------

BOOL CGridCellBase::Edit(int, int, CRect, CPoint, UINT, UINT)
{
    return FALSE;
}

BOOL CGridCellBase::ValidateInput(UINT)
{
    return TRUE;
}

void CGridCellBase::EndEdit() {}

void CGridCellBase::OnEndEdit() {}

// --- mouse ----------------------------------------------------------------------------

void CGridCellBase::OnMouseOver() {}
void CGridCellBase::OnMouseLeave() {}
void CGridCellBase::OnClick(CPoint) {}
void CGridCellBase::OnClickDown(CPoint) {}
void CGridCellBase::OnRClick(CPoint) {}
void CGridCellBase::OnDblClick(CPoint) {}

BOOL CGridCellBase::OnSetCursor()
{
    SetCursor(PlatformLoadCursor((UINT_PTR)(IDC_ARROW)));
    return TRUE;
}

// --- format, display, merge -------------------------------------------------------------

CString CGridCellBase::GetDisplayText()
{
    // A text cell shows GetText as it stands; a NULL text gives an empty CString.
    if (!IsNumber()) {
        LPCTSTR text = GetText();
        return CString(text);
    }
    double value = GetValue();
    if (value == 0.0) {
        // A 0 is drawn only with the draw-zero setting on, and only one
        // given since the cell was read or its mark cleared (modified); a
        // number cell that holds nothing shows nothing.
        CGridCtrl* pGrid = GetGrid();
        // All four must hold, so a 0 shows only in a modified number cell whose 0 was given, on a
        // grid with draw-zero on; with no grid it shows nothing.
        if (!(IsModified() && HoldsNumber() && pGrid != nullptr && pGrid->GetDrawNumZero()))
            return CString();
    }
    // Six decimals, trimmed: 1.5 formats as "1.500000" and shows as "1.5".
    CString text(FormatNumberText(value, 'f', 6));
    TrimTrailingZeros(text);
    return text;
}

BOOL CGridCellBase::IsVisible()
{
    return !m_bits.hidden;
}

CGridCellRange CGridCellBase::GetMergeRange()
{
    return m_pMerge ? m_pMerge->range : CGridCellRange();
}

BOOL CGridCellBase::HasMergeOwner()
{
    return m_bits.merged;
}

CGridCellPos CGridCellBase::GetMergeOwner()
{
    return m_pMerge ? m_pMerge->owner : CGridCellPos();
}

void CGridCellBase::SetMergeOwner(int nRow, int nCol)
{
    cellvalue::NoteFieldChange();
    // Clearing to (-1, -1) with no block allocates nothing. The merged flag goes by the row alone,
    // so (-1, 5) clears the flag yet allocates the block to store column 5.
    if (m_pMerge || nRow != -1 || nCol != -1)
        Merge().owner.Set(nRow, nCol);
    m_bits.merged = nRow == -1 ? 0 : 1;
}

CString CGridCellBase::GetFormattedText()
{
    return m_pExtra ? m_pExtra->strFormattedText : CString();
}

void CGridCellBase::SetMemo(LPCTSTR szMemo)
{
    if ((szMemo == nullptr || *szMemo == '\0') && !m_pExtra)
        return;
    Extra().strMemo = szMemo;
}

CString CGridCellBase::GetMemo()
{
    return m_pExtra ? m_pExtra->strMemo : CString();
}

CString CGridCellBase::CutId(LPCTSTR szId)
{
    if (szId == nullptr)
        return CString();
    // One byte of the buffer is kept for the terminating NUL.
    const int capacity = static_cast<int>(sizeof(CGridCellExtra().szId)) - 1;
    int length = static_cast<int>(std::strlen(szId));
    int keep = 0;
    while (keep < length) {
        // NextChar answers the offset just past the character at keep, so a two-byte character is
        // taken whole or not at all.
        int next = cp936::NextChar(szId, length, keep);
        // Example: 30 single-byte characters then a two-byte one give next = 32 > 31, so the id is
        // cut to 30 bytes.
        if (next > capacity)
            break;
        keep = next;
    }
    return CString(szId, keep);
}

void CGridCellBase::SetId(LPCTSTR szId)
{
    // An empty id with an existing block goes on below and clears the stored id.
    if ((szId == nullptr || *szId == '\0') && !m_pExtra)
        return;
    CGridCellExtra& x = Extra();
    std::memset(x.szId, 0, sizeof(x.szId));
    CString id = CutId(szId);
    // At most 31 bytes are copied into the zeroed buffer, so its last byte stays NUL.
    std::memcpy(x.szId, static_cast<LPCTSTR>(id), static_cast<size_t>(id.GetLength()));
}

LPCTSTR CGridCellBase::GetId()
{
    return m_pExtra ? m_pExtra->szId : "";
}

void CGridCellBase::SetReadOnly(BOOL) {}

void CGridCellBase::SetSelBackColor(COLORREF clr)
{
    // This always allocates the block, even for the default colour, since the own-colour mark must
    // be kept.
    Extra().crSelBack = clr;
    m_bits.ownSelBack = 1;
}

COLORREF CGridCellBase::GetSelBackColor()
{
    return m_pExtra ? m_pExtra->crSelBack : GRID_DEFAULT_SEL_BACK_COLOUR;
}

void CGridCellBase::SetInputType(int) {}

int CGridCellBase::GetInputType()
{
    return -1;
}

void CGridCellBase::SetInputLimit(BOOL, double, double) {}

BOOL CGridCellBase::GetInputLimit(double&, double&)
{
    return FALSE;
}

void CGridCellBase::SetDisplayEllipsis(BOOL bEllipsis)
{
    m_bits.displayEllipsis = bEllipsis ? 1 : 0;
}

BOOL CGridCellBase::IsDisplayEllipsis()
{
    return m_bits.displayEllipsis;
}

void CGridCellBase::SetCellRect(const RECT*) {}

BOOL CGridCellBase::SetControl(LPCTSTR)
{
    return FALSE;
}

CString CGridCellBase::GetControl()
{
    return CString();
}

BOOL CGridCellBase::SetControlProperty(LPCTSTR, LPCTSTR)
{
    return FALSE;
}

CString CGridCellBase::GetControlProperty(LPCTSTR)
{
    return CString();
}

BOOL CGridCellBase::DelControlProperty(LPCTSTR)
{
    return FALSE;
}

// --- non-virtual members -------------------------------------------------------------------

void CGridCellBase::SetFontXml(LPCTSTR szText)
{
    // An empty text removes the cell's own font as well as the stored text.
    if (szText == nullptr || *szText == '\0') {
        if (m_pExtra)
            m_pExtra->strFontXml.Empty();
        SetFont(nullptr);
        return;
    }
    // The text is stored before it is parsed, so GetFontXml answers it exactly as given rather
    // than rebuilt from the LOGFONT.
    Extra().strFontXml = szText;
    CFontElement element(szText);
    LOGFONT lf;
    element.GetLogFont(&lf);
    SetFont(&lf);
}

void CGridCellBase::SetFormatXml(LPCTSTR szText)
{
    if ((szText == nullptr || *szText == '\0') && !m_pExtra)
        return;
    Extra().strFormatXml = szText;
    EmptyFormattedText();
}

CString CGridCellBase::GetFontXml()
{
    // The stored text wins over the font; only without it is a text built from GetFont.
    if (m_pExtra && !m_pExtra->strFontXml.IsEmpty())
        return m_pExtra->strFontXml;
    const LOGFONT* plf = GetFont();
    if (plf == nullptr)
        return CString();
    // Cells of one font ask for the same text one after another (a walk over
    // a selection): the text of the last font asked for is kept.
    struct Last {
        bool valid = false;
        LOGFONT lf;
        CString text;
    };
    // Kept per thread, so concurrent threads never share or overwrite each other's cached text.
    static thread_local Last last;
    // The whole LOGFONT is compared bytewise, face-name bytes past the terminator included; any
    // difference rebuilds the text.
    if (!last.valid || std::memcmp(&last.lf, plf, sizeof(LOGFONT)) != 0) {
        last.text = CFontElement(*plf).GetText();
        last.lf = *plf;
        last.valid = true;
    }
    return last.text;
}

CString CGridCellBase::GetFormatXml()
{
    return m_pExtra ? m_pExtra->strFormatXml : CString();
}

void CGridCellBase::SetVisible(BOOL bVisible)
{
    m_bits.hidden = bVisible ? 0 : 1;
}

void CGridCellBase::ClearMerge()
{
    cellvalue::NoteFieldChange();
    m_bits.hidden = 0;
    m_bits.merged = 0;
    m_bits.mergeOwner = 0;
    if (m_pMerge) {
        m_pMerge->range.Set();
        m_pMerge->owner = CGridCellPos();
    }
}

void CGridCellBase::SetMergeRange(const CGridCellRange& range)
{
    cellvalue::NoteFieldChange();
    // An empty range with no block needs no allocation.
    if (!m_pMerge && range.IsNone())
        return;
    Merge().range = range;
}

BOOL CGridCellBase::IsMerged()
{
    if (!m_pMerge)
        return FALSE;
    // A range of one cell is not a merge; only two or more cells count.
    return m_pMerge->range.GetCellCount() > 1;
}

BOOL CGridCellBase::SetBorder(UINT nMask, COLORREF clr, int nPenStyle, int nWidth)
{
    // Both the mask and the block are checked before anything is allocated, so a rejected call
    // leaves the cell unchanged.
    if (nMask < 1 || nMask > CBF_ALL)
        return FALSE;
    // The cast rejects any colour with its top bit set.
    if (nWidth <= 0 || nPenStyle < 0 || nPenStyle > 4 || static_cast<int>(clr) < 0)
        return FALSE;
    // Example: style 2 with width 5 stores width 1; style 0 with width 7 stores 3.
    if (nPenStyle != 0)
        nWidth = 1;
    else if (nWidth > 3)
        nWidth = 3;
    CGridCellExtra& x = Extra();
    // Bit i of the mask maps to borders[i]; every bit given receives the same block.
    for (int i = 0; i < CELL_BORDER_BLOCK_COUNT; ++i) {
        UINT bit = 1u << i;
        if ((nMask & bit) == 0)
            continue;
        x.borders[i].colour = static_cast<std::int32_t>(clr);
        x.borders[i].lineStyle = nPenStyle;
        x.borders[i].lineWidth = nWidth;
        x.nBorderMask |= bit;
    }
    return TRUE;
}

BOOL CGridCellBase::GetBorder(UINT nBit, COLORREF* pclr, int* pnPenStyle, int* pnWidth)
{
    if (!m_pExtra)
        return FALSE;
    // Only the lowest bit of nBit is answered. Example: nBit 0x6 with mask 0x4 tests bit 0x2
    // first, finds it unset and answers FALSE.
    for (int i = 0; i < CELL_BORDER_BLOCK_COUNT; ++i) {
        UINT bit = 1u << i;
        if ((nBit & bit) == 0)
            continue;
        if ((m_pExtra->nBorderMask & bit) == 0)
            return FALSE;
        const CBorderBlock& block = m_pExtra->borders[i];
        if (pclr != nullptr)
            *pclr = static_cast<COLORREF>(block.colour);
        if (pnPenStyle != nullptr)
            *pnPenStyle = block.lineStyle;
        if (pnWidth != nullptr)
            *pnWidth = block.lineWidth;
        return TRUE;
    }
    return FALSE;
}

BOOL CGridCellBase::RemoveBorder(UINT nMask)
{
    // No block means no bits to clear; the answer is TRUE either way.
    if (m_pExtra)
        m_pExtra->nBorderMask &= ~nMask;
    return TRUE;
}

CString CGridCellBase::GetTextForCopy()
{
    // Cells covered by a merge block copy as empty, so the owner's text appears once.
    if (IsMerged() && !IsMergeOwnerCell())
        return CString();
    return GetDisplayText();
}

int CGridCellBase::GetDataType() const
{
    // With the number flag off, a stored data type is ignored and 0 is answered.
    if (!m_bits.number)
        return 0;
    if (m_pExtra && m_pExtra->nDataType != 0)
        return m_pExtra->nDataType;
    // A number cell with no stored type, or a stored 0, counts as type 1.
    return 1;
}

void CGridCellBase::SetDataType(int nType)
{
    cellvalue::NoteFieldChange();
    m_bits.number = nType != 0 ? 1 : 0;
    // Example: SetDataType(3) sets the number flag and allocates the block to keep 3; 0 or 1 are
    // carried by the flag alone.
    if (nType != 0 && nType != 1)
        Extra().nDataType = nType;
    else if (m_pExtra)
        m_pExtra->nDataType = 0;
}
