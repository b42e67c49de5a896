// Line breaks on Windows: the script processor's break analysis over the
// text in UTF-16, one unit per character of the code page.
#include "platform/TextBreak.h"

#include "base/Cp936.h"

#include <windows.h>
#include <usp10.h>

#include <algorithm>
#include <vector>

BOOL PlatformLineBreaks(const char* pszText, int nLength, unsigned char* pBreaks)
{
    if (pBreaks == nullptr || nLength <= 0)
        return pBreaks != nullptr || nLength <= 0;
    std::fill(pBreaks, pBreaks + nLength, static_cast<unsigned char>(0));
    if (pszText == nullptr)
        return FALSE;

    // Where each character begins; the text in UTF-16, converted as DrawTextA
    // converts it (the ANSI code page), one unit per character. A character
    // the conversion does not give as exactly one unit (bytes that are no
    // character of the code page) stands as one placeholder.
    std::vector<int> starts;
    starts.reserve(static_cast<size_t>(nLength));
    for (int i = 0; i < nLength; i += cp936::CharLength(pszText, nLength, i))
        starts.push_back(i);
    const int count = static_cast<int>(starts.size());
    std::vector<WCHAR> wide(static_cast<size_t>(nLength) + 1);
    int converted = ::MultiByteToWideChar(CP_ACP, 0, pszText, nLength, wide.data(), nLength);
    if (converted != count) {
        for (int k = 0; k < count; ++k) {
            const int end = k + 1 < count ? starts[k + 1] : nLength;
            WCHAR unit[4] = {};
            const int n = ::MultiByteToWideChar(CP_ACP, 0, pszText + starts[k], end - starts[k], unit, 4);
            wide[k] = n == 1 ? unit[0] : static_cast<WCHAR>('?');
        }
    }

    std::vector<SCRIPT_LOGATTR> attributes(static_cast<size_t>(count));
    SCRIPT_ANALYSIS analysis = {};
    analysis.eScript = SCRIPT_UNDEFINED;
    if (FAILED(::ScriptBreak(wide.data(), count, &analysis, attributes.data())))
        return FALSE;
    for (int k = 1; k < count; ++k)
        pBreaks[starts[k]] = attributes[k].fSoftBreak ? 1 : 0;
    return TRUE;
}
