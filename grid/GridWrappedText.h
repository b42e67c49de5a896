// Wrapped text on a device context: what DrawText with DT_WORDBREAK measures
// and draws, at a cost linear in the text's length, and for drawing no more
// than the part that shows.
//
// Every measure and every drawing of a text laid out in lines goes through
// here (cell extents and row fitting, cell painting on screen and on paper,
// merged blocks, the fitting of wrapped text to paper, the in-place editor's
// size). A short text goes to the system as it is. A long one is laid out by
// the grid with the system's rule (grid/WrapLayout.h): measuring counts its
// lines; drawing finds the first line that shows and hands the system the
// text from there to a little past the last line that shows, in a rectangle
// that begins at that line, so the system draws those lines itself exactly
// as it would have drawn them in the whole text. Layouts of long texts are
// kept for the process, a few at a time, with the beginning of every 64th
// line, so painting the same text again lays out nothing.
//
// The system's own layout is used, whatever the length, for a format the
// grid's layout does not follow (tabs expanded, ellipsis in the middle of a
// path or a word, prefix-only drawing, a word that may not be cut, ...) and
// for a font whose characters' widths do not add up to a line's width.
#pragma once

#include "base/WinTypes.h"

#include <vector>

class CDC;

// Texts shorter than this (in bytes) are laid out by the system.
const int kGridWrapLayoutMinLength = 1024;

struct WrappedTextExtent {
    long long cx = 0;    // the widest line
    long long cy = 0;    // the lines' height
};

// What DrawText(pText, nLength, rectangle nWidth wide, nFormat | DT_CALCRECT)
// gives, with the font selected in pDC.
WrappedTextExtent MeasureWrappedText(CDC* pDC, const char* pText, int nLength, int nWidth, UINT nFormat);

// DrawText(pText, nLength, lpRect, nFormat) as it shows on pDC: for a long
// text laid out in lines only the lines within lpRect and the clip box are
// handed to the system. Answers the height DrawText answers for what it
// drew, counted from lpRect's top.
int DrawWrappedText(CDC* pDC, const char* pText, int nLength, LPRECT lpRect, UINT nFormat);

// Whether a text of nLength bytes in this format, with the font selected in
// pDC, is laid out by the grid (else by the system).
BOOL IsWrappedTextLaidOutByGrid(CDC* pDC, int nLength, UINT nFormat);

// Forgets the kept layouts (and the kept font widths).
void ForgetWrappedTextLayouts();

// Where the text, word-wrapped in nWidth pixels with the font selected in
// pDC (DT_WORDBREAK | DT_EDITCONTROL), has a line begin that no line break
// of its own stands before or after: ascending byte offsets, each above 0,
// below nLength and where a character begins. A tab counts nTabWidth pixels
// (the most it takes where tabs are expanded), and every character at least
// a nMaxChars-th of nWidth, so that no line holds more than nMaxChars
// characters. In time linear in the text's length, whatever its length;
// where the font's widths cannot be had every character counts as wide as
// the font's widest.
std::vector<int> FindWrappedLineStarts(CDC* pDC, const char* pText, int nLength, int nWidth, int nTabWidth,
                                       int nMaxChars);
