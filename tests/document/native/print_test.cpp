// Printing the grid through the recording printer: pagination with titles,
// page placement, merged blocks cut at page edges, header and footer lines,
// the repeat-range and paper settings, the mode merge, and the print job's
// failures and messages.
#include "model/PrintDevMode.h"
#include "document/TemplateBase64.h"
#include "document/TemplateFile.h"
#include "grid/GridCtrl.h"
#include "grid/GridDefaultCell.h"
#include "grid/GridMessages.h"
#include "grid/LogFontUtil.h"
#include "platform/DC.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessPrinter.h"

#include "grid/GridTestUtil.h"
#include "grid/native/window_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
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

// The drawings of a text that begin with its start: the whole text, or, for
// a long wrapped text cut at the bottom of its room, the lines from its start
// to a little past the last one that shows (all the system is handed).
std::vector<Headless::DrawOp> TextStartOps(const std::string& text)
{
    std::vector<Headless::DrawOp> ops;
    for (const Headless::DrawOp& op : Headless::DrawLog()) {
        if ((op.kind == Headless::DrawKind::DrawText || op.kind == Headless::DrawKind::TextOut) && !op.text.empty() &&
            text.compare(0, op.text.size(), op.text) == 0)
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

namespace {

// The height of a text laid out in nWidth with a font of the given height.
int LaidOutHeight(const std::string& text, LONG lfHeight, int nWidth, UINT nFormat)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    LOGFONT lf = {};
    lf.lfHeight = lfHeight;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    CRect calc(0, 0, nWidth, 0);
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &calc, nFormat | DT_CALCRECT);
    dc.SelectObject(old);
    return calc.Height();
}

// "c1 c2 ... cN QXEND".
std::string NumberedChunks(int nChunks)
{
    std::string text;
    for (int k = 1; k <= nChunks; ++k)
        text += "c" + std::to_string(k) + " ";
    return text + "QXEND";
}

}  // namespace

