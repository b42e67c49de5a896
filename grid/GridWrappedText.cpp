// Wrapped text on a device context, measured and drawn at a linear cost.
#include "grid/GridWrappedText.h"

#include "base/Cp936.h"
#include "base/WinConstants.h"
#include "grid/WrapCharWidths.h"
#include "grid/WrapLayout.h"
#include "platform/DC.h"
#include "platform/TextBreak.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The flags the grid's layout follows; DT_END_ELLIPSIS only in drawing,
// where the system draws the last line that shows itself.
const UINT kWrapLaidOutFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK | DT_NOCLIP |
                           DT_EXTERNALLEADING | DT_NOPREFIX | DT_EDITCONTROL;
// The flags that change where lines begin or what they measure.
const UINT kWrapLayoutKeyFlags = DT_CENTER | DT_RIGHT | DT_NOPREFIX;
// Every how many lines a kept layout notes where a line begins.
const long long kWrapMarkEvery = 64;
// Layouts kept, and the longest text kept (a copy of it is the key).
const size_t kWrapKeptLayouts = 4;
const int kWrapKeptTextLimit = 64 * 1024 * 1024;
// Lines handed to the system past the last one that shows, and bytes past
// those: the system decides how the last line that shows ends (cut, or
// shortened with an ellipsis) from what follows it.
const long long kWrapSpareLines = 2;
const int kWrapSpareBytes = 256;

bool WrapLaidOutByGrid(int nLength, UINT nFormat, UINT allowed)
{
    const UINT wrap = DT_WORDBREAK | DT_EDITCONTROL;
    return nLength >= kGridWrapLayoutMinLength && (nFormat & wrap) == wrap && (nFormat & ~allowed) == 0;
}

struct KeptWrapLayout {
    std::shared_ptr<const CWrapFontTable> font;
    std::string text;
    int width = 0;
    UINT format = 0;
    long long lines = 0;
    long long widest = 0;
    std::vector<int> marks;    // where lines 0, 64, 128, ... begin
};

std::list<KeptWrapLayout>& KeptWrapLayouts()
{
    static std::list<KeptWrapLayout> kept;
    return kept;
}

const KeptWrapLayout* FindKeptWrapLayout(const std::shared_ptr<const CWrapFontTable>& font, const char* pText, int nLength,
                           int nWidth, UINT nFormat)
{
    auto& kept = KeptWrapLayouts();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->font == font && it->width == nWidth && it->format == (nFormat & kWrapLayoutKeyFlags) &&
            it->text.size() == static_cast<size_t>(nLength) && std::memcmp(it->text.data(), pText, nLength) == 0) {
            kept.splice(kept.begin(), kept, it);
            return &kept.front();
        }
    }
    return nullptr;
}

// Lays the whole text out and keeps it; NULL when the layout failed.
const KeptWrapLayout* LayOutWrapAndKeep(CWrapFontWidths& widths, const char* pText, int nLength, int nWidth, UINT nFormat)
{
    KeptWrapLayout layout;
    layout.font = widths.GetTable();
    layout.width = nWidth;
    layout.format = nFormat & kWrapLayoutKeyFlags;
    CWrapLayout lines(pText, nLength, nWidth, nFormat, widths, PlatformLineBreaks);
    WrapLine line;
    int start = 0;
    while (lines.NextLine(line)) {
        if (layout.lines % kWrapMarkEvery == 0)
            layout.marks.push_back(start);
        ++layout.lines;
        layout.widest = std::max(layout.widest, line.nWidth);
        start = line.nNext;
    }
    if (lines.Failed())
        return nullptr;
    auto& kept = KeptWrapLayouts();
    if (nLength > kWrapKeptTextLimit) {
        // Too long to keep a copy of: answered once, as the only entry.
        kept.clear();
    }
    layout.text.assign(pText, static_cast<size_t>(nLength));
    kept.push_front(std::move(layout));
    while (kept.size() > kWrapKeptLayouts)
        kept.pop_back();
    const KeptWrapLayout* result = &kept.front();
    return result;
}

// Forgets a layout kept only for the call that made it.
void ForgetOversizedWrapLayout()
{
    auto& kept = KeptWrapLayouts();
    if (!kept.empty() && kept.front().text.size() > static_cast<size_t>(kWrapKeptTextLimit))
        kept.pop_front();
}

