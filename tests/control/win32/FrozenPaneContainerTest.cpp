// Frozen bands on the screen of the platform's ActiveX host window: in a
// sheet that shrinks, after rows and columns are deleted from under four
// frozen bands, the cells left are painted from the top-left corner down, each
// where its row and column put it, and the visible range names them; in a
// sheet scrolled or resized, the bottom and right bands are drawn alone in
// their strips at the client's edges, whatever scrolled line goes on under
// them; with bands that do not fit the window, and beside a cell shown only
// in part, the cell a user clicks and types into (real input) is the one the
// screen showed there.
#include "ContainerHost.h"
#include "ContainerInput.h"
#include "grid/win32/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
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

// Named: the unity build joins this file with others that have constants and
// helpers of the same names.
namespace frozenbands {

const DISPID kCellSetValue = 5;
const DISPID kCellSetTextColor = 11;

// A 60 x 15 sheet, every row 20 high and every column 60 wide but the row
// labels' 40; rows 1-2 frozen at the top and column 1 at the left. Each cell
// shows a text: red where a scrolled row meets a scrolled column, black
// everywhere else, so that a scrolled cell's text drawn into a frozen band
// shows as red pixels there, and a band's text drawn where scrolled cells
// lie as black ones.
struct BandCase {
    const char* name;
    int bottomRows;
    int rightCols;
    int linesDown;
    int linesRight;
    bool toEnd;        // SB_BOTTOM and SB_RIGHT after the lines
    int hiddenRow;     // a row of the bottom band made 0 high, or -1
    int hostHeight;    // the host window's height while scrolling
    int grownHeight;   // its height afterwards (0: unchanged)
};

const BandCase kBandCases[] = {
    // 425 - 60 - 40 = 325: the last scrolled row shows 5 of its 20 pixels.
    {"BottomBandOverPartRow", 2, 0, 3, 0, false, -1, 440, 0},
    {"RightBandOverPartColumn", 0, 2, 0, 2, false, -1, 440, 0},
    {"BothBands", 2, 1, 3, 3, false, -1, 440, 0},
    {"ScrolledToTheEnd", 2, 1, 0, 0, true, -1, 440, 0},
    {"HiddenRowInTheBand", 3, 0, 3, 0, false, 57, 440, 0},
    {"ResizedAfterScrolling", 2, 1, 3, 2, false, -1, 400, 437},
};

bool Red(int r, int g, int b) { return r > 150 && g < 90 && b < 90; }
bool Dark(int r, int g, int b) { return r < 110 && g < 110 && b < 110; }

class FrozenBandPaint : public ::testing::TestWithParam<BandCase> {};

TEST_P(FrozenBandPaint, FarBandsAreDrawnAloneInTheirStrips)
{
    const BandCase& c = GetParam();
    const int kRows = 60, kCols = 15;
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    ASSERT_NO_FATAL_FAILURE(ax.Place(0, 0, 600, c.hostHeight));
    IDispatch* ctl = nullptr;
    ASSERT_EQ(ax.control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ctl)), S_OK);
    ASSERT_EQ(-1, CallMethod(ctl, kRowSetCount, {Long(kRows)}));
    ASSERT_EQ(-1, CallMethod(ctl, kColumnSetCount, {Long(kCols)}));
    ASSERT_EQ(-1, CallMethod(ctl, kRowSetFixedCount, {Long(1)}));
    ASSERT_EQ(-1, CallMethod(ctl, kColumnSetFixedCount, {Long(1)}));
    for (int row = 0; row < kRows; ++row)
        CallMethod(ctl, kRowSetHeight, {Long(row), Long(row == c.hiddenRow ? 0 : 20)});
    for (int col = 0; col < kCols; ++col)
        CallMethod(ctl, kColumnSetWidth, {Long(col), Long(col == 0 ? 40 : 60)});
    const int firstScrollRow = 3, endScrollRow = kRows - c.bottomRows;
    const int firstScrollCol = 2, endScrollCol = kCols - c.rightCols;
    for (int row = 1; row < kRows; ++row) {
        for (int col = 1; col < kCols; ++col) {
            wchar_t text[16];
            std::swprintf(text, 16, L"%d%d%d", row, row, row);
            CallMethod(ctl, kCellSetValue, {Long(row), Long(col), Text(text)});
            if (row >= firstScrollRow && row < endScrollRow && col >= firstScrollCol && col < endScrollCol)
                CallMethod(ctl, kCellSetTextColor, {Long(row), Long(col), Long(RGB(255, 0, 0))});
        }
    }
    ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeTopRows, {Long(2)}));
    ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeLeftCols, {Long(1)}));
    if (c.bottomRows > 0) {
        ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeBottomRows, {Long(c.bottomRows)}));
    }
    if (c.rightCols > 0) {
        ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeRightCols, {Long(c.rightCols)}));
    }
    CallMethod(ctl, kGridRefresh);
    Pump();

    // Scrolled as a user would, with the repaints the grid asks for itself.
    HWND grid = ax.Grid();
    ASSERT_NE(grid, nullptr);
    for (int i = 0; i < c.linesDown; ++i) {
        ::SendMessageW(grid, WM_VSCROLL, SB_LINEDOWN, 0);
        Pump();
    }
    for (int i = 0; i < c.linesRight; ++i) {
        ::SendMessageW(grid, WM_HSCROLL, SB_LINERIGHT, 0);
        Pump();
    }
    if (c.toEnd) {
        ::SendMessageW(grid, WM_VSCROLL, SB_BOTTOM, 0);
        ::SendMessageW(grid, WM_HSCROLL, SB_RIGHT, 0);
        Pump();
    }
    if (c.grownHeight > 0) {
        ::MoveWindow(ax.host, 0, 0, 600, c.grownHeight, TRUE);
        Pump();
    }
    ::Sleep(50);
    Pump();

    RECT client;
    ::GetClientRect(grid, &client);
    const screencapture::Picture p = screencapture::CaptureFrom(grid, client);
    screencapture::SaveShot(p, c.name);
    const int shownBottomRows = c.bottomRows - (c.hiddenRow >= endScrollRow ? 1 : 0);
    const int bandTop = client.bottom - 20 * shownBottomRows;
    const int bandLeft = client.right - 60 * c.rightCols;
    const int scrollTop = 20 + 2 * 20, scrollLeft = 40 + 60;
    // The bands' strips: their own black texts, no scrolled cell's red one
    // (two pixels off the freeze lines).
    if (c.bottomRows > 0) {
        EXPECT_EQ(0, p.CountIfIn(0, bandTop + 2, client.right, client.bottom, Red)) << "red in the bottom band";
        EXPECT_GT(p.CountIfIn(scrollLeft, bandTop + 2, bandLeft - 2, client.bottom, Dark), 20)
            << "the bottom band's own texts";
    }
    if (c.rightCols > 0) {
        EXPECT_EQ(0, p.CountIfIn(bandLeft + 2, 0, client.right, client.bottom, Red)) << "red in the right band";
        EXPECT_GT(p.CountIfIn(bandLeft + 2, scrollTop, client.right, bandTop - 2, Dark), 20)
            << "the right band's own texts";
    }
    // The scrolled area: scrolled cells' red texts and no band's black one
    // (nor a freeze line) left at an earlier place.
    EXPECT_GT(p.CountIfIn(scrollLeft + 2, scrollTop + 4, bandLeft - 2, bandTop - 2, Red), 100);
    EXPECT_EQ(0, p.CountIfIn(scrollLeft + 2, scrollTop + 4, bandLeft - 2, bandTop - 2, Dark))
        << "a band's text or line in the scrolled area";
    ctl->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, FrozenBandPaint, ::testing::ValuesIn(kBandCases),
                         [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

}  // namespace frozenbands

