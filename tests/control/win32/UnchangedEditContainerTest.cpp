// Edits that change nothing, made with real input (SendInput, dispatched by
// the container's own loop) on the real control in the platform's ActiveX
// host: a formula looked at in the editor and left with Enter or Escape
// stays in a waiting cut, so the paste moves its references; numbers with
// many digits, a date and a 30 px row stay bit for bit as they were when
// their edit is cancelled or ends as it began; and the editor of a number
// starts from its exact digits.
#include "ContainerHost.h"
#include "ContainerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace comtest;

namespace {

const DISPID kCellSetValue = 5;
const DISPID kCellSetValueEx = 6;
const DISPID kCellGetValue = 7;
const DISPID kCellGetValueEx = 8;
const DISPID kCellSetControl = 47;
const DISPID kRowSetHeight = 60;
const DISPID kRowGetHeight = 61;
const DISPID kColumnSetControlTree = 82;
const DISPID kCellIsModified = 89;
const DISPID kCellSetTextWrap = 148;
const DISPID kCellGetRectJ = 322;
const DISPID kCellSetFormula = 417;
const DISPID kCellGetFormula = 418;
const DISPID kGridSaveBase64String = 463;

using containerinput::ClickAt;
using containerinput::PressKey;
using containerinput::PressWithModifier;
using containerinput::Settle;

VARIANT Double(double v)
{
    VARIANT x;
    ::VariantInit(&x);
    x.vt = VT_R8;
    x.dblVal = v;
    return x;
}

std::wstring TextOf(IDispatch* ctl, DISPID id, std::vector<VARIANT> args)
{
    std::wstring text;
    CallMethod(ctl, id, std::move(args), &text);
    return text;
}

double NumberOf(IDispatch* ctl, LONG row, LONG col)
{
    VARIANT args[2];
    args[1] = Long(row);
    args[0] = Long(col);
    DISPPARAMS params = {args, nullptr, 2, 0};
    VARIANT result;
    ::VariantInit(&result);
    ctl->Invoke(kCellGetValueEx, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    const double value = result.vt == VT_R8 ? result.dblVal : -999.0;
    ::VariantClear(&result);
    return value;
}

POINT Centre(IDispatch* ctl, LONG row, LONG col)
{
    const LONG left = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(0)});
    const LONG top = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(1)});
    const LONG right = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(2)});
    const LONG bottom = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(3)});
    return POINT{(left + right) / 2, (top + bottom) / 2};
}

void DoubleClickAt(HWND wnd, POINT at)
{
    containerinput::PointerTo(wnd, at);
    for (int i = 0; i < 2; ++i) {
        containerinput::MouseButton(MOUSEEVENTF_LEFTDOWN);
        containerinput::MouseButton(MOUSEEVENTF_LEFTUP);
        Settle(40);
    }
    Settle(150);
}

BOOL CALLBACK FindShownEdit(HWND h, LPARAM l)
{
    char name[32] = {};
    ::GetClassNameA(h, name, sizeof(name));
    if (::lstrcmpiA(name, "Edit") == 0 && ::IsWindowVisible(h)) {
        *reinterpret_cast<HWND*>(l) = h;
        return FALSE;
    }
    return TRUE;
}

// The text of the shown in-place editor, when one is open.
std::string EditorText(HWND grid)
{
    HWND found = nullptr;
    ::EnumChildWindows(grid, FindShownEdit, reinterpret_cast<LPARAM>(&found));
    char text[256] = {};
    if (found != nullptr)
        ::GetWindowTextA(found, text, sizeof(text));
    return text;
}

class UnchangedEditContainer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ax.Start());
        ASSERT_NO_FATAL_FAILURE(ax.Place(0, 0, 620, 460));
        ASSERT_EQ(ax.control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ctl)), S_OK);
        grid = ax.Grid();
        ASSERT_NE(grid, nullptr);
        ::SetForegroundWindow(ax.frame);
        ::SetFocus(grid);
        Settle(100);
    }
    void TearDown() override
    {
        if (ctl != nullptr)
            ctl->Release();
    }
    std::wstring Formula(LONG row, LONG col) { return TextOf(ctl, kCellGetFormula, {Long(row), Long(col)}); }

    AxHost ax;
    IDispatch* ctl = nullptr;
    HWND grid = nullptr;
};

