// The access layer on a real SQLite file through unixODBC: types, exact
// values, Chinese text, the cursor, command types and the error boxes.
#include "model/AdoConnection.h"
#include "model/AdoRecordset.h"
#include "platform/TempFile.h"
#include "platform/headless/Headless.h"

#include "../DbTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// A scratch file on a disk that takes nothing.
std::FILE* FullDisk()
{
    return std::fopen("/dev/full", "w+b");
}

class AdoSqlite : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless::Reset();
        std::string failure;
        ASSERT_TRUE(dbtest::RunStatements(
            m_file.ConnectionString(),
            {"CREATE TABLE goods (id INTEGER, name TEXT, price REAL, qty NUMERIC, big INTEGER)",
             "INSERT INTO goods VALUES (1, '苹果', 2.5, 10, 5000000000)",
             "INSERT INTO goods VALUES (2, '香蕉', NULL, 3, -5000000000)",
             "INSERT INTO goods VALUES (3, 'pear', 0.125, 7, 0)"},
            &failure))
            << failure;
    }

    dbtest::SqliteFile m_file{"access"};
};

TEST_F(AdoSqlite, QueryReadsEveryRowWithExactValues)
{
    CAdoConnection connection;
    ASSERT_TRUE(connection.Open(m_file.ConnectionString(), "", ""));
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.GetState(), 1);

    CAdoRecordset rs;
    ASSERT_TRUE(rs.Open(&connection, "SELECT id, name, price, qty, big FROM goods ORDER BY id", SQLQuery));
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.GetRecordCount(), 3);
    EXPECT_EQ(rs.GetFieldCount(), 5);

    CDbValue v;
    ASSERT_TRUE(rs.GetFieldValue("NAME", v));   // names compare without case
    EXPECT_STREQ(v.GetText(), "苹果");
    ASSERT_TRUE(rs.GetFieldValue(4, v));
    EXPECT_EQ(v.GetInteger(), 5000000000LL);
    EXPECT_STREQ(v.GetText(), "5000000000");
    ASSERT_TRUE(rs.GetFieldValue("price", v));
    EXPECT_DOUBLE_EQ(v.GetDouble(), 2.5);

    rs.MoveNext();
    ASSERT_TRUE(rs.GetFieldValue("price", v));
    EXPECT_TRUE(v.IsNull());
    ASSERT_TRUE(rs.GetFieldValue("big", v));
    EXPECT_EQ(v.GetInteger(), -5000000000LL);

    rs.MoveNext();
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    rs.MoveFirst();
    EXPECT_FALSE(rs.IsEOF());
    ASSERT_TRUE(rs.GetFieldValue("id", v));
    EXPECT_EQ(v.GetInteger(), 1);
    EXPECT_TRUE(Headless::MessageBoxes().empty());
}

TEST_F(AdoSqlite, FieldInfoMapsColumnTypes)
{
    CAdoConnection connection;
    ASSERT_TRUE(connection.Open(m_file.ConnectionString(), "", ""));
    CAdoRecordset rs;
    ASSERT_TRUE(rs.Open(&connection, "goods", SQLTable));
    struct Case {
        const char* field;
        short type;
    } cases[] = {{"id", adInteger}, {"name", adLongVarChar}, {"price", adDouble}};
    for (const Case& c : cases) {
        AdoFieldInfo info;
        ASSERT_TRUE(rs.GetFieldType(c.field, &info)) << c.field;
        EXPECT_STREQ(info.m_strName, c.field);
        EXPECT_EQ(info.m_nType, c.type) << c.field;
    }
    AdoFieldInfo info;
    ASSERT_TRUE(rs.GetFieldInfo(1, &info));
    EXPECT_EQ(info.m_lSize, 4);   // "苹果" in code page 936
}

TEST_F(AdoSqlite, UnknownCommandTypeLeavesTheRecordsetClosed)
{
    CAdoConnection connection;
    ASSERT_TRUE(connection.Open(m_file.ConnectionString(), "", ""));
    CAdoRecordset rs;
    EXPECT_FALSE(rs.Open(&connection, "SELECT * FROM goods", 5));
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_TRUE(Headless::MessageBoxes().empty());
}

