// The tree cells: forwarding to the tree, the outline's painting, mouse and
// editing, and the two record levels.
#include "grid/GridTreeCell.h"

#include "grid/CellRecordIO.h"
#include "grid/GridCtrl.h"
#include "grid/GridSysColours.h"
#include "grid/GridWrappedText.h"
#include "grid/LogFontUtil.h"
#include "grid/TreeColumn.h"
#include "platform/DC.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CGridTreeCellBase, CGridCell)
IMPLEMENT_DYNCREATE(CGridTreeCell, CGridTreeCellBase)

namespace {

// These tag values are written into the records and matched again on reading. Changing one makes
// saved items unreadable, and they are then skipped as unknown.
enum TreeCellTag {
    TAG_TREE_BACK_COLOUR = 3901,
    TAG_TREE_TEXT_COLOUR = 3902,
    TAG_TREE_FONT = 3903,
    TAG_TREE_VALUE = 4001,
    TAG_TREE_TEXT = 4002,
};

// A pen of the tree's line styles: the dotted style is a geometric pen with
// flat ends and one pixel on, one off; the others are plain one-pixel pens.
class COutlinePen {
public:
    // When no pen can be made, nothing is selected and Ok() stays false, so callers draw none of
    // the lines meant for this pen.
    COutlinePen(CDC* pDC, int nStyle, COLORREF clr) : m_pDC(pDC)
    {
        BOOL made;
        if (nStyle == TLINE_DOTTED) {
            LOGBRUSH brush = {BS_SOLID, clr, 0};
            const DWORD pattern[2] = {1, 1};
            made = m_pen.CreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 1, &brush, 2, pattern);
        } else {
            // A style outside 0..TLINE_DASHDOTDOTTED makes no pen at all, so out-of-range styles
            // never reach CreatePen.
            made = nStyle >= 0 && nStyle <= TLINE_DASHDOTDOTTED && m_pen.CreatePen(nStyle, 1, clr);
        }
        if (made)
            m_pOld = pDC->SelectObject(&m_pen);
    }
    // Restores the pen that was current before, but only when the constructor actually selected
    // this one. A pen nested inside another one therefore hands the outer pen back when its scope
    // ends.
    ~COutlinePen()
    {
        if (m_pOld != nullptr)
            m_pDC->SelectObject(m_pOld);
    }
    bool Ok() const { return m_pOld != nullptr; }

private:
    CDC* m_pDC;
    CPen m_pen;
    CPen* m_pOld = nullptr;
};

// Segments whose ends lie outside the cell (widened by the margin) are left out.
class CClippedLines {
public:
    CClippedLines(CDC* pDC, const CRect& limit) : m_pDC(pDC), m_limit(limit) {}
    // A segment is kept or dropped whole. It is never cut at the limit, so a line with one end
    // outside it is not drawn at all. The bounds are inclusive on every side.
    void Line(int x1, int y1, int x2, int y2)
    {
        if (!Inside(x1, y1) || !Inside(x2, y2))
            return;
        m_pDC->MoveTo(x1, y1);
        m_pDC->LineTo(x2, y2);
    }

private:
    bool Inside(int x, int y) const
    {
        return x >= m_limit.left && x <= m_limit.right && y >= m_limit.top && y <= m_limit.bottom;
    }
    CDC* m_pDC;
    CRect m_limit;
};

}  // namespace

CGridTreeCellBase::CGridTreeCellBase() = default;

CGridTreeCell::CGridTreeCell() = default;

// --- the tree ---------------------------------------------------------------------------------

void CGridTreeCellBase::AttachTree(CTreeColumn* pTree)
{
    // Re-attaching the same tree while it is still alive changes nothing. Otherwise the tree's
    // liveness token is kept so that GetTree can tell when the tree is gone.
    if (pTree == m_pTree && !m_treeAlive.expired())
        return;
    m_pTree = pTree;
    // A null tree leaves an empty weak pointer, which counts as expired.
    m_treeAlive = pTree != nullptr ? pTree->GetLiveness() : std::weak_ptr<const void>();
}

