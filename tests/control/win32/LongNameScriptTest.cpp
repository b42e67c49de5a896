// A script host hands the file members names of tens of thousands of
// characters: every call answers its failure value and raises one box,
// and a box quotes only the start and end of the name; the host lives on.
#include "ComTestSupport.h"
#include "tests/common/HostTemp.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace comtest;

TEST(LongNameScript, EveryCallFailsWithOneShortBox)
{
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    const std::string dir = kivotest::HostTempName("kivo_longnames_wine");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);
    std::wstring folder(L"Z:");
    for (char ch : dir)
        folder += ch == '/' ? L'\\' : static_cast<wchar_t>(ch);

    // Every box is read and closed as a user would.
    std::vector<std::wstring> boxes;
    std::string output;
    const int code = comtest::Run(
        L"cscript.exe //nologo \"" + TestFile("longnames.vbs") + L"\" \"" + folder + L"\"", &output, 180000,
        [&boxes](HWND box) { return ReadAndCloseBox(box, &boxes); });
    ::RemoveDirectoryA(("Z:" + dir).c_str());
    EXPECT_EQ(0, code) << output;
    EXPECT_NE(std::string::npos, output.find("longnames ok")) << output;

    // Each member answers its failure value for each length.
    struct Answer {
        const char* member;
        const char* failure;
    } answers[] = {
        {"GridSaveCSVFile", "0"},
        {"GridOpenCSVFile", "0"},
        {"GridSaveFile", "-1"},
        {"GridOpenFile", "-1"},
    };
    for (int length : {100000, 40000, 32000})
        for (const Answer& a : answers)
            EXPECT_NE(std::string::npos, output.find("name " + std::to_string(length) + " " + a.member + " " +
                                                     a.failure + "\r\n"))
                << a.member << " " << length << "\n" << output;

    // One box for each call: the CSV members' quote the name's start and its
    // end; the template reader's says the file cannot be read.
    std::vector<std::wstring> csvBoxes;
    size_t templateBoxes = 0;
    for (const std::wstring& text : boxes) {
        if (text.compare(0, 23, L"Unable to open the file") == 0)
            csvBoxes.push_back(text);
        else if (text == L"\u6587\u4ef6\u683c\u5f0f\u4e0d\u6b63\u786e")   // the file's format is wrong
            ++templateBoxes;
        else
            ADD_FAILURE() << "a box of " << text.size() << " characters: " << Narrow(text.substr(0, 200));
    }
    EXPECT_EQ(6u, csvBoxes.size()) << output;
    EXPECT_EQ(3u, templateBoxes) << output;
    for (const std::wstring& text : csvBoxes) {
        EXPECT_LT(text.size(), 400u);
        EXPECT_EQ(0u, text.find(L"Unable to open the file " + folder + L"\\missing\u4e2d\\")) << Narrow(text);
        const std::wstring end = L"\\sheet.csv.";
        EXPECT_TRUE(text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
            << Narrow(text);
    }
}

// A name of 100,000 "A"s has no place where the box's text may break: each
// CSV member's box still lies within the screen's width, its text broken
// into lines that together hold the start of the message and the name's
// start and end around the cut.
TEST(LongNameScript, ABoxOfAnUnbreakableNameFitsTheScreen)
{
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    struct Box {
        std::wstring text;
        RECT rect;
    };
    std::vector<Box> boxes;
    std::string output;
    const int code = comtest::Run(L"cscript.exe //nologo \"" + TestFile("widebox.vbs") + L"\"", &output, 120000,
                                  [&boxes](HWND box) {
                                      Box seen;
                                      ::GetWindowRect(box, &seen.rect);
                                      std::vector<std::wstring> texts;
                                      ReadAndCloseBox(box, &texts);
                                      seen.text = texts.front();
                                      boxes.push_back(seen);
                                      return true;
                                  });
    EXPECT_EQ(0, code) << output;
    EXPECT_NE(std::string::npos, output.find("widebox ok")) << output;
    EXPECT_NE(std::string::npos, output.find("widebox GridSaveCSVFile 0")) << output;
    EXPECT_NE(std::string::npos, output.find("widebox GridOpenCSVFile 0")) << output;
    ASSERT_EQ(2u, boxes.size()) << output;
    const int screen = ::GetSystemMetrics(SM_CXSCREEN);
    for (const Box& box : boxes) {
        EXPECT_GE(box.rect.left, 0) << Narrow(box.text.substr(0, 80));
        EXPECT_LE(box.rect.right, screen) << "a box of " << box.rect.right - box.rect.left << " px on a screen of "
                                          << screen;
        std::wstring joined;
        for (wchar_t ch : box.text)
            if (ch != L'\n' && ch != L'\r')
                joined += ch;
        EXPECT_EQ(0u, joined.find(L"Unable to open the file AAAA")) << Narrow(joined);
        EXPECT_NE(std::wstring::npos, joined.find(L"AAA...AAA")) << Narrow(joined);
    }
}