// B2:B3 cut; D2 opened and left with Enter, F2 opened and left with Escape;
// the paste at H10 moves the references of all three formulas that stood at
// the cut.
TEST_F(UnchangedEditContainer, AFormulaLookedAtInTheEditorStaysInTheWaitingCut)
{
    CallMethod(ctl, kCellSetValue, {Long(2), Long(2), Text(L"5")});
    CallMethod(ctl, kCellSetValue, {Long(3), Long(2), Text(L"7")});
    CallMethod(ctl, kCellSetFormula, {Long(2), Long(4), Text(L"=B2*2")});
    CallMethod(ctl, kCellSetFormula, {Long(3), Long(4), Text(L"=SUM(B2:B3)")});
    CallMethod(ctl, kCellSetFormula, {Long(2), Long(6), Text(L"=B2+B3")});
    ASSERT_EQ(L"=B2*2", Formula(2, 4));
    ASSERT_EQ(L"=SUM(B2:B3)", Formula(3, 4));
    ASSERT_EQ(L"=B2+B3", Formula(2, 6));
    Settle(60);

    ClickAt(grid, Centre(ctl, 2, 2));
    PressWithModifier(VK_SHIFT, VK_DOWN);
    PressWithModifier(VK_CONTROL, 'X');

    DoubleClickAt(grid, Centre(ctl, 2, 4));
    EXPECT_EQ("=B2*2", EditorText(grid)) << "the editor did not open on D2's formula";
    PressKey(VK_RETURN);
    DoubleClickAt(grid, Centre(ctl, 2, 6));
    EXPECT_EQ("=B2+B3", EditorText(grid)) << "the editor did not open on F2's formula";
    PressKey(VK_ESCAPE);
    EXPECT_EQ("", EditorText(grid));

    ClickAt(grid, Centre(ctl, 10, 8));
    PressWithModifier(VK_CONTROL, 'V');
    EXPECT_EQ(L"=H10*2", Formula(2, 4));
    EXPECT_EQ(L"=H10+H11", Formula(2, 6));
    EXPECT_EQ(L"=SUM(H10:H11)", Formula(3, 4));
    EXPECT_EQ(L"10", TextOf(ctl, kCellGetValue, {Long(2), Long(4)}));
    EXPECT_EQ(L"12", TextOf(ctl, kCellGetValue, {Long(2), Long(6)}));
}