// Frozen bands that do not fit the window and cells shown in part beside a
// band, used with real input (SendInput through the container's own loop):
// the cell whose colour the screen shows under the pointer is the cell a
// click and the keys then change, read back through the control.
namespace bandsfit {

const DISPID kCellSetValue = 5;
const DISPID kCellGetValue = 7;
const DISPID kCellGetRectJ = 322;
const BYTE kCellBlue = 0x90;

COLORREF ColourOf(int row, int col)
{
    return RGB(8 + 4 * row, 8 + 16 * col, kCellBlue);
}

// The cell whose colour the pixel has, or (-1, -1).
POINT CellOfColour(COLORREF c)
{
    const int r = GetRValue(c) - 8, g = GetGValue(c) - 8;
    if (GetBValue(c) != kCellBlue || r < 0 || g < 0 || r % 4 != 0 || g % 16 != 0)
        return POINT{-1, -1};
    return POINT{g / 16, r / 4};   // x: column, y: row
}

// rows x cols, one fixed row and column; every row `rowHeight` high (the
// header row `headerHeight`), every column `colWidth` wide (the header
// column 40); each non-fixed cell reads "R<r>C<c>" on a colour of its own.
void FillSheet(IDispatch* ctl, int rows, int cols, int headerHeight, int rowHeight, int colWidth)
{
    ASSERT_EQ(-1, CallMethod(ctl, kRowSetCount, {Long(rows)}));
    ASSERT_EQ(-1, CallMethod(ctl, kColumnSetCount, {Long(cols)}));
    ASSERT_EQ(-1, CallMethod(ctl, kRowSetFixedCount, {Long(1)}));
    ASSERT_EQ(-1, CallMethod(ctl, kColumnSetFixedCount, {Long(1)}));
    for (int row = 0; row < rows; ++row)
        CallMethod(ctl, kRowSetHeight, {Long(row), Long(row == 0 ? headerHeight : rowHeight)});
    for (int col = 0; col < cols; ++col)
        CallMethod(ctl, kColumnSetWidth, {Long(col), Long(col == 0 ? 40 : colWidth)});
    for (int row = 1; row < rows; ++row) {
        for (int col = 1; col < cols; ++col) {
            wchar_t text[24];
            std::swprintf(text, 24, L"R%dC%d", row, col);
            CallMethod(ctl, kCellSetValue, {Long(row), Long(col), Text(text)});
            CallMethod(ctl, kCellSetBackColor, {Long(row), Long(col), Long(static_cast<LONG>(ColourOf(row, col)))});
        }
    }
}

void Freeze(IDispatch* ctl, int top, int bottom, int left, int right)
{
    ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeTopRows, {Long(top)}));
    ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeBottomRows, {Long(bottom)}));
    ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeLeftCols, {Long(left)}));
    ASSERT_EQ(1, CallMethod(ctl, kGridSetFreezeRightCols, {Long(right)}));
}

