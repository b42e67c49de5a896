// An edit that changes nothing changes nothing. Every way an edit can end
// without a change (Escape, Enter, Tab, a click on another cell, the window
// losing the focus) on every kind of cell leaves the saved file, the CSV
// text, the exported workbook, the modified marks and the row heights exactly
// as they were, and a cut waiting on the clipboard pastes as it does with no
// edit at all: the formulas that stood at the cut follow the cut cells.
#include "cells/InPlaceCombo.h"
#include "cells/InPlaceEditHooks.h"
#include "document/GridXlsExport.h"
#include "document/TemplateFile.h"
#include "document/XlsWorkbook.h"
#include "grid/GridCellTypes.h"

#include "grid/native/input_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const int kRows = 14;
const int kCols = 12;
const int kTallRow = 4;   // a row given 30 px: an edit that changes nothing keeps it

// The kinds of cell, each in its own row of column C (the cut block is B2:B3,
// the formulas that read it sit in column D).
struct Kind {
    const char* name;
    int row;
    int col;
};

const Kind kKinds[] = {
    {"text", 2, 3},
    {"number 0.123456789", 3, 3},
    {"number 0.0000001 in a 30 px row", kTallRow, 3},
    {"number 123.4567891", 5, 3},
    {"formula", 2, 4},
    {"date", 6, 3},
    {"check", 7, 3},
    {"combo", 8, 3},
    {"tree", 3, 6},
    {"rich text", 9, 3},
    {"long wrapped text", 10, 3},
};

std::string LongWords()
{
    std::string text;
    while (text.size() < 7000)
        text += "word" + std::to_string(text.size() % 97) + " ";
    return text;
}

class EditEndsUnchanged : public ::testing::Test {
public:
    void SetUp() override
    {
        Headless::Reset();
        InstallInPlaceEditHooks();
        InstallDropDownEditorHooks();
    }
    void TearDown() override
    {
        grid.reset();
        other.DestroyWindow();
        host.DestroyWindow();
        Headless::Reset();
    }

    // A fresh sheet with one cell of each kind, then B2:B3 cut.
    void Build()
    {
        grid.reset();
        other.DestroyWindow();
        host.DestroyWindow();
        Headless::Reset();
        InstallInPlaceEditHooks();
        InstallDropDownEditorHooks();
        host.CreateTopLevel(740, 540);
        other.CreateTopLevel(100, 100);
        grid = std::make_unique<CGridCtrl>();
        CGridCtrl& g = *grid;
        gridwindowtest::LayOut(g, kRows, kCols, 1, 1);
        for (int col = 1; col < kCols; ++col)
            g.SetColumnWidth(col, 60);
        g.SetColumnWidth(3, 300);
        ASSERT_TRUE(g.Create(CRect(0, 0, 704, 504), &host, 77, WS_CHILD | WS_VISIBLE));
        g.SetCellText(2, 2, "5");
        g.SetCellText(3, 2, "7");
        ASSERT_TRUE(g.SetCellFormula(2, 4, "=B2*2"));
        ASSERT_TRUE(g.SetCellFormula(3, 4, "=SUM(B2:B3)"));
        g.SetCellText(2, 3, "text");
        ASSERT_TRUE(g.SetCellValue(3, 3, 0.123456789));
        ASSERT_TRUE(g.SetCellValue(kTallRow, 3, 0.0000001));
        ASSERT_TRUE(g.SetCellValue(5, 3, 123.4567891));
        ASSERT_TRUE(g.SetRowHeight(kTallRow, 30));
        ASSERT_TRUE(g.SetCellControl(6, 3, "<control controltype = \"datetime\" ></control>"));
        g.SetCellText(6, 3, "2024-02-29");
        ASSERT_TRUE(g.SetCellControl(7, 3, "<control controltype = \"checkbox\" ></control>"));
        g.SetCellText(7, 3, "1");
        ASSERT_TRUE(g.SetCellControl(8, 3, "<control controltype = \"combobox\" datasource = \"a\nb\nc\" ></control>"));
        g.SetCellText(8, 3, "b");
        ASSERT_TRUE(g.SetColumnControlTree(2, 6, "<control treerow = \"1,2,2,2\" ></control>"));
        ASSERT_TRUE(g.SetCellValue(2, 6, 3));
        ASSERT_TRUE(g.SetCellValue(3, 6, 0));
        ASSERT_TRUE(g.SetCellValue(4, 6, 5));
        g.SetCellText(5, 6, "txt");
        ASSERT_TRUE(g.SetCellType(9, 3, GCT_SUPEREDIT));
        g.SetCellText(9, 3, "rich");
        g.SetCellTextWrap(10, 3, TRUE);
        g.SetCellText(10, 3, LongWords().c_str());
        g.SetSelectedRange(2, 2, 3, 2);
        g.OnEditCut();
        g.SetFocus();
    }

