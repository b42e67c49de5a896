// Save -> open -> save gives the same bytes, for files and Base64 texts, over
// a sheet that uses every cell type and the settings a script can make; and
// what a reopened sheet shows is what was saved (a colour that followed the
// grid's default still follows it, a header colour stays).
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "cells/InPlaceEditHooks.h"
#include "document/TemplateFile.h"
#include "grid/GridCellBase.h"
#include "grid/GridCellTypes.h"
#include "grid/GridCtrl.h"
#include "grid/GridDefaultCell.h"
#include "grid/TreeColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes SaveBytes(CGridCtrl& grid)
{
    Bytes bytes;
    EXPECT_TRUE(SaveTemplateBytes(grid, "", bytes));
    return bytes;
}

// Where two byte forms first differ, for the failure message.
std::string Difference(const Bytes& a, const Bytes& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return "same";
    std::string text = "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) +
                       " / " + std::to_string(b.size()) + ":";
    for (const Bytes* bytes : {&a, &b}) {
        text += "\n ";
        for (size_t at = i >= 16 ? i - 16 : 0; at < i + 32 && at < bytes->size(); ++at) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", (*bytes)[at]);
            text += hex;
            text += at + 1 == i ? "|" : " ";
        }
    }
    return text;
}

// Opens the bytes into a fresh sheet and saves that again.
Bytes ReopenAndSave(const Bytes& saved, std::unique_ptr<CGridCtrl>& back)
{
    back = std::make_unique<CGridCtrl>(2, 2);
    EXPECT_EQ(1, OpenTemplateBytes(*back, saved.data(), saved.size(), ""));
    return SaveBytes(*back);
}

const char kFont[] = "<font name=\"Arial\" size=\"12\" bold=\"1\"/>";
const char kCurrency[] = "<format datatype=\"currency\" decimal=\"2\"/>";

