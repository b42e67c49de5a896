// The rule behind every road a sheet is filled by: whatever the sheet went
// through before (other records, a bind set back from its own object, a save
// and reopen, a non-finite value or a NULL, a file of the previous release),
// filling it with the records X leaves, cell by cell, what a first fill of X
// leaves on the same template: the same texts, values, data types, formats
// and formulas with the values they show. Checked against real databases (an
// SQLite file and the test PostgreSQL cluster when it runs), with SQL telling
// what the records are.
#include "SqlFillTest.h"

#include "document/GridXlsExport.h"
#include "document/TemplateFile.h"
#include "tests/common/PreviousReleaseBinds.h"
#include "grid/GridCellCheck.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace bindtest;

namespace {

// Everything a reader of a cell sees: its class, text, value (and whether it
// holds one), data type, format, colours and borders, a formula with the
// value it shows.
std::string Cell(CGridCtrl& grid, int row, int col)
{
    CGridCellBase* cell = grid.GetCellToRead(row, col);
    if (cell == nullptr)
        return "<none>";
    char value[64];
    std::snprintf(value, sizeof value, "%.15g%s", cell->GetValue(), cell->IsNumber() && cell->HoldsNumber() ? "!" : "");
    LPCTSTR text = cell->GetText();
    std::string out = std::string(cell->GetRuntimeClass()->m_lpszClassName) + " text=" + (text != nullptr ? text : "") +
                      " value=" + value + " type=" + std::to_string(cell->GetDataType()) +
                      " format=" + std::string(cell->GetFormatXml()) + " back=" +
                      std::to_string(static_cast<long>(cell->GetBackColor())) +
                      " borders=" + std::to_string(cell->GetBorderMask());
    if (const CGridCellCheck* check = dynamic_cast<const CGridCellCheck*>(cell))
        out += check->GetCheck() ? " [x]" : " [ ]";
    const CString formula = grid.GetCellFormula(row, col);
    if (!formula.IsEmpty())
        out += " " + std::string(formula);
    return out;
}

// The whole sheet, row by row.
std::vector<std::string> Sheet(CGridCtrl& grid)
{
    std::vector<std::string> out;
    out.push_back("rows " + std::to_string(grid.GetRowCount()) + ", columns " + std::to_string(grid.GetColumnCount()));
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        std::string line = "row " + std::to_string(row) + " height " + std::to_string(grid.GetRowHeight(row)) + ":";
        for (int col = 1; col < grid.GetColumnCount(); ++col)
            line += " | " + Cell(grid, row, col);
        out.push_back(line);
    }
    return out;
}

// The records X (the first v a NULL, the first g a NULL), other records of
// the same kinds, a first v that is +infinity, and a g that is a number.
const char* const kX = "SELECT id, g, v FROM recs WHERE id <= 3 ORDER BY id";
const char* const kOther = "SELECT id, g, v FROM recs WHERE id > 3 ORDER BY id";
const char* const kInfinite = "SELECT id, g, v FROM inf ORDER BY id";
const char* const kNumberG = "SELECT id, id * 10 AS g, v FROM recs WHERE id > 3 ORDER BY id";

std::vector<std::string> Tables(const std::string& database)
{
    const std::string infinity = database == "postgresql" ? "'Infinity'::float8" : "9e999";
    return {"DROP TABLE IF EXISTS recs",
            "CREATE TABLE recs (id INTEGER, g VARCHAR(4), v DOUBLE PRECISION)",
            "INSERT INTO recs VALUES (1, NULL, NULL)",
            "INSERT INTO recs VALUES (2, 'A', 9)",
            "INSERT INTO recs VALUES (3, 'B', 2.5)",
            "INSERT INTO recs VALUES (4, 'C', 4)",
            "INSERT INTO recs VALUES (5, 'C', 6)",
            "INSERT INTO recs VALUES (6, 'D', 1)",
            "INSERT INTO recs VALUES (7, 'D', 8)",
            "INSERT INTO recs VALUES (8, 'E', 3)",
            "DROP TABLE IF EXISTS inf",
            "CREATE TABLE inf (id INTEGER, g VARCHAR(4), v DOUBLE PRECISION)",
            "INSERT INTO inf VALUES (11, 'F', " + infinity + ")",
            "INSERT INTO inf VALUES (12, 'F', 7)"};
}