CTreeColumn* CGridTreeCellBase::GetTree() const
{
    if (m_pTree == nullptr || m_treeAlive.expired())
        return nullptr;
    // The tree is ignored once it no longer covers this cell's grid, column and row. A cell moved
    // out of the tree then behaves as a plain cell.
    if (m_pTree->GetGrid() != m_pGrid || m_pTree->GetTreeColumn() != m_nCol || !m_pTree->CoversRow(m_nRow))
        return nullptr;
    return m_pTree;
}

// The low bits carry the level, with negative levels clamped to 0, and 0x80 is set when the row is
// shown. For example, level 3 shown gives 0x83 and level 3 hidden gives 0x03. With no tree the
// answer is 0x80: level 0, shown.
unsigned char CGridTreeCellBase::GetLevelByte() const
{
    CTreeColumn* pTree = GetTree();
    if (pTree == nullptr)
        return 0x80;
    const int level = pTree->GetLevel(m_nRow);
    return static_cast<unsigned char>((level < 0 ? 0 : level) | (pTree->IsRowShown(m_nRow) ? 0x80 : 0));
}

int CGridTreeCellBase::GetBoxSize() const
{
    CTreeColumn* pTree = GetTree();
    return pTree != nullptr ? pTree->GetBoxSize() : TREE_DEFAULT_BOX_SIZE;
}

// Computed as indent times level at the horizontal zoom, plus the default cell's margin at the
// vertical zoom, truncated. With indent 16, level 2, both zooms 1.5 and margin 4: 1.5*16*2 + 1.5*4
// = 54.
int CGridTreeCellBase::GetIndentWidth()
{
    CTreeColumn* pTree = GetTree();
    if (pTree == nullptr || m_pGrid == nullptr)
        return 0;
    const int level = std::max(0, pTree->GetLevel(m_nRow));
    const double zx = m_pGrid->GetZoomX();
    const double zy = m_pGrid->GetZoomY();
    CGridCellBase* pDefault = m_pGrid->GetDefaultCell(FALSE, FALSE);
    const int margin = pDefault != nullptr ? pDefault->GetMargin() : 0;
    return static_cast<int>(zx * pTree->GetIndent() * level + zy * margin);
}

// Cell-relative fold box. It is empty for level 0, for a row without children, and for the tree's
// last row. It must match the box DrawOutline paints, or clicks miss it. With box 12, level 2,
// zoom 1 and margin 2 the box is (16, 2, 26, 12).
CRect CGridTreeCellBase::GetBoxRect()
{
    CTreeColumn* pTree = GetTree();
    if (pTree == nullptr || m_pGrid == nullptr)
        return CRect(0, 0, 0, 0);
    const int level = pTree->GetLevel(m_nRow);
    if (level < 1 || !pTree->HasChild(m_nRow) || m_nRow + 1 >= pTree->GetEndRow())
        return CRect(0, 0, 0, 0);
    const double zx = m_pGrid->GetZoomX();
    const double zy = m_pGrid->GetZoomY();
    CGridCellBase* pDefault = m_pGrid->GetDefaultCell(FALSE, FALSE);
    const int margin = pDefault != nullptr ? pDefault->GetMargin() : 0;
    const int box = pTree->GetBoxSize();
    const int left = static_cast<int>(box * (level - 1) * zx + zx * (margin + 2));
    const int top = static_cast<int>(margin * zy);
    return CRect(left, top, left + static_cast<int>((box - 2) * zx), top + static_cast<int>((box - 2) * zy));
}

// The alignment of an attached cell lives on the tree, not on the cell, so setting it here changes
// what every cell reading that tree gets.
void CGridTreeCellBase::SetAlign(UINT nFormat)
{
    if (CTreeColumn* pTree = GetTree())
        pTree->SetFormat(nFormat);
    else
        CGridCell::SetAlign(nFormat);
}