// Numbers with many digits edited and left without a change, a date cell in
// a 30 px row opened with F2 and left with Escape, Tab and Enter: the saved
// template, the values, the modified marks and the row's height are as they
// were.
TEST_F(UnchangedEditContainer, NumbersDatesAndRowHeightsStayAsTheyWere)
{
    const double values[] = {0.123456789, 0.0000001, 123.4567891};
    for (LONG row = 2; row <= 4; ++row)
        ASSERT_EQ(-1, CallMethod(ctl, kCellSetValueEx, {Long(row), Long(2), Double(values[row - 2])}));
    ASSERT_EQ(-1, CallMethod(ctl, kCellSetControl, {Long(6), Long(6), Text(L"<control controltype=\"datetime\" ></control>")}));
    CallMethod(ctl, kCellSetValue, {Long(6), Long(6), Text(L"2024-02-29")});
    ASSERT_EQ(-1, CallMethod(ctl, kRowSetHeight, {Long(6), Long(30)}));
    Settle(60);
    const std::wstring before = TextOf(ctl, kGridSaveBase64String, {Text(L"")});
    ASSERT_FALSE(before.empty());
    std::vector<LONG> marks;
    for (LONG row = 2; row <= 6; ++row)
        marks.push_back(CallMethod(ctl, kCellIsModified, {Long(row), Long(row == 6 ? 6 : 2)}));

    const char* opened[] = {"0.123456789", "0.0000001", "123.4567891"};
    const WORD ends[] = {VK_ESCAPE, VK_ESCAPE, VK_RETURN};
    for (LONG row = 2; row <= 4; ++row) {
        DoubleClickAt(grid, Centre(ctl, row, 2));
        EXPECT_EQ(opened[row - 2], EditorText(grid)) << "row " << row;
        PressKey(ends[row - 2]);
    }
    for (WORD end : {VK_ESCAPE, VK_TAB, VK_RETURN}) {
        ClickAt(grid, Centre(ctl, 6, 6));
        PressKey(VK_F2);
        Settle(100);
        PressKey(end);
    }
    ClickAt(grid, Centre(ctl, 9, 9));

    for (LONG row = 2; row <= 4; ++row)
        EXPECT_EQ(values[row - 2], NumberOf(ctl, row, 2)) << "row " << row;
    EXPECT_EQ(L"2024-02-29", TextOf(ctl, kCellGetValue, {Long(6), Long(6)}));
    EXPECT_EQ(30, CallMethod(ctl, kRowGetHeight, {Long(6)}));
    for (LONG row = 2; row <= 6; ++row)
        EXPECT_EQ(marks[static_cast<size_t>(row - 2)],
                  CallMethod(ctl, kCellIsModified, {Long(row), Long(row == 6 ? 6 : 2)}))
            << "row " << row;
    EXPECT_TRUE(before == TextOf(ctl, kGridSaveBase64String, {Text(L"")})) << "the saved template changed";
}

