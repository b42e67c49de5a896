// Fills from real databases checked against the database's own answer: the
// same rows go into an SQLite file and, when the test script runs one, into
// the test PostgreSQL cluster; every subtotal and total is compared with what
// a GROUP BY of that database gives. Also: NULL numbers as group keys and in
// merged runs, binds sharing a data set that closes after its fill, fields
// that name no column, binds placed below one another, bottom binds, fills
// without automatic rows, filling again and formulas over the filled rows.
#include "SqlFillTest.h"

#include "model/ConnectionDefList.h"
#include "document/TemplateFile.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace bindtest;

namespace {

// The rows of a column whose caption column shows the subtotal caption.
std::vector<int> CaptionRows(CGridCtrl& grid, int col)
{
    std::vector<int> rows;
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        if (Text(grid, row, col) == kCaption)
            rows.push_back(row);
    }
    return rows;
}

// The value a statistics cell shows for an SQL aggregate: a group without
// any value shows 0.
double Shown(const CDbValue& v)
{
    return v.IsNull() ? 0.0 : v.GetDouble();
}

const char* StatName(short statistics)
{
    switch (statistics) {
    case ST_SUM: return "SUM";
    case ST_AVE: return "AVE";
    case ST_MAX: return "MAX";
    case ST_MIN: return "MIN";
    default: return "COUNT";
    }
}

// Groups whose first values are NULL, groups of negative values, a group of
// NULLs only: the integer column v and the floating column x.
std::vector<std::string> NullGroupsTable(const std::string& realType)
{
    return {"DROP TABLE IF EXISTS nullgroups",
            "CREATE TABLE nullgroups (id INTEGER, g VARCHAR(4), v INTEGER, x " + realType + ")",
            "INSERT INTO nullgroups VALUES (1, 'A', 9, 9.5)",
            "INSERT INTO nullgroups VALUES (2, 'A', 2, 2.25)",
            "INSERT INTO nullgroups VALUES (3, 'C', -3, -3.5)",
            "INSERT INTO nullgroups VALUES (4, 'C', -8, -8.25)",
            "INSERT INTO nullgroups VALUES (5, 'D', NULL, NULL)",
            "INSERT INTO nullgroups VALUES (6, 'D', 4, 4.5)",
            "INSERT INTO nullgroups VALUES (7, 'D', 1, 1.5)",
            "INSERT INTO nullgroups VALUES (8, 'E', NULL, NULL)",
            "INSERT INTO nullgroups VALUES (9, 'E', -2, -2.5)",
            "INSERT INTO nullgroups VALUES (10, 'F', NULL, NULL)",
            "INSERT INTO nullgroups VALUES (11, 'G', 0, 0.125)"};
}

}  // namespace

// Each group's statistics and the grand total equal the database's own
// aggregates: MAX and MIN over the group's non-NULL values (0 for a group
// without any), SUM over them, AVE the sum over the group's rows and COUNT
// its rows (a NULL cell is written and counted).
TEST(BindFillSql, GroupStatisticsWithNullsEqualSql)
{
    // KIVO_STATS_TABLE=1 prints every statistic beside the database's answer.
    const bool printTable = std::getenv("KIVO_STATS_TABLE") != nullptr;
    ForEachDatabase("nullstats", [printTable](const CString& connection, const std::string& db) {
        RunSql(connection, NullGroupsTable(db == "sqlite" ? "REAL" : "DOUBLE PRECISION"));
        const char* const columns[] = {"v", "x"};
        const std::string sqlAggregates =
            "SELECT SUM(%c), SUM(%c) * 1.0 / COUNT(*), MAX(%c), MIN(%c), COUNT(*), AVG(%c), COUNT(%c)"
            " FROM nullgroups";
        for (const char* column : columns) {
            std::string aggregates = sqlAggregates;
            for (size_t at; (at = aggregates.find("%c")) != std::string::npos;)
                aggregates.replace(at, 2, column);
            const auto groups = Query(connection, aggregates + " GROUP BY g ORDER BY g");
            const auto whole = Query(connection, aggregates);
            ASSERT_EQ(6u, groups.size());
            ASSERT_EQ(1u, whole.size());
            for (short statistics : {ST_SUM, ST_AVE, ST_MAX, ST_MIN, ST_COUNT}) {
                SCOPED_TRACE(std::string(column) + " " + StatName(statistics));
                Headless::Reset();
                auto grid = MakeSheet(2, 4);
                AddModel(*grid, connection, "SELECT g, v, x FROM nullgroups ORDER BY id");
                AddBind(*grid, "body", "rows", {GroupField("g", 1), Field(column, 2, statistics)});
                ASSERT_EQ(1, grid->FillData());
                const std::vector<int> totals = CaptionRows(*grid, 1);
                ASSERT_EQ(groups.size() + 1, totals.size());
                const int sqlColumn = statistics - 1;
                for (size_t g = 0; g < groups.size(); ++g) {
                    // The database may hand a quotient over as text of 15 digits.
                    EXPECT_NEAR(Shown(groups[g][sqlColumn]), Value(*grid, totals[g], 2), 1e-12) << "group " << g;
                    if (printTable)
                        std::printf("[table] %s %s %s group %c: ours %.6g sql %.6g (AVG %s, COUNT(%s) %s)\n",
                                db.c_str(), column, StatName(statistics), "ACDEFG"[g],
                                Value(*grid, totals[g], 2), Shown(groups[g][sqlColumn]),
                                static_cast<const char*>(groups[g][5].GetText()), column,
                                static_cast<const char*>(groups[g][6].GetText()));
                }
                // The grand total's AVE divides by every record and its COUNT counts them.
                EXPECT_NEAR(Shown(whole[0][sqlColumn]), Value(*grid, totals.back(), 2), 1e-12) << "grand total";
                if (printTable)
                    std::printf("[table] %s %s %s total: ours %.6g sql %.6g (AVG %s, COUNT(%s) %s)\n", db.c_str(), column,
                            StatName(statistics), Value(*grid, totals.back(), 2), Shown(whole[0][sqlColumn]),
                            static_cast<const char*>(whole[0][5].GetText()), column,
                            static_cast<const char*>(whole[0][6].GetText()));
            }
        }
    });
}