std::wstring ValueOf(IDispatch* ctl, int row, int col)
{
    std::wstring text;
    CallMethod(ctl, kCellGetValue, {Long(row), Long(col)}, &text);
    return text;
}

RECT RectOf(IDispatch* ctl, int row, int col)
{
    RECT rc;
    rc.left = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(0)});
    rc.top = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(1)});
    rc.right = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(2)});
    rc.bottom = CallMethod(ctl, kCellGetRectJ, {Long(row), Long(col), Short(3)});
    return rc;
}

void Repaint(HWND grid)
{
    ::RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    containerinput::Settle(80);
}

// The screen's cell at a point; moving left from it (past a cell's text)
// until a cell's own colour shows, at most maxShift pixels: the point found
// and the cell (x its column, y its row), or a cell of (-1, -1).
POINT ProbeCell(HWND grid, POINT& at, int maxShift = 40)
{
    HDC dc = ::GetDC(grid);
    POINT cell = {-1, -1};
    for (int dx = 0; dx <= maxShift && cell.x < 0; dx += 2) {
        cell = CellOfColour(::GetPixel(dc, at.x - dx, at.y));
        if (cell.x >= 0)
            at.x -= dx;
    }
    ::ReleaseDC(grid, dc);
    return cell;
}

class RealInputHost : public ::testing::Test {
protected:
    void Open(int width, int height)
    {
        ASSERT_NO_FATAL_FAILURE(ax.Start());
        ASSERT_NO_FATAL_FAILURE(ax.Place(0, 0, width, height));
        ASSERT_EQ(ax.control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ctl)), S_OK);
        grid = ax.Grid();
        ASSERT_NE(grid, nullptr);
    }
    void TakeFocus()
    {
        ::SetForegroundWindow(ax.frame);
        ::SetFocus(grid);
        containerinput::Settle(100);
    }
    void TearDown() override
    {
        if (ctl != nullptr)
            ctl->Release();
    }

    AxHost ax;
    IDispatch* ctl = nullptr;
    HWND grid = nullptr;
};

