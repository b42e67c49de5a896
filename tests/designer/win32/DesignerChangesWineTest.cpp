// KivoDesigner.exe with the real mouse and keys: drops mark the documents
// they change, "属性" stays modal over its sub-dialogs and applies to the
// cells it was opened for, a folded row tree clicks where it paints, and a
// fold under frozen rows keeps the row below them in view; a cut pasted
// after an inserted row, and a block moved into another window, take their
// formulas along, and a formula typed after a cut keeps its address. The
// templates are read back by a control of the test's own.
#include "designer/win32/DesignerDriver.h"
#include "designer/win32/ScreenPicture.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace designerwine;

namespace {

class DesignerChangesWine : public DesignerProgramBase {
protected:
    void TearDown() override { ReleaseModifiers(); }
};

// The point one pixel above the bottom edge of a cell, where the border of a
// selection ending in that cell can be taken.
POINT BottomEdge(CGridControlWnd& layout, LONG row, LONG col)
{
    POINT p = CellPoint(layout, row, col);
    p.y += layout.RowGetHeight(row) / 2 - 1;
    return p;
}

std::string ValueIn(const std::string& path, LONG row, LONG col)
{
    Reader reader;
    if (!reader.created || reader.grid.GridOpenFile(CString(path.c_str()), CString()) != 1)
        return "(unreadable)";
    return reader.grid.CellGetValue(row, col).Str();
}

}  // namespace

// A move inside the sheet and a Ctrl copy each mark the document (the close
// prompt then asks and saves them); a move into another document's window
// marks both documents.
TEST_F(DesignerChangesWine, DropsMarkEveryDocumentTheyChange)
{
    const std::string path = TempFile("kivo_designer_drops.kvx");
    Reader layout;
    ASSERT_TRUE(layout.created);
    layout.grid.RowSetCount(12);
    layout.grid.ColumnSetCount(8);
    layout.grid.CellSetValue(2, 2, CString("10"));
    layout.grid.CellSetValue(3, 2, CString("12"));
    ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path.c_str()), CString()));

    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    HWND doc = nullptr, control = nullptr;
    ASSERT_EQ("", WaitOpened(d, doc, control));
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 1)));
    ASSERT_FALSE(Marked(doc));

    // B2:B3 taken by its bottom edge and dropped so that B3 lands on D3.
    SelectCells(control, layout.grid, 2, 2, 3, 2);
    SaveShotIfAsked("KIVO_DROP_SHOT1");
    DragScreen(ScreenPoint(control, BottomEdge(layout.grid, 3, 2)),
               ScreenPoint(control, CellPoint(layout.grid, 3, 4)));
    SaveShotIfAsked("KIVO_DROP_SHOT2");
    EXPECT_TRUE(WaitFor([&] { return Marked(doc); }, 5000)) << "a move marks the document";
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57603, 0), 0);   // Ctrl+S
    ASSERT_TRUE(WaitFor([&] { return !Marked(doc); }, 5000));
    EXPECT_EQ("10", ValueIn(path, 2, 4));
    EXPECT_EQ("", ValueIn(path, 2, 2));

    // The moved block, still selected, dropped with Ctrl held so that D3
    // lands on F3.
    DragScreen(ScreenPoint(control, BottomEdge(layout.grid, 3, 4)),
               ScreenPoint(control, CellPoint(layout.grid, 3, 6)), VK_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return Marked(doc); }, 5000)) << "a copy marks the document";
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57603, 0), 0);
    ASSERT_TRUE(WaitFor([&] { return !Marked(doc); }, 5000));
    EXPECT_EQ("10", ValueIn(path, 2, 6));

    // A second window, side by side with the first: the block at F2:F3
    // moved into it.
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57600, 0), 0);   // 新建
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 2; }));
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57651, 0), 0);   // 窗口 > 平铺
    Pump(800);
    HWND other = nullptr;
    for (HWND w : d.Documents())
        if (w != doc)
            other = w;
    ASSERT_NE(nullptr, other);
    HWND otherControl = ChildById(other, 923);
    ASSERT_NE(nullptr, otherControl);
    RECT steady = {};
    SteadyRect(control, steady);
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 1)));
    SelectCells(control, layout.grid, 2, 6, 3, 6);
    ASSERT_FALSE(Marked(doc));
    ASSERT_FALSE(Marked(other));
    DragScreen(ScreenPoint(control, BottomEdge(layout.grid, 3, 6)),
               ScreenPoint(otherControl, CellPoint(layout.grid, 3, 2)));
    EXPECT_TRUE(WaitFor([&] { return Marked(other); }, 5000)) << "the target is marked";
    EXPECT_TRUE(WaitFor([&] { return Marked(doc); }, 5000)) << "the source the move cleared is marked";

    // Closing asks for the source; Yes keeps its move in the file.
    ::PostMessageA(doc, WM_SYSCOMMAND, SC_CLOSE, 0);
    HWND box = d.WaitForDialog(5000);
    ASSERT_NE(nullptr, box);
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, IDYES)));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(doc); }, 5000));
    EXPECT_EQ("", ValueIn(path, 2, 6)) << "the block moved into the other window left the source";
    EXPECT_EQ("", ValueIn(path, 3, 6));
}

