// Binds filled from databases as a script reaches them under Wine:
// bindsdb.vbs builds connections, data sets, binds and fields through the
// control's members and objects, fills from an SQLite file (and from the test
// PostgreSQL cluster when one runs) and reads the cells back. A connection
// that cannot open shows the error box on the screen, one per attempt, read
// and closed here as a user would.
#include "ComTestSupport.h"
#include "document/TemplateFile.h"
#include "grid/GridCtrl.h"
#include "tests/common/HostTemp.h"
#include "tests/common/PreviousReleaseBinds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Dos(const std::string& path)
{
    std::string dos = "Z:" + path;
    for (char& ch : dos)
        if (ch == '/')
            ch = '\\';
    return dos;
}

// The port of the test PostgreSQL cluster: KIVO_TEST_PG_PORT, else the file
// KIVO_TEST_PG_PORTFILE names (a host path, written when the cluster started);
// empty when no cluster runs.
std::string TestClusterPort()
{
    const char* port = std::getenv("KIVO_TEST_PG_PORT");
    if (port != nullptr && *port != '\0')
        return port;
    const char* file = std::getenv("KIVO_TEST_PG_PORTFILE");
    if (file == nullptr || *file == '\0')
        return std::string();
    std::string text;
    if (FILE* f = std::fopen(Dos(file).c_str(), "rb")) {
        char buffer[16] = {};
        const size_t got = std::fread(buffer, 1, sizeof buffer - 1, f);
        std::fclose(f);
        text.assign(buffer, got);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

// The connection string of the test PostgreSQL cluster; "-" when none runs.
std::string ClusterConnection()
{
    const std::string port = TestClusterPort();
    if (port.empty())
        return "-";
    return "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + port + ";Database=kivo;Uid=kivo;Pwd=kivo;";
}

std::wstring ScriptArgument(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The command that runs a database script with the arguments those scripts
// take: the SQLite file, the cluster's connection string ("-" for none), the
// template file (a DOS path), and any more.
std::wstring DatabaseScript(const char* script, const std::string& db, const std::string& pg,
                            const std::string& dosTemplate, const std::string& more = std::string())
{
    return L"cscript.exe //nologo \"" + comtest::TestFile(script) + L"\" " + ScriptArgument(db) + L" \"" +
           ScriptArgument(pg) + L"\" " + ScriptArgument(dosTemplate) + (more.empty() ? L"" : L" " + ScriptArgument(more));
}

TEST(BindDatabaseScript, VbscriptFillsFromDatabases)
{
    comtest::ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    const std::string stem = kivotest::HostTempName("kivo_bind_script");
    const std::string db = stem + ".db";
    const std::string templ = stem + ".kvx";
    ::DeleteFileA(Dos(db).c_str());
    const std::string pg = ClusterConnection();
    std::string output;
    const int code = comtest::Run(DatabaseScript("bindsdb.vbs", db, pg, Dos(templ)), &output);
    ::DeleteFileA(Dos(db).c_str());
    ::DeleteFileA(Dos(templ).c_str());
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("bindsdb ok"), std::string::npos) << output;
    if (pg != "-")
        EXPECT_NE(output.find("PostgreSQL filled"), std::string::npos) << output;
    else
        std::printf("no test PostgreSQL cluster: the script filled from SQLite only\n");
}

// bindskeep.vbs: binds keep their own rows and the template's cells through
// GridOpenTemplate, DBFillData, DBFillAllBindData and SetBodyBindEx (see the
// script). The one failing DBFillData in it shows the "错误" box, read and
// closed here.
TEST(BindDatabaseScript, BindsKeepTheirRowsAndTheTemplatesCells)
{
    comtest::ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    const std::string stem = kivotest::HostTempName("kivo_bind_keep");
    const std::string db = stem + ".db";
    const std::string templ = stem + ".kvx";
    ::DeleteFileA(Dos(db).c_str());
    const std::string pg = ClusterConnection();
    std::string output;
    std::vector<std::wstring> boxes;
    const int code =
        comtest::RunClosingErrorBoxes(DatabaseScript("bindskeep.vbs", db, pg, Dos(templ)), &output, &boxes, 240000);
    ::DeleteFileA(Dos(db).c_str());
    ::DeleteFileA(Dos(templ).c_str());
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("bindskeep ok"), std::string::npos) << output;
    EXPECT_EQ(1u, boxes.size()) << output;
    if (pg != "-")
        EXPECT_NE(output.find("PostgreSQL filled"), std::string::npos) << output;
    else
        std::printf("no test PostgreSQL cluster: the script filled from SQLite only\n");
}

// bindsrefill.vbs: every road a sheet is filled by (a bind set back from its
// own object, a fill after a non-finite value or a number where the records
// hold a NULL, a file of the previous release) leaves what a first fill of
// the same records leaves, cell by cell and in its CSV file. The script's
// first step saves a filled template whose user deleted the empty row under
// the records; it is rewritten here as the previous release saved it, and
// the second step opens it and runs every road.
TEST(BindDatabaseScript, EveryRoadFillsAsAFirstFill)
{
    comtest::ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    const std::string stem = kivotest::HostTempName("kivo_bind_refill");
    const std::string db = stem + ".db";
    const std::string templ = stem + ".kvx";
    ::DeleteFileA(Dos(db).c_str());
    const std::string pg = ClusterConnection();
    const std::string dosTemplate = Dos(templ);
    auto run = [&](const std::string& database, const char* step, std::string* output) {
        return comtest::Run(DatabaseScript("bindsrefill.vbs", db, database, dosTemplate, step), output);
    };
    std::string made;
    EXPECT_EQ(0, run("-", "make", &made)) << made;
    ASSERT_NE(made.find("bindsrefill made"), std::string::npos) << made;
    {
        CGridCtrl sheet;
        ASSERT_EQ(1, OpenTemplateFile(sheet, dosTemplate.c_str(), ""));
        ASSERT_TRUE(kivotest::AsThePreviousReleaseHeldIt(sheet, "body"));
        ASSERT_EQ(1, SaveTemplateFile(sheet, dosTemplate.c_str(), ""));
    }
    std::string output;
    const int code = run(pg, "check", &output);
    ::DeleteFileA(Dos(db).c_str());
    ::DeleteFileA(dosTemplate.c_str());
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("bindsrefill ok"), std::string::npos) << output;
    if (pg != "-")
        EXPECT_NE(output.find("PostgreSQL filled"), std::string::npos) << output;
    else
        std::printf("no test PostgreSQL cluster: the script filled from SQLite only\n");
}

TEST(BindDatabaseScript, ConnectionThatCannotOpenShowsOneErrorBoxPerAttempt)
{
    comtest::ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    std::vector<std::wstring> boxes;
    std::string output;
    const int code = comtest::RunClosingErrorBoxes(
        L"cscript.exe //nologo \"" + comtest::TestFile("bindsdberror.vbs") + L"\"", &output, &boxes);
    const bool ended = code != -1 && code != -2;

    ASSERT_TRUE(ended) << "the script did not end; boxes seen: " << boxes.size() << "\n" << output;
    EXPECT_NE(output.find("open 0\r\nopen 0\r\nbindsdberror done"), std::string::npos) << output;
    ASSERT_EQ(boxes.size(), 2u) << output;
    for (const std::wstring& text : boxes) {
        // "数据库链接异常!" heads the message, the driver manager's own text follows.
        EXPECT_EQ(text.rfind(L"\u6570\u636e\u5e93\u94fe\u63a5\u5f02\u5e38!", 0), 0u) << comtest::Narrow(text);
        EXPECT_GT(text.size(), 8u);
    }
}

}  // namespace