// Row 1 "heading"; a body from row 2 with automatic rows, id, g and v into
// columns 1-3, the cell of v made 数值 on an empty cell; row 3 an empty
// spacer, coloured and with a border; row 4 "sum:" with a bottom bind that
// shows the sum of v (linked by name), =SUM(C2:C2) and =COUNT(C2:C2); row 5
// "note".
std::unique_ptr<CGridCtrl> RuleTemplate(const CString& connection)
{
    auto grid = MakeSheet(6, 5);
    grid->SetCellText(1, 1, "heading");
    EXPECT_TRUE(grid->SetCellDataType(2, 3, 1));
    for (int col = 1; col <= 4; ++col) {
        EXPECT_TRUE(grid->SetCellBackColor(3, col, RGB(200, 220, 255)));
        EXPECT_TRUE(grid->GetCell(3, col)->SetBorder(8, RGB(0, 0, 0), 0, 1));
    }
    grid->SetCellText(4, 1, "sum:");
    EXPECT_TRUE(grid->SetCellFormula(4, 3, "=SUM(C2:C2)"));
    EXPECT_TRUE(grid->SetCellFormula(4, 4, "=COUNT(C2:C2)"));
    grid->SetCellText(5, 1, "note");
    AddModel(*grid, connection, kOther);
    CConnectionDef* db = grid->GetConnectionList().GetConnection("db");
    CDataSetDef* totals = db->GetDataSetAt(db->NewDataSet("totals"));
    totals->m_strSql = "SELECT SUM(v) AS total FROM recs WHERE id <= 3";
    totals->m_nOpenType = 1;
    AddBind(*grid, "body", "rows", {Field("id", 1), Field("g", 2), Field("v", 3)}, BFT_BODY, 2);
    CBindFieldInfo total = Field("total", 2);
    total.nRow = 4;
    AddBind(*grid, "bottom", "totals", {total}, BFT_BOTTOM)->SetBodyBindName("body");
    return grid;
}

bool FillWith(CGridCtrl& grid, const char* sql)
{
    return grid.SetDataSetSql("db", "rows", sql) && grid.FillData() == 1;
}

// Sets the body back from a copy of itself, as DBSetBind and DBSetBindEx do
// with the bind's own object (changed by pChange first, when given).
void SetBodyBack(CGridCtrl& grid, const std::function<void(CBindInfo&)>& change)
{
    CBindInfoList& binds = grid.GetBindList();
    const int index = binds.FindBind("body");
    const CBindInfo& body = *binds.GetBindAt(index);
    auto copy = std::make_unique<CBindInfo>();
    copy->CopySettings(body);
    copy->SetGrid(&grid);
    if (change)
        change(*copy);
    copy->TakeLastFill(body, grid.GetFixedRowCount(), grid.GetFixedColumnCount());
    ASSERT_TRUE(binds.SetBindAt(index, std::move(copy)));
}

// A sheet filled with other records, whose user deleted the empty row under
// them, as the previous release held it (and saves it).
void AsThePreviousReleaseSavedIt(CGridCtrl& grid)
{
    ASSERT_TRUE(grid.DeleteRow(2 + grid.GetBindList().GetBind("body")->GetFillCount()));
    ASSERT_TRUE(kivotest::AsThePreviousReleaseHeldIt(grid, "body"));
}

