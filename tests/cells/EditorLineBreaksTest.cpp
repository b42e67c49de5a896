// The line breaks the in-place editor adds to a long text: however the shown
// text is edited, the text the edit ends with is the text as the user
// changed it, with none of the added characters and every character of the
// text's own (its own "\r\n", lone "\r" and "\n", "\r\r\n").
#include "cells/EditorLineBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One change of the shown text: [start, end) replaced by what, the selection
// then ending at selEnd (-1: after what went in).
struct Change {
    int start;
    int end;
    const char* what;
    int selEnd;
};

struct BreaksCase {
    const char* name;
    const char* text;
    std::vector<int> breaks;
    const char* shown;            // as the editor shows the text
    std::vector<Change> changes;  // in shown places, one after the other
    const char* result;
};

}  // namespace

TEST(EditorLineBreaks, TheEditEndsWithTheTextAsChangedWithoutTheAddedBreaks)
{
    const BreaksCase cases[] = {
        {"no change", "one two three", {4, 8}, "one \r\ntwo \r\nthree", {}, "one two three"},
        {"the text's own breaks, CRs and LFs kept", "a\r\nb\rc\nd\r\r\ne", {3, 5, 7}, "a\r\n\r\nb\r\r\nc\n\r\nd\r\r\ne",
         {}, "a\r\nb\rc\nd\r\r\ne"},
        {"places out of the text or out of order passed over", "abcdef", {0, 3, 2, 3, 6, 9}, "abc\r\ndef", {},
         "abcdef"},
        {"typed at the end", "one two", {4}, "one \r\ntwo", {{9, 9, "x", -1}}, "one twox"},
        {"typed at the start", "one two", {4}, "one \r\ntwo", {{0, 0, "x", -1}}, "xone two"},
        {"Return before an added break", "ab cd", {3}, "ab \r\ncd", {{3, 3, "\r\n", -1}}, "ab \r\ncd"},
        {"Return after an added break", "ab cd", {3}, "ab \r\ncd", {{5, 5, "\r\n", -1}}, "ab \r\ncd"},
        {"the same character typed before itself", "aa aa", {3}, "aa \r\naa", {{5, 5, "a", -1}}, "aa aaa"},
        {"an added break deleted whole", "ab cd", {3}, "ab \r\ncd", {{3, 5, "", 3}}, "ab cd"},
        {"part of an added break deleted", "ab cd", {3}, "ab \r\ncd", {{4, 5, "", 4}}, "ab cd"},
        {"a selection over added breaks replaced", "one two three", {4, 8}, "one \r\ntwo \r\nthree",
         {{2, 13, "X", -1}}, "onXhree"},
        {"everything replaced, then typed", "one two three", {4, 8}, "one \r\ntwo \r\nthree",
         {{0, 17, "a", -1}, {1, 1, "\r\n", -1}}, "a\r\n"},
        {"put back where the caret is not (an undo selects what it put back)", "one two three", {4, 8},
         "one \r\ntwo \r\nthree", {{6, 9, "TWO", 9}}, "one TWO three"},
        {"changes in two places", "one two three", {4, 8}, "one \r\ntwo \r\nthree",
         {{0, 0, "1", -1}, {18, 18, "3", -1}, {8, 8, "\r\n", -1}}, "1one t\r\nwo three3"},
        {"a pasted CR CR LF is the text's", "ab cd", {3}, "ab \r\ncd", {{1, 1, "\r\r\n", -1}}, "a\r\r\nb cd"},
    };
    for (const BreaksCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEditorLineBreaks breaks;
        CString shown = breaks.Show(c.text, c.breaks);
        EXPECT_STREQ(c.shown, shown.GetString());
        for (const Change& change : c.changes) {
            std::string next(shown.GetString(), static_cast<size_t>(shown.GetLength()));
            next.replace(static_cast<size_t>(change.start), static_cast<size_t>(change.end - change.start), change.what);
            const int selEnd = change.selEnd >= 0 ? change.selEnd
                                                  : change.start + static_cast<int>(std::string(change.what).size());
            const CString after(next.c_str(), static_cast<int>(next.size()));
            breaks.Follow(shown, after, selEnd);
            shown = after;
        }
        EXPECT_STREQ(c.result, breaks.Text(shown).GetString());
    }
}

// A text no line of which needs a break is shown as it is, and nothing is
// taken from it.
TEST(EditorLineBreaks, ATextWithoutAddedBreaksIsItself)
{
    CEditorLineBreaks breaks;
    const CString text("a\r\r\nb");
    EXPECT_STREQ("a\r\r\nb", breaks.Show(text, {}).GetString());
    EXPECT_TRUE(breaks.IsEmpty());
    breaks.Follow(text, CString("a\r\nb"), 2);
    EXPECT_STREQ("a\r\nb", breaks.Text(CString("a\r\nb")).GetString());
}
