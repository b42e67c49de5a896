// Word wrapping laid out as the system's DrawText lays it out.
#include "grid/WrapLayout.h"

#include "base/Cp936.h"
#include "base/WinConstants.h"

#include <algorithm>

namespace {

// Characters a window of shown text holds at first; it grows when one line
// needs more.
const int kWrapWindowCharacters = 2048;
// Characters kept after the overflow, so that whether a line may begin at a
// place is judged with what follows it, as on the whole text.
const int kWrapBreakContext = 16;

bool IsWrapParagraphBreak(char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

CWrapLayout::CWrapLayout(const char* pText, int nLength, int nWidth, UINT nFormat, IWrapCharWidths& widths,
                         WrapBreakFinder findBreaks)
    : m_pText(pText),
      m_nLength(pText != nullptr ? std::max(0, nLength) : 0),
      m_nWidth(std::max(0, nWidth)),
      m_bPrefix((nFormat & DT_NOPREFIX) == 0),
      m_bAlignedAway((nFormat & (DT_CENTER | DT_RIGHT)) != 0),
      m_widths(widths),
      m_findBreaks(findBreaks)
{
}

void CWrapLayout::RestartAt(int nStart)
{
    m_nPos = std::max(0, std::min(nStart, m_nLength));
    m_bDone = false;
    m_nWindowFrom = -1;
    m_window.clear();
}

int CWrapLayout::ParagraphBreakLength(int nPos) const
{
    if (nPos >= m_nLength || !IsWrapParagraphBreak(m_pText[nPos]))
        return 0;
    // A carriage return and a line feed, in either order, are one break.
    if (nPos + 1 < m_nLength && IsWrapParagraphBreak(m_pText[nPos + 1]) && m_pText[nPos + 1] != m_pText[nPos])
        return 2;
    return 1;
}

bool CWrapLayout::FillWindow(int nFrom, int nMinCount)
{
    m_nWindowFrom = nFrom;
    m_window.clear();
    m_shownText.clear();
    m_shownOffsets.clear();
    const int limit = std::max(nMinCount, kWrapWindowCharacters);
    int i = nFrom;
    while (i < m_nLength && static_cast<int>(m_window.size()) < limit && !IsWrapParagraphBreak(m_pText[i])) {
        const int source = i;
        if (m_bPrefix && m_pText[i] == '&') {
            // A mark: "&&" shows one '&'; '&' before another character is not
            // shown and belongs to that character; before a break or at the
            // end it shows nothing.
            if (i + 1 < m_nLength && m_pText[i + 1] == '&') {
                i += 1;
            } else {
                ++i;
                if (i >= m_nLength || IsWrapParagraphBreak(m_pText[i]))
                    break;
            }
        }
        const int bytes = cp936::CharLength(m_pText, m_nLength, i);
        const int width = m_widths.CharWidth(m_pText + i, bytes);
        if (width < 0) {
            m_bFailed = true;
            return false;
        }
        m_shownOffsets.push_back(static_cast<int>(m_shownText.size()));
        m_shownText.append(m_pText + i, static_cast<size_t>(bytes));
        m_window.push_back(Shown{source, width, m_pText[i] == ' ', 0});
        i += bytes;
    }
    m_nWindowEnd = i;
    m_bWindowToParagraphEnd = i >= m_nLength || IsWrapParagraphBreak(m_pText[i]);

    const int shownLength = static_cast<int>(m_shownText.size());
    m_breaks.assign(static_cast<size_t>(shownLength), 0);
    if (shownLength > 0 && !m_findBreaks(m_shownText.data(), shownLength, m_breaks.data())) {
        m_bFailed = true;
        return false;
    }
    for (size_t k = 0; k < m_window.size(); ++k)
        m_window[k].bBreak = m_breaks[static_cast<size_t>(m_shownOffsets[k])];
    return true;
}

BOOL CWrapLayout::NextLine(WrapLine& line)
{
    if (m_bDone || m_bFailed)
        return FALSE;
    const int start = m_nPos;

    // The window must hold the line's beginning; a line of a paragraph the
    // window already holds begins at one of its characters.
    size_t base = 0;
    if (m_nWindowFrom < 0 || start < m_nWindowFrom || start >= m_nWindowEnd || m_window.empty()) {
        if (!FillWindow(start, 0))
            return FALSE;
    } else {
        const auto it = std::lower_bound(m_window.begin(), m_window.end(), start,
                                         [](const Shown& s, int pos) { return s.nSource < pos; });
        if (it == m_window.end() || it->nSource != start) {
            if (!FillWindow(start, 0))
                return FALSE;
        } else {
            base = static_cast<size_t>(it - m_window.begin());
        }
    }

    // The characters that fit.
    long long sum = 0;
    size_t k = base;
    for (;;) {
        if (k == m_window.size()) {
            if (m_bWindowToParagraphEnd)
                break;
            const int needed = static_cast<int>(k - base) * 2 + kWrapBreakContext;
            if (!FillWindow(start, needed))
                return FALSE;
            k -= base;
            base = 0;
            continue;
        }
        if (sum + m_window[k].nWidth > m_nWidth)
            break;
        sum += m_window[k].nWidth;
        ++k;
    }

    if (k == m_window.size()) {
        // The rest of the paragraph fits; the break after it is passed over.
        int next = m_nWindowEnd;
        next += ParagraphBreakLength(next);
        line.nStart = start;
        line.nEnd = m_nWindowEnd;
        line.nNext = next;
        line.nWidth = sum;
        m_nPos = next;
        m_bDone = next >= m_nLength;
        return TRUE;
    }

    // Whether a line may begin at the overflow is judged with what follows.
    if (k + kWrapBreakContext >= m_window.size() && !m_bWindowToParagraphEnd) {
        const size_t fitted = k - base;
        if (!FillWindow(start, static_cast<int>(fitted) + kWrapBreakContext * 2))
            return FALSE;
        base = 0;
        k = fitted;
    }

    // The last place before the overflow where a line may begin (the
    // overflow itself included), never the line's own beginning.
    const size_t fit = k - base;
    size_t end = 0;          // characters the line shows
    size_t used = 0;         // characters it takes
    bool found = false;
    if (fit > 0) {
        for (size_t b = fit; b >= 1; --b) {
            if (m_window[base + b].bBreak) {
                found = true;
                end = b;
                break;
            }
        }
    }
    if (found) {
        if (m_bAlignedAway && m_window[base + end - 1].bBlank)
            --end;
        used = end;
        if (m_window[base + end].bBlank)
            ++used;
    } else {
        end = std::max<size_t>(fit, 1);
        used = end;
    }

    long long width = 0;
    for (size_t j = 0; j < end; ++j)
        width += m_window[base + j].nWidth;
    const auto sourceAt = [&](size_t index) {
        return base + index < m_window.size() ? m_window[base + index].nSource : m_nWindowEnd;
    };
    line.nStart = start;
    line.nEnd = sourceAt(end);
    line.nNext = sourceAt(used);
    line.nWidth = width;
    m_nPos = line.nNext;
    m_bDone = m_nPos >= m_nLength;
    return TRUE;
}
