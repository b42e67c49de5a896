// Merged blocks across freeze lines and the end of a view against frozen
// bottom and right bands, painted by a real grid window under Wine and read
// back as pixels: each part of a block shows the block's own text, and the
// view scrolled to its end (Ctrl+End, real key input) leaves no blank strip
// before the frozen bands.
//
// With KIVO_GRID_SHOTS naming a host folder, each case saves the grid's
// picture there as a bitmap for people to look at.
#include "cells/GridScrollBarHooks.h"
#include "cells/win32/RealInput.h"
#include "grid/win32/GridWineTestUtil.h"
#include "grid/win32/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using gridwine::PumpFor;

namespace {

const COLORREF kBlockText = RGB(255, 0, 0);

bool Red(int r, int g, int b) { return r > 150 && g < 90 && b < 90; }
// The black texts of the other cells (the red block texts are not dark).
bool Dark(int r, int g, int b) { return r < 110 && g < 110 && b < 110; }

// Grid geometry, fixed by the layout below: rows 20 high (the header row
// too), the row-label column 40 wide, the others 60. The control window is
// 600 x 450 and the grid's own scroll bars take 15 of each, so the grid's
// client area is 585 x 435.
const int kRows = 60;
const int kCols = 16;
// Frozen: rows 1-2 at the top, 57-59 at the bottom; column 1 at the left,
// 14-15 at the right.
const int kScrollTop = 20 + 2 * 20;         // 60: the first scrolled row's place
const int kBottomBand = 435 - 3 * 20;       // 375: the frozen bottom rows' start
const int kScrollLeft = 40 + 60;            // 100
const int kRightBand = 585 - 2 * 60;        // 465

class FrozenMergeWineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InstallGridScrollBarHooks();
        s_control = new CWnd;
        ASSERT_TRUE(gridwine::ShowTopLevel(s_control, "KivoTestFrozenMerge", "control", WS_POPUP | WS_VISIBLE,
                                           CRect(20, 20, 620, 470)));
    }
    static void TearDownTestSuite()
    {
        delete s_control;
        s_control = nullptr;
    }

    void SetUp() override
    {
        gridwine::LayOut(grid, kRows, kCols, 20, 40, 60);
        ASSERT_TRUE(grid.Create(CRect(0, 0, 600, 450), s_control, 1, WS_CHILD | WS_VISIBLE));
        char text[16];
        for (int r = 1; r < kRows; ++r) {
            for (int c = 1; c < kCols; ++c) {
                std::snprintf(text, sizeof text, "r%d", r);
                grid.SetCellText(r, c, text);
            }
        }
        grid.SetFreezeTopRows(2);
        grid.SetFreezeBottomRows(3);
        grid.SetFreezeLeftCols(1);
        grid.SetFreezeRightCols(2);
        // Four blocks, each across one freeze line, in red.
        Block(50, 3, 58, 3, "BOTTOM");   // rows 57 and 58 in the bottom band
        Block(2, 5, 6, 5, "TOP");        // row 2 in the top band
        Block(8, 12, 8, 14, "RIGHT");    // column 14 in the right band
        Block(12, 1, 12, 3, "LEFT");     // column 1 in the left band
        grid.SetSelectedRange(-1, -1, -1, -1);
        grid.UpdateScrollBars();
        Repaint();
        RECT client;
        ::GetClientRect(grid.GetSafeHwnd(), &client);
        ASSERT_EQ(585, client.right);
        ASSERT_EQ(435, client.bottom);
    }

    void Block(int r1, int c1, int r2, int c2, const char* text)
    {
        grid.SetCellText(r1, c1, text);
        grid.GetCell(r1, c1)->SetTextColor(kBlockText);
        grid.MergeCells(r1, c1, r2, c2);
    }

    void Repaint() { gridwine::Repaint(grid); }

    screencapture::Picture Shot(const char* name)
    {
        RECT client;
        ::GetClientRect(grid.GetSafeHwnd(), &client);
        screencapture::Picture p = screencapture::CaptureFrom(grid.GetSafeHwnd(), client);
        screencapture::SaveShot(p, name);
        return p;
    }

    // Pixels passing test inside [left, right] x [top, bottom], inset by 2
    // so that no grid or freeze line counts.
    template <typename Test>
    static int CountIn(const screencapture::Picture& p, int left, int top, int right, int bottom, Test test)
    {
        return p.CountIfIn(left + 2, top + 2, right - 1, bottom - 1, test);
    }

    void Scroll(UINT message, UINT code, int times)
    {
        for (int i = 0; i < times; ++i)
            grid.SendMessage(message, code, 0);
        Repaint();
    }

    static CWnd* s_control;
    CGridCtrl grid;
};

CWnd* FrozenMergeWineTest::s_control = nullptr;

// The bottom band holds rows 57 and 58 of a block that starts at row 50,
// far below the scrolled rows in view: that part shows the block's text and
// no other row's.
TEST_F(FrozenMergeWineTest, BlockAcrossTheBottomLineShowsItsTextInTheBand)
{
    const screencapture::Picture p = Shot("bottom-band");
    const int left = kScrollLeft + 60, right = left + 59;   // column 3
    const int top = kBottomBand, bottom = kBottomBand + 2 * 20 - 1;
    EXPECT_GT(CountIn(p, left, top, right, bottom, Red), 10) << "the block's text in the band";
    EXPECT_EQ(0, CountIn(p, left, top, right, bottom, Dark)) << "no other row's text in the block";
    // Row 59 below it in the band is its own.
    EXPECT_GT(CountIn(p, left, bottom + 1, right, bottom + 20, Dark), 10);
    // The line under the last scrolled row shown, which reaches under the
    // bottom band, is not drawn across row 57 in the right band.
    const COLORREF line = grid.GetGridLineColor();
    EXPECT_EQ(0, CountIn(p, kRightBand, kBottomBand, kRightBand + 59, kBottomBand + 19, [&](int r, int g, int b) {
                  return RGB(r, g, b) == line;
              }));
}

