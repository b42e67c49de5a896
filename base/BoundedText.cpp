#include "base/BoundedText.h"

#include "base/Cp936.h"

#include <algorithm>
#include <cstring>

CString BoundText(LPCTSTR lpszText, int nMaxBytes)
{
    if (lpszText == nullptr)
        return CString();
    const size_t length = std::strlen(lpszText);
    const int bound = std::max(nMaxBytes, 5);
    if (length <= static_cast<size_t>(bound))
        return CString(lpszText);
    static const char kEllipsis[] = "...";
    const int room = bound - static_cast<int>(sizeof(kEllipsis) - 1);
    const int headRoom = room / 2;
    const int tailRoom = room - headRoom;
    // Character starts are known only by stepping from the text's start; the
    // step is cheap, and the text is walked once up to the tail.
    // A text too long for an int is looked at in its first 1 GB only.
    const int len = static_cast<int>(std::min<size_t>(length, 0x40000000));
    const int tailFrom = len - tailRoom;
    int head = 0;
    int pos = 0;
    while (pos < tailFrom) {
        const int next = cp936::NextChar(lpszText, len, pos);
        if (next <= headRoom)
            head = next;
        pos = next;
    }
    // pos is the first character start at or after tailFrom.
    CString bounded(lpszText, head);
    bounded += kEllipsis;
    bounded += CString(lpszText + pos, len - pos);
    return bounded;
}
