// A cut waits on the clipboard while the sheet is written to, into the cut
// block and around it, then is pasted. The paste moves the references that
// stood when the cut was made; a formula written after the cut names the
// cells as they were when it was written and keeps its address, and what was
// written into the emptied block stays there for it to read.
#include "input_test_util.h"

#include "grid/GridCellTypes.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using gridinputtest::InputGrid;

namespace {

class CutWrittenAfter : public gridinputtest::EditorTest {};

using Cells = std::vector<std::pair<int, int>>;

// "formula=shown text" of each cell, space-separated ("=5" for a number).
std::string Read(CGridCtrl& grid, const Cells& cells)
{
    std::string out;
    for (const auto& cell : cells) {
        out += (out.empty() ? "" : " ") + std::string(grid.GetCellFormula(cell.first, cell.second)) + "=" +
               std::string(grid.GetCellText(cell.first, cell.second));
    }
    return out;
}

// Types the text into the focus cell's editor and ends the edit with Enter.
void Type(InputGrid& g, int row, int col, const char* text)
{
    CGridCtrl& grid = g.Grid();
    grid.SetFocusCell(row, col);
    for (const char* p = text; *p != '\0'; ++p)
        g.Char(static_cast<unsigned char>(*p));
    PlatformPumpMessages();
    CWnd* editor = grid.GetCell(row, col)->GetEditWnd();
    ASSERT_NE(editor, nullptr);
    editor->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    PlatformPumpMessages();
}

}  // namespace

