// The designer's own database road on a SQLite file through the ODBC driver
// manager: the connection test, the tables of type "TABLE" (views left
// out), a table's and a query's columns with Chinese names, and failures
// answered with the driver's message.
#include "designer/DesignerDatabase.h"
#include "tests/binding/DbTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace {

// Joins the names with a comma after each one, so an empty vector gives an empty string and two
// names give "a,b,"; that is why the expected strings below end in a comma.
std::string Join(const std::vector<CString>& v)
{
    std::string s;
    for (const auto& x : v)
        s += x.Str() + ",";
    return s;
}

// Each test gets a fresh SQLite file and database object. SetUp fills the file before the test
// body runs, and a failed statement stops the test and prints the driver's message.
struct DesignerDbFixture : ::testing::Test {
    dbtest::SqliteFile file{"designer_db"};
    std::unique_ptr<IDesignerDatabase> db = CreateDesignerDatabase();
    CDesignerDbLogin login;

    void SetUp() override
    {
        // Only the connection string is set, so the user and password stay empty.
        login.strConnection = file.ConnectionString();
        std::string failure;
        // EmpView exists so that ListsOnlyTables can show views are left out; the column 部门 checks
        // that non-ASCII names come back intact.
        ASSERT_TRUE(dbtest::RunStatements(login.strConnection,
                                          {"create table Emp (ID integer, NAME text, 部门 text)",
                                           "insert into Emp values (1, 'a', '研发')",
                                           "create table Dept (ID integer)", "create view EmpView as select ID from Emp"},
                                          &failure))
            << failure;
    }
};

TEST_F(DesignerDbFixture, TestsTheConnection)
{
    CString error;
    EXPECT_TRUE(db->Test(login, error));
    CDesignerDbLogin missing = login;
    // The driver manager cannot find this driver name, so the test must fail and fill the error.
    missing.strConnection = "Driver={No Such Driver 9};Database=/tmp/none.db;";
    EXPECT_FALSE(db->Test(missing, error));
    EXPECT_FALSE(error.IsEmpty());
}

// The SQLite driver makes an empty database for a file that is not there: a
// mistyped path must not pass the test, nor leave that file behind; an
// empty file is no database to test either.
TEST(DesignerDbTest, ASqliteFileThatIsNotThereOrEmptyFails)
{
    auto db = CreateDesignerDatabase();
    CString error;
    dbtest::SqliteFile missing("designer_db_missing");
    CDesignerDbLogin login;
    // The same connection in three spellings: the key in another case, no trailing semicolon, and
    // an extra Provider key. Each one must fail the same way.
    const char* forms[] = {"Driver={SQLite3};Database=%s;", "DRIVER={SQLite3};Database=%s",
                           "Provider=MSDASQL;Driver={SQLite3};Database=%s;"};
    for (const char* form : forms) {
        login.strConnection.Format(form, missing.Path().c_str());
        EXPECT_FALSE(db->Test(login, error)) << form;
        EXPECT_FALSE(error.IsEmpty()) << form;
        // access returns nonzero when the path does not exist, so this proves no file was created.
        EXPECT_NE(0, ::access(missing.Path().c_str(), F_OK)) << form << ": the driver left an empty file";
    }

    dbtest::SqliteFile empty("designer_db_empty");
    // Opening with "wb" and closing at once leaves a zero-byte file.
    FILE* f = std::fopen(empty.Path().c_str(), "wb");
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(0, std::fclose(f));
    login.strConnection = empty.ConnectionString();
    // The error is cleared so the check below sees only this call's message.
    error.Empty();
    EXPECT_FALSE(db->Test(login, error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(0, ::access(empty.Path().c_str(), F_OK)) << "a file that was there stays";
}

TEST_F(DesignerDbFixture, ListsOnlyTables)
{
    std::vector<CString> tables;
    CString error;
    ASSERT_TRUE(db->ListTables(login, tables, error)) << error.Str();
    // The names are sorted before comparing, so the order the listing returns is not tested.
    std::sort(tables.begin(), tables.end(), [](const CString& a, const CString& b) { return a.Str() < b.Str(); });
    EXPECT_EQ("Dept,Emp,", Join(tables));

    CDesignerDbLogin missing = login;
    missing.strConnection = "Driver={No Such Driver 9};";
    // A failed listing must leave the vector empty, even though it still held Dept and Emp from
    // the call above.
    EXPECT_FALSE(db->ListTables(missing, tables, error));
    EXPECT_TRUE(tables.empty());
    EXPECT_FALSE(error.IsEmpty());
}

TEST_F(DesignerDbFixture, ListsColumnsOfTablesAndQueries)
{
    std::vector<CString> columns;
    CString error;
    ASSERT_TRUE(db->ListTableColumns(login, "Emp", columns, error)) << error.Str();
    EXPECT_EQ("ID,NAME,部门,", Join(columns));
    // Bracketed names and a where clause that matches no row still give the query's columns.
    ASSERT_TRUE(db->ListQueryColumns(login, "Select [ID] , [NAME] from [Emp] where ID>3", columns, error));
    EXPECT_EQ("ID,NAME,", Join(columns));
    // The vector held two names from the query above, so this failure must empty it.
    EXPECT_FALSE(db->ListTableColumns(login, "Nope", columns, error));
    EXPECT_TRUE(columns.empty());
    EXPECT_FALSE(error.IsEmpty());
}

TEST(DesignerDbLogin, UserAndPasswordJoinTheString)
{
    CDesignerDbLogin l;
    l.strConnection = "DSN=x";
    // Without a user or password the string comes back unchanged; with them, UID and PWD are
    // appended, each ending in a semicolon, and the space inside the password is kept.
    EXPECT_EQ("DSN=x", DesignerDbFullConnection(l).Str());
    l.strUser = "sa";
    l.strPassword = "p w";
    EXPECT_EQ("DSN=x;UID=sa;PWD=p w;", DesignerDbFullConnection(l).Str());
}

TEST(DesignerDbDrivers, TheSqliteDriverIsListed)
{
    const auto drivers = CreateDesignerDatabase()->Drivers();
    // Passes only if some listed driver's name equals "SQLite3" exactly.
    EXPECT_NE(drivers.end(), std::find_if(drivers.begin(), drivers.end(),
                                          [](const CString& d) { return d.Str() == "SQLite3"; }));
}

}  // namespace
