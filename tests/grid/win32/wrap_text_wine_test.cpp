// Real GDI: a long wrapped text that the grid lays out itself
// (grid/GridWrappedText.h) measures and shows exactly as the system's own
// DrawText lays out the whole text: the same size from DT_CALCRECT, and the
// same pixels drawn, whether the text starts on the bitmap or far above it,
// for words, Chinese and its punctuation, runs without a place to break,
// blanks, paragraph breaks and '&' marks, in every alignment.
#include "grid/GridWrappedText.h"

#include "platform/DC.h"
#include "platform/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

namespace {

const int kBitmapWidth = 320;
const int kBitmapHeight = 240;

// A 32-bit bitmap selected into a memory context, its pixels readable.
class Canvas {
public:
    Canvas()
    {
        dc.CreateCompatibleDC(nullptr);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kBitmapWidth;
        info.bmiHeader.biHeight = -kBitmapHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap = ::CreateDIBSection(dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = dc.SelectObject(static_cast<HGDIOBJ>(bitmap));
        LOGFONT lf = {};
        lf.lfHeight = -12;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = GB2312_CHARSET;
        std::strcpy(lf.lfFaceName, "Arial");
        font.CreateFontIndirect(&lf);
        oldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
    }
    ~Canvas()
    {
        dc.SelectObject(oldFont);
        dc.SelectObject(old);
        ::DeleteObject(bitmap);
    }
    void Clear()
    {
        std::memset(bits, 0xFF, static_cast<size_t>(kBitmapWidth) * kBitmapHeight * 4);
    }
    std::vector<unsigned char> Pixels() const
    {
        ::GdiFlush();
        const unsigned char* p = static_cast<const unsigned char*>(bits);
        return std::vector<unsigned char>(p, p + static_cast<size_t>(kBitmapWidth) * kBitmapHeight * 4);
    }

    CDC dc;
    CFont font;

private:
    HBITMAP bitmap = nullptr;
    void* bits = nullptr;
    HGDIOBJ old = nullptr;
    CFont* oldFont = nullptr;
};

// The text repeated until the grid lays it out itself.
std::string Long(const std::string& piece)
{
    std::string text;
    while (static_cast<int>(text.size()) < kGridWrapLayoutMinLength + 200)
        text += piece;
    return text;
}

const char* const kPieces[] = {
    "abc def ghi jkl mno pqr stu vwx yz ",
    "word  two   three    four     five ",
    "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
    "中文表格的自动折行测试一二三四五六七八九十",
    "ab中文cd 表格ef ",
    "hello, world. This is a test (of) [wrap]; and-so-on/with/slashes ",
    "a\nb\r\nc\rd\n\n\re\n",
    "   leading blanks and trailing   ",
    "中文 English 混合 text 测试，标点。符号！",
    "“引号”《书名》（括号）：冒号；分号、顿号——破折号……省略号",
    "$100 50% +30 -20 a.b.c 3.14159 1,000,000 x/y (a) [b] {c} \"q\" 'r' !? ",
    "ＡＢＣ全角１２３ ａｂｃ ",
    "The quick brown fox jumps over the lazy dog. 敏捷的棕色狐狸跳过了懒狗。",
    "日本語のテキスト、カタカナ。ひらがな",
    "A&B C&&D &E f&&&g h& i& ",
    "ab\tcd\tef gh\ttab ",
    "x",
};

const UINT kWrap = DT_WORDBREAK | DT_EDITCONTROL;
// Left, the grid's own cell format (vertically centred, ellipsis at the
// end), centred and right-aligned, and with '&' marks read.
const UINT kFormats[] = {
    kWrap | DT_NOPREFIX,
    kWrap | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS,
    kWrap | DT_NOPREFIX | DT_CENTER,
    kWrap | DT_NOPREFIX | DT_RIGHT | DT_END_ELLIPSIS,
    kWrap,
};
const int kWidths[] = {1, 13, 64, 137, 300};

TEST(WrapTextWine, LongTextsMeasureAsTheSystemMeasuresThem)
{
    Canvas canvas;
    for (const char* piece : kPieces) {
        const std::string text = Long(piece);
        for (UINT format : kFormats) {
            const UINT measure = format & ~static_cast<UINT>(DT_END_ELLIPSIS | DT_VCENTER);
            for (int width : kWidths) {
                ASSERT_TRUE(IsWrappedTextLaidOutByGrid(&canvas.dc, static_cast<int>(text.size()), measure | DT_CALCRECT))
                    << piece;
                CRect system(0, 0, width, 0);
                canvas.dc.DrawText(text.c_str(), static_cast<int>(text.size()), &system, measure | DT_CALCRECT);
                const WrappedTextExtent grid =
                    MeasureWrappedText(&canvas.dc, text.c_str(), static_cast<int>(text.size()), width, measure);
                EXPECT_EQ(system.Width(), grid.cx) << piece << " format " << std::hex << measure << std::dec
                                                   << " width " << width;
                EXPECT_EQ(system.Height(), grid.cy) << piece << " format " << std::hex << measure << std::dec
                                                    << " width " << width;
            }
        }
    }
}

TEST(WrapTextWine, LongTextsShowTheSystemsPixels)
{
    Canvas canvas;
    TEXTMETRIC tm = {};
    canvas.dc.GetTextMetrics(&tm);
    const int lh = tm.tmHeight;
    // The rectangle: from the bitmap's top; starting 7 lines and a part above
    // it (the first line that shows is cut); ending inside the bitmap on a
    // part of a line; and from far above (the text's middle shows).
    struct Place {
        int top;
        int bottom;
    };
    const Place places[] = {
        {0, kBitmapHeight},
        {-7 * lh - 5, kBitmapHeight},
        {3, kBitmapHeight - 2 * lh - 4},
        {-60 * lh - 9, kBitmapHeight - 30},
    };
    for (const char* piece : kPieces) {
        const std::string text = Long(piece);
        for (UINT format : kFormats) {
            ASSERT_TRUE(IsWrappedTextLaidOutByGrid(&canvas.dc, static_cast<int>(text.size()), format)) << piece;
            for (int width : {13, 64, 137}) {
                for (const Place& place : places) {
                    CRect rect(9, place.top, 9 + width, place.bottom);
                    canvas.Clear();
                    CRect systemRect = rect;
                    canvas.dc.DrawText(text.c_str(), static_cast<int>(text.size()), &systemRect, format);
                    const std::vector<unsigned char> system = canvas.Pixels();
                    canvas.Clear();
                    CRect gridRect = rect;
                    DrawWrappedText(&canvas.dc, text.c_str(), static_cast<int>(text.size()), &gridRect, format);
                    EXPECT_TRUE(system == canvas.Pixels())
                        << piece << " format " << std::hex << format << std::dec << " width " << width << " top "
                        << place.top;
                }
            }
        }
    }
}

TEST(WrapTextWine, AShortTextAndAFormatTheGridDoesNotFollowGoToTheSystem)
{
    // Tabs expanded: the system lays the text out, long as it is.
    Canvas canvas;
    const std::string text = Long("ab\tcd\tef gh\ttab ");
    const UINT format = kWrap | DT_NOPREFIX | DT_EXPANDTABS;
    EXPECT_FALSE(IsWrappedTextLaidOutByGrid(&canvas.dc, static_cast<int>(text.size()), format));
    EXPECT_FALSE(IsWrappedTextLaidOutByGrid(&canvas.dc, kGridWrapLayoutMinLength - 1, kWrap | DT_NOPREFIX));
    CRect system(0, 0, 64, 0);
    canvas.dc.DrawText(text.c_str(), static_cast<int>(text.size()), &system, format | DT_CALCRECT);
    const WrappedTextExtent grid =
        MeasureWrappedText(&canvas.dc, text.c_str(), static_cast<int>(text.size()), 64, format);
    EXPECT_EQ(system.Height(), grid.cy);
    EXPECT_EQ(system.Width(), grid.cx);
}

}  // namespace