// A wrapped text whose cell on paper is lower than what the screen shows it
// whole in (an ordinary cell laid out at the printer's resolution, or the
// largest part of a merged block cut by page breaks) prints whole at the
// largest font size that holds it, as long as some size down to the smallest
// allowed (half the paper font for a cell, a quarter for a cut block's part)
// does; a text that does not fit even then is cut, at exactly that smallest
// size. Top-aligned, so the drawing's rectangle is the room the text has.
TEST(GridPrinting, WrappedTextIsPrintedAtTheLargestSizeThatHoldsIt)
{
    const UINT kTop = DT_LEFT | DT_TOP;
    // A block of 50 x 50 lines of 100 units cut by the page breaks into 5 x 5
    // parts of 1000 x 1000; on the screen (no zoom) the block is 5000 x 5000.
    // Its font is 41 units high (an odd size: a quarter of it is no whole
    // size), so 11 is the smallest allowed.
    struct BlockCase {
        int chunks;
        bool whole;          // the text fits at 11 or larger
    } blockCases[] = {{150, true}, {600, true}, {1500, true}, {2600, true}, {3800, false}};
    for (const BlockCase& c : blockCases) {
        auto grid = PagedSheet(51, 51);
        for (int i = 1; i < 51; ++i) {
            grid->SetRowHeight(i, 100);
            grid->SetColumnWidth(i, 100);
        }
        ASSERT_TRUE(grid->MergeCells(1, 1, 50, 50));
        const std::string text = NumberedChunks(c.chunks);
        grid->SetCellText(1, 1, text.c_str());
        ASSERT_TRUE(grid->SetCellTextWrap(1, 1, TRUE));
        ASSERT_TRUE(grid->SetCellTextFont(1, 1, "<font fontsize = \"31\" ></font>"));
        ASSERT_EQ(-41, grid->GetCellFont(1, 1)->lfHeight);
        ASSERT_TRUE(grid->SetCellAlign(1, 1, kTop));
        grid->OnBeginPrinting(TenthMmMetrics(), FALSE, 254);
        ASSERT_EQ(25, grid->GetPrintPageCount());
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap paper;
        ASSERT_TRUE(paper.CreateCompatibleBitmap(&dc, 1000, 1000));
        CBitmap* old = dc.SelectObject(&paper);
        std::vector<Headless::DrawOp> ops;
        for (int page = 0; page < grid->GetPrintPageCount(); ++page) {
            Headless::ClearDrawLog();
            grid->DrawPrintPage(&dc, page, CRect(0, 0, 1000, 1000));
            for (const Headless::DrawOp& op : TextStartOps(text))
                ops.push_back(op);
        }
        dc.SelectObject(old);
        grid->OnEndPrinting();
        ASSERT_EQ(1u, ops.size()) << c.chunks;
        if (c.whole)
            EXPECT_EQ(text, ops[0].text) << c.chunks;
        const Headless::DrawOp& op = ops[0];
        const LONG size = -op.font.lfHeight;
        const int room = op.rect.bottom - op.rect.top;
        const int width = op.rect.right - op.rect.left;
        std::map<std::string, int> words;
        int cutLines = 0;
        WholeWords(op, words, cutLines);
        if (c.whole) {
            EXPECT_EQ(0, cutLines) << c.chunks;
            for (int k = 1; k <= c.chunks; ++k)
                EXPECT_EQ(1, words["c" + std::to_string(k)]) << c.chunks << " chunks: c" << k;
            EXPECT_EQ(1, words["QXEND"]) << c.chunks;
            EXPECT_LE(LaidOutHeight(text, -size, width, op.flags), room) << c.chunks;
            if (size < 41)
                EXPECT_GT(LaidOutHeight(text, -(size + 1), width, op.flags), room)
                    << c.chunks << " chunks at " << size << ": a larger size holds them";
        } else {
            EXPECT_EQ(11, size) << c.chunks;
            EXPECT_EQ(0, words["QXEND"]) << c.chunks;
            EXPECT_EQ(1, words["c1"]) << c.chunks;
        }
    }

    // Ordinary wrapped cells at 300 dpi from a 96-dpi screen, each row
    // fitted to its text on the screen: the printer's wider characters need
    // a smaller font on paper (37 units of the screen's 12 pixels: 36 in the
    // first four), no smaller than it must be.
    struct CellCase {
        int width;           // the column, screen pixels
        int chunks;
    } cellCases[] = {{158, 25}, {158, 55}, {242, 30}, {242, 50}, {190, 30}, {70, 9}};
    for (const CellCase& c : cellCases) {
        auto grid = MakeSheet(3, 3, 1, 1);
        grid->SetColumnWidth(1, c.width);
        const std::string text = NumberedChunks(c.chunks);
        grid->SetCellText(1, 1, text.c_str());
        ASSERT_TRUE(grid->SetCellTextWrap(1, 1, TRUE));
        ASSERT_TRUE(grid->SetCellAlign(1, 1, kTop));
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
        Headless::ClearDrawLog();
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap paper;
        ASSERT_TRUE(paper.CreateCompatibleBitmap(&dc, 2480, 3508));
        CBitmap* old = dc.SelectObject(&paper);
        grid->DrawPaperPage(&dc, 0, CPoint(0, 0));
        dc.SelectObject(old);
        grid->OnEndPrinting();
        const std::vector<Headless::DrawOp> ops = TextOps(text);
        ASSERT_EQ(1u, ops.size()) << c.width;
        const Headless::DrawOp& op = ops[0];
        const LONG full = -ScaleFontHeight(grid->GetCellFont(1, 1)->lfHeight, 300.0 / 96);
        const LONG size = std::labs(op.font.lfHeight);
        const int room = op.rect.bottom - op.rect.top;
        const int width = op.rect.right - op.rect.left;
        std::map<std::string, int> words;
        int cutLines = 0;
        WholeWords(op, words, cutLines);
        EXPECT_EQ(0, cutLines) << c.width;
        EXPECT_EQ(1, words["QXEND"]) << c.width;
        EXPECT_GE(size * 2, std::labs(full)) << c.width;
        if (size < std::labs(full))
            EXPECT_GT(LaidOutHeight(text, op.font.lfHeight < 0 ? -(size + 1) : size + 1, width, op.flags), room)
                << c.width << " at " << size << ": a larger size holds the text";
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

// The print settings section of a template's bytes: where its six int32
// margins and distances (left, top, right, bottom, header, footer) begin,
// after the 71-byte header, section 1's marker and size, section 2's marker,
// size and body, section 3's marker and size, and the 132 bytes of the
// stored printer mode.
size_t MarginsOffset(const std::vector<BYTE>& bytes)
{
    std::int32_t body = 0;
    std::memcpy(&body, bytes.data() + 77, 4);
    const size_t marker3 = 81 + static_cast<size_t>(body);
    EXPECT_EQ(3, bytes[marker3]);
    return marker3 + 5 + 132;
}

void PutInt32(std::vector<BYTE>& bytes, size_t at, std::int32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// Margins and header and footer distances a template brings in from
// outside what the page set-up takes (written into the file's bytes, read
// through the file and through the Base64 string) are read within 0 to
// 100 cm: the page arithmetic never wraps round. Margins below 0 print from
// the paper's printable corner with every cell and the header and footer on
// the paper; margins that leave the paper no room are refused before the
// spooler hears of the job, as any paper that holds no cell; a header or
// footer set beyond the paper is kept on it.
TEST_F(PrintJob, TemplateMarginsOutsideTheSetUpAreReadWithinIt)
{
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::int32_t margins[6];
        std::int32_t read[6];
        bool prints;
    } cases[] = {
        {"-100 mm", {-100, -100, -100, -100, -100, -100}, {0, 0, 0, 0, 0, 0}, true},
        {"-5 mm", {-5, -5, -5, -5, 12, 12}, {0, 0, 0, 0, 12, 12}, true},
        {"the largest", {kMax, kMax, kMax, kMax, kMax, kMax}, {1000, 1000, 1000, 1000, 1000, 1000}, false},
        {"the smallest", {kMin, kMin, kMin, kMin, kMin, kMin}, {0, 0, 0, 0, 0, 0}, true},
        {"one side past the paper", {20, 20, 2000, 20, 12, 12}, {20, 20, 1000, 20, 12, 12}, false},
        {"header and footer past the paper", {20, 20, 20, 20, kMax, 5000}, {20, 20, 20, 20, 1000, 1000}, true},
        {"at the limits", {0, 1000, 0, 0, 1000, 0}, {0, 1000, 0, 0, 1000, 0}, false},
    };
    grid.SetRowCount(21);
    grid.SetColumnCount(7);
    for (int r = 1; r < 21; ++r)
        for (int c = 1; c < 7; ++c)
            grid.SetCellText(r, c, ("r" + std::to_string(r) + "c" + std::to_string(c)).c_str());
    grid.GetPrintSettings().m_header.entries[0].strText = "HEADTEXT";
    grid.GetPrintSettings().m_footer.entries[2].strText = "FOOTTEXT";
    std::vector<BYTE> saved;
    ASSERT_TRUE(SaveTemplateBytes(grid, "", saved));
    const size_t at = MarginsOffset(saved);
    for (const Case& c : cases) {
        for (int road = 0; road < 2; ++road) {
            const std::string name = std::string(c.name) + (road == 0 ? " (file)" : " (string)");
            std::vector<BYTE> bytes = saved;
            for (int i = 0; i < 6; ++i)
                PutInt32(bytes, at + 4 * static_cast<size_t>(i), c.margins[i]);
            if (road == 0) {
                ASSERT_EQ(1, OpenTemplateBytes(grid, bytes.data(), bytes.size(), "")) << name;
            } else {
                const std::string text = CBase64::Encode(bytes.data(), bytes.size());
                ASSERT_EQ(1, OpenTemplateFromBase64(grid, text.c_str(), "")) << name;
            }
            const PrintLayoutBlock& lay = grid.GetPrintSettings().m_layout;
            const std::int32_t read[6] = {lay.nMarginLeft,  lay.nMarginTop,      lay.nMarginRight,
                                          lay.nMarginBottom, lay.nHeaderDistance, lay.nFooterDistance};
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(c.read[i], read[i]) << name << " value " << i;
            Headless::ClearDrawLog();
            const size_t boxes = Headless::MessageBoxes().size();
            const int docs = HeadlessPrinter::Record().nDocsStarted;
            if (!c.prints) {
                EXPECT_FALSE(grid.Print()) << name;
                ASSERT_EQ(boxes + 1, Headless::MessageBoxes().size()) << name;
                EXPECT_EQ("纸张减去页边距后放不下一个单元格,不能打印!", Headless::MessageBoxes().back().text) << name;
                EXPECT_EQ(docs, HeadlessPrinter::Record().nDocsStarted) << name;
                continue;
            }
            ASSERT_TRUE(grid.Print()) << name;
            EXPECT_EQ(boxes, Headless::MessageBoxes().size()) << name;
            // The printer's context starts at the printable area's corner,
            // kOffset in from the paper's edge on every side.
            const GridPrintState& st = grid.GetPrintState();
            const CRect area(0, 0, st.nPageWidth - 2 * HeadlessPrinter::kOffset,
                             st.nPageHeight - 2 * HeadlessPrinter::kOffset);
            int cells = 0;
            for (const Headless::DrawOp& op : Headless::DrawLog()) {
                if (op.kind == Headless::DrawKind::DrawText) {
                    cells += op.text[0] == 'r' ? 1 : 0;
                    EXPECT_GE(op.clip.left, area.left) << name;
                    EXPECT_GE(op.clip.top, area.top) << name;
                    EXPECT_LE(op.clip.right, area.right + 1) << name;
                    EXPECT_LE(op.clip.bottom, area.bottom + 1) << name;
                } else if (op.kind == Headless::DrawKind::TextOut) {
                    EXPECT_GE(op.textRect.top, area.top) << name << ": " << op.text;
                    EXPECT_LE(op.textRect.bottom, area.bottom) << name << ": " << op.text;
                }
            }
            EXPECT_EQ(120, cells) << name;
            EXPECT_EQ(static_cast<size_t>(grid.GetPrintPageCount()), TextOps("HEADTEXT").size()) << name;
            EXPECT_EQ(static_cast<size_t>(grid.GetPrintPageCount()), TextOps("FOOTTEXT").size()) << name;
        }
    }
}

// The other settings of a template's stored printer mode, read from bytes
// outside what the page set-up and the print members take: an orientation
// other than 1 or 2, a paper number below 1, paper measures not both
// positive, a copy count or a scale below 1 and a duplex mode other than 1
// to 3 are read as not set and reach the driver as its own; alignments
// outside 0 to 2 place the page at its start as before.
TEST_F(PrintJob, TemplatePrinterModeOutsideTheSetUpIsReadAsNotSet)
{
    // Offsets in the stored printer mode (after the 32-byte device name and
    // four int16 and one int32): orientation, paper, length, width, scale,
    // copies; duplex after the source, the quality, the two shared int32
    // and the colour.
    const size_t kOrientation = 44, kPaper = 46, kLength = 48, kWidth = 50, kScale = 52, kCopies = 54;
    const size_t kDuplex = 70;
    struct Field {
        size_t at;
        short written;
        short read;
    };
    struct Case {
        const char* name;
        std::vector<Field> fields;
    } cases[] = {
        {"orientation 3", {{kOrientation, 3, -1}}},
        {"orientation 0", {{kOrientation, 0, -1}}},
        {"turned", {{kOrientation, 2, 2}}},
        {"paper 0", {{kPaper, 0, -1}}},
        {"paper -7", {{kPaper, -7, -1}}},
        {"custom paper of 0 x 2970", {{kPaper, 256, -1}, {kWidth, 0, -1}, {kLength, 2970, -1}}},
        {"custom paper of -2100 x -2970", {{kPaper, 256, -1}, {kWidth, -2100, -1}, {kLength, -2970, -1}}},
        {"A4 of -1 x 2970", {{kPaper, 9, 9}, {kWidth, -1, -1}, {kLength, 2970, -1}}},
        {"custom paper of 32767 x 32767", {{kPaper, 256, 256}, {kWidth, 32767, 32767}, {kLength, 32767, 32767}}},
        {"copies 0", {{kCopies, 0, -1}}},
        {"copies -32768", {{kCopies, -32768, -1}}},
        {"copies 32767", {{kCopies, 32767, 32767}}},
        {"scale 0", {{kScale, 0, -1}}},
        {"scale -5", {{kScale, -5, -1}}},
        // No page set-up shows a scale and no layout uses one: every scale.
        {"scale 1", {{kScale, 1, -1}}},
        {"scale 25", {{kScale, 25, -1}}},
        {"scale 100", {{kScale, 100, -1}}},
        {"scale 32767", {{kScale, 32767, -1}}},
        {"duplex 9", {{kDuplex, 9, -1}}},
    };
    std::vector<BYTE> saved;
    ASSERT_TRUE(grid.LoadPrinterInfo("Recorder"));
    ASSERT_TRUE(SaveTemplateBytes(grid, "", saved));
    const size_t mode = MarginsOffset(saved) - 132;
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = saved;
        for (const Field& f : c.fields)
            std::memcpy(bytes.data() + mode + f.at, &f.written, 2);
        ASSERT_EQ(1, OpenTemplateBytes(grid, bytes.data(), bytes.size(), "")) << c.name;
        const PrintDevMode& dm = *grid.GetPrintSettings().m_pDevMode;
        for (const Field& f : c.fields) {
            const short* fields[] = {&dm.dmOrientation, &dm.dmPaperSize, &dm.dmPaperLength, &dm.dmPaperWidth,
                                     &dm.dmScale,       &dm.dmCopies};
            const short value = f.at == kDuplex ? dm.dmDuplex : *fields[(f.at - kOrientation) / 2];
            EXPECT_EQ(f.read, value) << c.name << " at " << f.at;
        }
        // The sheet prints; a field read as not set is the driver's own.
        ASSERT_TRUE(grid.Print()) << c.name;
        const PrintDevMode& given = HeadlessPrinter::Record().mode;
        EXPECT_GT(given.dmPaperWidth, 0) << c.name;
        EXPECT_GT(given.dmPaperLength, 0) << c.name;
        EXPECT_GE(given.dmCopies, 1) << c.name;
        EXPECT_TRUE(given.dmOrientation == 1 || given.dmOrientation == 2) << c.name;
        EXPECT_EQ(HeadlessPrinter::MakePrinter("Recorder").defaultMode.dmScale, given.dmScale) << c.name;
    }
}

// A template's stored paper that the printer does not list (30000, with
// A4's measures or none) is read as not set: the paper getter answers -1
// while the printer is still the template's, and the job, its layout and the
// stored mode take the printer's own paper, its measures and all. The
// custom paper and the listed ones are kept.
TEST_F(PrintJob, TemplatePaperThePrinterDoesNotListIsReadAsNotSet)
{
    const size_t kPaper = 46, kLength = 48, kWidth = 50;
    struct Case {
        const char* name;
        short paper, width, length;
        short read;           // what the getter and, after the job, the stored mode hold
    } cases[] = {
        {"30000 without measures", 30000, -1, -1, -1},
        {"30000 with A4's measures", 30000, 2100, 2970, -1},
        {"A3, listed", 8, 2970, 4200, 8},
        {"custom", 256, 1000, 1500, 256},
    };
    std::vector<BYTE> saved;
    ASSERT_TRUE(grid.LoadPrinterInfo("Recorder"));
    ASSERT_TRUE(SaveTemplateBytes(grid, "", saved));
    const size_t mode = MarginsOffset(saved) - 132;
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = saved;
        std::memcpy(bytes.data() + mode + kPaper, &c.paper, 2);
        std::memcpy(bytes.data() + mode + kWidth, &c.width, 2);
        std::memcpy(bytes.data() + mode + kLength, &c.length, 2);
        ASSERT_EQ(1, OpenTemplateBytes(grid, bytes.data(), bytes.size(), "")) << c.name;
        EXPECT_EQ(c.read, grid.GetPaper()) << c.name;
        ASSERT_TRUE(grid.Print()) << c.name;
        const PrintDevMode& given = HeadlessPrinter::Record().mode;
        const PrintDevMode& stored = *grid.GetPrintSettings().m_pDevMode;
        EXPECT_EQ(c.read, stored.dmPaperSize) << c.name;
        if (c.read == -1) {
            EXPECT_EQ(-1, stored.dmPaperWidth) << c.name;
            EXPECT_EQ(-1, stored.dmPaperLength) << c.name;
            // The printer's own: A4, upright, laid out on A4.
            EXPECT_EQ(9, given.dmPaperSize) << c.name;
            EXPECT_EQ(2480, grid.GetPrintState().nPageWidth) << c.name;
            EXPECT_EQ(3508, grid.GetPrintState().nPageHeight) << c.name;
        } else {
            EXPECT_EQ(c.width, stored.dmPaperWidth) << c.name;
            EXPECT_EQ(TenthsMmToUnits(c.width, HeadlessPrinter::kDpi), grid.GetPrintState().nPageWidth) << c.name;
        }
    }
    // Without any printer the stored number is all there is to answer.
    HeadlessPrinter::SetPrinters({}, "");
    grid.GetPrintSettings().m_pDevMode->dmPaperSize = 30000;
    EXPECT_EQ(30000, grid.GetPaper());
}

