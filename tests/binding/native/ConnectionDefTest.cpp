// Connection and data-set definitions: their archive form in golden bytes,
// damaged lists refused, and opening against a real SQLite file.
#include "model/ConnectionDefList.h"
#include "platform/headless/Headless.h"

#include "../DbTestUtil.h"
#include "../../grid/RecordBytes.h"

#include <gtest/gtest.h>

using gridtest::ByteBuilder;
using gridtest::Bytes;

namespace {

// Pads a name with NUL bytes to exactly 16 bytes, the width the expected bytes give every name
// item (tags 9501 and 9001). For example, "db" becomes 'd', 'b' and 14 zero bytes.
std::string Name16(const std::string& name)
{
    std::string s = name;
    s.resize(16, '\0');
    return s;
}

TEST(ConnectionDefArchive, TwoDataSetsWriteTheCountAfterTag9510AndReadBack)
{
    CConnectionDefList list;
    ASSERT_EQ(list.AddConnection("db"), 0);
    CConnectionDef* db = list.GetConnectionAt(0);
    db->m_strConnectionString = "DSN=x";
    db->m_nOpenType = 1;
    ASSERT_EQ(db->NewDataSet("a"), 0);
    ASSERT_EQ(db->NewDataSet("b"), 1);
    db->GetDataSetAt(1)->m_strSql = "SELECT 1";
    db->GetDataSetAt(1)->m_nReserved9 = 7;   // a reserved item round-trips

    // Data set "a": name only. "b": name, SQL, reserved 9009.
    const int sizeA = 8 + (8 + 16);
    // Each item costs 8 bytes for its tag and length, plus its data. "SELECT 1" takes 9 bytes (8
    // characters and the closing zero that Text writes here). The reserved item 9009 carries a
    // 4-byte int, so sizeB = 8 + 24 + 17 + 12 = 61. Likewise sizeA = 8 + 24 = 32.
    const int sizeB = 8 + (8 + 16) + (8 + 9) + (8 + 4);
    // A record's size covers its two size ints and its items, but not its closing 9499. So each
    // record adds size + 4 here, and the leading 8 is the 9510 tag with the count 2: 8 + 36 + 65 =
    // 109.
    const int share = 8 + (sizeA + 4) + (sizeB + 4);
    // "DSN=x" takes 6 bytes with its zero, and the open type is a 2-byte Word. So sizeDb = 8 + 24
    // + 14 + 10 + 109 = 165.
    const int sizeDb = 8 + (8 + 16) + (8 + 6) + (8 + 2) + share;
    ByteBuilder expected;
    // The stream is the connection count 1, the size written twice, then the items, then 9999
    // outside the counted size: 4 + 165 + 4 = 173 bytes in all.
    expected.Int(1).Int(sizeDb).Int(sizeDb)
        .Ints({9501, 16}).Text(Name16("db"), false)
        .Ints({9502, 6}).Text("DSN=x")
        .Ints({9506, 2}).Word(1)
        .Ints({9510, 2})
        .Int(sizeA).Int(sizeA).Ints({9001, 16}).Text(Name16("a"), false).Int(9499)
        .Int(sizeB).Int(sizeB).Ints({9001, 16}).Text(Name16("b"), false).Ints({9002, 9}).Text("SELECT 1")
        .Ints({9009, 4, 7}).Int(9499)
        .Int(9999);
    const Bytes bytes = gridtest::StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    EXPECT_EQ(bytes, expected.Get());
    // GetStoredSize must predict the exact number of bytes Serialize writes, here 173.
    EXPECT_EQ(list.GetStoredSize(), static_cast<int>(bytes.size()));

    CConnectionDefList back;
    // Starts non-zero, so the check of 0 below cannot pass on the initial value alone.
    ULONGLONG left = 1;
    ASSERT_TRUE(gridtest::LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, &left));
    EXPECT_EQ(left, 0u);
    ASSERT_EQ(back.GetCount(), 1);
    CConnectionDef* read = back.GetConnection("db");
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->m_strConnectionString, "DSN=x");
    EXPECT_EQ(read->m_nOpenType, 1);
    // No timeout item is in the bytes, so 15 is the value a definition read back keeps when the
    // archive does not carry it.
    EXPECT_EQ(read->m_nTimeOut, 15);
    ASSERT_EQ(read->GetDataSetCount(), 2);
    EXPECT_STREQ(read->GetDataSetAt(1)->m_strSql, "SELECT 1");
    EXPECT_EQ(read->GetDataSetAt(1)->m_nReserved9, 7);
    // A data set read back must point at the connection that now owns it, not at anything from the
    // stored list.
    EXPECT_EQ(read->GetDataSetAt(1)->GetConnection(), read);
    // Storing the list just read must reproduce the same bytes, so a load followed by a save is
    // stable.
    EXPECT_EQ(gridtest::StoreBytes([&](CArchive& ar) { back.Serialize(ar); }), bytes);
}