// The rule, with real input: every way an edit can end without a change, on
// every kind of cell, leaves the saved template and every modified mark as
// they were, and the waiting cut of B2:B3 pastes at H10 as it does with no
// edit (D2's formula follows it).
TEST_F(UnchangedEditContainer, NoWayOfEndingAnEditWithoutAChangeChangesTheSheet)
{
    struct Kind {
        const char* name;
        LONG row, col;
        bool typesEnterAndTab;   // its editor takes Enter and Tab as text (a new line, a tab)
    };
    const Kind kinds[] = {
        {"text", 2, 3, false},
        {"number 0.123456789", 3, 3, false},
        {"number 0.0000001 in a 30 px row", 4, 3, false},
        {"formula", 2, 4, false},
        {"date", 5, 3, false},
        {"check", 6, 3, false},
        {"combo", 7, 3, false},
        {"tree", 3, 6, false},
        {"rich text", 8, 3, true},
        {"long wrapped text", 9, 3, false},
    };
    enum Way { kEscape, kEnter, kTab, kClickElsewhere, kFocusLost };
    const char* wayNames[] = {"Escape", "Enter", "Tab", "a click on another cell", "the window losing the focus"};
    std::wstring words;
    while (words.size() < 7000)
        words += L"word" + std::to_wstring(words.size() % 97) + L" ";

    for (const Kind& kind : kinds) {
        for (int way = kEscape; way <= kFocusLost; ++way) {
            if (kind.typesEnterAndTab && (way == kEnter || way == kTab))
                continue;
            SCOPED_TRACE(std::string(kind.name) + ", " + wayNames[way]);
            ASSERT_NO_FATAL_FAILURE(ax.Place(0, 0, 600, 400));
            ctl->Release();
            ctl = nullptr;
            ASSERT_EQ(ax.control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ctl)), S_OK);
            grid = ax.Grid();
            ASSERT_NE(grid, nullptr);
            // A window beside the control that takes the focus when clicked.
            HWND other = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 410, 200, 24,
                                           ax.frame, nullptr, nullptr, nullptr);
            ASSERT_NE(other, nullptr);

            CallMethod(ctl, kCellSetValue, {Long(2), Long(2), Text(L"5")});
            CallMethod(ctl, kCellSetValue, {Long(3), Long(2), Text(L"7")});
            CallMethod(ctl, kCellSetFormula, {Long(2), Long(4), Text(L"=B2*2")});
            CallMethod(ctl, kCellSetValue, {Long(2), Long(3), Text(L"text")});
            CallMethod(ctl, kCellSetValueEx, {Long(3), Long(3), Double(0.123456789)});
            CallMethod(ctl, kCellSetValueEx, {Long(4), Long(3), Double(0.0000001)});
            CallMethod(ctl, kRowSetHeight, {Long(4), Long(30)});
            CallMethod(ctl, kCellSetControl, {Long(5), Long(3), Text(L"<control controltype=\"datetime\" ></control>")});
            CallMethod(ctl, kCellSetValue, {Long(5), Long(3), Text(L"2024-02-29")});
            CallMethod(ctl, kCellSetControl, {Long(6), Long(3), Text(L"<control controltype=\"checkbox\" ></control>")});
            CallMethod(ctl, kCellSetValue, {Long(6), Long(3), Text(L"1")});
            CallMethod(ctl, kCellSetControl,
                       {Long(7), Long(3), Text(L"<control controltype=\"combobox\" datasource=\"a\nb\nc\" ></control>")});
            CallMethod(ctl, kCellSetValue, {Long(7), Long(3), Text(L"b")});
            CallMethod(ctl, kColumnSetControlTree, {Long(2), Long(6), Text(L"<control treerow = \"1,2,2,2\" ></control>")});
            CallMethod(ctl, kCellSetValueEx, {Long(2), Long(6), Double(3)});
            CallMethod(ctl, kCellSetValueEx, {Long(3), Long(6), Double(0)});
            CallMethod(ctl, kCellSetValueEx, {Long(4), Long(6), Double(5)});
            CallMethod(ctl, kCellSetValue, {Long(5), Long(6), Text(L"txt")});
            CallMethod(ctl, kCellSetControl, {Long(8), Long(3), Text(L"<control controltype = \"superedit\" ></control>")});
            CallMethod(ctl, kCellSetValue, {Long(8), Long(3), Text(L"rich")});
            CallMethod(ctl, kCellSetTextWrap, {Long(9), Long(3), Short(1)});
            CallMethod(ctl, kCellSetValue, {Long(9), Long(3), Text(words.c_str())});
            ASSERT_EQ(L"=B2*2", Formula(2, 4));
            ::SetForegroundWindow(ax.frame);
            ::SetFocus(grid);
            Settle(60);

            ClickAt(grid, Centre(ctl, 2, 2));
            PressWithModifier(VK_SHIFT, VK_DOWN);
            PressWithModifier(VK_CONTROL, 'X');

            const std::wstring before = TextOf(ctl, kGridSaveBase64String, {Text(L"")});
            ASSERT_FALSE(before.empty());
            std::vector<LONG> marks;
            for (const Kind& k : kinds)
                marks.push_back(CallMethod(ctl, kCellIsModified, {Long(k.row), Long(k.col)}));

            // F2 opens the editor of every kind that has one.
            ClickAt(grid, Centre(ctl, kind.row, kind.col));
            PressKey(VK_F2);
            Settle(150);
            switch (way) {
            case kEscape:
                PressKey(VK_ESCAPE);
                break;
            case kEnter:
                PressKey(VK_RETURN);
                break;
            case kTab:
                PressKey(VK_TAB);
                break;
            case kClickElsewhere:
                ClickAt(grid, Centre(ctl, 12, 8));
                break;
            case kFocusLost:
                ClickAt(other, POINT{20, 10});
                break;
            }
            Settle(150);
            // Tab moves between a date editor's own fields: the click that
            // follows ends that edit.
            ClickAt(grid, Centre(ctl, 12, 9));

            EXPECT_TRUE(before == TextOf(ctl, kGridSaveBase64String, {Text(L"")})) << "the saved template changed";
            for (size_t i = 0; i < marks.size(); ++i)
                EXPECT_EQ(marks[i], CallMethod(ctl, kCellIsModified, {Long(kinds[i].row), Long(kinds[i].col)}))
                    << kinds[i].name;
            ClickAt(grid, Centre(ctl, 10, 8));
            PressWithModifier(VK_CONTROL, 'V');
            EXPECT_EQ(L"=H10*2", Formula(2, 4));
        }
    }
}

}  // namespace