UINT CGridTreeCellBase::GetAlign()
{
    CTreeColumn* pTree = GetTree();
    if (pTree == nullptr)
        return CGridCell::GetAlign();
    // For this one stored format value the default cell's alignment is answered instead. The
    // tree's own format is used only when there is no default cell.
    if (pTree->GetFormat() == 0x8824) {
        CGridCellBase* pDefault = GetDefaultCell();
        return pDefault != nullptr ? pDefault->GetAlign() : pTree->GetFormat();
    }
    return pTree->GetFormat();
}

// Item data is forwarded to the tree in the same way as alignment.
void CGridTreeCellBase::SetItemData(int nData)
{
    if (CTreeColumn* pTree = GetTree())
        pTree->SetItemData(nData);
    else
        CGridCell::SetItemData(nData);
}

int CGridTreeCellBase::GetItemData()
{
    CTreeColumn* pTree = GetTree();
    return pTree != nullptr ? pTree->GetItemData() : CGridCell::GetItemData();
}

// Detaches from the tree and turns the box back on after the plain cell's reset.
void CGridTreeCellBase::Reset()
{
    CGridCell::Reset();
    m_pTree = nullptr;
    m_treeAlive.reset();
    m_bBox = TRUE;
}

// --- painting ----------------------------------------------------------------------------------

BOOL CGridTreeCellBase::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd)
{
    // With no tree, no DC, or a hidden row, the cell paints exactly like a plain cell.
    CTreeColumn* pTree = GetTree();
    if (pTree == nullptr || pDC == nullptr || !pTree->IsRowShown(m_nRow))
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
    // The cell paints itself without its text, then the outline, then the
    // text beside the outline.
    const BOOL showText = GetShowText();
    // The text flag is put back before any early return, so a failed draw still leaves the cell's
    // setting as it was.
    SetShowText(FALSE);
    const BOOL drawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
    SetShowText(showText);
    if (!drawn || !IsVisible())
        return drawn;
    DrawOutline(pDC, *pTree, rect);
    // While the cell is edited, the editor shows the text, so only the background and the outline
    // are painted.
    if (!showText || IsEditing())
        return TRUE;
    const int margin = GetMargin();
    // The text starts after the indent and is inset by the margin across and by half the margin
    // down. With rect (0,0,200,20), margin 4 and indent 54, textRect is (58,2,196,18).
    CRect textRect(rect.left + margin + GetIndentWidth(), rect.top + margin / 2, rect.right - margin,
                   rect.bottom - margin / 2);
    if (textRect.IsRectEmpty())
        return TRUE;
    CFont* pFont = GetFontObject();
    CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
    // -1 means the format gave no colour, and the DC keeps whatever text colour the base draw
    // left.
    int formatColour = -1;
    CString text = GetTextToDraw(pDC, &formatColour);
    if (formatColour >= 0)
        pDC->SetTextColor(static_cast<COLORREF>(formatColour));
    DrawWrappedText(pDC, text, text.GetLength(), &textRect, GetDrawTextFormat(text));
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    return TRUE;
}

