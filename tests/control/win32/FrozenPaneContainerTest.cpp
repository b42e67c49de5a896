// Frozen bands in a sheet that shrinks, on the screen of the platform's
// ActiveX host window: after rows and columns are deleted from under four
// frozen bands, the cells left are painted from the top-left corner down, each
// where its row and column put it, and the visible range names them.
#include "ContainerHost.h"

#include <gtest/gtest.h>

#include <vector>

using namespace comtest;

namespace {

const DISPID kCellSetBackColor = 9;
const DISPID kRowSetCount = 52;
const DISPID kRowSetFixedCount = 54;
const DISPID kColumnSetCount = 56;
const DISPID kColumnSetFixedCount = 58;
const DISPID kRowSetHeight = 60;
const DISPID kRowGetHeight = 61;
const DISPID kColumnSetWidth = 62;
const DISPID kColumnGetWidth = 63;
const DISPID kRowDelete = 77;
const DISPID kColumnDelete = 78;
const DISPID kGridRefresh = 113;
const DISPID kGridGetVisibleRangeJ = 319;
const DISPID kGridSetFreezeTopRows = 434;
const DISPID kGridSetFreezeLeftCols = 436;
const DISPID kGridSetFreezeBottomRows = 438;
const DISPID kGridSetFreezeRightCols = 440;

COLORREF CellColour(int row, int col)
{
    return RGB(200, 40 * row, 60 * col);
}

}  // namespace

TEST(FrozenPaneContainer, ASheetShrunkUnderFrozenBandsPaintsFromTheTop)
{
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    ASSERT_NO_FATAL_FAILURE(ax.Place(0, 0, 400, 300));
    IDispatch* ctl = nullptr;
    ASSERT_EQ(ax.control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ctl)), S_OK);
    ASSERT_EQ(-1, CallMethod(ctl, kRowSetCount, {Long(12)}));
    ASSERT_EQ(-1, CallMethod(ctl, kColumnSetCount, {Long(8)}));
    ASSERT_EQ(-1, CallMethod(ctl, kRowSetFixedCount, {Long(1)}));
    ASSERT_EQ(-1, CallMethod(ctl, kColumnSetFixedCount, {Long(1)}));
    for (int row = 1; row < 12; ++row)
        CallMethod(ctl, kRowSetHeight, {Long(row), Long(20)});
    for (int col = 1; col < 8; ++col)
        CallMethod(ctl, kColumnSetWidth, {Long(col), Long(40)});
    // The cells that stay: rows 9..11 and columns 6..7 become rows 1..3 and
    // columns 1..2.
    for (int row = 9; row <= 11; ++row)
        for (int col = 6; col <= 7; ++col)
            CallMethod(ctl, kCellSetBackColor, {Long(row), Long(col), Long(static_cast<LONG>(CellColour(row - 8, col - 5)))});
    ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeTopRows, {Long(3)}));
    ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeBottomRows, {Long(3)}));
    ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeLeftCols, {Long(2)}));
    ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeRightCols, {Long(2)}));
    EXPECT_EQ(8, CallMethod(ctl, kRowDelete, {Long(1), Long(8)}));
    EXPECT_EQ(5, CallMethod(ctl, kColumnDelete, {Long(1), Long(5)}));
    CallMethod(ctl, kGridRefresh);
    Pump();

    HWND grid = ax.Grid();
    ASSERT_NE(grid, nullptr);
    ::RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Pump();
    const int top = CallMethod(ctl, kRowGetHeight, {Long(0)});
    const int left = CallMethod(ctl, kColumnGetWidth, {Long(0)});
    HDC dc = ::GetDC(grid);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 2; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << ", " << col);
            const int x = left + 40 * (col - 1) + 20, y = top + 20 * (row - 1) + 10;
            EXPECT_EQ(CellColour(row, col), ::GetPixel(dc, x, y));
        }
    }
    // Below and right of the cells: none of their colours.
    const COLORREF below = ::GetPixel(dc, left + 20, top + 60 + 30);
    const COLORREF right = ::GetPixel(dc, left + 80 + 30, top + 10);
    ::ReleaseDC(grid, dc);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 2; ++col) {
            EXPECT_NE(CellColour(row, col), below);
            EXPECT_NE(CellColour(row, col), right);
        }
    }
    // The scrolled part is the one row and column left beside the bands.
    const std::vector<LONG> range = {CallMethod(ctl, kGridGetVisibleRangeJ, {Short(0)}),
                                     CallMethod(ctl, kGridGetVisibleRangeJ, {Short(1)}),
                                     CallMethod(ctl, kGridGetVisibleRangeJ, {Short(2)}),
                                     CallMethod(ctl, kGridGetVisibleRangeJ, {Short(3)})};
    EXPECT_EQ((std::vector<LONG>{3, 2, 3, 2}), range);
    ctl->Release();
}