int SystemWrapDrawText(CDC* pDC, const char* pText, int nLength, LPRECT lpRect, UINT nFormat)
{
    return pDC->DrawText(pText, nLength, lpRect, nFormat);
}

// The end of the character that ends at or after nPos, counted from nFrom,
// a place where a character begins.
int WrapCharacterEnd(const char* pText, int nLength, int nFrom, int nPos)
{
    int i = nFrom;
    while (i < nPos && i < nLength)
        i += cp936::CharLength(pText, nLength, i);
    return std::min(i, nLength);
}

// Character widths for finding line starts: a tab as wide as it may be
// drawn, every character at least as wide as the least given, and every
// character as wide as the font's widest when the font's own widths cannot
// be had.
class CLineStartWidths : public IWrapCharWidths {
public:
    CLineStartWidths(CDC* pDC, int nTabWidth, int nLeast)
        : m_font(pDC), m_nTabWidth(std::max(1, nTabWidth)), m_nLeast(nLeast)
    {
        TEXTMETRIC tm = {};
        if (!m_font.IsSound() && pDC->GetTextMetrics(&tm))
            m_nWidest = std::max<int>(1, tm.tmMaxCharWidth);
    }
    int CharWidth(const char* pChar, int nBytes) override
    {
        int width;
        if (nBytes == 1 && *pChar == '\t')
            width = m_nTabWidth;
        else if (m_nWidest > 0)
            width = m_nWidest * nBytes;
        else
            width = m_font.CharWidth(pChar, nBytes);
        return width < 0 ? width : std::max(width, m_nLeast);
    }

private:
    CWrapFontWidths m_font;
    int m_nTabWidth;
    int m_nLeast;
    int m_nWidest = 0;    // set when the font's own widths cannot be had
};