void CGridTreeCellBase::DrawOutline(CDC* pDC, CTreeColumn& tree, const CRect& rect)
{
    const int level = tree.GetLevel(m_nRow);
    if (level < 1 || m_pGrid == nullptr)
        return;
    const double zx = m_pGrid->GetZoomX();
    const double zy = m_pGrid->GetZoomY();
    const int box = tree.GetBoxSize();
    // With a positive zoom this is box < 6: boxes that small draw no outline at all.
    if (box * zx < 6 * zx)
        return;
    CGridCellBase* pDefault = m_pGrid->GetDefaultCell(FALSE, FALSE);
    const int margin = pDefault != nullptr ? pDefault->GetMargin() : 0;
    // The same geometry as GetBoxRect, offset by the cell's rectangle. Both must change together.
    const int left = static_cast<int>(box * (level - 1) * zx + zx * (margin + 2));
    const int top = static_cast<int>(margin * zy);
    CRect boxRect(rect.left + left, rect.top + top, rect.left + left + static_cast<int>((box - 2) * zx),
                  rect.top + top + static_cast<int>((box - 2) * zy));
    const int cx = (boxRect.left + boxRect.right) / 2;
    const int cy = (boxRect.top + boxRect.bottom) / 2;
    // step is one level's width. parentX is the vertical line of the parent, one step left of this
    // box's centre.
    const int step = static_cast<int>(box * zx);
    const int parentX = cx - step;
    // Verticals run one zoomed pixel past the cell so that they meet the next row's lines.
    const int bottom = rect.bottom + static_cast<int>(zy);
    const int two = static_cast<int>(2 * zx);
    // The limit is the cell widened by the margin. The lines the outline needs stay inside it, and
    // the box-to-next-row line can pass the cell bottom by up to the margin.
    CRect limit(rect);
    limit.InflateRect(static_cast<int>(margin * zx), static_cast<int>(margin * zy));
    CClippedLines lines(pDC, limit);
    const BOOL showLine = tree.GetShowLine();
    // The tree's last row gets only the elbow from its parent and never a box, in step with
    // GetBoxRect giving an empty box there.
    const bool lastTreeRow = m_nRow + 1 >= tree.GetEndRow();

    COutlinePen linePen(pDC, tree.GetLineStyle(), tree.GetLineColor());
    if (lastTreeRow) {
        if (level > 1 && showLine && linePen.Ok()) {
            lines.Line(parentX, rect.top, parentX, cy);
            lines.Line(parentX, cy, boxRect.right, cy);
        }
        return;
    }
    if (tree.HasChild(m_nRow)) {
        const BOOL folded = tree.IsFolded(m_nRow);
        if (showLine && linePen.Ok()) {
            // A line runs down from the box into the next row only when the node is open and the
            // tree has more than one row.
            if (!folded && tree.GetRowCount() > 1)
                lines.Line(cx, boxRect.bottom, cx, bottom);
            if (level > 1)
                lines.Line(parentX, cy, boxRect.left, cy);
        }
        // The box pen is selected over the line pen. Its destructor at the end of this block
        // reselects the line pen, which the parent and ancestor lines below rely on.
        COutlinePen boxPen(pDC, tree.GetBoxLineStyle(), tree.GetBoxLineColor());
        if (boxPen.Ok()) {
            // The box is filled only when both the cell and the tree allow it. The brush is
            // deselected before it is destroyed.
            if (m_bBox && tree.GetShowRectangle()) {
                CBrush brush;
                if (brush.CreateSolidBrush(tree.GetBoxBackColor())) {
                    CBrush* pOld = pDC->SelectObject(&brush);
                    pDC->Rectangle(&boxRect);
                    pDC->SelectObject(pOld);
                }
            }
            // The minus stroke is always drawn. A folded node adds the vertical stroke, which
            // makes a plus.
            lines.Line(boxRect.left + two, cy, boxRect.right - two, cy);
            if (folded)
                lines.Line(cx, boxRect.top + two, cx, boxRect.bottom - two);
        }
    } else if (level > 1 && showLine && linePen.Ok()) {
        // A leaf gets a stub from its parent's vertical to its own box centre.
        lines.Line(parentX, cy, cx, cy);
    }
    if (level <= 1 || !showLine || !linePen.Ok())
        return;
    // The parent's vertical ends at this row's centre for a last child, forming an elbow.
    // Otherwise it runs on to the next row.
    lines.Line(parentX, rect.top, parentX, tree.IsLastChild(m_nRow) ? cy : bottom);
    // Bit k of the mask draws a full-height vertical at cx - step*(level-k+1). At level 4 with
    // step 12, k=3 lands at cx-24 and k=2 at cx-36. Bits at 64 or above are never read.
    const unsigned long long ancestors = tree.GetAncestorLines(m_nRow);
    for (int k = level - 1; k >= 2; --k) {
        if (k < 64 && (ancestors & (1ull << k)) != 0) {
            const int x = cx - step * (level - k + 1);
            lines.Line(x, rect.top, x, bottom);
        }
    }
}

CSize CGridTreeCellBase::GetCellExtent(CDC* pDC, int nCol)
{
    CSize size = CGridCell::GetCellExtent(pDC, nCol);
    // The sum is taken in 64 bits and capped at GRID_MAX_TEXT_EXTENT, so a deep indent cannot
    // overflow the width.
    const long long width = static_cast<long long>(size.cx) + GetIndentWidth();
    size.cx = static_cast<LONG>(std::min<long long>(GRID_MAX_TEXT_EXTENT, width));
    return size;
}

