// References of a compiled form following inserted, deleted and moved rows
// and columns, and the invalid reference a deleted line leaves: how it
// renders, evaluates and survives the token records.
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "cellcontent/formula/FormulaArchive.h"
#include "cellcontent/formula/FormulaMessages.h"
#include "cellcontent/formula/FormulaReferences.h"

#include "formula_test_grid.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The formula's own cell lies far from the references (row 40, column 20).
const int kOwnRow = 40;
// With this position, "_" parts compile to row 40 or column 20. For example, B_ is row 40, so
// inserting a row at 10 moves it to 41.
const int kOwnColumn = 20;

// Uses EXPECT rather than ASSERT, so a text that fails to compile is reported with its text and
// the list still returned.
CFormulaTokenList Compiled(CFormulaEngine& engine, const char* pszText)
{
    CFormulaTokenList list;
    EXPECT_TRUE(engine.Compile(kOwnRow, kOwnColumn, pszText, list)) << pszText;
    return list;
}

enum Change { kInsert, kDelete, kMove };

// The after field is the text FormulaToText renders once the change has been applied to the
// compiled before text.
struct Case {
    const char* name;
    FormulaAxis axis;
    Change change;
    int a;       // insert/delete: first line; move: from
    int b;       // insert/delete: count; move: to
    const char* before;
    const char* after;
};

// Deleting rows closes up the rows below: A7 with rows 5 and 6 deleted becomes 7-2 = A5. A range
// keeps whatever part survives, and becomes invalid only when every line is gone. A move of row 2
// to 5 takes row 2 to 5 and shifts rows 3 to 5 up one.
const Case kCases[] = {
    // Two rows inserted before row 5 (they become rows 5 and 6).
    {"cell below the insertion moves", FORMULA_AXIS_ROWS, kInsert, 5, 2, "A5", "A7"},
    {"cell above the insertion stays", FORMULA_AXIS_ROWS, kInsert, 5, 2, "A4", "A4"},
    {"range across the insertion grows", FORMULA_AXIS_ROWS, kInsert, 5, 2, "SUM(A2:A10)", "SUM(A2:A12)"},
    {"range below the insertion moves", FORMULA_AXIS_ROWS, kInsert, 5, 2, "SUM(A6:A9)", "SUM(A8:A11)"},
    {"range starting at the insertion moves whole", FORMULA_AXIS_ROWS, kInsert, 5, 2, "SUM(A5:A9)", "SUM(A7:A11)"},
    {"range ending above the insertion stays", FORMULA_AXIS_ROWS, kInsert, 5, 2, "SUM(A1:A4)", "SUM(A1:A4)"},
    {"columns do not move with rows", FORMULA_AXIS_ROWS, kInsert, 1, 3, "Z5", "Z8"},
    {"blanks and the rest of the formula stay", FORMULA_AXIS_ROWS, kInsert, 3, 1, "SUM( A2:A3 ) * B9", "SUM( A2:A4 ) * B10"},
    {"an own-row part moves and stays written \"_\"", FORMULA_AXIS_ROWS, kInsert, 10, 1, "B_+1", "B_+1"},
    // Rows 5 and 6 deleted.
    {"cell above the deletion stays", FORMULA_AXIS_ROWS, kDelete, 5, 2, "A4", "A4"},
    {"cell on the deletion becomes invalid", FORMULA_AXIS_ROWS, kDelete, 5, 2, "A5+1", "#引用无效!+1"},
    {"last deleted row too", FORMULA_AXIS_ROWS, kDelete, 5, 2, "A6", "#引用无效!"},
    {"cell below the deletion closes up", FORMULA_AXIS_ROWS, kDelete, 5, 2, "A7", "A5"},
    {"range across the deletion shrinks", FORMULA_AXIS_ROWS, kDelete, 5, 2, "SUM(A2:A10)", "SUM(A2:A8)"},
    {"range losing its first rows", FORMULA_AXIS_ROWS, kDelete, 5, 2, "SUM(A5:A9)", "SUM(A5:A7)"},
    {"range losing its last rows", FORMULA_AXIS_ROWS, kDelete, 5, 2, "SUM(A3:A6)", "SUM(A3:A4)"},
    {"range losing every row becomes invalid", FORMULA_AXIS_ROWS, kDelete, 5, 2, "SUM(A5:A6)", "SUM(#引用无效!)"},
    {"range below the deletion moves", FORMULA_AXIS_ROWS, kDelete, 5, 2, "SUM(B8:C9)", "SUM(B6:C7)"},
    // Columns B and C.
    {"column right of the insertion moves", FORMULA_AXIS_COLUMNS, kInsert, 2, 1, "B3", "C3"},
    {"column left of the insertion stays", FORMULA_AXIS_COLUMNS, kInsert, 2, 1, "A3", "A3"},
    {"column range grows", FORMULA_AXIS_COLUMNS, kInsert, 2, 1, "SUM(A1:D1)", "SUM(A1:E1)"},
    {"column range shrinks", FORMULA_AXIS_COLUMNS, kDelete, 2, 2, "SUM(A1:D1)", "SUM(A1:B1)"},
    {"deleted column becomes invalid", FORMULA_AXIS_COLUMNS, kDelete, 2, 2, "C1*2", "#引用无效!*2"},
    {"column after the deletion closes up", FORMULA_AXIS_COLUMNS, kDelete, 2, 2, "D1", "B1"},
    {"rows do not move with columns", FORMULA_AXIS_COLUMNS, kDelete, 2, 2, "A9", "A9"},
    // Row 2 moved down to 5, and row 6 up to 2.
    {"the moved row's cell follows it", FORMULA_AXIS_ROWS, kMove, 2, 5, "A2", "A5"},
    {"rows between close up", FORMULA_AXIS_ROWS, kMove, 2, 5, "A3+A5", "A2+A4"},
    {"rows beyond stay", FORMULA_AXIS_ROWS, kMove, 2, 5, "A1+A6", "A1+A6"},
    {"a range the row leaves shrinks", FORMULA_AXIS_ROWS, kMove, 2, 5, "SUM(A1:A3)", "SUM(A1:A2)"},
    {"a range the row arrives in grows", FORMULA_AXIS_ROWS, kMove, 2, 5, "SUM(A4:A9)", "SUM(A3:A9)"},
    {"a range of the moved row alone follows it", FORMULA_AXIS_ROWS, kMove, 2, 5, "SUM(A2:B2)", "SUM(A5:B5)"},
    {"a row moved up", FORMULA_AXIS_ROWS, kMove, 6, 2, "A6+A2+A5+A7", "A2+A3+A6+A7"},
    {"a column moved", FORMULA_AXIS_COLUMNS, kMove, 1, 3, "A1+B1+D1", "C1+A1+D1"},
};

}  // namespace

