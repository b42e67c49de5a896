// Fonts kept for one measuring pass.
#include "grid/GridMeasureFonts.h"

#include "grid/GridCtrl.h"
#include "base/Cp936.h"
#include "platform/DC.h"

#include <algorithm>
#include <climits>
#include <cstring>

const char kGridMeasureProbe[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    "AVAWAYTaToVaWaLTLYPAff fi fl 11 r. y, "
    "\xD6\xD0\xCE\xC4\xB1\xED\xB8\xF1\xA3\xAC\xA1\xA3\xCA\xFD\xBE\xDD";
// The length leaves out the terminating null; LearnWidths measures these bytes as one line and
// character by character.
const int kGridMeasureProbeLength = static_cast<int>(sizeof(kGridMeasureProbe) - 1);

namespace {

// The pair table has one row of 191 trail widths for each of 126 lead bytes: 24066 entries.
const int kLeadFirst = 0x81;
const int kTrailFirst = 0x40;
const int kTrails = 0xFE - kTrailFirst + 1;
const size_t kPairs = static_cast<size_t>(0xFE - kLeadFirst + 1) * kTrails;

bool IsPrintable(unsigned char b)
{
    // Tab and other control bytes are not printable here, so they take the two-byte path and fail.
    return b >= 0x20 && b <= 0x7E;
}

// A two-byte character of code page 936: a lead byte and a trail byte.
bool IsPair(unsigned char lead, unsigned char trail)
{
    return cp936::IsLeadByte(lead) && cp936::IsTrailByte(trail);
}

size_t PairIndex(unsigned char lead, unsigned char trail)
{
    // For lead 0x82 and trail 0x41: 1 * 191 + 1 = 192.
    return static_cast<size_t>(lead - kLeadFirst) * kTrails + static_cast<size_t>(trail - kTrailFirst);
}

// The line's width as the sum of its characters' widths: printable ASCII from
// `single`, each two-byte character from pairWidth(index of the pair, offset
// of its lead byte), which answers -1 when it has no width. FALSE when a byte
// is neither printable nor the lead of a whole pair, or a pair has no width.
template <class PairWidth>
bool SumLineWidths(const short* single, LPCTSTR pszText, int nLength, PairWidth pairWidth, long long& sum)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText);
    sum = 0;
    for (int i = 0; i < nLength;) {
        const unsigned char b = p[i];
        if (IsPrintable(b)) {
            sum += single[b];
            ++i;
            continue;
        }
        // A lead byte at the end of the line, or one followed by a byte that is not a trail, fails
        // the whole line.
        if (i + 1 >= nLength || !IsPair(b, p[i + 1]))
            return false;
        // The offset lets a callback measure the pair's own bytes from the text.
        const short width = pairWidth(PairIndex(b, p[i + 1]), i);
        if (width < 0)
            return false;
        sum += width;
        i += 2;
    }
    return true;
}

}  // namespace

bool CGridMeasureFonts::Key::operator==(const Key& other) const
{
    // Every byte of the description counts, including bytes after the end of the face name, so
    // descriptions that differ only there are distinct keys.
    return std::memcmp(&lf, &other.lf, sizeof(LOGFONT)) == 0;
}

size_t CGridMeasureFonts::KeyHash::operator()(const Key& key) const
{
    // FNV-1a over the description's bytes.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&key.lf);
    unsigned long long h = 1469598103934665603ULL;
    for (size_t i = 0; i < sizeof(LOGFONT); ++i) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
    return static_cast<size_t>(h);
}

CGridMeasureFonts::Entry* CGridMeasureFonts::Find(const LOGFONT& lf)
{
    // The same description as the last call returns the last entry without hashing; the key
    // pointer stays valid because the map's nodes do not move.
    if (m_pLastKey == nullptr || std::memcmp(&m_pLastKey->lf, &lf, sizeof(LOGFONT)) != 0) {
        Key key;
        std::memcpy(&key.lf, &lf, sizeof(LOGFONT));
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            auto entry = std::make_unique<Entry>();
            // The font is made once; a failure is stored, so later lookups answer NULL without
            // trying again.
            entry->bCreated = entry->font.CreateFontIndirect(&lf);
            it = m_fonts.emplace(key, std::move(entry)).first;
        }
        m_pLastKey = &it->first;
        m_pLast = it->second.get();
    }
    return m_pLast->bCreated ? m_pLast : nullptr;
}

short CGridMeasureFonts::MeasureChar(Entry* pEntry, const char* pChar, int nBytes, HGDIOBJ& hOld)
{
    // The entry's font is selected only on the first call with hOld NULL; the caller puts the old
    // font back.
    if (hOld == nullptr) {
        hOld = m_pDC->SelectObject(pEntry->font.GetSafeHandle());
        if (hOld == nullptr) {
            pEntry->widthState = -1;
            return -1;
        }
    }
    const CSize extent = m_pDC->GetTextExtent(pChar, nBytes);
    if (extent.cy != pEntry->cyLine) {
        // A character of its own height: lines are not all one height, so
        // nothing is answered from the widths any more.
        pEntry->widthState = -1;
        return -1;
    }
    // A width out of range fails this character only; widthState is left as it was.
    if (extent.cx < 0 || extent.cx > SHRT_MAX)
        return -1;
    return static_cast<short>(extent.cx);
}