// What the sheet's readers outside the grid take from it: its CSV file and
// its workbook file.
std::string Exports(CGridCtrl& grid, const std::string& path)
{
    const std::string xls = path + ".xls";
    EXPECT_EQ(1, SaveExcelFile(grid, xls.c_str(), ""));
    std::ifstream in(xls, std::ios::binary);
    const std::string book((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::remove(xls.c_str());
    return grid.GetCSVFileBytes() + "\n--- workbook of " + std::to_string(book.size()) + " bytes\n" + book;
}

std::unique_ptr<CGridCtrl> ReopenFile(CGridCtrl& grid, const std::string& path)
{
    EXPECT_EQ(1, SaveTemplateFile(grid, path.c_str(), ""));
    auto opened = MakeSheet(2, 2);
    EXPECT_EQ(1, OpenTemplateFile(*opened, path.c_str(), ""));
    return opened;
}

}  // namespace

TEST(BindRefillRuleSql, EveryRoadLeavesWhatAFirstFillLeaves)
{
    ForEachDatabase("refillrule", [](const CString& connection, const std::string& database) {
        RunSql(connection, Tables(database));
        const std::string path = kivotest::HostTempName("kivo_refillrule") + ".kvx";

        Headless::Reset();
        std::unique_ptr<CGridCtrl> reference = RuleTemplate(connection);
        ASSERT_TRUE(FillWith(*reference, kX));
        const std::vector<std::string> expected = Sheet(*reference);
        const std::string expectedExports = Exports(*reference, path);
        // The first fill itself shows what SQL answers: the records from row
        // 2, the spacer under the empty row, the sums beside "sum:".
        const auto records = Query(connection, kX);
        ASSERT_EQ(3u, records.size());
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(Text(*reference, 2 + static_cast<int>(i), 1), std::to_string(static_cast<long long>(records[i][0].GetDouble())));
        EXPECT_EQ("sum:", Text(*reference, 7, 1));
        // (COUNT counts the 数值 cell a NULL left holding no number, as it
        // counts any number cell: it is compared with the first fill only.)
        const auto sum = Query(connection, "SELECT SUM(v) FROM recs WHERE id <= 3");
        EXPECT_EQ(sum[0][0].GetDouble(), Value(*reference, 7, 2));
        EXPECT_EQ(sum[0][0].GetDouble(), std::atof(Text(*reference, 7, 3).c_str()));
        EXPECT_EQ(RGB(200, 220, 255), reference->GetCell(6, 1)->GetBackColor());
        EXPECT_EQ(1, reference->GetCell(2, 3)->GetDataType());

        const struct Road {
            const char* name;
            // Brings the template to the sheet that is then filled with X.
            std::function<std::unique_ptr<CGridCtrl>(std::unique_ptr<CGridCtrl>)> before;
        } roads[] = {
            {"a first fill", [](std::unique_ptr<CGridCtrl> grid) { return grid; }},
            {"a refill after other records",
             [](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kOther));
                 EXPECT_TRUE(FillWith(*grid, kOther));
                 return grid;
             }},
            {"a refill after the bind was set back from its own object (DBSetBind, DBSetBindEx)",
             [](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kOther));
                 SetBodyBack(*grid, nullptr);
                 return grid;
             }},
            {"a refill after the bind was set back with a field changed and changed back",
             [](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kOther));
                 SetBodyBack(*grid, [](CBindInfo& bind) {
                     CBindFieldInfo f;
                     bind.GetFieldList().GetField(1, f);
                     f.crBgColor = RGB(255, 0, 0);
                     bind.GetFieldList().SetField(1, f);
                 });
                 SetBodyBack(*grid, [](CBindInfo& bind) {
                     CBindFieldInfo f;
                     bind.GetFieldList().GetField(1, f);
                     f.crBgColor = -1;
                     bind.GetFieldList().SetField(1, f);
                 });
                 return grid;
             }},
            {"a refill after the bind was set back twice, filled between",
             [](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kOther));
                 SetBodyBack(*grid, nullptr);
                 EXPECT_TRUE(FillWith(*grid, kInfinite));
                 SetBodyBack(*grid, nullptr);
                 return grid;
             }},
            {"a refill after a save and reopen of a file",
             [&path](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kNumberG));
                 return ReopenFile(*grid, path);
             }},
            {"a refill after a save and reopen through Base64",
             [](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kInfinite));
                 const CString text = SaveTemplateToBase64(*grid, "");
                 auto opened = MakeSheet(2, 2);
                 EXPECT_EQ(1, OpenTemplateFromBase64(*opened, text, ""));
                 return opened;
             }},
            {"a refill after a non-finite value",
             [](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kInfinite));
                 return grid;
             }},
            {"a refill after a g that was a number",
             [](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kNumberG));
                 return grid;
             }},
            {"a refill after a NULL",
             [](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kX));
                 return grid;
             }},
            {"a refill of a file of the previous release, the empty row deleted",
             [&path](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kOther));
                 AsThePreviousReleaseSavedIt(*grid);
                 return ReopenFile(*grid, path);
             }},
            {"a refill of a file of the previous release, the empty row standing",
             [&path](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kOther));
                 EXPECT_TRUE(kivotest::AsThePreviousReleaseHeldIt(*grid, "body"));
                 return ReopenFile(*grid, path);
             }},
            // ---- host recordsets (BindSource and the bind's FillData): with
            // a record count, and one answering -1. Their rows join this
            // table once such a fill gives what DBFillData gives.
        };
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            Headless::Reset();
            std::unique_ptr<CGridCtrl> grid = road.before(RuleTemplate(connection));
            ASSERT_TRUE(FillWith(*grid, kX));
            EXPECT_EQ(expected, Sheet(*grid));
            EXPECT_TRUE(expectedExports == Exports(*grid, path)) << "the CSV and workbook files differ";
            // Filling X once more changes nothing.
            ASSERT_TRUE(FillWith(*grid, kX));
            EXPECT_EQ(expected, Sheet(*grid));
            EXPECT_TRUE(Headless::MessageBoxes().empty());
        }
        // A sheet saved and opened as a template fills X by itself.
        {
            SCOPED_TRACE("a template opened and filled (GridOpenTemplate)");
            Headless::Reset();
            std::unique_ptr<CGridCtrl> grid = RuleTemplate(connection);
            ASSERT_TRUE(FillWith(*grid, kInfinite));
            ASSERT_TRUE(grid->SetDataSetSql("db", "rows", kX));
            ASSERT_EQ(1, SaveTemplateFile(*grid, path.c_str(), ""));
            auto opened = MakeSheet(2, 2);
            ASSERT_EQ(1, OpenTemplateAndFill(*opened, path.c_str(), ""));
            EXPECT_EQ(expected, Sheet(*opened));
        }
        std::remove(path.c_str());
    });
}
