// Where the system's word wrapping may begin a new line in a text.
//
// DrawText with DT_WORDBREAK breaks a line that does not fit at the last
// place, before the first character that does not fit, where the system's
// line-breaking rules allow a break: before a word that follows a blank,
// before and after ideographs, after a hyphen, never before closing
// punctuation, and so on. This service answers those places for a text in
// code page 936, so that the grid can lay out a long wrapped text itself
// (grid/WrapLayout.h) and break it where the system would.
//
// Windows: the script processor's break analysis (ScriptBreak, with the
// script left undefined), which the system's text drawing consults itself.
// The host build: the rule of its own DrawText (platform/DC.h): a line may
// begin at a character that is not a blank and follows a blank, and before
// and after a two-byte character.
#pragma once

#include "base/WinTypes.h"

// Characters are cut as the rest of the system cuts them (cp936::CharLength:
// a lead byte and the byte after it are one character). pBreaks receives
// nLength entries: pBreaks[i] is 1 when a line may begin at byte i, which is
// then the first byte of a character, and 0 elsewhere (always at byte 0,
// which begins the text, and at the second byte of a two-byte character).
// FALSE when the analysis could not be made; pBreaks then holds no break.
BOOL PlatformLineBreaks(const char* pszText, int nLength, unsigned char* pBreaks);
