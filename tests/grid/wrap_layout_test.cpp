// The grid's own layout of wrapped text follows the system's rule for where
// lines end (grid/WrapLayout.h). Here with fixed widths (a single-byte
// character 6, a blank 3, a two-byte character 12) and a fixed rule for where
// a line may begin (after a blank, around a two-byte character, after a
// hyphen), so that every case can be worked out by hand; the Windows suite
// holds the same layout to the system's own drawing (win32/wrap_text_wine_test).
#include "grid/WrapLayout.h"

#include "base/Cp936.h"
#include "base/WinConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class FixedWidths : public IWrapCharWidths {
public:
    int CharWidth(const char* pChar, int nBytes) override
    {
        ++calls;
        if (nBytes == 2)
            return 12;
        return pChar[0] == ' ' ? 3 : 6;
    }
    long long calls = 0;
};

BOOL FixedBreaks(const char* text, int length, unsigned char* breaks)
{
    std::fill(breaks, breaks + length, static_cast<unsigned char>(0));
    int prev = -1;
    for (int i = 0; i < length; i += cp936::CharLength(text, length, i)) {
        if (prev >= 0 && text[i] != ' ') {
            const bool wide = cp936::CharLength(text, length, i) == 2 || cp936::CharLength(text, length, prev) == 2;
            if (text[prev] == ' ' || text[prev] == '-' || wide)
                breaks[i] = 1;
        }
        prev = i;
    }
    return TRUE;
}

const UINT kLeft = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

int NextCharacter(const std::string& text, int end, int i)
{
    return i + cp936::CharLength(text.data(), end, i);
}

std::vector<WrapLine> Lay(const std::string& text, int width, UINT format)
{
    FixedWidths widths;
    CWrapLayout layout(text.data(), static_cast<int>(text.size()), width, format, widths, FixedBreaks);
    std::vector<WrapLine> lines;
    WrapLine line;
    while (layout.NextLine(line))
        lines.push_back(line);
    EXPECT_FALSE(layout.Failed());
    return lines;
}

std::vector<std::string> Shown(const std::string& text, const std::vector<WrapLine>& lines)
{
    std::vector<std::string> out;
    for (const WrapLine& line : lines)
        out.push_back(text.substr(static_cast<size_t>(line.nStart), static_cast<size_t>(line.nEnd - line.nStart)));
    return out;
}

struct Case {
    const char* what;
    std::string text;
    int width;
    UINT format;
    std::vector<std::string> lines;    // each line's text, '&' marks included
};

TEST(WrapLayout, LinesEndWhereTheSystemEndsThem)
{
    const Case cases[] = {
        {"a line ends before the word that does not fit, its blank kept", "abc def ghi", 42, kLeft,
         {"abc def ", "ghi"}},
        {"a blank that does not fit ends the line before the last word", "abc def ghi", 39, kLeft,
         {"abc ", "def ghi"}},
        {"centred, the blank before the break is left out", "abc def ghi", 42, kLeft | DT_CENTER,
         {"abc def", "ghi"}},
        {"right-aligned the same", "abc def ghi", 42, kLeft | DT_RIGHT, {"abc def", "ghi"}},
        {"blanks before the break stay on a left line", "ab  cd", 20, kLeft, {"ab  ", "cd"}},
        {"one of them goes on a centred line", "ab  cd", 20, kLeft | DT_CENTER, {"ab ", "cd"}},
        {"one blank after the line is passed over, the next begins the line", "d  two", 10, kLeft | DT_CENTER,
         {"d ", "", "t", "w", "o"}},
        {"a word longer than the line is cut where it stops fitting", "abcdefgh", 20, kLeft, {"abc", "def", "gh"}},
        {"a line holds a character even when none fits", "ab", 1, kLeft, {"a", "b"}},
        {"two-byte characters break between them", "中文表", 30, kLeft, {"中文", "表"}},
        {"and are never split", "中文表", 5, kLeft, {"中", "文", "表"}},
        {"a line may end after a hyphen", "long-word", 40, kLeft, {"long-", "word"}},
        {"line feeds, returns and either pair break paragraphs", "a\nb\r\nc\n\rd\r\re", 100, kLeft,
         {"a", "b", "c", "d", "", "e"}},
        {"a break that ends the text adds no line", "a\n", 100, kLeft, {"a"}},
        {"an empty paragraph is a line", "a\n\n", 100, kLeft, {"a", ""}},
        {"a line cut just before a break is followed by an empty one", "abcd\n", 5, kLeft,
         {"a", "b", "c", "d", ""}},
        {"without the break no empty line", "abcd", 5, kLeft, {"a", "b", "c", "d"}},
        {"blanks begin a line after a cut", "ab  ", 13, kLeft, {"ab", "  "}},
        {"'&' marks are not shown and '&&' shows one", "A&B C&&D", 24, DT_WORDBREAK | DT_EDITCONTROL,
         {"A&B ", "C&&D"}},
        {"with DT_NOPREFIX '&' is a character", "A&B C&&D", 24, kLeft, {"A&B ", "C&&D"}},
        {"a mark before a break shows nothing", "ab&\ncd&", 100, DT_WORDBREAK | DT_EDITCONTROL, {"ab&", "cd&"}},
    };
    for (const Case& c : cases) {
        const std::vector<WrapLine> lines = Lay(c.text, c.width, c.format);
        EXPECT_EQ(c.lines, Shown(c.text, lines)) << c.what;
    }
}

