// "表格属性" of KivoDesigner.exe with the real mouse, on templates in many
// states: OK with nothing changed, and Cancel after changes, leave the saved
// template byte for byte as it was saved before and the document unmarked;
// a check clicked or a colour picked from the palette lands in the template
// and marks the document. The other dialogs over sheet-wide or selected
// settings ("属性", freezing, skin, row tree, picture list, footnote, a
// cell control's and a display format's) closed with their OK and nothing
// changed do the same. The templates are written and read
// back by a control of the test's own.
#include "designer/win32/DesignerDriver.h"

#include "designer/ColourPalette.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace designerwine;

namespace {

class GridPropertiesWine : public DesignerProgramBase {
protected:
    void TearDown() override { ReleaseModifiers(); }
};

std::string Bytes(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "" when the two saves hold the same bytes, else where they part.
std::string Difference(const std::string& before, const std::string& after)
{
    if (before == after)
        return std::string();
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at])
        ++at;
    return "sizes " + std::to_string(before.size()) + " and " + std::to_string(after.size()) +
           ", first difference at byte " + std::to_string(at);
}

// 文件 > 保存 into the document's file, which is removed first: the bytes the
// designer wrote ("" when none came).
std::string SaveNow(Designer& d, const std::string& path)
{
    ::DeleteFileA(path.c_str());
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57603, 0), 0);
    std::string bytes;
    WaitFor(
        [&] {
            bytes = Bytes(path);
            return !bytes.empty();
        },
        10000);
    return bytes;
}

// Picks a colour from the palette of a picker of the dialog with the mouse.
bool PickFromPalette(Designer& d, HWND dialog, int pickerId, COLORREF colour)
{
    const int index = CColourPalette().Find(colour);
    if (index < 0)
        return false;
    ClickMiddle(::GetDlgItem(dialog, pickerId));
    std::vector<HWND> popup;
    if (!WaitFor(
            [&] {
                popup = TopWindows(d.pi.dwProcessId, "KivoColourPopup");
                return !popup.empty();
            },
            5000))
        return false;
    const int margin = CColourPalette::Margin(::GetSystemMetrics(SM_CXEDGE));
    POINT at = {margin + 2 + (index % CColourPalette::kColumns) * 18 + 9,
                margin + 2 + (index / CColourPalette::kColumns) * 18 + 9};
    ::ClientToScreen(popup[0], &at);
    ClickScreen(at);
    return WaitFor([&] { return TopWindows(d.pi.dwProcessId, "KivoColourPopup").empty(); }, 5000);
}

using Grid = CGridControlWnd;

void SetRecord(Grid& g, const std::function<void(IKivoGridDefaultSetting&)>& edit)
{
    std::unique_ptr<IKivoGridDefaultSetting> s = g.GridGetDefaultSetting();
    ASSERT_NE(nullptr, s);
    edit(*s);
    g.GridSetDefautSetting(s.get());
}

// Every setting of the dialog away from a new sheet's.
void EveryOptionSet(Grid& g)
{
    g.GridSetDisplayMode(1);   // first: it resets the selection colour
    g.GridSetClickHeaderSort(1);
    g.GridSetColumnResize(g.GridGetColumnResize() ? 0 : 1);
    g.GridSetRowResize(g.GridGetRowResize() ? 0 : 1);
    g.GridSetAllowAutoSizeRow(1);
    g.GridSetDrawFreezeLine(g.GridGetDrawFreezeLine() ? 0 : 1);
    g.GridSetDrawFreezeBlankLine(g.GridGetDrawFreezeBlankLine() ? 0 : 1);
    g.GridSetAllowCopy(g.GridGetAllowCopy() ? 0 : 1);
    g.GridSetAllowCut(g.GridGetAllowCut() ? 0 : 1);
    g.GridSetAllowPaste(g.GridGetAllowPaste() ? 0 : 1);
    g.GridSetAllowDragAndDrop(g.GridGetAllowDragAndDrop() ? 0 : 1);
    g.GridSetAllowDragRow(1);
    g.GridSetAllowDragCol(1);
    g.GridSetVirtualLineColor(RGB(10, 20, 30));
    g.GridSetBackColor(RGB(40, 50, 60));
    g.GridSetSelBkColor(RGB(70, 80, 90));
    g.GridSetSelectMode(2);
    g.GridSetVirtualLineShowStyle(3);
    g.GridSetSelBoxLineWidth(2);
    g.GridSetFixedLineColor(RGB(1, 2, 3));   // the skin's border of the fixed cells
    SetRecord(g, [](IKivoGridDefaultSetting& s) {
        s.SetcrCellBgColor(RGB(200, 230, 255));
        s.SetcrTextColor(RGB(0, 0, 128));
        s.SetbEditable(0);
    });
}