    // Everything a reader of the sheet sees.
    struct Seen {
        std::vector<BYTE> file;
        XlsBytes workbook;     // the .xls export's workbook stream
        std::string csv;
        std::string marks;     // the modified mark of every cell
        std::string heights;   // every row's height
    };
    Seen Look()
    {
        CGridCtrl& g = *grid;
        Seen s;
        EXPECT_TRUE(SaveTemplateBytes(g, "", s.file));
        XlsWorkbook book;
        EXPECT_TRUE(BuildGridWorkbook(g, book, ""));
        s.workbook = book.BuildStream();
        s.csv = g.SaveCSVString().Str();
        for (int row = 0; row < kRows; ++row) {
            s.heights += std::to_string(g.GetRowHeight(row)) + " ";
            for (int col = 0; col < kCols; ++col)
                s.marks += (g.GetCellState(row, col) & GCS_MODIFIED) != 0 ? '1' : '0';
        }
        return s;
    }

    // Pastes the cut at H10; the formulas of column D and what they show.
    std::string Paste()
    {
        CGridCtrl& g = *grid;
        g.SetSelectedRange(10, 8, 10, 8);
        g.SetFocusCell(10, 8);
        g.OnEditPaste();
        std::string out;
        for (int row = 2; row <= 3; ++row)
            out += g.GetCellFormula(row, 4).Str() + "=" + g.GetCellText(row, 4).Str() + " ";
        return out;
    }

    // A key as the keyboard gives it to the window with the focus: down, the
    // character it makes, up.
    // The character goes where the key went down, when that window is still
    // there; the key comes up wherever the focus then is.
    void Press(UINT vk, UINT ch)
    {
        const HWND down = ::GetFocus();
        ASSERT_NE(nullptr, down);
        CWnd::FromHandle(down)->SendMessage(WM_KEYDOWN, vk, 1);
        PlatformPumpMessages();
        if (::IsWindow(down)) {
            CWnd::FromHandle(down)->SendMessage(WM_CHAR, ch, 1);
            PlatformPumpMessages();
        }
        if (const HWND up = ::GetFocus())
            CWnd::FromHandle(up)->SendMessage(WM_KEYUP, vk, 1);
        PlatformPumpMessages();
    }

    gridinputtest::HostWindow host;
    gridinputtest::HostWindow other;
    std::unique_ptr<CGridCtrl> grid;
};