// "属性" over B2:B3: after its "设置参数" sub-dialog closes the frame is still
// disabled and the dialog in front, a click on F1 reaches no cell, and OK
// gives B2 and B3, not F1, the check box and the underline.
TEST_F(DesignerChangesWine, CellPropertiesStaysModalAndAppliesToItsCells)
{
    const std::string path = TempFile("kivo_designer_modal.kvx");
    Reader layout;
    ASSERT_TRUE(layout.created);
    layout.grid.RowSetCount(12);
    layout.grid.ColumnSetCount(8);
    ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path.c_str()), CString()));

    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    HWND doc = nullptr, control = nullptr;
    ASSERT_EQ("", WaitOpened(d, doc, control));
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 1)));
    SelectCells(control, layout.grid, 2, 2, 3, 2);

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32771, 0), 0);   // 属性
    HWND dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ("属性", TextOf(dialog));
    Pump(300);
    // The "控件" tab, "复选框" in its list, then "设置参数(&S)".
    HWND tab = ::GetDlgItem(dialog, 1002);
    RECT item = {};
    ASSERT_GT(RemoteSend(d, tab, TCM_GETITEMRECT, 2, &item, sizeof(item)), 0);
    Click(tab, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    HWND list = ChildById(dialog, 1192);
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(list) != FALSE; }, 3000));
    // The first entry clicked, then three entries down to "复选框".
    Click(list, POINT{20, 6});
    for (int i = 0; i < 3; ++i)
        Press(VK_DOWN);
    Pump(200);
    Pump(200);
    SaveShotIfAsked("KIVO_SUB_SHOT");
    ClickMiddle(ChildById(::GetParent(list), 1193));
    HWND sub = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (HWND w : TopWindows(d.pi.dwProcessId, "#32770"))
            if (w != dialog)
                sub = w;
        return sub != nullptr;
    }));
    EXPECT_FALSE(::IsWindowEnabled(dialog)) << "the sub-dialog disables 属性";
    ClickMiddle(::GetDlgItem(sub, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(sub); }));
    Pump(500);
    SaveShotIfAsked("KIVO_MODAL_SHOT");
    EXPECT_FALSE(::IsWindowEnabled(d.Frame())) << "the frame stays disabled while 属性 is up";
    EXPECT_TRUE(::IsWindowEnabled(dialog));
    EXPECT_EQ(dialog, ::GetForegroundWindow()) << "属性 stays in front";

    // A click on F1 reaches no cell while the dialog is up.
    Click(control, CellPoint(layout.grid, 1, 6));
    Pump(300);
    ASSERT_TRUE(::IsWindow(dialog));
    // "字体": "下划线", then OK.
    ASSERT_GT(RemoteSend(d, tab, TCM_GETITEMRECT, 3, &item, sizeof(item)), 0);
    BringToForeground(dialog);
    Click(tab, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    HWND underline = ChildById(dialog, 1008);
    ASSERT_NE(nullptr, underline);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(underline) != FALSE; }, 3000));
    ClickMiddle(underline);
    ClickMiddle(::GetDlgItem(dialog, 1129));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
    ASSERT_TRUE(WaitFor([&] { return Marked(doc); }, 5000));
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57603, 0), 0);
    ASSERT_TRUE(WaitFor([&] { return !Marked(doc); }, 5000));

    Reader back;
    ASSERT_TRUE(back.created);
    ASSERT_EQ(1, back.grid.GridOpenFile(CString(path.c_str()), CString()));
    for (LONG row : {2, 3}) {
        EXPECT_EQ(2, back.grid.CellGetControlType(row, 2)) << row;
        EXPECT_EQ("1", std::string(back.grid.CellGetTextFontProperty(row, 2, CString("underline")).Str())) << row;
    }
    EXPECT_EQ(0, back.grid.CellGetControlType(1, 6));
    EXPECT_NE("1", std::string(back.grid.CellGetTextFontProperty(1, 6, CString("underline")).Str()));
}

