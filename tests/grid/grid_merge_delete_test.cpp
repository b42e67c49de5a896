// Merged blocks when lines are deleted: a block the deletion reaches is cut
// back to its lines that stay (its owner handed to the first cell after the
// deleted lines when the owner's line goes), a block past it moves up, a
// block wholly inside it goes, and a block before it is left as it was. The
// blocks that change are found through the owner list or, when that is the
// longer way, by the cells from the deleted lines on; both ways end the same.
#include "grid/GridCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Where(int row, int col)
{
    return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
}

// Every block cell agrees with its block, no other cell claims one, and the
// owner list names exactly the blocks' owners.
std::string CheckBlocks(CGridCtrl& grid, const std::vector<CGridCellRange>& blocks)
{
    int cells = 0;
    std::set<std::pair<int, int>> owners;
    for (const CGridCellRange& range : blocks) {
        const CGridCellPos owner = range.GetTopLeft();
        owners.insert(std::make_pair(owner.row, owner.col));
        for (int r = range.GetMinRow(); r <= range.GetMaxRow(); ++r) {
            for (int c = range.GetMinCol(); c <= range.GetMaxCol(); ++c) {
                CGridCellBase* cell = grid.GetCell(r, c);
                const bool isOwner = CGridCellPos(r, c) == owner;
                if (cell == nullptr || !(cell->GetMergeRange() == range) || !(cell->GetMergeOwner() == owner) ||
                    (cell->IsMergeOwnerCell() != FALSE) != isOwner)
                    return "block" + Where(owner.row, owner.col) + " wrong at" + Where(r, c);
                ++cells;
            }
        }
    }
    int merged = 0;
    for (int r = 0; r < grid.GetRowCount(); ++r)
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            if (grid.GetCell(r, c) != nullptr && grid.GetCell(r, c)->GetMergeRange().IsValid())
                ++merged;
    if (merged != cells)
        return std::to_string(merged) + " cells claim a block, the blocks have " + std::to_string(cells);
    std::set<std::pair<int, int>> listed;
    for (const CGridCellPos& pos : grid.GetMergeOwners())
        listed.insert(std::make_pair(pos.row, pos.col));
    if (listed != owners)
        return "the owner list has " + std::to_string(listed.size()) + " entries for " +
               std::to_string(owners.size()) + " blocks";
    return std::string();
}

}  // namespace

TEST(GridMergeDelete, EachBlockFollowsTheDeletionAndTheListStaysTrue)
{
    // Small blocks filling rows 1..12 in columns 1..4: enough to make the
    // owner list longer than the cells from the last lines on.
    auto filler = [](std::vector<CGridCellRange>& blocks) {
        for (int r = 1; r <= 12; ++r)
            for (int c = 1; c + 1 <= 4; c += 2)
                blocks.emplace_back(r, c, r, c + 1);
    };
    struct Case {
        const char* name;
        bool rows;
        int first, count;
        bool withFiller;
        std::vector<CGridCellRange> before, after;
    } cases[] = {
        {"rows 5..6 through the list",
         true, 5, 2, false,
         {{2, 1, 3, 2}, {5, 1, 7, 2}, {5, 4, 5, 5}, {9, 1, 10, 2}, {6, 4, 8, 4}},
         {{2, 1, 3, 2}, {5, 1, 5, 2}, {7, 1, 8, 2}, {5, 4, 6, 4}}},
        {"the last rows through the cells",
         true, 17, 2, true,
         {{15, 1, 18, 2}, {17, 4, 18, 5}, {18, 3, 19, 3}},
         {{15, 1, 16, 2}, {17, 3, 17, 3}}},
        {"columns 2..3 through the list",
         false, 2, 2, false,
         {{1, 1, 2, 3}, {4, 2, 5, 4}, {7, 5, 8, 6}, {10, 2, 10, 3}},
         {{1, 1, 2, 1}, {4, 2, 5, 2}, {7, 3, 8, 4}}},
        {"the last column through the cells",
         false, 6, 1, true,
         {{14, 5, 15, 6}, {17, 6, 18, 6}},
         {{14, 5, 15, 5}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = std::make_unique<CGridCtrl>();
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
        grid->SetColumnCount(7);
        grid->SetRowCount(20);
        std::vector<CGridCellRange> fill;
        if (c.withFiller)
            filler(fill);
        for (const CGridCellRange& b : fill)
            ASSERT_TRUE(grid->MergeCells(b.GetMinRow(), b.GetMinCol(), b.GetMaxRow(), b.GetMaxCol()));
        for (const CGridCellRange& b : c.before)
            ASSERT_TRUE(grid->MergeCells(b.GetMinRow(), b.GetMinCol(), b.GetMaxRow(), b.GetMaxCol()));
        // A one-cell range in "after" stands for a block left with one cell: none.
        std::vector<CGridCellRange> expected = fill;
        for (const CGridCellRange& b : c.after)
            if (b.GetCellCount() > 1)
                expected.push_back(b);
        ASSERT_EQ("", CheckBlocks(*grid, [&] {
                      std::vector<CGridCellRange> all = fill;
                      all.insert(all.end(), c.before.begin(), c.before.end());
                      return all;
                  }()));
        if (c.rows)
            EXPECT_EQ(c.count, grid->DeleteRows(c.first, c.count));
        else
            EXPECT_EQ(c.count, grid->DeleteColumns(c.first, c.count));
        EXPECT_EQ("", CheckBlocks(*grid, expected));
    }
}

// A block the deletion does not reach is left alone: its hidden owner stays
// hidden, as it does when nothing is deleted.
TEST(GridMergeDelete, ABlockBeforeTheDeletedLinesKeepsItsHiddenOwner)
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    grid->SetColumnCount(6);
    grid->SetRowCount(12);
    ASSERT_TRUE(grid->MergeCells(2, 2, 3, 3));
    ASSERT_TRUE(grid->SetCellHide(2, 2, TRUE));
    EXPECT_EQ(1, grid->DeleteRows(8, 1));
    EXPECT_EQ(1, grid->DeleteColumns(5, 1));
    EXPECT_TRUE(grid->IsCellHide(2, 2));
    EXPECT_EQ("", CheckBlocks(*grid, {CGridCellRange(2, 2, 3, 3)}));
}