bool IsLineBreakByte(char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

WrappedTextExtent MeasureWrappedText(CDC* pDC, const char* pText, int nLength, int nWidth, UINT nFormat)
{
    WrappedTextExtent extent;
    if (pDC == nullptr || pText == nullptr || nLength <= 0) {
        if (pDC != nullptr) {
            CRect rc(0, 0, std::max(0, nWidth), 0);
            pDC->DrawText(pText != nullptr ? pText : "", 0, &rc, nFormat | DT_CALCRECT);
            extent.cx = rc.Width();
            extent.cy = rc.Height();
        }
        return extent;
    }
    const UINT format = nFormat & ~static_cast<UINT>(DT_CALCRECT);
    if (WrapLaidOutByGrid(nLength, format, kWrapLaidOutFlags)) {
        CWrapFontWidths widths(pDC);
        const int lineHeight = widths.GetLineHeight(format);
        if (widths.IsSound() && lineHeight > 0) {
            const int width = std::max(0, nWidth);
            const KeptWrapLayout* layout = FindKeptWrapLayout(widths.GetTable(), pText, nLength, width, format);
            if (layout == nullptr)
                layout = LayOutWrapAndKeep(widths, pText, nLength, width, format);
            if (layout != nullptr) {
                extent.cx = layout->widest;
                extent.cy = layout->lines * lineHeight;
                ForgetOversizedWrapLayout();
                return extent;
            }
        }
    }
    CRect rc(0, 0, std::max(0, nWidth), 0);
    pDC->DrawText(pText, nLength, &rc, format | DT_CALCRECT);
    extent.cx = rc.Width();
    extent.cy = rc.Height();
    return extent;
}

int DrawWrappedText(CDC* pDC, const char* pText, int nLength, LPRECT lpRect, UINT nFormat)
{
    if (pDC == nullptr || lpRect == nullptr)
        return 0;
    if (pText == nullptr || !WrapLaidOutByGrid(nLength, nFormat, kWrapLaidOutFlags | DT_END_ELLIPSIS))
        return SystemWrapDrawText(pDC, pText != nullptr ? pText : "", std::max(0, nLength), lpRect, nFormat);
    CWrapFontWidths widths(pDC);
    const int lineHeight = widths.GetLineHeight(nFormat);
    CRect clip;
    const int clipKind = pDC->GetClipBox(&clip);
    if (!widths.IsSound() || lineHeight <= 0 || clipKind == ERROR)
        return SystemWrapDrawText(pDC, pText, nLength, lpRect, nFormat);

    // The band that shows: the clip box, and the rectangle unless the text
    // may run past its bottom.
    const CRect rect(*lpRect);
    const int top = std::max(rect.top, clip.top);
    const int bottom = (nFormat & DT_NOCLIP) != 0 ? clip.bottom : std::min(rect.bottom, clip.bottom);
    if (clipKind == NULLREGION || bottom <= top)
        return 0;
    const long long first = (static_cast<long long>(top) - rect.top) / lineHeight;
    const long long beyond = (static_cast<long long>(bottom) - rect.top + lineHeight - 1) / lineHeight + kWrapSpareLines;

    // Where the first line that shows begins, and the line past the spare
    // ones: from the kept layout's marks, else laid out from the start (and
    // kept when that start is far above).
    const int width = std::max(0, static_cast<int>(rect.Width()));
    const KeptWrapLayout* layout = FindKeptWrapLayout(widths.GetTable(), pText, nLength, width, nFormat);
    if (layout == nullptr && first > kWrapMarkEvery * 4)
        layout = LayOutWrapAndKeep(widths, pText, nLength, width, nFormat);
    if (layout != nullptr && first >= layout->lines) {
        ForgetOversizedWrapLayout();
        return 0;
    }
    CWrapLayout lines(pText, nLength, width, nFormat, widths, PlatformLineBreaks);
    long long index = 0;
    if (layout != nullptr) {
        const size_t mark = static_cast<size_t>(first / kWrapMarkEvery);
        lines.RestartAt(layout->marks[mark]);
        index = static_cast<long long>(mark) * kWrapMarkEvery;
    }
    ForgetOversizedWrapLayout();
    WrapLine line;
    int pieceStart = -1;
    int pieceEnd = nLength;
    for (;; ++index) {
        if (!lines.NextLine(line)) {
            if (lines.Failed())
                return SystemWrapDrawText(pDC, pText, nLength, lpRect, nFormat);
            break;
        }
        if (index == first)
            pieceStart = line.nStart;
        if (index >= beyond) {
            pieceEnd = WrapCharacterEnd(pText, nLength, line.nStart, line.nStart + kWrapSpareBytes);
            break;
        }
    }
    if (pieceStart < 0)
        return 0;    // the text ends above what shows

    CRect piece(rect.left, rect.top + static_cast<int>(first * lineHeight), rect.right, rect.bottom);
    const int drawn = SystemWrapDrawText(pDC, pText + pieceStart, pieceEnd - pieceStart, &piece, nFormat);
    return static_cast<int>(first * lineHeight) + drawn;
}

BOOL IsWrappedTextLaidOutByGrid(CDC* pDC, int nLength, UINT nFormat)
{
    const bool measuring = (nFormat & DT_CALCRECT) != 0;
    const UINT format = nFormat & ~static_cast<UINT>(DT_CALCRECT);
    if (pDC == nullptr ||
        !WrapLaidOutByGrid(nLength, format, measuring ? kWrapLaidOutFlags : kWrapLaidOutFlags | DT_END_ELLIPSIS))
        return FALSE;
    CWrapFontWidths widths(pDC);
    return widths.IsSound() && widths.GetLineHeight(format) > 0;
}

void ForgetWrappedTextLayouts()
{
    KeptWrapLayouts().clear();
    ForgetWrapFontWidths();
}

std::vector<int> FindWrappedLineStarts(CDC* pDC, const char* pText, int nLength, int nWidth, int nTabWidth,
                                       int nMaxChars)
{
    std::vector<int> starts;
    if (pDC == nullptr || pText == nullptr || nLength <= 0)
        return starts;
    const int width = std::max(1, nWidth);
    const int least = nMaxChars > 0 ? (width + nMaxChars - 1) / nMaxChars : 0;
    CLineStartWidths widths(pDC, nTabWidth, least);
    CWrapLayout lines(pText, nLength, width, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX, widths, PlatformLineBreaks);
    WrapLine line;
    while (lines.NextLine(line)) {
        const int next = line.nNext;
        if (next > 0 && next < nLength && !IsLineBreakByte(pText[next - 1]) && !IsLineBreakByte(pText[next]) &&
            (starts.empty() || next > starts.back()))
            starts.push_back(next);
    }
    return starts;
}
