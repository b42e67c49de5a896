// Formulas that follow a list of inserted and deleted lines all at once end
// where the change-by-change rule puts each of them. Random lists of changes
// and random references (cells, ranges, ranges stored the wrong way round,
// references near the largest index, invalid ones) are held against
// ShiftFormulaReferences applied one change after another, and so are the
// lines a moved block follows.
#include "cellcontent/formula/FormulaLineChanges.h"
#include "cellcontent/formula/FormulaReferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Change {
    FormulaAxis axis;
    LONG at;
    LONG count;
    BOOL insert;
};

CFormulaOperandObject Operand(WORD kind, LONG r1, LONG c1, LONG r2, LONG c2)
{
    CFormulaOperandObject operand;
    operand.nKind = kind;
    operand.ref.nFirstRow = r1;
    operand.ref.nFirstColumn = c1;
    operand.ref.nLastRow = kind == FORMULA_OPERAND_RANGE ? r2 : -1;
    operand.ref.nLastColumn = kind == FORMULA_OPERAND_RANGE ? c2 : -1;
    return operand;
}

std::string Describe(const CFormulaTokenList& list)
{
    std::ostringstream out;
    for (const CFormulaToken& token : list) {
        const CFormulaOperandObject* p = token.GetOperand();
        if (p == nullptr)
            continue;
        out << (p->nKind == FORMULA_OPERAND_RANGE ? "R(" : "C(") << p->ref.nFirstRow << "," << p->ref.nFirstColumn;
        if (p->nKind == FORMULA_OPERAND_RANGE)
            out << ":" << p->ref.nLastRow << "," << p->ref.nLastColumn;
        out << ") ";
    }
    return out.str();
}

struct Scenario {
    const char* name;
    unsigned seed;
    int lines;        // coordinates and change positions below this
    int changes;
    int maxCount;     // lines per change
    bool nearLargest; // some references near INT_MAX
};

}  // namespace

TEST(FormulaLineChanges, AllAtOnceEndsWhereChangeByChangeDoes)
{
    const Scenario scenarios[] = {
        {"few lines, many changes: ends meet and part", 1, 12, 60, 3, false},
        {"a wider sheet", 2, 200, 300, 20, false},
        {"single lines only", 3, 40, 400, 1, false},
        {"references near the largest index", 4, 30, 40, 5, true},
        {"many small changes", 5, 8, 1000, 2, false},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        std::mt19937 random(s.seed);
        auto below = [&](int n) { return static_cast<LONG>(random() % static_cast<unsigned>(n)); };
        std::vector<Change> changes;
        for (int i = 0; i < s.changes; ++i) {
            changes.push_back({below(2) == 0 ? FORMULA_AXIS_ROWS : FORMULA_AXIS_COLUMNS, below(s.lines),
                               1 + below(s.maxCount), below(2) == 0 ? TRUE : FALSE});
        }
        // Formulas of one to six references each.
        std::vector<CFormulaTokenList> together(50), oneByOne;
        for (CFormulaTokenList& list : together) {
            const int n = 1 + below(6);
            for (int k = 0; k < n; ++k) {
                LONG v[4];
                for (LONG& x : v)
                    x = below(s.lines);
                if (s.nearLargest && below(3) == 0)
                    v[below(4)] = INT_MAX - below(s.lines);
                const int kind = below(5);
                CFormulaOperandObject operand;
                if (kind == 0)
                    operand = Operand(FORMULA_OPERAND_CELL, v[0], v[1], 0, 0);
                else if (kind == 1)   // as stored: may be the wrong way round
                    operand = Operand(FORMULA_OPERAND_RANGE, v[0], v[1], v[2], v[3]);
                else if (kind == 2)
                    operand = Operand(FORMULA_OPERAND_RANGE, -1, -1, -1, -1);
                else
                    operand = Operand(FORMULA_OPERAND_RANGE, std::min(v[0], v[2]), std::min(v[1], v[3]),
                                      std::max(v[0], v[2]), std::max(v[1], v[3]));
                list.Add(CFormulaToken::Operand(operand, 0));
            }
        }
        oneByOne = together;
        CFormulaLineChanges recorded;
        for (const Change& c : changes)
            recorded.Add(c.axis, c.at, c.count, c.insert);
        std::vector<CFormulaTokenList*> lists;
        for (CFormulaTokenList& list : together)
            lists.push_back(&list);
        lists.push_back(nullptr);   // passed over
        std::vector<bool> changed;
        recorded.Apply(lists, &changed);
        ASSERT_EQ(lists.size(), changed.size());
        for (size_t i = 0; i < oneByOne.size(); ++i) {
            const std::string before = Describe(oneByOne[i]);
            bool expectChanged = false;
            for (const Change& c : changes)
                expectChanged = ShiftFormulaReferences(oneByOne[i], c.axis, c.at, c.count, c.insert) || expectChanged;
            EXPECT_EQ(Describe(oneByOne[i]), Describe(together[i])) << "formula " << i << ": " << before;
            EXPECT_EQ(Describe(oneByOne[i]) != before, changed[i] != false) << "formula " << i << ": " << before;
        }

        // The lines of a block, row by row: each where a reference to it went.
        const LONG first = below(s.lines);
        const LONG count = 1 + below(s.lines);
        const std::vector<long long> rows = recorded.FollowLines(FORMULA_AXIS_ROWS, first, count);
        ASSERT_EQ(static_cast<size_t>(count), rows.size());
        for (LONG k = 0; k < count; ++k) {
            CFormulaTokenList cell;
            cell.Add(CFormulaToken::Operand(Operand(FORMULA_OPERAND_CELL, first + k, 0, 0, 0), 0));
            for (const Change& c : changes)
                if (c.axis == FORMULA_AXIS_ROWS)
                    ShiftFormulaReferences(cell, c.axis, c.at, c.count, c.insert);
            const LONG expected = cell.GetAt(0).GetOperand()->ref.nFirstRow;
            EXPECT_EQ(expected < 0 ? -1 : static_cast<long long>(expected), rows[static_cast<size_t>(k)])
                << "line " << first + k;
        }
    }
}

// Nothing recorded moves nothing; a change outside the rule's domain is not
// recorded.
TEST(FormulaLineChanges, NoChangesAndRefusedChanges)
{
    CFormulaLineChanges none;
    none.Add(FORMULA_AXIS_ROWS, -1, 2, TRUE);
    none.Add(FORMULA_AXIS_ROWS, 3, 0, FALSE);
    EXPECT_TRUE(none.IsEmpty());
    CFormulaTokenList list;
    list.Add(CFormulaToken::Operand(Operand(FORMULA_OPERAND_CELL, 4, 4, 0, 0), 0));
    std::vector<bool> changed;
    none.Apply({&list}, &changed);
    EXPECT_EQ("C(4,4) ", Describe(list));
    EXPECT_EQ(std::vector<bool>{false}, changed);
    EXPECT_EQ((std::vector<long long>{2, 3}), none.FollowLines(FORMULA_AXIS_COLUMNS, 2, 2));
    EXPECT_TRUE(none.FollowLines(FORMULA_AXIS_COLUMNS, -1, 2).empty());
}
