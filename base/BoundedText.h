// Bounding a text that a message shows: a caller's file name, URL, field,
// sheet, data-set or connection name may be of any length, while a message
// box has room for a few lines and the system refuses, or worse, a box text
// longer than 32,767 characters.
//
// A text over the bound keeps its start and its end around "...", so a path
// still shows its drive or first folders and its file name. The cuts fall
// between code page 936 characters: no two-byte character loses a byte.
#pragma once

#include "base/CString.h"
#include "base/WinTypes.h"

// The most bytes of one caller's text that a message quotes.
const int kQuotedTextBytes = 260;
// The most bytes of a whole message box text: a last guard for texts built
// from several quoted pieces or from what another program answered.
const int kBoxTextBytes = 4096;

// lpszText as it is when it has at most nMaxBytes bytes, else its first and
// last whole characters around "..." in at most nMaxBytes bytes. NULL gives
// the empty text; a bound below 5 is taken as 5.
CString BoundText(LPCTSTR lpszText, int nMaxBytes = kQuotedTextBytes);
