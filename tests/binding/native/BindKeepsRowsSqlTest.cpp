// Binds keep their own rows and leave the template's cells as they were,
// checked against real databases (an SQLite file, and the test PostgreSQL
// cluster where a test says so): a bottom bind linked to its body by name
// acts as one linked by the object, whichever body fills first and however
// the sheet is filled; binds whose data sets are closed fill nothing and
// leave the last fill; a refill takes out the rows of the last fill and no
// row the user put or left beside them; a body without automatic rows fills
// every row it owns whatever type its cells have; emptying the cells of the
// last fill keeps their type. Every cell is compared, with its class and its
// data type, with what SQL answers and with a first fill of the template.
#include "SqlFillTest.h"

#include "document/TemplateFile.h"
#include "grid/GridCellCheck.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace bindtest;

namespace {

// What a cell shows and what kind of cell it is: the class when it is not
// the plain one, the value of a number cell followed by "#" (and its data
// type when that is not 1; nothing before "#" when it holds no number), the
// check mark of a check cell, the formula of a formula cell.
std::string Describe(CGridCtrl& grid, int row, int col)
{
    CGridCellBase* cell = grid.GetCellToRead(row, col);
    if (cell == nullptr)
        return "<none>";
    std::string out;
    const char* cls = cell->GetRuntimeClass()->m_lpszClassName;
    if (std::strcmp(cls, "CGridCell") != 0)
        out += std::string(cls) + ":";
    if (cell->IsNumber()) {
        if (cell->HoldsNumber()) {
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%.15g", cell->GetValue());
            out += buffer;
        }
        out += "#";
        if (cell->GetDataType() != 1)
            out += std::to_string(cell->GetDataType());
    } else {
        LPCTSTR text = cell->GetText();
        out += text != nullptr ? text : "";
    }
    if (const CGridCellCheck* check = dynamic_cast<const CGridCellCheck*>(cell))
        out += check->GetCheck() ? "[x]" : "[ ]";
    const CString formula = grid.GetCellFormula(row, col);
    if (!formula.IsEmpty())
        out += " " + std::string(formula);
    return out;
}

// Every row below the fixed row, columns 1 to nCols.
std::vector<std::string> Sheet(CGridCtrl& grid, int nCols)
{
    std::vector<std::string> out;
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        std::string line;
        for (int col = 1; col <= nCols; ++col)
            line += (col > 1 ? " | " : "") + Describe(grid, row, col);
        out.push_back(line);
    }
    return out;
}

// What a cell filled with a database's value shows (Describe's form): a
// number for the numeric kinds, else the text; nothing for NULL.
std::string Shows(const CDbValue& value)
{
    if (value.IsNull())
        return "";
    if (value.IsNumber()) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g#", value.GetDouble());
        return buffer;
    }
    return std::string(value.GetText());
}

std::string Line(std::initializer_list<std::string> cells)
{
    std::string line;
    bool first = true;
    for (const std::string& cell : cells) {
        line += (first ? "" : " | ") + cell;
        first = false;
    }
    return line;
}

CDataSetDef* AddDataSet(CGridCtrl& grid, const char* name, const std::string& sql)
{
    CConnectionDef* db = grid.GetConnectionList().GetConnection("db");
    CDataSetDef* set = db->GetDataSetAt(db->NewDataSet(name));
    set->m_strSql = sql.c_str();
    set->m_nOpenType = 1;
    return set;
}

CBindFieldInfo FieldAt(const char* name, int row, int col)
{
    CBindFieldInfo f = Field(name, col);
    f.nRow = row;
    return f;
}

// Saves the sheet and opens the file on a new sheet, which fills it.
std::unique_ptr<CGridCtrl> SaveAndReopen(CGridCtrl& grid, const std::string& path)
{
    EXPECT_EQ(1, SaveTemplateFile(grid, path.c_str(), ""));
    auto opened = MakeSheet(2, 2);
    EXPECT_EQ(1, OpenTemplateAndFill(*opened, path.c_str(), ""));
    return opened;
}

// --- a bottom bind linked by name --------------------------------------------------

