#include "platform/MessageBox.h"

#include "platform/BoxText.h"

#include <windows.h>

namespace {

// Measures a box's characters in the font the system shows boxes in (the
// message font of the non-client metrics).
class BoxFontMeasure {
public:
    BoxFontMeasure()
    {
        m_dc = ::CreateCompatibleDC(nullptr);
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof(metrics);
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            m_font = ::CreateFontIndirectA(&metrics.lfMessageFont);
        if (m_dc != nullptr && m_font != nullptr)
            m_old = ::SelectObject(m_dc, m_font);
    }
    ~BoxFontMeasure()
    {
        if (m_old != nullptr)
            ::SelectObject(m_dc, m_old);
        if (m_font != nullptr)
            ::DeleteObject(m_font);
        if (m_dc != nullptr)
            ::DeleteDC(m_dc);
    }
    BoxFontMeasure(const BoxFontMeasure&) = delete;
    BoxFontMeasure& operator=(const BoxFontMeasure&) = delete;
    int Width(const char* p, int nBytes) const
    {
        SIZE size = {};
        if (m_dc == nullptr || !::GetTextExtentPoint32A(m_dc, p, nBytes, &size))
            return 16;    // unknown: taken wide, so that the text still fits
        return size.cx;
    }

private:
    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
};

}  // namespace

// Every box of the library and the designer is shown here (AfxMessageBox as
// well): its text bounded and broken to fit the screen's width.
int PlatformMessageBox(HWND hOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    CString text;
    {
        const BoxFontMeasure measure;
        text = BreakBoxText(lpszText, BoxLineWidth(),
                            [&measure](const char* p, int nBytes) { return measure.Width(p, nBytes); });
    }
    return ::MessageBoxA(hOwner, text.GetString(), lpszCaption != nullptr ? lpszCaption : "", nType);
}
