// Line breaks on the host build: the rule of the stand-in DrawText.
#include "platform/TextBreak.h"

#include "base/Cp936.h"

#include <algorithm>

// Marks in pBreaks each byte where a new line may start: after a blank, or before or after a
// two-byte character. It never marks position 0, a blank or a trail byte, so "ab cd" marks only 3.
BOOL PlatformLineBreaks(const char* pszText, int nLength, unsigned char* pBreaks)
{
    if (pBreaks == nullptr || nLength <= 0)
        return pBreaks != nullptr || nLength <= 0;
    std::fill(pBreaks, pBreaks + nLength, static_cast<unsigned char>(0));
    if (pszText == nullptr)
        return FALSE;
    bool prevBlank = false;
    bool prevWide = false;
    for (int i = 0; i < nLength;) {
        const int len = cp936::CharLength(pszText, nLength, i);
        const bool blank = pszText[i] == ' ';
        const bool wide = len == 2;
        if (i > 0 && !blank && (prevBlank || wide || prevWide))
            pBreaks[i] = 1;
        prevBlank = blank;
        prevWide = wide;
        i += len;
    }
    return TRUE;
}
