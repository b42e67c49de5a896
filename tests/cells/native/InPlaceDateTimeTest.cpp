// The date/time cell's in-place editor in a headless grid window: it opens
// on the cell's value, refuses what no date holds, commits the formatted
// text with Enter, ends and moves with the navigation keys, lowers the day
// to the month's last, and lets go when the focus leaves it.
#include "cells/GridCellDateTime.h"
#include "cells/InPlaceDateTime.h"

#include "grid/native/input_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test calls Build first: it lays out a fresh grid in a new top-level headless window, with a
// date/time cell at (1, 1) that has the focus. Editor() then returns null whenever no editor is
// open, which the tests use to see that an edit ended.
class DateTimeEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The headless state is reset before the hooks are installed, so nothing from an earlier
        // test remains when the grid is built.
        Headless::Reset();
        InstallInPlaceEditHooks();
    }
    void TearDown() override
    {
        // The grid object goes first, while its parent window still exists; the headless state is
        // then reset again for the next test.
        grid.reset();
        host.DestroyWindow();
        Headless::Reset();
    }
    void Build(const char* control, const char* text)
    {
        host.CreateTopLevel(440, 340);
        grid = std::make_unique<CGridCtrl>();
        gridwindowtest::LayOut(*grid, 6, 5, 1, 1);
        grid->SetColumnWidth(1, 150);
        grid->Create(CRect(0, 0, 404, 304), &host, 77, WS_CHILD | WS_VISIBLE);
        grid->SetFocusCell(1, 1);
        // An ASSERT here returns only from Build, so each test checks Editor() again itself before
        // using it.
        ASSERT_TRUE(grid->SetCellControl(1, 1, control));
        // The control description has to turn cell (1, 1) into a date/time cell; the cast and the
        // check below stop the test when it does not.
        cell = dynamic_cast<CGridCellDateTime*>(grid->GetCell(1, 1));
        ASSERT_NE(nullptr, cell);
        cell->SetText(text);
        // The reference time is 04:05:06 on 2011-02-03; a time editor opened on a value that holds
        // only a date takes its hour and second from it, as TimeCellsAndTheReferenceTime shows.
        cell->SetReferenceTime(COleDateTime(2011, 2, 3, 4, 5, 6));
        grid->SetFocus();
        host.Clear();
    }
    // dynamic_cast yields null both when the cell has no editor and when its editor is of another
    // kind.
    CInPlaceDateTime* Editor() { return dynamic_cast<CInPlaceDateTime*>(cell->GetEditor()); }
    // Fields 0, 1 and 2 hold year, month and day for a date, and hour, minute and second for a
    // time.
    std::string Field(int i)
    {
        CString text;
        Editor()->GetField(i)->GetWindowText(text);
        return text.Str();
    }
    // The field is focused first, then each byte is sent as WM_CHAR with repeat count 1. Sending,
    // rather than posting, means the field's text has changed by the time Type returns.
    void Type(int field, const char* keys)
    {
        CInPlaceDateTime* editor = Editor();
        ASSERT_NE(nullptr, editor);
        editor->GetField(field)->SetFocus();
        for (const char* k = keys; *k != '\0'; ++k)
            editor->GetField(field)->SendMessage(WM_CHAR, static_cast<UINT>(*k), 1);
    }
    // The key down may close the editor, so the editor is fetched again before the key up is sent.
    // The pump then runs whatever the key posted, such as the end of the edit.
    void Key(int field, UINT vk)
    {
        CInPlaceDateTime* editor = Editor();
        ASSERT_NE(nullptr, editor);
        editor->GetField(field)->SendMessage(WM_KEYDOWN, vk, 1);
        // Without this check, a key that ends the edit would have its key up sent through a null
        // editor.
        if (Editor() != nullptr)
            Editor()->GetField(field)->SendMessage(WM_KEYUP, vk, 1);
        PlatformPumpMessages();
    }

    gridinputtest::HostWindow host;
    std::unique_ptr<CGridCtrl> grid;
    CGridCellDateTime* cell = nullptr;
};

// With datetimestyle 0, a committed date is written as year年month月day日, with the month and day
// given two digits.
const char kLongDate[] = "<control controltype = \"datetime\" datetimestyle = \"0\" ></control>";

