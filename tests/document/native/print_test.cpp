// Printing the grid through the recording printer: pagination with titles,
// page placement, merged blocks cut at page edges, header and footer lines,
// the repeat-range and paper settings, the mode merge, and the print job's
// failures and messages.
#include "model/PrintDevMode.h"
#include "grid/GridCtrl.h"
#include "grid/GridDefaultCell.h"
#include "grid/GridMessages.h"
#include "platform/DC.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessPrinter.h"

#include "grid/GridTestUtil.h"
#include "grid/native/window_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using gridtest::MakeSheet;

namespace {

// Metrics that make one device unit one tenth of a millimetre and leave the
// zoom at 1.0 (the printer's resolution equals the screen's).
PrinterMetrics TenthMmMetrics()
{
    PrinterMetrics m;
    m.nDpiX = m.nDpiY = 254;
    return m;
}

// A sheet of nRows rows (row 0 fixed, not printed) and nCols columns, all 300
// units high and wide, on a page whose printable area is 1000 x 1000.
std::unique_ptr<CGridCtrl> PagedSheet(int nRows, int nCols)
{
    auto grid = MakeSheet(nRows, nCols, 1, 1);
    for (int r = 0; r < nRows; ++r)
        grid->SetRowHeight(r, 300);
    for (int c = 0; c < nCols; ++c)
        grid->SetColumnWidth(c, 300);
    CGridPrintSettings& ps = grid->GetPrintSettings();
    ps.InitDevMode();
    ps.m_pDevMode->dmPaperWidth = 1000;
    ps.m_pDevMode->dmPaperLength = 1000;
    ps.m_layout.nMarginLeft = ps.m_layout.nMarginTop = ps.m_layout.nMarginRight = ps.m_layout.nMarginBottom = 0;
    grid->SetPrintOption(1, FALSE);
    grid->SetPrintOption(2, FALSE);
    return grid;
}

TEST(GridPrinting, RowPagesFollowHeightsTitlesAndOversizedRows)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> heights;   // row, height
        const char* topTitle;
        const char* bottomTitle;
        std::vector<int> starts;
    } cases[] = {
        {"ten rows of 300", {}, nullptr, nullptr, {1, 4, 7, 10, 11}},
        {"row 1 of 200 as top title", {{1, 200}}, "1", nullptr, {1, 4, 6, 8, 10, 11}},
        {"a row taller than the page", {{2, 1500}}, nullptr, nullptr, {1, 2, 3, 6, 9, 11}},
        {"the first row taller than the page", {{1, 1200}}, nullptr, nullptr, {1, 2, 5, 8, 11}},
        {"row 10 as bottom title", {}, nullptr, "10", {1, 3, 5, 7, 9, 11}},
        {"hidden rows ride along", {{2, 0}, {3, 0}}, nullptr, nullptr, {1, 6, 9, 11}},
    };
    for (const Case& c : cases) {
        auto grid = PagedSheet(11, 2);
        for (const auto& h : c.heights)
            grid->SetRowHeight(h.first, h.second);
        if (c.topTitle != nullptr) {
            ASSERT_TRUE(grid->SetRepeatRange(c.topTitle, 1));
        }
        if (c.bottomTitle != nullptr) {
            ASSERT_TRUE(grid->SetRepeatRange(c.bottomTitle, 2));
        }
        grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
        EXPECT_EQ(1000, grid->GetPrintState().nPrintableHeight) << c.name;
        EXPECT_EQ(c.starts, grid->GetPrintState().rowStarts) << c.name;
        grid->OnEndPrinting();
    }
}

TEST(GridPrinting, PagesRunAcrossBeforeDownAndCarryTheirTitles)
{
    auto grid = PagedSheet(11, 6);            // columns 1..5: pages 1-3, 4-5
    grid->SetRowHeight(1, 200);
    ASSERT_TRUE(grid->SetRepeatRange("1", 1));
    ASSERT_TRUE(grid->SetRepeatRange("1", 4));
    grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    EXPECT_EQ((std::vector<int>{1, 4, 6}), grid->GetPrintState().colStarts);
    EXPECT_EQ(10, grid->GetPrintPageCount());
    struct Case {
        int page;
        std::vector<int> rows;
        std::vector<int> cols;
    } cases[] = {
        {0, {1, 2, 3}, {1, 2, 3}},
        {1, {1, 2, 3}, {1, 4, 5}},          // the title column leads the second column page
        {2, {1, 4, 5}, {1, 2, 3}},          // the title row leads the second row page
        {9, {1, 10}, {1, 4, 5}},
    };
    for (const Case& c : cases) {
        GridPrintPage page;
        grid->LayoutPrintPage(c.page, 10, 20, page);
        EXPECT_EQ(c.rows, page.rows) << c.page;
        EXPECT_EQ(c.cols, page.cols) << c.page;
        EXPECT_EQ(10, page.xs.front());
        EXPECT_EQ(20, page.ys.front());
    }
    grid->OnEndPrinting();
}

TEST(GridPrinting, FixedLinesPrintOnlyWhenAsked)
{
    auto grid = PagedSheet(4, 3);
    grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    EXPECT_EQ(1, grid->GetPrintState().rowStarts.front());
    EXPECT_EQ(1, grid->GetPrintState().colStarts.front());
    grid->OnEndPrinting();
    grid->SetPrintOption(1, TRUE);
    grid->SetPrintOption(2, TRUE);
    grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    EXPECT_EQ(0, grid->GetPrintState().rowStarts.front());
    EXPECT_EQ(0, grid->GetPrintState().colStarts.front());
    grid->OnEndPrinting();
}

TEST(GridPrinting, StaleOrMalformedTitleRangesAreLeftOut)
{
    auto grid = PagedSheet(11, 2);
    grid->GetPrintSettings().m_strPrintTexts[2] = "50:60";     // beyond the sheet
    grid->GetPrintSettings().m_strPrintTexts[3] = " 2";        // not digits only
    grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    EXPECT_FALSE(grid->GetPrintState().titles[0].IsSet());
    EXPECT_FALSE(grid->GetPrintState().titles[1].IsSet());
    EXPECT_EQ((std::vector<int>{1, 4, 7, 10, 11}), grid->GetPrintState().rowStarts);
    grid->OnEndPrinting();
    grid->GetPrintSettings().m_strPrintTexts[2] = "9:40";      // clipped to the last row
    grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    EXPECT_EQ(9, grid->GetPrintState().titles[0].nFirst);
    EXPECT_EQ(10, grid->GetPrintState().titles[0].nLast);
    grid->OnEndPrinting();
}

// The DrawText operations of the draw log whose text is given.
std::vector<Headless::DrawOp> TextOps(const std::string& text)
{
    std::vector<Headless::DrawOp> ops;
    for (const Headless::DrawOp& op : Headless::DrawLog()) {
        if ((op.kind == Headless::DrawKind::DrawText || op.kind == Headless::DrawKind::TextOut) && op.text == text)
            ops.push_back(op);
    }
    return ops;
}