std::vector<std::string> TwoBodyTables()
{
    return {"DROP TABLE IF EXISTS goods",
            "CREATE TABLE goods (id INTEGER, grp VARCHAR(4), name VARCHAR(8), qty INTEGER)",
            "INSERT INTO goods VALUES (1, 'A', 'a', 2)", "INSERT INTO goods VALUES (2, 'A', 'b', 5)",
            "INSERT INTO goods VALUES (3, 'B', 'c', 7)", "INSERT INTO goods VALUES (4, 'B', 'd', 9)",
            "DROP TABLE IF EXISTS other", "CREATE TABLE other (id INTEGER, w VARCHAR(8), v INTEGER)",
            "INSERT INTO other VALUES (1, 'x', 10)", "INSERT INTO other VALUES (2, 'y', 20)"};
}

const char* const kGoodsSql = "SELECT name, qty FROM goods ORDER BY id";
const char* const kOtherSql = "SELECT w, v FROM other ORDER BY id";
const char* const kBottomSql = "SELECT 'tot' AS label, SUM(qty) AS total FROM goods";

enum BodyLink { ByName, ByObject };

// Rows: 1 spare, 2 body "one" (automatic rows), 3 "sum1:", 4 "mid", 5 body
// "two", 6 "bottom:" with the bottom bind's two fields in columns 2-3, 7
// "note". The binds are listed in the order given ("one", "two", "bottom").
std::unique_ptr<CGridCtrl> TwoBodyTemplate(const CString& connection, BodyLink link,
                                           const std::vector<std::string>& order)
{
    auto grid = MakeSheet(8, 4);
    grid->SetCellText(3, 1, "sum1:");
    grid->SetCellText(4, 1, "mid");
    grid->SetCellText(6, 1, "bottom:");
    grid->SetCellText(7, 1, "note");
    AddModel(*grid, connection, kGoodsSql);
    AddDataSet(*grid, "other", kOtherSql);
    AddDataSet(*grid, "totals", kBottomSql);
    for (const std::string& name : order) {
        if (name == "one")
            AddBind(*grid, "one", "rows", {Field("name", 2), Field("qty", 3)}, BFT_BODY, 2);
        else if (name == "two")
            AddBind(*grid, "two", "other", {Field("w", 2), Field("v", 3)}, BFT_BODY, 5);
        else
            AddBind(*grid, "bottom", "totals", {FieldAt("label", 6, 2), FieldAt("total", 6, 3)}, BFT_BOTTOM);
    }
    CBindInfoList& binds = grid->GetBindList();
    if (link == ByName)
        binds.GetBind("bottom")->SetBodyBindName("one");
    else
        binds.GetBind("bottom")->SetBodyBind(binds.GetBind("one"));
    return grid;
}

// The filled sheet as SQL gives it: each body's records from its first row,
// the one spare row each leaves, and the bottom row beside its label.
std::vector<std::string> TwoBodySheet(const CString& connection)
{
    std::vector<std::string> out = {Line({"", "", ""})};
    for (const auto& record : Query(connection, kGoodsSql))
        out.push_back(Line({"", Shows(record[0]), Shows(record[1])}));
    out.push_back(Line({"", "", ""}));
    out.push_back(Line({"sum1:", "", ""}));
    out.push_back(Line({"mid", "", ""}));
    for (const auto& record : Query(connection, kOtherSql))
        out.push_back(Line({"", Shows(record[0]), Shows(record[1])}));
    out.push_back(Line({"", "", ""}));
    const auto bottom = Query(connection, kBottomSql);
    EXPECT_EQ(1u, bottom.size());
    out.push_back(Line({"bottom:", Shows(bottom[0][0]), Shows(bottom[0][1])}));
    out.push_back(Line({"note", "", ""}));
    return out;
}