TEST(ConnectionDefArchive, UnknownTagsAreSkippedAndDamagedListsRefused)
{
    ByteBuilder unknown;
    // The 9600 item is a tag the reader does not know. Its 3 data bytes ("xy" and its zero) are
    // passed over by their length, and the 9999 after them still closes the record.
    const int size = 8 + (8 + 16) + (8 + 3);
    unknown.Int(1).Int(size).Int(size).Ints({9501, 16}).Text(Name16("db"), false).Ints({9600, 3}).Text("xy").Int(9999);
    CConnectionDefList list;
    ASSERT_TRUE(gridtest::LoadBytes(unknown.Get(), [&](CArchive& ar) { list.Serialize(ar); }));
    ASSERT_NE(list.GetConnection("db"), nullptr);

    // Each damaged stream must be refused as a whole. The cases cover a connection count of 1000
    // or -1 with no records, a size of 500 in a short stream, an item length of 400 in a 32-byte
    // record, 100000 data sets in a 20-byte record, and the two size ints disagreeing (32 against
    // 31).
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"count beyond the data", ByteBuilder().Int(1000).Get()},
        {"negative count", ByteBuilder().Int(-1).Get()},
        {"record size beyond the data", ByteBuilder().Int(1).Int(500).Int(500).Ints({9501, 16}).Get()},
        {"item length beyond the record",
         ByteBuilder().Int(1).Int(8 + 8 + 16).Int(8 + 8 + 16).Ints({9501, 400}).Text(Name16("db"), false).Int(9999).Get()},
        {"data-set count beyond the record",
         ByteBuilder().Int(1).Int(8 + 8 + 4).Int(8 + 8 + 4).Ints({9510, 100000}).Int(0).Int(9999).Get()},
        {"inner size unlike the outer", ByteBuilder().Int(1).Int(32).Int(31).Ints({9501, 16}).Text(Name16("db"), false).Int(9999).Get()},
    };
    // Each list starts with the connection "kept". The count of 0 afterwards shows that a refused
    // load leaves neither the old entries nor a partly read connection.
    for (const Case& c : cases) {
        CConnectionDefList damaged;
        damaged.AddConnection("kept");
        EXPECT_FALSE(gridtest::LoadBytes(c.bytes, [&](CArchive& ar) { damaged.Serialize(ar); })) << c.what;
        EXPECT_EQ(damaged.GetCount(), 0) << c.what;
    }
}

// AddConnection returns the new index, or -1 for an empty name or a name already present. Names
// are cut to 15 bytes before the duplicate check.
TEST(ConnectionDefNames, NamesAreCutAndCheckedAfterTheCut)
{
    CConnectionDefList list;
    EXPECT_EQ(list.AddConnection("0123456789abcdefXYZ"), 0);
    // "0123456789abcdeQ" cuts to the same "0123456789abcde" as the first name, so it counts as a
    // duplicate.
    EXPECT_EQ(list.AddConnection("0123456789abcdeQ"), -1);   // the same 15 bytes
    EXPECT_EQ(list.AddConnection(""), -1);
    EXPECT_STREQ(list.GetConnectionAt(0)->GetName(), "0123456789abcde");
}