// Repeated titles that leave a page no room for its first line of data
// refuse the layout; titles that leave room, and a line larger than any page
// (printed alone and cut), do not.
TEST(GridPrinting, TitlesThatLeaveNoRoomForDataAreRefused)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> heights;   // row, height
        std::vector<std::pair<int, int>> widths;    // column, width
        const char* range;
        int flag;
        bool refused;
    } cases[] = {
        {"title rows taller than the page", {}, {}, "1:4", 1, true},
        {"a mistyped range over most of the sheet", {}, {}, "1:9", 1, true},
        {"a title row that leaves less than a row", {{1, 800}}, {}, "1", 1, true},
        {"bottom titles that leave less than a row", {}, {}, "8:10", 2, true},
        {"title columns wider than the page", {}, {}, "1:4", 4, true},
        {"right title columns as wide as the page", {}, {{4, 400}}, "3:5", 8, true},
        {"a title row that leaves room", {{1, 200}}, {}, "1", 1, false},
        {"a row larger than any page beside a title", {{1, 200}, {5, 1500}}, {}, "1", 1, false},
        {"titles that end the sheet on its last page", {}, {}, "9:10", 1, false},
    };
    for (const Case& c : cases) {
        auto grid = PagedSheet(11, 6);
        for (const auto& h : c.heights)
            grid->SetRowHeight(h.first, h.second);
        for (const auto& w : c.widths)
            grid->SetColumnWidth(w.first, w.second);
        ASSERT_TRUE(grid->SetRepeatRange(c.range, c.flag)) << c.name;
        grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
        EXPECT_EQ(c.refused, grid->GetPrintState().bTitlesCrowdOut) << c.name;
        grid->OnEndPrinting();
    }
}

// A paper whose printable area (the paper less its margins) cannot hold one
// whole cell is refused: every page would be a cut cell or nothing. One
// where exactly one cell fits is not; lines of size 0 do not count, and a
// sheet whose smallest cell fits prints its larger lines cut as before.
TEST(GridPrinting, PaperThatHoldsNoCellIsRefused)
{
    struct Case {
        const char* name;
        int paperWidth, paperLength;    // tenths of a millimetre
        int margin;                     // millimetres, all four
        std::vector<std::pair<int, int>> heights;   // row, height
        bool refused;
    } cases[] = {
        {"exactly one cell fits", 300, 300, 0, {}, false},
        {"one unit too narrow", 299, 1000, 0, {}, true},
        {"one unit too short", 1000, 299, 0, {}, true},
        {"margins larger than the paper", 300, 300, 20, {}, true},
        {"margins that leave less than a cell", 1000, 1000, 36, {}, true},
        {"margins that leave exactly a cell", 1000, 1000, 35, {}, false},
        {"only a smaller row fits", 1000, 250, 0, {{5, 200}}, false},
        {"hidden rows do not count", 1000, 250, 0, {{5, 0}, {6, 0}}, true},
    };
    for (const Case& c : cases) {
        auto grid = PagedSheet(11, 6);
        for (const auto& h : c.heights)
            grid->SetRowHeight(h.first, h.second);
        CGridPrintSettings& ps = grid->GetPrintSettings();
        ps.m_pDevMode->dmPaperWidth = static_cast<short>(c.paperWidth);
        ps.m_pDevMode->dmPaperLength = static_cast<short>(c.paperLength);
        ps.m_layout.nMarginLeft = ps.m_layout.nMarginTop = ps.m_layout.nMarginRight = ps.m_layout.nMarginBottom =
            c.margin;
        grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
        EXPECT_EQ(c.refused, grid->GetPrintState().bPaperTooSmall) << c.name;
        EXPECT_EQ(c.refused, PrintLayoutRefusal(grid->GetPrintState(), false) != nullptr) << c.name;
        grid->OnEndPrinting();
    }
}

// A line larger than the page, and titles, never leave the printable area:
// every drawing of the page's cells is clipped inside it.
TEST(GridPrinting, CellsStayInsideThePrintableArea)
{
    struct Case {
        const char* name;
        int row, height, col, width;
    } cases[] = {
        {"a row taller than the page", 2, 1400, 1, 300},
        {"a column wider than the page", 1, 300, 2, 1200},
    };
    for (const Case& c : cases) {
        auto grid = PagedSheet(6, 4);
        CGridPrintSettings& ps = grid->GetPrintSettings();
        ps.m_layout.nMarginLeft = ps.m_layout.nMarginTop = ps.m_layout.nMarginRight = ps.m_layout.nMarginBottom = 10;
        ps.m_pDevMode->dmPaperWidth = 1200;
        ps.m_pDevMode->dmPaperLength = 1200;
        grid->SetRowHeight(c.row, c.height);
        grid->SetColumnWidth(c.col, c.width);
        for (int r = 1; r < 6; ++r)
            for (int col = 1; col < 4; ++col)
                grid->SetCellText(r, col, "X");
        grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
        CRect body;
        int headerY = 0, footerY = 0;
        grid->GetPaperPageRects(CPoint(0, 0), body, headerY, footerY);
        ASSERT_EQ(CRect(100, 100, 1100, 1100), body) << c.name;
        for (int page = 0; page < grid->GetPrintPageCount(); ++page) {
            Headless::Reset();
            CDC dc;
            ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
            CBitmap paper;
            ASSERT_TRUE(paper.CreateCompatibleBitmap(&dc, 1200, 1200));
            CBitmap* old = dc.SelectObject(&paper);
            grid->DrawPaperPage(&dc, page, CPoint(0, 0));
            dc.SelectObject(old);
            for (const Headless::DrawOp& op : Headless::DrawLog()) {
                if (op.kind != Headless::DrawKind::FillRect && op.kind != Headless::DrawKind::DrawText)
                    continue;
                EXPECT_GE(op.clip.top, body.top) << c.name << " page " << page;
                EXPECT_LE(op.clip.bottom, body.bottom + 1) << c.name << " page " << page;
                EXPECT_GE(op.clip.left, body.left) << c.name << " page " << page;
                EXPECT_LE(op.clip.right, body.right + 1) << c.name << " page " << page;
            }
        }
        grid->OnEndPrinting();
    }
}

