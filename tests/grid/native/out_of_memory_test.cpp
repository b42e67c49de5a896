// Members meeting the end of memory: an allocation fails at every point of
// the member in turn (FailingAllocation.h), and the member either does all
// it was asked or answers its failure with the sheet as it was.
#include "../GridTestUtil.h"
#include "FailingAllocation.h"

#include "cellcontent/formula/FormulaMessages.h"
#include "document/TemplateFile.h"
#include "grid/GridCellFormula.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KIVO_LSAN_OFF() __lsan_disable()
#define KIVO_LSAN_ON() __lsan_enable()
#else
#define KIVO_LSAN_OFF()
#define KIVO_LSAN_ON()
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

using gridtest::MakeSheet;
using gridtest::Text;

namespace {

// A scratch file's path of this process's own in the temporary folder:
// another run of the suite on the machine may be in the same test.
std::string OwnTempPath(const char* stem, const char* ending)
{
    const std::string name = std::string(stem) + "_" + std::to_string(getpid()) + ending;
    return (std::filesystem::temp_directory_path() / name).string();
}

// The sheet as a template stores it, with what it keeps beside its cells:
// the owners of its merged blocks, in order, and the selected cells.
std::string SheetState(CGridCtrl& grid)
{
    std::vector<BYTE> bytes;
    EXPECT_TRUE(SaveTemplateBytes(grid, "", bytes));
    std::string state(bytes.begin(), bytes.end());
    for (const CGridCellPos& owner : grid.GetMergeOwners())
        state += "|owner " + std::to_string(owner.row) + "," + std::to_string(owner.col);
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            if (grid.IsCellSelected(row, col))
                state += "|selected " + std::to_string(row) + "," + std::to_string(col);
    return state;
}

// A sheet with something of each kind a member may change: header lines,
// texts and numbers, a merged block, a formula, a row height, row colours.
std::unique_ptr<CGridCtrl> FilledSheet()
{
    auto grid = MakeSheet(7, 5, 1, 1);
    grid->SetRowOddBkColor(0x00E0F0F0);
    for (int row = 1; row < 7; ++row) {
        grid->SetCellText(row, 1, ("old" + std::to_string(row)).c_str());
        grid->SetCellValue(row, 2, row * 2.5);
    }
    grid->MergeCells(2, 3, 3, 4);
    grid->SetCellText(6, 4, "=SUM(B2:B4)");
    grid->SetRowHeight(4, 33);
    return grid;
}

// Runs `member` with the n-th allocation failing, for n = 0, 1, ... until a
// run ends without meeting the failure; `check` judges each run (the member's
// answer, and whether the failure was met).
void AtEveryAllocation(const std::function<bool(CGridCtrl&)>& member,
                       const std::function<void(CGridCtrl&, bool answer, const std::string& before)>& check,
                       const std::function<std::unique_ptr<CGridCtrl>()>& makeSheet = FilledSheet)
{
    for (long failAt = 0;; ++failAt) {
        SCOPED_TRACE("allocation " + std::to_string(failAt) + " fails");
        Headless::Reset();
        auto grid = makeSheet();
        const std::string before = SheetState(*grid);
        bool answer = false;
        bool met = false;
        {
            // What a failure strands in the measuring contexts (a font still
            // selected into a context when memory ran out) is not this
            // test's concern: the sheet is.
            KIVO_LSAN_OFF();
            failalloc::FailAfter(failAt);
            try {
                answer = member(*grid);
            } catch (const std::bad_alloc&) {
                failalloc::Disarm();
                KIVO_LSAN_ON();
                ADD_FAILURE() << "the failure left the member as an exception";
                continue;
            }
            met = failalloc::Disarm();
            KIVO_LSAN_ON();
        }
        check(*grid, answer, before);
        if (!met)
            break;
        ASSERT_LT(failAt, 200000) << "the member never ends";
    }
}

}  // namespace

