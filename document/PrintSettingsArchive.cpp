/*
 * Writes and reads the print-settings section of a template, field by field in a fixed order that
 * both directions must keep in step. The writer builds the body twice: once into a memory file
 * only to count its bytes for the size word, then into the real archive. The reader checks that
 * size against what the archive still holds and reads every field into locals. It skips the bytes
 * it does not know within the declared size, and only then replaces the settings and keeps them
 * within what the page set-up takes.
 */
#include "document/PrintSettingsArchive.h"

#include "base/CMemFile.h"
#include "grid/LogFontUtil.h"

#include <cstring>
#include <vector>

namespace {

// The printer mode as a fixed run of fields: 32-byte device and form names, WORD and unsigned int
// widenings of the version, size and display fields, and the paper fields as they are. ReadDevMode
// must take the same types in the same order.
void WriteDevMode(CArchive& ar, const PrintDevMode& dm)
{
    ar.Write(dm.dmDeviceName, 32);
    ar << static_cast<WORD>(dm.dmSpecVersion) << static_cast<WORD>(dm.dmDriverVersion)
       << static_cast<WORD>(dm.dmSize) << static_cast<WORD>(dm.dmDriverExtra);
    ar << static_cast<unsigned int>(dm.dmFields);
    ar << dm.dmOrientation << dm.dmPaperSize << dm.dmPaperLength << dm.dmPaperWidth << dm.dmScale << dm.dmCopies
       << dm.dmDefaultSource << dm.dmPrintQuality;
    // Orientation goes in the low 16 bits and paper size in the high: orientation 1 and paper size
    // 9 give 0x00090001, that is 589825. Each is cast to WORD first, so a negative value fills
    // only its own half.
    const int first = static_cast<int>((static_cast<unsigned>(static_cast<WORD>(dm.dmPaperSize)) << 16) |
                                       static_cast<WORD>(dm.dmOrientation));
    const int second = static_cast<int>((static_cast<unsigned>(static_cast<WORD>(dm.dmPaperWidth)) << 16) |
                                        static_cast<WORD>(dm.dmPaperLength));
    ar << first << second;
    ar << dm.dmColor << dm.dmDuplex << dm.dmYResolution << dm.dmTTOption << dm.dmCollate;
    ar.Write(dm.dmFormName, 32);
    ar << static_cast<WORD>(dm.dmLogPixels);
    ar << static_cast<unsigned int>(dm.dmBitsPerPel) << static_cast<unsigned int>(dm.dmPelsWidth)
       << static_cast<unsigned int>(dm.dmPelsHeight) << static_cast<unsigned int>(dm.dmDisplayFlags)
       << static_cast<unsigned int>(dm.dmDisplayFrequency);
}

void ReadDevMode(CArchive& ar, PrintDevMode& dm)
{
    ar.Read(dm.dmDeviceName, 32);
    // The name is cut at its last byte so it ends in a NUL, whatever the file held.
    dm.dmDeviceName[31] = '\0';
    WORD w = 0;
    ar >> w; dm.dmSpecVersion = w;
    ar >> w; dm.dmDriverVersion = w;
    ar >> w; dm.dmSize = w;
    ar >> w; dm.dmDriverExtra = w;
    unsigned int u = 0;
    ar >> u; dm.dmFields = u;
    ar >> dm.dmOrientation >> dm.dmPaperSize >> dm.dmPaperLength >> dm.dmPaperWidth >> dm.dmScale >> dm.dmCopies >>
        dm.dmDefaultSource >> dm.dmPrintQuality;
    // The second copy of the four paper fields is read only to keep the stream in step, and is
    // then dropped.
    int shared[2] = {};
    ar >> shared[0] >> shared[1];
    ar >> dm.dmColor >> dm.dmDuplex >> dm.dmYResolution >> dm.dmTTOption >> dm.dmCollate;
    ar.Read(dm.dmFormName, 32);
    dm.dmFormName[31] = '\0';
    ar >> w; dm.dmLogPixels = w;
    ar >> u; dm.dmBitsPerPel = u;
    ar >> u; dm.dmPelsWidth = u;
    ar >> u; dm.dmPelsHeight = u;
    ar >> u; dm.dmDisplayFlags = u;
    ar >> u; dm.dmDisplayFrequency = u;
}

void WriteEntry(CArchive& ar, const HeaderFooterEntry& entry)
{
    ar.WriteCountedText(entry.strText);
    // A copy, since SerializeLogFont takes a non-const LOGFONT pointer and the entry is const
    // here.
    LOGFONT lf = entry.logFont;
    SerializeLogFont(ar, &lf);
}

void WriteBody(CArchive& ar, const CGridPrintSettings& s)
{
    // With no printer mode set, a default one is written, so the reader finds a printer mode at
    // the section's start.
    PrintDevMode dm;
    if (s.m_pDevMode)
        dm = *s.m_pDevMode;
    else
        InitPrintDevMode(&dm);
    WriteDevMode(ar, dm);
    const PrintLayoutBlock& l = s.m_layout;
    ar << l.nMarginLeft << l.nMarginTop << l.nMarginRight << l.nMarginBottom << l.nHeaderDistance
       << l.nFooterDistance << l.dPlacement[0] << l.dPlacement[1] << l.nPlacement[0] << l.nPlacement[1];
    for (const HeaderFooterEntry& entry : s.m_header.entries)
        WriteEntry(ar, entry);
    for (const HeaderFooterEntry& entry : s.m_footer.entries)
        WriteEntry(ar, entry);
    for (std::int32_t option : s.m_nPrintOptions)
        ar << option;
    ar.WritePaddedText(s.m_strPrinterName, CGridPrintSettings::kPrinterNameSize);
    ar.WritePaddedText(s.m_strDriverName, CGridPrintSettings::kDriverNameSize);
    ar.WritePaddedText(s.m_strPortName, CGridPrintSettings::kPortNameSize);
    ar << s.m_nAfterPortA << s.m_nAfterPortB << s.m_nAfterPortC;
    for (int i = 0; i < CGridPrintSettings::kPrintTextCount; ++i)
        ar.WriteCountedText(s.m_strPrintTexts[i]);
    ar << s.m_dPrintScale;
}

// The padded fields keep at most capacity - 1 bytes and a NUL, cut at a
// character boundary.
CString Fixed(const CString& text, int capacity)
{
    return CGridPrintSettings::CutToField(text, capacity);
}

}  // namespace

