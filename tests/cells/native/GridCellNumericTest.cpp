// The numeric cell: the editor's rule from the control text, the number flag
// only for a text that reads as a number, and the cell's record.
#include "cells/GridCellNumeric.h"

#include "cells/InPlaceEdit.h"
#include "cells/InPlaceEditHooks.h"
#include "cells/WidgetTestWindows.h"
#include "grid/CellEditorFactory.h"
#include "grid/GridCtrl.h"
#include "platform/System.h"
#include "platform/headless/Headless.h"

#include "grid/RecordBytes.h"

#include <gtest/gtest.h>

#include <string>

using cellstest::RecordingControl;
using gridtest::ByteBuilder;
using gridtest::Bytes;

namespace {

// Commits the editor's text into the test's record on the end notification.
class CommittingGrid : public CGridCtrl {
public:
    // A grid of its own, so the numeric cell's editor sends its end-of-edit notification here,
    // where the test can read the committed text.
    CommittingGrid() : CGridCtrl(4, 4, 0, 0) {}
    // The text of the last end-of-edit notification; Type returns it, so a case that sends no
    // notification returns the previous case's text.
    std::string committed;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The editor passes keys such as Enter here. Taking the focus and returning keeps them
        // from CGridCtrl's own key handling, so they never move the focus cell or start another
        // edit.
        if (message == WM_KEYDOWN) {
            SetFocus();
            return 0;
        }
        if (message == WM_NOTIFY) {
            const CellEditNotifyInfo* info = reinterpret_cast<const CellEditNotifyInfo*>(lParam);
            if (static_cast<int>(info->hdr.code) == kCellEditEndNotify) {
                committed = info->item.pszText;
                // Runs the cell's end-of-edit work, which the editor's notification alone does not
                // run here.
                if (CGridCellBase* cell = GetCell(info->item.row, info->item.column))
                    cell->OnEndEdit();
                return 0;
            }
        }
        // Every other message goes to CGridCtrl, so the window still works as a grid.
        return CGridCtrl::WindowProc(message, wParam, lParam);
    }
};

class NumericCellEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless::Reset();
        // Kept so TearDown can put back the editor hooks that were there before
        // InstallInPlaceEditHooks.
        saved = GetCellEditorHooks();
        InstallInPlaceEditHooks();
        ASSERT_TRUE(control.CreateTopLevel(CRect(0, 0, 500, 400)));
        // The control is created first, because the grid is made a child of it.
        ASSERT_TRUE(grid.CreateEx(0, "KivoSheet", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &control, 81221));
        ASSERT_TRUE(grid.SetCellType(1, 1, GCT_NUMERIC));
        // SetCellType replaced the cell at (1, 1); the cast checks that the new cell really is
        // numeric.
        cell = dynamic_cast<CGridCellNumeric*>(grid.GetCell(1, 1));
        ASSERT_NE(nullptr, cell);
    }
    void TearDown() override
    {
        SetCellEditorHooks(saved);
        Headless::Reset();
    }
    // Starts an edit by typing the keys and commits it with Enter.
    std::string Type(const char* keys)
    {
        // The first key starts the edit and the rest arrive as characters; Enter then ends it.
        cell->Edit(1, 1, CRect(20, 20, 80, 40), CPoint(-1, -1), 8, static_cast<UINT>(keys[0]));
        PlatformPumpMessages();
        CWnd* editor = cell->GetEditWnd();
        // A marker text makes the expectation fail with a clear message instead of dereferencing
        // null.
        if (editor == nullptr)
            return "<no editor>";
        for (const char* p = keys + 1; *p != '\0'; ++p)
            editor->SendMessage(WM_CHAR, static_cast<UINT>(*p), 1);
        editor->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        // Read straight after Enter, so the commit has to reach the grid during that SendMessage.
        return grid.committed;
    }

    CellEditorHooks saved;
    RecordingControl control;
    CommittingGrid grid;
    CGridCellNumeric* cell = nullptr;
};

