// The tree objects of a template through Wine's script host and a windowless
// control (trees.vbs): nodes asked for by child number, row and parent, and
// nodes whose rows, tree and control have gone.
#include "ComTestSupport.h"
#include "tests/common/HostTemp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TreeScript, TemplateTreeNodesAndStaleNodesFromAScript)
{
    comtest::ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    std::string templ = "Z:" + kivotest::HostTempName("kivo_tree_script") + ".kvx";
    for (char& ch : templ)
        if (ch == '/')
            ch = '\\';
    std::string output;
    const std::wstring arg = L" " + std::wstring(templ.begin(), templ.end());
    const int code = comtest::Run(L"cscript.exe //nologo \"" + comtest::TestFile("trees.vbs") + L"\"" + arg, &output);
    ::DeleteFileA(templ.c_str());
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("trees ok"), std::string::npos) << output;
}

// A tree read from a file or a Base64 string is not modified (treemarks.vbs).
TEST(TreeScript, AFreshlyReadTreeIsNotModified)
{
    comtest::ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    std::string templ = "Z:" + kivotest::HostTempName("kivo_tree_marks") + ".kvx";
    for (char& ch : templ)
        if (ch == '/')
            ch = '\\';
    std::string output;
    const std::wstring arg = L" " + std::wstring(templ.begin(), templ.end());
    const int code =
        comtest::Run(L"cscript.exe //nologo \"" + comtest::TestFile("treemarks.vbs") + L"\"" + arg, &output);
    ::DeleteFileA(templ.c_str());
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("tree marks ok"), std::string::npos) << output;
}

}  // namespace
