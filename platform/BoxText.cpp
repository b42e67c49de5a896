// Breaking a message box's long runs (see BoxText.h).
#include "platform/BoxText.h"

#include "base/BoundedText.h"
#include "base/Cp936.h"
#include "platform/System.h"

CString BreakBoxText(LPCTSTR lpszText, int nLineWidth, const BoxCharWidth& charWidth)
{
    const CString bounded = BoundText(lpszText, kBoxTextBytes);
    if (nLineWidth <= 0 || !charWidth)
        return bounded;
    const char* text = bounded.GetString();
    const int length = bounded.GetLength();
    CString shown;
    int start = 0;      // the first byte not yet copied to shown
    int run = 0;        // the width of the run since the last blank or line break
    for (int i = 0; i < length;) {
        const int next = cp936::NextChar(text, length, i);
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            run = 0;
        } else {
            const int width = charWidth(text + i, next - i);
            if (run > 0 && run + width > nLineWidth) {
                shown += CString(text + start, i - start);
                shown += '\n';
                start = i;
                run = 0;
            }
            run += width;
        }
        i = next;
    }
    shown += CString(text + start, length - start);
    return shown;
}

int BoxLineWidth()
{
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    return (screen > 0 ? screen : 640) / 2;
}
