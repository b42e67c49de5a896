// In the platform's ActiveX host window, CellSetTextWrap makes the row as
// tall as the wrapped text: the text is drawn over several lines, all of
// them inside the row, with no empty line below the last; a cell of a
// million characters does the same and paints.
#include "ContainerHost.h"
#include "ContainerInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace comtest;

namespace {

const DISPID kCellSetValue = 5;
const DISPID kCellSetTextWrap = 148;
const DISPID kCellGetRectJ = 322;

struct Ink {
    int top = -1;      // first and last pixel row with dark pixels, or -1
    int bottom = -1;
};

// The dark (text) pixels inside a rectangle of the grid window, a few
// pixels in from its edges so that grid lines do not count.
Ink DarkRows(HWND grid, const RECT& cell)
{
    Ink ink;
    HDC dc = ::GetDC(grid);
    for (int y = cell.top + 2; y <= cell.bottom - 2; ++y) {
        for (int x = cell.left + 3; x <= cell.right - 3; ++x) {
            const COLORREF c = ::GetPixel(dc, x, y);
            if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) {
                if (ink.top < 0)
                    ink.top = y;
                ink.bottom = y;
                break;
            }
        }
    }
    ::ReleaseDC(grid, dc);
    return ink;
}

RECT CellRect(IDispatch* ctl, LONG row, LONG col)
{
    RECT rc;
    rc.left = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(0)});
    rc.top = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(1)});
    rc.right = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(2)});
    rc.bottom = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(3)});
    return rc;
}

// The control in the host window, 600 x 440: its automation object and its
// grid window.
void OpenGrid(AxHost& ax, IDispatch*& ctl, HWND& grid)
{
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    ASSERT_NO_FATAL_FAILURE(ax.Place(0, 0, 600, 440));
    ASSERT_EQ(ax.control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ctl)), S_OK);
    grid = ax.Grid();
    ASSERT_NE(grid, nullptr);
}

}  // namespace

TEST(CellWrapContainer, WrappingMakesTheRowAsTallAsTheText)
{
    AxHost ax;
    IDispatch* ctl = nullptr;
    HWND grid = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenGrid(ax, ctl, grid));

    // A sentence far wider than its column, in a cell away from the
    // selection frame.
    const LONG row = 4, col = 2;
    ASSERT_EQ(CallMethod(ctl, kCellSetValue,
                         {Long(row), Long(col), Text(L"wrapped words fill this narrow cell over several lines of text")}),
              -1);
    const RECT before = CellRect(ctl, row, col);
    const int oneLine = before.bottom - before.top + 1;
    ASSERT_GT(oneLine, 5);
    ::RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const Ink single = DarkRows(grid, before);
    ASSERT_GE(single.top, 0) << "the text is not drawn";

    ASSERT_EQ(CallMethod(ctl, kCellSetTextWrap, {Long(row), Long(col), Short(1)}), -1);
    Pump();
    const RECT after = CellRect(ctl, row, col);
    const int height = after.bottom - after.top + 1;
    EXPECT_EQ(after.top, before.top);
    EXPECT_GT(height, 2 * oneLine);
    ::RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const Ink wrapped = DarkRows(grid, after);
    const int lineInk = single.bottom - single.top + 1;
    // Several lines of text from the top of the row ...
    EXPECT_GT(wrapped.bottom - wrapped.top + 1, 2 * lineInk);
    EXPECT_LT(wrapped.top - after.top, oneLine);
    // ... down to its bottom: the last line is inside the row and no empty
    // line is left under it.
    EXPECT_LT(after.bottom - wrapped.bottom, oneLine);
    const Ink below = DarkRows(grid, CellRect(ctl, row + 1, col));
    EXPECT_LT(below.top, 0) << "text spills into the next row";

    ctl->Release();
}