// Fills a template along two roads: saved unfilled and opened (which fills
// it), or filled as it stands; then filled again, saved and reopened, and
// filled bind by bind. After every step the sheet must be as expected and
// the bottom bind keep its two fields.
void AlongEveryRoad(const std::function<std::unique_ptr<CGridCtrl>()>& makeTemplate, int nBinds,
                    const std::vector<std::string>& expected, const std::string& path)
{
    const std::vector<std::vector<const char*>> roads = {{"open", "fill", "reopen", "all", "fill"},
                                                         {"fill", "all", "fill", "reopen", "fill"}};
    for (const auto& road : roads) {
        Headless::Reset();
        std::unique_ptr<CGridCtrl> grid = makeTemplate();
        for (const char* step : road) {
            SCOPED_TRACE(std::string(road[0]) + " road, " + step);
            const std::string s = step;
            if (s == "open" || s == "reopen") {
                grid = SaveAndReopen(*grid, path);
            } else if (s == "fill") {
                ASSERT_EQ(1, grid->FillData());
            } else {
                grid->GetConnectionList().OpenAll();
                ASSERT_EQ(nBinds, grid->GetBindList().FillAllBinds());
            }
            EXPECT_EQ(expected, Sheet(*grid, 3));
            EXPECT_EQ(2, grid->GetBindList().GetBind("bottom")->GetFieldList().GetCount());
        }
        EXPECT_TRUE(Headless::MessageBoxes().empty());
    }
}

}  // namespace

// A bottom bind linked to its body by name (all a template read from a file
// carries) writes where one linked by the object does: below both bodies,
// beside its label, keeping its fields; whichever bind the list holds first,
// on the first fill, on a refill, through a save and reopen and through a
// fill of every bind.
TEST(BindKeepsRowsSql, ABottomBindLinkedByNameActsAsOneLinkedByObject)
{
    ForEachDatabase("bottomname", [](const CString& connection, const std::string&) {
        RunSql(connection, TwoBodyTables());
        const std::vector<std::string> expected = TwoBodySheet(connection);
        const std::vector<std::vector<std::string>> orders = {
            {"one", "two", "bottom"}, {"two", "one", "bottom"}, {"bottom", "two", "one"}};
        const std::string path = kivotest::HostTempName("kivo_bottomname") + ".kvx";
        for (BodyLink link : {ByName, ByObject}) {
            for (const auto& order : orders) {
                SCOPED_TRACE(std::string(link == ByName ? "by name, " : "by object, ") + order[0] + " " + order[1] +
                             " " + order[2]);
                AlongEveryRoad([&] { return TwoBodyTemplate(connection, link, order); }, 3, expected, path);
            }
        }
        std::remove(path.c_str());
    });
}

namespace {

// A sheet of the rows given, top to bottom below the fixed row: "one" and
// "two" where those bodies start, "bottom" for the bottom bind's row (its
// label "bottom:" and its two fields), any other text a label in column 1.
// Body "one" may group its records (a sum of qty per grp) or fill the rows
// it owns without automatic rows; a header bind that shows the count of
// goods may stand on row 1, named after body "one" as well. The binds are
// listed bottom first.
struct Layout {
    const char* name;
    std::vector<std::string> rows;
    bool grouped;
    bool autoRows;
    bool header;
};

std::unique_ptr<CGridCtrl> LayoutTemplate(const CString& connection, const Layout& layout, BodyLink link)
{
    auto grid = MakeSheet(static_cast<int>(layout.rows.size()) + 1, 4);
    AddModel(*grid, connection, layout.grouped ? "SELECT grp, name, qty FROM goods ORDER BY id" : kGoodsSql);
    AddDataSet(*grid, "other", kOtherSql);
    AddDataSet(*grid, "totals", kBottomSql);
    AddDataSet(*grid, "count", "SELECT COUNT(*) AS n FROM goods");
    int bottomRow = -1;
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const std::string& what = layout.rows[i];
        if (what == "bottom") {
            grid->SetCellText(row, 1, "bottom:");
            bottomRow = row;
        } else if (what != "" && what != "one" && what != "two") {
            grid->SetCellText(row, 1, what.c_str());
        }
    }
    AddBind(*grid, "bottom", "totals", {FieldAt("label", bottomRow, 2), FieldAt("total", bottomRow, 3)}, BFT_BOTTOM);
    if (layout.header)
        AddBind(*grid, "head", "count", {FieldAt("n", 1, 2)}, BFT_HEADER)->SetBodyBindName("one");
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (layout.rows[i] == "one") {
            std::vector<CBindFieldInfo> fields = {Field("name", 2), Field("qty", 3)};
            if (layout.grouped)
                fields = {GroupField("grp", 1), Field("name", 2), Field("qty", 3, ST_SUM)};
            AddBind(*grid, "one", "rows", fields, BFT_BODY, row)->bAutoRow = layout.autoRows ? 1 : 0;
        } else if (layout.rows[i] == "two") {
            AddBind(*grid, "two", "other", {Field("w", 2), Field("v", 3)}, BFT_BODY, row);
        }
    }
    CBindInfoList& binds = grid->GetBindList();
    if (link == ByName)
        binds.GetBind("bottom")->SetBodyBindName("one");
    else
        binds.GetBind("bottom")->SetBodyBind(binds.GetBind("one"));
    return grid;
}

}  // namespace