// Under the bare numeric control text "12a3.5" commits "1235", with both the letter and the point
// refused. With limit 1 and a maximum of 100, "150" commits "15", because the last digit would
// take the value past 100.
TEST_F(NumericCellEdit, TheEditorTakesTheRuleOfTheControlText)
{
    struct Case {
        const char* control;
        const char* keys;
        const char* committed;
    } cases[] = {
        {"<control controltype = \"numeric\" ></control>", "12a3.5", "1235"},           // whole numbers
        {"<control inputtype = \"0\" ></control>", "7x8", "78"},
        {"<control inputtype = \"2\" ></control>", "1.5b", "1.5"},
        {"<control limit = \"1\" inputmin = \"0\" inputmax = \"100\" ></control>", "150", "15"},
        {"<control limit = \"1\" inputmin = \"0\" inputmax = \"100\" ></control>", "99", "99"},
        // Without the limit the range is not read.
        {"<control limit = \"0\" inputmin = \"0\" inputmax = \"100\" ></control>", "150", "150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.keys);
        ASSERT_TRUE(cell->SetControl(c.control));
        EXPECT_EQ(c.committed, Type(c.keys));
    }
}

TEST_F(NumericCellEdit, WithoutAControlTextTheCellsOwnRuleHolds)
{
    // No control text means no filtering: "ab1" commits as typed.
    EXPECT_EQ("ab1", Type("ab1"));
}

// SetControlProperty changes the text at once, but GetInputType stays 0 until an edit starts and
// reads the text, and becomes 2 after it.
TEST_F(NumericCellEdit, TheRuleCountsOnlyOnceAnEditStarts)
{
    cell->SetControl("<control inputtype = \"1\" ></control>");
    EXPECT_TRUE(cell->SetControlProperty("inputtype", "2"));
    EXPECT_EQ("2", std::string(cell->GetControlProperty("inputtype")));
    EXPECT_EQ(0, cell->GetInputType()) << "no edit yet";
    Type("1");
    EXPECT_EQ(2, cell->GetInputType());
}

// IsNumber is checked while the editor is open: "1e400" overflows a double and "1e-400" underflows
// it to 0, so both stay text and are not numbers.
TEST_F(NumericCellEdit, OnlyANumberTextBecomesANumber)
{
    struct Case {
        const char* text;
        bool number;
        double value;
        const char* shown;
    } cases[] = {
        {"12.5", true, 12.5, "12.5"},
        {" -3 ", true, -3.0, "-3"},
        {"abc", false, 0.0, "abc"},
        {"12abc", false, 0.0, "12abc"},
        {"", false, 0.0, ""},
        {"1e308", true, 1e308, nullptr},
        {"1e400", false, 0.0, "1e400"},     // beyond a double: kept as the text
        {"-1e400", false, 0.0, "-1e400"},
        {"1e-400", false, 0.0, "1e-400"},   // not zero, but a double has it as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cell->SetText(c.text);
        // Set after the text in every case, so each edit opens under input type 2.
        cell->SetControl("<control inputtype = \"2\" ></control>");
        cell->Edit(1, 1, CRect(20, 20, 80, 40), CPoint(-1, -1), 8, 1);
        PlatformPumpMessages();
        EXPECT_EQ(c.number, cell->IsNumber() != FALSE);
        if (c.number)
            EXPECT_EQ(c.value, cell->GetValue());
        if (c.shown != nullptr)
            EXPECT_EQ(c.shown, std::string(cell->GetDisplayText()));
        // Escape and then EndEdit close the editor, so the next case starts without one.
        if (CWnd* editor = cell->GetEditWnd())
            editor->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
        cell->EndEdit();
        PlatformPumpMessages();
    }
}

Bytes Store(CGridCellBase& cell)
{
    return gridtest::StoreBytes([&](CArchive& ar) { cell.SerializeRecord(ar, nullptr); });
}

// A plain cell stores six ints and no text. With a control text the leading size is 16 plus the
// text and its terminator: here 48 characters give n = 49 and a size of 65, which GetRecordSize
// must report too.
TEST(NumericCell, GoldenRecordAndReload)
{
    CGridCellNumeric plain;
    EXPECT_EQ(ByteBuilder().Ints({0, 0, 0, 1999, 2999, 3500}).Get(), Store(plain));
    CGridCellNumeric cell;
    const std::string text = "<control inputtype = \"2\" limit = \"1\" ></control>";
    cell.SetControl(text.c_str());
    const int n = static_cast<int>(text.size()) + 1;
    const Bytes bytes = Store(cell);
    EXPECT_EQ(ByteBuilder().Ints({16 + n, 0, 0, 1999, 2999, 3401, n}).Text(text).Int(3500).Get(), bytes);
    EXPECT_EQ(16 + n, cell.GetRecordSize());
    CGridCellNumeric loaded;
    ASSERT_TRUE(gridtest::LoadBytes(bytes, [&](CArchive& ar) { loaded.SerializeRecord(ar, nullptr); }));
    EXPECT_EQ(text, std::string(loaded.GetControl()));
    EXPECT_EQ(bytes, Store(loaded));
}

}  // namespace