TEST(FormulaReferences, LinesInsertedDeletedAndMoved)
{
    CFormulaEngine engine;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CFormulaTokenList list = Compiled(engine, c.before);
        BOOL bChanged = FALSE;
        // A move goes through MoveFormulaReferences with from and to. An insertion or deletion
        // goes through ShiftFormulaReferences, where the last argument chooses insert.
        if (c.change == kMove)
            bChanged = MoveFormulaReferences(list, c.axis, c.a, c.b);
        else
            bChanged = ShiftFormulaReferences(list, c.axis, c.a, c.b, c.change == kInsert);
        EXPECT_EQ(engine.FormulaToText(list).Str(), c.after);
        // "_" parts keep their text while their coordinate moves.
        const bool bTextSame = std::string(c.before) == c.after && std::string(c.before).find('_') == std::string::npos;
        EXPECT_EQ(bChanged != FALSE, !bTextSame);
    }
}

TEST(FormulaReferences, AnOwnRowPartFollowsItsCell)
{
    CFormulaEngine engine;
    CFormulaTokenList list = Compiled(engine, "B_");
    // One row inserted at row 10, above the own row 40.
    ShiftFormulaReferences(list, FORMULA_AXIS_ROWS, 10, 1, TRUE);
    const CFormulaOperandObject* pOperand = list.GetAt(0).GetOperand();
    ASSERT_NE(pOperand, nullptr);
    EXPECT_EQ(pOperand->ref.nFirstRow, kOwnRow + 1);
    // The marker survives the shift, which is why the text still renders as "_".
    EXPECT_EQ(pOperand->ref.byFirstRowMarker, FORMULA_OWN_POSITION_MARKER);
}