// A sheet that uses every cell type and the settings a script makes.
std::unique_ptr<CGridCtrl> MakeEverySheet()
{
    auto grid = std::make_unique<CGridCtrl>(24, 16, 1, 1);
    CGridCtrl& g = *grid;
    // Grid defaults: data and header colours, the grid's own colours.
    g.GetDefaultCell(FALSE, FALSE)->SetTextColor(RGB(200, 0, 0));
    g.GetDefaultCell(FALSE, FALSE)->SetBackColor(RGB(250, 250, 240));
    for (CGridDefaultCell* header : {g.GetDefaultCell(TRUE, FALSE), g.GetDefaultCell(FALSE, TRUE),
                                     g.GetDefaultCell(TRUE, TRUE)}) {
        header->SetBackColor(RGB(0xF5, 0xF5, 0xF5));
        header->SetTextColor(RGB(0, 0, 128));
    }
    g.SetGridBkColor(RGB(1, 2, 3));
    g.SetGridLineColor(RGB(4, 5, 6));
    g.SetRowOddBkColor(RGB(9, 9, 9));
    g.SetRowEvenBkColor(RGB(8, 8, 8));
    g.SetFreezeTopRows(2);
    g.SetFreezeLeftCols(1);
    g.SetColumnSortType(3, TRUE);
    g.SetRowRefFlags(3);
    g.AddUserFunction("MYFN", 2);
    g.AddUserConstant("RATE", 0.25);
    const BYTE picture[] = {'B', 'M', 1, 2, 3, 4, 5};
    g.GetPictureList().AddPictureData(picture, sizeof picture);
    g.GetPrintSettings().m_strPrintTexts[1] = "print text";
    g.GetFileInfo().strAuthor = "author";

    // Lines: sizes, hidden lines, format lines, whole-line colours.
    g.SetColumnWidth(2, 111);
    g.SetRowHeight(3, 33);
    g.SetRowHide(22, TRUE);
    g.SetColumnHide(15, TRUE);
    g.AddFormatRow(21);
    g.SetRowTextColor(23, RGB(0, 99, 0));
    g.SetColumnBackColor(14, RGB(99, 0, 0));

    // Header cells with colours of their own.
    g.SetCellBackColor(0, 1, RGB(0xF5, 0xF5, 0xF6));
    g.SetCellTextColor(0, 2, RGB(1, 1, 1));
    g.SetCellText(0, 3, "NAME");

    // One cell of every type (GCT_RADIO has no class), in row 1 onwards,
    // each with text and a setting of its own.
    int row = 1;
    for (int type = 0; type < GCT_COUNT; ++type) {
        if (type == GCT_RADIO || type == GCT_TREE)
            continue;
        EXPECT_TRUE(g.SetCellType(row, 1, type)) << "type " << type;
        g.SetCellText(row, 1, ("cell " + std::to_string(type)).c_str());
        g.SetCellTipText(row, 1, "tip");
        g.SetCellMemo(row, 1, "memo");
        g.SetCellTextColor(row, 2, RGB(type, 0, 0));
        g.SetCellType(row, 2, type);
        // An image cell writes its short control text until a control text
        // is given; reading any text fills in every attribute. Given one here.
        if (type == GCT_IMAGE) {
            for (int col : {1, 2})
                EXPECT_TRUE(g.SetCellControl(row, col, "<control controltype=\"image\" index=\"0\" ></control>"));
        }
        ++row;
    }
    g.SetCellControlProperty(2, 1, "items", "a,b,c");
    g.SetCellFormula(12, 1, "=B2&\"x\"");
    g.SetCellFormula(13, 3, "=SUM(C2:C5)");
    g.SetCellTextColor(13, 3, RGB(0, 0, 255));     // a formula cell with a colour of its own
    g.SetCellValue(2, 3, 42.5);
    g.SetCellValue(3, 3, -1);
    g.SetCellTextFormat(3, 3, kCurrency);
    g.SetCellTextFont(4, 4, kFont);
    g.SetCellAlign(4, 5, 0x25);
    g.SetCellTextWrap(4, 6, TRUE);
    g.SetCellReadOnly(5, 4, TRUE);
    g.SetCellHide(5, 5, TRUE);
    g.SetCellInputType(5, 6, 1);
    g.SetCellInputLimit(5, 7, TRUE, 1.0, 9.0);
    // Item data is a value of the running host: a file carries it, but an
    // open drops it by design, so it has no place in a round trip.
    g.SetCellBorder(6, 5, 0x0F, 1, RGB(3, 3, 3), 2);
    g.SetCellSelBackColor(6, 6, RGB(7, 7, 7));
    g.SetCellDisplayEllipsis(6, 7, TRUE);
    g.SetCellId(2, 3, "price");
    g.SetCellId(13, 3, "total");
    g.MergeCells(16, 4, 17, 6);
    g.SetCellText(16, 4, "merged");
    EXPECT_TRUE(g.SetColumnControlTree(18, 8, "<control treerow = \"1,2,2\" ></control>"));
    for (int r = 18; r <= 20; ++r)
        g.SetCellText(r, 8, ("node" + std::to_string(r)).c_str());
    return grid;
}

class TemplateRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { InstallInPlaceEditHooks(); }
};

TEST_F(TemplateRoundTrip, EverySheetSavesOpensAndSavesTheSameBytes)
{
    auto grid = MakeEverySheet();
    const Bytes first = SaveBytes(*grid);
    std::unique_ptr<CGridCtrl> back;
    const Bytes second = ReopenAndSave(first, back);
    EXPECT_TRUE(first == second) << Difference(first, second);
    std::unique_ptr<CGridCtrl> again;
    const Bytes third = ReopenAndSave(second, again);
    EXPECT_TRUE(second == third) << Difference(second, third);
}

