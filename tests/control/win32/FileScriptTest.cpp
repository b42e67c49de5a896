// A script host drives the file, string and export members; the host's
// Python reads the CSV file (csv module) and the workbook (xlrd) the script
// wrote, and a thread of this test cancels the file dialog the script opens.
#include "ComTestSupport.h"
#include "tests/common/HostTemp.h"
#include "tests/common/win32/HostCommand.h"

#include "document/TemplateBase64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace comtest;

namespace {

const char kPython[] = "/usr/bin/python3";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs the host's Python on a program; once it has ended, what it wrote to
// <dir>/done.txt.
std::string RunPython(const std::string& dir, const std::string& program)
{
    {
        std::ofstream out(("Z:" + dir + "/check.py").c_str(), std::ios::binary);
        out << program;
    }
    hostcmd::Run(dir, std::string(kPython) + " " + dir + "/check.py " + dir);
    return ReadAll("Z:" + dir + "/done.txt");
}

}  // namespace

TEST(FileScript, VbscriptSavesOpensAndExports)
{
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    const std::string dir = kivotest::HostTempName("kivo_files_wine");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);

    // Cancels the first common dialog that appears.
    std::atomic<bool> stop(false);
    std::atomic<int> cancelled(0);
    std::thread canceller([&]() {
        while (!stop) {
            HWND dialog = ::FindWindowA("#32770", nullptr);
            if (dialog != nullptr) {
                ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                ++cancelled;
            }
            ::Sleep(100);
        }
    });
    std::string output;
    std::wstring folder(L"Z:");
    for (char ch : dir)
        folder += ch == '/' ? L'\\' : static_cast<wchar_t>(ch);
    const int code = comtest::Run(L"cscript.exe //nologo \"" + TestFile("files.vbs") + L"\" \"" + folder + L"\"", &output);
    stop = true;
    canceller.join();
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("files ok"), std::string::npos) << output;
    EXPECT_GT(cancelled.load(), 0);

    if (Exists(std::string("Z:") + kPython)) {
        const std::string program =
            "import csv, sys\n"
            "d = sys.argv[1]\n"
            "out = []\n"
            "with open(d + '/sheet.csv', newline='', encoding='cp936') as f:\n"
            "    rows = list(csv.reader(f))\n"
            "out.append('csv ' + '|'.join(rows[1]) + ' ' + str([ord(c) for c in rows[1][1]]))\n"
            "try:\n"
            "    import xlrd\n"
            "    s = xlrd.open_workbook(d + '/sheet.xls').sheet_by_index(0)\n"
            "    out.append('xls ' + str([ord(c) for c in s.cell_value(0, 0)]) + ' ' + s.cell_value(0, 1))\n"
            "except ImportError:\n"
            "    out.append('xls skipped')\n"
            "open(d + '/done.txt', 'w', encoding='utf-8').write('\\n'.join(out) + '\\n')\n";
        const std::string found = RunPython(dir, program);
        EXPECT_NE(std::string::npos, found.find("csv |\xe4\xb8\xad\xe6\x96\x87|a,b [20013, 25991]"))
            << found;
        EXPECT_TRUE(found.find("xls [20013, 25991] a,b") != std::string::npos ||
                    found.find("xls skipped") != std::string::npos)
            << found;
    }
    for (const char* name : {"sheet.kvx", "sheet.csv", "sheet.xls", "check.py", "done.txt"})
        ::DeleteFileA(("Z:" + dir + "/" + name).c_str());
    ::RemoveDirectoryA(("Z:" + dir).c_str());
}

// A large sheet through the Base64 string and back: the string is the
// template file encoded, and the sheet opened from it saves to the same
// string again (a script host carries the string both ways).
TEST(FileScript, LargeSheetRoundTripsThroughABase64String)
{
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    const std::string dir = kivotest::HostTempName("kivo_base64_wine");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);
    {
        // 20,000 rows of 10 fields: numbers, Chinese text, quoted commas, decimals.
        std::ofstream csv(("Z:" + dir + "/big.csv").c_str(), std::ios::binary);
        for (int r = 0; r < 20000; ++r) {
            for (int c = 0; c < 10; ++c) {
                if (c > 0)
                    csv << ',';
                switch ((r + c) % 4) {
                case 0: csv << r * 10 + c; break;
                case 1: csv << "\xD6\xD0\xCE\xC4" << r; break;
                case 2: csv << "\"a,\"\"" << r << "\"\"\""; break;
                default: csv << r << '.' << c << '5'; break;
                }
            }
            csv << "\r\n";
        }
    }
    std::wstring folder(L"Z:");
    for (char ch : dir)
        folder += ch == '/' ? L'\\' : static_cast<wchar_t>(ch);
    std::string output;
    const int code = comtest::Run(L"cscript.exe //nologo \"" + TestFile("base64big.vbs") + L"\" \"" + folder + L"\" big.csv",
                                  &output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("base64 ok"), std::string::npos) << output;

    const std::string text = ReadAll("Z:" + dir + "/big.b64");
    const std::string file = ReadAll("Z:" + dir + "/big.kvx");
    std::vector<BYTE> decoded;
    EXPECT_TRUE(CBase64::Decode(text.data(), text.size(), decoded));
    EXPECT_GT(file.size(), 1000000u);
    EXPECT_TRUE(decoded.size() == file.size() && std::equal(decoded.begin(), decoded.end(),
                                                            reinterpret_cast<const BYTE*>(file.data())))
        << "the string is not the file encoded (" << decoded.size() << " and " << file.size() << " bytes)";
    for (const char* name : {"big.csv", "big.kvx", "big.b64"})
        ::DeleteFileA(("Z:" + dir + "/" + name).c_str());
    ::RemoveDirectoryA(("Z:" + dir).c_str());
}
