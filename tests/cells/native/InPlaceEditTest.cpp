// The in-place editor driven through its messages on the host build: keys
// that end the edit, the end-of-edit record, the host seeing (and rewriting)
// characters, numeric filtering, growing with the text, and its lifetime.
#include "cells/InPlaceEdit.h"

#include "platform/DC.h"
#include "platform/System.h"
#include "platform/headless/Headless.h"
#include "cells/WidgetTestWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cellstest::EndOfEdit;
using cellstest::FakeGrid;
using cellstest::RecordingControl;

namespace {

const COLORREF kBack = RGB(255, 255, 200);
const COLORREF kText = RGB(0, 0, 128);
const UINT kEditId = 8;
// The key message lParam: repeat count 1 in the low word and 0x4D in the high word. The
// leaving-key test checks that the grid receives it unchanged.
const LPARAM kKeyFlags = MAKELPARAM(1, 0x4D);

// Knows when it is deleted.
class TrackedEdit : public CInPlaceEdit {
public:
    // The flag must outlive the object. It lets a test see that the editor was deleted after the
    // test no longer holds a pointer to it.
    explicit TrackedEdit(bool* deleted) : m_deleted(deleted) {}
    ~TrackedEdit() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

// The RecordingControl records each word the editor shows to the host and may rewrite it through
// control.rewrite. The FakeGrid records the keys passed to it and each end-of-edit report.
class InPlaceEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless::Reset();
        ASSERT_TRUE(cellstest::OpenControlAndGrid(control, grid));
    }

    void TearDown() override
    {
        // Tests that discard the editor themselves, or hand it ownership of itself, set edit to
        // null before this runs.
        CInPlaceEdit::Discard(edit);
        edit = nullptr;
        // Releases the Ctrl key that some tests leave held through Headless::SetKeyDown.
        Headless::ReleaseAllKeys();
    }

    // Opens an editor on cell (3, 4) and delivers the posted first character.
    void Open(const char* text, UINT firstChar, const InPlaceEditOptions& options = InPlaceEditOptions(),
              const CRect& rect = CRect(50, 40, 150, 60), CInPlaceEdit* object = nullptr)
    {
        // A test may pass its own object, such as a TrackedEdit; otherwise a plain CInPlaceEdit is
        // used.
        edit = object != nullptr ? object : new CInPlaceEdit;
        ASSERT_TRUE(edit->Create(&grid, rect, 0, kEditId, 3, 4, CString(text), firstChar, kBack, kText, options));
        // Without the pump, the text and selection checks would see the editor before its first
        // character arrived.
        PlatformPumpMessages();
    }

    std::string Text() const
    {
        CString text;
        edit->GetWindowText(text);
        return text.Str();
    }

    // Key and Type send directly to the editor window, so every effect, including the end of the
    // edit, has happened when they return.
    void Key(UINT vk) { edit->SendMessage(WM_KEYDOWN, vk, kKeyFlags); }
    void Type(UINT ch) { edit->SendMessage(WM_CHAR, ch, 1); }
    void Type(const char* text)
    {
        // The cast through unsigned char keeps bytes of 0x80 and above from being sign-extended
        // into huge UINT codes.
        for (const char* p = text; *p; ++p)
            Type(static_cast<unsigned char>(*p));
    }

    // The grid's client rectangle of the editor window.
    CRect WindowRect() const
    {
        CRect rect;
        edit->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates; they are turned into grid client coordinates to
        // compare with the rectangles given to Open.
        grid.ScreenToClient(&rect);
        return rect;
    }

    RecordingControl control;
    FakeGrid grid;
    CInPlaceEdit* edit = nullptr;
};

// One key case: the text, the selection before the key, whether Ctrl is held, and the
// exit-on-arrows setting.
struct KeyCase {
    const char* name;
    const char* text;
    int selStart, selEnd;
    UINT key;
    bool ctrl;
    bool exitOnArrows;
    bool leaves;           // passed to the grid, which ends the edit
    int expStart, expEnd;  // the selection afterwards when the edit goes on
};

}  // namespace