TEST(FormulaReferences, InvalidReferencesEvaluateRenderAndStore)
{
    FormulaFixture f;
    f.grid.SetNumber("A4", 3);
    f.grid.SetNumber("A5", 7);
    CFormulaTokenList list = Compiled(f.engine, "A4+A5*2");
    // Deleting row 5 alone leaves A4 in place and makes A5 invalid.
    ASSERT_TRUE(ShiftFormulaReferences(list, FORMULA_AXIS_ROWS, 5, 1, FALSE));

    f.engine.Evaluate(list);
    EXPECT_EQ(f.engine.GetErrorText().Str(), FORMULA_MSG_INVALID_REFERENCE);
    EXPECT_EQ(f.engine.FormulaToText(list).Str(), "A4+#引用无效!*2");
    // The export text writes the invalid reference as #REF!, while the display text keeps the
    // localized form.
    EXPECT_EQ(f.engine.FormulaToExportText(list).Str(), "A4+#REF!*2");

    // The token records carry it like any reference.
    CMemFile file;
    {
        // The store archive lives only inside this block, so it ends before the buffer of file is
        // taken for reading.
        CArchive ar(&file, CArchive::store);
        WriteFormulaTokenRecords(ar, list);
    }
    // readBack wraps the bytes just written; the cast is only there to fit the constructor's
    // non-const pointer.
    CMemFile readBack(const_cast<BYTE*>(file.GetBufferPtr()), static_cast<UINT>(file.GetLength()));
    CArchive ar(&readBack, CArchive::load);
    CFormulaTokenList loaded;
    ASSERT_TRUE(ReadFormulaTokenRecords(ar, list.GetCount(), loaded, TRUE));
    EXPECT_EQ(f.engine.FormulaToText(loaded).Str(), "A4+#引用无效!*2");
    f.engine.Evaluate(loaded);
    EXPECT_EQ(f.engine.GetErrorText().Str(), FORMULA_MSG_INVALID_REFERENCE);

    // An invalid reference stays invalid whatever moves after it.
    EXPECT_TRUE(ShiftFormulaReferences(loaded, FORMULA_AXIS_ROWS, 1, 3, TRUE));
    // Three rows inserted at row 1 move A4 to A7, while the invalid reference stays invalid.
    EXPECT_EQ(f.engine.FormulaToText(loaded).Str(), "A7+#引用无效!*2");
}

TEST(FormulaReferences, StoredFormsAtTheLimits)
{
    CFormulaEngine engine;
    // A reference at the largest row a stored form holds cannot move further.
    CFormulaOperandObject operand;
    operand.nKind = FORMULA_OPERAND_CELL;
    operand.ref.nFirstRow = INT_MAX;
    operand.ref.nFirstColumn = 1;
    CFormulaTokenList list;
    list.Add(CFormulaToken::Operand(operand, 0));
    // Moving row INT_MAX down one would pass the largest index, so the reference is made invalid
    // instead.
    EXPECT_TRUE(ShiftFormulaReferences(list, FORMULA_AXIS_ROWS, 3, 1, TRUE));
    EXPECT_TRUE(IsInvalidFormulaReference(*list.GetAt(0).GetOperand()));

    // A range stored with its ends the other way round moves end by end.
    CFormulaOperandObject range;
    range.nKind = FORMULA_OPERAND_RANGE;
    // The values are, in order, first row 9, first column 1, last row 2, last column 1, followed
    // by four zero markers, so the rows run backwards.
    range.ref = {9, 1, 2, 1, 0, 0, 0, 0};
    CFormulaTokenList reversed;
    reversed.Add(CFormulaToken::Operand(range, 0));
    // Deleting row 5 moves the end at row 9 to 8 and leaves the end at row 2 alone.
    EXPECT_TRUE(ShiftFormulaReferences(reversed, FORMULA_AXIS_ROWS, 5, 1, FALSE));
    EXPECT_EQ(reversed.GetAt(0).GetOperand()->ref.nFirstRow, 8);
    EXPECT_EQ(reversed.GetAt(0).GetOperand()->ref.nLastRow, 2);
    // The ends are moved one at a time, like cells. Deleting row 2 removes the end standing on it,
    // which invalidates the whole reference, whereas a range stored in order would only shrink.
    EXPECT_TRUE(ShiftFormulaReferences(reversed, FORMULA_AXIS_ROWS, 2, 1, FALSE));
    EXPECT_TRUE(IsInvalidFormulaReference(*reversed.GetAt(0).GetOperand()));

    // Nothing to do: no lines, a negative position, a move onto itself.
    CFormulaTokenList same = Compiled(engine, "A5");
    // A count of 0, a negative position and a move onto the same row each return FALSE and leave
    // A5 as it is.
    EXPECT_FALSE(ShiftFormulaReferences(same, FORMULA_AXIS_ROWS, 1, 0, TRUE));
    EXPECT_FALSE(ShiftFormulaReferences(same, FORMULA_AXIS_ROWS, -1, 2, FALSE));
    EXPECT_FALSE(MoveFormulaReferences(same, FORMULA_AXIS_ROWS, 5, 5));
    EXPECT_EQ(engine.FormulaToText(same).Str(), "A5");
}

