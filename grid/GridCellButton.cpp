/*
 * Implements a grid cell that paints a push button, taken from a skin bitmap of five stacked
 * faces, beside or over its text, and turns mouse input on that button into messages posted
 * through the grid. Settings arrive as attributes of the cell's control element: ApplyControlText
 * reads them, converting an older single style attribute first through ConvertStyle, and writes
 * the current field into any attribute that is missing. ComputeRects splits a cell rectangle into
 * a button part and a text part, and drawing, sizing, hit testing and editing all call it with the
 * same align and width. Mouse handlers move m_nState among the GridButtonState values, and
 * DrawFace uses that value both as the skin face and as the picture slot. The record level stores
 * the control text and the row and column last given by SetCoords or by drawing.
 */
#include "grid/GridCellButton.h"

#include "base/CArchive.h"
#include "base/NumberText.h"
#include "model/TemplateVersion.h"
#include "grid/CellRecordIO.h"
#include "grid/GridCtrl.h"
#include "grid/GridInputState.h"
#include "grid/GridMessages.h"
#include "grid/SkinBitmaps.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/System.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CGridCellButton, CGridCell)

namespace {

// Truncates toward zero, so a 2-pixel inset is 1 at zoom 0.75 and 2 at zoom 1.4. Callers that need
// at least one pixel wrap the result in std::max(1, ...).
int Scaled(int n, double zoom)
{
    return static_cast<int>(n * zoom);
}

// Tests the attribute's index rather than its value, so it only asks whether the key exists, not
// what it holds.
bool Present(const CXmlElement& element, LPCTSTR szKey)
{
    return element.FindAttribute(szKey) >= 0;
}

// Listed in the order of the GridButtonState values, so kImageKeys[i] fills m_nImages[i] and
// DrawFace picks the picture by face index.
const char* const kImageKeys[5] = {"btnimgindex", "btnimgfocusedindex", "btnimgpressedindex", "btnimghotindex",
                                   "btnimgdisabledindex"};

// Splits at every occurrence of the separator.
std::vector<CString> Split(const CString& text, const char* separator)
{
    // Keeps empty pieces: "a\n\nb" split at "\n" gives "a", "", "b", and an empty text gives one
    // empty piece. The result is therefore never empty, and ConvertStyle's front() always has an
    // element.
    std::vector<CString> parts;
    const std::string s(static_cast<LPCTSTR>(text));
    const std::string sep(separator);
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        if (at == std::string::npos) {
            parts.emplace_back(s.substr(start).c_str());
            return parts;
        }
        parts.emplace_back(s.substr(start, at - start).c_str());
        // Resumes after the whole separator, so a separator of several characters such as "\n\n\n"
        // is not matched again inside itself.
        start = at + sep.size();
    }
}

}  // namespace

// --- control attributes -------------------------------------------------------------

BOOL CGridCellButton::ConvertStyle()
{
    // Returns FALSE when there is no style text, which sends ApplyControlText to the named
    // attributes instead. Because style is emptied below, a text converted once is not converted
    // again.
    const CString style = m_element.GetAttribute("style");
    if (style.IsEmpty())
        return FALSE;
    // The older form holds six lines, as the button object's SetStyle writes
    // them: scroll, button type, width, group, align (0 left, 1 right,
    // 2 whole cell) and the button text.
    enum { kScroll, kButtonType, kWidth, kGroup, kAlign, kText, kPartCount };
    // Only the part before the first triple line break is read, and its lines are the six pieces.
    // For "0\n1\n40\n0\n1\nGo" the width becomes 40, older align 1 maps to 2 (right), and the text
    // becomes "Go".
    const std::vector<CString> parts = Split(Split(style, "\n\n\n").front(), "\n");
    // A style with fewer than six lines changes no field, but the conversion still goes ahead: the
    // named attributes are written from the current values.
    if (parts.size() >= kPartCount) {
        m_nButtonWidth = AToI(parts[kWidth]);
        static const int kAlignOfOlder[3] = {0, 2, 1};
        const int older = AToI(parts[kAlign]);
        // An older align outside 0 to 2 leaves the current align unchanged.
        if (older >= 0 && older <= 2)
            m_nButtonAlign = kAlignOfOlder[older];
        // With width 0, align 0 or 2 would make ComputeRects return an empty button rectangle, so
        // the whole-cell align is used instead.
        if (m_nButtonWidth == 0)
            m_nButtonAlign = 1;
        m_strButtonText = parts[kText];
    }
    // After this, the next ApplyControlText finds style empty, so ConvertStyle returns FALSE and
    // the named attributes are read.
    m_element.SetAttribute("style", "");
    m_element.SetAttribute("btntext", m_strButtonText);
    m_element.SetAttributeInt("align", m_nButtonAlign);
    m_element.SetAttributeInt("btnwidth", m_nButtonWidth);
    return TRUE;
}