namespace {

// Row 3's +/- box in the tree column: one box size (13) in for its level,
// after the margin (3) and 2 pixels, 11 pixels wide.
void ClickRowThreeBox(HWND control, Reader& layout)
{
    Click(control, POINT{layout.grid.ColumnGetWidth(0) + 13 + 3 + 2 + 5, CellPoint(layout.grid, 3, 1).y});
}

// Ctrl+S by its command, and time for the file to be written.
void SaveByCommand(Designer& d)
{
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57603, 0), 0);
    Pump(800);
}

// The saved file read back: the fold hid row 4 and left row 5 shown.
void ReadFoldedBack(const std::string& path, Reader& back)
{
    ASSERT_TRUE(back.created);
    ASSERT_EQ(1, back.grid.GridOpenFile(CString(path.c_str()), CString()));
    ASSERT_EQ(0, back.grid.RowGetHeight(4)) << "the fold hid row 4";
    ASSERT_GT(back.grid.RowGetHeight(5), 0);
}

// Typing a letter into the cell clicked last, then saving.
void TypeQAndSave(Designer& d)
{
    TypeText("Q");
    Press(VK_RETURN);
    Pump(300);
    SaveByCommand(d);
}

}  // namespace

// A folded node whose block is followed by an empty row: each row shows where
// a click finds it. Column 2 carries each row's own colour; after the fold the
// middle of every shown row has its colour on the screen, and typing after a
// click there lands in that row. The node is folded by its +/- box, with the
// focus outside or inside the block, and by the tree menu's "折叠".
TEST_F(DesignerChangesWine, AFoldedTreePaintsTheRowsAClickFinds)
{
    const COLORREF colours[] = {RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),  RGB(255, 200, 0),
                                RGB(200, 0, 200), RGB(0, 200, 200), RGB(120, 60, 0), RGB(90, 90, 90)};
    const struct {
        const char* how;
        LONG focusRow, focusCol;   // the cell clicked before the fold
        bool byMenu;               // "折叠" on the focus node, else its box
    } cases[] = {
        {"box, focus outside the block", 1, 2, false},
        {"box, focus in the folded row", 4, 2, false},
        {"menu on the node", 3, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string path = TempFile("kivo_designer_fold.kvx");
        Reader layout;
        ASSERT_TRUE(layout.created);
        layout.grid.RowSetCount(10);
        layout.grid.ColumnSetCount(4);
        layout.grid.ColumnSetWidth(1, 120);
        for (LONG row = 1; row <= 8; ++row)
            layout.grid.CellSetBackColor(row, 2, static_cast<LONG>(colours[row - 1]));
        // Rows 2 to 5: the root, its child row 3 with a child of its own
        // (row 4), and row 3's empty sibling (row 5).
        ASSERT_TRUE(layout.grid.GridAddTree(2, 1));
        layout.grid.ColumnSetControlTree(2, 1, CString("<control treerow = \"1,2,3,2\" ></control>"));
        ASSERT_EQ(6,
                  std::atoi(layout.grid.ColumnGetControlTreeProperty(2, 1, CString("getrowcount")).Str().c_str()));
        ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path.c_str()), CString()));

        Designer d("\"" + path + "\"");
        ASSERT_TRUE(d.started);
        HWND doc = nullptr, control = nullptr;
        ASSERT_EQ("", WaitOpened(d, doc, control));
        HWND grid = ChildById(control, 81220);
        ASSERT_NE(nullptr, grid);
        ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, c.focusRow, c.focusCol)));
        if (c.byMenu) {
            ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32779, 0), 0);   // 表行树 > 折叠
        } else {
            ClickRowThreeBox(control, layout);
        }
        Pump(500);
        SaveByCommand(d);
        Reader back;
        ASSERT_NO_FATAL_FAILURE(ReadFoldedBack(path, back));
        ::RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump(400);
        if (c.focusRow == 4)
            SaveShotIfAsked("KIVO_FOLD_SHOT");

        HDC screen = ::GetDC(nullptr);
        for (LONG row : {1, 2, 3, 5, 6, 7}) {
            const POINT at = ScreenPoint(control, CellPoint(back.grid, row, 2));
            EXPECT_EQ(colours[row - 1], ::GetPixel(screen, at.x + 20, at.y)) << "row " << row << " shows its colour";
        }
        ::ReleaseDC(nullptr, screen);

        // Typing after a click on the middle of where row 5 shows lands in
        // row 5 (a key without Shift types the small letter).
        Click(control, CellPoint(back.grid, 5, 3));
        TypeQAndSave(d);
        EXPECT_EQ("q", ValueIn(path, 5, 3));
        EXPECT_EQ(0, d.Close());
    }
}

