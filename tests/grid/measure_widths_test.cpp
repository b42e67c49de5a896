// A measuring pass answers a line's extent from the widths of its characters,
// each measured once; whatever it answers must be what the context measures
// for the whole line with the font selected. On the Windows build this runs
// against the real GDI (under Wine), whose fonts decide whether lines are
// measured by sum; a line the widths cannot answer exactly is left to the
// context.
#include "grid/GridMeasureFonts.h"
#include "platform/DC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

LOGFONT Font(const char* face, int height, int weight, BYTE italic, BYTE charset)
{
    LOGFONT lf = {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfCharSet = charset;
    std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", face);
    return lf;
}

CSize MeasuredOnContext(CDC& dc, CGridMeasureFonts::Entry* entry, const std::string& text)
{
    HGDIOBJ old = dc.SelectObject(entry->font.GetSafeHandle());
    const CSize size = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    dc.SelectObject(old);
    return size;
}

TEST(MeasureWidths, LinesAnsweredAreThoseTheContextMeasures)
{
    const LOGFONT fonts[] = {
        Font("SimSun", -12, FW_NORMAL, 0, GB2312_CHARSET),    Font("Arial", -13, FW_BOLD, 0, DEFAULT_CHARSET),
        Font("Arial", -24, FW_NORMAL, 1, ANSI_CHARSET),       Font("Courier New", -15, FW_NORMAL, 0, DEFAULT_CHARSET),
        Font("Microsoft YaHei", -19, FW_BOLD, 0, GB2312_CHARSET),
    };
    const std::string texts[] = {
        "a", "wider text", "1234.5", "AVATAR To Wa LT", "say \"12\", ok",
        "中文表格数据", "价格北京", "hello world中文", "，。、；：“”（）【】", "ΑΒΓ абв ①②③",
        "数据abc表格 xyz", std::string(300, 'W') + "表格", "tab\there", "\x81\x40\xFE\xFE",
    };
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CGridMeasureFonts cache(&dc);
    int answered = 0;
    for (const LOGFONT& lf : fonts) {
        CGridMeasureFonts::Entry* entry = cache.Find(lf);
        ASSERT_NE(nullptr, entry) << lf.lfFaceName;
        // Twice: the second pass answers from widths learnt by the first.
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::string& text : texts) {
                CSize fromWidths;
                if (!cache.MeasureLine(entry, text.c_str(), static_cast<int>(text.size()), fromWidths))
                    continue;
                ++answered;
                const CSize measured = MeasuredOnContext(dc, entry, text);
                EXPECT_EQ(measured.cx, fromWidths.cx) << lf.lfFaceName << " " << lf.lfHeight << ": " << text;
                EXPECT_EQ(measured.cy, fromWidths.cy) << lf.lfFaceName << " " << lf.lfHeight << ": " << text;
            }
        }
    }
    // The platforms this runs on measure their fonts by sum.
    EXPECT_GT(answered, 0);
}

// Bytes that are not printable ASCII nor whole two-byte characters are left
// to the context: a lone lead byte, a lead byte before a byte that cannot
// follow it, control characters.
TEST(MeasureWidths, LinesTheWidthsCannotAnswerAreLeftToTheContext)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CGridMeasureFonts cache(&dc);
    CGridMeasureFonts::Entry* entry = cache.Find(Font("SimSun", -12, FW_NORMAL, 0, GB2312_CHARSET));
    ASSERT_NE(nullptr, entry);
    const std::string lines[] = {"abc\xD6", "\xD6\x7F" "abc", "a\x80" "b", "a\tb", "a\rb", "\xFF", ""};
    for (const std::string& line : lines) {
        CSize size(-1, -1);
        EXPECT_FALSE(cache.MeasureLine(entry, line.c_str(), static_cast<int>(line.size()), size)) << line;
        EXPECT_EQ(-1, size.cx);
    }
}

}  // namespace