// The same in other layouts: a bottom bind below one body, between two
// bodies, below a grouped body or a body without automatic rows, and beside
// a header bind named after the body as well. Linked by name it fills as
// linked by the object, along every road, and shows what SQL answers beside
// its label.
TEST(BindKeepsRowsSql, ABottomBindLinkedByNameInEveryLayout)
{
    dbtest::SqliteFile file("bottomlayouts");
    const CString connection = file.ConnectionString();
    RunSql(connection, TwoBodyTables());
    const auto bottom = Query(connection, kBottomSql);
    ASSERT_EQ(1u, bottom.size());
    const std::string path = file.Path() + ".kvx";
    const Layout layouts[] = {
        {"below one body", {"", "one", "sum1:", "bottom", "note"}, false, true, false},
        {"between two bodies", {"", "one", "sum1:", "bottom", "mid", "two", "note"}, false, true, false},
        {"below a grouped body", {"", "one", "sum1:", "mid", "two", "bottom", "note"}, true, true, false},
        {"below a body without automatic rows",
         {"", "one", "", "", "", "sum1:", "mid", "two", "bottom", "note"}, false, false, false},
        {"beside a header named after the body", {"", "one", "sum1:", "mid", "two", "bottom", "note"}, false, true,
         true},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        Headless::Reset();
        std::unique_ptr<CGridCtrl> byObject = LayoutTemplate(connection, layout, ByObject);
        ASSERT_EQ(1, byObject->FillData());
        const std::vector<std::string> expected = Sheet(*byObject, 3);
        int label = 0;
        while (label < static_cast<int>(expected.size()) && expected[static_cast<size_t>(label)].rfind("bottom:", 0) != 0)
            ++label;
        ASSERT_LT(label, static_cast<int>(expected.size())) << "no bottom row";
        EXPECT_EQ(Line({"bottom:", Shows(bottom[0][0]), Shows(bottom[0][1])}), expected[static_cast<size_t>(label)]);
        EXPECT_EQ(Line({"note", "", ""}), expected.back());
        const int binds = 2 + (layout.header ? 1 : 0) +
                          static_cast<int>(std::count(layout.rows.begin(), layout.rows.end(), "two"));
        AlongEveryRoad([&] { return LayoutTemplate(connection, layout, ByName); }, binds, expected, path);
    }
    std::remove(path.c_str());
}