// Wrapped text fitted to its row on the screen is whole on paper: laid out
// at the printer's resolution its font's line height is not the screen's
// scaled (here 38 printer units where the screen's 12 pixels scale to
// 37.5), so a row the text fills on the screen is too low for it on paper
// unless the text is fitted to the paper.
TEST(GridPrinting, WrappedTextWholeOnTheScreenIsWholeOnPaper)
{
    struct Case {
        const char* name;
        int width;             // the column, screen pixels
        const char* text;
    } cases[] = {
        {"words on one line", 190, "alpha beta gamma delta epsilon"},
        {"one long word", 166, "abcdefghijklmnopqrstuvwxyz"},
        {"words on three lines", 70, "one two three four five six seven eight"},
    };
    for (const Case& c : cases) {
        auto grid = MakeSheet(3, 3, 1, 1);
        grid->SetColumnWidth(1, c.width);
        grid->SetCellText(1, 1, c.text);
        ASSERT_TRUE(grid->SetCellTextWrap(1, 1, TRUE));
        ASSERT_TRUE(grid->AutoSizeRow(1));
        CGridPrintSettings& ps = grid->GetPrintSettings();
        ps.InitDevMode();
        ps.m_pDevMode->dmPaperWidth = 2100;
        ps.m_pDevMode->dmPaperLength = 2970;
        grid->SetPrintOption(1, FALSE);
        grid->SetPrintOption(2, FALSE);
        PrinterMetrics m;
        m.nDpiX = m.nDpiY = 300;
        grid->OnBeginPrinting(m, FALSE, 96);
        Headless::Reset();
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap paper;
        ASSERT_TRUE(paper.CreateCompatibleBitmap(&dc, 2480, 3508));
        CBitmap* old = dc.SelectObject(&paper);
        grid->DrawPaperPage(&dc, 0, CPoint(0, 0));
        dc.SelectObject(old);
        const std::vector<Headless::DrawOp> ops = TextOps(c.text);
        ASSERT_EQ(1u, ops.size()) << c.name;
        const Headless::DrawOp& op = ops[0];
        EXPECT_EQ(std::string::npos, op.shown.find("...")) << c.name << ": " << op.shown;
        std::string joined = op.shown;
        joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
        std::string whole = c.text;
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
        EXPECT_EQ(whole, joined) << c.name;
        EXPECT_LE(op.textRect.bottom, op.rect.bottom) << c.name << ": " << op.shown;
        grid->OnEndPrinting();
    }
}

TEST(GridPrinting, PageBlockIsPlacedByTheAlignment)
{
    auto grid = PagedSheet(3, 3);               // one page of 2 x 2 cells: 600 x 600
    grid->SetCellText(1, 1, "A");
    struct Case {
        int hAlign;
        int vAlign;
        int left;
        int top;
    } cases[] = {{0, 0, 100, 50}, {1, 1, 100 + 200, 50 + 200}, {2, 2, 100 + 400, 50 + 400}};
    for (const Case& c : cases) {
        grid->GetPrintSettings().m_layout.nPlacement[0] = c.hAlign;
        grid->GetPrintSettings().m_layout.nPlacement[1] = c.vAlign;
        grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
        Headless::Reset();
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        grid->DrawPrintPage(&dc, 0, CRect(100, 50, 1100, 1050));
        ASSERT_EQ(1u, TextOps("A").size()) << c.hAlign;
        // The first cell's background fills its rectangle inside its lines.
        int fills = 0;
        for (const Headless::DrawOp& op : Headless::DrawLog()) {
            if (op.kind == Headless::DrawKind::FillRect && op.rect.left == c.left + 1 && op.rect.top == c.top + 1 &&
                op.rect.right == c.left + 300 && op.rect.bottom == c.top + 300)
                ++fills;
        }
        EXPECT_EQ(1, fills) << c.hAlign;
        grid->OnEndPrinting();
    }
}

TEST(GridPrinting, OffscreenOptionCopiesAWhiteBitmapOfTheBlock)
{
    auto grid = PagedSheet(3, 3);               // one page of 2 x 2 cells: 600 x 600
    grid->SetCellText(1, 1, "A");
    for (bool offscreen : {false, true}) {
        grid->SetPrintOption(CGridCtrl::kPrintOptionOffscreen, offscreen);
        grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
        Headless::Reset();
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap paper;
        ASSERT_TRUE(paper.CreateCompatibleBitmap(&dc, 1200, 1200));
        CBitmap* old = dc.SelectObject(&paper);
        Headless::ClearDrawLog();
        grid->DrawPrintPage(&dc, 0, CRect(100, 50, 1100, 1050));
        dc.SelectObject(old);
        const std::vector<Headless::DrawOp> texts = TextOps("A");
        ASSERT_EQ(1u, texts.size()) << offscreen;
        std::vector<Headless::DrawOp> blits;
        for (const Headless::DrawOp& op : Headless::DrawLog()) {
            if (op.kind == Headless::DrawKind::BitBlt)
                blits.push_back(op);
        }
        if (!offscreen) {
            EXPECT_TRUE(blits.empty());
            grid->OnEndPrinting();
            continue;
        }
        // The cell was drawn into the bitmap at the block's own corner, and
        // the bitmap lands one unit right of and below the placed block.
        const void* bitmap = texts[0].target;
        ASSERT_EQ(1u, blits.size());
        EXPECT_EQ(bitmap, blits[0].sourceTarget);
        EXPECT_NE(bitmap, blits[0].target);
        EXPECT_EQ(101, blits[0].rect.left);
        EXPECT_EQ(51, blits[0].rect.top);
        EXPECT_EQ(101 + 601, blits[0].rect.right);   // 600 and the closing line
        EXPECT_EQ(51 + 601, blits[0].rect.bottom);
        EXPECT_EQ(static_cast<UINT>(SRCCOPY), blits[0].flags);
        int whiteFills = 0;
        for (const Headless::DrawOp& op : Headless::DrawLog()) {
            if (op.target == bitmap && op.kind == Headless::DrawKind::FillRect && op.rect.left == 0 &&
                op.rect.top == 0 && op.rect.right == 601 && op.rect.bottom == 601 && op.color == RGB(255, 255, 255))
                ++whiteFills;
        }
        EXPECT_EQ(1, whiteFills);
        grid->OnEndPrinting();
    }
}

