/*
 * Supplies the settings other cells start from: alignment, text and back colours, and a font, with
 * a default cell size measured from that font. Each font change remeasures the size: the width is
 * that of eight capital X and the height a quarter of it. The grid's default setting record can
 * override either size with a non-negative value. The cell is stored as a record that extends
 * CGridCell's with style, font and the two sizes, and SwapSettings exchanges its settings with
 * another default cell.
 */
#include "grid/GridDefaultCell.h"

#include "grid/CellRecordIO.h"
#include "grid/GridCtrl.h"
#include "grid/GridSysColours.h"
#include "grid/LogFontUtil.h"
#include "platform/DC.h"

#include <algorithm>
#include <cstring>
#include <utility>

IMPLEMENT_DYNCREATE(CGridDefaultCell, CGridCell)

namespace {

// The run of capital X whose width gives the default column width.
const char kSampleText[] = "XXXXXXXX";

}  // namespace

void GetDefaultCellLogFont(LOGFONT* plf)
{
    // The message font of a Chinese system: normal weight, the GB2312
    // character set (so Chinese text finds its glyphs), default precision and
    // quality; the face and the height are replaced as the grid wants them.
    std::memset(plf, 0, sizeof(LOGFONT));
    plf->lfWeight = FW_NORMAL;
    plf->lfCharSet = GB2312_CHARSET;
    // A negative height asks GDI for a character height of 12 logical units rather than a cell
    // height.
    plf->lfHeight = -12;
    std::strcpy(plf->lfFaceName, "Arial");
}

CGridDefaultCell::CGridDefaultCell()
{
    m_nAlign = GRID_DEFAULT_ALIGN;
    m_crText = GetDefaultTextColour();
    m_crBack = GetDefaultBackColour();
    LOGFONT lf;
    GetDefaultCellLogFont(&lf);
    SetFont(&lf);
}

CGridDefaultCell::~CGridDefaultCell() = default;

void CGridDefaultCell::SetTextColor(COLORREF clr)
{
    m_crText = clr;
}

void CGridDefaultCell::SetBackColor(COLORREF clr)
{
    m_crBack = clr;
}

void CGridDefaultCell::SetFont(const LOGFONT* plf)
{
    // A null font changes nothing, not even the margin or the measured sizes.
    if (plf == nullptr)
        return;
    CGridCell::SetFont(plf);
    m_nMargin = 3;
    CFont* pFont = GetPooledFontObject(m_pFont);
    CDC dc;
    // Without a usable pooled font or a memory DC, the size falls back to 40 by 16.
    if (pFont == nullptr || pFont->GetSafeHandle() == nullptr || !dc.CreateCompatibleDC(nullptr)) {
        m_nWidth = 40;
        m_nHeight = 16;
        return;
    }
    CFont* pOld = dc.SelectObject(pFont);
    CSize size = dc.GetTextExtent(kSampleText, static_cast<int>(sizeof(kSampleText) - 1));
    dc.SelectObject(pOld);
    // If the sample measures 64 pixels wide, the default cell is 64 by 16.
    m_nWidth = size.cx;
    m_nHeight = size.cx / 4;
}

CFont* CGridDefaultCell::GetFontObject()
{
    return GetPooledFontObject(m_pFont);
}

int CGridDefaultCell::GetWidth()
{
    // A negative column width in the setting record means none is set, so the measured width is
    // used.
    if (m_pGrid != nullptr && m_pGrid->GetDefaultSettingRecord().m_nColWidth >= 0)
        return m_pGrid->GetDefaultSettingRecord().m_nColWidth;
    return m_nWidth;
}

int CGridDefaultCell::GetHeight()
{
    if (m_pGrid != nullptr && m_pGrid->GetDefaultSettingRecord().m_nRowHeight >= 0)
        return m_pGrid->GetDefaultSettingRecord().m_nRowHeight;
    return m_nHeight;
}

int CGridDefaultCell::GetRecordSize()
{
    return CGridCell::GetRecordSize() + 76;
}

void CGridDefaultCell::SerializeRecord(CArchive& ar, int* pnRunningSize)
{
    if (ar.IsStoring()) {
        ar << CGridDefaultCell::GetRecordSize();
        CGridCell::SerializeRecord(ar, nullptr);
        LOGFONT lf;
        std::memset(&lf, 0, sizeof(lf));
        if (m_pFont != nullptr)
            lf = *m_pFont;
        ar << m_nStyle;
        SerializeLogFont(ar, &lf);
        ar << m_nWidth << m_nHeight;
        return;
    }

    CCellRecordReader rd(ar, pnRunningSize);
    CGridCell::SerializeRecord(ar, rd.Counter());
    // A level under 5 bytes or a failed base read keeps the current style, font and sizes.
    if (rd.GetLevelSize() < 5 || ar.IsFailed())
        return;
    int style = 0;
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    int width = 0;
    int height = 0;
    ar >> style;
    SerializeLogFont(ar, &lf);
    ar >> width >> height;
    rd.CountRead(4 + LOGFONT_ARCHIVE_SIZE + 8);
    if (ar.IsFailed())
        return;
    // Nothing is assigned until every field has been read without failure.
    m_nStyle = style;
    // SetFont remeasures the sizes, so the stored sizes are set after it and take precedence.
    SetFont(&lf);
    // A size can never be negative: a damaged record gives 0, not a huge width.
    m_nWidth = std::max(0, width);
    m_nHeight = std::max(0, height);
    rd.SkipRestOfLevel();
}

// m_pGrid is not among the swapped fields, so each cell keeps its own grid.
void CGridDefaultCell::SwapSettings(CGridDefaultCell& other) noexcept
{
    std::swap(m_nState, other.m_nState);
    std::swap(m_bits, other.m_bits);
    m_pExtra.swap(other.m_pExtra);
    std::swap(m_rcCell, other.m_rcCell);
    std::swap(m_strText, other.m_strText);
    std::swap(m_dValue, other.m_dValue);
    std::swap(m_pFont, other.m_pFont);
    std::swap(m_nAlign, other.m_nAlign);
    std::swap(m_crText, other.m_crText);
    std::swap(m_crBack, other.m_crBack);
    std::swap(m_nMargin, other.m_nMargin);
    std::swap(m_nImage, other.m_nImage);
    std::swap(m_nItemData, other.m_nItemData);
    std::swap(m_nStyle, other.m_nStyle);
    std::swap(m_nWidth, other.m_nWidth);
    std::swap(m_nHeight, other.m_nHeight);
}