int GetPrintSettingsSectionSize(const CGridPrintSettings& settings)
{
    CMemFile file(4096);
    CArchive ar(&file, CArchive::store);
    WriteBody(ar, settings);
    return static_cast<int>(file.GetLength());
}

void WritePrintSettingsSection(CArchive& ar, const CGridPrintSettings& settings)
{
    // The size word must equal the bytes WriteBody writes next; the reader compares it with what
    // it consumed.
    ar << GetPrintSettingsSectionSize(settings);
    WriteBody(ar, settings);
}

BOOL ReadPrintSettingsSection(CArchive& ar, CGridPrintSettings& settings)
{
    int size = 0;
    ar >> size;
    if (ar.IsFailed())
        return FALSE;
    // A size of 0 stores nothing: the settings stay as they were and the read succeeds.
    if (size == 0)
        return TRUE;
    // A negative size, or one larger than the bytes left, cannot be a sound section, so the
    // archive is marked failed before anything is read.
    if (size < 0 || static_cast<ULONGLONG>(size) > ar.GetRemaining()) {
        ar.SetFailed(CArchive::statusBadCount);
        return FALSE;
    }
    const ULONGLONG start = ar.GetRemaining();
    PrintDevMode dm;
    InitPrintDevMode(&dm);
    ReadDevMode(ar, dm);
    PrintLayoutBlock l;
    ar >> l.nMarginLeft >> l.nMarginTop >> l.nMarginRight >> l.nMarginBottom >> l.nHeaderDistance >>
        l.nFooterDistance >> l.dPlacement[0] >> l.dPlacement[1] >> l.nPlacement[0] >> l.nPlacement[1];
    HeaderFooterSet sets[2];
    for (HeaderFooterSet& set : sets) {
        for (HeaderFooterEntry& entry : set.entries) {
            ar.ReadCountedText(entry.strText);
            std::memset(&entry.logFont, 0, sizeof(entry.logFont));
            SerializeLogFont(ar, &entry.logFont);
        }
    }
    std::int32_t options[CGridPrintSettings::kPrintOptionCount];
    for (std::int32_t& option : options)
        ar >> option;
    CString printer, driver, port;
    ar.ReadPaddedText(printer, CGridPrintSettings::kPrinterNameSize);
    ar.ReadPaddedText(driver, CGridPrintSettings::kDriverNameSize);
    ar.ReadPaddedText(port, CGridPrintSettings::kPortNameSize);
    std::int32_t a = 0, c = 0;
    std::int16_t b = 0;
    ar >> a >> b >> c;
    CString texts[CGridPrintSettings::kPrintTextCount];
    for (int i = 0; i < CGridPrintSettings::kPrintTextCount; ++i) {
        ar.ReadCountedText(texts[i]);
        texts[i] = Fixed(texts[i], CGridPrintSettings::PrintTextCapacity(i));
    }
    double scale = 1.0;
    ar >> scale;
    if (ar.IsFailed())
        return FALSE;
    // A declared size of 1000 with 980 bytes consumed leaves 20 bytes a newer writer added; they
    // are read and dropped so that the next marker is found. Consuming more than the size means
    // the fields did not match the section.
    const ULONGLONG consumed = start - ar.GetRemaining();
    if (consumed > static_cast<ULONGLONG>(size)) {
        ar.SetFailed(CArchive::statusBadCount);
        return FALSE;
    }
    if (consumed < static_cast<ULONGLONG>(size)) {
        std::vector<char> rest(static_cast<size_t>(size - consumed));
        if (ar.Read(rest.data(), static_cast<UINT>(rest.size())) != rest.size())
            return FALSE;
    }
    // Only here, with the whole section read, are the settings replaced; any failure above left
    // them untouched. The printer mode is allocated when there was none.
    if (!settings.m_pDevMode)
        settings.m_pDevMode.reset(new PrintDevMode);
    *settings.m_pDevMode = dm;
    settings.m_layout = l;
    settings.m_header = sets[0];
    settings.m_footer = sets[1];
    std::memcpy(settings.m_nPrintOptions, options, sizeof(options));
    settings.m_strPrinterName = Fixed(printer, CGridPrintSettings::kPrinterNameSize);
    settings.m_strDriverName = Fixed(driver, CGridPrintSettings::kDriverNameSize);
    settings.m_strPortName = Fixed(port, CGridPrintSettings::kPortNameSize);
    settings.m_nAfterPortA = a;
    settings.m_nAfterPortB = b;
    settings.m_nAfterPortC = c;
    for (int i = 0; i < CGridPrintSettings::kPrintTextCount; ++i)
        settings.m_strPrintTexts[i] = texts[i];
    settings.m_dPrintScale = scale;
    // A damaged file, or one written elsewhere, may hold any value: what is
    // read is kept within what the page set-up takes, so no margin reaches
    // past the paper's edge or beyond what the page arithmetic holds.
    settings.KeepWithinSetUp();
    return TRUE;
}