// --- mouse and editing -------------------------------------------------------------------------------

void CGridTreeCellBase::OnClickDown(CPoint ptCellRelative)
{
    CTreeColumn* pTree = GetTree();
    if (pTree == nullptr)
        return;
    const CRect box = GetBoxRect();
    if (!box.IsRectEmpty() && box.PtInRect(ptCellRelative))
        pTree->ToggleNode(m_nRow);
}

// A double-click on the box does nothing here. Elsewhere in the cell it toggles the node only for
// read-only cells, leaving editable cells to editing.
void CGridTreeCellBase::OnDblClick(CPoint ptCellRelative)
{
    CTreeColumn* pTree = GetTree();
    if (pTree == nullptr)
        return;
    const CRect box = GetBoxRect();
    if (!box.IsRectEmpty() && box.PtInRect(ptCellRelative))
        return;
    if (IsReadOnly())
        pTree->ToggleNode(m_nRow);
}

BOOL CGridTreeCellBase::Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar)
{
    // The editor starts after the indent. The left edge is clamped to the right edge so the
    // rectangle is never inverted.
    rect.left = std::min(rect.right, rect.left + GetIndentWidth());
    return CGridCell::Edit(nRow, nCol, rect, point, nID, nChar);
}

// --- records ---------------------------------------------------------------------------------------

void CGridTreeCellBase::WriteTreeBaseItems(CCellRecordWriter& w)
{
    // As on the plain cell level: only a colour the cell owns is written,
    // since reading the item makes it the cell's own.
    if (m_bits.ownBackColour && m_crBack != GetDefaultBackColour())
        w.Int(TAG_TREE_BACK_COLOUR, static_cast<int>(m_crBack));
    // The text colour is compared with the default cell's stored colour when the default is a
    // CGridCell, and with the cell's default text colour otherwise.
    CGridCellBase* pDefault = GetDefaultCell();
    CGridCell* pDefaultCell = pDefault && pDefault->IsKindOf(RUNTIME_CLASS(CGridCell))
                                  ? static_cast<CGridCell*>(pDefault)
                                  : nullptr;
    const COLORREF defaultText = pDefaultCell ? pDefaultCell->GetStoredTextColor() : GetDefaultTextColour();
    if (m_bits.ownTextColour && m_crText != defaultText)
        w.Int(TAG_TREE_TEXT_COLOUR, static_cast<int>(m_crText));
    // A font is written only for non-fixed cells that own one differing from the default font. It
    // is also written when there is no default font to compare with.
    if (!IsFixed() && m_pFont != nullptr) {
        const LOGFONT* pDefaultFont = pDefault ? pDefault->GetFont() : nullptr;
        if (pDefaultFont == nullptr || !IsSameLogFontFields(*m_pFont, *pDefaultFont))
            w.LogFont(TAG_TREE_FONT, *m_pFont);
    }
}

// A writer with no archive only counts bytes. Running the same item writer as StoreTreeBaseLevel
// keeps the announced size equal to what is written.
int CGridTreeCellBase::GetTreeBaseLevelSize()
{
    CCellRecordWriter counter(nullptr);
    WriteTreeBaseItems(counter);
    return CellRecordLevelSize(CGridCellBase::GetRecordSize(), counter.GetItemBytes());
}

// The order is size, base record, items, end marker, which is the order LoadTreeBaseLevel reads
// them in.
void CGridTreeCellBase::StoreTreeBaseLevel(CArchive& ar)
{
    ar << GetTreeBaseLevelSize();
    CGridCellBase::SerializeRecord(ar, nullptr);
    CCellRecordWriter writer(&ar);
    WriteTreeBaseItems(writer);
    ar << CELL_RECORD_TREE_BASE_END;
}

