// The rule behind every road a sheet is filled by: whatever the sheet went
// through before (other records, a bind set back from its own object, a save
// and reopen, a non-finite value or a NULL, a file of the previous release),
// and whether the records come from the sheet's data set or from a recordset
// the host made itself, with a record count or without one,
// filling it with the records X leaves, cell by cell, what a first fill of X
// leaves on the same template: the same texts, values, data types, formats
// and formulas with the values they show. Checked against real databases (an
// SQLite file and the test PostgreSQL cluster when it runs), with SQL telling
// what the records are.
#include "SqlFillTest.h"

#include "binding/DataSetRecordset.h"
#include "binding/RecordCount.h"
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
// What the bottom bind shows: the sum of v over X.
const char* const kTotals = "SELECT SUM(v) AS total FROM recs WHERE id <= 3";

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
    totals->m_strSql = kTotals;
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

// A recordset a host makes itself and hands a bind (BindSource): it reports
// the number of its records, or -1 as a forward-only cursor (the default of
// a plain query) does, and its cursor stands on the first record or past the
// last when handed over. Its count is the one the control's wrapper of a
// host's recordset answers: CountRecords over its moves.
enum class HostCursor { Counted, Uncounted, UncountedAtEnd };

class HostRecordset : public CMemoryRecordset, private IRecordCursor {
public:
    HostRecordset(std::vector<Column> columns, std::vector<std::vector<CBindValue>> rows, bool counted)
        : CMemoryRecordset(std::move(columns), std::move(rows)), m_counted(counted) {}
    int GetRecordCount() override { return CountRecords(*this); }

private:
    BOOL ReadRecordCount(long long& nCount) override
    {
        nCount = m_counted ? CMemoryRecordset::GetRecordCount() : -1;
        return TRUE;
    }
    BOOL MoveToFirst() override { MoveFirst(); return TRUE; }
    BOOL MoveToNext() override { MoveNext(); return TRUE; }
    BOOL ReadEOF(BOOL& bEOF) override { bEOF = IsEOF(); return TRUE; }
    BOOL ReadBOF(BOOL& bBOF) override { bBOF = CMemoryRecordset::GetRecordCount() == 0; return TRUE; }

    const bool m_counted;
};

// The records a query gives, read as a fill reads a data set, as a host's
// recordset holding exactly them.
std::shared_ptr<HostRecordset> HostRecords(const CString& connection, const char* sql,
                                           const std::vector<const char*>& names, HostCursor cursor)
{
    auto scratch = MakeSheet(2, 2);
    AddModel(*scratch, connection, sql);
    CConnectionDefList& list = scratch->GetConnectionList();
    EXPECT_GT(list.OpenAutoConnections(), 0) << sql;
    std::shared_ptr<IBindRecordset> query = CreateDataSetRecordset(list.GetConnection("db")->GetDataSet("rows"));
    if (!query || !query->IsOpen()) {
        ADD_FAILURE() << "cannot read " << sql;
        return nullptr;
    }
    std::vector<CMemoryRecordset::Column> columns;
    for (const char* name : names) {
        int type = -1;
        EXPECT_TRUE(query->GetFieldType(name, type)) << name;
        columns.push_back({name, type});
    }
    std::vector<std::vector<CBindValue>> rows;
    for (query->MoveFirst(); !query->IsEOF(); query->MoveNext()) {
        rows.emplace_back();
        for (const char* name : names) {
            CBindValue value;
            EXPECT_TRUE(query->GetFieldValue(name, value)) << name;
            rows.back().push_back(value);
        }
    }
    list.CloseAll();
    auto rs = std::make_shared<HostRecordset>(std::move(columns), std::move(rows), cursor == HostCursor::Counted);
    if (cursor == HostCursor::UncountedAtEnd) {
        while (!rs->IsEOF())
            rs->MoveNext();
    }
    return rs;
}

// The host fills the sheet itself, bind by bind in the order a fill of every
// bind takes: it hands the body a recordset of X and the bottom bind one of
// the sum (BindSource), and calls each bind's FillData. The binds name their
// data sets, as the template's do: a bind's own FillData fills from the
// recordset the host handed it all the same, so these roads are compared
// with the first fill (DBFillData) of the same template.
bool FillFromHost(CGridCtrl& grid, const CString& connection, HostCursor cursor)
{
    const struct {
        const char* bind;
        const char* sql;
        std::vector<const char*> names;
    } sources[] = {{"body", kX, {"id", "g", "v"}}, {"bottom", kTotals, {"total"}}};
    for (const auto& source : sources) {
        std::shared_ptr<HostRecordset> rs = HostRecords(connection, source.sql, source.names, cursor);
        CBindInfo* bind = grid.GetBindList().GetBind(source.bind);
        if (!rs || bind == nullptr)
            return false;
        bind->BindSource(rs);
        if (bind->FillData() < 0)
            return false;
    }
    return true;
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
            // Fills it with X; DBFillData when not given.
            std::function<bool(CGridCtrl&)> fill;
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
            // Host recordsets (BindSource and the bind's FillData): with a
            // record count, and without one (RecordCount -1: counted by
            // moving through the records and back to the first).
            {"a first fill from a host recordset with a record count",
             [](std::unique_ptr<CGridCtrl> grid) { return grid; },
             [&connection](CGridCtrl& grid) { return FillFromHost(grid, connection, HostCursor::Counted); }},
            {"a first fill from a host recordset without a record count",
             [](std::unique_ptr<CGridCtrl> grid) { return grid; },
             [&connection](CGridCtrl& grid) { return FillFromHost(grid, connection, HostCursor::Uncounted); }},
            {"a first fill from a host recordset without a record count, its cursor at the end",
             [](std::unique_ptr<CGridCtrl> grid) { return grid; },
             [&connection](CGridCtrl& grid) { return FillFromHost(grid, connection, HostCursor::UncountedAtEnd); }},
            {"a refill from a host recordset without a record count after other records",
             [](std::unique_ptr<CGridCtrl> grid) {
                 EXPECT_TRUE(FillWith(*grid, kOther));
                 return grid;
             },
             [&connection](CGridCtrl& grid) { return FillFromHost(grid, connection, HostCursor::Uncounted); }},
        };
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            Headless::Reset();
            std::unique_ptr<CGridCtrl> grid = road.before(RuleTemplate(connection));
            const auto fillX = [&road](CGridCtrl& sheet) { return road.fill ? road.fill(sheet) : FillWith(sheet, kX); };
            ASSERT_TRUE(fillX(*grid));
            EXPECT_EQ(expected, Sheet(*grid));
            EXPECT_TRUE(expectedExports == Exports(*grid, path)) << "the CSV and workbook files differ";
            // Filling X once more changes nothing.
            ASSERT_TRUE(fillX(*grid));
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