namespace {

// A colour of its own for each row 1 to 39, and back.
COLORREF RowColour(int row)
{
    return RGB((row * 53) % 200 + 30, (row * 97) % 200 + 20, (row * 29) % 180 + 40);
}

int RowOfColour(COLORREF c)
{
    for (int row = 1; row < 40; ++row)
        if (RowColour(row) == c)
            return row;
    return -1;
}

// A run of screen lines that shows one row's colour.
struct PaintedRow {
    int row;
    LONG top, bottom;   // screen y, both included
};

// The rows painted down the column whose colours the rows carry, from the
// top of the grid window to its bottom, at screen x.
std::vector<PaintedRow> PaintedRows(HWND grid, LONG x)
{
    RECT rc;
    ::GetWindowRect(grid, &rc);
    std::vector<PaintedRow> rows;
    HDC screen = ::GetDC(nullptr);
    for (LONG y = rc.top; y < rc.bottom; ++y) {
        const int row = RowOfColour(::GetPixel(screen, x, y));
        if (row < 0)
            continue;
        if (!rows.empty() && rows.back().row == row && rows.back().bottom >= y - 2)
            rows.back().bottom = y;
        else
            rows.push_back(PaintedRow{row, y, y});
    }
    ::ReleaseDC(nullptr, screen);
    return rows;
}

// The row painted right after the given one, -1 when none.
int PaintedAfter(const std::vector<PaintedRow>& rows, int row, PaintedRow* next = nullptr)
{
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].row == row) {
            if (next != nullptr)
                *next = rows[i + 1];
            return rows[i + 1].row;
        }
    }
    return -1;
}

}  // namespace

// Rows 1 to 3 frozen, with the tree's node 3 among them and its child, row
// 4, scrolled out under them by one click on the scroll bar's arrow: row 5
// shows below the frozen rows. Folding node 3 by its box hides row 4 only:
// row 5 stays there, and typing after a click there lands in row 5.
TEST_F(DesignerChangesWine, AFoldUnderFrozenRowsKeepsTheRowBelowThemInView)
{
    const std::string path = TempFile("kivo_designer_fold_frozen.kvx");
    Reader layout;
    ASSERT_TRUE(layout.created);
    layout.grid.RowSetCount(40);
    layout.grid.ColumnSetCount(4);
    layout.grid.ColumnSetWidth(1, 120);
    for (LONG row = 1; row < 40; ++row)
        layout.grid.CellSetBackColor(row, 2, static_cast<LONG>(RowColour(row)));
    // Rows 2 to 5: the root, its child row 3 with a child of its own (row
    // 4), and row 3's empty sibling (row 5).
    ASSERT_TRUE(layout.grid.GridAddTree(2, 1));
    layout.grid.ColumnSetControlTree(2, 1, CString("<control treerow = \"1,2,3,2\" ></control>"));
    layout.grid.GridSetFreezeTopRows(3);
    ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path.c_str()), CString()));

    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    HWND doc = nullptr, control = nullptr;
    ASSERT_EQ("", WaitOpened(d, doc, control));
    HWND grid = ChildById(control, 81220);
    ASSERT_NE(nullptr, grid);
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 3)));
    const LONG colourX = ScreenPoint(control, CellPoint(layout.grid, 1, 2)).x + 20;

    // One line down by the vertical bar's lower arrow.
    HWND bar = ChildById(control, 1001);
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(::IsWindowVisible(bar));
    RECT rcBar;
    ::GetWindowRect(bar, &rcBar);
    ClickScreen(POINT{(rcBar.left + rcBar.right) / 2, rcBar.bottom - 6});
    Pump(500);
    ASSERT_EQ(5, PaintedAfter(PaintedRows(grid, colourX), 3)) << "row 4 scrolled out under the frozen rows";

    // Row 3's box: a frozen row stays where it was.
    ClickRowThreeBox(control, layout);
    Pump(500);
    SaveByCommand(d);
    {
        Reader back;
        ASSERT_NO_FATAL_FAILURE(ReadFoldedBack(path, back));
    }
    ::RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(400);
    SaveShotIfAsked("KIVO_FOLD_FROZEN_SHOT", control);
    PaintedRow below = {};
    EXPECT_EQ(5, PaintedAfter(PaintedRows(grid, colourX), 3, &below)) << "the fold hid row 4 and no other";
    ASSERT_GT(below.bottom, below.top);

    // A click in the middle of the row painted below the frozen ones, in
    // column 3, then typing: the text lands in the row painted there.
    ClickScreen(POINT{ScreenPoint(control, CellPoint(layout.grid, 1, 3)).x, (below.top + below.bottom) / 2});
    TypeQAndSave(d);
    Reader back;
    ASSERT_TRUE(back.created);
    ASSERT_EQ(1, back.grid.GridOpenFile(CString(path.c_str()), CString()));
    std::vector<LONG> typed;
    for (LONG row = 1; row < 40; ++row)
        if (back.grid.CellGetValue(row, 3).Str() == "q")
            typed.push_back(row);
    EXPECT_EQ(std::vector<LONG>{below.row}, typed) << "typed into the row painted where the click was";
    EXPECT_EQ(0, d.Close());
}

