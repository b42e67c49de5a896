// Fonts kept for one measuring pass (fitting a sheet's columns or rows).
//
// Measuring a cell selects the cell's font on the measuring context. Made
// afresh for every cell, a pass over a large sheet spends most of its time
// making and deleting the same few fonts; a pass installs this cache on the
// grid, and cell measuring takes each distinct font (and its metrics) from it.
// The font is still selected for each cell and the context's own font put
// back after it, so that whatever else measures on the context in between
// sees the context as before.
#pragma once

#include "base/Geometry.h"
#include "base/WinTypes.h"
#include "platform/Gdi.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

class CDC;
class CGridCtrl;

// What a font's character widths are checked on before lines are measured
// as their sum: printable ASCII, pairs a kerning font would draw closer, and
// two-byte characters (CJK and full-width punctuation). A context measures a
// font by sum when this line is as wide as its characters one by one.
extern const char kGridMeasureProbe[];
extern const int kGridMeasureProbeLength;

class CGridMeasureFonts {
public:
    struct Entry {
        CFont font;
        BOOL bCreated = FALSE;
        BOOL bMetrics = FALSE;   // tm holds the font's metrics on the context
        TEXTMETRIC tm = {};
        // The widths of the font's characters on the context, each measured
        // once (see MeasureLine): printable ASCII at the first use, two-byte
        // characters when first met. widthState: 0 not known yet, 1 the
        // context measures a line as the sum of its characters, -1 it does not
        // (or the font could not be selected): every line is measured.
        int widthState = 0;
        LONG cyLine = 0;                  // the height of a measured line
        short single[128] = {};           // 0x20-0x7E; -1 unknown
        std::unique_ptr<short[]> pairs;   // lead 0x81-0xFE x trail 0x40-0xFE; -1 unknown
    };

    explicit CGridMeasureFonts(CDC* pDC) : m_pDC(pDC) {}
    CGridMeasureFonts(const CGridMeasureFonts&) = delete;
    CGridMeasureFonts& operator=(const CGridMeasureFonts&) = delete;

    // The context the fonts are used on; the cache serves no other.
    CDC* GetDC() const { return m_pDC; }

    // The font of the description, made on its first use; NULL when it
    // cannot be made.
    Entry* Find(const LOGFONT& lf);

    // How many distinct descriptions were asked for.
    size_t GetCount() const { return m_fonts.size(); }

    // The extent of one line of text (no line break) in the entry's font, as
    // the context's GetTextExtent gives it, summed from the widths of its
    // characters; FALSE when the widths cannot answer exactly (the context
    // does not measure by sum, the line holds a byte outside printable ASCII
    // that is not a whole two-byte character, or the sum is too wide): the
    // caller then measures the line on the context. A character met for the
    // first time is measured on the context with the entry's font selected,
    // and the context's own font put back.
    BOOL MeasureLine(Entry* pEntry, LPCTSTR pszText, int nLength, CSize& size);

    // The width MeasureLine answers for the line, from the widths measured so
    // far and measuring nothing: FALSE when the entry does not answer by sum
    // yet or the line holds a character whose width is not known.
    BOOL KnownLineWidth(const Entry* pEntry, LPCTSTR pszText, int nLength, long long& cx) const;

private:
    bool LearnWidths(Entry* pEntry);
    short MeasureChar(Entry* pEntry, const char* pChar, int nBytes, HGDIOBJ& hOld);

    struct Key {
        LOGFONT lf;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    CDC* m_pDC;
    std::unordered_map<Key, std::unique_ptr<Entry>, KeyHash> m_fonts;
    const Key* m_pLastKey = nullptr;   // consecutive cells mostly share a font
    Entry* m_pLast = nullptr;
};

// Installs a font cache on the grid for the life of the object, unless a
// pass is already running (the outer pass's cache then serves).
class CGridMeasurePass {
public:
    CGridMeasurePass(CGridCtrl* pGrid, CDC* pDC);
    ~CGridMeasurePass();
    CGridMeasurePass(const CGridMeasurePass&) = delete;
    CGridMeasurePass& operator=(const CGridMeasurePass&) = delete;

private:
    CGridCtrl* m_pGrid;
    std::unique_ptr<CGridMeasureFonts> m_pFonts;   // set when this pass installed it
};