// B2 5 and B3 7 are cut; before the cut E4 "=B2", E6 "=SUM(B2:B3)" and E7
// "=E4+1" were written. Then something is written, E5 "=B2" is written, and
// the block is pasted at H10. Read: H10, H11, B2, E4, E5, E6.
TEST_F(CutWrittenAfter, ThePasteMovesOnlyTheReferencesThatStoodAtTheCut)
{
    const std::string kCsv = "kivo_cut_written_after_" + std::to_string(getpid()) + ".csv";
    struct Case {
        const char* name;
        std::function<void(InputGrid&)> write;
        const char* after;
    } cases[] = {
        {"nothing written", [](InputGrid&) {}, "=5 =7 = =H10=5 =B2= =SUM(H10:H11)=12"},
        {"99 typed into B2", [](InputGrid& g) { Type(g, 2, 2, "99"); },
         "=5 =7 =99 =H10=5 =B2=99 =SUM(H10:H11)=12"},
        {"99 set into B2", [](InputGrid& g) { g.Grid().SetCellText(2, 2, "99"); },
         "=5 =7 =99 =H10=5 =B2=99 =SUM(H10:H11)=12"},
        {"a formula set into B2", [](InputGrid& g) { EXPECT_TRUE(g.Grid().SetCellFormula(2, 2, "=A1+99")); },
         "=5 =7 =A1+99=99 =H10=5 =B2=99 =SUM(H10:H11)=12"},
        {"a formula typed into B2", [](InputGrid& g) { Type(g, 2, 2, "=A1+99"); },
         "=5 =7 =A1+99=99 =H10=5 =B2=99 =SUM(H10:H11)=12"},
        {"text pasted into B2", [](InputGrid& g) { g.Grid().PasteTextAtCell(2, 2, "99\t\n98"); },
         "=5 =7 =99 =H10=5 =B2=99 =SUM(H10:H11)=12"},
        // Formulas that stood at the cut, written again: they keep their
        // addresses; put back as they were, or remade whole, they follow.
        {"E4 written again", [](InputGrid& g) { EXPECT_TRUE(g.Grid().SetCellFormula(4, 5, "=B2")); },
         "=5 =7 = =B2= =B2= =SUM(H10:H11)=12"},
        {"E4 written as a cycle, refused",
         [](InputGrid& g) {
             Headless::QueueMessageBoxAnswer(IDOK);
             EXPECT_FALSE(g.Grid().SetCellFormula(4, 5, "=E7"));
         },
         "=5 =7 = =H10=5 =B2= =SUM(H10:H11)=12"},
        {"E4 typed over with text, refused by the host",
         [](InputGrid& g) {
             g.host.notifyAnswers[GVN_ENDLABELEDIT] = -1;
             Type(g, 4, 5, "text");
             g.host.notifyAnswers.clear();
         },
         "=5 =7 = =H10=5 =B2= =SUM(H10:H11)=12"},
        {"E4 made a formula cell again", [](InputGrid& g) { EXPECT_TRUE(g.Grid().SetCellType(4, 5, GCT_FORMULA)); },
         "=5 =7 = =H10=5 =B2= =SUM(H10:H11)=12"},
        // A CSV file loaded makes every cell new: the cut ends, and the
        // paste places the cells as a copy does. The file's fields fill
        // the sheet from A1: 15 rows of 11, 99 in B2 and 9 in E4.
        {"a CSV file with 99 in B2 loaded",
         [&](InputGrid& g) {
             std::string csv;
             for (int row = 1; row <= 15; ++row) {
                 for (int col = 1; col <= 11; ++col) {
                     csv += col > 1 ? "," : "";
                     csv += row == 2 && col == 2 ? "99" : row == 4 && col == 5 ? "9" : "";
                 }
                 csv += "\r\n";
             }
             std::FILE* f = std::fopen(kCsv.c_str(), "wb");
             ASSERT_NE(f, nullptr);
             std::fwrite(csv.data(), 1, csv.size(), f);
             std::fclose(f);
             ASSERT_TRUE(g.Grid().LoadCSVFile(kCsv.c_str()));
         },
         "=5 =7 =99 =9 =B2=99 ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless::Reset();
        InputGrid g;
        g.Build(16, 12);
        CGridCtrl& grid = g.Grid();
        grid.SetCellText(2, 2, "5");
        grid.SetCellText(3, 2, "7");
        ASSERT_TRUE(grid.SetCellFormula(4, 5, "=B2"));
        ASSERT_TRUE(grid.SetCellFormula(6, 5, "=SUM(B2:B3)"));
        ASSERT_TRUE(grid.SetCellFormula(7, 5, "=E4+1"));
        grid.SetSelectedRange(2, 2, 3, 2);
        grid.OnEditCut();
        c.write(g);
        ASSERT_TRUE(grid.SetCellFormula(5, 5, "=B2"));
        grid.SetSelectedRange(10, 8, 10, 8);
        grid.OnEditPaste();
        const Cells cells = {{10, 8}, {11, 8}, {2, 2}, {4, 5}, {5, 5}, {6, 5}};
        EXPECT_EQ(c.after, Read(grid, cells));
        // A full recalculation agrees with what the cells show.
        grid.CalcAll();
        EXPECT_EQ(c.after, Read(grid, cells));
    }
    std::remove(kCsv.c_str());
}

// Lines inserted after the cut move the formulas written before and after it
// alike; the paste still tells them apart.
TEST_F(CutWrittenAfter, LinesInsertedMeanwhileMoveBothKindsOfFormula)
{
    InputGrid g;
    g.Build(16, 12);
    CGridCtrl& grid = g.Grid();
    grid.SetCellText(2, 2, "5");
    grid.SetCellText(3, 2, "7");
    ASSERT_TRUE(grid.SetCellFormula(4, 5, "=B3"));
    grid.SetSelectedRange(2, 2, 3, 2);
    grid.OnEditCut();
    ASSERT_TRUE(grid.SetCellFormula(5, 5, "=B3"));   // written after the cut
    grid.InsertRows(3, 1, FALSE);                     // between the block's rows
    grid.SetCellText(4, 2, "99");                      // into the block's B3, now B4
    grid.SetSelectedRange(10, 8, 10, 8);
    grid.OnEditPaste();
    EXPECT_EQ("=5 =7 =H11=7 =B4=99", Read(grid, {{10, 8}, {11, 8}, {5, 5}, {6, 5}}));
}