namespace {

// --- what a refill takes out -----------------------------------------------------------

std::vector<std::string> RecordsTable()
{
    return {"DROP TABLE IF EXISTS recs", "CREATE TABLE recs (id INTEGER, g VARCHAR(4), v INTEGER)",
            "INSERT INTO recs VALUES (1, 'A', 9)", "INSERT INTO recs VALUES (2, 'A', 2)",
            "INSERT INTO recs VALUES (3, 'B', 5)", "INSERT INTO recs VALUES (4, 'B', 7)"};
}

const char* const kRecordsSql = "SELECT id, g, v FROM recs ORDER BY id";
const char* const kCountSql = "SELECT COUNT(*) AS n FROM recs";

// Row 1 a heading; a body from row 2 with automatic rows (id in column 2,
// v in column 3; grouped by g with a sum of v, or plain); "sum:" on row 3
// with =SUM(C2:C2); "note" on row 4 beside a bottom bind, linked to the
// body by name, that shows the count of records. A row the user typed may
// stand between the body and "sum:", inside the sum's range or outside it.
enum TypedRow { NoTypedRow, TypedInSum, TypedOutsideSum };

std::unique_ptr<CGridCtrl> SumTemplate(const CString& connection, bool bGrouped, TypedRow typed)
{
    const bool bTyped = typed != NoTypedRow;
    const int t = bTyped ? 1 : 0;
    auto grid = MakeSheet(5 + t, 4);
    grid->SetCellText(1, 1, "heading");
    if (bTyped) {
        grid->SetCellText(3, 1, "typed");
        grid->SetCellText(3, 2, "by hand");
    }
    grid->SetCellText(3 + t, 1, "sum:");
    EXPECT_TRUE(grid->SetCellFormula(3 + t, 3, typed == TypedInSum ? "=SUM(C2:C3)" : "=SUM(C2:C2)"));
    grid->SetCellText(4 + t, 1, "note");
    AddModel(*grid, connection, kRecordsSql);
    AddDataSet(*grid, "count", kCountSql);
    CBindFieldInfo g = bGrouped ? GroupField("g", 1) : Field("", 1, ST_NULL, FBT_SERIAL);
    AddBind(*grid, "body", "rows", {g, Field("id", 2), Field("v", 3, bGrouped ? ST_SUM : ST_NULL)}, BFT_BODY, 2);
    AddBind(*grid, "bottom", "count", {FieldAt("n", 4 + t, 3)}, BFT_BOTTOM)->SetBodyBindName("body");
    return grid;
}

// The rows of the filled sheet that SQL answers for: each record once, in
// order, the sum of v under "sum:" and the count beside "note".
void ExpectRecordsAsSql(CGridCtrl& grid, const CString& connection)
{
    const auto records = Query(connection, kRecordsSql);
    const auto sum = Query(connection, "SELECT SUM(v) FROM recs");
    const auto count = Query(connection, kCountSql);
    size_t next = 0;
    int sumRow = -1, noteRow = -1;
    for (int row = 2; row < grid.GetRowCount(); ++row) {
        const std::string label = Describe(grid, row, 1);
        if (label == "sum:")
            sumRow = row;
        else if (label == "note")
            noteRow = row;
        else if (next < records.size() && Describe(grid, row, 2) == Shows(records[next][0])) {
            EXPECT_EQ(Shows(records[next][2]), Describe(grid, row, 3)) << "row " << row;
            ++next;
        }
    }
    EXPECT_EQ(records.size(), next) << "records shown";
    ASSERT_GT(sumRow, 2);
    ASSERT_GT(noteRow, sumRow);
    // A grouped body's subtotals and grand total are summed as well.
    const double factor = Describe(grid, 2, 1) == "A" ? 3 : 1;
    EXPECT_EQ(factor * sum[0][0].GetDouble(), std::atof(Text(grid, sumRow, 3).c_str()));
    EXPECT_EQ(Shows(count[0][0]), Describe(grid, noteRow, 3));
}

}  // namespace

// A refill takes out the rows the last fill took, as the bind counts them
// after the user inserted and deleted rows, and the empty row the fill left
// under them while it stands; a row the user put under the records, the
// "sum:" row and its formula, and the note with the bottom bind's value stay.
// The sheet is then what a first fill of the template, as the user left it,
// shows; through a save and reopen as well.
TEST(BindKeepsRowsSql, ARefillTakesOutOnlyTheRowsOfTheLastFill)
{
    ForEachDatabase("refillrows", [](const CString& connection, const std::string&) {
        RunSql(connection, RecordsTable());
        enum Edit { None, Delete, Insert, Type };
        const struct {
            const char* name;
            Edit edit;
            int at;          // from the fill's last row
            TypedRow typed;  // the template as the user left it
        } cases[] = {
            {"as filled", None, 0, NoTypedRow},
            {"the empty row under the records deleted", Delete, 1, NoTypedRow},
            {"the last record deleted", Delete, 0, NoTypedRow},
            {"the row above the last record deleted", Delete, -1, NoTypedRow},
            {"a row typed under the last record", Insert, 1, TypedInSum},
            {"a row typed under the empty row", Insert, 2, TypedOutsideSum},
            {"a row typed into the empty row", Type, 1, TypedInSum},
            {"a row typed above the last record", Insert, 0, NoTypedRow},
        };
        const std::string path = kivotest::HostTempName("kivo_refillrows") + ".kvx";
        for (bool grouped : {false, true}) {
            for (const auto& c : cases) {
                for (bool reopen : {false, true}) {
                    SCOPED_TRACE(std::string(grouped ? "grouped, " : "plain, ") + c.name +
                                 (reopen ? ", saved and reopened" : ", filled again"));
                    Headless::Reset();
                    std::unique_ptr<CGridCtrl> grid = SumTemplate(connection, grouped, NoTypedRow);
                    ASSERT_EQ(1, grid->FillData());
                    const int last = 2 + grid->GetBindList().GetBind("body")->GetFillCount() - 1;
                    if (c.edit == Delete) {
                        ASSERT_TRUE(grid->DeleteRow(last + c.at));
                    } else if (c.edit != None) {
                        if (c.edit == Insert)
                            ASSERT_EQ(last + c.at, grid->InsertRow("", last + c.at));
                        grid->SetCellText(last + c.at, 1, "typed");
                        grid->SetCellText(last + c.at, 2, "by hand");
                    }
                    if (reopen)
                        grid = SaveAndReopen(*grid, path);
                    else
                        ASSERT_EQ(1, grid->FillData());

                    std::unique_ptr<CGridCtrl> first = SumTemplate(connection, grouped, c.typed);
                    ASSERT_EQ(1, first->FillData());
                    EXPECT_EQ(Sheet(*first, 3), Sheet(*grid, 3));
                    ExpectRecordsAsSql(*grid, connection);
                    // And once more: the sheet stays as it is.
                    ASSERT_EQ(1, grid->FillData());
                    EXPECT_EQ(Sheet(*first, 3), Sheet(*grid, 3));
                    EXPECT_TRUE(Headless::MessageBoxes().empty());
                }
            }
        }
        std::remove(path.c_str());
    });
}