// The block B2:C3 moved 4 rows down and 2 columns right (to D6:E7), and
// the block A39:C41, which holds the formula's own row, 1 row down.
TEST(FormulaReferences, AMovedBlockTakesTheReferencesInsideIt)
{
    // A block is given by its minimum and maximum row and column plus a row and column offset.
    // Only a reference lying wholly inside the block moves, and it moves by the offset.
    struct BlockCase {
        const char* name;
        int minRow, minCol, maxRow, maxCol, rows, cols;
        const char* before;
        const char* after;
    } cases[] = {
        {"a cell inside follows", 2, 2, 3, 3, 4, 2, "B2*2+C3", "D6*2+E7"},
        {"a cell outside stays", 2, 2, 3, 3, 4, 2, "A2+D3+B4", "A2+D3+B4"},
        {"a range inside follows", 2, 2, 3, 3, 4, 2, "SUM(B2:C3)+SUM(C2:C3)", "SUM(D6:E7)+SUM(E6:E7)"},
        {"a range partly inside stays", 2, 2, 3, 3, 4, 2, "SUM(B2:B4)+SUM(A1:D4)", "SUM(B2:B4)+SUM(A1:D4)"},
        {"a part written \"_\" stays with its cell", 39, 1, 41, 3, 1, 0, "B_+B41", "B_+B42"},
    };
    CFormulaEngine engine;
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFormulaTokenList list = Compiled(engine, c.before);
        const BOOL bChanged = MoveFormulaBlockReferences(list, c.minRow, c.minCol, c.maxRow, c.maxCol, c.rows, c.cols);
        EXPECT_EQ(engine.FormulaToText(list).Str(), c.after);
        EXPECT_EQ(bChanged != FALSE, std::string(c.before) != c.after);
    }
    // A block moved past the largest index a stored form holds leaves its
    // references invalid; an empty block or no offset moves nothing.
    CFormulaTokenList pastEnd = Compiled(engine, "B2+SUM(B2:C3)");
    // An offset of INT_MAX-1 rows would take row 2 to INT_MAX+1, so both the cell and the range
    // become invalid.
    EXPECT_TRUE(MoveFormulaBlockReferences(pastEnd, 2, 2, 3, 3, INT_MAX - 1, 0));
    EXPECT_EQ(engine.FormulaToText(pastEnd).Str(), "#引用无效!+SUM(#引用无效!)");
    CFormulaTokenList same = Compiled(engine, "B2");
    // Three calls that move nothing: a zero offset, a block whose minimum row 3 is past its
    // maximum 2, and a negative minimum row.
    EXPECT_FALSE(MoveFormulaBlockReferences(same, 2, 2, 3, 3, 0, 0));
    EXPECT_FALSE(MoveFormulaBlockReferences(same, 3, 2, 2, 3, 1, 0));
    EXPECT_FALSE(MoveFormulaBlockReferences(same, -1, 2, 3, 3, 1, 0));
    EXPECT_EQ(engine.FormulaToText(same).Str(), "B2");
}

