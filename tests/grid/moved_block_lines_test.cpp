// A block waiting to be pasted follows the lines inserted into and deleted
// from its grid: where each of its cells lands, for the grid's formulas
// (written against the grid as it is now) and for the formulas it carries
// (written against the grid as it was when the block was taken).
#include "grid/GridMovedBlock.h"

#include "cellcontent/formula/FormulaEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Change {
    FormulaAxis axis;
    int at;
    int count;
    BOOL insert;
};

std::string Moved(CFormulaEngine& engine, const CGridMovedBlock& block, const char* text, bool carried)
{
    CFormulaTokenList list;
    EXPECT_TRUE(engine.Compile(40, 20, text, list)) << text;
    if (carried)
        block.MoveCarriedReferences(list, 10, 8);
    else
        block.MoveReferences(list, 10, 8);
    return engine.FormulaToText(list).Str();
}

}  // namespace

// The block B3:C4, taken, then the changes; it lands at H10.
TEST(MovedBlockLines, EachCellLandsWhereItsLinesWent)
{
    const FormulaAxis R = FORMULA_AXIS_ROWS, C = FORMULA_AXIS_COLUMNS;
    struct Case {
        const char* name;
        std::vector<Change> changes;
        const char* now;        // a grid formula, as the grid stands
        const char* nowAfter;
        const char* carried;    // a formula of the block, as taken
        const char* carriedAfter;
    } cases[] = {
        {"unchanged", {}, "B3+SUM(B3:C4)+B5", "H10+SUM(H10:I11)+B5", "B4+A1", "H11+A1"},
        {"rows inserted above", {{R, 1, 2, TRUE}}, "B5+SUM(B5:C6)+B3", "H10+SUM(H10:I11)+B3", "B4+A1", "H11+A3"},
        {"a column deleted before", {{C, 1, 1, FALSE}}, "A3+B4+C3", "H10+I11+C3", "B3+D3", "H10+C3"},
        {"a row inserted between", {{R, 4, 1, TRUE}}, "B3+B5+B4+SUM(B3:C5)", "H10+H11+B4+SUM(H10:I11)", "SUM(B3:B4)",
         "SUM(H10:H11)"},
        {"its first row deleted", {{R, 3, 1, FALSE}}, "B3+C3", "H11+I11", "B3+B4+SUM(B3:C4)",
         "#引用无效!+H11+SUM(H11:I11)"},
        {"its last column deleted", {{C, 3, 1, FALSE}}, "B3+SUM(B3:B4)+C3", "H10+SUM(H10:H11)+C3", "C3+B4",
         "#引用无效!+H11"},
        {"every row deleted", {{R, 2, 4, FALSE}}, "B3+A2", "B3+A2", "B3+B9", "#引用无效!+B5"},
        {"inserted, then deleted again", {{R, 4, 3, TRUE}, {R, 4, 3, FALSE}}, "SUM(B3:C4)", "SUM(H10:I11)", "B4",
         "H11"},
    };
    CFormulaEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridMovedBlock block(CGridCellRange(3, 2, 4, 3));
        for (const Change& change : c.changes)
            EXPECT_TRUE(block.FollowLines(change.axis, change.at, change.count, change.insert));
        EXPECT_EQ(c.nowAfter, Moved(engine, block, c.now, false));
        EXPECT_EQ(c.carriedAfter, Moved(engine, block, c.carried, true));
    }
    // No block, nothing to follow.
    CGridMovedBlock none(CGridCellRange(-1, -1, -1, -1));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(none.FollowLines(R, 1, 1, TRUE));
    EXPECT_EQ("B3", Moved(engine, none, "B3", true));
}
