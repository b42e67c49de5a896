// A fill the sheet cannot hold: memory runs out at any point of any record
// (a recordset that fails its n-th read stands for the allocation that
// fails), and the sheet is put back as it was, with the recordset box. And
// fills in a child process limited to the address space of a 32-bit host.
#include "../BindTestSheet.h"
#include "../DbTestUtil.h"

#include "cells/InPlaceEditHooks.h"
#include "document/TemplateFile.h"
#include "grid/GridCellBase.h"
#include "model/ConnectionDefList.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bindtest;

namespace {

// A recordset whose memory runs out at its n-th value read (counting from
// 0; -1 never), as a fill meets the end of memory in the middle of a record.
class CStarvingRecordset : public CMemoryRecordset {
public:
    CStarvingRecordset(std::vector<Column> columns, std::vector<std::vector<CBindValue>> rows, int failAt)
        : CMemoryRecordset(std::move(columns), std::move(rows)), m_failAt(failAt) {}
    BOOL GetFieldValue(int nIndex, CBindValue& value) override
    {
        if (m_values++ == m_failAt)
            throw std::bad_alloc();
        return CMemoryRecordset::GetFieldValue(nIndex, value);
    }
    int Values() const { return m_values; }

private:
    int m_failAt;
    int m_values = 0;
};

std::vector<BYTE> SheetBytes(CGridCtrl& grid)
{
    std::vector<BYTE> bytes;
    EXPECT_TRUE(SaveTemplateBytes(grid, "", bytes));
    return bytes;
}

// A sheet with something in it everywhere a fill may write: texts, numbers,
// a format, a font, a merged block, row heights, blank cells, a formula.
std::unique_ptr<CGridCtrl> FilledSheet(int rows)
{
    auto grid = MakeSheet(rows, 6);
    for (int row = 1; row < rows; row += 2) {
        grid->SetCellText(row, 1, ("old" + std::to_string(row)).c_str());
        grid->SetCellValue(row, 2, row * 1.5);
    }
    grid->SetCellTextFormat(2, 2, "<format type=\"number\" decimal=\"2\"/>");
    grid->GetCell(3, 3)->SetFontXml("<font name=\"Arial\" size=\"12\"/>");
    grid->MergeCells(4, 4, 5, 5);
    grid->SetRowHeight(2, 40);
    grid->SetCellText(rows - 1, 5, "=SUM(B1:C4)");
    return grid;
}

}  // namespace

