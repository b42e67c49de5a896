// A filled report reopened into one control by a script under Wine:
// reopen.vbs fills a sheet from an SQLite file (group subtotals, a grand
// total, merged runs), saves it as a template and opens it three times into
// another control, reading the counts and the CSV text between the opens.
#include "ComTestSupport.h"
#include "tests/common/HostTemp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Dos(const std::string& path)
{
    std::string dos = "Z:" + path;
    for (char& ch : dos)
        if (ch == '/')
            ch = '\\';
    return dos;
}

TEST(TemplateReopenScript, FilledReportOpensAgainAfterItsCsvText)
{
    comtest::ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    const std::string stem = kivotest::HostTempName("kivo_reopen_script");
    const std::string db = stem + ".db";
    const std::string templ = Dos(stem + ".kvx");
    ::DeleteFileA(Dos(db).c_str());
    std::string output;
    const std::wstring args =
        L" " + std::wstring(db.begin(), db.end()) + L" " + std::wstring(templ.begin(), templ.end());
    const int code =
        comtest::Run(L"cscript.exe //nologo \"" + comtest::TestFile("reopen.vbs") + L"\"" + args, &output, 300000);
    ::DeleteFileA(Dos(db).c_str());
    ::DeleteFileA(templ.c_str());
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("reopen ok"), std::string::npos) << output;
}

}  // namespace