TEST(GridPrinting, HeaderAndFooterFieldsExpand)
{
    auto grid = PagedSheet(11, 2);
    grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    ASSERT_EQ(4, grid->GetPrintPageCount());
    struct Case {
        const char* text;
        int page;
        const char* expected;
    } cases[] = {
        {"第&[页码]页 共&[总页数]页", 1, "第2页 共4页"},
        {"&[页码]/&[页码]", 3, "4/4"},
        {"&[总页数]", 0, "4"},
        {"no codes", 0, "no codes"},
        {"&[页码", 0, "&[页码"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, grid->ExpandHeaderFooterFields(c.text, c.page).GetString()) << c.text;
    const CString date = grid->ExpandHeaderFooterFields("&[日期] &[时间]", 0);
    EXPECT_EQ(16, date.GetLength()) << date.GetString();      // "YYYY-MM-DD HH:MM"
    EXPECT_EQ('-', date.GetString()[4]);
    EXPECT_EQ(':', date.GetString()[13]);
    grid->OnEndPrinting();
}

TEST(GridPrinting, HeaderTextsHangFromTheLineAndFootersStandOnIt)
{
    auto grid = PagedSheet(3, 2);
    CGridPrintSettings& ps = grid->GetPrintSettings();
    for (HeaderFooterSet* set : {&ps.m_header, &ps.m_footer}) {
        for (HeaderFooterEntry& e : set->entries) {
            std::memset(&e.logFont, 0, sizeof(e.logFont));
            e.logFont.lfHeight = -20;          // 20 high, 10 wide per character
        }
    }
    ps.m_header.entries[0].strText = "L";
    ps.m_header.entries[2].strText = "RR";
    ps.m_footer.entries[1].strText = "CCCC";
    grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    Headless::Reset();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    grid->PrintHeader(&dc, 100, 50, 500, 0);
    grid->PrintFooter(&dc, 100, 900, 500, 0);
    struct Case {
        const char* text;
        int x;
        int y;
    } cases[] = {{"L", 100, 50}, {"RR", 480, 50}, {"CCCC", 280, 880}};
    for (const Case& c : cases) {
        const auto ops = TextOps(c.text);
        ASSERT_EQ(1u, ops.size()) << c.text;
        EXPECT_EQ(c.x, ops[0].from.x) << c.text;
        EXPECT_EQ(c.y, ops[0].from.y) << c.text;
    }
    EXPECT_EQ(3u, TextOps("L").size() + TextOps("RR").size() + TextOps("CCCC").size());
    grid->OnEndPrinting();
}

// The border lines a drawing pass made in a pen of the colour and width.
int LinesIn(COLORREF clr, int nWidth)
{
    int lines = 0;
    for (const Headless::DrawOp& op : Headless::DrawLog()) {
        if (op.kind == Headless::DrawKind::Line && op.penColor == clr && op.penWidth == nWidth)
            ++lines;
    }
    return lines;
}

// A control without a window (a script's) prints and draws to a bitmap with
// its borders: 5 x 4 cells framed in black lines of width 2 give four lines
// each on paper and in the bitmap.
TEST(GridPrinting, WindowlessSheetPrintsAndDrawsItsBorders)
{
    auto grid = PagedSheet(6, 5);              // rows 1-5, columns 1-4 on one 1000 x 1000 page
    for (int r = 1; r < 6; ++r)
        grid->SetRowHeight(r, 100);
    for (int c = 1; c < 5; ++c)
        grid->SetColumnWidth(c, 100);
    for (int r = 1; r < 6; ++r)
        for (int c = 1; c < 5; ++c)
            ASSERT_TRUE(grid->SetCellBorder(r, c, CBF_LEFT | CBF_TOP | CBF_RIGHT | CBF_BOTTOM, PS_SOLID,
                                            RGB(0, 0, 0), 2));
    ASSERT_EQ(nullptr, grid->GetSafeHwnd());
    grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    ASSERT_EQ(1, grid->GetPrintPageCount());
    Headless::Reset();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    grid->DrawPrintPage(&dc, 0, CRect(0, 0, 1000, 1000));
    EXPECT_EQ(5 * 4 * 4, LinesIn(RGB(0, 0, 0), 2));
    grid->OnEndPrinting();

    Headless::ClearDrawLog();
    CDC target;
    ASSERT_TRUE(target.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(grid->DrawToBmp(&target, CRect(0, 0, 400, 500), CGridCellRange(1, 1, 5, 4), FALSE));
    EXPECT_EQ(5 * 4 * 4, LinesIn(RGB(0, 0, 0), 2));
}

// What a page draws, operation by operation, as text.
std::string PageDrawing(CGridCtrl& grid, int nPage)
{
    Headless::ClearDrawLog();
    CDC dc;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    grid.DrawPrintPage(&dc, nPage, CRect(0, 0, 1000, 1000));
    std::string out;
    for (const Headless::DrawOp& op : Headless::DrawLog()) {
        char line[160];
        std::snprintf(line, sizeof line, "%d (%ld,%ld,%ld,%ld) %lx %lx %lx %lx %lx ", static_cast<int>(op.kind),
                      static_cast<long>(op.rect.left), static_cast<long>(op.rect.top),
                      static_cast<long>(op.rect.right), static_cast<long>(op.rect.bottom),
                      static_cast<unsigned long>(op.color), static_cast<unsigned long>(op.textColor),
                      static_cast<unsigned long>(op.bkColor), static_cast<unsigned long>(op.penColor),
                      static_cast<unsigned long>(op.brushColor));
        out += line + op.text + "\n";
    }
    return out;
}

// Printing a sheet of blank cells makes none of them: each page draws what
// the same sheet with every cell made draws.
TEST(GridPrinting, BlankCellsPrintAsMadeOnesWithoutBeingMade)
{
    auto late = PagedSheet(30, 6);
    auto early = PagedSheet(30, 6);
    for (CGridCtrl* grid : {late.get(), early.get()}) {
        grid->SetCellText(4, 2, "four");
        grid->SetCellBorder(7, 3, CBF_LEFT | CBF_TOP, PS_SOLID, RGB(200, 0, 0), 2);
        grid->GetDefaultCell(FALSE, FALSE)->SetBackColor(RGB(240, 250, 200));
    }
    for (int row = 0; row < early->GetRowCount(); ++row)
        for (int col = 0; col < early->GetColumnCount(); ++col)
            early->GetCell(row, col);
    auto made = [](CGridCtrl& grid) {
        int n = 0;
        for (int row = 0; row < grid.GetRowCount(); ++row)
            for (int col = 0; col < grid.GetColumnCount(); ++col)
                n += grid.GetCellIfMade(row, col) != nullptr ? 1 : 0;
        return n;
    };
    const int madeBefore = made(*late);
    late->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    early->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    ASSERT_EQ(early->GetPrintPageCount(), late->GetPrintPageCount());
    ASSERT_GT(late->GetPrintPageCount(), 1);
    Headless::Reset();
    for (int page = 0; page < late->GetPrintPageCount(); ++page)
        EXPECT_EQ(PageDrawing(*early, page), PageDrawing(*late, page)) << "page " << page;
    late->OnEndPrinting();
    early->OnEndPrinting();
    EXPECT_EQ(madeBefore, made(*late));
}

// A merged block cut by a page break, down or across: each page it crosses
// draws the owner once into that page's own part of the block (the block's
// lines on the page, no further), so the label is whole on each page and
// never sliced by the break. The page's part is also the fill.
TEST(GridPrinting, MergedBlockCutByAPageBreakShowsItsLabelWholeOnEachPage)
{
    struct Case {
        const char* name;
        int r1, c1, r2, c2;       // the block
        int page;
        CRect part;               // the block's part on that page, inclusive
    } cases[] = {
        {"rows 2-5, first page", 2, 1, 5, 1, 0, CRect(0, 300, 299, 899)},
        {"rows 2-5, second page", 2, 1, 5, 1, 2, CRect(0, 0, 299, 599)},
        {"columns 1-5, first page", 1, 1, 1, 5, 0, CRect(0, 0, 899, 299)},
        {"columns 1-5, second page", 1, 1, 1, 5, 1, CRect(0, 0, 599, 299)},
    };
    for (const Case& c : cases) {
        auto grid = PagedSheet(11, 6);         // rows 1-3 | 4-6 ..., columns 1-3 | 4-5
        grid->MergeCells(c.r1, c.c1, c.r2, c.c2);
        grid->SetCellText(c.r1, c.c1, "LABEL");
        grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
        ASSERT_EQ((std::vector<int>{1, 4, 6}), grid->GetPrintState().colStarts);
        Headless::Reset();
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap paper;
        ASSERT_TRUE(paper.CreateCompatibleBitmap(&dc, 1200, 1200));
        CBitmap* old = dc.SelectObject(&paper);
        grid->DrawPrintPage(&dc, c.page, CRect(0, 0, 1000, 1000));
        dc.SelectObject(old);
        const std::vector<Headless::DrawOp> ops = TextOps("LABEL");
        ASSERT_EQ(1u, ops.size()) << c.name;
        const Headless::DrawOp& op = ops[0];
        // Formatted inside the part...
        EXPECT_GE(op.rect.left, c.part.left) << c.name;
        EXPECT_GE(op.rect.top, c.part.top) << c.name;
        EXPECT_LE(op.rect.right, c.part.right) << c.name;
        EXPECT_LE(op.rect.bottom, c.part.bottom) << c.name;
        // ...and drawn whole: the clip holds the text.
        EXPECT_LE(op.clip.left, op.textRect.left) << c.name;
        EXPECT_LE(op.clip.top, op.textRect.top) << c.name;
        EXPECT_GE(op.clip.right, op.textRect.right) << c.name;
        EXPECT_GE(op.clip.bottom, op.textRect.bottom) << c.name;
        int fills = 0;
        for (const Headless::DrawOp& fill : Headless::DrawLog()) {
            if (fill.kind == Headless::DrawKind::FillRect && fill.rect.top >= c.part.top &&
                fill.rect.bottom <= c.part.bottom + 1 && fill.rect.left >= c.part.left &&
                fill.rect.right <= c.part.right + 1 && fill.rect.bottom - fill.rect.top > c.part.Height() - 3 &&
                fill.rect.right - fill.rect.left > c.part.Width() - 3)
                ++fills;
        }
        EXPECT_EQ(1, fills) << c.name;
        grid->OnEndPrinting();
    }
}

namespace {

// The words of a text's lines that a drawing shows whole: lines inside both
// the formatting rectangle and the clip. Counts the lines cut by either.
void WholeWords(const Headless::DrawOp& op, std::map<std::string, int>& words, int& cutLines)
{
    if (op.shown.empty())
        return;
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl = op.shown.find('\n'); ; nl = op.shown.find('\n', start)) {
        lines.push_back(op.shown.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    const int h = (op.textRect.bottom - op.textRect.top) / static_cast<int>(lines.size());
    const long top = std::max(op.rect.top, op.clip.top);
    const long bottom = std::min(op.rect.bottom, op.clip.bottom);
    for (size_t i = 0; i < lines.size(); ++i) {
        const long y0 = op.textRect.top + h * static_cast<long>(i);
        const long y1 = y0 + h;
        if (y1 <= top || y0 >= bottom)
            continue;
        if (y0 < top || y1 > bottom) {
            ++cutLines;
            continue;
        }
        size_t at = 0;
        const std::string& line = lines[i];
        while (at < line.size()) {
            const size_t space = line.find(' ', at);
            const std::string word = line.substr(at, space == std::string::npos ? std::string::npos : space - at);
            if (!word.empty())
                ++words[word];
            at = space == std::string::npos ? line.size() : space + 1;
        }
    }
}

}  // namespace

// A wrapped text in a merged block cut by a page break, down, across, twice,
// or under a repeated title row: the text is printed once, whole, in the
// block's largest part (smaller when that part is lower than the block), so
// every word of it is on exactly one page and no line is cut.
TEST(GridPrinting, WrappedLabelOfACutBlockIsOnPaperOnceAndWhole)
{
    const char* kText = "alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike WMEND";
    struct Case {
        const char* name;
        int r1, c1, r2, c2;          // the block; rows 1-40 fill the first row page, columns 1-3
                                     // the first column page
        const char* topTitle;
        int carrier;                 // the page that prints the text
    } cases[] = {
        {"not cut", 10, 1, 13, 1, nullptr, 0},
        {"cut after its second row", 39, 1, 42, 1, nullptr, 0},
        {"cut after its first row", 40, 1, 43, 1, nullptr, 2},
        {"cut after its third row", 38, 1, 41, 1, nullptr, 0},
        {"cut twice", 38, 1, 82, 1, nullptr, 2},
        {"cut across", 10, 3, 13, 4, nullptr, 0},
        {"cut under a repeated title row", 39, 1, 42, 1, "1", 0},
    };
    for (const Case& c : cases) {
        auto grid = PagedSheet(90, 6);
        for (int r = 1; r < 90; ++r)
            grid->SetRowHeight(r, 25);
        if (c.topTitle != nullptr) {
            ASSERT_TRUE(grid->SetRepeatRange(c.topTitle, 1)) << c.name;
        }
        grid->SetColumnWidth(1, 150);
        grid->SetColumnWidth(2, 400);
        grid->SetColumnWidth(3, 400);
        grid->SetColumnWidth(4, 150);
        ASSERT_TRUE(grid->MergeCells(c.r1, c.c1, c.r2, c.c2)) << c.name;
        grid->SetCellText(c.r1, c.c1, kText);
        ASSERT_TRUE(grid->SetCellTextWrap(c.r1, c.c1, TRUE)) << c.name;
        grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
        ASSERT_EQ((std::vector<int>{1, 4, 6}), grid->GetPrintState().colStarts) << c.name;
        std::map<std::string, int> words;
        int cutLines = 0;
        std::vector<int> pagesWithText;
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap paper;
        ASSERT_TRUE(paper.CreateCompatibleBitmap(&dc, 1000, 1000));
        CBitmap* old = dc.SelectObject(&paper);
        for (int page = 0; page < grid->GetPrintPageCount(); ++page) {
            Headless::ClearDrawLog();
            grid->DrawPrintPage(&dc, page, CRect(0, 0, 1000, 1000));
            const std::vector<Headless::DrawOp> ops = TextOps(kText);
            if (!ops.empty())
                pagesWithText.push_back(page);
            for (const Headless::DrawOp& op : ops)
                WholeWords(op, words, cutLines);
        }
        dc.SelectObject(old);
        EXPECT_EQ(std::vector<int>{c.carrier}, pagesWithText) << c.name;
        EXPECT_EQ(0, cutLines) << c.name;
        std::string text = kText;
        for (size_t at = 0; at < text.size();) {
            const size_t space = text.find(' ', at);
            const std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
            EXPECT_EQ(1, words[word]) << c.name << ": " << word;
            at = space == std::string::npos ? text.size() : space + 1;
        }
        grid->OnEndPrinting();
    }
}

TEST(GridPrintSettings, RangeTextsParseDigitsOnly)
{
    struct Case {
        const char* text;
        BOOL ok;
        int first;
        int last;
    } cases[] = {
        {"1:3", TRUE, 1, 3}, {"5", TRUE, 5, 5},    {"2:x", FALSE, 2, -1}, {"a:3", FALSE, -1, -1},
        {"", FALSE, -1, -1}, {"3:1", FALSE, 3, -1}, {" 2", FALSE, -1, -1}, {"+2", FALSE, -1, -1},
        {"2:", FALSE, 2, -1}, {":2", FALSE, -1, -1}, {"1:2:3", FALSE, 1, -1}, {"99999999999", FALSE, -1, -1},
    };
    for (const Case& c : cases) {
        int first = 7, last = 7;
        EXPECT_EQ(c.ok, CGridCtrl::ParseRange(c.text, first, last)) << c.text;
        EXPECT_EQ(c.first, first) << c.text;
        EXPECT_EQ(c.last, last) << c.text;
    }
}

TEST(GridPrintSettings, RepeatRangesAndUserPaper)
{
    auto grid = MakeSheet(5, 5, 1, 1);
    EXPECT_TRUE(grid->SetRepeatRange("1:3", 1));
    EXPECT_STREQ("1:3", grid->GetRepeatRange(1).GetString());
    EXPECT_FALSE(grid->SetRepeatRange("1:3", 3));
    EXPECT_FALSE(grid->SetRepeatRange("", 2));
    EXPECT_FALSE(grid->SetRepeatRange(std::string(64, '1').c_str(), 2));
    EXPECT_TRUE(grid->SetRepeatRange(std::string(63, '1').c_str(), 8));
    EXPECT_STREQ("", grid->GetRepeatRange(16).GetString());

    grid->GetPrintSettings().m_pDevMode.reset();
    EXPECT_FALSE(grid->SetUserPaper(2100, 2970));             // no printer mode yet
    grid->GetPrintSettings().InitDevMode();
    const PrintDevMode before = *grid->GetPrintSettings().m_pDevMode;
    EXPECT_FALSE(grid->SetUserPaper(0, 2970));
    EXPECT_FALSE(grid->SetUserPaper(2100, -1));
    EXPECT_FALSE(grid->SetUserPaper(40000, 2970));            // beyond the record's field
    EXPECT_EQ(0, std::memcmp(&before, grid->GetPrintSettings().m_pDevMode.get(), sizeof(before)));
    int w = 0, l = 0;
    EXPECT_FALSE(grid->GetUserPaper(w, l));
    EXPECT_TRUE(grid->SetUserPaper(1500, 1000));
    const PrintDevMode& mode = *grid->GetPrintSettings().m_pDevMode;
    EXPECT_EQ(256, mode.dmPaperSize);
    EXPECT_EQ(0xFu, mode.dmFields & 0xF);
    EXPECT_TRUE(grid->GetUserPaper(w, l));
    EXPECT_EQ(1500, w);
    EXPECT_EQ(1000, l);
    grid->SetPaper(9);
    EXPECT_FALSE(grid->GetUserPaper(w, l));
}

TEST(GridPrintSettings, ModeMergeKeepsWhatTheSheetSet)
{
    PrintDevMode stored;
    InitPrintDevMode(&stored);
    EXPECT_EQ(1, stored.dmCollate);
    EXPECT_EQ(-1, stored.dmOrientation);
    EXPECT_EQ(-1, stored.dmPaperWidth);
    EXPECT_EQ(0u, stored.dmFields);
    const PrintDevMode printer = HeadlessPrinter::MakePrinter("P").defaultMode;

    PrintDevMode unset = stored;
    unset.dmCollate = -1;
    const PrintDevMode all = MergePrintModes(unset, printer);
    EXPECT_EQ(0, std::memcmp(&all, &printer, sizeof(all)));    // every field the printer's

    stored.dmOrientation = 2;
    stored.dmPaperSize = 256;
    stored.dmPaperWidth = 1500;                                 // length unset: sizes stay the printer's
    const PrintDevMode merged = MergePrintModes(stored, printer);
    EXPECT_EQ(2, merged.dmOrientation);
    EXPECT_EQ(printer.dmColor, merged.dmColor);
    EXPECT_EQ(1, merged.dmCollate);
    EXPECT_EQ(256, merged.dmPaperSize);
    EXPECT_EQ(printer.dmPaperWidth, merged.dmPaperWidth);
    EXPECT_STREQ("P", merged.dmDeviceName);
    stored.dmPaperLength = 1000;
    const PrintDevMode both = MergePrintModes(stored, printer);
    EXPECT_EQ(1500, both.dmPaperWidth);
    EXPECT_EQ(1000, both.dmPaperLength);
}

// A windowed grid under a recording parent, with one recording printer.
class PrintJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless::Reset();
        ASSERT_TRUE(parent.CreateTopLevel(400, 300));
        ASSERT_TRUE(grid.Create(CRect(0, 0, 400, 300), &parent, 81220));
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        grid.SetRowCount(31);
        grid.SetColumnCount(3);
        grid.SetCellText(1, 1, "body");
        HeadlessPrinter::SetPrinters({HeadlessPrinter::MakePrinter("Recorder")}, "Recorder");
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        parent.DestroyWindow();
        Headless::Reset();
    }
    std::vector<UINT> PrintMessages() const
    {
        std::vector<UINT> list;
        for (const auto& m : parent.messages) {
            if (m.message == WM_GRID_BEGINPRINT || m.message == WM_GRID_FINISHPRINT)
                list.push_back(m.message);
        }
        return list;
    }
    // Print is refused before the spooler hears of the job, with the
    // message, and the grid is left as it was.
    void ExpectRefusedBeforeTheSpooler(const char* szMessage)
    {
        EXPECT_FALSE(grid.Print());
        ASSERT_EQ(1u, Headless::MessageBoxes().size());
        EXPECT_EQ(szMessage, Headless::MessageBoxes()[0].text);
        EXPECT_EQ("提示", Headless::MessageBoxes()[0].caption);
        EXPECT_EQ(0, HeadlessPrinter::Record().nDocsStarted);
        EXPECT_EQ(0, HeadlessPrinter::Record().nPagesStarted);
        EXPECT_TRUE(PrintMessages().empty());
        EXPECT_FALSE(grid.IsPrinting());
        EXPECT_EQ(1.0, grid.GetZoomY());
    }
    gridwindowtest::RecordingParent parent;
    CGridCtrl grid;
};

TEST_F(PrintJob, PrintsEveryPageOnTheDefaultPrinter)
{
    ASSERT_TRUE(grid.Print());
    const HeadlessPrinter::JobRecord& rec = HeadlessPrinter::Record();
    EXPECT_STREQ("Recorder", rec.strPrinter.GetString());
    EXPECT_STREQ("Recorder", grid.GetPrinterName().GetString());
    EXPECT_STREQ("卡沃文档", rec.strDocName.GetString());
    EXPECT_EQ(1, rec.nDocsStarted);
    EXPECT_EQ(1, rec.nDocsEnded);
    EXPECT_GE(grid.GetPrintPageCount(), 1);
    EXPECT_EQ(grid.GetPrintPageCount(), rec.nPagesEnded);
    EXPECT_EQ((std::vector<UINT>{WM_GRID_BEGINPRINT, WM_GRID_FINISHPRINT}), PrintMessages());
    EXPECT_FALSE(grid.IsPrinting());
    EXPECT_EQ(1.0, grid.GetZoomX());
    // A4 portrait at 300 dpi, unset measures taken from the printer.
    EXPECT_EQ(2480, grid.GetPrintState().nPageWidth);
    EXPECT_EQ(3508, grid.GetPrintState().nPageHeight);
    EXPECT_FALSE(TextOps("body").empty());
}

TEST_F(PrintJob, LandscapeTurnsThePrintersOwnPage)
{
    grid.SetPrintOrientation(2);
    ASSERT_TRUE(grid.Print());
    EXPECT_EQ(3508, grid.GetPrintState().nPageWidth);
    EXPECT_EQ(2480, grid.GetPrintState().nPageHeight);
    EXPECT_EQ(2, HeadlessPrinter::Record().mode.dmOrientation);
}

TEST_F(PrintJob, CustomLandscapePaperReachesTheDriverUpright)
{
    grid.SetPrintOrientation(2);
    ASSERT_TRUE(grid.SetUserPaper(2000, 1000));
    ASSERT_TRUE(grid.Print());
    EXPECT_EQ(2362, grid.GetPrintState().nPageWidth);          // 200 mm at 300 dpi
    EXPECT_EQ(1181, grid.GetPrintState().nPageHeight);
    EXPECT_EQ(1000, HeadlessPrinter::Record().mode.dmPaperWidth);
    EXPECT_EQ(2000, HeadlessPrinter::Record().mode.dmPaperLength);
}

// Paper number, measures and orientation are one setting: each member that
// changes one keeps the others consistent, the job's page is the paper the
// printer was given, and every row is printed once.
TEST_F(PrintJob, PaperNumberMeasuresAndOrientationStayOneSetting)
{
    HeadlessPrinter::Installed printer = HeadlessPrinter::MakePrinter("Recorder");
    printer.papers.push_back({11, 1480, 2100, "A5"});
    HeadlessPrinter::SetPrinters({printer}, "Recorder");
    ASSERT_TRUE(grid.LoadPrinterInfo("Recorder"));
    grid.SetRowCount(120);
    for (int r = 1; r < 120; ++r)
        grid.SetCellText(r, 1, ("row" + std::to_string(r)).c_str());
    // A confirmed page set-up: landscape A4.
    PrintDevMode& mode = *grid.GetPrintSettings().m_pDevMode;
    mode.dmPaperSize = 9;
    mode.dmOrientation = 2;
    mode.dmPaperWidth = 2970;
    mode.dmPaperLength = 2100;
    struct Step {
        const char* name;
        std::function<void()> change;
        short paper, orientation, width, length;
    } steps[] = {
        {"to portrait", [&] { grid.SetPrintOrientation(1); }, 9, 1, 2100, 2970},
        {"A5", [&] { grid.SetPaper(11); }, 11, 1, 1480, 2100},
        {"A5 turned", [&] { grid.SetPrintOrientation(2); }, 11, 2, 2100, 1480},
        {"A4 while turned", [&] { grid.SetPaper(9); }, 9, 2, 2970, 2100},
        {"custom given upright while turned", [&] { grid.SetUserPaper(1000, 2000); }, 256, 2, 2000, 1000},
        {"custom to portrait", [&] { grid.SetPrintOrientation(1); }, 256, 1, 1000, 2000},
        {"a paper the printer does not list", [&] { grid.SetPaper(70); }, 70, 1, -1, -1},
    };
    for (const Step& st : steps) {
        st.change();
        EXPECT_EQ(st.paper, mode.dmPaperSize) << st.name;
        EXPECT_EQ(st.orientation, mode.dmOrientation) << st.name;
        EXPECT_EQ(st.width, mode.dmPaperWidth) << st.name;
        EXPECT_EQ(st.length, mode.dmPaperLength) << st.name;
        Headless::ClearDrawLog();
        ASSERT_TRUE(grid.Print()) << st.name;
        // The driver got the paper upright and turns it itself.
        const PrintDevMode& given = HeadlessPrinter::Record().mode;
        if (st.width > 0) {
            EXPECT_EQ(std::min(st.width, st.length), given.dmPaperWidth) << st.name;
            EXPECT_EQ(std::max(st.width, st.length), given.dmPaperLength) << st.name;
        }
        int width = given.dmPaperWidth > 0 ? given.dmPaperWidth : 2100;
        int length = given.dmPaperLength > 0 ? given.dmPaperLength : 2970;
        if (given.dmOrientation == 2)
            std::swap(width, length);
        EXPECT_EQ(TenthsMmToUnits(width, HeadlessPrinter::kDpi), grid.GetPrintState().nPageWidth) << st.name;
        EXPECT_EQ(TenthsMmToUnits(length, HeadlessPrinter::kDpi), grid.GetPrintState().nPageHeight) << st.name;
        for (int r = 1; r < 120; ++r)
            EXPECT_EQ(1u, TextOps("row" + std::to_string(r)).size()) << st.name << " row " << r;
    }
}

TEST_F(PrintJob, NoPrinterShowsTheMessageAndSendsNothing)
{
    HeadlessPrinter::SetPrinters({}, "");
    EXPECT_FALSE(grid.Print());
    ASSERT_EQ(1u, Headless::MessageBoxes().size());
    EXPECT_EQ("没有按装打印机,不能打印!", Headless::MessageBoxes()[0].text);
    EXPECT_EQ("提示", Headless::MessageBoxes()[0].caption);
    EXPECT_TRUE(PrintMessages().empty());
    EXPECT_EQ(0, HeadlessPrinter::Record().nDocsStarted);
}

TEST_F(PrintJob, FailuresAbortTheJobAndStillFinish)
{
    struct Case {
        const char* name;
        bool failStartDoc;
        int failEndPage;
        int pagesStarted;
    } cases[] = {{"StartDoc", true, 0, 0}, {"second EndPage", false, 2, 2}};
    for (const Case& c : cases) {
        grid.SetRowCount(200);
        HeadlessPrinter::SetPrinters({HeadlessPrinter::MakePrinter("Recorder")}, "Recorder");
        HeadlessPrinter::FailStartDoc(c.failStartDoc);
        HeadlessPrinter::FailEndPage(c.failEndPage);
        parent.messages.clear();
        const int docsAbortedBefore = HeadlessPrinter::Record().nDocsAborted;
        const int pagesBefore = HeadlessPrinter::Record().nPagesStarted;
        const size_t boxesBefore = Headless::MessageBoxes().size();
        EXPECT_FALSE(grid.Print()) << c.name;
        EXPECT_EQ(c.pagesStarted, HeadlessPrinter::Record().nPagesStarted - pagesBefore) << c.name;
        EXPECT_EQ(0, HeadlessPrinter::Record().nDocsEnded) << c.name;
        if (!c.failStartDoc) {
            EXPECT_EQ(docsAbortedBefore + 1, HeadlessPrinter::Record().nDocsAborted) << c.name;
        }
        EXPECT_EQ((std::vector<UINT>{WM_GRID_BEGINPRINT, WM_GRID_FINISHPRINT}), PrintMessages()) << c.name;
        EXPECT_EQ(1.0, grid.GetZoomY()) << c.name;
        // A document the spooler refused is said so; a failed page is not.
        ASSERT_EQ(boxesBefore + (c.failStartDoc ? 1u : 0u), Headless::MessageBoxes().size()) << c.name;
        if (c.failStartDoc) {
            EXPECT_EQ("打印机正忙或无法开始打印,请稍后再试!", Headless::MessageBoxes().back().text);
            EXPECT_EQ("提示", Headless::MessageBoxes().back().caption);
        }
        HeadlessPrinter::FailStartDoc(false);
        HeadlessPrinter::FailEndPage(0);
    }
}

// Titles that leave no room for data: the job is refused before the spooler
// hears of it, with the message, and the grid is left as it was.
TEST_F(PrintJob, TitlesThatCrowdOutTheDataAreRefused)
{
    for (int r = 1; r <= 5; ++r)
        grid.SetRowHeight(r, 300);
    ASSERT_TRUE(grid.SetRepeatRange("1:5", 1));
    ExpectRefusedBeforeTheSpooler("重复打印的标题行或标题列占满了页面,放不下数据,不能打印!");
}

// A custom paper smaller than its margins (30 x 30 mm, 20 mm margins): the
// job is refused before the spooler hears of it, with a message that says
// why, and the grid is left as it was.
TEST_F(PrintJob, PaperSmallerThanItsMarginsIsRefused)
{
    grid.GetPrintSettings().InitDevMode();
    ASSERT_TRUE(grid.SetUserPaper(300, 300));
    ExpectRefusedBeforeTheSpooler("纸张减去页边距后放不下一个单元格,不能打印!");
    // A paper that holds the cells prints again.
    ASSERT_TRUE(grid.SetUserPaper(2100, 2970));
    EXPECT_TRUE(grid.Print());
    EXPECT_EQ(1, HeadlessPrinter::Record().nDocsEnded);
}

TEST_F(PrintJob, MissingStoredPrinterFallsBackToTheDefault)
{
    HeadlessPrinter::SetPrinters({HeadlessPrinter::MakePrinter("Gone"), HeadlessPrinter::MakePrinter("Recorder")},
                                 "Recorder");
    ASSERT_TRUE(grid.LoadPrinterInfo("Gone"));
    HeadlessPrinter::SetPrinters({HeadlessPrinter::MakePrinter("Recorder")}, "Recorder");
    EXPECT_TRUE(grid.Print());
    EXPECT_STREQ("Recorder", HeadlessPrinter::Record().strPrinter.GetString());
    HeadlessPrinter::FailCreate(true);
    EXPECT_FALSE(grid.Print());
}

}  // namespace