// Frozen bands taller (wider) than the window, or a window made smaller
// after freezing. Each probe point is clicked, "zz" typed and Return
// pressed; the cell the screen showed there holds "zz".
struct OverflowCase {
    const char* name;
    int top, bottom, left, right;
    int hostHeight;       // while freezing
    int shrunkHeight;     // then (0: unchanged)
    POINT probes[3];
};

class BandsThatDoNotFit : public RealInputHost, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(BandsThatDoNotFit, TheCellShownIsTheCellThatChanges)
{
    const OverflowCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(600, c.hostHeight));
    // 14-pixel rows under a 20-pixel header, 70-pixel columns.
    ASSERT_NO_FATAL_FAILURE(FillSheet(ctl, 60, 15, 20, 14, 70));
    ASSERT_NO_FATAL_FAILURE(Freeze(ctl, c.top, c.bottom, c.left, c.right));
    CallMethod(ctl, kGridRefresh);
    Pump();
    if (c.shrunkHeight > 0) {
        ::MoveWindow(ax.host, 0, 0, 600, c.shrunkHeight, TRUE);
        Pump();
    }
    TakeFocus();
    for (const POINT& probe : c.probes) {
        Repaint(grid);
        POINT at = probe;
        const POINT cell = ProbeCell(grid, at);
        SCOPED_TRACE(testing::Message() << "probe " << probe.x << ", " << probe.y << ": shows R" << cell.y << "C"
                                        << cell.x);
        ASSERT_GE(cell.x, 1) << "no cell's colour at the probe";
        containerinput::ClickAt(grid, at);
        containerinput::TypeText("zz");
        containerinput::PressKey(VK_RETURN);
        containerinput::Settle(100);
        EXPECT_EQ(L"zz", ValueOf(ctl, cell.y, cell.x));
    }
    RECT client;
    ::GetClientRect(grid, &client);
    screencapture::SaveShot(screencapture::CaptureFrom(grid, client), std::string("BandsThatDoNotFit") + c.name);
}