// A NULL number is a group key of its own and a value of its own in a
// merged run: it equals another NULL and no number, 0 included.
TEST(BindFillSql, NullNumbersAreTheirOwnKeysAndMergeValues)
{
    ForEachDatabase("nullkeys", [](const CString& connection, const std::string&) {
        RunSql(connection, {"DROP TABLE IF EXISTS nullkeys", "CREATE TABLE nullkeys (id INTEGER, k INTEGER, v INTEGER)",
                         "INSERT INTO nullkeys VALUES (1, 1, 4)", "INSERT INTO nullkeys VALUES (2, NULL, 5)",
                         "INSERT INTO nullkeys VALUES (3, NULL, 6)", "INSERT INTO nullkeys VALUES (4, 0, 7)",
                         "INSERT INTO nullkeys VALUES (5, 0, 1)", "INSERT INTO nullkeys VALUES (6, -8, 2)",
                         "INSERT INTO nullkeys VALUES (7, NULL, 3)"});
        // The groups as the database forms them from runs of equal keys.
        const auto sums = Query(connection,
                                "SELECT SUM(v) FROM (SELECT id, v, SUM(CASE WHEN k IS NOT DISTINCT FROM prev THEN 0"
                                " ELSE 1 END) OVER (ORDER BY id) AS run FROM (SELECT id, k, v, LAG(k, 1, 99) OVER"
                                " (ORDER BY id) AS prev FROM nullkeys) AS a) AS b GROUP BY run ORDER BY run");
        ASSERT_EQ(5u, sums.size());

        Headless::Reset();
        auto grid = MakeSheet(2, 4);
        AddModel(*grid, connection, "SELECT k, v FROM nullkeys ORDER BY id");
        AddBind(*grid, "body", "rows", {GroupField("k", 1), Field("v", 2, ST_SUM)});
        ASSERT_EQ(1, grid->FillData());
        std::vector<double> subtotals;
        for (int row = 1; row < grid->GetRowCount(); ++row) {
            if (Text(*grid, row, 1) == kCaption)
                subtotals.push_back(Value(*grid, row, 2));
        }
        ASSERT_EQ(sums.size() + 1, subtotals.size());
        for (size_t g = 0; g < sums.size(); ++g)
            EXPECT_EQ(sums[g][0].GetDouble(), subtotals[g]) << "group " << g;

        // Merged runs: only equal neighbours join, a NULL never joins a number.
        Headless::Reset();
        auto merged = MakeSheet(2, 4);
        AddModel(*merged, connection, "SELECT k FROM nullkeys ORDER BY id");
        CBindFieldInfo k = Field("k", 1);
        k.bMergeData = 1;
        AddBind(*merged, "body", "rows", {k});
        ASSERT_EQ(1, merged->FillData());
        // rows 1..7: 1, NULL, NULL, 0, 0, -8, NULL
        const int firstOfRun[] = {1, 2, 2, 4, 4, 6, 7};
        for (int i = 0; i < 7; ++i) {
            CGridCellBase* cell = merged->GetCell(1 + i, 1);
            ASSERT_NE(nullptr, cell);
            const int top = cell->IsMerged() ? cell->GetMergeRange().GetMinRow() : 1 + i;
            EXPECT_EQ(firstOfRun[i], top) << "record " << i + 1;
        }
    });
}