void CGridCellButton::ApplyControlText()
{
    CXmlElement& e = m_element;
    // After a conversion, the three button attributes were just written from the fields, so they
    // are read back only on the other path.
    if (!ConvertStyle()) {
        if (Present(e, "btntext"))
            m_strButtonText = e.GetAttribute("btntext");
        else
            e.SetAttribute("btntext", m_strButtonText);
        if (Present(e, "align"))
            m_nButtonAlign = AToI(e.GetAttribute("align"));
        else
            e.SetAttributeInt("align", m_nButtonAlign);
        if (Present(e, "btnwidth"))
            m_nButtonWidth = AToI(e.GetAttribute("btnwidth"));
        else
            e.SetAttributeInt("btnwidth", m_nButtonWidth);
    }
    // Reads an integer attribute into the field, or writes the field into the element when the key
    // is missing; either way, the element ends up holding the key.
    auto readInt = [&](LPCTSTR key, int& field) {
        if (Present(e, key))
            field = AToI(e.GetAttribute(key));
        else
            e.SetAttributeInt(key, field);
    };
    // Goes through an int because readInt takes int&, then is normalised so that any nonzero value
    // counts as disabled.
    int disabled = m_bDisabled;
    readInt("disable", disabled);
    m_bDisabled = disabled != 0;
    int textAlign = static_cast<int>(m_nTextAlign);
    readInt("btntextalign", textAlign);
    // DT_SINGLELINE is added after reading, so the field always has it even when the stored
    // attribute lacks it, and DrawText ignores line breaks in the button text.
    m_nTextAlign = static_cast<UINT>(textAlign) | DT_SINGLELINE;
    for (int i = 0; i < 5; ++i)
        readInt(kImageKeys[i], m_nImages[i]);
    readInt("textimagepos", m_nTextImagePos);
    readInt("leavetype", m_nLeaveType);
    // Keeps the state in step with the flag: disabling forces GBS_DISABLED, re-enabling turns a
    // disabled state back into GBS_NORMAL, and any other state is left alone.
    if (m_bDisabled)
        m_nState = GBS_DISABLED;
    else if (m_nState == GBS_DISABLED)
        m_nState = GBS_NORMAL;
}

void CGridCellButton::SetCoords(int nRow, int nCol)
{
    // Also stores the position as the button's row and column, which WriteButtonItems puts into
    // the record.
    CGridCell::SetCoords(nRow, nCol);
    m_nButtonRow = nRow;
    m_nButtonCol = nCol;
}

// --- geometry -------------------------------------------------------------------------

void CGridCellButton::ComputeRects(const CRect& cell, int nAlign, int nWidth, CRect* pButton, CRect* pText)
{
    CRect button = cell;
    CRect text = cell;
    // Example: for a cell from x 100 to 200 with width 30, align 0 gives button 100–130 and text
    // 130–200, and align 2 gives button 170–200 and text 100–170. Any other align leaves both
    // equal to the cell, so the face is drawn over the text area.
    if (nAlign == 0) {
        button.right = cell.left + nWidth;
        text.left = cell.left + nWidth;
    } else if (nAlign == 2) {
        button.left = cell.right - nWidth;
        text.right = cell.right - nWidth;
    }
    if (pButton != nullptr)
        *pButton = button;
    if (pText != nullptr)
        *pText = text;
}