TEST_F(TemplateRoundTrip, FilesAndBase64TextsGiveTheSameBytesAgain)
{
    auto grid = MakeEverySheet();
    const std::string path = ::testing::TempDir() + "kivo_round_trip.kvx";
    ASSERT_EQ(1, SaveTemplateFile(*grid, path.c_str(), ""));
    CGridCtrl fromFile(2, 2);
    ASSERT_EQ(1, OpenTemplateFile(fromFile, path.c_str(), ""));
    EXPECT_TRUE(SaveBytes(*grid) == SaveBytes(fromFile)) << Difference(SaveBytes(*grid), SaveBytes(fromFile));
    std::remove(path.c_str());

    const CString text = SaveTemplateToBase64(*grid, "");
    ASSERT_FALSE(text.IsEmpty());
    CGridCtrl fromText(2, 2);
    ASSERT_EQ(1, OpenTemplateFromBase64(fromText, text, ""));
    EXPECT_TRUE(text == SaveTemplateToBase64(fromText, "")) << "the Base64 text changed";
}

// What the reopened sheet shows: colours that followed the grid's defaults
// still follow them; colours of a cell's own stay its own.
TEST_F(TemplateRoundTrip, ColoursFollowTheDefaultsTheyFollowedBefore)
{
    auto grid = MakeEverySheet();
    const Bytes saved = SaveBytes(*grid);
    CGridCtrl back(2, 2);
    ASSERT_EQ(1, OpenTemplateBytes(back, saved.data(), saved.size(), ""));

    const struct {
        int row, col;
    } cells[] = {{12, 1}, {13, 3}, {2, 3}, {0, 1}, {0, 2}, {0, 4}, {3, 0}, {7, 7}, {1, 1}, {16, 4}, {18, 8}};
    for (const auto& c : cells) {
        EXPECT_EQ(grid->GetCellTextColor(c.row, c.col), back.GetCellTextColor(c.row, c.col)) << c.row << "," << c.col;
        EXPECT_EQ(grid->GetCellBackColor(c.row, c.col), back.GetCellBackColor(c.row, c.col)) << c.row << "," << c.col;
    }
    EXPECT_EQ(RGB(0xF5, 0xF5, 0xF5), back.GetCellBackColor(0, 4));
    EXPECT_EQ(RGB(0, 0, 255), back.GetCellTextColor(13, 3));

    // A formula cell without a colour of its own follows a later default.
    back.GetDefaultCell(FALSE, FALSE)->SetTextColor(RGB(0, 160, 0));
    EXPECT_EQ(RGB(0, 160, 0), back.GetCellTextColor(12, 1));
    EXPECT_EQ(RGB(0, 0, 255), back.GetCellTextColor(13, 3));
    back.GetDefaultCell(TRUE, FALSE)->SetBackColor(RGB(0, 0, 1));
    EXPECT_EQ(RGB(0, 0, 1), back.GetCellBackColor(0, 4));
}

// The two sheets of the report, each alone.
TEST_F(TemplateRoundTrip, AFormulaCellUnderADefaultTextColourAndAHeaderBackColour)
{
    CGridCtrl grid(6, 4, 1, 1);
    grid.GetDefaultCell(FALSE, FALSE)->SetTextColor(RGB(200, 0, 0));
    grid.SetCellValue(1, 1, 2);
    ASSERT_TRUE(grid.SetCellFormula(2, 1, "=B2*2"));
    const CString text = SaveTemplateToBase64(grid, "");
    CGridCtrl back(2, 2);
    ASSERT_EQ(1, OpenTemplateFromBase64(back, text, ""));
    EXPECT_TRUE(text == SaveTemplateToBase64(back, "")) << "the Base64 text changed";
    EXPECT_EQ(RGB(200, 0, 0), back.GetCellTextColor(2, 1));

    // Header cells that follow the header defaults (GridSetFixedBkColor sets
    // all three) keep following them.
    CGridCtrl headers(6, 4, 1, 1);
    headers.SetRowEvenBkColor(RGB(8, 8, 8));
    for (CGridDefaultCell* header : {headers.GetDefaultCell(TRUE, FALSE), headers.GetDefaultCell(FALSE, TRUE),
                                     headers.GetDefaultCell(TRUE, TRUE)})
        header->SetBackColor(16119285);
    ASSERT_EQ(16119285u, headers.GetCellBackColor(0, 1));
    const Bytes saved = SaveBytes(headers);
    CGridCtrl reopened(2, 2);
    ASSERT_EQ(1, OpenTemplateBytes(reopened, saved.data(), saved.size(), ""));
    EXPECT_EQ(16119285u, reopened.GetCellBackColor(0, 1));
    EXPECT_EQ(16119285u, reopened.GetCellBackColor(2, 0));
    EXPECT_TRUE(saved == SaveBytes(reopened)) << Difference(saved, SaveBytes(reopened));
}

