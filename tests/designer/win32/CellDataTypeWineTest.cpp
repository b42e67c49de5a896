// KivoDesigner.exe with the real mouse and keys: "数据类型" on the "属性"
// dialog turns texts into numbers and back without losing a 0, refuses texts
// whose value no double holds (and says how many), and a 0 typed into a
// number cell that held nothing is kept. The template is read back by a
// control of the test's own after each save.
#include "designer/win32/DesignerDriver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace designerwine;

namespace {

class CellDataTypeWine : public DesignerProgramBase {
protected:
    void TearDown() override { ReleaseModifiers(); }
};

// Opens "属性" over the selection, picks a data-type radio button (1003
// "字符串", 1004 "数值") and presses OK; answers the text of the message box
// that follows, "" when none shows.
std::string ApplyDataType(Designer& d, int radio)
{
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32771, 0), 0);   // 属性
    HWND dialog = d.WaitForDialog();
    if (dialog == nullptr)
        return "(no dialog)";
    Pump(300);
    HWND button = ChildById(dialog, radio);
    if (button == nullptr)
        return "(no radio button)";
    ClickMiddle(button);
    ClickMiddle(::GetDlgItem(dialog, 1129));   // 确定
    // A message, when there is one, shows over the dialog before it closes.
    HWND box = nullptr;
    WaitFor([&] {
        for (HWND w : TopWindows(d.pi.dwProcessId, "#32770"))
            if (w != dialog)
                box = w;
        return box != nullptr || !::IsWindow(dialog);
    });
    std::string said;
    if (box != nullptr) {
        for (HWND s : Children(box, "Static"))
            said += TextOf(s);
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    if (!WaitFor([&] { return !::IsWindow(dialog); }))
        return "(the dialog stays)";
    return said;
}

struct Saved {
    LONG type;
    std::string text;
    double value;
};

Saved CellIn(CGridControlWnd& grid, LONG row, LONG col)
{
    return Saved{grid.CellGetDataType(row, col), grid.CellGetValue(row, col).Str(), grid.CellGetValueEx(row, col)};
}

}  // namespace

// Column B holds texts; C2 is a number cell that holds nothing. A 0 typed
// into C2, then "数值" over B2:B8: the zeros and 1e308 become numbers, the
// texts beyond a double's range stay texts and the message counts them;
// then "字符串" over B2:C8 gives every number back as its text, 0 as "0".
TEST_F(CellDataTypeWine, DataTypeKeepsZerosAndRefusesWhatNoDoubleHolds)
{
    const std::string path = TempFile("kivo_designer_data_type.kvx");
    const struct {
        const char* text;
        Saved asNumber;   // after "数值"
        const char* asText;   // after "字符串"
    } cells[] = {
        {"0", {1, "", 0.0}, "0"},
        {"-0", {1, "", 0.0}, "0"},
        {"0.0", {1, "", 0.0}, "0"},
        {"1e400", {0, "1e400", 0.0}, "1e400"},
        {"1e-400", {0, "1e-400", 0.0}, "1e-400"},
        {"1e308", {1, "", 1e308}, "1e+308"},
        {"  12", {1, "", 12.0}, "12"},
    };
    const LONG first = 2;
    const LONG last = first + static_cast<LONG>(sizeof(cells) / sizeof(cells[0])) - 1;
    Reader layout;
    ASSERT_TRUE(layout.created);
    layout.grid.RowSetCount(12);
    layout.grid.ColumnSetCount(8);
    for (LONG r = first; r <= last; ++r)
        layout.grid.CellSetValue(r, 2, CString(cells[r - first].text));
    ASSERT_EQ(1, layout.grid.CellSetDateType(2, 3, 1));
    ASSERT_EQ(1, layout.grid.GridSaveFile(CString(path.c_str()), CString()));

    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    HWND doc = nullptr, control = nullptr;
    ASSERT_EQ("", WaitOpened(d, doc, control));
    ASSERT_TRUE(ClickIntoGrid(d, control, CellPoint(layout.grid, 2, 3)));
    TypeText("0");
    Press(VK_RETURN);
    Pump(300);

    SelectCells(control, layout.grid, first, 2, last, 2);
    EXPECT_EQ("2 个单元格的内容不是数值, 仍保留为字符串!", ApplyDataType(d, 1004));
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57603, 0), 0);   // Ctrl+S
    ASSERT_TRUE(WaitFor([&] { return !Marked(doc); }, 5000));
    {
        Reader back;
        ASSERT_TRUE(back.created);
        ASSERT_EQ(1, back.grid.GridOpenFile(CString(path.c_str()), CString()));
        for (LONG r = first; r <= last; ++r) {
            SCOPED_TRACE(cells[r - first].text);
            const Saved got = CellIn(back.grid, r, 2);
            EXPECT_EQ(cells[r - first].asNumber.type, got.type);
            EXPECT_EQ(cells[r - first].asNumber.text, got.text);
            EXPECT_EQ(cells[r - first].asNumber.value, got.value);
        }
        EXPECT_EQ(1, back.grid.CellGetDataType(2, 3)) << "the typed 0";
    }

    SelectCells(control, layout.grid, first, 2, last, 3);
    EXPECT_EQ("", ApplyDataType(d, 1003));
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57603, 0), 0);
    ASSERT_TRUE(WaitFor([&] { return !Marked(doc); }, 5000));
    d.Close();

    Reader back;
    ASSERT_TRUE(back.created);
    ASSERT_EQ(1, back.grid.GridOpenFile(CString(path.c_str()), CString()));
    for (LONG r = first; r <= last; ++r) {
        SCOPED_TRACE(cells[r - first].text);
        EXPECT_EQ(0, back.grid.CellGetDataType(r, 2));
        EXPECT_EQ(cells[r - first].asText, back.grid.CellGetValue(r, 2).Str());
    }
    EXPECT_EQ(0, back.grid.CellGetDataType(2, 3));
    EXPECT_EQ("0", back.grid.CellGetValue(2, 3).Str()) << "the typed 0";
    EXPECT_EQ("", back.grid.CellGetValue(3, 3).Str()) << "a cell that held nothing";
}