namespace {

// Replaces the text of an edit box of a dialog by typing: a click into it,
// the old text deleted from its end, the new text typed.
void TypeInto(HWND dialog, int id, const char* text)
{
    HWND edit = ::GetDlgItem(dialog, id);
    ClickMiddle(edit);
    Press(VK_END);
    for (int i = 0; i < 4; ++i)
        Press(VK_BACK);
    TypeText(text);
}

// A dialog of the designer other than the ones given, once one shows.
HWND OtherDialog(Designer& d, std::vector<HWND> known)
{
    HWND found = nullptr;
    WaitFor([&] {
        for (HWND w : TopWindows(d.pi.dwProcessId, "#32770"))
            if (std::find(known.begin(), known.end(), w) == known.end())
                found = w;
        return found != nullptr;
    });
    return found;
}

}  // namespace

// "冻结" with top 30 and bottom 30 on 40 rows, left 5 and right 5 on 8
// columns: refused with a message, the dialog stays and nothing changes.
// "粘贴设置" changed to "格式" marks the document, and the close prompt
// saves it.
TEST_F(DesignerChangesWine, FreezeRefusesWhatCannotFitAndPasteSettingsMarkTheDocument)
{
    const std::string path = TempFile("kivo_designer_freeze_paste.kvx");
    Reader layout;
    ASSERT_TRUE(layout.created);
    layout.grid.RowSetCount(40);
    layout.grid.ColumnSetCount(8);
    ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path.c_str()), CString()));

    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    HWND doc = nullptr, control = nullptr;
    ASSERT_EQ("", WaitOpened(d, doc, control));
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 1)));

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(33017, 0), 0);   // 冻结
    HWND dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ("冻结行列", TextOf(dialog));
    Pump(300);
    const struct {
        int id;
        const char* text;
    } typed[] = {{1142, "30"}, {1143, "30"}, {1144, "5"}, {1145, "5"}};
    for (const auto& t : typed)
        TypeInto(dialog, t.id, t.text);
    ClickMiddle(::GetDlgItem(dialog, IDOK));
    HWND box = OtherDialog(d, {dialog});
    ASSERT_NE(nullptr, box) << "the counts are refused with a message";
    EXPECT_EQ("提示", TextOf(box));
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }));
    EXPECT_TRUE(::IsWindow(dialog)) << "the dialog stays for a correction";
    ClickMiddle(::GetDlgItem(dialog, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
    EXPECT_FALSE(Marked(doc));

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(33030, 0), 0);   // 粘贴设置
    dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    Pump(300);
    ClickMiddle(::GetDlgItem(dialog, 1190));   // "格式"
    ClickMiddle(::GetDlgItem(dialog, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
    EXPECT_TRUE(WaitFor([&] { return Marked(doc); }, 5000)) << "a changed paste setting marks the document";

    ::PostMessageA(d.Frame(), WM_CLOSE, 0, 0);
    box = d.WaitForDialog(5000);
    ASSERT_NE(nullptr, box) << "closing asks before the setting is lost";
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, IDYES)));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    d.Close();

    Reader back;
    ASSERT_TRUE(back.created);
    ASSERT_EQ(1, back.grid.GridOpenFile(CString(path.c_str()), CString()));
    EXPECT_EQ(2, back.grid.GridGetPasteFlags());
    EXPECT_EQ(0, back.grid.GridGetFreezeTopRows());
    EXPECT_EQ(0, back.grid.GridGetFreezeBottomRows());
    EXPECT_EQ(0, back.grid.GridGetFreezeLeftCols());
    EXPECT_EQ(0, back.grid.GridGetFreezeRightCols());
}

