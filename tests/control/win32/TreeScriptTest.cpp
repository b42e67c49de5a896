// The tree objects of a template through Wine's script host and a windowless
// control (trees.vbs): nodes asked for by child number, row and parent, and
// nodes whose rows, tree and control have gone; and a tree read from a file
// or a Base64 string, whose cells are not modified (treemarks.vbs).
#include "ComTestSupport.h"
#include "tests/common/HostTemp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the script with a template path of its own as its argument; it must
// end with 0 and print its closing line.
void RunTreeScript(const char* script, const char* tempName, const char* closing)
{
    comtest::ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    std::string templ = "Z:" + kivotest::HostTempName(tempName) + ".kvx";
    for (char& ch : templ)
        if (ch == '/')
            ch = '\\';
    std::string output;
    const std::wstring arg = L" " + std::wstring(templ.begin(), templ.end());
    const int code = comtest::Run(L"cscript.exe //nologo \"" + comtest::TestFile(script) + L"\"" + arg, &output);
    ::DeleteFileA(templ.c_str());
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find(closing), std::string::npos) << output;
}

TEST(TreeScript, TemplateTreeNodesAndStaleNodesFromAScript)
{
    RunTreeScript("trees.vbs", "kivo_tree_script", "trees ok");
}

// A tree read from a file or a Base64 string is not modified (treemarks.vbs).
TEST(TreeScript, AFreshlyReadTreeIsNotModified)
{
    RunTreeScript("treemarks.vbs", "kivo_tree_marks", "tree marks ok");
}

}  // namespace
