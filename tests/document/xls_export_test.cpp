// The grid's workbook export: its limits, merged blocks, texts that begin
// with "=", shared formats, and the same bytes on every build.
#include "XlsGridFixture.h"
#include "XlsTestUtil.h"

#include "cellcontent/formula/FormulaMessages.h"
#include "document/CompoundFile.h"
#include "document/GridXlsExport.h"
#include "document/XlsWorkbook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using xlsgrid::MakeFormattedGrid;
using xlsgrid::MakeSheet;
using xlstest::Rec;
using xlstest::U16;
using xlstest::U32;
using xlstest::Walk;

namespace {

std::vector<Rec> SheetRecords(const XlsBytes& s)
{
    std::vector<Rec> globals = Walk(s);
    return Walk(s, globals.back().pos + 4);
}

uint64_t Fnv1a(const std::vector<uint8_t>& b)
{
    uint64_t h = 1469598103934665603ull;
    for (uint8_t c : b) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

TEST(GridXlsExport, DataAreaBeyondTheFormatsLimitsIsRefused)
{
    struct Case {
        int rows, cols, fixedRows, fixedCols;
        BOOL ok;
    } cases[] = {
        {257, 2, 0, 0, TRUE},           // 257 rows, 2 columns
        {2, 256, 0, 0, TRUE},
        {2, 257, 0, 0, FALSE},
        {2, 257, 0, 1, TRUE},           // the fixed column is not exported
        {65537, 1, 0, 0, FALSE},
        {65537, 1, 1, 0, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
        auto grid = MakeSheet(c.rows, c.cols, c.fixedRows, c.fixedCols);
        XlsWorkbook book;
        EXPECT_EQ(c.ok, BuildGridWorkbook(*grid, book, ""));
        EXPECT_EQ(c.ok ? 1 : 0, book.GetSheetCount());
    }
    auto grid = MakeSheet(2, 257, 0, 0);
    const std::string path = "kivo_refused.xls";
    std::remove(path.c_str());
    EXPECT_EQ(0, SaveExcelFile(*grid, path.c_str(), ""));
    EXPECT_EQ(nullptr, std::fopen(path.c_str(), "rb")) << "no file written";
}

TEST(GridXlsExport, FixedAreaLeftOutAndMergedBlocksAddedOnceInWorkbookCoordinates)
{
    auto grid = MakeSheet(8, 8, 2, 1);
    grid->GetCell(2, 1)->SetText("first");
    grid->MergeCells(3, 2, 5, 4);
    grid->MergeCells(6, 1, 6, 3);
    XlsWorkbook book;
    ASSERT_TRUE(BuildGridWorkbook(*grid, book, ""));
    std::vector<Rec> recs = SheetRecords(book.BuildStream());
    std::vector<std::string> merges;
    const Rec* first = nullptr;
    for (const Rec& r : recs) {
        if (r.type == XLS_MERGEDCELLS)
            for (uint16_t i = 0; i < U16(r.data, 0); ++i)
                merges.push_back(std::to_string(U16(r.data, 2 + 8 * i)) + "-" + std::to_string(U16(r.data, 4 + 8 * i)) +
                                 "," + std::to_string(U16(r.data, 6 + 8 * i)) + "-" +
                                 std::to_string(U16(r.data, 8 + 8 * i)));
        if (r.type == XLS_LABELSST && first == nullptr)
            first = &r;
    }
    EXPECT_EQ((std::vector<std::string>{"1-3,1-3", "4-4,0-2"}), merges);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, U16(first->data, 0));
    EXPECT_EQ(0, U16(first->data, 2)) << "grid (2, 1) is A1";
}

TEST(GridXlsExport, TextsThatBeginWithEqualsAreKeptAsTexts)
{
    auto grid = MakeSheet(2, 2, 0, 0);
    grid->GetCell(0, 0)->SetText("=A2*2");
    XlsWorkbook book;
    ASSERT_TRUE(BuildGridWorkbook(*grid, book, ""));
    XlsBytes s = book.BuildStream();
    int labels = 0;
    for (const Rec& r : SheetRecords(s))
        if (r.type == XLS_LABELSST && U16(r.data, 0) == 0 && U16(r.data, 2) == 0)
            ++labels;
    EXPECT_EQ(1, labels);
    EXPECT_EQ(2u, book.GetSharedStringCount()) << "the formula text and the empty text";
}

// The value record written at workbook cell (row, col): its type and data.
const Rec* CellRecord(const std::vector<Rec>& recs, int row, int col)
{
    for (const Rec& r : recs) {
        if ((r.type == XLS_LABELSST || r.type == XLS_NUMBER || r.type == XLS_RK || r.type == XLS_BLANK) &&
            U16(r.data, 0) == row && U16(r.data, 2) == col)
            return &r;
    }
    return nullptr;
}

// The double at a record's offset; not a number when the record is too short.
double F64(const XlsBytes& b, size_t at)
{
    if (b.size() < at + 8)
        return std::nan("");
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | b[at + static_cast<size_t>(i)];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A formula cell shows its last value as text; a spreadsheet must get the
// number. Column B (grid column 2) holds the formulas over column A.
TEST(GridXlsExport, FormulaCellsWithNumericResultsAreWrittenAsNumbers)
{
    const struct Case {
        const char* formula;
        uint16_t record;   // XLS_NUMBER or XLS_LABELSST
        double number;     // the NUMBER's value
        const char* text;  // the text a LABELSST points at
    } cases[] = {
        {"=A1", XLS_NUMBER, 5.0, nullptr},
        {"=A1*10", XLS_NUMBER, 50.0, nullptr},
        {"=A1*0.15", XLS_NUMBER, 0.75, nullptr},
        {"=0-A1*2", XLS_NUMBER, -10.0, nullptr},
        {"=A1/3", XLS_NUMBER, 1.666667, nullptr},   // the value as the cell shows it
        {"=LEN(\"abcd\")", XLS_NUMBER, 4.0, nullptr},
        {"=A1/0", XLS_LABELSST, 0, FORMULA_MSG_DIVIDE_BY_ZERO},
        {"=A1+", XLS_LABELSST, 0, FORMULA_MSG_FORMULA_ERROR},
        {"=UPPER(\"ab\")", XLS_LABELSST, 0, "AB"},
        {"=LEFT(\"x\",0)", XLS_LABELSST, 0, ""},
        {"=A1&\"x\"", XLS_LABELSST, 0, "5x"},   // a number in front of a text is not the whole
        {"=\" \"&A1", XLS_LABELSST, 0, " 5"},   // nor one behind a blank
    };
    const int n = static_cast<int>(sizeof cases / sizeof cases[0]);
    auto grid = MakeSheet(n + 1, 3, 1, 1);
    grid->SetCellText(1, 1, "5");
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(grid->SetCellFormula(1 + i, 2, cases[i].formula) || cases[i].record == XLS_LABELSST)
            << cases[i].formula;
    XlsWorkbook book;
    ASSERT_TRUE(BuildGridWorkbook(*grid, book, ""));
    std::vector<Rec> recs = SheetRecords(book.BuildStream());
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.formula);
        const Rec* rec = CellRecord(recs, i, 1);
        ASSERT_NE(nullptr, rec);
        EXPECT_EQ(c.record, rec->type);
        if (rec->type == XLS_NUMBER) {
            EXPECT_EQ(c.number, F64(rec->data, 6)) << grid->GetCell(1 + i, 2)->GetText();
        } else if (rec->type == XLS_LABELSST && c.text != nullptr) {
            EXPECT_EQ(std::string(c.text), std::string(grid->GetCell(1 + i, 2)->GetText()));
        }
    }
    // The format is the one the text cell beside it, of the same look, has.
    EXPECT_EQ(U16(CellRecord(recs, 0, 0)->data, 4), U16(CellRecord(recs, 0, 1)->data, 4));
}

// Golden bytes: =A1*10 over 5 at B1, with the plain cell format (XF 21).
TEST(GridXlsExport, FormulaNumberRecordBytes)
{
    auto grid = MakeSheet(2, 3, 1, 1);
    grid->SetCellText(1, 1, "5");
    ASSERT_TRUE(grid->SetCellFormula(1, 2, "=A1*10"));
    XlsWorkbook book;
    ASSERT_TRUE(BuildGridWorkbook(*grid, book, ""));
    const Rec* rec = nullptr;
    std::vector<Rec> recs = SheetRecords(book.BuildStream());
    rec = CellRecord(recs, 0, 1);
    ASSERT_NE(nullptr, rec);
    XlsBytes whole = {static_cast<uint8_t>(rec->type & 0xFF), static_cast<uint8_t>(rec->type >> 8),
                      static_cast<uint8_t>(rec->data.size()), 0};
    whole.insert(whole.end(), rec->data.begin(), rec->data.end());
    EXPECT_EQ("03 02 0E 00 00 00 01 00 15 00 00 00 00 00 00 00 49 40", xlstest::ToHex(whole));
}

// A spreadsheet shows a merged range's first cell and counts the others too:
// they are written blank (keeping their format), so a block's number is
// counted once.
TEST(GridXlsExport, MergedBlockValueIsWrittenOnceInItsFirstCell)
{
    auto grid = MakeSheet(5, 4, 1, 1);
    grid->SetCellText(1, 1, "7");
    ASSERT_TRUE(grid->SetCellFormula(2, 1, "=A1*2"));
    grid->SetCellText(3, 1, "14");   // what a member copied from its owner
    grid->MergeCells(2, 1, 3, 1);
    for (int r = 3; r <= 4; ++r)
        for (int c = 2; c <= 3; ++c)
            grid->GetCell(r, c)->SetValue(3.5);
    grid->MergeCells(3, 2, 4, 3);
    for (int r = 3; r <= 4; ++r)
        for (int c = 2; c <= 3; ++c)
            grid->GetCell(r, c)->SetBackColor(RGB(255, 0, 0));
    XlsWorkbook book;
    ASSERT_TRUE(BuildGridWorkbook(*grid, book, ""));
    std::vector<Rec> recs = SheetRecords(book.BuildStream());
    const struct {
        int row, col;
        uint16_t type;
    } cells[] = {
        {1, 0, XLS_NUMBER}, {2, 0, XLS_BLANK},                                          // the formula's block
        {2, 1, XLS_NUMBER}, {2, 2, XLS_BLANK}, {3, 1, XLS_BLANK}, {3, 2, XLS_BLANK},   // the number's
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        const Rec* rec = CellRecord(recs, c.row, c.col);
        ASSERT_NE(nullptr, rec);
        EXPECT_EQ(c.type, rec->type);
    }
    EXPECT_EQ(14.0, F64(CellRecord(recs, 1, 0)->data, 6));
    EXPECT_EQ(3.5, F64(CellRecord(recs, 2, 1)->data, 6));
    // The blank cells keep the block's format (its fill here).
    EXPECT_EQ(U16(CellRecord(recs, 2, 1)->data, 4), U16(CellRecord(recs, 3, 2)->data, 4));
    EXPECT_NE(U16(CellRecord(recs, 1, 0)->data, 4), U16(CellRecord(recs, 3, 2)->data, 4));
}

TEST(GridXlsExport, EqualCellFormatsShareOneXfAndEqualFontsOneFont)
{
    auto grid = MakeSheet(200, 10, 0, 0);
    for (int r = 0; r < 200; ++r)
        grid->GetCell(r, r % 10)->SetBackColor(RGB(255, 0, 0));
    XlsWorkbook book;
    ASSERT_TRUE(BuildGridWorkbook(*grid, book, ""));
    EXPECT_EQ(21 + 2, book.GetFormatCount());
    EXPECT_EQ(4 + 1, book.GetFontCount());
}

TEST(GridXlsExport, PasswordProtectsTheSheet)
{
    auto grid = MakeSheet(2, 2, 0, 0);
    XlsWorkbook book;
    ASSERT_TRUE(BuildGridWorkbook(*grid, book, "password"));
    std::vector<Rec> recs = SheetRecords(book.BuildStream());
    bool found = false;
    for (const Rec& r : recs)
        if (r.type == XLS_PASSWORD)
            found = U16(r.data, 0) == 0x83AF;
    EXPECT_TRUE(found);
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::vector<uint8_t> b;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return b;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        b.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return b;
}

TEST(GridXlsExport, SaveReplacesAnOldWorkbookWholeAndAFailedSaveKeepsIt)
{
    const std::string path = "kivo_replace.xls";
    std::remove(path.c_str());
    auto small = MakeSheet(2, 2, 0, 0);
    ASSERT_EQ(1, SaveExcelFile(*small, path.c_str(), ""));
    auto grid = MakeFormattedGrid();
    ASSERT_EQ(1, SaveExcelFile(*grid, path.c_str(), ""));
    XlsWorkbook book;
    ASSERT_TRUE(BuildGridWorkbook(*grid, book, ""));
    EXPECT_EQ(BuildCompoundFile("Workbook", book.BuildStream()), ReadFile(path));
    EXPECT_TRUE(ReadFile(path + ".kivo-tmp").empty());
    EXPECT_TRUE(ReadFile(path + ".kivo-old").empty());

    // Refused (too many columns) and unwritable (missing folder): the old one stays.
    const std::vector<uint8_t> before = ReadFile(path);
    auto wide = MakeSheet(2, 300, 0, 0);
    EXPECT_EQ(0, SaveExcelFile(*wide, path.c_str(), ""));
    EXPECT_EQ(0, SaveExcelFile(*small, "kivo_no_such_folder/x.xls", ""));
    EXPECT_EQ(before, ReadFile(path));
    std::remove(path.c_str());
}

// Pinned on the native build; the Windows build must write the same bytes.
TEST(GridXlsExport, EveryBuildWritesTheSameBytes)
{
    auto grid = MakeFormattedGrid();
    XlsWorkbook book;
    ASSERT_TRUE(BuildGridWorkbook(*grid, book, ""));
    XlsBytes stream = book.BuildStream();
    std::vector<uint8_t> file = BuildCompoundFile("Workbook", stream);
    EXPECT_EQ(2218u, stream.size());
    EXPECT_EQ(0x1c8b68402b9199b5ull, Fnv1a(stream));
    EXPECT_EQ(4608u, file.size());
    EXPECT_EQ(0xf3d336ee6239d7d5ull, Fnv1a(file));
}

}  // namespace