// Values a script hands over as it has them: VBScript's True (-1) for the
// flags, a line style and colours outside what the dialog offers, white and
// black set explicitly.
void EdgeValues(Grid& g)
{
    g.GridSetClickHeaderSort(-1);
    g.GridSetRowResize(-1);
    g.GridSetColumnResize(-1);
    g.GridSetDrawFreezeLine(-1);
    g.GridSetDrawFreezeBlankLine(-1);
    g.GridSetAllowCopy(-1);
    g.GridSetVirtualLineShowStyle(7);
    g.GridSetSelBoxLineWidth(0);
    g.GridSetVirtualLineColor(0x7FFFFFFF);
    g.GridSetBackColor(0xFFFFFF);
    g.GridSetSelBkColor(0);
    SetRecord(g, [](IKivoGridDefaultSetting& s) {
        s.SetcrCellBgColor(0xFFFFFF);
        s.SetcrTextColor(0);
        s.SetbEditable(-1);
    });
}

enum class Gesture {
    Ok,                // OK with nothing touched
    ClicksThenCancel,  // two checks clicked, then Cancel
    CopyCheckThenOk,   // "允许复制" clicked, then OK
    WhiteThenOk,       // white picked for "单元格背景", then OK
};

struct Case {
    const char* name;
    std::function<void(Grid&)> setUp;   // null: the tree template of the fuzz seeds
    Gesture gesture;
    // For a gesture that changes something: checks the reopened template.
    std::function<void(Grid& before, Grid& after)> landed;
};

}  // namespace

TEST_F(GridPropertiesWine, OkWithoutChangeKeepsTheTemplateAndChangesLand)
{
    const char* source = std::getenv("KIVO_SOURCE_DIR");
    const Case cases[] = {
        {"fresh sheet", [](Grid&) {}, Gesture::Ok, nullptr},
        {"default cell colours set by a script",
         [](Grid& g) {
             SetRecord(g, [](IKivoGridDefaultSetting& s) {
                 s.SetcrCellBgColor(RGB(200, 230, 255));
                 s.SetcrTextColor(RGB(0, 0, 128));
             });
         },
         Gesture::Ok, nullptr},
        {"every option set", EveryOptionSet, Gesture::Ok, nullptr},
        {"values at the edges", EdgeValues, Gesture::Ok, nullptr},
        {"tree template kept with the sources", nullptr, Gesture::Ok, nullptr},
        {"clicks then cancel", EveryOptionSet, Gesture::ClicksThenCancel, nullptr},
        {"copy check clicked", [](Grid&) {}, Gesture::CopyCheckThenOk,
         [](Grid& before, Grid& after) { EXPECT_NE(before.GridGetAllowCopy(), after.GridGetAllowCopy()); }},
        {"white picked over no cell colour", [](Grid&) {}, Gesture::WhiteThenOk,
         [](Grid& before, Grid& after) {
             EXPECT_EQ(-1, before.GridGetDefaultSetting()->GetcrCellBgColor());
             EXPECT_EQ(0xFFFFFF, after.GridGetDefaultSetting()->GetcrCellBgColor());
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempFile(("kivo_grid_props_" + std::to_string(++n) + ".kvx").c_str());
        Reader before;
        ASSERT_TRUE(before.created);
        if (c.setUp) {
            before.grid.ColumnSetCount(6);
            before.grid.RowSetCount(8);
            before.grid.CellSetValue(1, 1, CString("kept"));
            c.setUp(before.grid);
            ASSERT_EQ(1, before.grid.GridSaveFile(CString(path.c_str()), CString()));
        } else {
            ASSERT_NE(nullptr, source);
            const std::string seed = WinePath((std::string(source) + "/fuzz/seeds/template/sheet_tree").c_str());
            ASSERT_TRUE(::CopyFileA(seed.c_str(), path.c_str(), FALSE)) << seed;
            ASSERT_EQ(1, before.grid.GridOpenFile(CString(path.c_str()), CString()));
        }

        Designer d("\"" + path + "\"");
        ASSERT_TRUE(d.started);
        HWND doc = nullptr, control = nullptr;
        ASSERT_EQ("", WaitOpened(d, doc, control));
        const std::string saved = SaveNow(d, path);
        ASSERT_FALSE(saved.empty());
        ASSERT_FALSE(Marked(doc));

        d.Foreground();
        ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32774, 0), 0);   // "表格属性..."
        HWND dialog = d.WaitForDialog();
        ASSERT_NE(nullptr, dialog);
        ASSERT_EQ("表格属性", TextOf(dialog));
        Pump(300);
        int closeWith = IDOK;
        switch (c.gesture) {
        case Gesture::Ok:
            break;
        case Gesture::ClicksThenCancel:
            ClickMiddle(::GetDlgItem(dialog, 1032));
            ClickMiddle(::GetDlgItem(dialog, 1153));
            ASSERT_TRUE(PickFromPalette(d, dialog, 1038, RGB(255, 0, 0)));
            closeWith = IDCANCEL;
            break;
        case Gesture::CopyCheckThenOk: {
            const LRESULT was = ::SendMessageA(::GetDlgItem(dialog, 1153), BM_GETCHECK, 0, 0);
            ClickMiddle(::GetDlgItem(dialog, 1153));
            EXPECT_NE(was, ::SendMessageA(::GetDlgItem(dialog, 1153), BM_GETCHECK, 0, 0));
            break;
        }
        case Gesture::WhiteThenOk:
            ASSERT_TRUE(PickFromPalette(d, dialog, 1042, RGB(255, 255, 255)));
            break;
        }
        ClickMiddle(::GetDlgItem(dialog, closeWith));
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
        Pump(300);
        const bool marked = Marked(doc);
        const std::string after = SaveNow(d, path);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(0, d.Close());

        if (!c.landed) {
            EXPECT_EQ("", Difference(saved, after));
            EXPECT_FALSE(marked) << "a gesture that changed nothing marked the document";
            continue;
        }
        EXPECT_NE("", Difference(saved, after));
        EXPECT_TRUE(marked);
        Reader reopened;
        ASSERT_TRUE(reopened.created);
        ASSERT_EQ(1, reopened.grid.GridOpenFile(CString(path.c_str()), CString()));
        c.landed(before.grid, reopened.grid);
        ::DeleteFileA(path.c_str());
    }
}