// "属性" on B2:B3 holding the texts 1234.567 and 42: "数值" on the data-type
// page and "复选框" chosen on the control page without "设置参数": OK keeps
// both values as numbers and gives both cells the check box.
TEST_F(DesignerChangesWine, CellPropertiesKeepsTheValuesAndAppliesTheChosenControl)
{
    const std::string path = TempFile("kivo_designer_type_control.kvx");
    Reader layout;
    ASSERT_TRUE(layout.created);
    layout.grid.RowSetCount(12);
    layout.grid.ColumnSetCount(8);
    layout.grid.CellSetValue(2, 2, CString("1234.567"));
    layout.grid.CellSetValue(3, 2, CString("42"));
    ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path.c_str()), CString()));

    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    HWND doc = nullptr, control = nullptr;
    ASSERT_EQ("", WaitOpened(d, doc, control));
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 1)));
    SelectCells(control, layout.grid, 2, 2, 3, 2);

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32771, 0), 0);   // 属性
    HWND dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    Pump(300);
    HWND number = ChildById(dialog, 1004);   // "数值" on the first page
    ASSERT_NE(nullptr, number);
    ClickMiddle(number);
    HWND tab = ::GetDlgItem(dialog, 1002);
    RECT item = {};
    ASSERT_GT(RemoteSend(d, tab, TCM_GETITEMRECT, 2, &item, sizeof(item)), 0);
    Click(tab, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    HWND list = ChildById(dialog, 1192);
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(list) != FALSE; }, 3000));
    Click(list, POINT{20, 6});
    for (int i = 0; i < 3; ++i)
        Press(VK_DOWN);
    Pump(200);
    ClickMiddle(::GetDlgItem(dialog, 1129));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57603, 0), 0);
    ASSERT_TRUE(WaitFor([&] { return !Marked(doc); }, 5000));
    Pump(500);

    Reader back;
    ASSERT_TRUE(back.created);
    ASSERT_EQ(1, back.grid.GridOpenFile(CString(path.c_str()), CString()));
    const struct {
        LONG row;
        double value;
    } cells[] = {{2, 1234.567}, {3, 42.0}};
    for (const auto& c : cells) {
        EXPECT_EQ(1, back.grid.CellGetDataType(c.row, 2)) << c.row;
        EXPECT_EQ(c.value, back.grid.CellGetValueEx(c.row, 2)) << c.row;
        EXPECT_EQ(2, back.grid.CellGetControlType(c.row, 2)) << c.row;
    }
}

namespace {

// A cell's formula and value in a saved file, "formula=value".
std::string FormulaIn(Reader& reader, LONG row, LONG col)
{
    return reader.grid.CellGetFormula(row, col).Str() + "=" + reader.grid.CellGetValue(row, col).Str();
}

// Ctrl+S pressed with the focus in the document's grid, then the title
// loses its mark once the file is written.
bool SaveWithKeys(Designer& d, HWND doc, HWND control, CGridControlWnd& layout)
{
    if (!ClickIntoGrid(d, control, CellPoint(layout, 1, 1)))
        return false;
    CtrlKey('S');
    return WaitFor([&] { return !Marked(doc); }, 5000);
}

}  // namespace

// B2 5, B3 7, D2 "=B2*2", D3 "=SUM(B2:B3)": B2:B3 cut with Ctrl+X, a row
// inserted at row 1 with 表格 > 行 > 增行, G8 pasted with Ctrl+V. The cut
// moved down with its rows, so the paste completes the move: the formulas,
// now in D3 and D4, follow the values to G8:G9.
TEST_F(DesignerChangesWine, ACutPastedAfterAnInsertedRowTakesTheFormulasAlong)
{
    const std::string path = TempFile("kivo_designer_cut_insert.kvx");
    Reader layout;
    ASSERT_TRUE(layout.created);
    layout.grid.RowSetCount(14);
    layout.grid.ColumnSetCount(9);
    layout.grid.CellSetValue(2, 2, CString("5"));
    layout.grid.CellSetValue(3, 2, CString("7"));
    ASSERT_EQ(1, layout.grid.CellSetFormula(2, 4, CString("=B2*2")));
    ASSERT_EQ(1, layout.grid.CellSetFormula(3, 4, CString("=SUM(B2:B3)")));
    ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path.c_str()), CString()));

    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    HWND doc = nullptr, control = nullptr;
    ASSERT_EQ("", WaitOpened(d, doc, control));
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 1)));
    SelectCells(control, layout.grid, 2, 2, 3, 2);
    CtrlKey('X');
    Pump(300);
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 1)));
    // Alt+T opens "表格(&T)" on its first item, 列; one down is 行, whose
    // first item is 增行.
    Key(VK_MENU, false);
    Press('T');
    Key(VK_MENU, true);
    Pump(300);
    Press(VK_DOWN);
    Press(VK_RIGHT);
    Press(VK_RETURN);
    Pump(500);
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 8, 7)));
    CtrlKey('V');
    Pump(500);
    SaveShotIfAsked("KIVO_CUT_INSERT_SHOT");
    ASSERT_TRUE(SaveWithKeys(d, doc, control, layout.grid));

    Reader back;
    ASSERT_TRUE(back.created);
    ASSERT_EQ(1, back.grid.GridOpenFile(CString(path.c_str()), CString()));
    EXPECT_EQ(15, back.grid.RowGetCount()) << "增行 inserted a row";
    EXPECT_EQ("=5", FormulaIn(back, 8, 7));
    EXPECT_EQ("=7", FormulaIn(back, 9, 7));
    EXPECT_EQ("=", FormulaIn(back, 3, 2)) << "the cut cells stay empty";
    EXPECT_EQ("=G8*2=10", FormulaIn(back, 3, 4));
    EXPECT_EQ("=SUM(G8:G9)=12", FormulaIn(back, 4, 4));
}