std::string TextOf(CGridCtrl& grid, int row, int col)
{
    CGridCellBase* cell = grid.GetCell(row, col);
    LPCTSTR text = cell != nullptr ? cell->GetText() : nullptr;
    return text != nullptr ? text : "<none>";
}

// A header cell as it shows: its text and its alignment.
std::string HeaderOf(CGridCtrl& grid, int row, int col)
{
    CGridCellBase* cell = grid.GetCell(row, col);
    return TextOf(grid, row, col) + " align " + std::to_string(cell != nullptr ? cell->GetAlign() : 0);
}

// A header cell left empty (a line inserted without a heading, a letter
// cleared) reopens empty, where the reader would otherwise letter it as it
// letters a new sheet's header row; a heading of its own stays, with the
// alignment it had. For every shape of fixed lines.
TEST_F(TemplateRoundTrip, EmptyHeaderCellsReopenEmpty)
{
    const struct {
        int fixedRows, fixedCols;
    } shapes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {0, 1}, {1, 0}, {0, 0}};
    for (const auto& shape : shapes) {
        CGridCtrl grid(6, 6, shape.fixedRows, shape.fixedCols);
        ASSERT_EQ(shape.fixedCols + 1, grid.InsertColumn("", 0, shape.fixedCols + 1));
        ASSERT_EQ(shape.fixedCols + 2, grid.InsertColumn("NAME", 0, shape.fixedCols + 2));
        ASSERT_EQ(shape.fixedRows + 1, grid.InsertRow("", shape.fixedRows + 1));
        grid.SetCellText(0, 5, "");
        grid.SetCellText(0, 6, "SUM");
        grid.SetCellText(4, 0, "");
        const Bytes saved = SaveBytes(grid);
        std::unique_ptr<CGridCtrl> back;
        const Bytes again = ReopenAndSave(saved, back);
        EXPECT_TRUE(saved == again) << shape.fixedRows << "x" << shape.fixedCols << ": " << Difference(saved, again);
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            EXPECT_EQ(HeaderOf(grid, 0, col), HeaderOf(*back, 0, col)) << shape.fixedRows << "x" << shape.fixedCols
                                                                    << " (0," << col << ")";
        for (int row = 0; row < grid.GetRowCount(); ++row)
            EXPECT_EQ(HeaderOf(grid, row, 0), HeaderOf(*back, row, 0)) << shape.fixedRows << "x" << shape.fixedCols
                                                                    << " (" << row << ",0)";
    }
}

// An older writer left an empty header cell out of the cell list: such a
// file still reads with the cell lettered, as it always did.
TEST_F(TemplateRoundTrip, AnOlderFileWithoutTheEmptyHeaderLettersIt)
{
    CGridCtrl grid(4, 4, 1, 1);
    grid.SetCellText(0, 2, "");
    Bytes saved = SaveBytes(grid);
    // The cell's entry in the list: type 0, row 0, column 2, its record.
    Bytes entry = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        grid.GetCell(0, 2)->SetRecordOverLetters(TRUE);
        grid.GetCell(0, 2)->SerializeRecord(ar, nullptr);
        grid.GetCell(0, 2)->SetRecordOverLetters(FALSE);
        ar.Flush();
    }
    entry.insert(entry.end(), file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
    const auto at = std::search(saved.begin(), saved.end(), entry.begin(), entry.end());
    ASSERT_TRUE(at != saved.end());
    saved.erase(at, at + static_cast<std::ptrdiff_t>(entry.size()));

    CGridCtrl back(2, 2);
    ASSERT_EQ(1, OpenTemplateBytes(back, saved.data(), saved.size(), ""));
    EXPECT_EQ("B", TextOf(back, 0, 2));
    EXPECT_EQ("A", TextOf(back, 0, 1));
    EXPECT_EQ("", TextOf(grid, 0, 2));
}

}  // namespace