// A sheet in many states: numbers and texts, colours, a border, a merged
// block, a tree column, frozen rows.
void RichSheet(Grid& g)
{
    g.ColumnSetCount(6);
    g.RowSetCount(12);
    ASSERT_TRUE(g.GridAddTree(2, 1));
    g.CellSetValue(2, 2, CString("12.5"));
    g.CellSetValue(2, 3, CString("text"));
    g.CellSetValue(3, 2, CString("7"));
    g.CellSetBackColor(2, 2, RGB(1, 2, 3));
    g.CellSetTextColor(3, 3, RGB(200, 0, 0));
    g.CellSetBorder(2, 3, 15, 1, RGB(0, 0, 255), 1);
    g.CellSetValue(4, 4, CString("merged"));
    g.GridMergeCells(4, 4, 5, 5);
    g.GridSetFreezeTopRows(1);
    g.CellSetMemo(3, 2, CString("note"));
    g.CellSetControl(3, 3,
                     CString("<control controltype = \"checkbox\"  displaystyle = \"2\"  setcheck = \"0\"  "
                             "enablecheck = \"1\" size=\"13\"  align=\"0\"  showtext=\"1\"  "
                             "sidecolor=\"12163461\"  tickcolor=\"1420031\"  bgcolor=\"16448255\"  ></control>"));
    g.CellSetDateType(3, 2, 1);      // a number with the numeric dialog's format
    g.CellSetTextFormat(3, 2,
                        CString("<format datatype=\"numeric\"  separator = \",\"  displayminus = \"1\"  decimal = "
                                "\"2\"  seplen = \"3\"  morethan=\"0.000000\"  morethancolor=\"0\"  lessthan="
                                "\"0.000000\"  lessthancolor=\"255\"  same=\"0.000000\"  samecolor=\"32768\"  "
                                "></format>"));
}

TEST_F(GridPropertiesWine, OtherDialogsClosedWithOkKeepTheTemplate)
{
    const struct {
        const char* caption;
        UINT command;
        int ok;
        LONG row, col;           // the cell clicked first
        LONG r1, c1, r2, c2;     // then the cells selected, when r1 > 0
    } dialogs[] = {
        {"属性", 32771, 1129, 1, 1, 2, 2, 5, 5},   // over the numbers, texts and the merged block
        {"冻结行列", 33017, IDOK, 3, 3, 0, 0, 0, 0},
        {"表格皮肤", 33041, 1129, 3, 3, 0, 0, 0, 0},
        {"表行树属性", 32915, IDOK, 2, 1, 0, 0, 0, 0},   // the tree's root has the focus
        {"图片列表", 33023, 1130, 3, 3, 0, 0, 0, 0},
        {"脚注", 33025, IDOK, 1, 1, 3, 2, 3, 2},
        {"复选框", 32870, IDOK, 1, 1, 3, 3, 3, 3},
        {"格式化数字", 32875, IDOK, 1, 1, 3, 2, 3, 2},
    };
    for (const auto& c : dialogs) {
        SCOPED_TRACE(c.caption);
        const std::string path = TempFile("kivo_grid_props_other.kvx");
        Reader layout;
        ASSERT_TRUE(layout.created);
        RichSheet(layout.grid);
        ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path.c_str()), CString()));

        Designer d("\"" + path + "\"");
        ASSERT_TRUE(d.started);
        HWND doc = nullptr, control = nullptr;
        ASSERT_EQ("", WaitOpened(d, doc, control));
        ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, c.row, c.col)));
        if (c.r1 > 0)
            SelectCells(control, layout.grid, c.r1, c.c1, c.r2, c.c2);
        Pump(300);
        const std::string saved = SaveNow(d, path);
        ASSERT_FALSE(saved.empty());
        ASSERT_FALSE(Marked(doc));

        ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        HWND dialog = d.WaitForDialog();
        ASSERT_NE(nullptr, dialog);
        ASSERT_EQ(c.caption, TextOf(dialog));
        Pump(300);
        ClickMiddle(::GetDlgItem(dialog, c.ok));
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
        Pump(300);
        EXPECT_FALSE(Marked(doc)) << "OK with nothing changed marked the document";
        const std::string after = SaveNow(d, path);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(0, d.Close());
        EXPECT_EQ("", Difference(saved, after));
    }
}