// Each test gets a fresh SQLite file holding table t with one row, and a connection "db" pointing
// at it. m_db points into m_list and stays usable only while m_list keeps that connection.
class ConnectionDefSqlite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before anything else, so the message-box checks see only what this test shows.
        Headless::Reset();
        ASSERT_TRUE(dbtest::RunStatements(m_file.ConnectionString(),
                                          {"CREATE TABLE t (n INTEGER)", "INSERT INTO t VALUES (1)"}));
        m_list.AddConnection("db");
        m_db = m_list.GetConnection("db");
        m_db->m_strConnectionString = m_file.ConnectionString();
    }

    dbtest::SqliteFile m_file{"defs"};
    CConnectionDefList m_list;
    CConnectionDef* m_db = nullptr;
};

// Data sets "a" and "c" keep the default open type, and only "b", set to 1, is opened. "b" sees
// the single row SetUp inserted. After CloseAll, neither the connection nor "b" stays open.
TEST_F(ConnectionDefSqlite, OpenAllOpensOnlyTheAutomaticDataSet)
{
    for (const char* name : {"a", "b", "c"}) {
        m_db->NewDataSet(name);
        m_db->GetDataSet(name)->m_strSql = "SELECT n FROM t";
    }
    m_db->GetDataSet("b")->m_nOpenType = 1;
    EXPECT_EQ(m_list.OpenAll(), 1);
    EXPECT_TRUE(m_db->IsOpen());
    EXPECT_FALSE(m_db->GetDataSet("a")->IsOpen());
    EXPECT_TRUE(m_db->GetDataSet("b")->IsOpen());
    EXPECT_FALSE(m_db->GetDataSet("c")->IsOpen());
    EXPECT_EQ(m_db->GetDataSet("b")->GetRecordset()->GetRecordCount(), 1);
    EXPECT_EQ(m_list.CloseAll(), 1);
    EXPECT_FALSE(m_db->IsOpen());
    EXPECT_FALSE(m_db->GetDataSet("b")->IsOpen());
    EXPECT_TRUE(Headless::MessageBoxes().empty());
}

// Once one automatic data set fails, OpenAutoConnections returns -1 and leaves the connection
// closed. The data set that did open is closed too, and exactly one message box is shown for the
// failure.
TEST_F(ConnectionDefSqlite, AutomaticOpenFailsWholeWhenADataSetFails)
{
    m_db->m_nOpenType = 1;
    m_db->NewDataSet("good");
    m_db->GetDataSet("good")->m_strSql = "SELECT n FROM t";
    m_db->GetDataSet("good")->m_nOpenType = 1;
    EXPECT_EQ(m_list.OpenAutoConnections(), 1);
    m_list.CloseAll();

    m_db->NewDataSet("bad");
    m_db->GetDataSet("bad")->m_strSql = "SELECT * FROM missing";
    m_db->GetDataSet("bad")->m_nOpenType = 1;
    EXPECT_EQ(m_list.OpenAutoConnections(), -1);
    EXPECT_FALSE(m_db->IsOpen());
    EXPECT_FALSE(m_db->GetDataSet("good")->IsOpen());
    EXPECT_EQ(Headless::MessageBoxes().size(), 1u);

    // A data set without an open connection refuses quietly.
    EXPECT_FALSE(m_db->GetDataSet("good")->Open());
    EXPECT_EQ(Headless::MessageBoxes().size(), 1u);
}

// GetLiveness hands out a token whose weak_ptr expires when that definition is deleted. Deleting a
// data set leaves its connection's token alive, and DeleteAll expires it.
TEST_F(ConnectionDefSqlite, DeletedDefinitionsReportThroughTheirLiveness)
{
    m_db->NewDataSet("a");
    std::weak_ptr<const void> dataSet = m_db->GetDataSet("a")->GetLiveness();
    std::weak_ptr<const void> connection = m_db->GetLiveness();
    EXPECT_EQ(m_db->DeleteDataSet("a"), 0);
    EXPECT_TRUE(dataSet.expired());
    EXPECT_FALSE(connection.expired());
    m_list.DeleteAll();
    EXPECT_TRUE(connection.expired());
}

}  // namespace