// A CSV load either places every field or answers FALSE, with its box, and
// leaves the sheet as it was: no load that reports success with fields
// missing, whichever allocation fails.
TEST(OutOfMemory, ACsvLoadPlacesEveryFieldOrNone)
{
    const std::string path = OwnTempPath("kivo_oom_load", ".csv");
    {
        std::ofstream out(path, std::ios::binary);
        out << "a1,a2,a3\r\nb1,,b3\r\nc1,c2\r\n\"d,1\",d2,d3,d4\r\n";
    }
    const std::vector<std::vector<std::string>> fields = {
        {"a1", "a2", "a3", ""}, {"b1", "", "b3", ""}, {"c1", "c2", "", ""}, {"d,1", "d2", "d3", "d4"}};
    int failures = 0;
    AtEveryAllocation([&](CGridCtrl& grid) { return grid.LoadCSVFile(path.c_str(), ',') != FALSE; },
                      [&](CGridCtrl& grid, bool answer, const std::string& before) {
                          if (answer) {
                              ASSERT_EQ(5, grid.GetRowCount());
                              ASSERT_EQ(5, grid.GetColumnCount());
                              for (int r = 0; r < 4; ++r)
                                  for (int c = 0; c < 4; ++c)
                                      EXPECT_EQ(fields[r][c], Text(grid, r + 1, c + 1)) << r + 1 << "," << c + 1;
                              EXPECT_EQ("1", Text(grid, 1, 0));
                              return;
                          }
                          ++failures;
                          EXPECT_TRUE(SheetState(grid) == before) << "the sheet changed";
                          ASSERT_EQ(1u, Headless::MessageBoxes().size());
                          EXPECT_EQ("Unable to load grid data", Headless::MessageBoxes()[0].text);
                      });
    // The sweep met the load's allocations, not only the ones before it.
    EXPECT_GT(failures, 5);
    std::remove(path.c_str());
}

// A merge either makes its whole block, listed among the owners, or changes
// nothing: no cell left carrying the range of a block that was never
// listed, whichever allocation fails. The ranges take in the sheet's block,
// cover blank cells and made ones, and cross the header column.
TEST(OutOfMemory, AMergeIsWholeOrNothing)
{
    const struct {
        int minRow, minCol, maxRow, maxCol;
        CGridCellRange block;   // after a whole merge
    } cases[] = {
        {1, 1, 3, 3, CGridCellRange(1, 1, 3, 4)},   // widened over the block (2,3)-(3,4)
        {4, 2, 6, 4, CGridCellRange(4, 2, 6, 4)},   // texts, numbers, the formula, blank cells
        {5, 0, 5, 4, CGridCellRange(5, 0, 5, 4)},   // across the header column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("merge from " + std::to_string(c.minRow) + "," + std::to_string(c.minCol));
        int failures = 0;
        AtEveryAllocation(
            [&](CGridCtrl& grid) { return grid.MergeCells(c.minRow, c.minCol, c.maxRow, c.maxCol) != FALSE; },
            [&](CGridCtrl& grid, bool answer, const std::string& before) {
                if (!answer) {
                    ++failures;
                    EXPECT_TRUE(SheetState(grid) == before) << "the sheet changed";
                    return;
                }
                const CGridCellPos owner = c.block.GetTopLeft();
                EXPECT_NE(-1, grid.GetMergeOwners().Find(owner));
                for (int row = c.block.GetMinRow(); row <= c.block.GetMaxRow(); ++row)
                    for (int col = c.block.GetMinCol(); col <= c.block.GetMaxCol(); ++col) {
                        int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
                        ASSERT_TRUE(grid.GetMergeRange(row, col, r0, c0, r1, c1)) << row << "," << col;
                        EXPECT_TRUE(CGridCellRange(r0, c0, r1, c1) == c.block) << row << "," << col;
                        EXPECT_TRUE(grid.IsCellSelected(row, col));
                    }
            });
        EXPECT_GT(failures, 0);
    }
}

namespace {

// What a sheet shows at each position, read without making a cell: whether
// the position is a blank slot, the cell's type, text and formula. With
// the formula cells the grid knows, in their order.
std::string CellsState(CGridCtrl& grid)
{
    std::string state;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            CGridCellBase* cell = grid.GetCellToRead(row, col);
            state += "|" + std::to_string(row) + "," + std::to_string(col) + ":";
            state += grid.GetBlankPattern(row, col) != nullptr ? "blank " : "made ";
            state += std::to_string(grid.GetCellType(row, col)) + " ";
            state += cell != nullptr && cell->GetText() != nullptr ? cell->GetText() : "";
            state += " " + grid.GetCellFormula(row, col).Str();
        }
    for (const CGridCellPos& pos : grid.GetFormulaCells())
        state += "|formula " + std::to_string(pos.row) + "," + std::to_string(pos.col);
    return state;
}

}  // namespace

