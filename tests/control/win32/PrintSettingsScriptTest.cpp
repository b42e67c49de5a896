// A script host writes print settings back as their getters answered them
// (printsettings.vbs): a custom paper keeps its measures, collation and the
// other bool members stay on, and the sheet saved and opened again in a
// fresh control reads the same.
#include "ComTestSupport.h"
#include "tests/common/HostTemp.h"

#include <gtest/gtest.h>

#include <string>

TEST(PrintSettingsScript, WritingBackWhatTheGettersAnsweredChangesNothing)
{
    comtest::ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    std::string path = "Z:" + kivotest::HostTempName("kivo_printsettings_script") + ".kvx";
    for (char& ch : path)
        if (ch == '/')
            ch = '\\';
    ::DeleteFileA(path.c_str());
    std::string output;
    const int code = comtest::Run(L"cscript.exe //nologo \"" + comtest::TestFile("printsettings.vbs") + L"\" \"" +
                                      std::wstring(path.begin(), path.end()) + L"\"",
                                  &output);
    ::DeleteFileA(path.c_str());
    EXPECT_EQ(0, code) << output;
    EXPECT_NE(std::string::npos, output.find("printsettings ok")) << output;
}