// Setting the paper the sheet already has changes nothing: a custom paper
// keeps its measures, whether or not a printer's papers are known; another
// number takes its own measures.
TEST_F(PrintJob, SettingThePaperItHasKeepsItsMeasures)
{
    for (const bool printerKnown : {false, true}) {
        grid.GetPrintSettings().InitDevMode();
        if (printerKnown)
            ASSERT_TRUE(grid.LoadPrinterInfo("Recorder"));
        ASSERT_TRUE(grid.SetUserPaper(2100, 2970));
        grid.SetPaper(grid.GetPaper());
        const PrintDevMode& mode = *grid.GetPrintSettings().m_pDevMode;
        EXPECT_EQ(256, mode.dmPaperSize) << printerKnown;
        int width = 0, length = 0;
        EXPECT_TRUE(grid.GetUserPaper(width, length)) << printerKnown;
        EXPECT_EQ(2100, width) << printerKnown;
        EXPECT_EQ(2970, length) << printerKnown;
        grid.SetPaper(8);
        EXPECT_EQ(8, mode.dmPaperSize) << printerKnown;
        EXPECT_EQ(printerKnown ? 2970 : -1, mode.dmPaperWidth) << printerKnown;
        EXPECT_FALSE(grid.GetUserPaper(width, length)) << printerKnown;
    }
}