// A tree folded when the sheet was saved reopens folded: the rows the fold
// hid stay hidden, the node shows as folded and unfolds to a visible height.
TEST_F(TemplateRoundTrip, AFoldedTreeReopensFolded)
{
    CGridCtrl grid(8, 3, 1, 1);
    ASSERT_TRUE(grid.SetColumnControlTree(1, 1, "<control treerow = \"1,2,2,1,2\" ></control>"));
    CTreeColumn* tree = grid.FindColumnControlTree(1, 1);
    ASSERT_NE(nullptr, tree);
    tree->Collapse(1);
    tree->ApplyRowVisibility();
    ASSERT_EQ(0, grid.GetRowHeight(2));
    const int shownHeight = grid.GetRowHeight(4);
    ASSERT_GT(shownHeight, 0);

    const Bytes saved = SaveBytes(grid);
    CGridCtrl back(2, 2);
    ASSERT_EQ(1, OpenTemplateBytes(back, saved.data(), saved.size(), ""));
    EXPECT_TRUE(saved == SaveBytes(back)) << Difference(saved, SaveBytes(back));
    CTreeColumn* reopened = back.FindColumnControlTree(1, 1);
    ASSERT_NE(nullptr, reopened);
    EXPECT_EQ(0, back.GetRowHeight(2));
    EXPECT_EQ(0, back.GetRowHeight(3));
    EXPECT_EQ(shownHeight, back.GetRowHeight(5));
    EXPECT_TRUE(reopened->IsFolded(1));
    EXPECT_FALSE(reopened->IsFolded(4));
    reopened->Expand(1);
    reopened->ApplyRowVisibility();
    EXPECT_GT(back.GetRowHeight(2), 0);
}

// A number cell's 0 given to it stays a held 0 through a file and a Base64
// text: it comes back as "0" when the cell is made a text; a number cell
// that held nothing still holds nothing. A cell just read is not modified,
// so the draw-zero setting draws no 0 there until one is given again.
TEST_F(TemplateRoundTrip, AGivenZeroIsStillHeldAfterAReopen)
{
    struct Case {
        const char* name;
        const char* given;      // the text made a number
        const char* asText;     // the text after the reopen and the type change back
        const char* drawn;      // drawn after the reopen
    } cases[] = {
        {"held 0", "0", "0", ""},
        {"nothing", "", "", ""},
        {"5", "5", "5", "5"},
        {"-0 given", "-0", "0", ""},
    };
    enum Road { kFile, kBase64 };
    const std::string path = ::testing::TempDir() + "kivo_held_zero.kvx";
    for (Road road : {kFile, kBase64}) {
        for (const Case& c : cases) {
            const std::string label = std::string(road == kFile ? "file, " : "Base64, ") + c.name;
            CGridCtrl grid(3, 3, 1, 1);
            grid.SetDrawNumZero(TRUE);
            ASSERT_TRUE(grid.SetCellText(1, 1, c.given)) << label;
            ASSERT_TRUE(grid.SetCellDataType(1, 1, 1)) << label;
            CGridCtrl back(2, 2);
            if (road == kFile) {
                ASSERT_EQ(1, SaveTemplateFile(grid, path.c_str(), "")) << label;
                ASSERT_EQ(1, OpenTemplateFile(back, path.c_str(), "")) << label;
                std::remove(path.c_str());
            } else {
                const CString text = SaveTemplateToBase64(grid, "");
                ASSERT_EQ(1, OpenTemplateFromBase64(back, text, "")) << label;
            }
            back.SetDrawNumZero(TRUE);
            CGridCellBase* cell = back.GetCell(1, 1);
            ASSERT_NE(nullptr, cell) << label;
            ASSERT_TRUE(cell->IsNumber()) << label;
            EXPECT_STREQ(c.drawn, cell->GetDisplayText().GetString()) << label << ": drawn";
            EXPECT_FALSE(cell->IsModified()) << label;
            ASSERT_TRUE(back.SetCellDataType(1, 1, 0)) << label;
            EXPECT_STREQ(c.asText, back.GetCellText(1, 1).GetString()) << label << ": as text";
        }
    }
}