TEST_F(InPlaceEditTest, KeysThatLeaveTheCellGoToTheGridAndEndTheEdit)
{
    // Up, Down, Page Up, Page Down and Enter always leave. Left, Right, Home and End leave only
    // when the caret can go no further that way, or when the whole text is selected. Otherwise
    // they move the caret, unless Ctrl or exit-on-arrows is set. For example, with "abcd" and
    // selection 0..1, Right first collapses the selection to 1 and then steps to 2.
    const std::vector<KeyCase> cases = {
        {"Page Up", "abc", 1, 1, VK_PRIOR, false, false, true, 0, 0},
        {"Page Down", "abc", 1, 1, VK_NEXT, false, false, true, 0, 0},
        {"Up", "abc", 1, 1, VK_UP, false, false, true, 0, 0},
        {"Down", "abc", 1, 1, VK_DOWN, false, false, true, 0, 0},
        {"Enter", "abc", 1, 1, VK_RETURN, false, false, true, 0, 0},
        {"Right at the end", "abc", 3, 3, VK_RIGHT, false, false, true, 0, 0},
        {"Right with the whole text selected", "abc", 0, 3, VK_RIGHT, false, false, true, 0, 0},
        {"Right in the middle moves the caret", "abc", 1, 1, VK_RIGHT, false, false, false, 2, 2},
        {"Right collapses a selection to its end, then steps", "abcd", 0, 1, VK_RIGHT, false, false, false, 2, 2},
        {"End at the end", "abc", 3, 3, VK_END, false, false, true, 0, 0},
        {"End in the middle moves the caret to the end", "abc", 1, 1, VK_END, false, false, false, 3, 3},
        {"Left at the start", "abc", 0, 0, VK_LEFT, false, false, true, 0, 0},
        {"Left with the whole text selected", "abc", 0, 3, VK_LEFT, false, false, true, 0, 0},
        {"Left in the middle moves the caret", "abc", 2, 2, VK_LEFT, false, false, false, 1, 1},
        {"Home at the start", "abc", 0, 0, VK_HOME, false, false, true, 0, 0},
        {"Home in the middle moves the caret to 0", "abc", 2, 2, VK_HOME, false, false, false, 0, 0},
        {"Left in the middle with arrow exit", "abc", 2, 2, VK_LEFT, false, true, true, 0, 0},
        {"Right in the middle with Ctrl", "abc", 1, 1, VK_RIGHT, true, false, true, 0, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh editor opened by mouse, and its selection is then set explicitly.
        Open(c.text, CInPlaceEdit::kStartByMouse);
        edit->SetExitOnArrows(c.exitOnArrows);
        edit->SetSel(c.selStart, c.selEnd);
        Headless::SetKeyDown(VK_CONTROL, c.ctrl);
        // The records are cleared so that each case sees only its own key.
        grid.keys.clear();
        grid.ends.clear();
        control.words.clear();

        Key(c.key);

        EXPECT_TRUE(control.words.empty()) << "navigation keys are not shown to the host";
        if (c.leaves) {
            // A leaving key reaches the grid once, with its original wParam and lParam. It also
            // produces one end record that carries the key and the text unchanged.
            ASSERT_EQ(1u, grid.keys.size());
            EXPECT_EQ(static_cast<WPARAM>(c.key), grid.keys[0].wParam);
            EXPECT_EQ(kKeyFlags, grid.keys[0].lParam);
            ASSERT_EQ(1u, grid.ends.size());
            EXPECT_EQ(static_cast<LPARAM>(c.key), grid.ends[0].key);
            EXPECT_EQ(std::string(c.text), grid.ends[0].text);
            EXPECT_FALSE(IsWindow(grid.ends[0].hwndFrom)) << "the editor closes its window";
        } else {
            // A key that stays only moves the caret: nothing goes to the grid and the text is
            // unchanged.
            EXPECT_TRUE(grid.keys.empty());
            EXPECT_TRUE(grid.ends.empty());
            int start = -1, end = -1;
            edit->GetSel(start, end);
            EXPECT_EQ(c.expStart, start);
            EXPECT_EQ(c.expEnd, end);
            EXPECT_EQ(std::string(c.text), Text());
        }
        Headless::SetKeyDown(VK_CONTROL, false);
        // The object is still the test's to discard even when its window has already closed.
        CInPlaceEdit::Discard(edit);
        edit = nullptr;
        // Puts the focus back on the grid before the next case opens an editor.
        grid.SetFocus();
    }
}

TEST_F(InPlaceEditTest, OtherKeysAreShownToTheHostWhoseAnswerIsNotUsed)
{
    Open("abc", CInPlaceEdit::kStartByMouse);
    edit->SetSel(1, 1);
    // The host answers every key with VK_END; the delete below shows that this answer is ignored.
    control.rewrite = [](UINT, DWORD) { return static_cast<DWORD>(VK_END); };
    Key(VK_DELETE);
    ASSERT_EQ(1u, control.words.size());
    EXPECT_EQ(1030u, control.words[0].message);
    EXPECT_EQ(static_cast<DWORD>(VK_DELETE), control.words[0].word);
    EXPECT_EQ(1, control.words[0].lParam);
    // With the caret at 1 in "abc", Delete removes the 'b' and leaves "ac".
    EXPECT_EQ("ac", Text()) << "the edit deletes, whatever the host answered";

    // Ctrl+Enter stays in the editor and is shown to the host.
    control.words.clear();
    control.rewrite = nullptr;
    // Ctrl stays held for the rest of the test; TearDown releases it.
    Headless::SetKeyDown(VK_CONTROL, true);
    Key(VK_RETURN);
    ASSERT_EQ(1u, control.words.size());
    EXPECT_EQ(static_cast<DWORD>(VK_RETURN), control.words[0].word);
    EXPECT_TRUE(grid.keys.empty());
    EXPECT_TRUE(grid.ends.empty());
}

TEST_F(InPlaceEditTest, TabAndEscEndTheEditWithTheirKey)
{
    const struct {
        const char* name;
        UINT ch;
        const char* expectedText;
        // An Esc adds kCellEditMaskUnchanged to the mask, because the initial text was restored.
        UINT expectedMask;   // an end that changed nothing says so
    } cases[] = {
        {"Tab keeps the typed text", VK_TAB, "abxy", 5u},
        {"Esc puts the initial text back", VK_ESCAPE, "ab", 5u | kCellEditMaskUnchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid.ends.clear();
        Open("ab", CInPlaceEdit::kStartByMouse);
        // The handle is kept because the end of the edit destroys the window; it is compared with
        // hwndFrom and checked with IsWindow afterwards.
        const HWND editor = edit->GetSafeHwnd();
        Type("xy");
        ASSERT_EQ("abxy", Text());

        // Tab and Esc arrive as characters, not as key downs.
        Type(c.ch);

        ASSERT_EQ(1u, grid.ends.size());
        const EndOfEdit& end = grid.ends[0];
        EXPECT_EQ(editor, end.hwndFrom);
        EXPECT_EQ(static_cast<UINT_PTR>(kEditId), end.idFrom);
        EXPECT_EQ(-106, end.code);
        EXPECT_EQ(c.expectedMask, end.mask);
        EXPECT_EQ(3, end.row);
        EXPECT_EQ(4, end.column);
        EXPECT_EQ(std::string(c.expectedText), end.text);
        EXPECT_EQ(static_cast<LPARAM>(c.ch), end.key);
        // GetLastChar still reports the ending character after the window has closed.
        EXPECT_EQ(static_cast<UINT>(c.ch), edit->GetLastChar());
        EXPECT_FALSE(IsWindow(editor));
        // Ending the edit hands the focus back to the grid.
        EXPECT_EQ(grid.GetSafeHwnd(), CWnd::GetFocus()->GetSafeHwnd());
        CInPlaceEdit::Discard(edit);
        edit = nullptr;
        grid.SetFocus();
    }
}

TEST_F(InPlaceEditTest, TheHostSeesEveryCharacterAndMayRewriteIt)
{
    Open("", CInPlaceEdit::kStartByMouse);
    // Only message 1072 with the word 'a' is rewritten, so "ax" becomes "bx". 'x' is shown to the
    // host but left as it is.
    control.rewrite = [](UINT message, DWORD word) { return message == 1072 && word == 'a' ? DWORD('b') : word; };
    Type("ax");
    EXPECT_EQ("bx", Text());
    ASSERT_EQ(2u, control.words.size());
    EXPECT_EQ(1072u, control.words[0].message);
    EXPECT_EQ(DWORD('a'), control.words[0].word);
    EXPECT_EQ(1, control.words[0].lParam);
    EXPECT_EQ(DWORD('x'), control.words[1].word);

    // An IME character goes to the host with its own lParam, and the plain
    // character typed after it is still shown to the host. A two-byte
    // character typed as its two bytes is shown once, whole.
    control.words.clear();
    // The IME character's lParam reaches the host unchanged. Its high byte is inserted first, then
    // its low byte.
    EXPECT_EQ(1, edit->SendMessage(WM_IME_CHAR, 0xD6D0, 0x1234));
    Type('z');
    // The two bytes arrive as two WM_CHARs but produce one host word, 0xCEC4. The count of 3 words
    // shows that the lead byte is not reported on its own.
    Type("\xCE\xC4");
    EXPECT_EQ("bx\xD6\xD0z\xCE\xC4", Text());
    ASSERT_EQ(3u, control.words.size());
    EXPECT_EQ(DWORD(0xD6D0), control.words[0].word);
    EXPECT_EQ(0x1234, control.words[0].lParam);
    EXPECT_EQ(DWORD('z'), control.words[1].word);
    EXPECT_EQ(DWORD(0xCEC4), control.words[2].word);

    // The host may turn a character into a two-byte one.
    control.rewrite = [](UINT, DWORD word) { return word == '!' ? DWORD(0xA3A1) : word; };
    // A rewritten two-byte word is inserted as two bytes, high byte first.
    Type('!');
    EXPECT_EQ("bx\xD6\xD0z\xCE\xC4\xA3\xA1", Text());
}

TEST_F(InPlaceEditTest, TheFirstCharacterStartsTheEdit)
{
    // How the first character opens the editor on "abc". A typed character replaces the text.
    // Backspace drops the last character, leaving "ab" with the caret at 2. kStartByMouse keeps
    // the text with the caret at the end. An IME code is inserted as two bytes, with the caret at
    // 2. A code below 8 selects everything.
    const struct {
        const char* name;
        UINT first;
        const char* text;
        int selStart, selEnd;
    } cases[] = {
        {"a letter replaces the text", 'x', "x", 1, 1},
        {"Backspace removes the last character", VK_BACK, "ab", 2, 2},
        {"the mouse puts the caret at the end", CInPlaceEdit::kStartByMouse, "abc", 3, 3},
        {"a dollar sign is typed like any character", '$', "$", 1, 1},
        {"a blank is typed like any character", ' ', " ", 1, 1},
        {"an opening parenthesis is typed like any character", '(', "(", 1, 1},
        {"a two-byte character arrives as an IME character", 0xD6D0, "\xD6\xD0", 2, 2},
        {"a code below 8 selects the text and types nothing", 5, "abc", 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open("abc", c.first);
        EXPECT_EQ(std::string(c.text), Text());
        int start = -1, end = -1;
        edit->GetSel(start, end);
        EXPECT_EQ(c.selStart, start);
        EXPECT_EQ(c.selEnd, end);
        // After opening, the editor itself has the focus.
        EXPECT_EQ(edit->GetSafeHwnd(), CWnd::GetFocus()->GetSafeHwnd());
        CInPlaceEdit::Discard(edit);
        edit = nullptr;
        grid.SetFocus();
    }
}

TEST_F(InPlaceEditTest, NumericInputDropsRefusedCharacters)
{
    Open("", CInPlaceEdit::kStartByMouse);
    edit->SetInputType(kInputDecimal);
    // Decimal input with the range 10 to 100.
    edit->SetInputLimit(TRUE, 10, 100);
    Type('-');
    EXPECT_EQ("", Text()) << "no negative number lies in the range";
    EXPECT_EQ(1u, control.words.size()) << "the host saw it before it was refused";
    // '1' is taken even though 1 is below 10, since more digits can follow, and '5' makes 15. The
    // '0' would make 150, which is above 100, so it is dropped, leaving "15".
    Type("150");
    EXPECT_EQ("15", Text()) << "150 lies above the maximum";
    Type(VK_BACK);
    EXPECT_EQ("1", Text());
    // The filter judges the character the host left.
    control.rewrite = [](UINT, DWORD word) { return word == 'x' ? DWORD('7') : word; };
    // The host turns 'x' into '7', and the filter accepts 17. The 'y' that follows is not
    // rewritten and is dropped as a non-digit.
    Type('x');
    EXPECT_EQ("17", Text());
    Type('y');
    EXPECT_EQ("17", Text());
}

TEST_F(InPlaceEditTest, AnEndDuringAnEndSendsNothingMore)
{
    Open("abc", CInPlaceEdit::kStartByMouse);
    // The end handler re-enters the editor: it ends the edit again and moves the focus in and out
    // of it.
    grid.onEnd = [this](const EndOfEdit&) {
        // The grid's end handling ends the edit again and moves the focus
        // around: no second notification.
        edit->EndEdit();
        edit->SetFocus();
        grid.SetFocus();
    };
    // Taking the focus from the editor is what ends this edit; the handler's nested calls add no
    // second record.
    grid.SetFocus();
    EXPECT_EQ(1u, grid.ends.size());
    // Called after the window has closed, EndEdit adds no record.
    edit->EndEdit();
    EXPECT_EQ(1u, grid.ends.size()) << "the window is closed: nothing left to end";
}

TEST_F(InPlaceEditTest, AnOwnerDiscardingTheEditorWhileItEndsIsSafe)
{
    // VK_DOWN ends the edit through a key down and VK_ESCAPE through a character, so both routes
    // are tested.
    const UINT enders[] = {VK_DOWN, VK_ESCAPE};
    for (UINT ender : enders) {
        SCOPED_TRACE(ender);
        bool deleted = false;
        grid.ends.clear();
        Open("abc", CInPlaceEdit::kStartByMouse, InPlaceEditOptions(), CRect(50, 40, 150, 60),
             new TrackedEdit(&deleted));
        // Deletes the editor from inside its own end notification; the deletion takes effect after
        // the message returns.
        grid.onEnd = [this](const EndOfEdit&) {
            CInPlaceEdit::Discard(edit);  // the cell's end-of-edit work
            edit = nullptr;
        };
        // A local copy of the pointer, because the handler sets edit to null.
        CInPlaceEdit* opened = edit;
        if (ender == VK_ESCAPE)
            opened->SendMessage(WM_CHAR, ender, 1);
        else
            opened->SendMessage(WM_KEYDOWN, ender, kKeyFlags);
        EXPECT_TRUE(deleted) << "deleted once its message returned";
        EXPECT_EQ(1u, grid.ends.size());
        grid.onEnd = nullptr;
        grid.SetFocus();
    }
}

TEST_F(InPlaceEditTest, DiscardingAnOpenEditorReportsNothing)
{
    bool deleted = false;
    // Opened with a typed 'q'. Discarding it while still open deletes it and sends no end record.
    Open("abc", 'q', InPlaceEditOptions(), CRect(50, 40, 150, 60), new TrackedEdit(&deleted));
    CInPlaceEdit::Discard(edit);
    edit = nullptr;
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(grid.ends.empty());
}

TEST_F(InPlaceEditTest, FormulaCellsAreEditedInBold)
{
    LOGFONT lf = {};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    const struct {
        BOOL bold;
        LONG weight;
    } cases[] = {{FALSE, FW_NORMAL}, {TRUE, FW_BOLD}};
    for (const auto& c : cases) {
        InPlaceEditOptions options;
        // The options hold only a pointer to lf, which must stay alive until Open returns.
        options.pFont = &lf;
        options.bBold = c.bold;
        // Bold changes only the weight; the check on lfHeight shows the height of -12 is kept.
        Open("=A1", CInPlaceEdit::kStartByMouse, options);
        CFont* font = edit->GetFont();
        ASSERT_NE(nullptr, font);
        LOGFONT used = {};
        font->GetLogFont(&used);
        EXPECT_EQ(c.weight, used.lfWeight);
        EXPECT_EQ(-12, used.lfHeight);
        CInPlaceEdit::Discard(edit);
        edit = nullptr;
        grid.SetFocus();
    }
}

TEST_F(InPlaceEditTest, TheWindowGrowsToFitItsText)
{
    // The host font is 16 high and 8 wide per character. The grid's client
    // area is 400 x 300; a rectangle (50, 40, 150, 60) gives the window
    // (51, 41, 152, 60).
    const std::string twenty(20, 'w');
    // Worked with 8 pixels per character. Twenty 'w' are 160 wide, so the right edge is 51 + 160 =
    // 211; sixty are 480, clipped to 400. Three lines are 48 high plus 5, so 41 + 53 = 94. Two
    // lines near the bottom give 281 + 37 = 318, clipped to 300. Wrapped at 100, "aaaa bbbb" (72)
    // fits but adding " cccc" (112) does not, so the text takes two lines and the bottom is 41 +
    // 32 = 73.
    const std::string sixty(60, 'w');
    const struct {
        const char* name;
        std::string text;
        CRect given;
        BOOL wrap;
        CRect expected;
    } cases[] = {
        {"a short text keeps the rectangle", "abc", CRect(50, 40, 150, 60), FALSE, CRect(51, 41, 152, 60)},
        {"a wide text widens it", twenty, CRect(50, 40, 150, 60), FALSE, CRect(51, 41, 211, 60)},
        {"never past the grid's right edge", sixty, CRect(50, 40, 150, 60), FALSE, CRect(51, 41, 400, 60)},
        {"lines make it taller, 5 pixels more with a line feed", "ab\r\ncd\r\nef", CRect(50, 40, 150, 60), FALSE,
         CRect(51, 41, 152, 94)},
        {"near the bottom it reaches the grid's bottom", "a\r\nb", CRect(50, 280, 150, 298), FALSE,
         CRect(51, 281, 152, 300)},
        {"a wrapping cell measures in the column width", "aaaa bbbb cccc dddd", CRect(50, 40, 150, 60), TRUE,
         CRect(51, 41, 152, 73)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InPlaceEditOptions options;
        options.bWrapText = c.wrap;
        options.nWrapWidth = 100;
        Open(c.text.c_str(), CInPlaceEdit::kStartByMouse, options, c.given);
        // The creation rectangle is always the given one moved in by 1 at the left and top and out
        // by 2 at the right, whatever the text.
        EXPECT_EQ(CRect(c.given.left + 1, c.given.top + 1, c.given.right + 2, c.given.bottom),
                  edit->GetCreationRect());
        EXPECT_EQ(c.expected, edit->GetCurrentRect());
        EXPECT_EQ(c.expected, WindowRect());
        CInPlaceEdit::Discard(edit);
        edit = nullptr;
        grid.SetFocus();
    }
}

TEST_F(InPlaceEditTest, GrowsAsCharactersAreTyped)
{
    Open("", CInPlaceEdit::kStartByMouse);
    EXPECT_EQ(CRect(51, 41, 152, 60), WindowRect());
    Type(std::string(15, 'w').c_str());
    // Fifteen 'w' are 120 wide, so the window widens to 51 + 120 = 171 while typing.
    EXPECT_EQ(CRect(51, 41, 171, 60), WindowRect());
}

TEST_F(InPlaceEditTest, PaintsInTheColoursItWasGiven)
{
    Headless::ClearDrawLog();
    Open("abc", CInPlaceEdit::kStartByMouse);
    bool filled = false, wrote = false;
    // Only drawing done in the editor's own window counts: a fill in kBack and the text "abc" in
    // kText.
    for (const Headless::DrawOp& op : Headless::DrawLog()) {
        if (op.target != edit->GetSafeHwnd())
            continue;
        if (op.kind == Headless::DrawKind::FillRect && op.color == kBack)
            filled = true;
        if (op.kind == Headless::DrawKind::DrawText && op.text == "abc" && op.textColor == kText)
            wrote = true;
    }
    EXPECT_TRUE(filled);
    EXPECT_TRUE(wrote);
}

TEST_F(InPlaceEditTest, AWindowClosedFromOutsideReportsNothing)
{
    Open("abc", 'q');
    // Destroying the window from outside ends nothing; the object remains for TearDown to discard.
    edit->DestroyWindow();
    EXPECT_TRUE(grid.ends.empty());
}

TEST_F(InPlaceEditTest, AnEditorThatOwnsItselfGoesWithItsWindow)
{
    // Set to auto-delete, the editor deletes itself in each of the three ways its window goes. An
    // end record appears only when the edit was ended, not when the window was merely destroyed.
    const struct {
        const char* name;
        int how;  // 0 Enter (closed by its own end), 1 EndEdit from outside, 2 DestroyWindow from outside
        size_t ends;
    } cases[] = {
        {"ended by a key", 0, 1},
        {"ended by its owner", 1, 1},
        {"closed by its owner", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool deleted = false;
        grid.ends.clear();
        TrackedEdit* own = new TrackedEdit(&deleted);
        own->SetAutoDelete(TRUE);
        Open("abc", CInPlaceEdit::kStartByMouse, InPlaceEditOptions(), CRect(50, 40, 150, 60), own);
        // From here on the editor deletes itself, so the fixture must not discard it.
        edit = nullptr;  // not ours to discard
        if (c.how == 0)
            own->SendMessage(WM_KEYDOWN, VK_RETURN, kKeyFlags);
        else if (c.how == 1)
            own->EndEdit();
        else
            own->DestroyWindow();
        EXPECT_TRUE(deleted);
        EXPECT_EQ(c.ends, grid.ends.size());
        grid.SetFocus();
    }
}
