// The grid's one-cell setters and getters: the rule they share (refused in
// virtual mode and without a cell, a merged cell copied over its block) and
// each one's exceptions (no block copy, no virtual-mode test, modified marks).
#include "GridTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using gridtest::MakeSheet;
using gridtest::Text;

namespace {

// One row of the setter table: set calls the setter at (r, c) and passes on its BOOL, and applied
// reads a cell back to see whether the change landed. The three flags are the answers the tests
// below expect for that setter: whether setting the block owner changes the block's other cells,
// whether a virtual-mode grid refuses it, and whether it marks the grid modified.
struct SetterCase {
    const char* name;
    // The setter's own result is kept, not ignored, so the tests can tell a refusal (FALSE) from
    // an accepted call on a missing or out-of-range cell.
    std::function<BOOL(CGridCtrl&, int, int)> set;
    std::function<bool(CGridCellBase*)> applied;   // does the cell show the change?
    bool copiesOverBlock;
    bool refusedInVirtualMode;
    bool marksModified;
};

// A fresh table is built on each call, so every test gets its own lambdas. Reading the flags
// across the rows: only SetCellText, SetCellValue and SetCellItemData mark the grid modified.
// SetCellItemData, SetCellMemo and SetCellDataType leave the block's other cells alone.
// SetCellTextWrap and SetCellDataType are the only ones a virtual-mode grid accepts.
std::vector<SetterCase> SetterCases()
{
    return {
        {"SetCellText", [](CGridCtrl& g, int r, int c) { return g.SetCellText(r, c, "new"); },
         [](CGridCellBase* p) { return std::string(p->GetText()) == "new"; }, true, true, true},
        {"SetCellValue", [](CGridCtrl& g, int r, int c) { return g.SetCellValue(r, c, 12.5); },
         [](CGridCellBase* p) { return p->GetValue() == 12.5; }, true, true, true},
        {"SetCellItemData", [](CGridCtrl& g, int r, int c) { return g.SetCellItemData(r, c, 77); },
         [](CGridCellBase* p) { return p->GetItemData() == 77; }, false, true, true},
        {"SetCellAlign", [](CGridCtrl& g, int r, int c) { return g.SetCellAlign(r, c, DT_RIGHT); },
         [](CGridCellBase* p) { return p->GetAlign() == DT_RIGHT; }, true, true, false},
        {"SetCellBackColor", [](CGridCtrl& g, int r, int c) { return g.SetCellBackColor(r, c, RGB(1, 2, 3)); },
         [](CGridCellBase* p) { return p->GetBackColor() == RGB(1, 2, 3); }, true, true, false},
        {"SetCellTextColor", [](CGridCtrl& g, int r, int c) { return g.SetCellTextColor(r, c, RGB(4, 5, 6)); },
         [](CGridCellBase* p) { return p->GetTextColor() == RGB(4, 5, 6); }, true, true, false},
        {"SetCellTipText", [](CGridCtrl& g, int r, int c) { return g.SetCellTipText(r, c, "tip"); },
         [](CGridCellBase* p) { return p->GetTipText() == "tip"; }, true, true, false},
        {"SetCellDisplayTip", [](CGridCtrl& g, int r, int c) { return g.SetCellDisplayTip(r, c, FALSE); },
         [](CGridCellBase* p) { return !p->IsDisplayTip(); }, true, true, false},
        {"SetCellMemo", [](CGridCtrl& g, int r, int c) { return g.SetCellMemo(r, c, "memo"); },
         [](CGridCellBase* p) { return p->GetMemo() == "memo"; }, false, true, false},
        {"SetCellReadOnly", [](CGridCtrl& g, int r, int c) { return g.SetCellReadOnly(r, c, TRUE); },
         [](CGridCellBase* p) { return p->IsReadOnly() != FALSE; }, true, true, false},
        {"SetCellDisplayEllipsis",
         [](CGridCtrl& g, int r, int c) { return g.SetCellDisplayEllipsis(r, c, TRUE); },
         [](CGridCellBase* p) { return p->IsDisplayEllipsis() != FALSE; }, true, true, false},
        {"SetCellHide", [](CGridCtrl& g, int r, int c) { return g.SetCellHide(r, c, TRUE); },
         [](CGridCellBase* p) { return !p->IsVisible() && p->IsReadOnly() && !p->IsDisplayTip(); }, true, true,
         false},
        {"SetCellSelBackColor",
         [](CGridCtrl& g, int r, int c) { return g.SetCellSelBackColor(r, c, RGB(7, 8, 9)); },
         [](CGridCellBase* p) { return p->GetSelBackColor() == RGB(7, 8, 9); }, true, true, false},
        {"SetCellInputType", [](CGridCtrl& g, int r, int c) { return g.SetCellInputType(r, c, 1); },
         [](CGridCellBase* p) { return p->GetInputType() == 1; }, true, true, false},
        {"SetCellInputLimit",
         [](CGridCtrl& g, int r, int c) { return g.SetCellInputLimit(r, c, TRUE, -2.0, 9.0); },
         [](CGridCellBase* p) {
             // Both bounds start at 0 and GetInputLimit must also answer true, so a getter that
             // leaves them untouched or reports no limit cannot pass for -2 and 9.
             double lo = 0, hi = 0;
             return p->GetInputLimit(lo, hi) && lo == -2.0 && hi == 9.0;
         },
         true, true, false},
        {"SetCellTextWrap", [](CGridCtrl& g, int r, int c) { return g.SetCellTextWrap(r, c, TRUE); },
         [](CGridCellBase* p) { return p->GetWrapText() != FALSE; }, true, false, false},
        {"SetCellDataType", [](CGridCtrl& g, int r, int c) { return g.SetCellDataType(r, c, 3); },
         [](CGridCellBase* p) { return p->GetDataType() == 3; }, false, false, false},
        {"SetCellTextFont",
         [](CGridCtrl& g, int r, int c) {
             // The check only looks for the face name inside GetFontXml, so the grid may respace
             // or reorder the attributes it stores.
             return g.SetCellTextFont(r, c, "<font fontname = \"KivoFace\" fontsize = \"20\" ></font>");
         },
         [](CGridCellBase* p) { return p->GetFontXml().Find("KivoFace") >= 0; }, true, true, false},
        {"SetCellTextFormat",
         [](CGridCtrl& g, int r, int c) {
             // As with the font, only the datatype word is looked for in the stored format XML,
             // not the exact text.
             return g.SetCellTextFormat(r, c, "<format datatype = \"numeric\" ></format>");
         },
         [](CGridCellBase* p) { return p->GetFormatXml().Find("numeric") >= 0; }, true, true, false},
        {"SetCellState", [](CGridCtrl& g, int r, int c) { return g.SetCellState(r, c, GCS_READONLY); },
         [](CGridCellBase* p) { return (p->GetState() & GCS_READONLY) != 0; }, true, true, false},
    };
}

// A sheet with a 2 x 3 block (2, 2)-(3, 4) and a clean modified state.
std::unique_ptr<CGridCtrl> SheetWithBlock()
{
    // Eight rows by seven columns, leaving room below the block for the plain cells (5, 2), (5, 3)
    // and (6, 1) that the first test uses.
    auto grid = MakeSheet(8, 7, 1, 1);
    // Rows 2 to 3 by columns 2 to 4 make six cells, owned by (2, 2), as the later tests check.
    grid->MergeCells(2, 2, 3, 4);
    // Merging may leave a selection behind; clearing it lets the state test assert a selected
    // count of 0 before it starts.
    grid->ClearSelection();
    // The -1, -1 pair clears every mark in the grid, so any modified mark seen afterwards comes
    // from the setter under test.
    grid->SetModified(FALSE, -1, -1);
    return grid;
}

// Each setter is run on a plain cell outside the block and then against three cells it cannot
// reach.
TEST(GridCellSetters, ChangeTheCellAndFollowTheCommonRule)
{
    for (const SetterCase& c : SetterCases()) {
        // Names the table row in every failure message, since one test body covers all the
        // setters.
        SCOPED_TRACE(c.name);
        auto grid = SheetWithBlock();
        // Row 5 lies below the block's rows 2 to 3, so no block copy is involved here.
        EXPECT_TRUE(c.set(*grid, 5, 2));
        EXPECT_TRUE(c.applied(grid->GetCell(5, 2)));
        EXPECT_FALSE(c.applied(grid->GetCell(5, 3))) << "a neighbour is untouched";
        // The flag is compared both ways, so a setter that marks when it should not fails just as
        // one that forgets to mark.
        EXPECT_EQ(c.marksModified, grid->GetModified() != FALSE);

        // Without a cell: refused, nothing else changes.
        grid->DestroyCell(6, 1);
        // (6, 1) is inside the 8-row grid but now has no cell, so the refusal comes from the
        // missing cell and not from the range.
        EXPECT_FALSE(c.set(*grid, 6, 1));
        // Row 99 lies past the eighth row.
        EXPECT_FALSE(c.set(*grid, 99, 1));
        // A negative row is refused the same way, not wrapped or clamped.
        EXPECT_FALSE(c.set(*grid, -1, 1));
    }
}

// Each setter is run on the owner (2, 2), and the block's other cells are read back.
TEST(GridCellSetters, AMergedCellIsCopiedOverItsBlockExceptWhereNoted)
{
    for (const SetterCase& c : SetterCases()) {
        SCOPED_TRACE(c.name);
        auto grid = SheetWithBlock();
        // Asserted rather than expected, because the checks that follow mean nothing if the owner
        // refused the change.
        ASSERT_TRUE(c.set(*grid, 2, 2));
        // (3, 4) is the block's far corner and (2, 3) lies in its first row; each must show the
        // change exactly when the row says the setter copies over the block.
        EXPECT_EQ(c.copiesOverBlock, c.applied(grid->GetCell(3, 4)));
        EXPECT_EQ(c.copiesOverBlock, c.applied(grid->GetCell(2, 3)));
        // (4, 4) shares a column with the block but lies in row 4, so no setter may reach it.
        EXPECT_FALSE(c.applied(grid->GetCell(4, 4))) << "the cell below the block";
        // The block keeps one owner and every cell still names it.
        EXPECT_TRUE(grid->GetCell(2, 2)->IsMergeOwnerCell());
        EXPECT_FALSE(grid->GetCell(3, 4)->IsMergeOwnerCell());
        EXPECT_EQ(CGridCellPos(2, 2), grid->GetCell(3, 4)->GetMergeOwner());
        // The range is read from a non-owner, so each cell of the block carries the whole range,
        // not only the owner.
        EXPECT_EQ(CGridCellRange(2, 2, 3, 4), grid->GetCell(3, 4)->GetMergeRange());
    }
}

TEST(GridCellSetters, VirtualModeRefusesAllButWrapAndDataType)
{
    for (const SetterCase& c : SetterCases()) {
        SCOPED_TRACE(c.name);
        // A fresh grid per row, switched to virtual mode before its size is set, so no cells are
        // stored for the setter to reach.
        CGridCtrl grid;
        grid.SetVirtualMode(TRUE);
        grid.SetRowCount(5);
        grid.SetColumnCount(5);
        // (2, 2) lies inside the 5 x 5 grid, so a refusal can come only from virtual mode. The
        // setter succeeds exactly when the row does not expect a refusal.
        EXPECT_EQ(!c.refusedInVirtualMode, c.set(grid, 2, 2) != FALSE);
    }
}

// A change of data type keeps what the cell holds: a text that reads whole as
// a number becomes that number and comes back as its text; a text that is
// no number is refused and stays.
TEST(GridCellSetters, ADataTypeChangeKeepsTheValue)
{
    // Each row starts as a type 0 cell holding text, tries type 1, then goes back to type 0. A
    // leading blank is accepted ("  12") but a trailing one is not ("4 "). Values that overflow or
    // underflow a double are refused. The text coming back is the number's own text, so "1e3"
    // returns as "1000" and "-0" as "0".
    const struct {
        const char* text;
        BOOL accepted;
        double number;          // the value as a number
        const char* textAgain;  // the text after going back to type 0
    } cases[] = {
        {"1234.567", TRUE, 1234.567, "1234.567"},
        {"42", TRUE, 42.0, "42"},
        {"3.5", TRUE, 3.5, "3.5"},
        {"-0.25", TRUE, -0.25, "-0.25"},
        {"1e3", TRUE, 1000.0, "1000"},
        {"0.1", TRUE, 0.1, "0.1"},
        {"12abc", FALSE, 0.0, "12abc"},
        {"合计", FALSE, 0.0, "合计"},
        {"4 ", FALSE, 0.0, "4 "},
        {"  12", TRUE, 12.0, "12"},
        {"1 2", FALSE, 0.0, "1 2"},
        // A 0 is a number like any other, whatever its sign or decimals.
        {"0", TRUE, 0.0, "0"},
        {"-0", TRUE, 0.0, "0"},
        {"0.0", TRUE, 0.0, "0"},
        // Values a double cannot hold are no numbers a cell can keep.
        {"1e308", TRUE, 1e308, "1e+308"},
        {"1e400", FALSE, 0.0, "1e400"},
        {"-1e400", FALSE, 0.0, "-1e400"},
        {"1e-400", FALSE, 0.0, "1e-400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto grid = MakeSheet(4, 4, 1, 1);
        // The text is set while the cell still has type 0, so the change to type 1 has to parse
        // it.
        ASSERT_TRUE(grid->SetCellText(2, 2, c.text));
        EXPECT_EQ(c.accepted, grid->SetCellDataType(2, 2, 1));
        if (c.accepted) {
            EXPECT_EQ(1, grid->GetCellDataType(2, 2));
            // Compared exactly: "0.1" must come back as the same double that the literal 0.1
            // gives.
            EXPECT_EQ(c.number, grid->GetCellValue(2, 2));
            // A plain == cannot tell -0 from 0, so the sign bit is compared too; "-0" must be held
            // as a plain 0.
            EXPECT_EQ(std::signbit(c.number), std::signbit(grid->GetCellValue(2, 2)));   // no -0
        } else {
            // On a refusal the type stays 0 and the text is kept as it was, byte for byte.
            EXPECT_EQ(0, grid->GetCellDataType(2, 2));
            EXPECT_EQ(c.text, Text(*grid, 2, 2));
        }
        // The change back to type 0 is accepted in both branches, whether the cell ended up a
        // number or stayed a text.
        EXPECT_TRUE(grid->SetCellDataType(2, 2, 0));
        EXPECT_EQ(0, grid->GetCellDataType(2, 2));
        EXPECT_EQ(c.textAgain, Text(*grid, 2, 2));
    }
    // A number that needs all its digits keeps them through the round trip.
    auto grid = MakeSheet(4, 4, 1, 1);
    // 0.1 + 0.2 differs from 0.3 in its last bits, so a text written with too few digits would
    // parse back as a different double and the exact comparison below would fail.
    grid->SetCellValue(1, 1, 0.1 + 0.2);
    ASSERT_TRUE(grid->SetCellDataType(1, 1, 0));
    ASSERT_TRUE(grid->SetCellDataType(1, 1, 1));
    EXPECT_EQ(0.1 + 0.2, grid->GetCellValue(1, 1));
    // An empty cell takes the type alone.
    EXPECT_TRUE(grid->SetCellDataType(3, 3, 1));
    EXPECT_EQ(1, grid->GetCellDataType(3, 3));
    // The empty cell turned number shows nothing rather than "0".
    EXPECT_EQ("", std::string(grid->GetCellDisplayText(3, 3)));
    EXPECT_TRUE(grid->SetCellDataType(3, 3, 0));
    EXPECT_EQ("", Text(*grid, 3, 3));
}

// Whether a number cell holds a 0 or nothing decides what it becomes as a
// text; whether the 0 is drawn is the grid's draw-zero setting alone.
TEST(GridCellSetters, ADataTypeChangeTellsAZeroFromNothing)
{
    // Each row fills (1, 1) a different way. textAgain is "0" when the cell ends up holding a zero
    // and "" when it holds nothing.
    const struct {
        const char* name;
        std::function<void(CGridCtrl&)> fill;   // fills (1, 1), a text cell
        const char* textAgain;
    } cases[] = {
        {"the text 0", [](CGridCtrl& g) { g.SetCellText(1, 1, "0"); }, "0"},
        {"the value 0 given", [](CGridCtrl& g) { g.SetCellValue(1, 1, 0.0); g.SetCellDataType(1, 1, 0); }, "0"},
        {"an emptied text", [](CGridCtrl& g) { g.SetCellText(1, 1, "x"); g.SetCellText(1, 1, ""); }, ""},
        {"a number emptied as a text", [](CGridCtrl& g) { g.SetCellValue(1, 1, 12.0); g.SetCellText(1, 1, ""); }, ""},
        {"a cell never given anything", [](CGridCtrl&) {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs with the draw-zero setting off and then on, on a fresh sheet each time.
        for (BOOL drawZero : {FALSE, TRUE}) {
            auto grid = MakeSheet(4, 4, 1, 1);
            // The setting is chosen before the cell is filled.
            grid->SetDrawNumZero(drawZero);
            c.fill(*grid);
            ASSERT_TRUE(grid->SetCellDataType(1, 1, 1));
            // A "0" is shown only when drawing zeros is on and the cell holds a 0. For example,
            // "an emptied text" with draw-zero on still shows "", and "the text 0" with draw-zero
            // off shows "".
            EXPECT_EQ(drawZero && *c.textAgain != '\0' ? "0" : "", std::string(grid->GetCellDisplayText(1, 1)));
            ASSERT_TRUE(grid->SetCellDataType(1, 1, 0));
            // Going back to text turns a held 0 into "0" and nothing into "".
            EXPECT_EQ(c.textAgain, Text(*grid, 1, 1));
        }
    }
}

// The held mark lives apart from the modified mark: clearing every modified
// mark (as a host does after a save) leaves a held 0 held, "0" again as a
// text, and a cell that holds nothing as it was. The draw-zero setting
// draws only a 0 given since the marks were cleared.
TEST(GridCellSetters, ClearingTheModifiedMarksKeepsWhatANumberCellHolds)
{
    for (BOOL drawZero : {FALSE, TRUE}) {
        SCOPED_TRACE(drawZero ? "draw zero" : "no draw zero");
        auto grid = MakeSheet(4, 4, 1, 1);
        grid->SetDrawNumZero(drawZero);
        // (1, 1) is given the value 0 before the marks are cleared.
        ASSERT_TRUE(grid->SetCellValue(1, 1, 0.0));
        // (1, 2) is first emptied as a text and then turned into a number, so it holds nothing.
        ASSERT_TRUE(grid->SetCellText(1, 2, ""));
        ASSERT_TRUE(grid->SetCellDataType(1, 2, 1));
        grid->SetModified(FALSE, -1, -1);
        // The grid-wide clear really dropped the modified mark from (1, 1).
        EXPECT_EQ(0u, grid->GetCellState(1, 1) & GCS_MODIFIED);
        // Once its mark is cleared, the held 0 is drawn as "" even with draw-zero on, so the
        // display alone no longer tells it from nothing; the type changes below still do.
        EXPECT_EQ("", std::string(grid->GetCellDisplayText(1, 1)));
        EXPECT_EQ("", std::string(grid->GetCellDisplayText(1, 2)));
        ASSERT_TRUE(grid->SetCellDataType(1, 1, 0));
        ASSERT_TRUE(grid->SetCellDataType(1, 2, 0));
        EXPECT_EQ("0", Text(*grid, 1, 1));
        EXPECT_EQ("", Text(*grid, 1, 2));
    }
}

// Infinity and NaN are no numbers a cell holds: the value setter refuses
// them (FALSE) and leaves the cell, a merged block and the marks as they
// were, whatever the cell held; so does the input limit setter.
TEST(GridCellSetters, ValuesThatAreNotFiniteAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        // The "nothing" row empties the text before the type change, so the cell is a number that
        // holds nothing.
        std::function<void(CGridCtrl&)> fill;   // fills (1, 1) and merges (1, 1)-(1, 2)
    } holders[] = {
        {"a text", [](CGridCtrl& g) { g.SetCellText(1, 1, "x"); }},
        {"a number", [](CGridCtrl& g) { g.SetCellValue(1, 1, 7.0); }},
        {"a held 0", [](CGridCtrl& g) { g.SetCellValue(1, 1, 0.0); }},
        {"nothing", [](CGridCtrl& g) { g.SetCellText(1, 1, ""); g.SetCellDataType(1, 1, 1); }},
    };
    for (const auto& h : holders) {
        // Both infinities and a quiet NaN are tried against each kind of holder.
        for (double v : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
            SCOPED_TRACE(std::string(h.name) + ", " + std::to_string(v));
            auto grid = MakeSheet(4, 4, 1, 1);
            h.fill(*grid);
            // (1, 2) joins the block, so a refused value must not spread to it either.
            ASSERT_TRUE(grid->MergeCells(1, 1, 1, 2));
            // A 1 to 5 limit is set first, so a refused limit call would show as changed bounds.
            ASSERT_TRUE(grid->SetCellInputLimit(1, 1, TRUE, 1.0, 5.0));
            // Cleared last, so the unchanged-marks check at the end sees only what the refused
            // calls did.
            grid->SetModified(FALSE, -1, -1);
            // Everything a refused call could touch is recorded here: the cell pointer, its kind,
            // its value, whether it holds a number, its text and the grid's CSV.
            CGridCellBase* cell = grid->GetCell(1, 1);
            const bool number = cell->IsNumber() != FALSE;
            const double value = cell->GetValue();
            const bool held = cell->HoldsNumber();
            const std::string text = Text(*grid, 1, 1);
            // The CSV of the whole grid also catches changes outside (1, 1), such as in the
            // block's other cell.
            const std::string csv = grid->SaveCSVString(',').GetString();

            EXPECT_FALSE(grid->SetCellValue(1, 1, v));
            // The refusal also holds when the call goes through the non-owner cell of the block.
            EXPECT_FALSE(grid->SetCellValue(1, 2, v)) << "the other cell of the block";
            // A non-finite bound is refused whether it is given as the lower or the upper one.
            EXPECT_FALSE(grid->SetCellInputLimit(1, 1, TRUE, v, 9.0));
            EXPECT_FALSE(grid->SetCellInputLimit(1, 1, TRUE, 0.0, v));
            // The same pointer comes back, so the cell was not replaced by a new one.
            EXPECT_EQ(cell, grid->GetCell(1, 1));
            EXPECT_EQ(number, cell->IsNumber() != FALSE);
            EXPECT_EQ(value, cell->GetValue());
            EXPECT_EQ(held, cell->HoldsNumber());
            EXPECT_EQ(text, Text(*grid, 1, 1));
            EXPECT_EQ(csv, grid->SaveCSVString(',').GetString());
            EXPECT_FALSE(grid->GetModified());
            double lo = 0, hi = 0;
            // The limit set before the refused calls is still in force, at 1 to 5.
            EXPECT_TRUE(grid->GetCellInputLimit(1, 1, lo, hi));
            EXPECT_EQ(1.0, lo);
            EXPECT_EQ(5.0, hi);
        }
    }
}

TEST(GridCellSetters, EditingAMergedCellLeavesPositionalStateWithEachCell)
{
    // Copying the owner over its block must not spread the focus or the
    // selection: the focus cell and the selection map keep naming the same cells.
    auto grid = SheetWithBlock();
    // The focus and the selection are put on the owner only, before its text is copied over the
    // block.
    grid->SetFocusCell(2, 2);
    grid->SetSelectedRange(2, 2, 2, 2);
    ASSERT_TRUE(grid->SetCellText(2, 2, "owner"));
    for (int r = 2; r <= 3; ++r) {
        for (int c = 2; c <= 4; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            const UINT state = grid->GetCellState(r, c);
            const bool isOwner = r == 2 && c == 2;
            // Only the owner carries the focus bit, although every cell of the block takes its
            // text.
            EXPECT_EQ(isOwner, (state & GCS_FOCUSED) != 0);
            // Each cell's selected bit must agree with the grid's selection map, cell by cell.
            EXPECT_EQ(grid->IsCellSelected(r, c) != FALSE, (state & GCS_SELECTED) != 0);
            EXPECT_EQ("owner", Text(*grid, r, c));
        }
    }
    // Clearing the selection is expected to leave no selected or focused bit on any cell of the
    // block.
    grid->ClearSelection();
    for (int r = 2; r <= 3; ++r)
        for (int c = 2; c <= 4; ++c)
            EXPECT_EQ(0u, grid->GetCellState(r, c) & (GCS_SELECTED | GCS_FOCUSED)) << r << "," << c;
}

TEST(GridCellSetters, StateOfAMergedCellGoesToEveryCellAndTheSelectionMapFollows)
{
    auto grid = SheetWithBlock();
    ASSERT_EQ(0, grid->GetSelectedCount());
    // The state is set through (3, 3), a non-owner, and still reaches all six cells; the selected
    // bit also enters the selection map, giving a count of 6.
    EXPECT_TRUE(grid->SetCellState(3, 3, GCS_SELECTED | GCS_READONLY));
    EXPECT_EQ(6, grid->GetSelectedCount());
    for (int r = 2; r <= 3; ++r)
        for (int c = 2; c <= 4; ++c)
            EXPECT_EQ(static_cast<UINT>(GCS_SELECTED | GCS_READONLY), grid->GetCellState(r, c));
    // Setting state 0 through the owner clears the whole block and empties the map again.
    EXPECT_TRUE(grid->SetCellState(2, 2, 0));
    EXPECT_EQ(0, grid->GetSelectedCount());

    // Plain cell: only that cell; the map follows bit 0x02.
    EXPECT_TRUE(grid->SetCellState(5, 5, GCS_SELECTED));
    EXPECT_TRUE(grid->IsCellSelected(5, 5));
    EXPECT_EQ(1, grid->GetSelectedCount());
    // An out-of-range position reads as state 0 rather than failing.
    EXPECT_EQ(0u, grid->GetCellState(99, 99));

    // In virtual mode the selection map still follows, though no cell is stored.
    CGridCtrl virt;
    virt.SetVirtualMode(TRUE);
    virt.SetRowCount(4);
    virt.SetColumnCount(4);
    // The call answers FALSE because there is no cell to hold the state, yet the selection map is
    // updated anyway.
    EXPECT_FALSE(virt.SetCellState(2, 2, GCS_SELECTED));
    EXPECT_TRUE(virt.IsCellSelected(2, 2));
}

TEST(GridCellGetters, AnswerTheirEmptyValueWithoutACell)
{
    auto grid = MakeSheet(4, 4, 1, 1);
    // Row 2 now has no cell, row -1 is negative and row 4 lies past the last of the four rows; all
    // three must answer the same empty values.
    grid->DestroyCell(2, 2);
    for (int row : {2, -1, 4}) {
        SCOPED_TRACE(row);
        int col = 2;
        EXPECT_EQ("", std::string(grid->GetCellText(row, col)));
        EXPECT_EQ(0.0, grid->GetCellValue(row, col));
        EXPECT_EQ(0u, grid->GetCellAlign(row, col));
        EXPECT_EQ(0u, grid->GetCellBackColor(row, col));
        EXPECT_EQ(0u, grid->GetCellTextColor(row, col));
        // The data type reads -1, not 0, so a missing cell cannot pass for a text cell.
        EXPECT_EQ(-1, grid->GetCellDataType(row, col));
        EXPECT_EQ("", std::string(grid->GetCellTipText(row, col)));
        EXPECT_EQ("", std::string(grid->GetCellMemo(row, col)));
        EXPECT_EQ("", std::string(grid->GetCellTextFont(row, col)));
        EXPECT_EQ("", std::string(grid->GetCellTextFormat(row, col)));
        EXPECT_EQ("", std::string(grid->GetCellControl(row, col)));
        EXPECT_FALSE(grid->IsCellReadOnly(row, col));
        EXPECT_FALSE(grid->IsCellHide(row, col));
        EXPECT_FALSE(grid->IsCellTextWrap(row, col));
        EXPECT_FALSE(grid->IsCellMerged(row, col));
        // The bounds start at 1; only the FALSE answer is checked, not what is left in them.
        double lo = 1, hi = 1;
        EXPECT_FALSE(grid->GetCellInputLimit(row, col, lo, hi));
        EXPECT_EQ(0, grid->GetCellBorderFlags(row, col));
        EXPECT_EQ(CSize(0, 0), grid->GetCellTextExtent(row, col, "abc"));
    }
    // The font of a missing cell is its area's default font.
    EXPECT_EQ(grid->GetDefaultCell(FALSE, FALSE)->GetFont(), grid->GetCellFont(2, 2));
    grid->DestroyCell(0, 2);
    // Row 0 takes its font from a different default cell than row 2.
    EXPECT_EQ(grid->GetDefaultCell(TRUE, FALSE)->GetFont(), grid->GetCellFont(0, 2));
}

TEST(GridCellGetters, ReadThroughVirtualModeOnlyWhereTheCellSourceAnswers)
{
    CGridCtrl grid;
    grid.SetVirtualMode(TRUE);
    grid.SetRowCount(4);
    grid.SetColumnCount(4);
    // With no stored cell, the getters give the same empty answers as for a missing cell.
    EXPECT_FALSE(grid.IsCellReadOnly(1, 1));
    EXPECT_FALSE(grid.IsCellHide(1, 1));
    EXPECT_EQ("", std::string(grid.GetCellMemo(1, 1)));
    EXPECT_EQ("", std::string(grid.GetCellTextFont(1, 1)));
    // The property setters refuse here too: -1 for the font, FALSE for the control.
    EXPECT_EQ(-1, grid.SetCellTextFontProperty(1, 1, "fontname", "Arial"));
    EXPECT_FALSE(grid.SetCellControlProperty(1, 1, "items", "a"));
}

TEST(GridCellAccess, HiddenCellsAreReadOnlyWithoutTipsAndShowAgain)
{
    auto grid = MakeSheet(4, 4, 1, 1);
    // Hiding the cell also makes it read-only and turns off its tip.
    ASSERT_TRUE(grid->SetCellHide(2, 2, TRUE));
    EXPECT_TRUE(grid->IsCellHide(2, 2));
    EXPECT_TRUE(grid->IsCellReadOnly(2, 2));
    EXPECT_FALSE(grid->GetCell(2, 2)->IsDisplayTip());
    // Showing it again restores both, because the cell had neither set before.
    ASSERT_TRUE(grid->SetCellHide(2, 2, FALSE));
    EXPECT_FALSE(grid->IsCellHide(2, 2));
    EXPECT_FALSE(grid->IsCellReadOnly(2, 2));
    EXPECT_TRUE(grid->GetCell(2, 2)->IsDisplayTip());

    // A grid that is not editable makes every cell read-only.
    grid->GetDefaultSettingRecord().m_bEditable = 0;
    EXPECT_TRUE(grid->IsCellReadOnly(1, 1));
}

TEST(GridCellAccess, InputTypeAndLimits)
{
    auto grid = MakeSheet(4, 4, 1, 1);
    // Input types 2 and -1 are refused, while 0 and, in the setter table, 1 are accepted.
    EXPECT_FALSE(grid->SetCellInputType(1, 1, 2));
    EXPECT_FALSE(grid->SetCellInputType(1, 1, -1));
    EXPECT_TRUE(grid->SetCellInputType(1, 1, 0));
    double lo = 0, hi = 0;
    // A cell with no limit set answers false.
    EXPECT_FALSE(grid->GetCellInputLimit(1, 1, lo, hi));
    ASSERT_TRUE(grid->SetCellInputLimit(1, 1, TRUE, 1.5, 8.25));
    EXPECT_TRUE(grid->GetCellInputLimit(1, 1, lo, hi));
    EXPECT_EQ(1.5, lo);
    EXPECT_EQ(8.25, hi);
}

TEST(GridCellAccess, FontAndFormatPropertiesAreWrittenBackOnlyWhenTaken)
{
    auto grid = MakeSheet(4, 4, 1, 1);
    ASSERT_TRUE(grid->SetCellTextFont(1, 1, "<font fontname = \"Arial\" fontsize = \"12\" ></font>"));
    EXPECT_EQ("Arial", std::string(grid->GetCellTextFontProperty(1, 1, "fontname")));
    // Replacing an existing attribute answers its index; the text follows.
    EXPECT_EQ(0, grid->SetCellTextFontProperty(1, 1, "fontname", "Courier"));
    EXPECT_EQ("Courier", std::string(grid->GetCellTextFontProperty(1, 1, "fontname")));
    // The cell's font object is rebuilt from the changed text, so its face name follows.
    EXPECT_STREQ("Courier", grid->GetCellFont(1, 1)->lfFaceName);
    // A word outside the attribute vocabulary is refused and changes nothing.
    CString before = grid->GetCellTextFont(1, 1);
    // The refused word leaves the whole font text unchanged, not just one attribute.
    EXPECT_EQ(-1, grid->SetCellTextFontProperty(1, 1, "nosuchword", "1"));
    EXPECT_EQ(before, grid->GetCellTextFont(1, 1));
    EXPECT_TRUE(grid->DelCellTextFontProperty(1, 1, "fontsize"));
    EXPECT_EQ("", std::string(grid->GetCellTextFontProperty(1, 1, "fontsize")));
    // Deleting the same attribute a second time answers FALSE because it is already gone.
    EXPECT_FALSE(grid->DelCellTextFontProperty(1, 1, "fontsize"));

    // (1, 2) has no format text yet, so the property cannot be added.
    EXPECT_EQ(-1, grid->SetCellTextFormatProperty(1, 2, "datatype", "numeric"))
        << "no format element to add to";
    ASSERT_TRUE(grid->SetCellTextFormat(1, 2, "<format datatype = \"numeric\" ></format>"));
    // A new attribute answers an index of 0 or more; the exact position is not checked.
    EXPECT_GE(grid->SetCellTextFormatProperty(1, 2, "decimal", "2"), 0);
    EXPECT_EQ("2", std::string(grid->GetCellTextFormatProperty(1, 2, "decimal")));
    EXPECT_TRUE(grid->DelCellTextFormatProperty(1, 2, "decimal"));
    EXPECT_EQ("", std::string(grid->GetCellTextFormatProperty(1, 2, "decimal")));
}

TEST(GridCellAccess, ModifiedMarksAndTheSortColumn)
{
    auto grid = MakeSheet(5, 4, 1, 1);
    // The grid-wide clear below is expected to reset the sort column to -1.
    grid->SetSortColumn(2);
    grid->SetModified(FALSE, -1, -1);
    EXPECT_EQ(-1, grid->GetSortColumn()) << "a grid-wide mark forgets the sort column";

    grid->SetSortColumn(2);
    // Marking a single cell in column 3 leaves the sort column on 2.
    grid->SetModified(TRUE, 1, 3);
    EXPECT_EQ(2, grid->GetSortColumn()) << "another column keeps it";
    EXPECT_TRUE(grid->GetModified());
    EXPECT_NE(0u, grid->GetCellState(1, 3) & GCS_MODIFIED);

    // (2, 2) lies in sort column 2, so this edit forgets the sort column.
    ASSERT_TRUE(grid->SetCellText(2, 2, "x"));
    EXPECT_EQ(-1, grid->GetSortColumn()) << "a change in the sort column forgets it";

    // Clearing one cell's mark leaves the other cells' marks in place.
    grid->SetModified(FALSE, 1, 3);
    EXPECT_EQ(0u, grid->GetCellState(1, 3) & GCS_MODIFIED);
    EXPECT_NE(0u, grid->GetCellState(2, 2) & GCS_MODIFIED) << "the grid is still modified";
    grid->SetModified(FALSE, -1, -1);
    // After the grid-wide clear no cell keeps a mark, the header row and column included.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(0u, grid->GetCellState(r, c) & GCS_MODIFIED) << r << "," << c;
}

TEST(GridCellAccess, RowAndColumnColoursSkipTheHeaders)
{
    auto grid = MakeSheet(4, 4, 1, 1);
    // Column 0's colour is recorded before the row colour is set, to check that it stays.
    COLORREF header = grid->GetCellBackColor(2, 0);
    // Row 2 changes in columns 1 to 3 only; column 0 keeps the colour recorded above.
    EXPECT_TRUE(grid->SetRowBackColor(2, RGB(9, 9, 9)));
    EXPECT_EQ(header, grid->GetCellBackColor(2, 0));
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(RGB(9, 9, 9), grid->GetCellBackColor(2, c));
    EXPECT_TRUE(grid->SetColumnTextColor(3, RGB(1, 1, 1)));
    // Column 3 changes from row 1 down; row 0 is not checked.
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(RGB(1, 1, 1), grid->GetCellTextColor(r, 3));
    // Row 4 lies past the four rows, and column -1 is negative, so both calls are refused.
    EXPECT_FALSE(grid->SetRowTextColor(4, 0));
    EXPECT_FALSE(grid->SetColumnBackColor(-1, 0));
}

TEST(GridSelectedCells, ReadByIndexInRowOrderThatStaysWhileTheSelectionDoes)
{
    auto grid = MakeSheet(10, 10, 1, 1);
    // Rows 3 to 5 by columns 6 to 8 give nine selected cells.
    grid->SetSelectedRange(3, 6, 5, 8);
    ASSERT_EQ(9, grid->GetSelectedCount());
    std::vector<CGridCellPos> first;
    for (int i = 0; i < 9; ++i) {
        CGridCellPos cell;
        grid->GetSelectedCell(cell, i);
        first.push_back(cell);
    }
    // The order is row by row: index 2 ends row 3 at column 8, and index 3 starts row 4 at column
    // 6.
    EXPECT_EQ(CGridCellPos(3, 6), first[0]);
    EXPECT_EQ(CGridCellPos(3, 8), first[2]);
    EXPECT_EQ(CGridCellPos(4, 6), first[3]);
    EXPECT_EQ(CGridCellPos(5, 8), first[8]);
    // Reading the indexes backwards gives the same cells, so a cell's index does not depend on the
    // order of the reads.
    for (int i = 8; i >= 0; --i) {
        CGridCellPos again;
        grid->GetSelectedCell(again, i);
        EXPECT_EQ(first[static_cast<size_t>(i)], again);
    }
    // The position starts at (5, 5) so that a reset to the default position can be seen.
    CGridCellPos none(5, 5);
    // Index 9 is one past the last, and -1 is negative; both reset the position.
    grid->GetSelectedCell(none, 9);
    EXPECT_EQ(CGridCellPos(), none);
    grid->GetSelectedCell(none, -1);
    EXPECT_EQ(CGridCellPos(), none);

    // A changed selection is read in its new order.
    grid->SetSelectedRange(1, 1, 1, 2);
    CGridCellPos cell;
    grid->GetSelectedCell(cell, 1);
    EXPECT_EQ(CGridCellPos(1, 2), cell);
    grid->GetSelectedCell(cell, 2);
    EXPECT_EQ(CGridCellPos(), cell);
}

}  // namespace