// A cell of more than a million characters in one paragraph: CellSetTextWrap
// fits its row to its lines, the call returns, and the window paints the
// cell with text from its top down to the window's bottom. The text is one
// unit (Chinese, words and punctuation, ending in a blank) repeated; its
// column is first fitted to the unit alone, so each line holds exactly one
// copy and the row is a line's height times the copies. The times are
// printed for the record, never checked.
TEST(CellWrapContainer, AMillionCharacterCellFitsItsRowAndPaints)
{
    const DISPID kRowGetHeight = 61;
    const DISPID kGridAutoSizeCol = 100;
    AxHost ax;
    IDispatch* ctl = nullptr;
    HWND grid = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenGrid(ax, ctl, grid));

    const LONG col = 2;
    const std::wstring unit = L"中文表格的自动折行，wrapped words (of a note) 中文表格。 ";
    ASSERT_EQ(CallMethod(ctl, kCellSetValue, {Long(1), Long(col), Text(unit.c_str())}), -1);
    ASSERT_EQ(CallMethod(ctl, kGridAutoSizeCol, {Long(col)}), -1);
    const wchar_t* const lines[] = {L"x", L"x\r\ny"};
    for (LONG row = 2; row <= 3; ++row) {
        ASSERT_EQ(CallMethod(ctl, kCellSetValue, {Long(row), Long(col), Text(lines[row - 2])}), -1);
        ASSERT_EQ(CallMethod(ctl, kCellSetTextWrap, {Long(row), Long(col), Short(1)}), -1);
    }
    std::wstring big;
    long long copies = 0;
    while (big.size() < 1000000) {
        big += unit;
        ++copies;
    }
    ASSERT_EQ(CallMethod(ctl, kCellSetValue, {Long(4), Long(col), Text(big.c_str())}), -1);
    const DWORD wrapStart = ::GetTickCount();
    ASSERT_EQ(CallMethod(ctl, kCellSetTextWrap, {Long(4), Long(col), Short(1)}), -1);
    const DWORD wrapTime = ::GetTickCount() - wrapStart;

    const LONG h1 = CallMethod(ctl, kRowGetHeight, {Long(2)});
    const LONG h2 = CallMethod(ctl, kRowGetHeight, {Long(3)});
    const LONG hb = CallMethod(ctl, kRowGetHeight, {Long(4)});
    const LONG line = h2 - h1;
    const LONG margin = h1 - line;
    ASSERT_GT(line, 5);
    EXPECT_EQ(copies * line, static_cast<long long>(hb - margin));

    const DWORD paintStart = ::GetTickCount();
    ::RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const DWORD paintTime = ::GetTickCount() - paintStart;
    Pump();
    RECT client;
    ::GetClientRect(grid, &client);
    RECT cell = CellRect(ctl, 4, col);
    ASSERT_LT(cell.top, client.bottom - 4 * line) << "the long cell shows";
    cell.bottom = std::min<LONG>(cell.bottom, client.bottom - 1);
    const Ink ink = DarkRows(grid, cell);
    EXPECT_GE(ink.top, 0) << "the text is not drawn";
    EXPECT_LT(ink.top - cell.top, 2 * line);
    EXPECT_GT(ink.bottom, client.bottom - 3 * line) << "the text stops above the window's bottom";
    std::printf("CellSetTextWrap of %u characters: %lu ms; a paint of the window: %lu ms\n",
                static_cast<unsigned>(big.size()), static_cast<unsigned long>(wrapTime),
                static_cast<unsigned long>(paintTime));
    ctl->Release();
}