CSize CGridCellButton::GetCellExtent(CDC* pDC, int nCol)
{
    // When the button covers the whole cell, the extent is the button width by the row height. The
    // height comes from the grid, or from the last drawn rectangle when there is no grid, and the
    // text is not measured.
    if (m_nButtonAlign != 0 && m_nButtonAlign != 2) {
        const int height = m_pGrid != nullptr ? m_pGrid->GetRowHeight(m_nRow) : m_rcDrawn.Height();
        return CSize(m_nButtonWidth, std::max(0, height));
    }
    // For a side button the text extent is widened by the button width, so text 60 wide with a
    // 20-wide button gives 80.
    CSize size = GetTextExtent(GetDisplayText(), pDC, nCol);
    size.cx += m_nButtonWidth;
    return size;
}

int CGridCellButton::GetTextAreaWidth(CDC* pDC, int nCol)
{
    // Only a side button takes room from the text, and the result is clamped at zero when the
    // button is wider than the cell.
    const int whole = CGridCell::GetTextAreaWidth(pDC, nCol);
    if (m_nButtonAlign != 0 && m_nButtonAlign != 2)
        return whole;
    return std::max(0, whole - m_nButtonWidth);
}

// --- input ------------------------------------------------------------------------------

BOOL CGridCellButton::ClientPoint(CPoint ptCellRelative, CPoint* pPoint, CRect* pButton)
{
    // Converts a point relative to the cell into grid client coordinates by adding the cell's top
    // left, and returns the button rectangle in the same coordinates for a PtInRect test. Fails
    // when there is no grid or the grid cannot give the cell's rectangle or origin.
    if (m_pGrid == nullptr)
        return FALSE;
    CRect rect;
    CPoint origin;
    if (!m_pGrid->GetCellRect(m_nRow, m_nCol, &rect) || !m_pGrid->GetCellTopLeft(m_nRow, m_nCol, &origin))
        return FALSE;
    *pPoint = CPoint(origin.x + ptCellRelative.x, origin.y + ptCellRelative.y);
    ComputeRects(rect, m_nButtonAlign, m_nButtonWidth, pButton, nullptr);
    return TRUE;
}

void CGridCellButton::PostToParent(UINT message, int nCode)
{
    if (m_pGrid == nullptr)
        return;
    // WPARAM packs the row into the low word and the column into the high word, each cut to 16
    // bits; LPARAM carries the code in its high word, 2 for a press and 1 for a release.
    m_pGrid->PostGridMessage(message,
                             static_cast<WPARAM>(MAKELONG(static_cast<WORD>(m_nRow), static_cast<WORD>(m_nCol))),
                             static_cast<LPARAM>(MAKELONG(0, nCode)), GridEventLines{m_nRow, m_nCol});
}

void CGridCellButton::OnMouseOver()
{
    if (m_bDisabled) {
        m_nState = GBS_DISABLED;
        return;
    }
    // The state is reset to normal first and becomes hot only when the cursor, mapped to client
    // coordinates, lies over the button part. An earlier pressed state is therefore replaced.
    m_nState = GBS_NORMAL;
    if (m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr)
        return;
    CPoint point;
    GetCursorPos(&point);
    m_pGrid->ScreenToClient(&point);
    CRect rect;
    CRect button;
    if (m_pGrid->GetCellRect(m_nRow, m_nCol, &rect)) {
        ComputeRects(rect, m_nButtonAlign, m_nButtonWidth, &button, nullptr);
        if (button.PtInRect(point))
            m_nState = GBS_HOT;
    }
}

void CGridCellButton::OnMouseLeave()
{
    m_nState = m_bDisabled ? GBS_DISABLED : GBS_NORMAL;
}

