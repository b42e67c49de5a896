// Frozen bands that do not fit the window, and cells shown only in part
// beside a band. What is painted, what a click hits and what the keyboard
// reaches must be the same cells: where the bands do not fit, the far band
// (bottom, right) gives way to the near one and scrolls with the lines
// before it until the window grows; a near band that alone leaves no room
// gives way instead. A cell clicked where it shows only in part beside a band
// gets a frame round the part that shows, none over the band's cells, and a
// key that changes it brings it in whole first.
//
// Every non-fixed cell of the sheets here is painted in a colour of its own,
// so the pixel under a point names the cell the screen shows there.
#include "input_test_util.h"

#include "grid/GridTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gridinputtest::InputGrid;

namespace {

const BYTE kCellBlue = 0x90;

COLORREF CellColour(int row, int col)
{
    return RGB(8 + 4 * row, 8 + 16 * col, kCellBlue);
}

// The cell whose colour the pixel has, (-1, -1) for any other colour (grid
// and freeze lines, the headers, the background, the selection frame).
CGridCellPos PaintedCell(COLORREF c)
{
    if (c == CLR_INVALID || GetBValue(c) != kCellBlue || (GetRValue(c) - 8) % 4 != 0 || (GetGValue(c) - 8) % 16 != 0)
        return CGridCellPos();
    return CGridCellPos((GetRValue(c) - 8) / 4, (GetGValue(c) - 8) / 16);
}

struct Sheet {
    InputGrid g;
    int clientW = 0;
    int clientH = 0;