TEST(WrapLayout, LinesMeasureWhatTheyShowAndChainToTheNext)
{
    // "A&B " shows "AB " (15) and "C&&D" shows "C&D" (18).
    const std::string text = "A&B C&&D";
    const std::vector<WrapLine> lines = Lay(text, 24, DT_WORDBREAK | DT_EDITCONTROL);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(15, lines[0].nWidth);
    EXPECT_EQ(18, lines[1].nWidth);
    EXPECT_EQ(lines[0].nNext, lines[1].nStart);
    EXPECT_EQ(static_cast<int>(text.size()), lines[1].nNext);

    // A centred line measures without the blank it leaves out.
    const std::vector<WrapLine> centred = Lay("abc def ghi", 42, kLeft | DT_CENTER);
    ASSERT_EQ(2u, centred.size());
    EXPECT_EQ(39, centred[0].nWidth);
    EXPECT_EQ(8, centred[0].nNext);
}

// The same rule written the plain way, a paragraph at a time: each line
// measured from its own beginning, its places to break read from the whole
// paragraph (the fixed rule looks at a character and the one before it
// only). The layout must give the same lines on long texts, whose lines
// cross the windows it works in.
std::vector<std::string> PlainLayout(const std::string& text, int width, bool centred)
{
    std::vector<std::string> out;
    const int n = static_cast<int>(text.size());
    int pos = 0;
    int begin = 0;    // the paragraph [begin, end) holding pos
    int end = -1;
    std::vector<unsigned char> breaks;
    FixedWidths widths;
    for (;;) {
        if (pos > end) {
            begin = pos;
            end = pos;
            while (end < n && text[end] != '\r' && text[end] != '\n')
                ++end;
            breaks.assign(static_cast<size_t>(end - begin) + 1, 0);
            FixedBreaks(text.data() + begin, end - begin, breaks.data());
        }
        // The characters of the line up to the first that does not fit.
        std::vector<int> chars;
        long long sum = 0;
        int i = pos;
        for (; i < end; i += cp936::CharLength(text.data(), end, i)) {
            chars.push_back(i);
            const int w = widths.CharWidth(text.data() + i, cp936::CharLength(text.data(), end, i));
            if (sum + w > width)
                break;
            sum += w;
        }
        if (i >= end) {
            out.push_back(text.substr(static_cast<size_t>(pos), static_cast<size_t>(end - pos)));
            pos = end;
            if (pos < n)
                pos += (pos + 1 < n && (text[pos + 1] == '\r' || text[pos + 1] == '\n') && text[pos + 1] != text[pos]) ? 2 : 1;
            if (pos >= n)
                break;
            end = -1;
            continue;
        }
        const size_t fit = chars.size() - 1;    // chars[fit] is the first that does not fit
        size_t b = fit;
        while (b >= 1 && !breaks[static_cast<size_t>(chars[b] - begin)])
            --b;
        size_t shown = 0;
        size_t used = 0;
        if (fit >= 1 && b >= 1) {
            shown = b;
            if (centred && text[chars[b - 1]] == ' ')
                --shown;
            used = shown + (text[chars[shown]] == ' ' ? 1 : 0);
        } else {
            shown = used = std::max<size_t>(fit, 1);
        }
        const auto place = [&](size_t k) {
            return k < chars.size() ? chars[k] : NextCharacter(text, end, chars.back());
        };
        out.push_back(text.substr(static_cast<size_t>(pos), static_cast<size_t>(place(shown) - pos)));
        pos = place(used);
        if (pos >= n)
            break;
    }
    return out;
}

