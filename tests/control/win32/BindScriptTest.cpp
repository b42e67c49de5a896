// A script host drives the bind members and the binding objects, with a
// recordset written in the script itself.
#include "ComTestSupport.h"
#include "tests/common/HostTemp.h"
#include "tests/common/win32/HostCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace comtest;

// The script's recordset is a VBScript class: its members are reached through
// IDispatchEx (Wine's engine refuses GetIDsOfNames on class instances).
TEST(BindScript, VbscriptBuildsAndFillsBinds)
{
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    std::string output;
    const int code = comtest::Run(L"cscript.exe //nologo \"" + TestFile("binds.vbs") + L"\"", &output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("binds ok"), std::string::npos) << output;
}

// A host's recordset without a record count (a forward-only cursor) fills as
// the same records with one; one that cannot be walked back fails with the
// recordset's error box and leaves the sheet alone; formulas show the filled
// values right after a fill, also in the CSV file and the workbook the host's
// Python reads.
TEST(BindScript, RecordsetWithoutCountFillsAsWithOne)
{
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    const std::string dir = kivotest::HostTempName("kivo_bindcount_wine");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);
    std::wstring folder(L"Z:");
    for (char ch : dir)
        folder += ch == '/' ? L'\\' : static_cast<wchar_t>(ch);
    std::string output;
    std::vector<std::wstring> boxes;
    const int code = comtest::RunClosingErrorBoxes(
        L"cscript.exe //nologo \"" + TestFile("bindcount.vbs") + L"\" \"" + folder + L"\"", &output, &boxes, 240000);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("bindcount ok"), std::string::npos) << output;
    // One box for each fill the script expects to fail, and no other.
    const size_t said = output.find("boxes ");
    ASSERT_NE(said, std::string::npos) << output;
    EXPECT_EQ(std::to_string(boxes.size()), output.substr(said + 6, output.find_first_of("\r\n", said) - said - 6))
        << output;
    for (const std::wstring& text : boxes)   // "数据库记录集异常!"
        EXPECT_EQ(0u, text.rfind(L"\u6570\u636e\u5e93\u8bb0\u5f55\u96c6\u5f02\u5e38!", 0)) << comtest::Narrow(text);

    // The footer (row 6, columns 1 and 3 of the sheet) and the last record's
    // value (row 4) as the files hold them; the workbook leaves out the fixed
    // row and column.
    {
        std::ofstream program(("Z:" + dir + "/check.py").c_str(), std::ios::binary);
        program << "import csv, sys\n"
                   "d = sys.argv[1]\n"
                   "with open(d + '/filled.csv', newline='', encoding='cp936') as f:\n"
                   "    rows = list(csv.reader(f))\n"
                   "print('csv', rows[6][1], rows[6][3], rows[4][3])\n"
                   "try:\n"
                   "    import xlrd\n"
                   "    s = xlrd.open_workbook(d + '/filled.xls').sheet_by_index(0)\n"
                   "    print('xls', s.cell_value(5, 0), s.cell_value(5, 2), s.cell_value(3, 2))\n"
                   "except ImportError:\n"
                   "    print('xls skipped')\n";
    }
    const std::string found = hostcmd::Run(dir, "/usr/bin/python3 " + dir + "/check.py " + dir);
    EXPECT_NE(std::string::npos, found.find("csv sum: 16 2")) << found;
    EXPECT_TRUE(found.find("xls sum: 16.0 2.0") != std::string::npos || found.find("xls skipped") != std::string::npos)
        << found;
    for (const char* name : {"filled.csv", "filled.xls", "check.py"})
        ::DeleteFileA(("Z:" + dir + "/" + name).c_str());
    ::RemoveDirectoryA(("Z:" + dir).c_str());
}