namespace {

// --- binds whose data sets are closed ----------------------------------------------------

// Row 1 spare; a body from row 2 grouped by g with a sum of v over the table
// "eleven" (three groups); "sum:" and "note" under it.
std::unique_ptr<CGridCtrl> ElevenTemplate(const CString& connection, short closeType)
{
    auto grid = MakeSheet(5, 4);
    grid->SetCellText(3, 1, "sum:");
    grid->SetCellText(4, 1, "note");
    AddModel(*grid, connection, "SELECT g, v FROM eleven ORDER BY id");
    grid->GetConnectionList().GetConnection("db")->GetDataSetAt(0)->m_nCloseType = closeType;
    AddBind(*grid, "body", "rows", {GroupField("g", 1), Field("v", 2, ST_SUM)}, BFT_BODY, 2);
    return grid;
}

}  // namespace

// A bind whose data set is closed is not attached and fills nothing: with
// every connection closed, or after a fill that failed and closed them, a
// fill of every bind, or of the bind alone, answers that nothing was filled
// and the sheet keeps its last fill, whatever the data set's close type.
// Opened again, the data set fills the sheet as the first fill did.
TEST(BindKeepsRowsSql, BindsWhoseDataSetsAreClosedFillNothing)
{
    dbtest::SqliteFile file("closedsets");
    const CString connection = file.ConnectionString();
    ASSERT_NO_FATAL_FAILURE(MakeElevenTable(connection));
    const auto groups = Query(connection, "SELECT SUM(v) FROM eleven GROUP BY g ORDER BY g");
    ASSERT_EQ(3u, groups.size());
    for (short closeType : {0, 1}) {
        for (bool failedFill : {false, true}) {
            for (bool alone : {false, true}) {
                SCOPED_TRACE(std::string("close type ") + std::to_string(closeType) +
                             (failedFill ? ", after a failed fill" : ", all connections closed") +
                             (alone ? ", the bind alone" : ", every bind"));
                Headless::Reset();
                std::unique_ptr<CGridCtrl> grid = ElevenTemplate(connection, closeType);
                ASSERT_EQ(1, grid->FillData());
                // The records but the first, 3 subtotals, the grand total and
                // the empty row are added to the 5 rows of the template.
                ASSERT_EQ(5 + 10 + 3 + 1 + 1, grid->GetRowCount());
                const std::vector<std::string> filled = Sheet(*grid, 3);
                if (failedFill) {
                    ASSERT_TRUE(grid->SetDataSetSql("db", "rows", "SELECT g, v FROM nosuchtable"));
                    EXPECT_EQ(-1, grid->FillData());
                    EXPECT_EQ(1u, Headless::MessageBoxes().size());
                } else {
                    grid->GetConnectionList().CloseAll();
                }
                const size_t boxes = Headless::MessageBoxes().size();
                CBindInfo* body = grid->GetBindList().GetBind("body");
                if (alone)
                    EXPECT_EQ(0, body->FillData());
                else
                    EXPECT_EQ(0, grid->GetBindList().FillAllBinds());
                EXPECT_EQ(filled, Sheet(*grid, 3));
                EXPECT_EQ(boxes, Headless::MessageBoxes().size());

                ASSERT_TRUE(grid->SetDataSetSql("db", "rows", "SELECT g, v FROM eleven ORDER BY id"));
                ASSERT_EQ(1, grid->FillData());
                EXPECT_EQ(filled, Sheet(*grid, 3));
                std::vector<double> subtotals;
                for (int row = 2; row < grid->GetRowCount(); ++row) {
                    if (Text(*grid, row, 1) == kCaption)
                        subtotals.push_back(Value(*grid, row, 2));
                }
                ASSERT_EQ(4u, subtotals.size());
                for (size_t g = 0; g < groups.size(); ++g)
                    EXPECT_EQ(groups[g][0].GetDouble(), subtotals[g]) << "group " << g;
            }
        }
    }
}

