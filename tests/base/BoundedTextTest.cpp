// Bounding a caller's text for a message: short texts stay whole, long ones
// keep their start and end around "..." and are never cut inside a two-byte
// character.
#include "base/BoundedText.h"

#include "base/Cp936.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a text of `times` copies of `piece`, so long inputs of whole two-byte characters can be
// made.
std::string Repeat(const std::string& piece, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

}  // namespace

TEST(BoundedText, ShortTextsStayWhole)
{
    // A null pointer and an empty text both come back as an empty string.
    EXPECT_EQ(std::string(BoundText(nullptr).GetString()), "");
    EXPECT_EQ(std::string(BoundText("").GetString()), "");
    // A text of exactly kQuotedTextBytes bytes is kept whole, so the bound includes its own value.
    const std::string atBound(static_cast<size_t>(kQuotedTextBytes), 'x');
    EXPECT_EQ(std::string(BoundText(atBound.c_str()).GetString()), atBound);
    // "C:\a.csv" is 8 bytes, so a bound of 8 keeps it unchanged.
    EXPECT_EQ(std::string(BoundText("C:\\a.csv", 8).GetString()), "C:\\a.csv");
}

TEST(BoundedText, LongTextsKeepWholeCharactersAtBothEnds)
{
    const std::string zhong = "\xD6\xD0";    // a two-byte character
    struct Case {
        const char* what;
        std::string text;
        int bound;
    } cases[] = {
        {"path of 100,000", "C:\\data\\" + std::string(99980, 'a') + "\\sheet.csv", kQuotedTextBytes},
        {"path of 40,000", "D:\\" + std::string(39990, 'b') + "\\x.csv", kQuotedTextBytes},
        {"path of 32,000", "E:\\" + std::string(31990, 'c') + "\\y.csv", kQuotedTextBytes},
        {"two-byte characters", Repeat(zhong, 50000), kQuotedTextBytes},
        {"two-byte characters after one byte", "a" + Repeat(zhong, 50000) + "b", kQuotedTextBytes},
        {"two-byte characters with odd ends", "a" + Repeat(zhong, 1000), 11},
        {"a lead byte cut off at the end", Repeat(zhong, 300) + "\xD6", kQuotedTextBytes},
        {"ASCII trail bytes", Repeat("\x81\x40\x81\x5C", 500), 101},
        {"whole box text", std::string(100000, 'z'), kBoxTextBytes},
        {"bound below the ellipsis", std::string(50, 'q'), 2},
    };
    // Each case must come back with "..." between a prefix and a suffix of the original text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bounded = BoundText(c.text.c_str(), c.bound).GetString();
        const size_t dots = bounded.find("...");
        ASSERT_NE(dots, std::string::npos) << bounded;
        // The bound is raised to 5 in the check, so the case with bound 2 may still produce the
        // dots with a byte at each side.
        EXPECT_LE(bounded.size(), static_cast<size_t>(std::max(c.bound, 5)));
        // Nearly all of the room is used.
        EXPECT_GE(bounded.size() + 2, static_cast<size_t>(std::max(c.bound, 5)));
        const std::string head = bounded.substr(0, dots);
        const std::string tail = bounded.substr(dots + 3);
        const char* text = c.text.data();
        const int length = static_cast<int>(c.text.size());
        EXPECT_EQ(c.text.compare(0, head.size(), head), 0);
        EXPECT_EQ(c.text.compare(c.text.size() - tail.size(), tail.size(), tail), 0);
        // Both cuts must fall on character boundaries. With bound 11 and "a" followed by two-byte
        // characters, a 4-byte head would end inside a character, so a 3-byte head is accepted; 10
        // bytes in total still passes the lower check of 9.
        EXPECT_TRUE(cp936::IsCharBoundary(text, length, static_cast<int>(head.size())));
        EXPECT_TRUE(cp936::IsCharBoundary(text, length, length - static_cast<int>(tail.size())));
        // Start and end get about half of the room each.
        EXPECT_GE(head.size() + 2, tail.size());
        EXPECT_GE(tail.size() + 2, head.size());
    }
}