// A header and a body reading one data set that closes after its fill: the
// body fills too, and the data set is closed once both have read it.
TEST(BindFillSql, DataSetClosesAfterTheLastBindReadingIt)
{
    ForEachDatabase("closeafter", [](const CString& connection, const std::string&) {
        RunSql(connection, {"DROP TABLE IF EXISTS closeafter", "CREATE TABLE closeafter (id INTEGER, v INTEGER)",
                         "INSERT INTO closeafter VALUES (1, 10)", "INSERT INTO closeafter VALUES (2, 20)",
                         "INSERT INTO closeafter VALUES (3, 30)"});
        Headless::Reset();
        auto grid = MakeSheet(3, 3);
        AddModel(*grid, connection, "SELECT id, v FROM closeafter ORDER BY id");
        grid->GetConnectionList().GetConnectionAt(0)->GetDataSetAt(0)->m_nCloseType = 1;
        CBindFieldInfo head = Field("id", 1);
        head.nRow = 1;
        AddBind(*grid, "head", "rows", {head}, BFT_HEADER);
        AddBind(*grid, "body", "rows", {Field("id", 1), Field("v", 2, ST_SUM)}, BFT_BODY, 2);
        EXPECT_EQ(1, grid->FillData());
        EXPECT_EQ("3", Text(*grid, 1, 1));
        EXPECT_EQ((Texts{"1", "2", "3"}), Column(*grid, 1, 2, 4));
        const auto sum = Query(connection, "SELECT SUM(v) FROM closeafter");
        ASSERT_EQ(1u, sum.size());
        EXPECT_EQ(sum[0][0].GetDouble(), Value(*grid, 5, 2));
        EXPECT_FALSE(grid->GetConnectionList().GetConnectionAt(0)->GetDataSetAt(0)->IsOpen());
        EXPECT_TRUE(Headless::MessageBoxes().empty());
    });
}

// A field naming no column of its data set fails the fill before it writes:
// one box names the field (whole, however long) and the data set.
TEST(BindFillSql, FieldWithoutColumnFailsAndIsNamed)
{
    // Thirty two-byte characters: 60 bytes, kept as the 29 that fit whole.
    std::string chinese;
    for (int i = 0; i < 30; ++i)
        chinese += "字";
    const std::string kept = chinese.substr(0, chinese.size() - 2);
    ForEachDatabase("nofield", [&](const CString& connection, const std::string&) {
        RunSql(connection, {"DROP TABLE IF EXISTS nofield", "CREATE TABLE nofield (id INTEGER, v INTEGER)",
                         "INSERT INTO nofield VALUES (1, 10)"});
        for (const std::string& name : {std::string("nosuch"), chinese}) {
            Headless::Reset();
            auto grid = MakeSheet(2, 4);
            AddModel(*grid, connection, "SELECT id, v FROM nofield");
            CBindInfo* bind = AddBind(*grid, "body", "rows", {Field("id", 1), Field(name.c_str(), 2, ST_SUM)});
            EXPECT_EQ(0, grid->FillData());
            EXPECT_EQ(2, grid->GetRowCount());
            EXPECT_EQ(0, bind->GetFillCount());
            ASSERT_EQ(1u, Headless::MessageBoxes().size());
            const std::string& text = Headless::MessageBoxes()[0].text;
            const std::string shown = name == chinese ? kept : name;
            EXPECT_NE(std::string::npos, text.find("\"" + shown + "\"")) << text;
            EXPECT_NE(std::string::npos, text.find("\"rows\"")) << text;
        }
    });
}

namespace {

// The texts of columns 1 and 2 of every row below the fixed row.
std::vector<std::string> SheetTexts(CGridCtrl& grid)
{
    std::vector<std::string> out;
    for (int row = 1; row < grid.GetRowCount(); ++row)
        out.push_back(Text(grid, row, 1) + " | " + Text(grid, row, 2));
    return out;
}

// The rows a grouped body with a SUM of v shows for the records of a query
// (g, v), as the database groups them: each run of equal g, its subtotal,
// the grand total, and the one spare row the body's first row leaves.
std::vector<std::string> GroupedRows(const CString& connection, const std::string& table)
{
    std::vector<std::string> out;
    const auto records = Query(connection, "SELECT g, v FROM " + table + " ORDER BY id");
    const auto sums = Query(connection, "SELECT SUM(v) FROM " + table + " GROUP BY g ORDER BY MIN(id)");
    const auto total = Query(connection, "SELECT SUM(v) FROM " + table);
    size_t group = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        out.push_back(std::string(records[i][0].GetText()) + " | " + std::string(records[i][1].GetText()));
        if (i + 1 == records.size() || records[i + 1][0] != records[i][0])
            out.push_back(std::string(kCaption) + " | " + std::string(sums[group++][0].GetText()));
    }
    out.push_back(std::string(kCaption) + " | " + std::string(total[0][0].GetText()));
    out.push_back(" | ");
    return out;
}