namespace {

// --- the template's cell types ---------------------------------------------------------

// Numbers, a NULL, a 0 and texts (one that checks a check cell, one that
// does not).
std::vector<std::string> TypedTable()
{
    return {"DROP TABLE IF EXISTS typed", "CREATE TABLE typed (id INTEGER, n INTEGER, t VARCHAR(8))",
            "INSERT INTO typed VALUES (1, 10, 'abc')", "INSERT INTO typed VALUES (2, NULL, NULL)",
            "INSERT INTO typed VALUES (3, 0, '0')", "INSERT INTO typed VALUES (4, 7, '1')"};
}

// The records with the id nFirst first, then on in a ring.
std::string TypedSql(const char* column, int nFirst)
{
    return std::string("SELECT id, ") + column + " AS x FROM typed ORDER BY (id - " + std::to_string(nFirst) +
           " + 4) % 4";
}

// A type a template gives a cell: "数值" (the designer's data-type page on
// an empty cell), or a control type; none for a plain text cell.
struct CellType {
    const char* name;
    const char* control;    // "" for none
    bool number;
};

const CellType kCellTypes[] = {
    {"text", "", false},
    {"number", "", true},
    {"check", "<control controltype=\"checkbox\" ></control>", false},
    {"combo", "<control controltype=\"combobox\" ></control>", false},
    {"date", "<control controltype=\"datetime\" ></control>", false},
    {"picture", "<control controltype=\"image\" ></control>", false},
};

// A sheet of 8 rows: the cells B2:B5 of the given type, "end" on row 7; a
// body from row 2 (id into A, x into B), with or without automatic rows.
std::unique_ptr<CGridCtrl> TypedTemplate(const CString& connection, const CellType& type, bool bAutoRows,
                                         const std::string& sql)
{
    auto grid = MakeSheet(8, 3);
    for (int row = 2; row <= 5; ++row) {
        if (type.number)
            EXPECT_TRUE(grid->SetCellDataType(row, 2, 1));
        else if (*type.control != '\0')
            EXPECT_TRUE(grid->SetCellControl(row, 2, type.control));
    }
    grid->SetCellText(7, 1, "end");
    AddModel(*grid, connection, sql);
    AddBind(*grid, "body", "rows", {Field("id", 1), Field("x", 2)}, BFT_BODY, 2)->bAutoRow = bAutoRows ? 1 : 0;
    return grid;
}

// What a typed cell shows once a record's value is written into it: the
// number or the text SQL gives, a check cell checked by a value other than
// 0; a NULL leaves a number cell a number cell that holds nothing.
std::string Filled(const std::string& className, const CDbValue& value, bool bNumberCell)
{
    std::string out = className == "CGridCell" ? "" : className + ":";
    out += value.IsNull() && bNumberCell ? "#" : Shows(value);
    if (className == "CGridCellCheck") {
        const bool checked = value.IsNumber() ? value.GetDouble() != 0 : std::atoi(value.GetText()) != 0;
        out += checked ? "[x]" : "[ ]";
    }
    return out;
}

}  // namespace