void CGridCellButton::OnClickDown(CPoint ptCellRelative)
{
    if (m_bDisabled) {
        m_nState = GBS_DISABLED;
        return;
    }
    CPoint point;
    CRect button;
    // A press outside the button part, for example on the text beside a side button, changes no
    // state and posts nothing.
    if (!ClientPoint(ptCellRelative, &point, &button) || !button.PtInRect(point))
        return;
    m_nState = GBS_PRESSED;
    PostToParent(WM_GRID_CELLBTNLCLICKDOWN, 2);
}

void CGridCellButton::OnClick(CPoint ptCellRelative)
{
    // A disabled button reports no release either: it reported no press.
    if (m_bDisabled) {
        m_nState = GBS_DISABLED;
        return;
    }
    CPoint point;
    CRect button;
    if (!ClientPoint(ptCellRelative, &point, &button) || !button.PtInRect(point))
        return;
    // DrawFace draws the released state with the focused face. A release outside the button
    // returns above and leaves any pressed state as it was.
    m_nState = GBS_RELEASED;
    // The pressed face goes at once, not with the next paint of the cell.
    if (m_pGrid != nullptr)
        m_pGrid->RedrawCell(m_nRow, m_nCol);
    PostToParent(WM_GRID_CELLBTNLCLICKUP, 1);
}

BOOL CGridCellButton::Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar)
{
    CRect button;
    CRect text;
    ComputeRects(rect, m_nButtonAlign, m_nButtonWidth, &button, &text);
    // A mouse-started edit on the button part is refused, so the click acts on the button. Any
    // other edit goes to the base class with only the text rectangle, which keeps the editor off
    // the button.
    if (nChar == GRID_EDIT_START_BY_MOUSE && button.PtInRect(point))
        return FALSE;
    return CGridCell::Edit(nRow, nCol, text, point, nID, nChar);
}

// --- painting ---------------------------------------------------------------------------

BOOL CGridCellButton::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd)
{
    return DrawButtonCell(pDC, nRow, nCol, rect, bEraseBkgnd, FALSE);
}

BOOL CGridCellButton::DrawContent(CDC* pDC, int nRow, int nCol, CRect rect)
{
    return DrawButtonCell(pDC, nRow, nCol, rect, TRUE, TRUE);
}

BOOL CGridCellButton::DrawButtonCell(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bPrinting)
{
    if (pDC == nullptr || rect.IsRectEmpty())
        return FALSE;
    // Stored for GetCellExtent, which falls back to this rectangle's height, and for the record's
    // row and column.
    m_rcDrawn = rect;
    m_nButtonRow = nRow;
    m_nButtonCol = nCol;
    CRect button;
    CRect text;
    ComputeRects(rect, m_nButtonAlign, m_nButtonWidth, &button, &text);
    // When a face will be drawn (focused cell, or leave type 1), the text gets only the part
    // beside the button; otherwise it uses the whole cell. This matches the early return in
    // DrawFace.
    const CRect content = (IsFocused() || m_nLeaveType == 1) ? text : rect;
    // Draw and DrawContent both land here; bPrinting picks the matching base method and is also
    // passed on to DrawBorders.
    if (bPrinting)
        CGridCell::DrawContent(pDC, nRow, nCol, content);
    else
        CGridCell::Draw(pDC, nRow, nCol, content, bEraseBkgnd);
    // A hidden cell still gets its base drawing, but no face and no borders.
    if (!IsVisible())
        return TRUE;
    DrawFace(pDC, button);
    if (m_pGrid != nullptr)
        DrawBorders(m_pGrid, pDC, rect, nRow, nCol, bPrinting);
    return TRUE;
}