// A template's number cells come back as they were saved and nothing read is
// modified: after an open of a file, a Base64 text or template bytes, every
// cell's modified mark is clear, a held 0 included, and the text exports
// write every number cell's value. A template written before number cells
// marked a given 0 (made here by taking the held marks out before the save,
// so no record carries the item) exports the same CSV as the sheet it was
// saved from; so does one written with the marks.
TEST_F(TemplateRoundTrip, AnOpenLeavesNothingModifiedAndStoredZerosExportTheirValue)
{
    enum Road { kFile, kBase64, kBytes };
    const std::string path = ::testing::TempDir() + "kivo_open_unmodified.kvx";
    for (bool olderWriter : {false, true}) {
        for (Road road : {kFile, kBase64, kBytes}) {
            const std::string label = std::string(olderWriter ? "older writer, " : "") +
                                      (road == kFile ? "file" : road == kBase64 ? "Base64" : "bytes");
            CGridCtrl grid(3, 5, 1, 1);
            ASSERT_TRUE(grid.SetCellValue(1, 1, 0.0)) << label;     // a 0 given
            ASSERT_TRUE(grid.SetCellText(1, 2, "")) << label;
            ASSERT_TRUE(grid.SetCellDataType(1, 2, 1)) << label;    // a number cell that holds nothing
            ASSERT_TRUE(grid.SetCellValue(1, 3, 2.5)) << label;
            ASSERT_TRUE(grid.SetCellText(1, 4, "x")) << label;
            ASSERT_TRUE(grid.SetCellText(2, 1, "0")) << label;     // a text 0
            if (olderWriter)
                grid.GetCell(1, 1)->SetNumberHeld(false);
            const CString csv = grid.SaveCSVString(',');
            ASSERT_NE(-1, csv.Find("\n,0,0,2.5,x\n")) << label << ": " << csv.GetString();

            CGridCtrl back(2, 2);
            if (road == kFile) {
                ASSERT_EQ(1, SaveTemplateFile(grid, path.c_str(), "")) << label;
                ASSERT_EQ(1, OpenTemplateFile(back, path.c_str(), "")) << label;
                std::remove(path.c_str());
            } else if (road == kBase64) {
                ASSERT_EQ(1, OpenTemplateFromBase64(back, SaveTemplateToBase64(grid, ""), "")) << label;
            } else {
                const Bytes bytes = SaveBytes(grid);
                ASSERT_EQ(1, OpenTemplateBytes(back, bytes.data(), bytes.size(), "")) << label;
            }
            // Every cell read (the header row, which the reader letters before
            // it reads the records, aside).
            for (int r = 1; r < back.GetRowCount(); ++r) {
                for (int c = 0; c < back.GetColumnCount(); ++c) {
                    CGridCellBase* cell = back.GetCellToRead(r, c);
                    ASSERT_NE(nullptr, cell) << label;
                    EXPECT_FALSE(cell->IsModified()) << label << ": " << r << "," << c;
                }
            }
            EXPECT_EQ(!olderWriter, back.GetCell(1, 1)->HoldsNumber()) << label;
            EXPECT_FALSE(back.GetCell(1, 2)->HoldsNumber()) << label;
            EXPECT_STREQ(csv.GetString(), back.SaveCSVString(',').GetString()) << label;
            EXPECT_EQ(grid.GetCSVFileBytes(','), back.GetCSVFileBytes(',')) << label;
        }
    }
}