    // rows x cols, one fixed row and column; rows 20 high (row 0: 25),
    // columns 50 wide (column 0: 40).
    void Build(int rows, int cols, int w, int h)
    {
        clientW = w;
        clientH = h;
        g.Build(rows, cols, 1, 1, w, h);
        CGridCtrl& grid = g.Grid();
        for (int r = 1; r < rows; ++r)
            for (int c = 1; c < cols; ++c)
                grid.SetCellBackColor(r, c, CellColour(r, c));
        grid.SetDrawFreezeLine(FALSE);
        Headless::KeepWindowPixels(grid.GetSafeHwnd());
    }
    void Freeze(int top, int bottom, int left, int right)
    {
        CGridCtrl& grid = g.Grid();
        grid.SetFreezeTopRows(top);
        grid.SetFreezeBottomRows(bottom);
        grid.SetFreezeLeftCols(left);
        grid.SetFreezeRightCols(right);
        grid.UpdateScrollBars();
    }
    void Resize(int w, int h)
    {
        clientW = w;
        clientH = h;
        g.Grid().MoveWindow(0, 0, w + 4, h + 4, TRUE);
    }
    void Paint()
    {
        g.Grid().Invalidate(FALSE);
        g.Grid().UpdateWindow();
    }
    COLORREF Pixel(int x, int y) { return Headless::WindowPixel(g.Grid().GetSafeHwnd(), x, y); }
    CGridCellPos Shown(int x, int y) { return PaintedCell(Pixel(x, y)); }
    std::vector<COLORREF> Strip(const CRect& rc)
    {
        std::vector<COLORREF> pixels;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }
};

// The client area between the fixed and frozen lines (right and bottom
// exclusive), where the scrolled cells show.
CRect Between(CGridCtrl& grid)
{
    CRect rc;
    grid.GetClientRect(&rc);
    return CRect(grid.GetZoomedFixedColumnWidth() + grid.GetFrozenLeftWidth(),
                 grid.GetZoomedFixedRowHeight() + grid.GetFrozenTopHeight(), rc.right - grid.GetFrozenRightWidth(),
                 rc.bottom - grid.GetFrozenBottomHeight());
}

struct Bands {
    int top, bottom, left, right;
};

bool operator==(const Bands& a, const GridBands& b)
{
    return a.top == b.nTop && a.bottom == b.nBottom && a.left == b.nLeft && a.right == b.nRight;
}

std::string Describe(const GridBands& b)
{
    return "{" + std::to_string(b.nTop) + ", " + std::to_string(b.nBottom) + ", " + std::to_string(b.nLeft) + ", " +
           std::to_string(b.nRight) + "}";
}

// ---------------------------------------------------------------------------
// The hit test against the painted layout
// ---------------------------------------------------------------------------

struct FitCase {
    const char* name;
    Bands freeze;
    int w, h;          // the client while freezing
    int resizedW;      // then resized to (0: not)
    int resizedH;
    int linesDown;     // then scrolled
    bool toEnd;
    Bands shown;       // the bands in effect
    CGridCellRange merge = CGridCellRange(-1, -1, -1, -1);   // a block merged first
};

class BandFit : public ::testing::TestWithParam<FitCase> {
protected:
    void SetUp() override
    {
        Headless::Reset();
        InstallInPlaceEditHooks();
    }
    void TearDown() override { Headless::Reset(); }
};

TEST_P(BandFit, HitTestNamesThePaintedCellAndTheKeyboardReachesOnlyPaintedCells)
{
    const FitCase& c = GetParam();
    Sheet s;
    s.Build(60, 15, c.w, c.h);
    CGridCtrl& grid = s.g.Grid();
    if (c.merge.GetMinRow() >= 0)
        grid.MergeCells(c.merge.GetMinRow(), c.merge.GetMinCol(), c.merge.GetMaxRow(), c.merge.GetMaxCol());
    s.Freeze(c.freeze.top, c.freeze.bottom, c.freeze.left, c.freeze.right);
    if (c.resizedW > 0)
        s.Resize(c.resizedW, c.resizedH);
    for (int i = 0; i < c.linesDown; ++i)
        grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    if (c.toEnd) {
        grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        grid.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
    }
    grid.SetSelectedRange(-1, -1, -1, -1);
    grid.SetFocusCell(-1, -1);
    EXPECT_TRUE(c.shown == grid.GetBands()) << Describe(grid.GetBands());
    s.Paint();

    // Every pixel painted with a cell's colour hits that cell.
    int compared = 0, mismatched = 0;
    for (int y = 0; y < s.clientH; ++y) {
        for (int x = 0; x < s.clientW; ++x) {
            const CGridCellPos painted = s.Shown(x, y);
            if (painted.row < 0)
                continue;
            ++compared;
            const CGridCellPos hit = grid.GetCellFromPoint(CPoint(x, y));
            if (hit != painted && ++mismatched <= 5)
                ADD_FAILURE() << "at " << x << ", " << y << " the screen shows " << painted.row << ", " << painted.col
                              << " and a click hits " << hit.row << ", " << hit.col;
        }
    }
    EXPECT_EQ(0, mismatched);
    // (At the end of a view without a far band the last lines scroll on
    // past the end: the background shows below or beside them.)
    EXPECT_GT(compared, s.clientW * s.clientH / 4);

    // Down to the last row and right to the last column, each focus cell the keys reach is painted where it lies and a
    // click there hits it: the middle of the part of it that shows (between
    // the bands, for a scrolled line) names it.
    for (UINT key : {VK_DOWN, VK_RIGHT}) {
        grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
        grid.SendMessage(WM_HSCROLL, SB_LEFT, 0);
        // Down column 2, right along row 3: through the merged blocks.
        if (key == VK_DOWN)
            grid.SetFocusCell(1, 2);
        else
            grid.SetFocusCell(3, 1);
        const int steps = key == VK_DOWN ? 58 : 13;
        for (int i = 0; i < steps; ++i) {
            grid.SendMessage(WM_KEYDOWN, key, 0);
            const CGridCellPos focus = grid.GetFocusCell();
            // Painted without the selection's colours, then focused again.
            grid.SetSelectedRange(-1, -1, -1, -1);
            grid.SetFocusCell(-1, -1);
            s.Paint();
            grid.SetFocusCell(focus.row, focus.col);
            const GridBands b = grid.GetBands();
            CRect rc;
            ASSERT_TRUE(grid.GetCellRect(focus.row, focus.col, &rc));
            CRect shown(0, 0, s.clientW, s.clientH);
            const CRect area = Between(grid);
            if (focus.row >= b.nFirstScrollRow && focus.row < b.nEndScrollRow) {
                shown.top = area.top;
                shown.bottom = area.bottom;
            }
            if (focus.col >= b.nFirstScrollCol && focus.col < b.nEndScrollCol) {
                shown.left = area.left;
                shown.right = area.right;
            }
            ++rc.right;
            ++rc.bottom;
            ASSERT_TRUE(shown.IntersectRect(&shown, &rc))
                << "key " << key << " step " << i << ": focus " << focus.row << ", " << focus.col << " is not shown";
            const CPoint middle((shown.left + shown.right - 1) / 2, (shown.top + shown.bottom - 1) / 2);
            ASSERT_EQ(focus, grid.GetCellFromPoint(middle)) << "key " << key << " step " << i;
            // Thicker than the grid line between cells, the part shows the cell's colour.
            if (shown.Height() > 2 && shown.Width() > 2) {
                ASSERT_EQ(focus, s.Shown(middle.x, middle.y))
                    << "key " << key << " step " << i << ": focus " << focus.row << ", " << focus.col
                    << " is not what shows at " << middle.x << ", " << middle.y;
            }
        }
    }
}

// 60 x 15: rows 20 (row 0: 25), columns 50 (column 0: 40).
const FitCase kFitCases[] = {
    {"RowsFit", {2, 2, 0, 0}, 400, 300, 0, 0, 0, false, {2, 2, 0, 0}},
    // 25 + 5 x 20 + 8 x 20 = 285: one pixel is left for the scrolled rows.
    {"RowsJustFit", {5, 8, 0, 0}, 400, 286, 0, 0, 3, false, {5, 8, 0, 0}},
    {"RowsOnePixelShort", {5, 8, 0, 0}, 400, 285, 0, 0, 3, false, {5, 0, 0, 0}},
    {"RowsDoNotFit", {10, 10, 0, 0}, 400, 300, 0, 0, 0, false, {10, 0, 0, 0}},
    {"RowsDoNotFitAtTheEnd", {10, 10, 0, 0}, 400, 300, 0, 0, 0, true, {10, 0, 0, 0}},
    // 25 + 14 x 20 = 305: the top band alone leaves no room; the bottom
    // one keeps its place.
    {"TopBandAloneTooTall", {14, 2, 0, 0}, 400, 300, 0, 0, 2, false, {0, 2, 0, 0}},
    {"NeitherRowBandFits", {14, 14, 0, 0}, 400, 300, 0, 0, 2, false, {0, 0, 0, 0}},
    {"RowsShrunkAfterFreezing", {5, 8, 0, 0}, 400, 300, 400, 285, 2, false, {5, 0, 0, 0}},
    {"RowsGrownBack", {5, 8, 0, 0}, 400, 285, 400, 300, 2, false, {5, 8, 0, 0}},
    {"ColumnsFit", {0, 0, 1, 1}, 400, 300, 0, 0, 0, false, {0, 0, 1, 1}},
    // 40 + 3 x 50 + 4 x 50 = 390.
    {"ColumnsJustFit", {0, 0, 3, 4}, 391, 300, 0, 0, 0, false, {0, 0, 3, 4}},
    {"ColumnsOnePixelShort", {0, 0, 3, 4}, 390, 300, 0, 0, 0, false, {0, 0, 3, 0}},
    {"ColumnsDoNotFitAtTheEnd", {0, 0, 4, 4}, 400, 300, 0, 0, 0, true, {0, 0, 4, 0}},
    {"ColumnsShrunkAfterFreezing", {0, 0, 3, 4}, 400, 300, 390, 300, 0, false, {0, 0, 3, 0}},
    {"BothAxesDoNotFit", {10, 10, 4, 4}, 400, 300, 0, 0, 4, false, {10, 0, 4, 0}},
    // Merged blocks across the freeze lines: across the top band's edge, and
    // across the edge of a bottom band that gave way.
    {"BlockAcrossTheNearEdge", {10, 10, 0, 0}, 400, 300, 0, 0, 1, false, {10, 0, 0, 0}, {9, 2, 12, 3}},
    {"BlockAcrossTheFarEdgeThatGaveWay", {10, 10, 0, 0}, 400, 300, 0, 0, 0, true, {10, 0, 0, 0}, {48, 2, 52, 3}},
    {"BlockAcrossTheRightEdgeThatGaveWay", {0, 0, 4, 4}, 400, 300, 0, 0, 0, true, {0, 0, 4, 0}, {3, 9, 4, 12}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BandFit, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A cell shown only in part beside a band
// ---------------------------------------------------------------------------

// 60 x 15 in a 393 x 290 client, rows 1-2 frozen at the top, 58-59 at the
// bottom, column 1 at the left, 13-14 at the right. The scrolled rows lie in
// [65, 250): row 12 shows 5 of its 20 pixels above the bottom band. The
// scrolled columns lie in [90, 293): column 6 shows 3 of its 50 pixels.
struct PartCase {
    const char* name;
    CPoint click;
    CGridCellPos cell;      // the cell shown at the point
    bool toEnd;             // scrolled to the end first
    int tallRow;            // a row made taller than the room, or -1
    CGridCellRange merge;   // a block merged first (all -1: none)
    bool fits;              // the cell (its block) fits between the bands
};

class PartlyShown : public ::testing::TestWithParam<PartCase> {
protected:
    void SetUp() override
    {
        Headless::Reset();
        InstallInPlaceEditHooks();
    }
    void TearDown() override { Headless::Reset(); }

    void Make(const PartCase& c)
    {
        s.Build(60, 15, 393, 290);
        CGridCtrl& grid = s.g.Grid();
        if (c.tallRow >= 0)
            grid.SetRowHeight(c.tallRow, 400);
        if (c.merge.GetMinRow() >= 0)
            grid.MergeCells(c.merge.GetMinRow(), c.merge.GetMinCol(), c.merge.GetMaxRow(), c.merge.GetMaxCol());
        s.Freeze(2, 2, 1, 2);
        if (c.toEnd) {
            grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
            grid.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
        }
        grid.SetSelectedRange(-1, -1, -1, -1);
        grid.SetFocusCell(-1, -1);
        s.Paint();
    }

    // Pixels of the selection frame's colour over a band's cells: in the
    // far bands past the line between them and the scrolled cells, in the
    // near ones before the frame's half-width that may lie over their last
    // pixel.
    int FrameOverBands()
    {
        CGridCtrl& grid = s.g.Grid();
        const CRect area = Between(grid);
        const COLORREF frame = grid.GetSelFrameColor();
        int n = 0;
        for (int y = 0; y < s.clientH; ++y) {
            for (int x = 0; x < s.clientW; ++x) {
                const bool inBand = y > 250 || x > 293 || (y < area.top - 1 && y >= 25) || (x < area.left - 1 && x >= 40);
                n += inBand && s.Pixel(x, y) == frame ? 1 : 0;
            }
        }
        return n;
    }

    // Pixels of the frame's colour between the bands.
    int FrameShown()
    {
        const CRect area = Between(s.g.Grid());
        const COLORREF frame = s.g.Grid().GetSelFrameColor();
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += s.Pixel(x, y) == frame ? 1 : 0;
        return n;
    }

    bool WholeBetweenTheBands(const CGridCellPos& cell)
    {
        CRect rc;
        const CRect area = Between(s.g.Grid());
        return s.g.Grid().GetCellRect(cell.row, cell.col, &rc) && rc.top >= area.top && rc.left >= area.left &&
               rc.bottom < 250 && rc.right < 293;
    }

    Sheet s;
};

// A click frames the part that shows and leaves the view as it is (the
// pointer stays over the cell it pressed, for a double click or a drag);
// Delete then brings the cell in whole before it empties it, a cell larger
// than the room between the bands with its start.
TEST_P(PartlyShown, AClickFramesWhatShowsAndDeleteBringsTheCellIn)
{
    const PartCase& c = GetParam();
    Make(c);
    CGridCtrl& grid = s.g.Grid();
    ASSERT_EQ(c.cell, s.Shown(c.click.x, c.click.y)) << "the sheet is not laid out as the case says";
    grid.SetCellText(c.cell.row, c.cell.col, "x");
    const int vpos = grid.GetScrollPosition(SB_VERT), hpos = grid.GetScrollPosition(SB_HORZ);

    s.g.Click(c.click.x, c.click.y);
    s.Paint();
    EXPECT_EQ(c.cell, grid.GetFocusCell());
    EXPECT_EQ(vpos, grid.GetScrollPosition(SB_VERT));
    EXPECT_EQ(hpos, grid.GetScrollPosition(SB_HORZ));
    EXPECT_EQ(0, FrameOverBands()) << "a selection frame over a band's cells";
    EXPECT_GT(FrameShown(), 0) << "no frame round the part that shows";

    s.g.Key(VK_DELETE);
    s.Paint();
    EXPECT_EQ("", gridtest::Text(grid, c.cell.row, c.cell.col));
    EXPECT_EQ(0, FrameOverBands());
    if (c.fits) {
        EXPECT_TRUE(WholeBetweenTheBands(c.cell));
    } else {
        CRect rc;
        ASSERT_TRUE(grid.GetCellRect(c.cell.row, c.cell.col, &rc));
        EXPECT_EQ(Between(grid).top, rc.top);
        // Again: the view stays.
        const int again = grid.GetScrollPosition(SB_VERT);
        s.g.Key(VK_DELETE);
        EXPECT_EQ(again, grid.GetScrollPosition(SB_VERT));
    }
}

// A drag that starts on the cell goes on from it: the selection runs from
// it to the cell the pointer ends on, as both are shown.
TEST_P(PartlyShown, ADragSelectStartsOnTheCellShown)
{
    const PartCase& c = GetParam();
    Make(c);
    CGridCtrl& grid = s.g.Grid();
    const CPoint to(c.click.x < 200 ? c.click.x + 60 : c.click.x - 60, c.click.y < 150 ? c.click.y + 60 : c.click.y - 60);
    s.g.Mouse(WM_LBUTTONDOWN, c.click.x, c.click.y, MK_LBUTTON);
    const CGridCellPos end = grid.GetCellFromPoint(to);
    s.g.Mouse(WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    s.g.Mouse(WM_LBUTTONUP, to.x, to.y);
    s.Paint();
    const CGridCellRange sel = grid.GetSelectedRange();
    const CGridCellRange block = c.merge.GetMinRow() >= 0 ? c.merge : CGridCellRange(c.cell.row, c.cell.col, c.cell.row, c.cell.col);
    EXPECT_EQ(std::min(end.row, block.GetMinRow()), sel.GetMinRow());
    EXPECT_EQ(std::max(end.row, block.GetMaxRow()), sel.GetMaxRow());
    EXPECT_EQ(std::min(end.col, block.GetMinCol()), sel.GetMinCol());
    EXPECT_EQ(std::max(end.col, block.GetMaxCol()), sel.GetMaxCol());
    EXPECT_EQ(0, FrameOverBands());
}

// The in-place editor covers the part of the cell that shows, never a band.
TEST_P(PartlyShown, TheEditorLiesBetweenTheBands)
{
    const PartCase& c = GetParam();
    Make(c);
    CGridCtrl& grid = s.g.Grid();
    s.g.Click(c.click.x, c.click.y);
    s.g.Key(VK_F2);
    s.Paint();
    PlatformPumpMessages();
    CGridCellBase* cell = grid.GetCell(c.cell.row, c.cell.col);
    ASSERT_NE(cell, nullptr);
    CWnd* editor = cell->GetEditWnd();
    ASSERT_NE(editor, nullptr);
    CRect rc;
    editor->GetWindowRect(&rc);
    grid.ScreenToClient(&rc);
    const CRect area = Between(grid);
    EXPECT_GE(rc.top, area.top);
    EXPECT_GE(rc.left, area.left);
    EXPECT_LE(rc.bottom, 250);
    EXPECT_LE(rc.right, 293);
    EXPECT_EQ(0, FrameOverBands());
    editor->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    PlatformPumpMessages();
}

const PartCase kPartCases[] = {
    {"RowBesideTheBottomBand", {120, 248}, {12, 2}, false, -1, {-1, -1, -1, -1}, true},
    {"ColumnBesideTheRightBand", {291, 100}, {4, 6}, false, -1, {-1, -1, -1, -1}, true},
    {"CellBesideBothBands", {291, 248}, {12, 6}, false, -1, {-1, -1, -1, -1}, true},
    {"MergedBlockBesideTheBottomBand", {120, 248}, {12, 2}, false, -1, {12, 2, 13, 3}, true},
    {"RowTallerThanTheRoom", {120, 248}, {12, 2}, false, 12, {-1, -1, -1, -1}, false},
    // At the end of the view the first scrolled row and column lie partly
    // under the near bands: 5 pixels of row 48 and 3 of column 8 show.
    {"UnderTheNearBandsAtTheEnd", {91, 66}, {48, 8}, true, -1, {-1, -1, -1, -1}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, PartlyShown, ::testing::ValuesIn(kPartCases),
                         [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

// Cut and paste by their keys, like Delete, show the cell they change: the
// cut cell comes in whole before it is emptied, and so does the cell pasted
// into.
class PartlyShownKeys : public PartlyShown {};

TEST_F(PartlyShownKeys, CutAndPasteBringTheCellIn)
{
    const PartCase& c = kPartCases[0];   // beside the bottom band
    Make(c);
    CGridCtrl& grid = s.g.Grid();
    grid.SetCellText(c.cell.row, c.cell.col, "x");
    for (UINT key : {static_cast<UINT>('X'), static_cast<UINT>('V')}) {
        SCOPED_TRACE(key == 'X' ? "cut" : "paste");
        grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
        s.g.Click(c.click.x, c.click.y);
        ASSERT_FALSE(WholeBetweenTheBands(c.cell));
        Headless::SetKeyDown(VK_CONTROL, true);
        s.g.Key(key);
        Headless::SetKeyDown(VK_CONTROL, false);
        EXPECT_TRUE(WholeBetweenTheBands(c.cell));
        EXPECT_EQ(key == 'X' ? "" : "x", gridtest::Text(grid, c.cell.row, c.cell.col));
    }
}

}  // namespace