// A host's own print loop: OnPrint page by page with the fixed row above and
// the fixed column beside each page's cells.
TEST(GridPrintLoop, PagesCarryTheFixedLinesAndTheCornerGoesWithTheFirstColumns)
{
    // 5 x 4 cells of 300 with one fixed row and column on a 1000 x 1000
    // page: 700 x 700 are left for the body, rows 1-2 | 3-4 and columns
    // 1-2 | 3, across before down.
    auto grid = PagedSheet(5, 4);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            grid->SetCellText(r, c, (std::to_string(r) + "," + std::to_string(c)).c_str());
    grid->SetPrintLayout(0, -1, 0, 0, -1, -1, 0);
    grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(4, grid->GetPrintLoopPageCount(&dc));
    struct Case {
        int page;
        std::vector<std::string> texts;   // with the cell's left and top
        std::vector<std::pair<int, int>> at;
    } cases[] = {
        {1,
         {"0,0", "0,1", "0,2", "1,0", "2,0", "1,1", "2,2"},
         {{0, 0}, {300, 0}, {600, 0}, {0, 300}, {0, 600}, {300, 300}, {600, 600}}},
        {2, {"0,3", "1,0", "2,0", "1,3", "2,3"}, {{300, 0}, {0, 300}, {0, 600}, {300, 300}, {300, 600}}},
        {3, {"0,0", "0,1", "3,0", "4,0", "3,1", "4,2"}, {{0, 0}, {300, 0}, {0, 300}, {0, 600}, {300, 300}, {600, 600}}},
        {4, {"0,3", "3,0", "4,0", "3,3", "4,3"}, {{300, 0}, {0, 300}, {0, 600}, {300, 300}, {300, 600}}},
    };
    const std::vector<std::string> all = {"0,0", "0,1", "0,2", "0,3", "1,0", "1,1", "1,2", "1,3", "2,0", "2,1",
                                          "2,2", "2,3", "3,0", "3,1", "3,2", "3,3", "4,0", "4,1", "4,2", "4,3"};
    for (const Case& c : cases) {
        Headless::ClearDrawLog();
        grid->OnPrint(&dc, c.page);
        for (size_t i = 0; i < c.texts.size(); ++i) {
            const std::vector<Headless::DrawOp> ops = TextOps(c.texts[i]);
            ASSERT_EQ(1u, ops.size()) << "page " << c.page << " " << c.texts[i];
            EXPECT_GE(ops[0].rect.left, c.at[i].first) << "page " << c.page << " " << c.texts[i];
            EXPECT_LT(ops[0].rect.left, c.at[i].first + 30) << "page " << c.page << " " << c.texts[i];
            EXPECT_GE(ops[0].rect.top, c.at[i].second) << "page " << c.page << " " << c.texts[i];
            EXPECT_LT(ops[0].rect.top, c.at[i].second + 30) << "page " << c.page << " " << c.texts[i];
        }
        // Nothing else: in particular the corner only on the first columns'
        // pages and no body line twice.
        int printed = 0;
        for (const std::string& t : all)
            printed += static_cast<int>(TextOps(t).size());
        int expected = static_cast<int>(c.texts.size());
        if (c.page == 1 || c.page == 3)
            expected += 2;   // the rest of the 2 x 2 body
        if (c.page == 3)
            expected += 1;   // "0,2"
        EXPECT_EQ(expected, printed) << "page " << c.page;
    }
    // No such page: nothing drawn.
    Headless::ClearDrawLog();
    grid->OnPrint(&dc, 5);
    grid->OnPrint(&dc, 0);
    EXPECT_TRUE(TextOps("1,1").empty());

    // A narrower area leaves out the cell that would end past it.
    CRect row(0, 0, 700, 300);
    Headless::ClearDrawLog();
    EXPECT_EQ(600, grid->PrintRowCells(1, 4, 1, row, &dc));
    EXPECT_EQ(1u, TextOps("1,1").size());
    EXPECT_EQ(1u, TextOps("1,2").size());
    EXPECT_TRUE(TextOps("1,3").empty());
    grid->OnEndPrinting();
}
