// A script host drives the bind members and the binding objects, with a
// recordset written in the script itself.
#include "ComTestSupport.h"
#include "PdfReadBack.h"
#include "tests/common/HostTemp.h"
#include "tests/common/win32/HostCommand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace comtest;

namespace {

// A folder of the host by its Unix path, as a script names it.
std::wstring DosFolder(const std::string& dir)
{
    std::wstring folder(L"Z:");
    for (char ch : dir)
        folder += ch == '/' ? L'\\' : static_cast<wchar_t>(ch);
    return folder;
}

// Runs a Python program of the host, written into dir under name, with dir
// as its argument; answers what it printed. The program is removed again.
std::string RunPython(const std::string& dir, const std::string& name, const char* program)
{
    {
        std::ofstream file(("Z:" + dir + "/" + name).c_str(), std::ios::binary);
        file << program;
    }
    const std::string output = hostcmd::Run(dir, "/usr/bin/python3 " + dir + "/" + name + " " + dir);
    ::DeleteFileA(("Z:" + dir + "/" + name).c_str());
    return output;
}

}  // namespace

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
    const std::wstring folder = DosFolder(dir);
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
    const std::string found = RunPython(dir, "check.py",
                                        "import csv, sys\n"
                                        "d = sys.argv[1]\n"
                                        "with open(d + '/filled.csv', newline='', encoding='cp936') as f:\n"
                                        "    rows = list(csv.reader(f))\n"
                                        "print('csv', rows[6][1], rows[6][3], rows[4][3])\n"
                                        "try:\n"
                                        "    import xlrd\n"
                                        "    s = xlrd.open_workbook(d + '/filled.xls').sheet_by_index(0)\n"
                                        "    print('xls', s.cell_value(5, 0), s.cell_value(5, 2), s.cell_value(3, 2))\n"
                                        "except ImportError:\n"
                                        "    print('xls skipped')\n");
    EXPECT_NE(std::string::npos, found.find("csv sum: 16 2")) << found;
    EXPECT_TRUE(found.find("xls sum: 16.0 2.0") != std::string::npos || found.find("xls skipped") != std::string::npos)
        << found;
    for (const char* name : {"filled.csv", "filled.xls"})
        ::DeleteFileA(("Z:" + dir + "/" + name).c_str());
    ::RemoveDirectoryA(("Z:" + dir).c_str());
}

// Printing right after a fill, with no other call between (print_cups.sh's
// PDF printer; the suite's own run skips it): whichever road fills the sheet
// (the bind object's FillData from a host's recordset with a count and
// without one, DBFillAllBindData from such a recordset, DBFillData and
// DBFillAllBindData from the bind's data set, GridOpenTemplate), the paper
// shows the records on their rows and the footer's sum of them, 5 + 9 + 2.
TEST(PrintCupsBindScript, PaperRightAfterEachFillShowsTheRecordsAndTheirSum)
{
    if (!pdfreadback::CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    const std::string dir = kivotest::HostTempName("kivo_printfill_wine");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);
    const std::string made =
        RunPython(dir, "make.py",
                  "import sqlite3, sys\n"
                  "c = sqlite3.connect(sys.argv[1] + '/fill.db')\n"
                  "c.execute('CREATE TABLE recs (id INTEGER, g VARCHAR(4), v DOUBLE PRECISION)')\n"
                  "c.executemany('INSERT INTO recs VALUES (?, ?, ?)', [(1, 'a', 5), (2, 'b', 9), (3, 'c', 2)])\n"
                  "c.commit()\n"
                  "print('made')\n");
    ASSERT_NE(std::string::npos, made.find("made")) << made;
    struct Road {
        const char* name;
        const char* fill;   // the fill's answer
    } roads[] = {{"counted", "fill 3"},  {"uncounted", "fill 3"}, {"host-all", "fill 1"},
                 {"db-fill", "fill 1"},  {"db-all", "fill 1"},    {"template", "fill 1"}};
    const std::vector<std::string> expected = {"heading", "1 a 5", "2 b 9", "3 c 2", "sum: 16", "note"};
    for (const Road& road : roads) {
        const std::vector<std::string> before = pdfreadback::PdfFiles();
        std::string output;
        std::vector<std::wstring> boxes;
        const int code = comtest::RunClosingErrorBoxes(L"cscript.exe //nologo \"" + TestFile("bindcount.vbs") + L"\" \"" +
                                          DosFolder(dir) + L"\" \"" +
                                          std::wstring(road.name, road.name + std::strlen(road.name)) + L"\"",
                                      &output, &boxes, 120000);
        EXPECT_EQ(0, code) << road.name << "\n" << output;
        for (const std::wstring& text : boxes)
            ADD_FAILURE() << road.name << ": " << comtest::Narrow(text);
        EXPECT_NE(std::string::npos, output.find("bindcount printed")) << road.name << "\n" << output;
        EXPECT_NE(std::string::npos, output.find(road.fill)) << road.name << "\n" << output;
        EXPECT_NE(std::string::npos, output.find("print -1")) << road.name << "\n" << output;
        const std::string pdf = pdfreadback::WaitForPdf(before);
        if (pdf.empty()) {
            ADD_FAILURE() << road.name << ": no PDF";
            continue;
        }
        EXPECT_EQ(1, pdfreadback::PageCount(dir, pdf)) << road.name;
        EXPECT_EQ(expected, pdfreadback::ReadPage(dir, pdf, 1).Lines()) << road.name;
        ::DeleteFileA(("Z:" + pdf).c_str());
        ::DeleteFileA(("Z:" + dir + "/" + road.name + ".kvx").c_str());
    }
    ::DeleteFileA(("Z:" + dir + "/fill.db").c_str());
    ::RemoveDirectoryA(("Z:" + dir).c_str());
}
