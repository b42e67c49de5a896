// Binds filled from real databases through the ODBC driver manager: an
// SQLite file, and the test PostgreSQL cluster when the test script runs one.
// Value types land in the cells as numbers and texts, a data set that closes after its fill is closed, and a
// template with automatic binds fills again when opened.
#include "../BindTestSheet.h"
#include "../DbTestUtil.h"

#include "model/ConnectionDefList.h"
#include "document/TemplateFile.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace bindtest;

namespace {

// A connection "db" with the data set "rows" (both automatic) and a body bind
// "body" (automatic) with the given fields.
CBindInfo* SetUpModel(CGridCtrl& grid, const CString& connection, const char* sql,
                      std::initializer_list<CBindFieldInfo> fields)
{
    CConnectionDefList& list = grid.GetConnectionList();
    CConnectionDef* db = list.GetConnectionAt(list.AddConnection("db"));
    db->m_strConnectionString = connection;
    db->m_nOpenType = 1;
    CDataSetDef* rows = db->GetDataSetAt(db->NewDataSet("rows"));
    rows->m_strSql = sql;
    rows->m_nOpenType = 1;
    CBindInfo* bind = grid.GetBindList().AddBind("body", &grid);
    bind->SetDataSource("db", "rows");
    bind->SetOpenType(1);
    for (const CBindFieldInfo& f : fields)
        bind->GetFieldList().AddField(f);
    return bind;
}

}  // namespace

TEST(BindDatabaseFill, SqliteValuesLandInTheCells)
{
    Headless::Reset();
    dbtest::SqliteFile file("bindfill");
    std::string failure;
    ASSERT_TRUE(dbtest::RunStatements(file.ConnectionString(),
                                      {"CREATE TABLE goods (grp TEXT, name TEXT, qty NUMERIC, big INTEGER)",
                                       "INSERT INTO goods VALUES ('A', '苹果', 1.5, 5000000000)",
                                       "INSERT INTO goods VALUES ('A', '香蕉', 2, 1)",
                                       "INSERT INTO goods VALUES ('B', 'pear', NULL, 2)"},
                                      &failure))
        << failure;
    auto grid = MakeSheet(2, 6);
    CBindFieldInfo group = Field("grp", 1);
    group.iGroup = 1;
    CBindInfo* bind = SetUpModel(*grid, file.ConnectionString(), "SELECT * FROM goods ORDER BY grp, big DESC",
                                 {group, Field("name", 2), Field("big", 3, ST_SUM)});
    grid->GetConnectionList().GetConnectionAt(0)->GetDataSetAt(0)->m_nCloseType = 1;

    EXPECT_EQ(1, grid->FillData());
    EXPECT_EQ(6, bind->GetFillCount());
    EXPECT_EQ((Texts{"A", "A", " 分组合计 ", "B", " 分组合计 ", " 分组合计 "}), Column(*grid, 1, 1, 6));
    EXPECT_EQ((Texts{"苹果", "香蕉", "", "pear"}), Column(*grid, 2, 1, 4));
    EXPECT_EQ((Texts{"5000000000", "1", "5000000001", "2", "2", "5000000003"}), Column(*grid, 3, 1, 6));
    EXPECT_TRUE(Headless::MessageBoxes().empty());
    // The data set closes after the fill that read it.
    EXPECT_FALSE(grid->GetConnectionList().GetConnectionAt(0)->GetDataSetAt(0)->IsOpen());
}

namespace {

// The sum of decimal texts of at most two decimals (whole hundredths that fit
// 64 bits), exactly, then rounded once to the nearest double.
double ExactSum(const std::vector<const char*>& values)
{
    long long hundredths = 0;
    for (const char* v : values) {
        if (std::string(v) == "NULL")
            continue;
        hundredths += std::llround(std::strtod(v, nullptr) * 100.0);
    }
    const unsigned long long magnitude = hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths)
                                                         : static_cast<unsigned long long>(hundredths);
    char text[64];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", hundredths < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return std::strtod(text, nullptr);
}

}  // namespace

