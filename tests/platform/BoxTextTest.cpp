// A message box's text is broken so that no line is wider than the room
// given: only runs without a blank are broken, each before the character that
// would pass the room; every character stays, in order, and a two-byte
// character is never split.
#include "platform/BoxText.h"

#include "base/BoundedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ten pixels a byte: a two-byte character is twenty.
int TenPerByte(const char*, int nBytes)
{
    return 10 * nBytes;
}

std::vector<std::string> Lines(const CString& text)
{
    std::vector<std::string> lines(1);
    for (const char* p = text.GetString(); *p != '\0'; ++p) {
        if (*p == '\n')
            lines.emplace_back();
        else
            lines.back() += *p;
    }
    return lines;
}

std::string WithoutBreaks(const CString& text, const std::string& original)
{
    // The breaks inserted are the line breaks the original did not have.
    std::string out;
    size_t at = 0;
    for (const char* p = text.GetString(); *p != '\0'; ++p) {
        if (*p == '\n' && (at >= original.size() || original[at] != '\n'))
            continue;
        out += *p;
        ++at;
    }
    return out;
}

TEST(BoxText, RunsWiderThanTheRoomAreBrokenAndNothingElse)
{
    const std::string zh = "\xd6\xd0";     // a two-byte character
    struct Case {
        const char* name;
        std::string text;
        int room;
        std::vector<std::string> lines;
    } cases[] = {
        {"words that fit", "open the file now", 60, {"open the file now"}},
        {"a run of 12 in a room of 5", std::string(12, 'A'), 50, {"AAAAA", "AAAAA", "AA"}},
        {"a run exactly the room", std::string(5, 'A'), 50, {"AAAAA"}},
        {"after words, the run alone is counted", "file C:" + std::string(8, 'B'), 50, {"file C:BBB", "BBBBB"}},
        {"line breaks and tabs end a run", "AAAA\nAAAA\tAAAA", 50, {"AAAA", "AAAA\tAAAA"}},
        {"two-byte characters stay whole", zh + zh + zh + "A" + zh + zh, 50, {zh + zh, zh + "A" + zh, zh}},
        {"a character wider than the room has a line of its own", zh + zh, 15, {zh, zh}},
    };
    for (const Case& c : cases) {
        const CString shown = BreakBoxText(c.text.c_str(), c.room, TenPerByte);
        EXPECT_EQ(c.lines, Lines(shown)) << c.name;
        EXPECT_EQ(c.text, WithoutBreaks(shown, c.text)) << c.name;
    }
}

TEST(BoxText, LongTextsAreBoundedFirstAndNullIsEmpty)
{
    // 100,000 unbreakable bytes: the bound's start and end around "...", in
    // lines of at most 64 bytes.
    const std::string name(100000, 'A');
    const CString shown = BreakBoxText(name.c_str(), 640, TenPerByte);
    const CString bounded = BoundText(name.c_str(), kBoxTextBytes);
    EXPECT_EQ(std::string(bounded.GetString()), WithoutBreaks(shown, bounded.GetString()));
    for (const std::string& line : Lines(shown))
        EXPECT_LE(line.size(), 64u);
    EXPECT_STREQ("", BreakBoxText(nullptr, 640, TenPerByte).GetString());
    // No room or no measure: the text is only bounded.
    EXPECT_STREQ(bounded.GetString(), BreakBoxText(name.c_str(), 0, TenPerByte).GetString());
    EXPECT_STREQ(bounded.GetString(), BreakBoxText(name.c_str(), 640, BoxCharWidth()).GetString());
}

}  // namespace