TEST_F(EditEndsUnchanged, NoWayOfEndingAnEditWithoutAChangeChangesTheSheet)
{
    Build();
    const std::string pastedWithoutEdit = Paste();
    ASSERT_EQ("=H10*2=10 =SUM(H10:H11)=12 ", pastedWithoutEdit);

    struct Way {
        const char* name;
        std::function<void(EditEndsUnchanged&)> end;
    };
    const Way ways[] = {
        {"Escape", [](EditEndsUnchanged& t) { t.Press(VK_ESCAPE, 27); }},
        {"Enter", [](EditEndsUnchanged& t) { t.Press(VK_RETURN, 13); }},
        {"Tab", [](EditEndsUnchanged& t) { t.Press(VK_TAB, 9); }},
        {"a click on another cell",
         [](EditEndsUnchanged& t) {
             CRect rect;
             t.grid->GetCellRect(12, 10, &rect);
             const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
             t.grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
             t.grid->SendMessage(WM_LBUTTONUP, 0, at);
             PlatformPumpMessages();
         }},
        {"the window losing the focus",
         [](EditEndsUnchanged& t) {
             t.other.SetFocus();
             PlatformPumpMessages();
         }},
    };
    for (const Kind& kind : kKinds) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
            Build();
            const Seen before = Look();
            grid->SetFocusCell(kind.row, kind.col);
            grid->SetSelectedRange(kind.row, kind.col, kind.row, kind.col);
            grid->EditCell(kind.row, kind.col);
            PlatformPumpMessages();
            way.end(*this);
            PlatformPumpMessages();
            // Tab moves between the date editor's own fields: the edit then
            // ends when the window loses the focus.
            if (std::string(kind.name) == "date" && std::string(way.name) == "Tab") {
                EXPECT_TRUE(grid->IsCellEditing(kind.row, kind.col));
                other.SetFocus();
                PlatformPumpMessages();
            }
            EXPECT_FALSE(grid->IsCellEditing(kind.row, kind.col));
            const Seen after = Look();
            EXPECT_TRUE(before.file == after.file) << "the saved file changed";
            EXPECT_TRUE(before.workbook == after.workbook) << "the exported workbook changed";
            EXPECT_EQ(before.csv, after.csv);
            EXPECT_EQ(before.marks, after.marks);
            EXPECT_EQ(before.heights, after.heights);
            EXPECT_EQ(pastedWithoutEdit, Paste());
        }
    }
}

// The editor opens a number on the shortest text that reads back as its
// very value, while the cell goes on showing its six-decimal display text.
TEST_F(EditEndsUnchanged, TheEditorOpensANumberOnItsExactText)
{
    struct Case {
        double value;
        const char* shown;
        const char* edited;
        const char* oneDigitChanged;   // the editor's text with one digit changed, and its value
        double changedValue;
    } cases[] = {
        {0.123456789, "0.123457", "0.123456789", "0.123456780", 0.12345678},
        {0.0000001, "0", "0.0000001", "0.0000002", 0.0000002},
        {123.4567891, "123.456789", "123.4567891", "123.4567899", 123.4567899},
        {2.5, "2.5", "2.5", "3.5", 3.5},
        {-3, "-3", "-3", "-4", -4},
        {0.1 + 0.2, "0.3", "0.30000000000000004", "0.30000000000000005", 0.30000000000000005},
        {1e20, "100000000000000000000", "1e+020", "2e+020", 2e20},
        {12345678901234567.0, "12345678901234568", "12345678901234568", "12345678901234566", 12345678901234566.0},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited);
        ASSERT_TRUE(grid->SetCellValue(11, 3, c.value));
        EXPECT_EQ(c.shown, grid->GetCell(11, 3)->GetDisplayText().Str());
        grid->SetFocusCell(11, 3);
        grid->EditCell(11, 3);
        CWnd* editor = grid->GetCell(11, 3)->GetEditWnd();
        ASSERT_NE(nullptr, editor);
        CString text;
        editor->GetWindowText(text);
        EXPECT_EQ(c.edited, text.Str());
        grid->EndEditing();
        PlatformPumpMessages();
        EXPECT_EQ(c.value, grid->GetCellValue(11, 3));
        // One digit changed changes only that digit.
        grid->EditCell(11, 3);
        editor = grid->GetCell(11, 3)->GetEditWnd();
        ASSERT_NE(nullptr, editor);
        editor->SetWindowText(c.oneDigitChanged);
        grid->EndEditing();
        PlatformPumpMessages();
        EXPECT_EQ(c.changedValue, grid->GetCellValue(11, 3));
    }
}

}  // namespace