// Subtotals and totals of a grouped body bind: each group's subtotal is the
// sum of that group's values, the grand total the sum of all of them, each
// rounded once, whatever the magnitudes of the groups around them; an average
// divides those sums by the rows.
TEST(BindDatabaseFill, SubtotalsAreTheSumsOfTheirGroups)
{
    struct Case {
        const char* name;
        std::vector<std::vector<const char*>> groups;   // the values of each group in order ("NULL" allowed)
    };
    const Case cases[] = {
        {"small values before a huge one", {{"0.1", "0.2", "0.3"}, {"1e16", "1"}}},
        {"whole numbers", {{"1", "2"}, {"5"}}},
        {"ten tenths", {{"0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}, {"0.7"}}},
        {"cancellation inside a group", {{"1e16", "1", "-1e16"}, {"2.5"}, {"0.25"}}},
        {"a null opens the next group", {{"1.5", "2.25"}, {"NULL", "4"}, {"3"}}},
    };
    for (const Case& c : cases) {
        for (short statistics : {ST_SUM, ST_AVE}) {
            SCOPED_TRACE(std::string(c.name) + (statistics == ST_SUM ? " (sum)" : " (average)"));
            Headless::Reset();
            dbtest::SqliteFile file("subtotals");
            std::vector<std::string> statements = {"CREATE TABLE t (id INTEGER, g TEXT, v REAL)"};
            std::vector<const char*> all;
            for (size_t g = 0; g < c.groups.size(); ++g) {
                for (const char* v : c.groups[g]) {
                    all.push_back(v);
                    statements.push_back("INSERT INTO t VALUES (" + std::to_string(all.size()) + ", 'g" +
                                         std::to_string(g) + "', " + v + ")");
                }
            }
            for (const std::string& sql : statements)
                ASSERT_TRUE(dbtest::RunStatements(file.ConnectionString(), {sql.c_str()})) << sql;

            auto grid = MakeSheet(2, 4);
            CBindFieldInfo group = Field("g", 1);
            group.iGroup = 1;
            SetUpModel(*grid, file.ConnectionString(), "SELECT g, v FROM t ORDER BY id",
                       {group, Field("v", 2, statistics)});
            EXPECT_EQ(1, grid->FillData());
            int row = 1;
            for (size_t g = 0; g < c.groups.size(); ++g) {
                row += static_cast<int>(c.groups[g].size());
                const double sum = ExactSum(c.groups[g]);
                const double n = static_cast<double>(c.groups[g].size());
                EXPECT_EQ(statistics == ST_SUM ? sum : sum / n, Value(*grid, row, 2)) << "group " << g;
                row += 1;
            }
            const double total = ExactSum(all);
            EXPECT_EQ(statistics == ST_SUM ? total : total / static_cast<double>(all.size()), Value(*grid, row, 2))
                << "grand total";
            EXPECT_EQ(" 分组合计 ", Text(*grid, row, 1));
        }
    }
}

TEST(BindDatabaseFill, TemplateWithAutomaticBindFillsWhenOpened)
{
    Headless::Reset();
    dbtest::SqliteFile file("bindtemplate");
    ASSERT_TRUE(dbtest::RunStatements(file.ConnectionString(),
                                      {"CREATE TABLE t (v INTEGER)", "INSERT INTO t VALUES (7)",
                                       "INSERT INTO t VALUES (8)"}));
    auto grid = MakeSheet(2, 3);
    SetUpModel(*grid, file.ConnectionString(), "SELECT v FROM t ORDER BY v", {Field("v", 1)});
    const std::string path = file.Path() + ".kvx";
    ASSERT_EQ(1, SaveTemplateFile(*grid, path.c_str(), ""));

    auto opened = MakeSheet(2, 3);
    EXPECT_EQ(1, OpenTemplateAndFill(*opened, path.c_str(), ""));
    ASSERT_EQ(1, opened->GetBindList().GetCount());
    EXPECT_EQ((Texts{"7", "8"}), Column(*opened, 1, 1, 2));
    std::remove(path.c_str());
}

TEST(BindDatabaseFill, PostgresTypesLandInTheCells)
{
    const CString connection = dbtest::PostgresConnectionString();
    if (connection.IsEmpty())
        GTEST_SKIP() << "no test PostgreSQL cluster";
    Headless::Reset();
    std::string failure;
    ASSERT_TRUE(dbtest::RunStatements(
        connection,
        {"DROP TABLE IF EXISTS bindfill",
         "CREATE TABLE bindfill (n numeric(12,3), b bigint, d date, ts timestamp, f boolean, t text)",
         "INSERT INTO bindfill VALUES (123456789.125, 5000000000, '2026-12-11', '2026-12-11 10:20:30', true, '中文')"},
        &failure))
        << failure;
    auto grid = MakeSheet(2, 8);
    SetUpModel(*grid, connection, "SELECT n, b, d, ts, f, t FROM bindfill",
               {Field("n", 1), Field("b", 2), Field("d", 3), Field("ts", 4), Field("t", 6)});
    EXPECT_EQ(1, grid->FillData());
    EXPECT_EQ(123456789.125, Value(*grid, 1, 1));
    EXPECT_EQ(5000000000.0, Value(*grid, 1, 2));
    EXPECT_EQ("2026-12-11", Text(*grid, 1, 3));
    EXPECT_EQ("2026-12-11 10:20:30", Text(*grid, 1, 4));
    EXPECT_EQ("中文", Text(*grid, 1, 6));
}

// A floating field that holds infinity (SQLite keeps 9e999 so) or NaN lands
// as the text the database gives for it, never as a number: the cell shows
// that text, the sums beside it count only the finite values, and the CSV
// and a formula over the column see no infinity. PostgreSQL's driver gives
// no second read of a value; its words are written then.
TEST(BindDatabaseFill, FloatingValuesNoNumberHoldsLandAsTheDatabasesText)
{
    struct Source {
        const char* name;
        CString connection;
        std::vector<std::string> statements;
        const char* select;
        Texts amounts;   // the records, the subtotal, the grand total
    };
    Headless::Reset();
    dbtest::SqliteFile file("bindinfinity");
    std::vector<Source> sources = {
        {"SQLite", file.ConnectionString(),
         {"CREATE TABLE t (k INTEGER, grp TEXT, x REAL)", "INSERT INTO t VALUES (1, 'A', 9e999)",
          "INSERT INTO t VALUES (2, 'A', -9e999)", "INSERT INTO t VALUES (3, 'A', 2.5)"},
         "SELECT grp, x FROM t ORDER BY k",
         {"Inf", "-Inf", "2.5", "2.5", "2.5"}},
    };
    const CString postgres = dbtest::PostgresConnectionString();
    if (!postgres.IsEmpty())
        sources.push_back({"PostgreSQL", postgres,
                           {"DROP TABLE IF EXISTS bindinfinity",
                            "CREATE TABLE bindinfinity (k integer, grp text, x double precision)",
                            "INSERT INTO bindinfinity VALUES (1, 'A', 'Infinity'), (2, 'A', '-Infinity'), "
                            "(3, 'A', 'NaN'), (4, 'A', 2.5)"},
                           "SELECT grp, x FROM bindinfinity ORDER BY k",
                           {"Infinity", "-Infinity", "NaN", "2.5", "2.5", "2.5"}});
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        for (const std::string& statement : s.statements) {
            std::string failure;
            ASSERT_TRUE(dbtest::RunStatements(s.connection, {statement.c_str()}, &failure)) << failure;
        }
        auto grid = MakeSheet(2, 4);
        CBindFieldInfo group = Field("grp", 1);
        group.iGroup = 1;
        SetUpModel(*grid, s.connection, s.select, {group, Field("x", 2, ST_SUM)});
        const int rows = static_cast<int>(s.amounts.size());
        EXPECT_EQ(1, grid->FillData());
        EXPECT_EQ(s.amounts, Column(*grid, 2, 1, rows));
        for (int row = 1; row <= rows; ++row)
            EXPECT_TRUE(std::isfinite(grid->GetCellValue(row, 2))) << row;
        const std::string csv = grid->SaveCSVString(',').GetString();
        EXPECT_EQ(std::string::npos, csv.find("#IN")) << csv;
        EXPECT_EQ(std::string::npos, csv.find("#Q")) << csv;
        // A formula over the records reads no infinity from them.
        ASSERT_TRUE(grid->SetCellFormula(1, 3, ("=SUM(B1:B" + std::to_string(rows - 2) + ")").c_str()));
        EXPECT_EQ("2.5", Text(*grid, 1, 3));
        EXPECT_TRUE(Headless::MessageBoxes().empty());
    }
}