bool CGridMeasureFonts::LearnWidths(Entry* pEntry)
{
    // Set first, so a font whose learning fails is never learned again and every later MeasureLine
    // answers FALSE.
    pEntry->widthState = -1;
    HGDIOBJ hOld = m_pDC->SelectObject(pEntry->font.GetSafeHandle());
    if (hOld == nullptr)
        return false;
    const int probeLength = kGridMeasureProbeLength;
    const CSize whole = m_pDC->GetTextExtent(kGridMeasureProbe, probeLength);
    pEntry->cyLine = whole.cy;
    bool sound = whole.cy > 0;
    if (sound) {
        pEntry->pairs.reset(new short[kPairs]);
        std::fill(pEntry->pairs.get(), pEntry->pairs.get() + kPairs, static_cast<short>(-1));
        // Slots below 0x20 stay -1; SumLineWidths never reads them.
        std::fill(pEntry->single, pEntry->single + 128, static_cast<short>(-1));
        for (int c = 0x20; c <= 0x7E && sound; ++c) {
            const char ch = static_cast<char>(c);
            pEntry->single[c] = MeasureChar(pEntry, &ch, 1, hOld);
            sound = pEntry->single[c] >= 0;
        }
        long long sum = 0;
        for (int i = 0; i < probeLength && sound;) {
            const unsigned char b = static_cast<unsigned char>(kGridMeasureProbe[i]);
            if (IsPrintable(b)) {
                sum += pEntry->single[b];
                ++i;
                continue;
            }
            // Two-byte characters in the probe are measured and stored, so they are known before
            // any line asks for them.
            const short width = MeasureChar(pEntry, kGridMeasureProbe + i, 2, hOld);
            sound = width >= 0;
            pEntry->pairs[PairIndex(b, static_cast<unsigned char>(kGridMeasureProbe[i + 1]))] = width;
            sum += width;
            i += 2;
        }
        // A kerning font draws some probe pairs closer than their widths add up to, so the sum is
        // wider and the font is measured line by line.
        sound = sound && sum == whole.cx;
    }
    // The context gets its own font back even when learning failed.
    m_pDC->SelectObject(hOld);
    pEntry->widthState = sound ? 1 : -1;
    if (!sound)
        pEntry->pairs.reset();
    return sound;
}

BOOL CGridMeasureFonts::MeasureLine(Entry* pEntry, LPCTSTR pszText, int nLength, CSize& size)
{
    if (pEntry == nullptr || pszText == nullptr || nLength <= 0 || pEntry->widthState < 0)
        return FALSE;
    if (pEntry->widthState == 0 && !LearnWidths(pEntry))
        return FALSE;
    long long cx = 0;
    HGDIOBJ hOld = nullptr;
    const BOOL answered = SumLineWidths(
        pEntry->single, pszText, nLength,
        [&](size_t pair, int offset) {
            // The width is held by reference, so a pair measured here is stored for later lines.
            short& width = pEntry->pairs[pair];
            if (width < 0)
                width = MeasureChar(pEntry, pszText + offset, 2, hOld);
            return width;
        },
        cx);
    if (hOld != nullptr)
        m_pDC->SelectObject(hOld);
    // MeasureChar may have found a character of another height and set widthState to -1 during
    // this line, so the sum is not trusted then.
    if (!answered || pEntry->widthState < 0 || cx > INT_MAX)
        return FALSE;
    // The height is the probe line's height for every line.
    size = CSize(static_cast<int>(cx), pEntry->cyLine);
    return TRUE;
}

BOOL CGridMeasureFonts::KnownLineWidth(const Entry* pEntry, LPCTSTR pszText, int nLength, long long& cx) const
{
    if (pEntry == nullptr || pszText == nullptr || nLength <= 0 || pEntry->widthState != 1)
        return FALSE;
    long long sum = 0;
    const short* pairs = pEntry->pairs.get();
    // A pair still -1 makes SumLineWidths fail, so only widths already known answer.
    if (!SumLineWidths(pEntry->single, pszText, nLength, [pairs](size_t pair, int) { return pairs[pair]; }, sum))
        return FALSE;
    if (sum > INT_MAX)
        return FALSE;
    cx = sum;
    return TRUE;
}

CGridMeasurePass::CGridMeasurePass(CGridCtrl* pGrid, CDC* pDC) : m_pGrid(pGrid)
{
    // Nothing is installed without a grid or context, or while another pass's cache is installed;
    // m_pFonts then stays empty.
    if (m_pGrid == nullptr || pDC == nullptr || m_pGrid->GetMeasureFonts() != nullptr)
        return;
    m_pFonts = std::make_unique<CGridMeasureFonts>(pDC);
    m_pGrid->SetMeasureFonts(m_pFonts.get());
}

CGridMeasurePass::~CGridMeasurePass()
{
    // Only a cache this pass installed, and still installed, is taken off; a nested pass leaves
    // the outer cache in place.
    if (m_pFonts != nullptr && m_pGrid->GetMeasureFonts() == m_pFonts.get())
        m_pGrid->SetMeasureFonts(nullptr);
}