// A fill that runs out of memory at any point of any record takes back
// everything it did: the sheet saves to the same bytes as before the fill,
// the recordset box reports the want of memory once, and the fill answers -1.
TEST(BindFill, AFillThatRunsOutOfMemoryLeavesTheSheetAsItWas)
{
    InstallInPlaceEditHooks();
    const std::vector<CMemoryRecordset::Column> columns = {{"g", 200}, {"v", 5}, {"t", 200}};
    const std::vector<std::vector<CBindValue>> records = {
        {T("A"), R(1), T("x")}, {T("A"), R(2), T("x")}, {T("B"), R(5), T("y")},
        {T("B"), R(6), T("y")}, {T("C"), R(7), T("z")},
    };
    struct Case {
        const char* name;
        int rows;
        int rowsAfter, colsAfter;   // after a whole fill
        std::function<CBindInfo*(CGridCtrl&)> setUp;
    };
    auto body = [](CGridCtrl& grid, bool autoRows) {
        CBindInfo* bind = grid.GetBindList().AddBind("body", &grid);
        bind->bAutoRow = autoRows ? 1 : 0;
        CBindFieldInfo group = Field("g", 1);
        group.iGroup = 1;
        bind->GetFieldList().AddField(group);
        CBindFieldInfo amount = Field("v", 2, ST_SUM);
        amount.nColWidth = 90;
        amount.strFormatXml = "<format type=\"number\" decimal=\"1\"/>";
        bind->GetFieldList().AddField(amount);
        CBindFieldInfo text = Field("t", 3);
        text.bMergeData = 1;
        text.bWrap = 1;
        text.strControlXml = "<control controltype = \"combobox\" ></control>";
        bind->GetFieldList().AddField(text);
        bind->GetFieldList().AddField(Field("", 4, ST_NULL, FBT_SERIAL));
        return bind;
    };
    const Case cases[] = {
        {"automatic rows with subtotals", 6, 15, 6, [&](CGridCtrl& grid) { return body(grid, true); }},
        {"over the rows that are there", 14, 14, 6,
         [&](CGridCtrl& grid) {
             // Without automatic rows a body owns the rows without a text of
             // their own in its columns: formats, a font, a merged block and
             // heights stay under it.
             for (int row = 1; row < grid.GetRowCount(); ++row) {
                 grid.SetCellText(row, 1, "");
                 grid.SetCellText(row, 2, "");
             }
             return body(grid, false);
         }},
        {"a header growing the sheet", 7, 10, 8,
         [](CGridCtrl& grid) {
             CBindInfo* bind = grid.GetBindList().AddBind("head", &grid);
             bind->FillType = BFT_HEADER;
             bind->bAutoCol = 1;
             CBindFieldInfo title = Field("t", 7);
             title.nRow = 9;
             bind->GetFieldList().AddField(title);
             bind->GetFieldList().AddField(Field("v", 2));
             return bind;
         }},
        {"a bottom bind below a body that never filled", 12, 12, 6,
         [](CGridCtrl& grid) {
             grid.GetBindList().AddBind("body", &grid);
             CBindInfo* bind = grid.GetBindList().AddBind("bottom", &grid);
             bind->FillType = BFT_BOTTOM;
             bind->SetBodyBindName("body");
             CBindFieldInfo total = Field("v", 2);
             total.nRow = 6;
             bind->GetFieldList().AddField(total);
             bind->GetFieldList().AddField(Field("t", 3));
             return bind;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reads a whole fill makes.
        int values = 0;
        {
            auto grid = FilledSheet(c.rows);
            CBindInfo* bind = c.setUp(*grid);
            auto rs = std::make_shared<CStarvingRecordset>(columns, records, -1);
            bind->BindSource(rs);
            ASSERT_GT(bind->FillData(), 0);
            values = rs->Values();
            // What the whole fill does to the sheet's size.
            EXPECT_EQ(c.rowsAfter, grid->GetRowCount());
            EXPECT_EQ(c.colsAfter, grid->GetColumnCount());
        }
        ASSERT_GT(values, 5);
        for (int failAt = 0; failAt < values; ++failAt) {
            Headless::Reset();
            auto grid = FilledSheet(c.rows);
            CBindInfo* bind = c.setUp(*grid);
            bind->BindSource(std::make_shared<CStarvingRecordset>(columns, records, failAt));
            const std::vector<BYTE> before = SheetBytes(*grid);
            const int rowsBefore = grid->GetRowCount();
            const int colsBefore = grid->GetColumnCount();
            EXPECT_EQ(-1, bind->FillData()) << "out of memory at read " << failAt;
            EXPECT_EQ(rowsBefore, grid->GetRowCount()) << failAt;
            EXPECT_EQ(colsBefore, grid->GetColumnCount()) << failAt;
            const std::vector<BYTE> after = SheetBytes(*grid);
            EXPECT_TRUE(before == after) << "the sheet changed; out of memory at read " << failAt;
            ASSERT_EQ(1u, Headless::MessageBoxes().size()) << failAt;
            EXPECT_EQ("错误", Headless::MessageBoxes()[0].caption);
            EXPECT_NE(std::string::npos, Headless::MessageBoxes()[0].text.find("8007000e"))
                << Headless::MessageBoxes()[0].text;
        }
    }
}

// Filling a filled body again takes its old rows out first. When memory
// then runs out, those rows stay out and the bind no longer counts them as
// its own: the next fill takes out nothing it did not make (the footer stays).
TEST(BindFill, ARefillThatRunsOutOfMemoryLeavesNoRowsCountedAsItsOwn)
{
    const std::vector<CMemoryRecordset::Column> columns = {{"v", 5}};
    const std::vector<std::vector<CBindValue>> records = {{R(1)}, {R(2)}, {R(3)}};
    auto grid = MakeSheet(3, 3);    // 1 body, 2 footer
    grid->SetCellText(2, 1, "end");
    CBindInfo* bind = grid->GetBindList().AddBind("body", grid.get());
    bind->GetFieldList().AddField(Field("v", 1));
    bind->BindSource(std::make_shared<CMemoryRecordset>(columns, records));
    ASSERT_EQ(3, bind->FillData());
    ASSERT_EQ("end", Text(*grid, 5, 1));

    Headless::Reset();
    bind->BindSource(std::make_shared<CStarvingRecordset>(columns, records, 1));
    EXPECT_EQ(-1, bind->FillData());
    EXPECT_EQ(0, bind->GetFillCount());
    // The first row went with the others: no record of the last fill stays.
    EXPECT_EQ((Texts{"", "end"}), Column(*grid, 1, 1, 2));

    bind->BindSource(std::make_shared<CMemoryRecordset>(columns, records));
    EXPECT_EQ(3, bind->FillData());
    EXPECT_EQ((Texts{"1", "2", "3", "", "end"}), Column(*grid, 1, 1, 5));
}

// A body without automatic rows empties the rows of its last fill before
// it writes again. When memory runs out, the last fill comes back whole and
// the bind counts its rows again, so the next fill, of fewer records, still
// empties them.
TEST(BindFill, ARefillInItsOwnRowsThatRunsOutOfMemoryPutsTheLastFillBack)
{
    const std::vector<CMemoryRecordset::Column> columns = {{"g", 200}, {"v", 5}};
    const std::vector<std::vector<CBindValue>> records = {{T("A"), R(1)}, {T("A"), R(2)}, {T("B"), R(3)}};
    auto grid = MakeSheet(7, 4);    // 1-5 the body's rows, 6 footer
    grid->SetCellText(6, 1, "end");
    CBindInfo* bind = grid->GetBindList().AddBind("body", grid.get());
    bind->bAutoRow = 0;
    CBindFieldInfo group = Field("g", 1);
    group.bMergeData = 1;
    bind->GetFieldList().AddField(group);
    bind->GetFieldList().AddField(Field("v", 2));
    bind->GetFieldList().AddField(Field("", 3, ST_NULL, FBT_SERIAL));
    bind->BindSource(std::make_shared<CMemoryRecordset>(columns, records));
    ASSERT_EQ(3, bind->FillData());
    ASSERT_TRUE(grid->IsCellMerged(2, 1));

    Headless::Reset();
    const std::vector<BYTE> before = SheetBytes(*grid);
    bind->BindSource(std::make_shared<CStarvingRecordset>(columns, records, 1));
    EXPECT_EQ(-1, bind->FillData());
    EXPECT_TRUE(before == SheetBytes(*grid)) << "the sheet changed";
    EXPECT_EQ(3, bind->GetFillCount());

    bind->BindSource(std::make_shared<CMemoryRecordset>(columns, std::vector<std::vector<CBindValue>>{{T("C"), R(4)}}));
    EXPECT_EQ(1, bind->FillData());
    EXPECT_EQ((Texts{"C", "", "", "", "", "end"}), Column(*grid, 1, 1, 6));
    EXPECT_EQ((Texts{"4", "", ""}), Column(*grid, 2, 1, 3));
    EXPECT_EQ((Texts{"1", "", ""}), Column(*grid, 3, 1, 3));
    EXPECT_FALSE(grid->IsCellMerged(2, 1));
}

#if !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_TEST_ASAN 1
#endif
#endif
#else
#define KIVO_TEST_ASAN 1
#endif

namespace {

// Runs body in a child process whose address space is limited to 2 GB, the
// room of a 32-bit host; the child's verdict ("" when all was well) comes
// back through a pipe. A child that dies gives its signal.
std::string InTwoGigabytes(const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "no fork";
    if (child == 0) {
        ::close(fds[0]);
        std::string verdict;
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = rlim_t(2) << 30;
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            verdict = "setrlimit failed";
        else
            verdict = body();
        const bool written = ::write(fds[1], verdict.data(), verdict.size()) == static_cast<ssize_t>(verdict.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::string verdict;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        verdict.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return "the child died of signal " + std::to_string(WTERMSIG(status)) + " after: " + verdict;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child failed: " + verdict;
    return verdict;
}

// An automatic fill of `records` rows of 10 columns from an SQLite file in
// a process of 2 GB: "" when it ends as expected (filled, or refused with
// the sheet as it was), else what went wrong.
std::string FillInTwoGigabytes(int records, bool fits)
{
    dbtest::SqliteFile file(fits ? "fits2g" : "toobig2g");
    std::string sql = "CREATE TABLE t AS WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < " +
                      std::to_string(records - 1) + ") SELECT 'g' || (x / 100) AS f0";
    for (int c = 1; c < 10; ++c)
        sql += (c % 2 == 0 ? ", x * 0.5 + " : ", x + ") + std::to_string(c) + " AS f" + std::to_string(c);
    sql += " FROM n";
    if (!dbtest::RunStatements(file.ConnectionString(), {sql.c_str()}))
        return "the database could not be made";
    return InTwoGigabytes([&]() -> std::string {
        Headless::Reset();
        auto grid = MakeSheet(3, 11);
        grid->SetCellText(2, 1, "below the body");
        CConnectionDefList& list = grid->GetConnectionList();
        CConnectionDef* db = list.GetConnectionAt(list.AddConnection("db"));
        db->m_strConnectionString = file.ConnectionString();
        db->m_nOpenType = 1;
        CDataSetDef* rows = db->GetDataSetAt(db->NewDataSet("rows"));
        rows->m_strSql = "SELECT * FROM t";
        rows->m_nOpenType = 1;
        rows->m_nCloseType = 1;
        CBindInfo* bind = grid->GetBindList().AddBind("body", grid.get());
        bind->SetDataSource("db", "rows");
        bind->SetOpenType(1);
        for (int c = 0; c < 10; ++c)
            bind->GetFieldList().AddField(Field(("f" + std::to_string(c)).c_str(), c + 1));
        const std::vector<BYTE> before = SheetBytes(*grid);
        const short result = grid->FillData();
        if (fits) {
            if (result != 1 || grid->GetRowCount() != records + 3 || !Headless::MessageBoxes().empty())
                return "the fill that fits answered " + std::to_string(result) + " with " +
                       std::to_string(grid->GetRowCount()) + " rows";
            if (Text(*grid, records, 1) != "g" + std::to_string((records - 1) / 100) ||
                Text(*grid, records + 2, 1) != "below the body")
                return "the fill that fits wrote the wrong rows";
            return "";
        }
        // Nothing filled: the sheet as it was, the box with the want of memory.
        if (result != 0)
            return "the fill that does not fit answered " + std::to_string(result);
        if (grid->GetRowCount() != 3 || SheetBytes(*grid) != before)
            return "the sheet changed (" + std::to_string(grid->GetRowCount()) + " rows)";
        if (Headless::MessageBoxes().size() != 1 ||
            Headless::MessageBoxes()[0].text.find("8007000e") == std::string::npos)
            return "no box, or another box: " + std::to_string(Headless::MessageBoxes().size()) + " " +
                   (Headless::MessageBoxes().empty() ? std::string() : Headless::MessageBoxes()[0].text);
        return "";
    });
}

}  // namespace

// In 2 GB of address space a fill that fits fills, and one that does not
// fails cleanly: no crash, the sheet as it was, the box, nothing filled.
TEST(BindFill, InTwoGigabytesAFillFitsOrFailsCleanly)
{
#ifdef KIVO_TEST_ASAN
    GTEST_SKIP() << "the address sanitizer's shadow memory alone exceeds 2 GB of address space";
#else
    EXPECT_EQ("", FillInTwoGigabytes(200000, true));
    EXPECT_EQ("", FillInTwoGigabytes(1500000, false));
#endif
}

// Rows the sheet cannot hold are refused whole: the formulas below the
// insertion still read the cells they read before, and the sheet saves to
// the same bytes.
TEST(BindFill, InTwoGigabytesRowsThatDoNotFitChangeNothing)
{
#ifdef KIVO_TEST_ASAN
    GTEST_SKIP() << "the address sanitizer's shadow memory alone exceeds 2 GB of address space";
#else
    EXPECT_EQ("", InTwoGigabytes([]() -> std::string {
        auto grid = MakeSheet(8, 6);
        for (int row = 1; row < 8; ++row)
            grid->SetCellValue(row, 1, row);
        grid->SetCellText(5, 2, "=A6+SUM(A1:A7)");
        grid->SetCellText(1, 3, "=A4");
        const std::vector<BYTE> before = SheetBytes(*grid);
        if (grid->InsertRows(2, 16000000, FALSE))
            return "the rows were inserted";
        if (grid->GetRowCount() != 8)
            return "the sheet has " + std::to_string(grid->GetRowCount()) + " rows";
        if (SheetBytes(*grid) != before)
            return "the sheet changed";
        return "";
    }));
#endif
}