// A merge in a grid with a window, which copies the owner's class, format
// and content over its block, either makes the whole block, the sheet then
// the same as when the block is made without a window and the owner copied
// over it, or changes nothing: the same cells, blank slots, classes, texts,
// formulas and formula values, selection and owner list, and a sheet that
// still recalculates. The owners: a number, a header cell, a check box, a
// formula whose "_" parts name each cell's own row with another formula
// reading the block; the blocks hold texts, numbers, formulas, check boxes,
// cells with settings of their own and blank cells, and one takes in the
// sheet's block.
TEST(OutOfMemory, AMergeInAWindowIsWholeOrNothing)
{
    const struct {
        const char* name;
        std::function<void(CGridCtrl&)> prepare;
        CGridCellRange asked;
        CGridCellRange block;
    } cases[] = {
        {"a number over texts, numbers, a formula and blank cells", [](CGridCtrl&) {}, CGridCellRange(4, 2, 6, 4),
         CGridCellRange(4, 2, 6, 4)},
        {"a text taking in the sheet's block", [](CGridCtrl&) {}, CGridCellRange(1, 1, 3, 3),
         CGridCellRange(1, 1, 3, 4)},
        {"a header cell over cells with settings of their own",
         [](CGridCtrl& grid) {
             grid.SetCellId(5, 1, "kept");
             grid.SetCellTipText(5, 2, "tip");
             grid.SetCellMemo(5, 2, "memo");
             grid.SetCellSelBackColor(5, 3, RGB(1, 2, 3));
             grid.SetCellInputType(5, 3, 2);
             grid.SetCellBackColor(5, 4, RGB(9, 9, 9));
         },
         CGridCellRange(5, 0, 5, 4), CGridCellRange(5, 0, 5, 4)},
        {"a check box over a check box and blank cells",
         [](CGridCtrl& grid) {
             ASSERT_TRUE(grid.SetCellType(4, 2, GCT_CHECKBOX));
             grid.SetCellValue(4, 2, 1.0);
             ASSERT_TRUE(grid.SetCellType(5, 2, GCT_CHECKBOX));
             grid.SetCellId(5, 2, "box");
         },
         CGridCellRange(4, 2, 6, 4), CGridCellRange(4, 2, 6, 4)},
        {"a formula over a formula that another formula reads",
         [](CGridCtrl& grid) {
             ASSERT_TRUE(grid.SetCellFormula(4, 3, "=B_*2"));
             ASSERT_TRUE(grid.SetCellFormula(5, 4, "=B2"));
             FormulaCellReserved reserved;
             reserved.nNumber = 7;
             static_cast<CGridCellFormula*>(grid.GetCell(5, 4))->SetReserved(reserved);
             ASSERT_TRUE(grid.SetCellFormula(1, 3, "=D5+1"));
         },
         CGridCellRange(4, 3, 5, 4), CGridCellRange(4, 3, 5, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto makeSheet = [&](bool window) {
            auto grid = FilledSheet();
            if (window)
                EXPECT_TRUE(grid->Create(CRect(0, 0, 400, 300), nullptr, 77, WS_VISIBLE));
            EXPECT_TRUE(grid->SetCellFormula(6, 1, "=B2+1"));
            c.prepare(*grid);
            return grid;
        };
        const CGridCellPos owner = c.block.GetTopLeft();
        std::string merged;
        {
            auto reference = makeSheet(false);
            ASSERT_TRUE(reference->MergeCells(c.asked.GetMinRow(), c.asked.GetMinCol(), c.asked.GetMaxRow(),
                                              c.asked.GetMaxCol()));
            ASSERT_TRUE(reference->CopyCellToRange(c.block, reference->GetCell(owner.row, owner.col)));
            reference->CalcAll();
            merged = SheetState(*reference) + CellsState(*reference);
        }
        int failures = 0;
        int wholes = 0;
        std::string cellsBefore;
        AtEveryAllocation(
            [&](CGridCtrl& grid) {
                return grid.MergeCells(c.asked.GetMinRow(), c.asked.GetMinCol(), c.asked.GetMaxRow(),
                                       c.asked.GetMaxCol()) != FALSE;
            },
            [&](CGridCtrl& grid, bool answer, const std::string& before) {
                if (!answer) {
                    ++failures;
                    EXPECT_TRUE(SheetState(grid) == before) << "the sheet changed";
                    EXPECT_EQ(cellsBefore, CellsState(grid));
                    // The formulas still follow what they read.
                    grid.SetCellText(2, 2, "100");
                    EXPECT_EQ("101", Text(grid, 6, 1));
                    return;
                }
                ++wholes;
                EXPECT_NE(-1, grid.GetMergeOwners().Find(owner));
                const std::string formula = grid.GetCellFormula(owner.row, owner.col).Str();
                for (int row = c.block.GetMinRow(); row <= c.block.GetMaxRow(); ++row)
                    for (int col = c.block.GetMinCol(); col <= c.block.GetMaxCol(); ++col) {
                        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
                        int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
                        ASSERT_TRUE(grid.GetMergeRange(row, col, r0, c0, r1, c1));
                        EXPECT_TRUE(CGridCellRange(r0, c0, r1, c1) == c.block);
                        EXPECT_TRUE(grid.IsCellSelected(row, col));
                        // A formula's "_" parts name each cell's own row. An
                        // evaluation that ran out of memory shows so, as
                        // every recalculation does.
                        if (!formula.empty() && Text(grid, row, col) != FORMULA_MSG_OUT_OF_MEMORY)
                            EXPECT_EQ(row == 4 ? "20" : "25", Text(grid, row, col));
                    }
                grid.CalcAll();
                EXPECT_TRUE(SheetState(grid) + CellsState(grid) == merged) << "not the block with its owner copied";
            },
            [&] {
                auto grid = makeSheet(true);
                cellsBefore = CellsState(*grid);
                return grid;
            });
        EXPECT_GT(failures, 0);
        EXPECT_GT(wholes, 0);
    }
}

// A template that cannot be read for want of memory is named so: -4 and the
// box that says so, never -1 and the box of a damaged file; read whole, it
// is the sheet it was made from. Saving as Base64 that
// runs out of memory answers "" like every other failed save, never an
// exception.
TEST(OutOfMemory, ATemplateOpenNamesTheWantOfMemory)
{
    auto source = MakeSheet(5, 4, 1, 1);
    source->SetCellText(2, 2, "from the template");
    source->SetCellValue(3, 3, 42.5);
    source->MergeCells(3, 1, 4, 2);
    const CString text = SaveTemplateToBase64(*source, "");
    ASSERT_FALSE(text.IsEmpty());
    int short_of_memory = 0;
    AtEveryAllocation(
        [&](CGridCtrl& grid) {
            const int result = OpenTemplateFromBase64(grid, text, "");
            EXPECT_TRUE(result == 1 || result == -4) << result;
            return result == 1;
        },
        [&](CGridCtrl& grid, bool answer, const std::string&) {
            std::vector<std::string> boxes;
            for (const auto& box : Headless::MessageBoxes())
                boxes.push_back(box.text);
            if (answer) {
                EXPECT_TRUE(boxes.empty());
                EXPECT_EQ("from the template", Text(grid, 2, 2));
                return;
            }
            ++short_of_memory;
            EXPECT_EQ(std::vector<std::string>{"内存不足，无法打开文件"}, boxes);
        });
    EXPECT_GT(short_of_memory, 10);

    int empty = 0;
    AtEveryAllocation(
        [&](CGridCtrl& grid) {
            const CString saved = SaveTemplateToBase64(grid, "");
            if (saved.IsEmpty())
                ++empty;
            return !saved.IsEmpty();
        },
        [](CGridCtrl&, bool, const std::string&) {});
    EXPECT_GT(empty, 0);
}

// The filled sheet with what a template carries beside its cells: a user
// function and constant, a picture, a bind, a connection, print settings,
// document information and default cells of its own. `tag` tells two such
// sheets apart in every part.
std::unique_ptr<CGridCtrl> SheetWithEveryPart(const std::string& tag)
{
    auto grid = FilledSheet();
    grid->GetFormulaEngine().AddUserFunction(("FN_" + tag).c_str(), 1);
    grid->GetFormulaEngine().AddUserConstant(("K_" + tag).c_str(), tag.size() * 1.5);
    grid->GetPictureList().AddPictureData(reinterpret_cast<const BYTE*>(tag.data()), static_cast<int>(tag.size()));
    grid->GetBindList().AddBind(("bind_" + tag).c_str(), grid.get());
    grid->GetConnectionList().AddConnection(("conn_" + tag).c_str());
    grid->GetFileInfo().strAuthor = tag.c_str();
    grid->GetPrintSettings().m_strPrintTexts[0] = tag.c_str();
    LOGFONT lf;
    GetDefaultCellLogFont(&lf);
    lf.lfHeight = -10 - static_cast<LONG>(tag.size());
    grid->GetDefaultCell(FALSE, FALSE)->SetFont(&lf);
    grid->GetDefaultCell(FALSE, FALSE)->SetBackColor(0x00100000 + static_cast<COLORREF>(tag.size()));
    grid->SetCellText(1, 3, ("cell_" + tag).c_str());
    return grid;
}

// An open that runs out of memory while the template read replaces the
// shown sheet leaves the shown sheet exactly as it was, its selection
// included, whichever allocation fails, through a file and through Base64
// text alike. The shown sheet has its window, as in a host.
TEST(OutOfMemory, AFailedTemplateOpenLeavesTheShownSheetWhole)
{
    auto source = SheetWithEveryPart("template");
    source->InsertRow("", 8);
    source->SetCellText(8, 1, "only in the template");
    const CString text = SaveTemplateToBase64(*source, "");
    ASSERT_FALSE(text.IsEmpty());
    const std::string path = OwnTempPath("kivo_oom_open", ".kvt");
    ASSERT_EQ(1, SaveTemplateFile(*source, path.c_str(), ""));
    std::vector<BYTE> opened;
    ASSERT_TRUE(SaveTemplateBytes(*source, "", opened));

    const struct {
        const char* way;
        std::function<int(CGridCtrl&)> open;
    } ways[] = {
        {"file", [&](CGridCtrl& grid) { return OpenTemplateFile(grid, path.c_str(), ""); }},
        {"Base64", [&](CGridCtrl& grid) { return OpenTemplateFromBase64(grid, text, ""); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        int failures = 0;
        AtEveryAllocation(
            [&](CGridCtrl& grid) {
                const int result = way.open(grid);
                EXPECT_TRUE(result == 1 || result == -4) << result;
                return result == 1;
            },
            [&](CGridCtrl& grid, bool answer, const std::string& before) {
                if (answer) {
                    std::vector<BYTE> after;
                    ASSERT_TRUE(SaveTemplateBytes(grid, "", after));
                    EXPECT_TRUE(after == opened) << "the sheet is not the template's";
                    return;
                }
                ++failures;
                EXPECT_TRUE(SheetState(grid) == before) << "the shown sheet changed";
                ASSERT_EQ(1u, Headless::MessageBoxes().size());
                EXPECT_EQ("内存不足，无法打开文件", Headless::MessageBoxes()[0].text);
            },
            [] {
                auto g = SheetWithEveryPart("shown");
                EXPECT_TRUE(g->Create(CRect(0, 0, 400, 300), nullptr, 77, WS_VISIBLE));
                g->SetFocusCell(3, 2);
                g->SetSelectedRange(3, 2, 4, 3);
                return g;
            });
        EXPECT_GT(failures, 10);
    }
    std::remove(path.c_str());
}

// A CSV load keeps the sheet's corner cell and cuts the rest before the
// loaded lines go in: whatever reaches past the corner (a formula in it, a
// block merged over it) is cut with the sheet, and running out of memory
// there too leaves the sheet as it was, or loads it whole.
TEST(OutOfMemory, ACsvLoadCutsTheSheetWholeOrNotAtAll)
{
    const std::string path = OwnTempPath("kivo_oom_cut", ".csv");
    {
        std::ofstream out(path, std::ios::binary);
        out << "a1,a2\r\nb1,b2,b3\r\n";
    }
    const struct {
        const char* what;
        std::function<void(CGridCtrl&)> give;
    } sheets[] = {
        {"a formula in the corner", [](CGridCtrl& grid) { grid.SetCellText(0, 0, "=SUM(B2:C4)+B6"); }},
        {"a block merged over the corner", [](CGridCtrl& grid) { grid.MergeCells(0, 0, 1, 2); }},
        {"no lines at all", [](CGridCtrl& grid) {
             grid.SetRowCount(0);
             grid.SetColumnCount(0);
         }},
        {"rows without columns", [](CGridCtrl& grid) { grid.SetColumnCount(0); }},
    };
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.what);
        int failures = 0;
        AtEveryAllocation([&](CGridCtrl& grid) { return grid.LoadCSVFile(path.c_str(), ',') != FALSE; },
                          [&](CGridCtrl& grid, bool answer, const std::string& before) {
                              if (answer) {
                                  EXPECT_EQ(3, grid.GetRowCount());
                                  EXPECT_EQ(4, grid.GetColumnCount());
                                  EXPECT_EQ("b3", Text(grid, 2, 3));
                                  return;
                              }
                              ++failures;
                              EXPECT_TRUE(SheetState(grid) == before) << "the sheet changed";
                          },
                          [&] {
                              auto grid = FilledSheet();
                              sheet.give(*grid);
                              return grid;
                          });
        EXPECT_GT(failures, 5);
    }
    std::remove(path.c_str());
}
