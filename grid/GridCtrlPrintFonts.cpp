// The defaults of the print settings and document information, and the fonts
// of the page header and footer as "font" element text.
#include "grid/GridCtrl.h"

#include "cellcontent/FontElement.h"
#include "model/TemplateVersion.h"

#include <cstring>

void CGridCtrl::InitDevMode()
{
    m_PrintSettings.InitDevMode();
}

// Seeds the header and footer fonts of the print settings from the grid's font.
void CGridCtrl::InitHeaderFooterFonts()
{
    const LOGFONT* plf = GetGridLogFont();
    LOGFONT lf;
    // Zeroed first so that, when the grid has no font, the print settings get an all-zero LOGFONT
    // rather than uninitialized bytes.
    std::memset(&lf, 0, sizeof(lf));
    if (plf != nullptr)
        lf = *plf;
    m_PrintSettings.InitHeaderFooterFonts(lf);
}

void CGridCtrl::InitPrintMargins()
{
    m_PrintSettings.InitPrintMargins();
}

void CGridCtrl::InitPrintOptions()
{
    m_PrintSettings.InitPrintOptions();
}

void CGridCtrl::InitPrintSettings()
{
    m_PrintSettings.InitPrintSettings();
}

void CGridCtrl::InitFileInfo()
{
    m_FileInfo.InitDefaults();
}

BOOL CGridCtrl::IsTemplateVersionAbove(LPCTSTR szVersion) const
{
    // The scope operator picks the free function of the same name, not this member, which would
    // call itself.
    return ::IsTemplateVersionAbove(szVersion);
}

void CGridCtrl::SetHeaderFooterFont(HeaderFooterSet& set, int nSlot, LPCTSTR szFont)
{
    // A null or empty string leaves the slot's current font as it was, so a caller can pass "" to
    // skip a slot.
    if (szFont == nullptr || *szFont == '\0')
        return;
    // The font element parses the text form and writes the result into the chosen slot's LOGFONT;
    // the callers below pass Left, Center or Right as nSlot.
    CFontElement element(szFont);
    element.GetLogFont(&set.entries[nSlot].logFont);
}

CString CGridCtrl::GetHeaderFooterFont(const HeaderFooterSet& set, int nSlot) const
{
    // The reverse of SetHeaderFooterFont: the slot's LOGFONT is turned back into font element
    // text.
    return CFontElement(set.entries[nSlot].logFont).GetText();
}

// The six setters differ only in the set they pass (header or footer) and the slot.
void CGridCtrl::SetHeaderLeftFont(LPCTSTR szFont)
{
    SetHeaderFooterFont(m_PrintSettings.m_header, HeaderFooterSet::Left, szFont);
}

void CGridCtrl::SetHeaderCenterFont(LPCTSTR szFont)
{
    SetHeaderFooterFont(m_PrintSettings.m_header, HeaderFooterSet::Center, szFont);
}

void CGridCtrl::SetHeaderRightFont(LPCTSTR szFont)
{
    SetHeaderFooterFont(m_PrintSettings.m_header, HeaderFooterSet::Right, szFont);
}

void CGridCtrl::SetFooterLeftFont(LPCTSTR szFont)
{
    SetHeaderFooterFont(m_PrintSettings.m_footer, HeaderFooterSet::Left, szFont);
}

void CGridCtrl::SetFooterCenterFont(LPCTSTR szFont)
{
    SetHeaderFooterFont(m_PrintSettings.m_footer, HeaderFooterSet::Center, szFont);
}

void CGridCtrl::SetFooterRightFont(LPCTSTR szFont)
{
    SetHeaderFooterFont(m_PrintSettings.m_footer, HeaderFooterSet::Right, szFont);
}

// The six getters mirror the setters; each returns the text form of one slot's font.
CString CGridCtrl::GetHeaderLeftFont()
{
    return GetHeaderFooterFont(m_PrintSettings.m_header, HeaderFooterSet::Left);
}

CString CGridCtrl::GetHeaderCenterFont()
{
    return GetHeaderFooterFont(m_PrintSettings.m_header, HeaderFooterSet::Center);
}

CString CGridCtrl::GetHeaderRightFont()
{
    return GetHeaderFooterFont(m_PrintSettings.m_header, HeaderFooterSet::Right);
}

CString CGridCtrl::GetFooterLeftFont()
{
    return GetHeaderFooterFont(m_PrintSettings.m_footer, HeaderFooterSet::Left);
}

CString CGridCtrl::GetFooterCenterFont()
{
    return GetHeaderFooterFont(m_PrintSettings.m_footer, HeaderFooterSet::Center);
}

CString CGridCtrl::GetFooterRightFont()
{
    return GetHeaderFooterFont(m_PrintSettings.m_footer, HeaderFooterSet::Right);
}
