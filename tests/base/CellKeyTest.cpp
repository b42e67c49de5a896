#include "base/CellKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_set>

TEST(CellKey, KeepsRowAndColumnApart)
{
    struct Case {
        int row, col;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {0, 1}, {65535, 19}, {1048575, 16383}, {-1, 3}, {3, -1}, {-1, -1}};
    std::set<std::uint64_t> keys;
    for (const Case& c : cases) {
        const std::uint64_t key = CellKey(c.row, c.col);
        EXPECT_EQ(CellKeyRow(key), c.row) << c.row << "," << c.col;
        EXPECT_EQ(CellKeyCol(key), c.col) << c.row << "," << c.col;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), sizeof(cases) / sizeof(cases[0]));
}

// The low bits of the hash pick the bucket: cells that differ in one half of
// the key only must still spread over them, whatever the width of size_t.
TEST(CellKey, HashSpreadsCellsOfOneLineOverTheLowBits)
{
    struct Case {
        const char* what;
        int rowStep, colStep;   // the line walked: one column, one row, a diagonal
        int fixedRow, fixedCol;
    };
    const Case cases[] = {
        {"one column", 1, 0, 0, 5},
        {"one column far down", 1, 0, 1000000, 0},
        {"one row", 0, 1, 7, 0},
        {"a diagonal", 1, 1, 0, 0},
        {"every 100th row", 100, 0, 0, 3},
    };
    const int n = 4096;
    for (const Case& c : cases) {
        std::set<std::size_t> low;
        for (int i = 0; i < n; ++i)
            low.insert(CCellKeyHash{}(CellKey(c.fixedRow + i * c.rowStep, c.fixedCol + i * c.colStep)) & 1023u);
        // 4096 keys thrown into 1024 slots at random leave about 17 empty.
        EXPECT_GT(low.size(), 950u) << c.what;
    }
}

TEST(CellKey, TablesKeyedByCellsKeepBucketsShort)
{
    // A column of 20,000 cells and a block of 2,000 x 10: the longest chain
    // of the table stays a handful of entries.
    struct Case {
        const char* what;
        int rows, cols;
    };
    const Case cases[] = {{"one column", 20000, 1}, {"a block", 2000, 10}};
    for (const Case& c : cases) {
        CCellKeySet set;
        for (int row = 0; row < c.rows; ++row) {
            for (int col = 0; col < c.cols; ++col)
                set.insert(CellKey(row + 1, col + 1));
        }
        ASSERT_EQ(set.size(), static_cast<std::size_t>(c.rows) * c.cols);
        std::size_t longest = 0;
        for (std::size_t b = 0; b < set.bucket_count(); ++b)
            longest = std::max(longest, set.bucket_size(b));
        EXPECT_LE(longest, 16u) << c.what;
    }
}