TEST(WrapLayout, LongTextsGiveTheLinesOfThePlainRule)
{
    // Words of every length, runs of blanks, Chinese, paragraphs of a few
    // thousand bytes, and a run longer than the layout's window: about
    // 12,000 bytes.
    std::string text;
    unsigned seed = 7;
    auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
    while (text.size() < 12000) {
        const unsigned pick = next() % 600;
        if (pick < 360)
            text += std::string(1 + next() % 9, static_cast<char>('a' + next() % 26));
        else if (pick < 480)
            text += "中文";
        else if (pick < 596)
            text += std::string(1 + next() % 3, ' ');
        else
            text += (next() % 2) != 0 ? "\r\n" : "\n";
        if (text.size() > 6000 && text.size() < 6100)
            text += std::string(3000, 'x');
    }
    for (int width : {0, 7, 50, 121, 600}) {
        for (bool centred : {false, true}) {
            const std::vector<WrapLine> lines = Lay(text, width, kLeft | (centred ? DT_CENTER : 0));
            const std::vector<std::string> plain = PlainLayout(text, width, centred);
            ASSERT_EQ(plain.size(), lines.size()) << "width " << width << (centred ? " centred" : "");
            EXPECT_EQ(plain, Shown(text, lines)) << "width " << width << (centred ? " centred" : "");
        }
    }
}

TEST(WrapLayout, WorkIsLinearAndARestartPicksUpALine)
{
    // Each character is measured about once, however many lines there are.
    std::string text;
    while (text.size() < 200000)
        text += "word 中文 ";
    FixedWidths widths;
    CWrapLayout layout(text.data(), static_cast<int>(text.size()), 60, kLeft, widths, FixedBreaks);
    std::vector<WrapLine> lines;
    WrapLine line;
    while (layout.NextLine(line))
        lines.push_back(line);
    ASSERT_GT(lines.size(), 10000u);
    EXPECT_LT(widths.calls, static_cast<long long>(text.size()) * 2);

    // Laid out again from a line's beginning, the same lines follow.
    layout.RestartAt(lines[5000].nStart);
    for (size_t k = 5000; k < 5010; ++k) {
        ASSERT_TRUE(layout.NextLine(line));
        EXPECT_EQ(lines[k].nStart, line.nStart);
        EXPECT_EQ(lines[k].nNext, line.nNext);
    }
}

TEST(WrapLayout, AnyBytesAreLaidOutInLinesThatCoverTheText)
{
    // Lone lead bytes (also last), marks, breaks in every order, NULs and
    // control bytes: every line moves on, the next begins where the last
    // one left off, and the last ends at the text's end.
    unsigned seed = 11;
    auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const char alphabet[] = {'a', ' ', '&', '\r', '\n', '\0', '\t', '\x81', '\xFE', '\x40', '-'};
    std::vector<std::string> texts = {"\x81", "a\x81", "\x81\n", "&", "&&&", "\r", "\n\r\n\r", "a&\r\n&"};
    for (int i = 0; i < 300; ++i) {
        std::string text;
        const unsigned length = next() % 40;
        for (unsigned k = 0; k < length; ++k)
            text += alphabet[next() % sizeof(alphabet)];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        for (UINT format : {kLeft, kLeft | DT_CENTER, static_cast<UINT>(DT_WORDBREAK | DT_EDITCONTROL)}) {
            for (int width : {0, 9, 40}) {
                const std::vector<WrapLine> lines = Lay(text, width, format);
                ASSERT_FALSE(lines.empty());
                ASSERT_LE(lines.size(), text.size() + 1);
                int at = 0;
                for (const WrapLine& line : lines) {
                    EXPECT_EQ(at, line.nStart);
                    EXPECT_LE(line.nStart, line.nEnd);
                    EXPECT_LE(line.nEnd, line.nNext);
                    EXPECT_TRUE(line.nNext > line.nStart || text.empty());
                    at = line.nNext;
                }
                EXPECT_EQ(static_cast<int>(text.size()), at);
            }
        }
    }
}

TEST(WrapLayout, AWidthOrBreaksThatCannotBeHadFailTheLayout)
{
    class NoWidths : public IWrapCharWidths {
    public:
        int CharWidth(const char*, int) override { return -1; }
    } none;
    const std::string text = "abc def";
    CWrapLayout layout(text.data(), static_cast<int>(text.size()), 20, kLeft, none, FixedBreaks);
    WrapLine line;
    EXPECT_FALSE(layout.NextLine(line));
    EXPECT_TRUE(layout.Failed());

    FixedWidths widths;
    CWrapLayout noBreaks(text.data(), static_cast<int>(text.size()), 20, kLeft, widths,
                         [](const char*, int, unsigned char*) -> BOOL { return FALSE; });
    EXPECT_FALSE(noBreaks.NextLine(line));
    EXPECT_TRUE(noBreaks.Failed());
}

}  // namespace