// Rows 14 high under a 20-pixel header, columns 70 wide: 20 rows at the top
// and 30 at the bottom need 720 pixels, the grid has about 425.
const OverflowCase kOverflowCases[] = {
    {"Rows", 20, 30, 1, 1, 440, 0, {{395, 150}, {395, 300}, {395, 410}}},
    // 40 + 4 x 70 + 6 x 70 = 740 pixels of columns in about 585.
    {"Columns", 1, 1, 4, 6, 440, 0, {{250, 110}, {395, 110}, {535, 110}}},
    // 20 + 10 x 14 + 10 x 14 = 300: they fit 425 pixels, not 245.
    {"ShrunkAfterFreezing", 10, 10, 1, 1, 440, 260, {{395, 130}, {395, 155}, {395, 230}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BandsThatDoNotFit, ::testing::ValuesIn(kOverflowCases),
                         [](const ::testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });

// A cell shown only in part beside the bottom (right) band: three pixels of
// it show. A click there brings it in whole, Delete empties it where it can
// be seen, and the band's pixels stay as they were: no selection frame over
// its cells. Typing then goes into the same cell.
struct PartCase {
    const char* name;
    bool columns;   // beside the right band (else the bottom one)
};

class PartlyShownBesideABand : public RealInputHost, public ::testing::WithParamInterface<PartCase> {};

TEST_P(PartlyShownBesideABand, AClickBringsItWholeAndDeleteEmptiesWhatShows)
{
    const PartCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(600, 440));
    // 20-pixel rows and 70-pixel columns; the header row (column) is sized
    // below so that three pixels of the last scrolled line show.
    ASSERT_NO_FATAL_FAILURE(FillSheet(ctl, 60, c.columns ? 40 : 15, 20, 20, 70));
    if (c.columns) {
        ASSERT_NO_FATAL_FAILURE(Freeze(ctl, 2, 2, 1, 2));
    } else {
        ASSERT_NO_FATAL_FAILURE(Freeze(ctl, 2, 2, 1, 1));
    }
    CallMethod(ctl, kGridRefresh);
    Pump();
    RECT client;
    ::GetClientRect(grid, &client);
    POINT at;
    RECT band;
    if (c.columns) {
        const int bandLeft = client.right - 2 * 70;
        const int header = (bandLeft - 73) % 70 < 40 ? (bandLeft - 73) % 70 + 70 : (bandLeft - 73) % 70;
        CallMethod(ctl, kColumnSetWidth, {Long(0), Long(header)});
        at = POINT{bandLeft - 2, 20 + 5 * 20 + 2};
        band = RECT{bandLeft + 1, 0, client.right, client.bottom};
    } else {
        const int bandTop = client.bottom - 2 * 20;
        const int header = (bandTop - 40 - 3) % 20 + 20;
        CallMethod(ctl, kRowSetHeight, {Long(0), Long(header)});
        at = POINT{40 + 4 * 70 + 60, bandTop - 2};
        band = RECT{0, bandTop + 1, client.right, client.bottom};
    }
    CallMethod(ctl, kGridRefresh);
    TakeFocus();
    Repaint(grid);
    ::GetClientRect(grid, &client);
    ASSERT_EQ(c.columns ? client.right - 140 + 1 : client.bottom - 40 + 1, c.columns ? band.left : band.top)
        << "the client changed with the header's size";
    const POINT cell = ProbeCell(grid, at, 0);
    ASSERT_GE(cell.x, 1) << "no cell's colour beside the band";
    const RECT before = RectOf(ctl, cell.y, cell.x);
    ASSERT_TRUE(c.columns ? before.right >= band.left : before.bottom >= band.top) << "the cell shows whole already";
    const screencapture::Picture bandBefore = screencapture::CaptureFrom(grid, band);

    containerinput::ClickAt(grid, at);
    containerinput::PressKey(VK_DELETE);
    Repaint(grid);
    EXPECT_EQ(L"", ValueOf(ctl, cell.y, cell.x));
    const RECT after = RectOf(ctl, cell.y, cell.x);
    EXPECT_LT(c.columns ? after.right : after.bottom, c.columns ? band.left - 1 : band.top - 1)
        << "the cell clicked is still partly under the band";
    const screencapture::Picture bandAfter = screencapture::CaptureFrom(grid, band);
    RECT changed;
    EXPECT_EQ(0, bandAfter.Differing(bandBefore, changed))
        << "the band changed at " << changed.left << ", " << changed.top << " - " << changed.right << ", "
        << changed.bottom;
    screencapture::SaveShot(screencapture::CaptureFrom(grid, client), std::string("PartlyShown") + c.name);

    containerinput::TypeText("qq");
    containerinput::PressKey(VK_RETURN);
    containerinput::Settle(100);
    EXPECT_EQ(L"qq", ValueOf(ctl, cell.y, cell.x));
}

const PartCase kPartCases[] = {
    {"BesideTheBottomBand", false},
    {"BesideTheRightBand", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, PartlyShownBesideABand, ::testing::ValuesIn(kPartCases),
                         [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

}  // namespace bandsfit
