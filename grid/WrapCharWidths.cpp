// The widths of a font's characters on a device context.
#include "grid/WrapCharWidths.h"

#include "base/Cp936.h"
#include "grid/GridMeasureFonts.h"
#include "grid/LogFontUtil.h"
#include "platform/DC.h"
#include "platform/Gdi.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <list>

namespace {

const int kWrapLeadFirst = 0x81;
// The pair table has one row per lead byte from 0x81 to 0xFE and one slot per byte after it: (0xFE
// - 0x81 + 1) * 256 = 126 * 256 = 32256 slots.
const size_t kWrapPairs = static_cast<size_t>(0xFE - kWrapLeadFirst + 1) * 256;
// Screen fonts whose tables are kept.
const size_t kWrapKeptFonts = 8;

}  // namespace

// One font's measurements at one resolution. It holds the fields the cache matches on (lf, dpiX,
// dpiY), whether the probe line added up, the metrics used for line height, and width slots in
// which -1 means not measured yet.
struct CWrapFontTable {
    LOGFONT lf = {};
    int dpiX = 0;
    int dpiY = 0;
    bool sound = false;
    TEXTMETRIC tm = {};
    short single[256];
    std::unique_ptr<short[]> pairs;
};

namespace {

// Kept screen tables, with the most recently used first. Shared pointers let an object keep using
// a table after it has been dropped from the end.
std::list<std::shared_ptr<CWrapFontTable>>& KeptWrapTables()
{
    static std::list<std::shared_ptr<CWrapFontTable>> kept;
    return kept;
}

short MeasureWrapChar(CDC* pDC, const char* pChar, int nBytes)
{
    const CSize extent = pDC->GetTextExtent(pChar, nBytes);
    // A width that is negative or does not fit a short comes back as -1, the same mark as an
    // unmeasured slot. CharWidth therefore measures such a character again on each call and
    // answers -1.
    return extent.cx >= 0 && extent.cx <= SHRT_MAX ? static_cast<short>(extent.cx) : static_cast<short>(-1);
}

void LearnWrapWidths(CDC* pDC, CWrapFontTable& table)
{
    // Every slot is set to -1, and sound is still false, before anything can fail, so a table left
    // by an early return answers nothing.
    std::fill(table.single, table.single + 256, static_cast<short>(-1));
    table.pairs.reset(new short[kWrapPairs]);
    std::fill(table.pairs.get(), table.pairs.get() + kWrapPairs, static_cast<short>(-1));
    if (!pDC->GetTextMetrics(&table.tm) || table.tm.tmHeight <= 0)
        return;
    const int length = kGridMeasureProbeLength;
    const CSize whole = pDC->GetTextExtent(kGridMeasureProbe, length);
    long long sum = 0;
    // Each probe character is measured alone, a two-byte one as a unit, and only the sum is kept.
    // The font is sound only when that sum equals the extent of the whole probe line.
    for (int i = 0; i < length;) {
        const int bytes = cp936::CharLength(kGridMeasureProbe, length, i);
        const short width = MeasureWrapChar(pDC, kGridMeasureProbe + i, bytes);
        if (width < 0)
            return;
        sum += width;
        i += bytes;
    }
    table.sound = sum == whole.cx;
}

}  // namespace

CWrapFontWidths::CWrapFontWidths(CDC* pDC) : m_pDC(pDC)
{
    if (m_pDC == nullptr || m_pDC->GetSafeHdc() == nullptr)
        return;
    CFont* pFont = m_pDC->GetCurrentFont();
    LOGFONT lf = {};
    if (pFont == nullptr || pFont->GetLogFont(&lf) == 0)
        return;
    const int dpiX = m_pDC->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = m_pDC->GetDeviceCaps(LOGPIXELSY);
    // Printer contexts get a fresh table on each construction and never enter the cache.
    const bool keep = !m_pDC->IsPrinting();
    if (keep) {
        auto& kept = KeptWrapTables();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            const CWrapFontTable& t = **it;
            if (t.dpiX == dpiX && t.dpiY == dpiY && IsSameLogFontFields(t.lf, lf)) {
                m_pTable = *it;
                // A hit moves to the front, so the table dropped is always the least recently used
                // one.
                kept.splice(kept.begin(), kept, it);
                return;
            }
        }
    }
    auto table = std::make_shared<CWrapFontTable>();
    table->lf = lf;
    table->dpiX = dpiX;
    table->dpiY = dpiY;
    LearnWrapWidths(m_pDC, *table);
    m_pTable = table;
    if (keep) {
        auto& kept = KeptWrapTables();
        kept.push_front(table);
        // At most eight tables stay; pushing a ninth drops the last.
        if (kept.size() > kWrapKeptFonts)
            kept.pop_back();
    }
}

CWrapFontWidths::~CWrapFontWidths() = default;

BOOL CWrapFontWidths::IsSound() const
{
    return m_pTable != nullptr && m_pTable->sound;
}

int CWrapFontWidths::CharWidth(const char* pChar, int nBytes)
{
    if (!IsSound() || pChar == nullptr)
        return -1;
    const unsigned char first = static_cast<unsigned char>(pChar[0]);
    short* slot = nullptr;
    // Only a single byte, or a lead byte from 0x81 to 0xFE with its second byte, has a slot. For
    // example, bytes 0x82 0x40 index (0x82 - 0x81) * 256 + 0x40 = 320; any other length answers
    // -1.
    if (nBytes == 1)
        slot = &m_pTable->single[first];
    else if (nBytes == 2 && first >= kWrapLeadFirst && first <= 0xFE)
        slot = &m_pTable->pairs[static_cast<size_t>(first - kWrapLeadFirst) * 256 + static_cast<unsigned char>(pChar[1])];
    else
        return -1;
    // A width is measured on first use and stored in the shared table, so every object on this
    // font and resolution reuses it.
    if (*slot < 0)
        *slot = MeasureWrapChar(m_pDC, pChar, nBytes);
    return *slot;
}

int CWrapFontWidths::GetLineHeight(UINT nFormat) const
{
    if (m_pTable == nullptr)
        return 0;
    const TEXTMETRIC& tm = m_pTable->tm;
    return tm.tmHeight + ((nFormat & DT_EXTERNALLEADING) != 0 ? tm.tmExternalLeading : 0);
}

std::shared_ptr<const CWrapFontTable> CWrapFontWidths::GetTable() const
{
    return m_pTable;
}

void ForgetWrapFontWidths()
{
    KeptWrapTables().clear();
}