std::vector<std::string> FourRecords()
{
    return {"DROP TABLE IF EXISTS four", "CREATE TABLE four (id INTEGER, g VARCHAR(4), v INTEGER)",
            "INSERT INTO four VALUES (1, 'A', 9)", "INSERT INTO four VALUES (2, 'A', 2)",
            "INSERT INTO four VALUES (3, 'B', 5)", "INSERT INTO four VALUES (4, 'B', 7)"};
}

}  // namespace

// Two bodies one below the other, the lower one under a heading: whichever
// is listed first, the rows the upper one adds move the heading and the
// lower body down, and each table shows its own records once.
TEST(BindFillSql, RowsAFillAddsMoveTheBindsBelowIt)
{
    dbtest::SqliteFile file("twobodies");
    const CString connection = file.ConnectionString();
    RunSql(connection, FourRecords());
    RunSql(connection, {"CREATE TABLE other (id INTEGER, w VARCHAR(4))", "INSERT INTO other VALUES (1, 'x')",
                        "INSERT INTO other VALUES (2, 'y')", "INSERT INTO other VALUES (3, 'z')"});
    std::vector<std::string> expected = {" | "};   // row 1
    for (const std::string& row : GroupedRows(connection, "four"))
        expected.push_back(row);
    expected.insert(expected.end(), {"heading | ", "x | ", "y | ", "z | ", " | "});
    for (bool upperFirst : {true, false}) {
        SCOPED_TRACE(upperFirst ? "upper body listed first" : "lower body listed first");
        Headless::Reset();
        auto grid = MakeSheet(5, 3);    // 1 spare, 2 upper body, 3 heading, 4 lower body
        grid->SetCellText(3, 1, "heading");
        AddModel(*grid, connection, "SELECT g, v FROM four ORDER BY id");
        CConnectionDef* db = grid->GetConnectionList().GetConnection("db");
        CDataSetDef* lower = db->GetDataSetAt(db->NewDataSet("lower"));
        lower->m_strSql = "SELECT w FROM other ORDER BY id";
        lower->m_nOpenType = 1;
        auto addUpper = [&] { AddBind(*grid, "upper", "rows", {GroupField("g", 1), Field("v", 2, ST_SUM)}, BFT_BODY, 2); };
        auto addLower = [&] { AddBind(*grid, "lower", "lower", {Field("w", 1)}, BFT_BODY, 4); };
        if (upperFirst) {
            addUpper();
            addLower();
        } else {
            addLower();
            addUpper();
        }
        ASSERT_EQ(1, grid->FillData());
        EXPECT_EQ(expected, SheetTexts(*grid));
    }
}