// Rows 3 .. 7 reordered as a sort reorders them; newPos[i] is where row 3 + i goes.
TEST(FormulaReferences, ReorderedLinesTakeTheirReferencesAlong)
{
    // newPos is counted from the first reordered row, so here row 3 goes to 3+4 = 7 and row 4 goes
    // to 3+0 = 3.
    const std::vector<int> kRotate = {4, 0, 1, 2, 3};    // row 3 to the bottom, 4..7 up one
    const std::vector<int> kReverse = {4, 3, 2, 1, 0};
    const std::vector<int> kSwapTop = {1, 0, 2, 3, 4};   // rows 3 and 4 change places
    struct OrderCase {
        const char* name;
        FormulaAxis axis;
        const std::vector<int>* newPos;
        const char* before;
        const char* after;
        bool keptPlace;   // a range scattered by the order keeps its ends
    } cases[] = {
        {"a cell follows its row", FORMULA_AXIS_ROWS, &kRotate, "A3+A4*2", "A7+A3*2", false},
        {"rows outside stay", FORMULA_AXIS_ROWS, &kReverse, "A2+A8+A7", "A2+A8+A3", false},
        {"a range holding every row stays", FORMULA_AXIS_ROWS, &kReverse, "SUM(A1:A9)", "SUM(A1:A9)", false},
        {"a range of exactly the rows stays", FORMULA_AXIS_ROWS, &kRotate, "SUM(A3:A7)", "SUM(A3:A7)", false},
        {"rows that stay together follow", FORMULA_AXIS_ROWS, &kRotate, "SUM(B4:C7)", "SUM(B3:C6)", false},
        {"a range of one row follows it", FORMULA_AXIS_ROWS, &kReverse, "SUM(A4:C4)", "SUM(A6:C6)", false},
        {"together and still meeting the rows above", FORMULA_AXIS_ROWS, &kSwapTop, "SUM(A1:A4)", "SUM(A1:A4)",
         false},
        {"together and still meeting the rows below", FORMULA_AXIS_ROWS, &kSwapTop, "SUM(A5:A9)", "SUM(A5:A9)",
         false},
        {"scattered rows keep the ends", FORMULA_AXIS_ROWS, &kRotate, "SUM(A1:A4)", "SUM(A1:A4)", true},
        {"together but torn from the rows above", FORMULA_AXIS_ROWS, &kReverse, "SUM(A1:A5)", "SUM(A1:A5)", true},
        {"together but torn from the rows below", FORMULA_AXIS_ROWS, &kReverse, "SUM(A6:A9)", "SUM(A6:A9)", true},
        {"scattered inside", FORMULA_AXIS_ROWS, &kSwapTop, "SUM(A4:A5)", "SUM(A4:A5)", true},
        {"columns C .. G", FORMULA_AXIS_COLUMNS, &kReverse, "C1+D9+H2+SUM(C1:G1)", "G1+F9+H2+SUM(C1:G1)", false},
        {"rows do not move with columns", FORMULA_AXIS_COLUMNS, &kRotate, "A3", "A3", false},
    };
    CFormulaEngine engine;
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFormulaTokenList list = Compiled(engine, c.before);
        // The order starts at row 3 and covers one line for each entry of newPos.
        const CFormulaLineOrder order(3, *c.newPos);
        BOOL bKeptPlace = FALSE;
        // bKeptPlace reports a range left as it was because its lines no longer form one block.
        // Under kRotate, SUM(A1:A4) keeps rows 1 and 2, but row 3 goes to 7 and row 4 to 3, so its
        // rows scatter. Under kSwapTop, rows 1 to 4 stay rows 1 to 4 and the range simply stays.
        const BOOL bChanged = order.Apply(list, c.axis, &bKeptPlace);
        EXPECT_EQ(engine.FormulaToText(list).Str(), c.after);
        EXPECT_EQ(bChanged != FALSE, std::string(c.before) != c.after);
        EXPECT_EQ(bKeptPlace != FALSE, c.keptPlace);
    }
}

