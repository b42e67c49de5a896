// The widths of a font's characters on a device context, for laying out
// wrapped text (grid/WrapLayout.h).
//
// Each character is measured on the context once, when it is first met:
// single bytes in a table of 256, two-byte characters in a table of every
// lead byte and the byte after it. The font is accepted only when the
// context measures a line of ASCII, pairs that a kerning font would draw
// closer, and Chinese as the sum of their characters, so that a line laid
// out from the widths is the line the system lays out.
//
// The tables of screen contexts are kept for the process, a few fonts at a
// time (keyed by the font's description and the context's resolution), so
// that painting a long text again measures nothing; a printer context's are
// kept only for one use.
#pragma once

#include "base/WinTypes.h"
#include "grid/WrapLayout.h"

#include <memory>

class CDC;
struct CWrapFontTable;

class CWrapFontWidths : public IWrapCharWidths {
public:
    // The font selected in pDC; pDC must keep it selected while the object
    // measures.
    explicit CWrapFontWidths(CDC* pDC);
    ~CWrapFontWidths();
    CWrapFontWidths(const CWrapFontWidths&) = delete;
    CWrapFontWidths& operator=(const CWrapFontWidths&) = delete;

    // The context measures lines in this font as the sum of their
    // characters; when FALSE the widths answer nothing.
    BOOL IsSound() const;
    int CharWidth(const char* pChar, int nBytes) override;
    // The distance between lines as DrawText spaces them with this format.
    int GetLineHeight(UINT nFormat) const;
    // The table of widths: one for every object measuring this font on
    // screen contexts of one resolution while the process keeps it, else its
    // own. Holding it keeps it (and so its identity).
    std::shared_ptr<const CWrapFontTable> GetTable() const;

private:
    CDC* m_pDC;
    std::shared_ptr<CWrapFontTable> m_pTable;
};

// Forgets the kept tables (tests that change the host build's metrics).
void ForgetWrapFontWidths();
