// A wrapped text of a million bytes: its row is fitted to its lines, and
// painting it, on the screen or on paper, hands the system only the lines
// that show. The host build's 12-pixel font: 6 pixels a byte, 12 a line;
// the margin is 3.
#include "grid/cellpaint_util.h"

#include "grid/GridCell.h"
#include "grid/GridCtrl.h"
#include "grid/GridWrappedText.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cellpainttest;

namespace {

std::string Repeat(const std::string& piece, size_t bytes)
{
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

// Column 108 leaves 100 pixels for the text: "abcd " is 30 pixels, so a line
// holds three words and the blank after them (90) but not a letter more;
// "中" is 12 (eight to a line), "x" 6 (sixteen).
const int kColumn = 108;
const int kLine = 12;

struct LongText {
    const char* what;
    std::string text;
    long long lines;
};

std::vector<LongText> LongTexts()
{
    return {
        {"words", Repeat("abcd ", 1000000), 1000000 / 5 / 3 + 1},
        {"Chinese", Repeat("中", 1000000), 500000 / 8},
        {"one unbroken run", std::string(1000000, 'x'), 1000000 / 16},
    };
}

TEST(WrapTextPaint, AMillionByteTextFitsItsRowToItsLines)
{
    for (const LongText& t : LongTexts()) {
        SCOPED_TRACE(t.what);
        auto grid = MakePaintGrid();
        grid->SetColumnWidth(2, kColumn);
        ASSERT_TRUE(grid->SetCellText(2, 2, t.text.c_str()));
        ASSERT_TRUE(grid->SetCellTextWrap(2, 2, TRUE));
        ASSERT_TRUE(grid->AutoSizeRow(2, TRUE));
        EXPECT_EQ(t.lines * kLine + 3, grid->GetRowHeight(2));
    }
}

// The DrawText calls a painting made.
std::vector<Headless::DrawOp> TextsDrawn()
{
    std::vector<Headless::DrawOp> ops;
    for (const Headless::DrawOp& op : Headless::DrawLog())
        if (op.kind == Headless::DrawKind::DrawText)
            ops.push_back(op);
    return ops;
}

TEST(WrapTextPaint, PaintingHandsOverOnlyTheLinesThatShow)
{
    // The cell's rectangle begins 1,000 lines and 5 pixels above a 200 x 120
    // bitmap (a tall merged block scrolled that far, or a row on paper): the
    // lines from the 1,000th show, from their own top.
    const std::string text = Repeat("abcd ", 1000000);
    const int shownTop = -(1000 * kLine + 5);
    for (bool paper : {false, true}) {
        SCOPED_TRACE(paper ? "paper" : "screen");
        Headless::Reset();
        auto grid = MakePaintGrid();
        grid->SetColumnWidth(2, kColumn);
        grid->SetCellText(2, 2, text.c_str());
        grid->SetCellTextWrap(2, 2, TRUE);
        CGridCellBase* cell = grid->GetCell(2, 2);
        cell->SetAlign(DT_LEFT | DT_NOPREFIX);
        Canvas canvas;
        // The text rectangle is the cell's less the margin (1 at the top).
        const CRect rect(10, shownTop - 1, 10 + kColumn - 1, 2000000);
        Headless::ClearDrawLog();
        if (paper)
            ASSERT_TRUE(cell->DrawContent(&canvas.dc, 2, 2, rect));
        else
            ASSERT_TRUE(cell->Draw(&canvas.dc, 2, 2, rect, TRUE));
        const std::vector<Headless::DrawOp> ops = TextsDrawn();
        ASSERT_EQ(1u, ops.size());
        const Headless::DrawOp& op = ops[0];
        // Line 1,000 begins after 3,000 words.
        ASSERT_LT(op.text.size(), 2000u);
        EXPECT_EQ(text.substr(15000, op.text.size()), op.text);
        EXPECT_EQ(shownTop + 1000 * kLine, op.rect.top);
        // Every line that shows is handed over: ten lines and a part.
        EXPECT_GE(static_cast<int>(op.text.size()), 11 * 15);
    }
}

TEST(WrapTextPaint, ATextThatEndsAboveWhatShowsDrawsNothing)
{
    Headless::Reset();
    Canvas canvas;
    CFont font;
    LOGFONT lf = {};
    lf.lfHeight = -12;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* old = canvas.dc.SelectObject(&font);
    const std::string text = Repeat("abcd ", 3000);    // 200 lines in 100 pixels
    const UINT format = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
    const WrappedTextExtent extent = MeasureWrappedText(&canvas.dc, text.c_str(), 3000, 100, format);
    EXPECT_EQ(200 * kLine, extent.cy);
    EXPECT_EQ(90, extent.cx);

    Headless::ClearDrawLog();
    CRect above(0, -200 * kLine - 1, 100, 100);
    DrawWrappedText(&canvas.dc, text.c_str(), 3000, &above, format);
    EXPECT_TRUE(TextsDrawn().empty());
    // The last line shows when its last pixel row does.
    CRect last(0, -200 * kLine + 1, 100, 100);
    DrawWrappedText(&canvas.dc, text.c_str(), 3000, &last, format);
    const std::vector<Headless::DrawOp> ops = TextsDrawn();
    ASSERT_EQ(1u, ops.size());
    EXPECT_EQ("abcd abcd abcd ", ops[0].text);
    canvas.dc.SelectObject(old);
}

TEST(WrapTextPaint, AShortTextIsDrawnWholeAsBefore)
{
    // Below the length the grid lays out itself, the system gets the whole
    // text and the cell's rectangle, wherever it lies.
    Headless::Reset();
    auto grid = MakePaintGrid();
    const std::string text = Repeat("abcd ", kGridWrapLayoutMinLength - 10);
    grid->SetCellText(2, 2, text.c_str());
    grid->SetCellTextWrap(2, 2, TRUE);
    CGridCellBase* cell = grid->GetCell(2, 2);
    cell->SetAlign(DT_LEFT | DT_NOPREFIX);
    Canvas canvas;
    Headless::ClearDrawLog();
    const CRect rect(10, -500, 69, 2000);
    ASSERT_TRUE(cell->Draw(&canvas.dc, 2, 2, rect, TRUE));
    const std::vector<Headless::DrawOp> ops = TextsDrawn();
    ASSERT_EQ(1u, ops.size());
    EXPECT_EQ(text, ops[0].text);
    EXPECT_EQ(-500 + 1, ops[0].rect.top);
}

}  // namespace