// A bottom bind below a grouped body writes on its own row, beside its
// label, and no row of the template goes; with an empty body it writes there
// too and leaves the body's first row alone.
TEST(BindFillSql, ABottomBindWritesOnItsOwnRowAndCutsNothing)
{
    dbtest::SqliteFile file("bottom");
    const CString connection = file.ConnectionString();
    ASSERT_NO_FATAL_FAILURE(MakeElevenTable(connection));
    const struct {
        const char* name;
        const char* where;
        int rowsAdded;    // 11 records, 3 subtotals, the grand total
    } cases[] = {{"eleven records", "", 15}, {"no record", " WHERE id < 0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Headless::Reset();
        auto grid = MakeSheet(6, 3);    // 1 header, 2 body, 3 spare, 4 label and total, 5 end
        grid->SetCellText(4, 1, "total");
        grid->SetCellText(5, 1, "end");
        AddModel(*grid, connection, std::string("SELECT g, v FROM eleven") + c.where + " ORDER BY id");
        CConnectionDef* db = grid->GetConnectionList().GetConnection("db");
        CDataSetDef* sum = db->GetDataSetAt(db->NewDataSet("sum"));
        sum->m_strSql = (std::string("SELECT COUNT(*) AS n, SUM(v) AS total FROM eleven") + c.where).c_str();
        sum->m_nOpenType = 1;
        CBindFieldInfo count = Field("n", 2);
        count.nRow = 1;
        AddBind(*grid, "head", "sum", {count}, BFT_HEADER);
        AddBind(*grid, "body", "rows", {GroupField("g", 1), Field("v", 2, ST_SUM)}, BFT_BODY, 2);
        CBindFieldInfo total = Field("total", 2);
        total.nRow = 4;
        AddBind(*grid, "bottom", "sum", {total}, BFT_BOTTOM)->SetBodyBindName("body");
        ASSERT_EQ(1, grid->FillData());

        const auto sql = Query(connection, (std::string("SELECT SUM(v) FROM eleven") + c.where).c_str());
        EXPECT_EQ(6 + c.rowsAdded, grid->GetRowCount());
        const int label = 4 + c.rowsAdded;
        EXPECT_EQ("total", Text(*grid, label, 1));
        EXPECT_EQ(Shown(sql[0][0]), Value(*grid, label, 2));
        EXPECT_EQ("end", Text(*grid, label + 1, 1));
        if (c.rowsAdded == 0)
            EXPECT_EQ("", Text(*grid, 2, 2));
    }
}

// Filling again, and opening a saved filled sheet (which fills its automatic
// binds), replace the rows of the last fill: the sheet is as after one fill.
TEST(BindFillSql, FillingAgainReplacesTheLastFill)
{
    dbtest::SqliteFile file("refill");
    const CString connection = file.ConnectionString();
    RunSql(connection, FourRecords());
    Headless::Reset();
    auto grid = MakeSheet(4, 3);    // 1 spare, 2 body, 3 footer
    grid->SetCellText(3, 1, "end");
    AddModel(*grid, connection, "SELECT g, v FROM four ORDER BY id");
    AddBind(*grid, "body", "rows", {GroupField("g", 1), Field("v", 2, ST_SUM)}, BFT_BODY, 2);
    std::vector<std::string> expected = {" | "};
    for (const std::string& row : GroupedRows(connection, "four"))
        expected.push_back(row);
    expected.push_back("end | ");
    for (int fill = 1; fill <= 3; ++fill) {
        ASSERT_EQ(1, grid->FillData());
        EXPECT_EQ(expected, SheetTexts(*grid)) << "fill " << fill;
    }
    const std::string path = file.Path() + ".kvx";
    ASSERT_EQ(1, SaveTemplateFile(*grid, path.c_str(), ""));
    for (int open = 1; open <= 2; ++open) {
        auto opened = MakeSheet(2, 3);
        EXPECT_EQ(1, OpenTemplateAndFill(*opened, path.c_str(), ""));
        EXPECT_EQ(expected, SheetTexts(*opened)) << "open " << open;
        if (open == 1)
            ASSERT_EQ(1, SaveTemplateFile(*opened, path.c_str(), ""));
    }
    std::remove(path.c_str());
}

// A footer total over the detail row takes in the records filled below that
// row, as over rows a user inserts inside the range; a formula naming one
// cell, or a range that does not end there, keeps what it names.
TEST(BindFillSql, RangesEndingOnTheFirstRowTakeInTheRecords)
{
    dbtest::SqliteFile file("ranges");
    const CString connection = file.ConnectionString();
    RunSql(connection, FourRecords());
    Headless::Reset();
    auto grid = MakeSheet(4, 6);    // 1 heading, 2 detail, 3 footer
    grid->SetCellText(1, 3, "qty");
    grid->SetCellValue(1, 5, 100);
    ASSERT_TRUE(grid->SetCellFormula(3, 3, "=SUM(C2:C2)"));
    ASSERT_TRUE(grid->SetCellFormula(3, 4, "=SUM(C1:C2)"));
    ASSERT_TRUE(grid->SetCellFormula(3, 2, "=C2"));
    ASSERT_TRUE(grid->SetCellFormula(3, 5, "=SUM(E1:E1)"));
    AddModel(*grid, connection, "SELECT v FROM four ORDER BY id");
    AddBind(*grid, "body", "rows", {Field("v", 3)}, BFT_BODY, 2);
    ASSERT_EQ(1, grid->FillData());
    const auto sum = Query(connection, "SELECT SUM(v) FROM four");
    const auto first = Query(connection, "SELECT v FROM four ORDER BY id LIMIT 1");
    const int footer = 3 + 4;
    EXPECT_EQ("=SUM(C2:C6)", std::string(grid->GetCellFormula(footer, 3)));
    // A formula cell shows its value as its text.
    EXPECT_EQ(std::string(sum[0][0].GetText()), Text(*grid, footer, 3));
    EXPECT_EQ(std::string(sum[0][0].GetText()), Text(*grid, footer, 4));
    EXPECT_EQ(std::string(first[0][0].GetText()), Text(*grid, footer, 2));
    EXPECT_EQ("=SUM(E1:E1)", std::string(grid->GetCellFormula(footer, 5)));
    EXPECT_EQ("100", Text(*grid, footer, 5));
}

// Without automatic rows a body writes into the rows it owns, its empty rows
// above the footer, and stops there: the footer stays where it was. Filling
// in blocks takes rows for one block only. Either way every statistic covers
// the records written, as SQL over those records gives it.
TEST(BindFillSql, AFillStopsAtItsOwnRowsAndCountsWhatItWrote)
{
    dbtest::SqliteFile file("ownrows");
    const CString connection = file.ConnectionString();
    ASSERT_NO_FATAL_FAILURE(MakeElevenTable(connection));
    const struct {
        const char* name;
        bool autoRows;
        int perBlock;      // 0: no blocks
        int footer;        // the footer's template row
        int written;       // records that fit
    } cases[] = {
        {"without automatic rows", false, 0, 10, 5},
        {"in blocks of four", true, 4, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Headless::Reset();
        auto grid = MakeSheet(c.footer + 1, 4);
        grid->SetCellText(c.footer, 1, "end");
        AddModel(*grid, connection, "SELECT g, v FROM eleven ORDER BY id");
        CBindInfo* body = AddBind(*grid, "body", "rows",
                                  {GroupField("g", 1), Field("v", 2, ST_SUM), Field("v", 3, ST_AVE)}, BFT_BODY, 2);
        body->bAutoRow = c.autoRows ? 1 : 0;
        body->bBlock = c.perBlock > 0 ? 1 : 0;
        body->nRowsPerBlock = c.perBlock;
        ASSERT_EQ(1, grid->FillData());

        const std::string written = "(SELECT * FROM eleven WHERE id <= " + std::to_string(c.written) + ") AS w";
        std::vector<std::string> expected = {" | "};
        for (const std::string& row : GroupedRows(connection, written))
            expected.push_back(row);
        if (!c.autoRows)
            expected.pop_back();    // no spare row
        // The rows the fill added: the footer is below them, and nothing else.
        const int added = static_cast<int>(expected.size()) - (c.autoRows ? 2 : 1) - (c.footer - 2);
        expected.insert(expected.end(), std::max(0, -added), " | ");
        expected.push_back("end | ");
        EXPECT_EQ(expected, SheetTexts(*grid));
        const auto average = Query(connection, "SELECT AVG(v) FROM " + written);
        EXPECT_NEAR(average[0][0].GetDouble(), Value(*grid, grid->GetRowCount() - 2 - (c.autoRows ? 1 : 0), 3), 1e-9);
    }
}

namespace {

// A sheet filled again and again from the table "items": ids 1 to 11 in the
// groups A (1-4), B (5-8) and C (9-11), each with a quantity of its own.
std::vector<std::string> ItemsTable()
{
    std::vector<std::string> statements = {"DROP TABLE IF EXISTS items",
                                           "CREATE TABLE items (id INTEGER, grp VARCHAR(4), qty INTEGER)"};
    const int quantities[] = {5, 3, 8, 1, 7, 2, 9, 4, 6, 10, 12};
    for (int id = 1; id <= 11; ++id)
        statements.push_back("INSERT INTO items VALUES (" + std::to_string(id) + ", '" + "ABC"[(id - 1) / 4] + "', " +
                             std::to_string(quantities[id - 1]) + ")");
    return statements;
}

std::string ItemsSql(const std::string& filter)
{
    return "SELECT id, grp, qty FROM items WHERE " + filter + " ORDER BY id";
}

std::string ItemTotalsSql(const std::string& filter)
{
    return "SELECT SUM(qty) AS total, COUNT(*) AS n FROM items WHERE " + filter;
}

// The body: with automatic rows from row 2 under a heading, its footer on
// row 3; without, in the free rows 1 to 5 above its footer on row 6. Columns:
// 1 id, 2 grp, 3 to 5 qty (grouped: by grp, with SUM, AVE and COUNT), 6 the
// serial number, 7 a remark the user wrote beside the first row. The footer
// sums column 3 over the body's rows; a bottom bind below it shows SUM(qty)
// and COUNT(*) of the same records, and a note stands under that.
struct RefillShape {
    const char* name;
    bool autoRows;
    bool grouped;
    int Start() const { return autoRows ? 2 : 1; }
    int Footer() const { return autoRows ? 3 : 6; }
};

std::unique_ptr<CGridCtrl> RefillTemplate(const RefillShape& shape, const CString& connection,
                                          const std::string& filter)
{
    const int s = shape.Start(), footer = shape.Footer();
    auto grid = MakeSheet(footer + 3, 8);
    if (shape.autoRows)
        grid->SetCellText(1, 1, "heading");
    grid->SetCellText(s, 7, "remark");
    grid->SetCellText(footer, 1, "footer");
    const std::string sum = "=SUM(C" + std::to_string(s) + ":C" + std::to_string(footer - 1) + ")";
    EXPECT_TRUE(grid->SetCellFormula(footer, 3, sum.c_str()));
    grid->SetCellText(footer + 2, 1, "note");
    AddModel(*grid, connection, ItemsSql(filter));
    CConnectionDef* db = grid->GetConnectionList().GetConnection("db");
    CDataSetDef* totals = db->GetDataSetAt(db->NewDataSet("totals"));
    totals->m_strSql = ItemTotalsSql(filter).c_str();
    totals->m_nOpenType = 1;
    const short sumOrNone = shape.grouped ? ST_SUM : ST_NULL;
    const short aveOrNone = shape.grouped ? ST_AVE : ST_NULL;
    const short countOrNone = shape.grouped ? ST_COUNT : ST_NULL;
    // Without groups, runs of equal grp values are merged.
    CBindFieldInfo grp = shape.grouped ? GroupField("grp", 2) : Field("grp", 2);
    grp.bMergeData = shape.grouped ? 0 : 1;
    CBindInfo* body = AddBind(*grid, "body", "rows",
                              {Field("id", 1), grp,
                               Field("qty", 3, sumOrNone), Field("qty", 4, aveOrNone), Field("qty", 5, countOrNone),
                               Field("", 6, ST_NULL, FBT_SERIAL)},
                              BFT_BODY, s);
    body->bAutoRow = shape.autoRows ? 1 : 0;
    CBindFieldInfo total = Field("total", 3);
    total.nRow = footer + 1;
    CBindFieldInfo count = Field("n", 4);
    count.nRow = footer + 1;
    AddBind(*grid, "bottom", "totals", {total, count}, BFT_BOTTOM)->SetBodyBindName("body");
    return grid;
}

// What every cell of columns 1 to 7 shows, row by row, and the rows of the
// merged block it belongs to.
std::vector<std::string> ShownTexts(CGridCtrl& grid)
{
    std::vector<std::string> out;
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        std::string line;
        for (int col = 1; col <= 7; ++col) {
            CGridCellBase* cell = grid.GetCell(row, col);
            if (cell == nullptr) {
                line += "<none>";
            } else {
                line += cell->GetTextForCopy();
                if (cell->IsMerged()) {
                    const CGridCellRange block = cell->GetMergeRange();
                    line += " [" + std::to_string(block.GetMinRow()) + "-" + std::to_string(block.GetMaxRow()) + "]";
                }
            }
            line += col < 7 ? " | " : "";
        }
        out.push_back(line);
    }
    return out;
}

// The value a formula cell shows as its text.
double FormulaValue(CGridCtrl& grid, int row, int col)
{
    return std::atof(Text(grid, row, col).c_str());
}

// The sheet against SQL over the query's records: each record row, each
// subtotal and the grand total (over the records written: without automatic
// rows only those that fit), the rows between them empty in every column the
// body writes, the footer's sum, the bottom row, and the user's texts.
void ExpectSheetEqualsSql(CGridCtrl& grid, const RefillShape& shape, const CString& connection,
                          const std::string& filter)
{
    const int s = shape.Start();
    int footer = -1;
    for (int row = s; row < grid.GetRowCount() && footer < 0; ++row) {
        if (Text(grid, row, 1) == "footer")
            footer = row;
    }
    ASSERT_GE(footer, s) << "no footer";
    const auto records = Query(connection, ItemsSql(filter));
    std::vector<int> recordRows, totalRows;
    for (int row = s; row < footer; ++row) {
        if (Text(grid, row, 2) == kCaption) {
            totalRows.push_back(row);
        } else if (grid.GetCell(row, 1)->IsNumber() && grid.GetCell(row, 1)->HoldsNumber()) {
            recordRows.push_back(row);
        } else {
            for (int col = 1; col <= 6; ++col)
                EXPECT_EQ("", Text(grid, row, col)) << "row " << row << " col " << col;
        }
    }
    const size_t written = recordRows.size();
    if (shape.autoRows) {
        EXPECT_EQ(records.size(), written);
    }
    EXPECT_LE(written, records.size());
    EXPECT_EQ(records.empty(), written == 0);
    for (size_t i = 0; i < written && i < records.size(); ++i) {
        const int row = recordRows[i];
        EXPECT_EQ(records[i][0].GetDouble(), Value(grid, row, 1)) << "row " << row;
        EXPECT_EQ(std::string(records[i][1].GetText()), Text(grid, row, 2)) << "row " << row;
        for (int col = 3; col <= 5; ++col)
            EXPECT_EQ(records[i][2].GetDouble(), Value(grid, row, col)) << "row " << row << " col " << col;
        EXPECT_EQ(static_cast<double>(i + 1), Value(grid, row, 6)) << "serial, row " << row;
    }

    // The records written: the first ones of the query.
    const size_t known = std::min(written, records.size());
    const std::string lastId = known > 0 ? std::string(records[known - 1][0].GetText()) : "0";
    const std::string writtenSql = "FROM (" + ItemsSql(filter).substr(0, ItemsSql(filter).find(" ORDER BY")) +
                                   ") AS q WHERE id <= " + lastId;
    const auto whole = Query(connection, "SELECT SUM(qty), SUM(qty) * 1.0 / COUNT(*), COUNT(*) " + writtenSql);
    if (shape.grouped && known > 0) {
        auto sums = Query(connection,
                          "SELECT SUM(qty), SUM(qty) * 1.0 / COUNT(*), COUNT(*) " + writtenSql +
                              " GROUP BY grp ORDER BY MIN(id)");
        sums.push_back(whole[0]);
        ASSERT_EQ(sums.size(), totalRows.size());
        for (size_t g = 0; g < sums.size(); ++g) {
            const int row = totalRows[g];
            EXPECT_EQ(Shown(sums[g][0]), Value(grid, row, 3)) << "SUM, row " << row;
            EXPECT_NEAR(Shown(sums[g][1]), Value(grid, row, 4), 1e-9) << "AVE, row " << row;
            EXPECT_EQ(Shown(sums[g][2]), Value(grid, row, 5)) << "COUNT, row " << row;
            EXPECT_EQ("", Text(grid, row, 1)) << "row " << row;
            EXPECT_EQ("", Text(grid, row, 6)) << "row " << row;
        }
    } else {
        EXPECT_TRUE(totalRows.empty());
    }
    // The footer sums the records, and in a grouped body also their
    // subtotals and grand total, each as much again.
    EXPECT_EQ((shape.grouped ? 3 : 1) * Shown(whole[0][0]), FormulaValue(grid, footer, 3)) << "footer";
    const auto totals = Query(connection, ItemTotalsSql(filter));
    EXPECT_EQ(Shown(totals[0][0]), Value(grid, footer + 1, 3)) << "bottom SUM";
    EXPECT_EQ(Shown(totals[0][1]), Value(grid, footer + 1, 4)) << "bottom COUNT";
    EXPECT_EQ("note", Text(grid, footer + 2, 1));
    EXPECT_EQ("remark", Text(grid, s, 7));
    if (shape.autoRows) {
        EXPECT_EQ("heading", Text(grid, 1, 1));
    }
}

}  // namespace

// Filling again replaces the last fill whole, whatever the new query
// returns: more records, fewer or none, with and without automatic rows,
// grouped or not, also after a save and reopen. After each fill the sheet is
// what SQL says and what a first fill of that query on the template shows:
// no record, subtotal, total or serial number of an earlier fill stays, and
// the user's texts around the body do.
TEST(BindFillSql, FillingAgainReplacesTheLastFillWhateverItReturns)
{
    ForEachDatabase("refills", [](const CString& connection, const std::string&) {
        RunSql(connection, ItemsTable());
        const RefillShape shapes[] = {{"automatic rows", true, false},
                                      {"automatic rows, grouped", true, true},
                                      {"rows of its own", false, false},
                                      {"rows of its own, grouped", false, true}};
        // The filters return 4, 11, 2, 0 and 4 records; "reopen" saves the
        // sheet and opens it again (which fills it with the query it holds).
        const char* const steps[] = {"id BETWEEN 3 AND 6", "1 = 1", "reopen", "id BETWEEN 5 AND 6",
                                     "id < 0", "reopen", "id BETWEEN 3 AND 6"};
        const std::string path = kivotest::HostTempName("kivo_refills") + ".kvx";
        for (const RefillShape& shape : shapes) {
            SCOPED_TRACE(shape.name);
            Headless::Reset();
            std::unique_ptr<CGridCtrl> grid = RefillTemplate(shape, connection, steps[0]);
            std::string filter;
            for (const char* step : steps) {
                SCOPED_TRACE(step);
                if (std::string(step) == "reopen") {
                    ASSERT_EQ(1, SaveTemplateFile(*grid, path.c_str(), ""));
                    grid = MakeSheet(2, 3);
                    ASSERT_EQ(1, OpenTemplateAndFill(*grid, path.c_str(), ""));
                } else {
                    filter = step;
                    ASSERT_TRUE(grid->SetDataSetSql("db", "rows", ItemsSql(filter).c_str()));
                    ASSERT_TRUE(grid->SetDataSetSql("db", "totals", ItemTotalsSql(filter).c_str()));
                    ASSERT_EQ(1, grid->FillData());
                }
                ExpectSheetEqualsSql(*grid, shape, connection, filter);
                std::unique_ptr<CGridCtrl> first = RefillTemplate(shape, connection, filter);
                ASSERT_EQ(1, first->FillData());
                EXPECT_EQ(ShownTexts(*first), ShownTexts(*grid));
            }
        }
        std::remove(path.c_str());
    });
}
