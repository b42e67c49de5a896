// The text a message box shows. A box is as wide as its longest line, and
// the system breaks a line only between words: a run with no blank in it (a
// long file name or URL, a word of a damaged file) would make a box wider
// than the screen, its start and its buttons off the screen. Every box's
// text therefore goes through BreakBoxText first (platform/MessageBox.h).
#pragma once

#include "base/CString.h"
#include "base/WinTypes.h"

#include <functional>

// The width in pixels of one character of a box's text (nBytes bytes at p,
// two for a code page 936 character), in the box's font.
using BoxCharWidth = std::function<int(const char* p, int nBytes)>;

// lpszText bounded to kBoxTextBytes (base/BoundedText.h), with a line break
// inserted into every run of characters without a blank, tab or line break
// that is wider than nLineWidth, before the first character that would pass
// it: every line the box shows then fits within nLineWidth, however the
// system breaks the rest. The text keeps every character in order, and
// never splits a two-byte character. NULL gives the empty text.
CString BreakBoxText(LPCTSTR lpszText, int nLineWidth, const BoxCharWidth& charWidth);

// The widest line a box's text is given on this screen: half the screen's
// width, so that the box with its icon, margins and frame fits the screen.
int BoxLineWidth();