TEST(FormulaReferences, AnOrderThatIsNoReorderingMovesNothing)
{
    CFormulaEngine engine;
    // Orders refused in full: an empty list, a repeated position, a position not below the list's
    // size (3 among three lines), and a negative position.
    const std::vector<std::vector<int>> bad = {{}, {0, 0, 1}, {0, 3, 1}, {-1, 0}};
    for (const std::vector<int>& newPos : bad) {
        const CFormulaLineOrder order(3, newPos);
        EXPECT_TRUE(order.IsEmpty());
        CFormulaTokenList list = Compiled(engine, "A3+A4+A5");
        EXPECT_FALSE(order.Apply(list, FORMULA_AXIS_ROWS));
        EXPECT_EQ(engine.FormulaToText(list).Str(), "A3+A4+A5");
    }
    EXPECT_TRUE(CFormulaLineOrder(-1, {1, 0}).IsEmpty());
    // Starting at INT_MAX, the second line would need index INT_MAX+1, so this order is empty as
    // well.
    EXPECT_TRUE(CFormulaLineOrder(INT_MAX, {1, 0}).IsEmpty());
    // An own-row part keeps its marker while its coordinate follows the row.
    CFormulaTokenList list = Compiled(engine, "B_");
    std::vector<int> newPos(3);
    newPos = {2, 1, 0};
    // Reversing rows 40 to 42 sends the own row 40 to 40+2 = 42.
    EXPECT_TRUE(CFormulaLineOrder(kOwnRow, newPos).Apply(list, FORMULA_AXIS_ROWS));
    const CFormulaOperandObject* pOperand = list.GetAt(0).GetOperand();
    ASSERT_NE(pOperand, nullptr);
    EXPECT_EQ(pOperand->ref.nFirstRow, kOwnRow + 2);
    EXPECT_EQ(pOperand->ref.byFirstRowMarker, FORMULA_OWN_POSITION_MARKER);
}

// A formula copied to another cell: parts written "_" name the new cell's
// row or column, exactly as compiling the text there gives them, and one
// that then reads its new cell is refused as the compiler refuses it.
TEST(FormulaReferences, PlacingAFormulaInAnotherCell)
{
    // Each text is compiled at the own cell, then placed in the cell given by row and col. placed
    // is false when the result would read its new cell: "_2" at row 2, column 7 names that very
    // cell, and SUM(A1:C9) holds B4 when placed at row 4, column 2.
    struct PlaceCase {
        const char* text;
        int row, col;     // the new cell
        bool placed;
    } cases[] = {
        {"A1+B2*3", 5, 5, true},
        {"B_*3", 3, 1, true},
        {"SUM(A_:C_)", 7, 9, true},
        {"_5+1", 2, 4, true},
        {"SUM(A_:A1)", 9, 3, true},
        {"SUM(A_:A20)", 9, 3, true},     // corners put back in order
        {"B_", 3, 2, false},              // its own cell
        {"SUM(A1:C9)", 4, 2, false},      // a range holding it
        {"_2", 2, 7, false},
    };
    CFormulaEngine engine;
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.text);
        CFormulaTokenList list = Compiled(engine, c.text);
        // Placement must succeed or fail exactly where compiling the same text in that cell
        // succeeds or fails.
        EXPECT_EQ(c.placed, PlaceFormulaReferences(list, c.row, c.col) != FALSE);
        CFormulaTokenList there;
        EXPECT_EQ(c.placed, engine.Compile(c.row, c.col, c.text, there) != FALSE);
        if (!c.placed)
            continue;
        ASSERT_EQ(there.GetCount(), list.GetCount());
        // Operands are compared token by token, on both coordinates and markers, so a "_" part
        // must land on the same number and keep its marker.
        for (int i = 0; i < list.GetCount(); ++i) {
            const CFormulaOperandObject* pPlaced = list.GetAt(i).GetOperand();
            const CFormulaOperandObject* pThere = there.GetAt(i).GetOperand();
            ASSERT_EQ(pThere == nullptr, pPlaced == nullptr);
            if (pThere == nullptr)
                continue;
            const FormulaReference& a = pPlaced->ref;
            const FormulaReference& b = pThere->ref;
            EXPECT_EQ(std::vector<LONG>({b.nFirstRow, b.nFirstColumn, b.nLastRow, b.nLastColumn}),
                      std::vector<LONG>({a.nFirstRow, a.nFirstColumn, a.nLastRow, a.nLastColumn}));
            EXPECT_EQ(std::vector<int>({b.byFirstRowMarker, b.byFirstColumnMarker, b.byLastRowMarker, b.byLastColumnMarker}),
                      std::vector<int>({a.byFirstRowMarker, a.byFirstColumnMarker, a.byLastRowMarker, a.byLastColumnMarker}));
        }
        // Both lists must also render the same text, which covers tokens that are not operands.
        EXPECT_EQ(engine.FormulaToText(there).Str(), engine.FormulaToText(list).Str());
    }
}