// Without automatic rows a body fills the rows that exist up to a footer or
// another bind, whatever type their cells have: B2:B5 of every type a
// template may give take the four records, an empty number cell as well.
TEST(BindKeepsRowsSql, ABodyWithoutAutomaticRowsFillsItsRowsOfEveryType)
{
    dbtest::SqliteFile file("ownrowstypes");
    const CString connection = file.ConnectionString();
    RunSql(connection, TypedTable());
    for (const CellType& type : kCellTypes) {
        for (const char* column : {"n", "t"}) {
            SCOPED_TRACE(std::string(type.name) + " cells, column " + column);
            Headless::Reset();
            const std::string sql = TypedSql(column, 1);
            std::unique_ptr<CGridCtrl> grid = TypedTemplate(connection, type, false, sql);
            const std::string className = grid->GetCell(2, 2)->GetRuntimeClass()->m_lpszClassName;
            ASSERT_EQ(1, grid->FillData());
            const auto records = Query(connection, sql);
            ASSERT_EQ(4u, records.size());
            std::vector<std::string> expected = {Line({"", ""})};
            for (const auto& record : records)
                expected.push_back(Line({Shows(record[0]), Filled(className, record[1], type.number)}));
            expected.push_back(Line({"", ""}));
            expected.push_back(Line({"end", ""}));
            EXPECT_EQ(expected, Sheet(*grid, 2));
        }
    }
}

// Emptying the cells of the last fill before a refill keeps their class and
// their settings and gives them the data type the template gave them, not
// the one the last fill's value left: a NULL leaves the template's "数值"
// cell a number cell holding nothing and a text cell an empty text, however
// the fills before went, on a first fill and on every refill, through a save
// and reopen, with and without automatic rows, for every type a template may
// give; a check cell is checked only by its new value.
TEST(BindKeepsRowsSql, EmptyingBeforeARefillKeepsEachCellsType)
{
    dbtest::SqliteFile file("refilltypes");
    const CString connection = file.ConnectionString();
    RunSql(connection, TypedTable());
    const std::string path = file.Path() + ".kvx";
    // Each record goes first once (10, NULL, 0, 7 / "abc", NULL, "0", "1"),
    // then the NULL after a 7 and after a "1".
    const int firsts[] = {1, 2, 3, 4, 2, 0, 3};   // 0: saved and reopened
    for (const CellType& type : kCellTypes) {
        for (bool autoRows : {true, false}) {
            for (const char* column : {"n", "t"}) {
                SCOPED_TRACE(std::string(type.name) + " cells, " + (autoRows ? "automatic rows" : "rows of its own") +
                             ", column " + column);
                Headless::Reset();
                std::unique_ptr<CGridCtrl> grid = TypedTemplate(connection, type, autoRows, TypedSql(column, 1));
                const std::string className = grid->GetCell(2, 2)->GetRuntimeClass()->m_lpszClassName;
                // Rows of the template the fill writes into: the first, or
                // all four.
                const int lastTyped = autoRows ? 2 : 5;
                std::string sql;
                for (int first : firsts) {
                    SCOPED_TRACE(first == 0 ? std::string("saved and reopened") : "record " + std::to_string(first) +
                                                                                       " first");
                    if (first == 0) {
                        grid = SaveAndReopen(*grid, path);
                    } else {
                        sql = TypedSql(column, first);
                        ASSERT_TRUE(grid->SetDataSetSql("db", "rows", sql.c_str()));
                        ASSERT_EQ(1, grid->FillData());
                    }
                    const auto records = Query(connection, sql);
                    for (int row = 2; row <= lastTyped; ++row) {
                        const auto& record = records[static_cast<size_t>(row - 2)];
                        EXPECT_EQ(Shows(record[0]), Describe(*grid, row, 1)) << "row " << row;
                        EXPECT_EQ(Filled(className, record[1], type.number), Describe(*grid, row, 2))
                            << "row " << row;
                    }
                    // The template's number cell is never made a text cell by
                    // a NULL.
                    if (type.number && std::string(column) == "n") {
                        for (int row = 2; row <= lastTyped; ++row)
                            EXPECT_EQ(1, grid->GetCell(row, 2)->GetDataType()) << "row " << row;
                    }
                }
            }
        }
    }
    std::remove(path.c_str());
}
