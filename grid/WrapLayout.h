// Word wrapping laid out as the system's DrawText lays it out with
// DT_WORDBREAK and DT_EDITCONTROL, in time linear in the text's length.
//
// The system's own layout of a long text costs time that grows with the
// square of its length (every line looks at the whole rest of its
// paragraph), so the grid lays long wrapped texts out itself, by the
// system's rule, which is:
//
// - The text is cut into paragraphs at "\r\n", "\n\r", "\r" and "\n". A text
//   that ends with such a break has no empty line after it.
// - A line takes the characters of its paragraph, from where it begins,
//   while the sum of their widths stays within the width. When the whole
//   rest of the paragraph fits, that is the line, and the break after it is
//   passed over.
// - Otherwise the first character that does not fit is the overflow. From
//   there the layout looks back for the last place before the overflow
//   where a line may begin (platform/TextBreak.h; never the line's own
//   beginning); the overflow itself counts only when it is a place where a
//   line may begin and at least one character fits.
//   * Found: the line ends before that place. On a centred or right-aligned
//     line a blank just before it is left out of the line. When the
//     character after the line's end is a blank, that one blank is passed
//     over; further blanks begin the next line.
//   * Not found: the line is cut after the characters that fit, and holds at
//     least one character (the in-place editor's rule, DT_EDITCONTROL).
// - A line that ends where the text ends is the last line; a line that ends
//   just before a paragraph break by being cut is followed by an empty one.
// - Without DT_NOPREFIX, '&' marks the next character and is not shown, and
//   "&&" shows one '&'; the layout works on what is shown.
//
// A line is broken on widths only: each character's width in the font
// (IWrapCharWidths), which must add up to the width of the line as the
// device measures it. Two-byte characters are never split.
#pragma once

#include "base/WinTypes.h"

#include <string>
#include <vector>

// One laid-out line: the text it shows lies in [nStart, nEnd) of the text
// (with '&' marks on that are not shown), and the next line begins at nNext.
struct WrapLine {
    int nStart = 0;
    int nEnd = 0;
    int nNext = 0;
    long long nWidth = 0;    // the sum of the widths of what it shows
};

// The width of one character of the text (nBytes 1 or 2) in the font being
// laid out; negative when it cannot be known.
class IWrapCharWidths {
public:
    virtual int CharWidth(const char* pChar, int nBytes) = 0;

protected:
    ~IWrapCharWidths() = default;
};

// Where lines may begin, as platform/TextBreak.h answers it.
using WrapBreakFinder = BOOL (*)(const char* pszText, int nLength, unsigned char* pBreaks);

class CWrapLayout {
public:
    // The layout of pText[0, nLength) in nWidth pixels (below 0 counts as
    // 0). nFormat: DT_CENTER and DT_RIGHT (which leave a blank before a
    // break out of the line) and DT_NOPREFIX are read; the caller sees to it
    // that the rest is DT_WORDBREAK | DT_EDITCONTROL. The text must outlive
    // the layout.
    CWrapLayout(const char* pText, int nLength, int nWidth, UINT nFormat, IWrapCharWidths& widths,
                WrapBreakFinder findBreaks);
    CWrapLayout(const CWrapLayout&) = delete;
    CWrapLayout& operator=(const CWrapLayout&) = delete;

    // The next line; FALSE after the last one, or when a width or the
    // places to break could not be had (Failed() then says so).
    BOOL NextLine(WrapLine& line);
    BOOL Failed() const { return m_bFailed; }

    // Lays out again from a place where a line begins (0, or an earlier
    // line's nNext).
    void RestartAt(int nStart);

private:
    // The characters shown from one place on, up to the end of their
    // paragraph or a limit: each one's place in the text, its width and
    // whether a line may begin at it.
    struct Shown {
        int nSource;         // first byte in the text (its '&' mark included)
        int nWidth;
        bool bBlank;
        unsigned char bBreak;
    };
    bool FillWindow(int nFrom, int nMinCount);
    int ParagraphBreakLength(int nPos) const;

    const char* m_pText;
    int m_nLength;
    long long m_nWidth;
    bool m_bPrefix;
    bool m_bAlignedAway;     // centred or right-aligned
    IWrapCharWidths& m_widths;
    WrapBreakFinder m_findBreaks;

    int m_nPos = 0;          // where the next line begins
    bool m_bDone = false;
    bool m_bFailed = false;

    // The window of shown characters, built from m_nWindowFrom.
    int m_nWindowFrom = -1;
    int m_nWindowEnd = 0;    // the text position after the window's last character
    bool m_bWindowToParagraphEnd = false;
    std::vector<Shown> m_window;
    std::string m_shownText;             // what the window shows, for the break finder
    std::vector<int> m_shownOffsets;     // each character's first byte in m_shownText
    std::vector<unsigned char> m_breaks;
};