// The in-place editor of a wrapped cell wraps its text as the cell does: a
// short text is wrapped by the system's control, a long one opens at once
// cut into lines of the editor's width. A text of a million characters, and
// a long text in a cell that does not wrap, keep their lines, scrolled
// sideways, and a line too long for the system's control to place its
// caret in is cut. Whatever the text (words, tabs, Chinese, lines ending
// in CR LF or LF alone), the caret is put at its end and shows in the
// editor, and so does what is typed there; the editor gives the cell the
// whole text back on Return, with what was typed at its end and start and no
// break the editor added, and Escape leaves the cell as it was. The times
// are printed for the record, never checked.
TEST(CellWrapContainer, ALongWrappedTextOpensItsEditorAndTakesTyping)
{
    const DISPID kCellGetValue = 7;
    const DISPID kColumnSetWidth = 62;
    struct Case {
        const char* name;
        const wchar_t* unit;
        size_t length;        // characters of the unit repeated
        bool wrapped;         // the cell wraps its text
        bool wrapsInEditor;
        LONG columnWidth;     // 0: as it is
    };
    const wchar_t* const words = L"wrapped words (of a note) in a cell. ";
    const Case cases[] = {
        {"short", words, 200, true, true, 0},
        {"just over the system editor's wrapping", words, 4200, true, true, 0},
        {"7,000 characters in a 300 px column", words, 7000, true, true, 300},
        {"tab-separated words", L"tabbed\twords\tin\ta\tcell\t", 7000, true, true, 300},
        {"Chinese words", L"\x6587\x5b57\x8bcd\x8bed mixed words ", 7000, true, true, 300},
        {"LF-only lines, wrapped", L"a line that ends in a line feed alone\n", 6000, true, true, 300},
        {"a million characters", words, 1000000, true, false, 0},
        {"a million characters in a 300 px column", words, 1000000, true, false, 300},
        {"not wrapped, past the system editor's own limit", words, 40000, false, false, 0},
        {"not wrapped, LF-only lines", L"a line that ends in a line feed alone\n", 6000, false, false, 0},
        {"a million characters in short lines", L"a short line\r\n", 1000000, false, false, 0},
    };
    // The text without line breaks: what the editor shows may add some.
    const auto withoutBreaks = [](std::wstring text) {
        text.erase(std::remove_if(text.begin(), text.end(), [](wchar_t ch) { return ch == L'\r' || ch == L'\n'; }),
                   text.end());
        return text;
    };
    const auto editorText = [](HWND editor) {
        std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(editor)) + 1, L'\0');
        text.resize(static_cast<size_t>(::GetWindowTextW(editor, &text[0], static_cast<int>(text.size()))));
        return text;
    };
    // Whether the character at index (or the caret before it) shows in the
    // editor: the point the editor places it at lies in the part of its
    // client area that the grid shows, and the editor finds that character
    // there (the control answers the low 16 bits of its index).
    const auto showsAt = [](HWND grid, HWND editor, int index, POINT pt) {
        RECT client, seen;
        ::GetClientRect(editor, &client);
        ::GetClientRect(grid, &seen);
        ::MapWindowPoints(grid, editor, reinterpret_cast<POINT*>(&seen), 2);
        ::IntersectRect(&seen, &seen, &client);
        if (!::PtInRect(&seen, pt))
            return false;
        const LRESULT found = ::SendMessageW(editor, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y));
        return LOWORD(found) == (index & 0xFFFF);
    };
    const auto charShows = [&](HWND grid, HWND editor, int index) {
        const LRESULT at = ::SendMessageW(editor, EM_POSFROMCHAR, index, 0);
        const POINT pt = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
        return at != -1 && showsAt(grid, editor, index, pt);
    };
    const auto caretShows = [&](HWND grid, HWND editor) {
        DWORD start = 0, caret = 0;
        ::SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&caret));
        POINT pt = {-1, -1};
        return ::GetCaretPos(&pt) && showsAt(grid, editor, static_cast<int>(caret), pt);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AxHost ax;
        IDispatch* ctl = nullptr;
        HWND grid = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenGrid(ax, ctl, grid));
        std::wstring text;
        while (text.size() < c.length)
            text += c.unit;
        const LONG row = 2, col = 2;
        if (c.columnWidth > 0) {
            ASSERT_EQ(CallMethod(ctl, kColumnSetWidth, {Long(col), Long(c.columnWidth)}), -1);
        }
        ASSERT_EQ(CallMethod(ctl, kCellSetValue, {Long(row), Long(col), Text(text.c_str())}), -1);
        if (c.wrapped) {
            ASSERT_EQ(CallMethod(ctl, kCellSetTextWrap, {Long(row), Long(col), Short(1)}), -1);
        }
        ::SetForegroundWindow(ax.frame);
        ::SetFocus(grid);
        containerinput::Settle(100);

        // A double-click opens the editor with the caret at the text's end.
        const RECT rc = CellRect(ctl, row, col);
        const POINT at = {(rc.left + rc.right) / 2, rc.top + 5};
        const auto openEditor = [&] {
            const DWORD start = ::GetTickCount();
            containerinput::PointerTo(grid, at);
            for (int click = 0; click < 2; ++click) {
                containerinput::MouseButton(MOUSEEVENTF_LEFTDOWN);
                containerinput::MouseButton(MOUSEEVENTF_LEFTUP);
            }
            containerinput::Settle(200);
            return ::GetTickCount() - start;
        };
        const DWORD opened = openEditor();
        HWND editor = ::FindWindowExW(grid, nullptr, L"Edit", nullptr);
        ASSERT_NE(editor, nullptr) << "no editor opened";
        const LONG style = ::GetWindowLongW(editor, GWL_STYLE);
        EXPECT_EQ(c.wrapsInEditor, (style & ES_AUTOHSCROLL) == 0);
        const std::wstring shown = editorText(editor);
        EXPECT_TRUE(withoutBreaks(shown) == withoutBreaks(text)) << "the editor does not show the text";
        const int end = static_cast<int>(shown.size());
        EXPECT_TRUE(caretShows(grid, editor)) << "the caret is not in the editor";

        // What is typed at the end shows where it is typed.
        containerinput::TypeText("q");
        containerinput::Settle(50);
        const std::wstring typed = editorText(editor);
        ASSERT_EQ(end + 1, static_cast<int>(typed.size()));
        EXPECT_EQ(L'q', typed.back());
        EXPECT_TRUE(charShows(grid, editor, end)) << "the typed character is not in the editor";
        EXPECT_TRUE(caretShows(grid, editor)) << "the caret is not in the editor after typing";

        // And at the start.
        containerinput::PressKey(VK_HOME);
        containerinput::TypeText("p");
        containerinput::Settle(50);
        EXPECT_TRUE(charShows(grid, editor, 0)) << "the character typed at the start is not in the editor";
        EXPECT_TRUE(caretShows(grid, editor)) << "the caret is not in the editor after typing at the start";

        containerinput::PressKey(VK_RETURN);
        containerinput::Settle(100);
        EXPECT_EQ(nullptr, ::FindWindowExW(grid, nullptr, L"Edit", nullptr)) << "the editor stays open";
        std::wstring value;
        CallMethod(ctl, kCellGetValue, {Long(row), Long(col)}, &value);
        EXPECT_TRUE(value == L"p" + text + L"q") << "the cell does not hold the typed text";

        // Escape gives the cell back what it held, whatever was typed. Return
        // moved down (and the grid may have scrolled past the tall cell):
        // Up comes back to it and F2 opens its editor.
        containerinput::PressKey(VK_UP);
        containerinput::PressKey(VK_F2);
        containerinput::Settle(200);
        editor = ::FindWindowExW(grid, nullptr, L"Edit", nullptr);
        ASSERT_NE(nullptr, editor) << "no editor opened again";
        EXPECT_TRUE(withoutBreaks(editorText(editor)) == withoutBreaks(L"p" + text + L"q"))
            << "the editor opened again on another text";
        containerinput::TypeText("w");
        const DWORD escapeStart = ::GetTickCount();
        containerinput::PressKey(VK_ESCAPE);
        const DWORD escaped = ::GetTickCount() - escapeStart;
        EXPECT_EQ(nullptr, ::FindWindowExW(grid, nullptr, L"Edit", nullptr)) << "Escape leaves the editor open";
        CallMethod(ctl, kCellGetValue, {Long(row), Long(col)}, &value);
        EXPECT_TRUE(value == L"p" + text + L"q") << "Escape changed the cell";
        std::printf("%s: the editor opened in %lu ms, Escape took %lu ms\n", c.name,
                    static_cast<unsigned long>(opened), static_cast<unsigned long>(escaped));
        ctl->Release();
    }
}