void CGridTreeCellBase::LoadTreeBaseLevel(CArchive& ar, int* pnRunningSize)
{
    // Everything read, including the base record, is counted through the reader's counter into the
    // running size.
    CCellRecordReader rd(ar, pnRunningSize);
    CGridCellBase::SerializeRecord(ar, rd.Counter());
    if (rd.ReadEndOfEmptyLevel())
        return;
    int tag = 0;
    int length = 0;
    // Items are read until the end marker. Unknown tags are skipped, so records carrying more
    // items still load.
    while (rd.NextItem(CELL_RECORD_TREE_BASE_END, tag, length)) {
        int value = 0;
        switch (tag) {
        case TAG_TREE_BACK_COLOUR:
            if (rd.ReadInt(value)) {
                m_crBack = static_cast<COLORREF>(value);
                // A colour read becomes the cell's own, so writing the cell again keeps it.
                m_bits.ownBackColour = 1;
            }
            break;
        case TAG_TREE_TEXT_COLOUR:
            if (rd.ReadInt(value)) {
                m_crText = static_cast<COLORREF>(value);
                m_bits.ownTextColour = 1;
            }
            break;
        case TAG_TREE_FONT: {
            LOGFONT lf;
            if (rd.ReadLogFont(lf))
                SetFont(&lf);
            break;
        }
        default:
            rd.SkipItem();
            break;
        }
    }
}

int CGridTreeCellBase::GetRecordSize()
{
    return GetTreeBaseLevelSize();
}

// This level holds no value or text, only the base record and the tree-base items.
void CGridTreeCellBase::SerializeRecord(CArchive& ar, int* pnRunningSize)
{
    if (ar.IsStoring())
        StoreTreeBaseLevel(ar);
    else
        LoadTreeBaseLevel(ar, pnRunningSize);
}

void CGridTreeCell::WriteContentItems(CCellRecordWriter& w)
{
    // A number is written as its value. Otherwise only non-empty text is written, and an empty
    // cell adds no item.
    if (IsNumber())
        w.Double(TAG_TREE_VALUE, m_dValue);
    else if (!m_strText.IsEmpty())
        w.Text(TAG_TREE_TEXT, m_strText.ToString());
}

int CGridTreeCell::GetRecordSize()
{
    CCellRecordWriter counter(nullptr);
    WriteContentItems(counter);
    // The tree-base level is nested inside this record, so its size is the inner part.
    return CellRecordLevelSize(GetTreeBaseLevelSize(), counter.GetItemBytes());
}

void CGridTreeCell::SerializeRecord(CArchive& ar, int* pnRunningSize)
{
    if (ar.IsStoring()) {
        // The qualified call writes this level's size even when a derived class overrides
        // GetRecordSize.
        ar << CGridTreeCell::GetRecordSize();
        StoreTreeBaseLevel(ar);
        CCellRecordWriter writer(&ar);
        WriteContentItems(writer);
        ar << CELL_RECORD_TREE_CELL_END;
        return;
    }
    CCellRecordReader rd(ar, pnRunningSize);
    // The tree-base level is read inside this record and counted by this record's reader.
    LoadTreeBaseLevel(ar, rd.Counter());
    if (rd.ReadEndOfEmptyLevel())
        return;
    // The value or text read is the cell's as saved: its modified mark stays
    // as the record left it.
    const UINT modified = GetState() & GCS_MODIFIED;
    int tag = 0;
    int length = 0;
    while (rd.NextItem(CELL_RECORD_TREE_CELL_END, tag, length)) {
        switch (tag) {
        case TAG_TREE_VALUE: {
            double number = 0.0;
            // Infinity or NaN is no number a cell holds: read as none.
            if (rd.ReadDouble(number) && std::isfinite(number))
                SetValue(number);
            break;
        }
        case TAG_TREE_TEXT: {
            CString text;
            if (rd.ReadText(text))
                SetText(text);
            break;
        }
        default:
            rd.SkipItem();
            break;
        }
    }
    // The modified bit is cleared and then the bit saved before reading is put back. Nothing else
    // in the state is touched.
    SetState((GetState() & ~static_cast<UINT>(GCS_MODIFIED)) | modified);
}