// A result larger than a recordset keeps in memory is read whole all the
// same (its rows wait in a temporary file); where they cannot be kept (a
// full disk) the open fails with the recordset's box, never with a part.
TEST_F(AdoSqlite, LargeResultsReadWholeOrFailWithTheBox)
{
    CAdoConnection connection;
    ASSERT_TRUE(connection.Open(m_file.ConnectionString(), "", ""));
    const char* query =
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
        "SELECT x, printf('%0100d', x) AS padded FROM n";
    Headless::Reset();
    CAdoRecordset rs;
    ASSERT_TRUE(rs.Open(&connection, query, SQLQuery));
    EXPECT_EQ(rs.GetRecordCount(), 100000);
    CDbValue value;
    long long sum = 0;
    int rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
        ASSERT_TRUE(rs.GetFieldValue(0, value));
        sum += value.GetInteger();
    }
    EXPECT_EQ(rows, 100000);
    EXPECT_EQ(sum, 100000LL * 100001 / 2);
    rs.MoveFirst();
    ASSERT_TRUE(rs.GetFieldValue("padded", value));
    EXPECT_STREQ(value.GetText().Right(3), "001");
    EXPECT_TRUE(Headless::MessageBoxes().empty());

    SetScratchFileOpener(&FullDisk);
    CAdoRecordset lost;
    EXPECT_FALSE(lost.Open(&connection, query, SQLQuery));
    SetScratchFileOpener(nullptr);
    EXPECT_FALSE(lost.IsOpen());
    ASSERT_EQ(Headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(Headless::MessageBoxes()[0].caption, "错误");
    EXPECT_EQ(Headless::MessageBoxes()[0].text.rfind("数据库记录集异常! Error\n\t错误代码 = 80070070", 0), 0u)
        << Headless::MessageBoxes()[0].text;
}

TEST_F(AdoSqlite, FailuresShowOneRecordsetBoxAndAnswerFalse)
{
    CAdoConnection connection;
    ASSERT_TRUE(connection.Open(m_file.ConnectionString(), "", ""));
    struct Case {
        const char* query;
        int type;
    } cases[] = {
        {"SELECT * FROM missing_table", SQLQuery},
        {"no_such_procedure", SQLStoredProc},   // SQLite knows no procedures
    };
    for (const Case& c : cases) {
        Headless::Reset();
        CAdoRecordset rs;
        EXPECT_FALSE(rs.Open(&connection, c.query, c.type)) << c.query;
        EXPECT_FALSE(rs.IsOpen());
        ASSERT_EQ(Headless::MessageBoxes().size(), 1u) << c.query;
        EXPECT_EQ(Headless::MessageBoxes()[0].caption, "错误");
        EXPECT_EQ(Headless::MessageBoxes()[0].text.rfind("数据库记录集异常! Error\n\t错误代码 = 80004005", 0), 0u)
            << Headless::MessageBoxes()[0].text;
        EXPECT_EQ(std::string(rs.GetLastErrorText()).rfind(std::string("Query = ") + c.query + "\n", 0), 0u);
    }

    // A field the recordset lacks, and a read off the end.
    Headless::Reset();
    CAdoRecordset rs;
    ASSERT_TRUE(rs.Open(&connection, "SELECT id FROM goods WHERE id > 100", SQLQuery));
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_TRUE(rs.IsEOF());
    CDbValue v;
    EXPECT_FALSE(rs.GetFieldValue("id", v));
    EXPECT_FALSE(rs.GetFieldValue("nope", v));
    EXPECT_EQ(rs.FindField("nope"), -1);
    EXPECT_EQ(Headless::MessageBoxes().size(), 2u);
}

TEST(AdoConnectionFailure, WrongConnectionStringShowsOneErrorBox)
{
    Headless::Reset();
    CAdoConnection connection;
    EXPECT_FALSE(connection.Open("Driver={No Such Driver};Database=/nonexistent/x.db;", "", ""));
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_EQ(connection.GetState(), -1);
    ASSERT_EQ(Headless::MessageBoxes().size(), 1u);
    const Headless::MessageBoxRecord& box = Headless::MessageBoxes()[0];
    EXPECT_EQ(box.caption, "错误");
    EXPECT_EQ(box.text.rfind("数据库链接异常!\n\t错误代码 = 80004005\n\t错误代码含义 = ", 0), 0u) << box.text;
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(std::string(connection.GetLastErrorText()).rfind("Connection String = Driver={No Such Driver}", 0), 0u);

    // A recordset on a connection that never opened refuses with its own box.
    CAdoRecordset rs;
    EXPECT_FALSE(rs.Open(&connection, "SELECT 1", SQLQuery));
    EXPECT_EQ(Headless::MessageBoxes().size(), 2u);
}