// B2 5, B3 7, D2 "=B2*2": B2:B3 cut with Ctrl+X, 99 typed into the emptied
// B2 and "=b2" into E5, G8 pasted with Ctrl+V. D2, written before the cut,
// follows the moved cell; E5, written after it, keeps its address and reads
// the 99 that stays in B2.
TEST_F(DesignerChangesWine, APasteLeavesAFormulaTypedAfterTheCutAlone)
{
    const std::string path = TempFile("kivo_designer_cut_typed.kvx");
    Reader layout;
    ASSERT_TRUE(layout.created);
    layout.grid.RowSetCount(14);
    layout.grid.ColumnSetCount(9);
    layout.grid.CellSetValue(2, 2, CString("5"));
    layout.grid.CellSetValue(3, 2, CString("7"));
    ASSERT_EQ(1, layout.grid.CellSetFormula(2, 4, CString("=B2*2")));
    ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path.c_str()), CString()));

    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    HWND doc = nullptr, control = nullptr;
    ASSERT_EQ("", WaitOpened(d, doc, control));
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 1)));
    SelectCells(control, layout.grid, 2, 2, 3, 2);
    CtrlKey('X');
    Pump(300);
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 2, 2)));
    TypeText("99");
    Press(VK_RETURN);
    Pump(300);
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 5, 5)));
    Press(VK_OEM_PLUS);   // "=" on the keyboard the tests run with
    TypeText("B2");
    Press(VK_RETURN);
    Pump(300);
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 8, 7)));
    CtrlKey('V');
    Pump(500);
    SaveShotIfAsked("KIVO_CUT_TYPED_SHOT");
    ASSERT_TRUE(SaveWithKeys(d, doc, control, layout.grid));

    Reader back;
    ASSERT_TRUE(back.created);
    ASSERT_EQ(1, back.grid.GridOpenFile(CString(path.c_str()), CString()));
    EXPECT_EQ("=5", FormulaIn(back, 8, 7));
    EXPECT_EQ("=7", FormulaIn(back, 9, 7));
    EXPECT_EQ("=99", FormulaIn(back, 2, 2)) << "what was typed into the emptied cell stays";
    EXPECT_EQ("=G8*2=10", FormulaIn(back, 2, 4)) << "written before the cut: follows the cell";
    EXPECT_EQ("=B2=99", FormulaIn(back, 5, 5)) << "typed after the cut: keeps its address";
}