// Repeated title ranges a template brings at and past the sheet's limits
// (saved and opened again): a range beyond the sheet or not a number is left
// out and the sheet prints; titles that take every row of a sheet longer
// than a page leave no room for data and are refused before the spooler
// hears of the job.
TEST_F(PrintJob, TemplateTitleRangesAtAndPastTheirLimits)
{
    struct Case {
        const char* range;
        int flag;
        bool prints;
    } cases[] = {
        {"2147483647", 1, true},
        {"2147483646:2147483647", 4, true},
        {"99999999999", 2, true},
        {"0:2147483647", 1, false},
        {"0:2147483647", 8, true},     // the three columns fit beside themselves
    };
    grid.SetRowCount(200);
    for (const Case& c : cases) {
        for (int i = 2; i < 6; ++i)
            grid.GetPrintSettings().m_strPrintTexts[i] = "";
        ASSERT_TRUE(grid.SetRepeatRange(c.range, c.flag)) << c.range;
        std::vector<BYTE> bytes;
        ASSERT_TRUE(SaveTemplateBytes(grid, "", bytes)) << c.range;
        ASSERT_EQ(1, OpenTemplateBytes(grid, bytes.data(), bytes.size(), "")) << c.range;
        EXPECT_STREQ(c.range, grid.GetRepeatRange(c.flag).GetString());
        const size_t boxes = Headless::MessageBoxes().size();
        Headless::ClearDrawLog();
        EXPECT_EQ(c.prints ? TRUE : FALSE, grid.Print()) << c.range;
        if (c.prints) {
            EXPECT_EQ(1u, TextOps("body").size()) << c.range;
        } else {
            ASSERT_EQ(boxes + 1, Headless::MessageBoxes().size()) << c.range;
            EXPECT_EQ("重复打印的标题行或标题列占满了页面,放不下数据,不能打印!", Headless::MessageBoxes().back().text);
        }
    }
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