void CGridCellButton::DrawFace(CDC* pDC, CRect rect)
{
    const BOOL focused = IsFocused();
    // Uses the same test as the content rectangle in DrawButtonCell, so a face appears only when
    // the text was kept beside the button.
    if (!focused && m_nLeaveType == 0)
        return;
    const double zx = m_pGrid != nullptr ? m_pGrid->GetZoomX() : 1.0;
    const double zy = m_pGrid != nullptr ? m_pGrid->GetZoomY() : 1.0;
    // A scaled 2-pixel inset on the left and top only; at zoom 1.5 the inset is 3.
    rect.left += Scaled(2, zx);
    rect.top += Scaled(2, zy);
    if (rect.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rect, RGB(255, 255, 255));

    // An out-of-range state falls back to the normal face, and a focused normal button shows the
    // released face instead.
    int face = (m_nState >= 0 && m_nState < 5) ? m_nState : GBS_NORMAL;
    if (focused && m_nState == GBS_NORMAL)
        face = GBS_RELEASED;
    CBitmap* pSkin = m_pGrid != nullptr ? m_pGrid->GetSkinBitmap(SKIN_BUTTON) : nullptr;
    if (pSkin != nullptr && pSkin->GetSafeHandle() != nullptr) {
        const CSize size = pSkin->GetSize();
        // The skin holds five faces stacked vertically, each a fifth of its height, so face n
        // starts at row n * fh. A skin whose faces would not be over 4 pixels high and wide is not
        // drawn.
        const int fh = size.cy / 5;
        CDC source;
        if (fh > 4 && size.cx > 4 && source.CreateCompatibleDC(pDC)) {
            CBitmap* pOld = source.SelectObject(pSkin);
            pDC->SetStretchBltMode(COLORONCOLOR);
            // Nine-slice drawing: the source face's 2-pixel border is stretched to cx by cy
            // corners and to the edges, and its inside fills the middle, so the border keeps its
            // thickness at any button size. A 40 x 100 skin gives 20-pixel faces, and the pressed
            // face (2) starts at source row 40.
            const int sy = face * fh;
            const int cx = std::max(1, Scaled(2, zx));
            const int cy = std::max(1, Scaled(2, zy));
            const int w = rect.Width();
            const int h = rect.Height();
            const int midW = std::max(0, w - 2 * cx);
            const int midH = std::max(0, h - 2 * cy);
            const int sw = size.cx;
            // Corners, edges and the middle, each piece of the face scaled.
            pDC->StretchBlt(rect.left, rect.top, cx, cy, &source, 0, sy, 2, 2, SRCCOPY);
            pDC->StretchBlt(rect.right - cx, rect.top, cx, cy, &source, sw - 2, sy, 2, 2, SRCCOPY);
            pDC->StretchBlt(rect.left, rect.bottom - cy, cx, cy, &source, 0, sy + fh - 2, 2, 2, SRCCOPY);
            pDC->StretchBlt(rect.right - cx, rect.bottom - cy, cx, cy, &source, sw - 2, sy + fh - 2, 2, 2, SRCCOPY);
            pDC->StretchBlt(rect.left + cx, rect.top, midW, cy, &source, 2, sy, sw - 4, 2, SRCCOPY);
            pDC->StretchBlt(rect.left + cx, rect.bottom - cy, midW, cy, &source, 2, sy + fh - 2, sw - 4, 2, SRCCOPY);
            pDC->StretchBlt(rect.left, rect.top + cy, cx, midH, &source, 0, sy + 2, 2, fh - 4, SRCCOPY);
            pDC->StretchBlt(rect.right - cx, rect.top + cy, cx, midH, &source, sw - 2, sy + 2, 2, fh - 4, SRCCOPY);
            pDC->StretchBlt(rect.left + cx, rect.top + cy, midW, midH, &source, 2, sy + 2, sw - 4, fh - 4, SRCCOPY);
            source.SelectObject(pOld);
        }
    }

    CFont* pFont = GetFontObject();
    CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = pDC->SetTextColor(GetTextColor());

    // The picture comes from the state's slot in m_nImages; a negative index, or one not below the
    // picture count, means text only.
    const int image = m_nImages[face];
    HBITMAP hPicture = nullptr;
    if (image >= 0 && m_pGrid != nullptr) {
        CGridPictureList& pictures = m_pGrid->GetPictureList();
        if (image < pictures.GetCount())
            hPicture = pictures.GetBitmap(pictures.GetPictureId(image));
    }
    CBitmap* pPicture = hPicture != nullptr ? CBitmap::FromHandle(hPicture) : nullptr;
    // Nothing of the face reaches past the button: not the text of a short
    // row, not a picture taller than the row.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    if (pPicture == nullptr) {
        CRect textRect = rect;
        // The text rectangle's top moves up by the scaled margin plus 2. The clip set above still
        // hides anything drawn outside the face.
        textRect.top -= Scaled(GetMargin() + 2, zy);
        pDC->DrawText(m_strButtonText, &textRect, m_nTextAlign);
    } else {
        const CSize own = pPicture->GetSize();
        const CSize textSize = pDC->GetTextExtent(m_strButtonText);
        const int textW = static_cast<int>(textSize.cx);
        const int textH = static_cast<int>(textSize.cy);
        // Positions 1 and 3 put text and picture in a row with half an X's width as the gap; the
        // other positions stack them with half an X's height.
        const bool sideBySide = m_nTextImagePos == 1 || m_nTextImagePos == 3;
        const CSize gapX = pDC->GetTextExtent(CString("X"));
        int gap = static_cast<int>(sideBySide ? gapX.cx / 2 : gapX.cy / 2);
        // The picture shrinks (keeping its shape) to the height the button
        // has for it; stacked, the text keeps its line and the gap goes
        // first, but the picture keeps at least half the height.
        int picW = static_cast<int>(own.cx);
        int picH = static_cast<int>(own.cy);
        const int height = static_cast<int>(rect.Height());
        int room = height;
        if (!sideBySide) {
            // Stacked, the gap shrinks to what is left after text and picture, down to zero.
            // Example: height 40, text 16, picture 32, gap 8 gives gap 0 and room max(40-16-0, 20)
            // = 24, so the picture is scaled to 24 high.
            gap = std::max(0, std::min(gap, room - textH - picH));
            room = std::max(room - textH - gap, height / 2);
        }
        if (picH > room && own.cy > 0) {
            picH = std::max(0, room);
            // The width follows in proportion, using 64-bit math: a 48 x 32 picture brought to 24
            // high becomes 36 wide.
            picW = static_cast<int>(static_cast<long long>(own.cx) * picH / own.cy);
        }
        const CSize pic(picW, picH);
        // Stacked in a button lower than both, the text gets what the picture
        // leaves (and is cut to it).
        const int textLine = sideBySide ? textH : std::max(0, std::min(textH, height - picH - gap));
        const CSize block = sideBySide ? CSize(picW + textW + gap, std::max(picH, textH))
                                       : CSize(std::max(picW, textW), picH + textLine + gap);
        // The block starts at the face's top left and is moved by the DT_ bits; DT_BOTTOM wins
        // over DT_VCENTER, and DT_RIGHT over DT_CENTER.
        CPoint at(rect.left, rect.top);
        if (m_nTextAlign & DT_BOTTOM)
            at.y = rect.bottom - block.cy;
        else if (m_nTextAlign & DT_VCENTER)
            at.y = rect.top + (rect.Height() - block.cy) / 2;
        if (m_nTextAlign & DT_RIGHT)
            at.x = rect.right - block.cx;
        else if (m_nTextAlign & DT_CENTER)
            at.x = rect.left + (rect.Width() - block.cx) / 2;
        // A block larger than the button starts at its top left corner.
        if (at.x < rect.left)
            at.x = rect.left;
        if (at.y < rect.top)
            at.y = rect.top;
        CPoint picAt = at;
        CRect textRect(at.x, at.y, at.x + block.cx, at.y + block.cy);
        // textRect starts as the whole block and loses the picture's side; picAt starts at the
        // block's origin and moves only when the picture comes second.
        switch (m_nTextImagePos) {
        case 1:   // text, then the picture
            textRect.right = at.x + textW;
            picAt.x = textRect.right + gap;
            break;
        case 2:   // text above the picture
            textRect.bottom = at.y + textLine;
            picAt.y = textRect.bottom + gap;
            break;
        case 4:   // picture above the text
            textRect.top = at.y + pic.cy + gap;
            break;
        default:  // picture, then the text
            textRect.left = at.x + pic.cx + gap;
            break;
        }
        CDC source;
        // A picture at its own size is copied as it is; a shrunk picture is stretched from its
        // full source size.
        if (pic.cx > 0 && pic.cy > 0 && source.CreateCompatibleDC(pDC)) {
            CBitmap* pOld = source.SelectObject(pPicture);
            if (pic == own) {
                pDC->BitBlt(picAt.x, picAt.y, pic.cx, pic.cy, &source, 0, 0, SRCCOPY);
            } else {
                pDC->SetStretchBltMode(COLORONCOLOR);
                pDC->StretchBlt(picAt.x, picAt.y, pic.cx, pic.cy, &source, 0, 0, own.cx, own.cy, SRCCOPY);
            }
            source.SelectObject(pOld);
        }
        pDC->DrawText(m_strButtonText, &textRect, m_nTextAlign);
    }
    // RestoreDC removes the clip, and the colour, mode and font are then restored in the reverse
    // of the order they were set.
    pDC->RestoreDC(saved);
    pDC->SetTextColor(oldColour);
    pDC->SetBkMode(oldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// --- the record ---------------------------------------------------------------------------

void CGridCellButton::WriteButtonItems(CCellRecordWriter& w)
{
    // The same routine feeds the counting writer in GetRecordSize and the archive writer in
    // SerializeRecord, so the stored size matches the bytes written.
    const CString control = GetControl();
    if (!control.IsEmpty())
        w.Text(CELL_RECORD_BUTTON_CONTROL, control);
    if (m_nButtonRow >= 0)
        w.Int(CELL_RECORD_BUTTON_ROW, m_nButtonRow);
    if (m_nButtonCol >= 0)
        w.Int(CELL_RECORD_BUTTON_COL, m_nButtonCol);
}

int CGridCellButton::GetRecordSize()
{
    // A writer with no archive only counts item bytes.
    CCellRecordWriter counter(nullptr);
    WriteButtonItems(counter);
    return CellRecordLevelSize(CGridCell::GetRecordSize(), counter.GetItemBytes());
}

void CGridCellButton::SerializeRecord(CArchive& ar, int* pnRunningSize)
{
    // Stored layout: the level size, the base level (with no running size), the button items, then
    // the end tag.
    if (ar.IsStoring()) {
        ar << CGridCellButton::GetRecordSize();
        CGridCell::SerializeRecord(ar, nullptr);
        CCellRecordWriter writer(&ar);
        WriteButtonItems(writer);
        ar << CELL_RECORD_BUTTON_END;
        return;
    }
    // Templates up to "03.81" hold the shorter level; outside a template
    // (no version read) the record is this system's own.
    const bool older = !GetTemplateVersionText().IsEmpty() && !IsTemplateVersionAbove("03.81");
    CCellRecordReader rd(ar, pnRunningSize);
    if (older)
        CGridCellBase::SerializeRecord(ar, rd.Counter());
    else
        CGridCell::SerializeRecord(ar, rd.Counter());
    // Returns early when the reader reports that the level ends here, with no items to read.
    if (rd.ReadEndOfEmptyLevel())
        return;
    int tag = 0;
    int length = 0;
    // Reads items until the end tag. In the older level, row and column tags are skipped like
    // unknown ones, and every unrecognised tag is skipped.
    while (rd.NextItem(CELL_RECORD_BUTTON_END, tag, length)) {
        CString text;
        int value = 0;
        if (tag == CELL_RECORD_BUTTON_CONTROL) {
            if (rd.ReadText(text))
                SetControl(text);
        } else if (!older && tag == CELL_RECORD_BUTTON_ROW) {
            if (rd.ReadInt(value))
                m_nButtonRow = value;
        } else if (!older && tag == CELL_RECORD_BUTTON_COL) {
            if (rd.ReadInt(value))
                m_nButtonCol = value;
        } else {
            rd.SkipItem();
        }
    }
}