// Two windows tiled side by side. Window 1: B3 300, C3 "=B3+1"; window 2, a
// new document, an unrelated B3 999 typed in and saved under a name. B3:C3 dragged by its edge onto window 2's A4: C3's
// formula lands in B4 reading A4 (301), not window 2's B3. Then A4:B4 cut in
// window 2 and pasted into window 1's D6: "=D6+1". Last, D6:E6 cut again and
// window 1 closed unsaved: a paste into window 2 finds no cut to complete and
// places the cells as a copy (the formula keeps its address).
TEST_F(DesignerChangesWine, ABlockMovedToAnotherWindowTakesItsFormulaAlong)
{
    const std::string path1 = TempFile("kivo_designer_move_one.kvx");
    const std::string path2 = TempFile("kivo_designer_move_two.kvx");
    std::remove(path2.c_str());
    Reader layout;
    ASSERT_TRUE(layout.created);
    layout.grid.RowSetCount(12);
    layout.grid.ColumnSetCount(8);
    layout.grid.CellSetValue(3, 2, CString("300"));
    ASSERT_EQ(1, layout.grid.CellSetFormula(3, 3, CString("=B3+1")));
    ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path1.c_str()), CString()));

    Designer d("\"" + path1 + "\"");
    ASSERT_TRUE(d.started);
    HWND doc = nullptr, control = nullptr;
    ASSERT_EQ("", WaitOpened(d, doc, control));
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57600, 0), 0);   // 新建
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 2; }));
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57651, 0), 0);   // 窗口 > 平铺
    Pump(800);
    HWND other = nullptr;
    for (HWND w : d.Documents())
        if (w != doc)
            other = w;
    ASSERT_NE(nullptr, other);
    HWND otherControl = ChildById(other, 923);
    ASSERT_NE(nullptr, otherControl);
    RECT steady = {};
    SteadyRect(control, steady);
    ASSERT_TRUE(ClickIntoGrid(d, otherControl, CellPoint(layout.grid, 3, 2)));
    TypeText("999");
    Press(VK_RETURN);
    Pump(300);
    ASSERT_TRUE(ClickIntoGrid(d, otherControl, CellPoint(layout.grid, 1, 1)));
    CtrlKey('S');
    HWND fileDialog = d.WaitForDialog();
    ASSERT_NE(nullptr, fileDialog);
    Pump(300);
    ASSERT_TRUE(AnswerFileDialog(fileDialog, path2));
    ASSERT_TRUE(WaitFor([&] { return !Marked(other); }, 5000));

    // The drag.
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 1)));
    SelectCells(control, layout.grid, 3, 2, 3, 3);
    DragScreen(ScreenPoint(control, BottomEdge(layout.grid, 3, 2)),
               ScreenPoint(otherControl, CellPoint(layout.grid, 4, 1)));
    ASSERT_TRUE(WaitFor([&] { return Marked(other); }, 5000)) << "the drop landed";
    ASSERT_TRUE(SaveWithKeys(d, other, otherControl, layout.grid));
    {
        Reader back;
        ASSERT_TRUE(back.created);
        ASSERT_EQ(1, back.grid.GridOpenFile(CString(path2.c_str()), CString()));
        EXPECT_EQ("=300", FormulaIn(back, 4, 1));
        EXPECT_EQ("=A4+1=301", FormulaIn(back, 4, 2));
        EXPECT_EQ("=999", FormulaIn(back, 3, 2));
    }

    // Cut in window 2, pasted in window 1.
    ASSERT_TRUE(ClickIntoGrid(d, otherControl, CellPoint(layout.grid, 1, 1)));
    SelectCells(otherControl, layout.grid, 4, 1, 4, 2);
    CtrlKey('X');
    Pump(300);
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 6, 4)));
    CtrlKey('V');
    Pump(500);
    ASSERT_TRUE(SaveWithKeys(d, doc, control, layout.grid));
    ASSERT_TRUE(SaveWithKeys(d, other, otherControl, layout.grid));
    {
        Reader back;
        ASSERT_TRUE(back.created);
        ASSERT_EQ(1, back.grid.GridOpenFile(CString(path1.c_str()), CString()));
        EXPECT_EQ("=300", FormulaIn(back, 6, 4));
        EXPECT_EQ("=D6+1=301", FormulaIn(back, 6, 5));
        EXPECT_EQ("=", FormulaIn(back, 3, 2)) << "the drag cleared its source";
        Reader two;
        ASSERT_TRUE(two.created);
        ASSERT_EQ(1, two.grid.GridOpenFile(CString(path2.c_str()), CString()));
        EXPECT_EQ("=", FormulaIn(two, 4, 1)) << "the cut cleared its source";
        EXPECT_EQ("=", FormulaIn(two, 4, 2));
    }

    // Cut in window 1, window 1 closed without saving, pasted in window 2.
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 1, 1)));
    SelectCells(control, layout.grid, 6, 4, 6, 5);
    CtrlKey('X');
    Pump(300);
    ::PostMessageA(doc, WM_SYSCOMMAND, SC_CLOSE, 0);
    HWND box = d.WaitForDialog(5000);
    ASSERT_NE(nullptr, box);
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, IDNO)));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(doc); }, 5000));
    ASSERT_TRUE(ClickIntoGrid(d, otherControl, CellPoint(layout.grid, 8, 1)));
    CtrlKey('V');
    Pump(500);
    ASSERT_TRUE(SaveWithKeys(d, other, otherControl, layout.grid));
    Reader two;
    ASSERT_TRUE(two.created);
    ASSERT_EQ(1, two.grid.GridOpenFile(CString(path2.c_str()), CString()));
    EXPECT_EQ("=300", FormulaIn(two, 8, 1));
    EXPECT_EQ("=D6+1=1", FormulaIn(two, 8, 2));
    Reader one;
    ASSERT_TRUE(one.created);
    ASSERT_EQ(1, one.grid.GridOpenFile(CString(path1.c_str()), CString()));
    EXPECT_EQ("=D6+1=301", FormulaIn(one, 6, 5)) << "window 1 closed unsaved";
}
