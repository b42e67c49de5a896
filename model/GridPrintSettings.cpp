/*
 * Sets up the defaults of a grid's print settings record and brings settings read from a template
 * within what the page set-up takes. The constructor zeroes the layout and options and gives every
 * header and footer font an all-zero LOGFONT. Each Init method resets one group and is called on
 * its own, so construction alone leaves the margins at 0 and no printer mode. CutToField and
 * BoundDistance clip texts and distances. KeepWithinSetUp applies BoundDistance and turns
 * out-of-range placements to 0 and out-of-range printer-mode fields to -1.
 */
#include "model/GridPrintSettings.h"

#include "base/Cp936.h"
#include "model/TemplateVersion.h"

#include <algorithm>
#include <cstring>

int CGridPrintSettings::PrintTextCapacity(int nIndex)
{
    // Texts 1, 6 and 7 take 256 bytes and the rest 64. An index outside 0 to 7 gives 0, which
    // CutToField turns into an empty text.
    static const int kCapacities[kPrintTextCount] = {64, 256, 64, 64, 64, 64, 256, 256};
    return nIndex >= 0 && nIndex < kPrintTextCount ? kCapacities[nIndex] : 0;
}

CGridPrintSettings::CGridPrintSettings()
{
    std::memset(&m_layout, 0, sizeof(m_layout));
    std::memset(m_nPrintOptions, 0, sizeof(m_nPrintOptions));
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    InitHeaderFooterFonts(lf);
}

void CGridPrintSettings::InitHeaderFooterFonts(const LOGFONT& lf)
{
    for (HeaderFooterEntry& entry : m_header.entries)
        entry.logFont = lf;
    for (HeaderFooterEntry& entry : m_footer.entries)
        entry.logFont = lf;
}

void CGridPrintSettings::InitPrintMargins()
{
    m_layout.nMarginLeft = 20;
    m_layout.nMarginTop = 20;
    m_layout.nMarginRight = 20;
    m_layout.nMarginBottom = 20;
    m_layout.nHeaderDistance = 12;
    m_layout.nFooterDistance = 12;
    m_nPrintOptions[4] = 0;
    m_nPrintOptions[5] = 0;
}

void CGridPrintSettings::InitPrintOptions()
{
    m_nPrintOptions[1] = 1;
    m_nPrintOptions[2] = 1;
    m_nPrintOptions[3] = 0;
}

void CGridPrintSettings::InitPrintSettings()
{
    m_strPrinterName.Empty();
    m_strDriverName.Empty();
    m_strPortName.Empty();
    for (CString& text : m_strPrintTexts)
        text.Empty();
    // This is the writer's version, not the one last read, so a later save writes this system's
    // version.
    m_strFileVersion = GetTemplateWriterVersion();
    m_nAfterPortA = 0;
    m_nAfterPortB = 1;
    m_nAfterPortC = 0;
    m_dPrintScale = 1.0;
}

void CGridPrintSettings::InitDevMode()
{
    // Any earlier mode is replaced and freed by the unique_ptr.
    m_pDevMode = std::make_unique<PrintDevMode>();
    InitPrintDevMode(m_pDevMode.get());
}

CString CGridPrintSettings::CutToField(LPCTSTR szText, int nCapacity)
{
    // A capacity of 1 leaves room only for the NUL, so the result is empty.
    if (szText == nullptr || nCapacity <= 1)
        return CString();
    int length = static_cast<int>(std::strlen(szText));
    int keep = 0;
    // keep only grows by whole characters as cp936::NextChar steps over them. With capacity 4 and
    // "ab" followed by a two-byte character, the character would end at 4, which is more than 3,
    // so only "ab" is kept.
    while (keep < length) {
        int next = cp936::NextChar(szText, length, keep);
        if (next > nCapacity - 1)
            break;
        keep = next;
    }
    return CString(szText, keep);
}

int CGridPrintSettings::BoundDistance(std::int64_t nMillimetres)
{
    // Takes a 64-bit value so that wide inputs clamp before narrowing to int: -5 gives 0 and 1500
    // gives 1000.
    return static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(nMillimetres, kMaxDistanceMm)));
}

void CGridPrintSettings::KeepWithinSetUp()
{
    // These are the four margins and the header and footer distances, in the order of the layout
    // block.
    for (std::int32_t* distance : {&m_layout.nMarginLeft, &m_layout.nMarginTop, &m_layout.nMarginRight,
                                   &m_layout.nMarginBottom, &m_layout.nHeaderDistance, &m_layout.nFooterDistance})
        *distance = BoundDistance(*distance);
    for (std::int32_t& placement : m_layout.nPlacement) {
        if (placement < 0 || placement > 2)
            placement = 0;
    }
    if (m_pDevMode == nullptr)
        return;
    PrintDevMode& mode = *m_pDevMode;
    // The same -1 that InitPrintDevMode writes, so MergePrintModes takes the printer's value for
    // these fields.
    const short unset = -1;
    if (mode.dmOrientation != 1 && mode.dmOrientation != 2)
        mode.dmOrientation = unset;
    if (mode.dmPaperSize < 1)
        mode.dmPaperSize = unset;
    if (mode.dmPaperWidth <= 0 || mode.dmPaperLength <= 0) {
        mode.dmPaperWidth = unset;
        mode.dmPaperLength = unset;
        // A custom paper is its measures: without them, the printer's own.
        if (mode.dmPaperSize == 256)
            mode.dmPaperSize = unset;
    }
    if (mode.dmCopies < 1)
        mode.dmCopies = unset;
    // No page set-up shows or offers a scale, and pages are laid out at the
    // screen's size whatever it says: a stored scale would make the paper
    // differ from the preview (a page shrunk into a corner, or blank), so
    // any scale is read as not set, the printer's own.
    mode.dmScale = unset;
    if (mode.dmDuplex < 1 || mode.dmDuplex > 3)
        mode.dmDuplex = unset;
}