// Not scrolled apart, a block across a freeze line shows as one, its text
// once: the top block's text in the middle of its rows 2-6, the left
// block's at the left of its columns 1-3.
TEST_F(FrozenMergeWineTest, BlockNotScrolledApartShowsItsTextOnce)
{
    const screencapture::Picture p = Shot("not-scrolled");
    const int col5 = kScrollLeft + 3 * 60;
    EXPECT_EQ(0, CountIn(p, col5, 40, col5 + 59, 59, Red)) << "row 2 of the top block";
    EXPECT_GT(CountIn(p, col5, kScrollTop, col5 + 59, kScrollTop + 79, Red), 10) << "rows 3-6 of the top block";
    const int row12 = kScrollTop + 9 * 20;
    EXPECT_GT(CountIn(p, 40, row12, 99, row12 + 19, Red), 10) << "column 1 of the left block";
    EXPECT_EQ(0, CountIn(p, kScrollLeft, row12, kScrollLeft + 119, row12 + 19, Red)) << "its columns 2-3";
}

// Scrolled down ten rows, the block's rows 3-6 are out of view; its row 2 in
// the top band still shows the text.
TEST_F(FrozenMergeWineTest, BlockAcrossTheTopLineKeepsItsTextWhenScrolledAway)
{
    Scroll(WM_VSCROLL, SB_LINEDOWN, 10);
    ASSERT_EQ(13, grid.GetTopLeftCell().row);
    const screencapture::Picture p = Shot("top-band");
    const int left = kScrollLeft + 3 * 60, right = left + 59;   // column 5
    EXPECT_GT(CountIn(p, left, 40, right, 59, Red), 10) << "row 2 of the block";
    // The scrolled rows under the band show their own texts, not the block.
    EXPECT_EQ(0, CountIn(p, left, kScrollTop, right, kScrollTop + 100, Red));
    EXPECT_GT(CountIn(p, left, kScrollTop, right, kScrollTop + 19, Dark), 10) << "row 13";
}

// Scrolled right three columns, the left block's scrolled columns are out
// of view on the left and the right block's first columns under the right
// band: the parts in the left and right bands show their blocks' texts.
TEST_F(FrozenMergeWineTest, BlocksAcrossTheSideLinesShowTheirTextsInTheBands)
{
    Scroll(WM_HSCROLL, SB_LINERIGHT, 3);
    ASSERT_EQ(5, grid.GetTopLeftCell().col);
    const screencapture::Picture p = Shot("side-bands");
    const int row8 = kScrollTop + 5 * 20, row12 = kScrollTop + 9 * 20;
    EXPECT_GT(CountIn(p, kRightBand, row8, kRightBand + 59, row8 + 19, Red), 10) << "column 14 of the right block";
    EXPECT_EQ(0, CountIn(p, kRightBand, row8, kRightBand + 59, row8 + 19, Dark));
    EXPECT_GT(CountIn(p, 40, row12, 99, row12 + 19, Red), 10) << "column 1 of the left block";
    EXPECT_EQ(0, CountIn(p, 40, row12, 99, row12 + 19, Dark));
}

// Ctrl+End scrolls to the end: the last scrolled row (56) and column (13)
// lie right before the bottom and right bands, with their texts, and no
// blank strip is left between.
TEST_F(FrozenMergeWineTest, CtrlEndEndsTheScrolledLinesAtTheFrozenBands)
{
    ::SetForegroundWindow(s_control->GetSafeHwnd());
    realinput::ClickAt(grid.GetSafeHwnd(), POINT{kScrollLeft + 30, kScrollTop + 10});
    ASSERT_TRUE(gridwine::PumpUntil([&] { return grid.GetFocusCell() == CGridCellPos(3, 2); }))
        << "the click reached the grid";
    INPUT control = {};
    control.type = INPUT_KEYBOARD;
    control.ki.wVk = VK_CONTROL;
    ::SendInput(1, &control, sizeof(INPUT));
    realinput::PressKey(VK_END);
    control.ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(1, &control, sizeof(INPUT));
    ASSERT_TRUE(gridwine::PumpUntil([&] { return grid.GetFocusCell() == CGridCellPos(kRows - 1, kCols - 1); }))
        << "the key reached the grid";
    Repaint();
    const screencapture::Picture p = Shot("ctrl-end");
    const int lastRowTop = kBottomBand - 20;    // row 56
    const int lastColLeft = kRightBand - 60;    // column 13
    EXPECT_GT(CountIn(p, lastColLeft, lastRowTop, kRightBand - 1, kBottomBand - 1, Dark), 10)
        << "row 56's text in column 13, just before both bands";
    EXPECT_GT(CountIn(p, lastColLeft - 60, lastRowTop, lastColLeft - 1, kBottomBand - 1, Dark), 10)
        << "row 56's text in column 12";
    // The grid's answers agree with the pixels.
    CRect rc;
    ASSERT_TRUE(grid.GetCellRect(56, 13, &rc));
    EXPECT_EQ(CRect(lastColLeft, lastRowTop, kRightBand - 1, kBottomBand - 1), rc);
}

}  // namespace