TEST(AdoRecordsetMemory, LoadedRowsActAsAnOpenRecordset)
{
    CAdoRecordset rs;
    CDbColumn a;
    a.strName = "amount";
    a.nSqlType = 2;   // numeric
    rs.Load({a}, {{CDbValue::MakeDecimal("5000000000.125")}, {}});
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.GetRecordCount(), 2);
    CDbValue v;
    ASSERT_TRUE(rs.GetFieldValue("Amount", v));
    EXPECT_STREQ(v.GetText(), "5000000000.125");
    EXPECT_EQ(v.GetInteger(), 5000000000LL);
    rs.MoveNext();
    ASSERT_TRUE(rs.GetFieldValue(0, v));   // a short row reads null
    EXPECT_TRUE(v.IsNull());
    rs.Close();
    EXPECT_FALSE(rs.IsOpen());
}

TEST(AdoRecordsetStatements, CommandTypesBuildTheirStatements)
{
    struct Case {
        const char* query;
        int type;
        const char* statement;
    } cases[] = {
        {"SELECT 1", SQLQuery, "SELECT 1"},
        {"SELECT 1", SQLUnknown, "SELECT 1"},
        {"goods", SQLTable, "SELECT * FROM goods"},
        {"report", SQLStoredProc, "{call report()}"},
        {" report(1, 'a') ", SQLStoredProc, "{call report(1, 'a')}"},
        {"{call report(2)}", SQLStoredProc, "{call report(2)}"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CAdoRecordset::StatementFor(c.query, c.type), c.statement) << c.query;
}

TEST(DbValues, KindsReadAsTextAndNumber)
{
    struct Case {
        CDbValue value;
        const char* text;
        double number;
    } cases[] = {
        {CDbValue::MakeInteger(5000000000LL), "5000000000", 5000000000.0},
        {CDbValue::MakeDecimal("-12.340"), "-12.340", -12.34},
        {CDbValue::MakeDecimal("abc"), "abc", 0.0},   // no number: kept as text
        {CDbValue::MakeDouble(0.1), "0.1", 0.1},
        {CDbValue::MakeBoolean(true), "1", 1.0},
        {CDbValue::MakeDate(2024, 3, 5), "2024-03-05", 45356.0},
        {CDbValue::MakeTimestamp(2024, 3, 5, 12, 0, 0), "2024-03-05 12:00:00", 45356.5},
        {CDbValue::MakeTimestamp(2024, 3, 5, 12, 0, 0, 250000000), "2024-03-05 12:00:00.25", 45356.5},
        {CDbValue::MakeBinary({0x0A, 0xFF}), "0AFF", 0.0},
        {CDbValue(), "", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.value.GetText(), c.text);
        EXPECT_DOUBLE_EQ(c.value.GetDouble(), c.number) << c.text;
    }
    EXPECT_EQ(CDbValue::MakeDecimal("99999999999999999999").GetInteger(), INT64_MAX);

    // A floating value no finite number is keeps the source's text as a
    // decimal does its digits; a double holding one reads as its word.
    const double inf = std::numeric_limits<double>::infinity();
    struct Special {
        CDbValue value;
        const char* text;
        double number;   // 0: NaN
    } specials[] = {
        {CDbValue::MakeDecimal("Inf"), "Inf", inf},
        {CDbValue::MakeDecimal("-Infinity"), "-Infinity", -inf},
        {CDbValue::MakeDecimal("NaN"), "NaN", 0.0},
        {CDbValue::MakeDouble(inf), "Infinity", inf},
        {CDbValue::MakeDouble(-inf), "-Infinity", -inf},
        {CDbValue::MakeDouble(std::numeric_limits<double>::quiet_NaN()), "NaN", 0.0},
    };
    for (const Special& c : specials) {
        EXPECT_TRUE(c.value.IsNumber()) << c.text;
        EXPECT_STREQ(c.value.GetText(), c.text);
        if (c.number == 0.0)
            EXPECT_TRUE(std::isnan(c.value.GetDouble())) << c.text;
        else
            EXPECT_EQ(c.value.GetDouble(), c.number) << c.text;
    }
    EXPECT_EQ(CDbValue::MakeDecimal("Infinite").GetKind(), CDbValue::Text);
}

std::FILE* NoScratchFile()
{
    return nullptr;
}

// The compact row table gives back every kind of value exactly as it was
// added, across its slot and byte blocks, with short rows padded by nulls
// and values past the last column dropped; the same when its rows went to a
// temporary file (from the first row, or from the middle of the table on)
// and when no such file could be made. Rows read in any order.
TEST(DbRows, ValuesComeBackAsAdded)
{
    const std::string longText(70000, 'x');   // larger than a shared byte block
    const std::vector<CDbValue> kinds = {
        CDbValue::MakeInteger(-5000000000LL),
        CDbValue::MakeDouble(0.1),
        CDbValue::MakeBoolean(true),
        CDbValue::MakeDecimal("-12.340"),
        CDbValue::MakeText("\xD6\xD0\xCE\xC4 text"),
        CDbValue::MakeText(""),
        CDbValue::MakeText(CString(longText.c_str())),
        CDbValue::MakeDate(2024, 3, 5),
        CDbValue::MakeTime(23, 59, 58),
        CDbValue::MakeTimestamp(2024, 3, 5, 12, 0, 0, 250000000),
        CDbValue::MakeBinary({0x00, 0x0A, 0xFF}),
        CDbValue(),
        CDbValue::MakeDecimal("-Inf"),   // its number read again from the text
    };
    struct Case {
        const char* name;
        size_t memoryLimit;
        ScratchFileOpener opener;
        bool spilled;
    };
    const Case cases[] = {
        {"in memory", SIZE_MAX, nullptr, false},
        {"in a file from the first row", 0, nullptr, true},
        {"in a file from the middle", 20 << 20, nullptr, true},
        {"no file to be had", 0, &NoScratchFile, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScratchFileOpener(c.opener);
        CDbRows rows;
        rows.SetMemoryLimit(c.memoryLimit);
        rows.Reset(kinds.size());
        const size_t kRows = 1000;   // many slot blocks, many blocks of the file
        for (size_t r = 0; r < kRows; ++r) {
            for (const CDbValue& v : kinds)
                rows.AddValue(v);
            rows.EndRow();
        }
        rows.AddInteger(7);   // a short row
        rows.EndRow();
        SetScratchFileOpener(nullptr);
        ASSERT_EQ(rows.GetRowCount(), kRows + 1);
        EXPECT_EQ(c.spilled, rows.IsSpilled());
        CDbValue v;
        for (size_t r : {size_t(0), size_t(999), size_t(333), size_t(334), size_t(1), size_t(666)}) {
            for (size_t col = 0; col < kinds.size(); ++col) {
                rows.GetValue(r, col, v);
                EXPECT_TRUE(v == kinds[col]) << "row " << r << " column " << col << ": "
                                             << v.GetText().Left(40).GetString();
                EXPECT_EQ(rows.GetKind(r, col), kinds[col].GetKind());
            }
        }
        EXPECT_EQ(rows.GetValue(kRows, 0).GetInteger(), 7);
        EXPECT_TRUE(rows.GetValue(kRows, 1).IsNull());
        // Outside the table: null.
        EXPECT_TRUE(rows.GetValue(kRows + 1, 0).IsNull());
        EXPECT_TRUE(rows.GetValue(0, kinds.size()).IsNull());
        EXPECT_FALSE(rows.Failed());

        // Moved away, the table reads the same.
        CDbRows moved = std::move(rows);
        EXPECT_TRUE(moved.GetValue(500, 6) == kinds[6]);
    }

    // A row given more values than columns keeps the first ones.
    for (size_t limit : {CDbRows::kDefaultMemoryLimit, size_t(0)}) {
        CDbRows narrow;
        narrow.SetMemoryLimit(limit);
        narrow.Reset(1);
        for (int i = 0; i < 3; ++i) {
            narrow.AddBytes(CDbValue::Text, "a", 1);
            narrow.AddInteger(2);
            narrow.EndRow();
        }
        EXPECT_EQ(narrow.GetRowCount(), 3u);
        EXPECT_STREQ(narrow.GetValue(2, 0).GetText(), "a");
        EXPECT_STREQ(narrow.GetValue(0, 0).GetText(), "a");
        narrow.Reset(2);
        EXPECT_TRUE(narrow.IsEmpty());
        EXPECT_FALSE(narrow.IsSpilled());
        EXPECT_TRUE(narrow.GetValue(0, 0).IsNull());
    }
}

// Rows that cannot be written to the temporary file (a full disk) make the
// table failed: it answers null rather than a part of the result, and a
// query reading into it fails with the error box instead of a short result.
TEST(DbRows, AFullDiskLosesNoRowsSilently)
{
    SetScratchFileOpener(&FullDisk);
    CDbRows rows;
    rows.SetMemoryLimit(0);
    rows.Reset(1);
    const std::string text(4000, 'y');
    for (int r = 0; r < 1000; ++r) {
        rows.AddBytes(CDbValue::Text, text.data(), text.size());
        rows.EndRow();
    }
    SetScratchFileOpener(nullptr);
    EXPECT_TRUE(rows.Failed());
    EXPECT_TRUE(rows.GetValue(0, 0).IsNull());
    EXPECT_TRUE(rows.GetValue(999, 0).IsNull());
}

}  // namespace