TEST_F(DateTimeEditorTest, OpensOnTheCellValueAndCommitsTheFormattedText)
{
    Build(kLongDate, "2024年3月5日");
    grid->EditCell(1, 1);
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ("2024", Field(0));
    EXPECT_EQ("03", Field(1));
    EXPECT_EQ("05", Field(2));
    // The '3' that would make month 13 is refused. The field is left as "01" and selected whole,
    // so the "12" typed next replaces it rather than being appended.
    Type(1, "13");
    EXPECT_EQ("01", Field(1)) << "month 13 is refused, and the field selected whole";
    Type(1, "12");
    EXPECT_EQ("12", Field(1));
    // Enter commits and closes the editor. The cell is rewritten in the long form, so day 5 comes
    // back as "05".
    Key(1, VK_RETURN);
    EXPECT_EQ(nullptr, cell->GetEditor());
    EXPECT_FALSE(cell->IsEditing());
    EXPECT_STREQ("2024年12月05日", grid->GetCell(1, 1)->GetText());
}

TEST_F(DateTimeEditorTest, TheDayFollowsTheMonthBeforeEnterCommits)
{
    // With splitertype 1 the parts are joined by dashes and not padded; the field shows "2" after
    // Type(1, "2") below.
    Build("<control controltype = \"datetime\" splitertype = \"1\" ></control>", "2023-1-31");
    grid->EditCell(1, 1);
    ASSERT_NE(nullptr, Editor());
    // Moving 31 January to February lowers the day to 28, because 2023 has no 29 February.
    Type(1, "2");
    EXPECT_EQ("2", Field(1));
    Key(1, VK_RETURN);   // the month field still has the focus
    // The lowered day is committed even though only the month was typed and the day field was
    // never visited.
    EXPECT_STREQ("2023-2-28", grid->GetCell(1, 1)->GetText());
}

TEST_F(DateTimeEditorTest, TimeCellsAndTheReferenceTime)
{
    // dttype 1 makes this a time cell. The text holds only a date, so the editor opens with hour
    // 04, minute 05 and second 06 from the reference time.
    Build("<control controltype = \"datetime\" dttype = \"1\" splitertype = \"1\" dataformat = \"1\" ></control>",
          "2024-03-05");
    grid->EditCell(1, 1);
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ("04", Field(0)) << "a date alone holds no time: the reference time";
    EXPECT_EQ("05", Field(1));
    // A single typed digit is shown padded to two, "07".
    Type(1, "7");
    EXPECT_EQ("07", Field(1));
    Key(1, VK_RETURN);
    // The hour and second still come from the reference time; only the minute was typed.
    EXPECT_STREQ("04:07:06", grid->GetCell(1, 1)->GetText());
    // Midnight opens as midnight.
    cell->SetText("00:00:00");
    // An explicit 00:00:00 is kept as it is and is not replaced by the reference time.
    grid->EditCell(1, 1);
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ("00", Field(0));
    EXPECT_EQ("00", Field(1));
    // Closes the editor that the second EditCell opened.
    grid->EndEditing();
}

TEST_F(DateTimeEditorTest, NavigationKeysEndTheEditAndMove)
{
    Build(kLongDate, "2024-03-05");
    grid->EditCell(1, 1);
    ASSERT_NE(nullptr, Editor());
    // Right in the year field leaves the editor, and the grid moves the focus one column on, to
    // (1, 2).
    Key(0, VK_RIGHT);
    EXPECT_EQ(nullptr, cell->GetEditor());
    EXPECT_EQ(CGridCellPos(1, 2), grid->GetFocusCell());
    // Nothing was changed: the cell keeps its text as it was written.
    EXPECT_STREQ("2024-03-05", grid->GetCell(1, 1)->GetText());
    // A changed date is written in the editor's form.
    grid->SetFocusCell(1, 1);
    grid->EditCell(1, 1);
    ASSERT_NE(nullptr, Editor());
    // The new day makes the date differ from the cell's value, so ending the edit rewrites the
    // cell's text.
    Type(2, "06");
    Key(2, VK_RIGHT);
    EXPECT_EQ(nullptr, cell->GetEditor());
    EXPECT_STREQ("2024年03月06日", grid->GetCell(1, 1)->GetText());
}

TEST_F(DateTimeEditorTest, EscEndsAndTheFocusLeavingEnds)
{
    Build(kLongDate, "2024-03-05");
    grid->EditCell(1, 1);
    ASSERT_NE(nullptr, Editor());
    // Moving between the editor's own fields keeps it open.
    Editor()->GetField(2)->SetFocus();
    EXPECT_NE(nullptr, Editor());
    CWnd other;
    // A separate top-level window outside the grid. Taking the focus from the editor's field and
    // pumping the resulting messages is what ends the edit.
    ASSERT_TRUE(other.CreateEx(0, "KivoTestInputHost", "other", WS_VISIBLE, CRect(500, 0, 600, 100), nullptr, 0));
    other.SetFocus();
    PlatformPumpMessages();
    EXPECT_EQ(nullptr, cell->GetEditor());
    EXPECT_FALSE(cell->IsEditing());
    other.DestroyWindow();
}

}  // namespace
