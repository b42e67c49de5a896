// KivoDesigner.exe driven as a user would: started plain and with a
// template, typed into with real input (SendInput), saved with Ctrl+S and
// through the save dialog; what it writes is read back by a control of the
// test's own, hosted through the designer's control site.
#include "designer/win32/DesignerDriver.h"
#include "designer/win32/ScreenPicture.h"

#include "../../control/win32/PdfReadBack.h"
#include "../../control/win32/PreviewPages.h"
#include "../../control/win32/TemplateBytes.h"
#include "tests/common/HostTemp.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <cstring>
#include <string>
#include <vector>

using namespace designerwine;

namespace {

class DesignerProgram : public DesignerProgramBase {};

// A plain start shows one maximised "卡沃表格1" with six toolbars and a status
// bar; typing and Ctrl+S ask for a path, and the file written there holds
// the typed text and the new sheet's 20 columns; the window takes its name.
TEST_F(DesignerProgram, PlainStartTypingAndSaving)
{
    const std::string path = TempFile("kivo_designer_plain.kvx");
    ::DeleteFileA(path.c_str());
    Designer d;
    ASSERT_TRUE(d.started);
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND doc = d.Documents()[0];
    EXPECT_EQ("卡沃表格1", TextOf(doc));
    EXPECT_TRUE(::IsZoomed(doc));
    std::vector<HWND> bars;
    for (HWND h : Children(d.Frame(), "ToolbarWindow32"))
        if (::IsWindowVisible(h))
            bars.push_back(h);
    EXPECT_EQ(6u, bars.size());
    EXPECT_EQ(1u, Children(d.Frame(), "msctls_statusbar32").size());

    HWND control = ChildById(doc, 923);
    ASSERT_NE(nullptr, control);
    ASSERT_TRUE(ClickIntoGrid(d, control, POINT{120, 60}));
    TypeText("kivo");
    Press(VK_RETURN);
    CtrlKey('S');
    HWND dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(AnswerFileDialog(dialog, path));
    ASSERT_TRUE(WaitFor([&] { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    // The window now names the file it was saved to, so a later close
    // prompt names (and saves) that file.
    ASSERT_TRUE(WaitFor(
        [&] { return d.Documents().size() == 1 && TextOf(d.Documents()[0]) == "kivo_designer_plain.kvx"; }));
    EXPECT_EQ(0, d.Close());

    Reader reader;
    ASSERT_TRUE(reader.created);
    EXPECT_EQ(1, reader.grid.GridOpenFile(CString(path.c_str()), CString()));
    EXPECT_EQ(20, reader.grid.ColumnGetCount());
    const std::vector<std::string> texts = reader.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_NE(std::string::npos, texts[0].find("=kivo"));
}

// A template named on the command line opens in the one document window;
// typing and Ctrl+S write it in place, and a second control reads back the
// old cell and the typed one.
TEST_F(DesignerProgram, TemplateArgumentOpensAndCtrlSWritesInPlace)
{
    const std::string path = TempFile("kivo_designer_arg.kvx");
    {
        Reader writer;
        ASSERT_TRUE(writer.created);
        writer.grid.ColumnSetCount(8);
        writer.grid.CellSetValue(1, 1, CString("seed"));
        ASSERT_EQ(1, writer.grid.GridSaveFile(CString(path.c_str()), CString()));
    }
    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND doc = d.Documents()[0];
    EXPECT_EQ("kivo_designer_arg.kvx", TextOf(doc));
    EXPECT_TRUE(::IsZoomed(doc));

    HWND control = ChildById(doc, 923);
    ASSERT_NE(nullptr, control);
    ASSERT_TRUE(ClickIntoGrid(d, control, POINT{120, 100}));
    TypeText("typed");
    Press(VK_RETURN);
    // The edit marks the document.
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_designer_arg.kvx*"; }));
    CtrlKey('S');
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_designer_arg.kvx"; }));
    EXPECT_EQ(0, d.Close());

    // The opened file heads the recent-file list the next start reads.
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExA(HKEY_CURRENT_USER,
                              "Software\\Local AppWizard-Generated Applications\\KivoDesigner\\Recent File List", 0,
                              KEY_READ, &key));
    char value[MAX_PATH * 2] = {0};
    DWORD size = sizeof(value) - 1;
    EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueExA(key, "File1", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size));
    ::RegCloseKey(key);
    char full[MAX_PATH * 2] = {0};
    ::GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    EXPECT_STREQ(full, value);

    Reader reader;
    ASSERT_TRUE(reader.created);
    EXPECT_EQ(1, reader.grid.GridOpenFile(CString(path.c_str()), CString()));
    const std::vector<std::string> texts = reader.Texts();
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ("1,1=seed", texts[0]);
    EXPECT_NE(std::string::npos, texts[1].find("=typed"));
}

// The right-click menu of a column header shows, and "删除列" chosen in it
// removes the column; the document is marked and Ctrl+S writes the smaller
// sheet.
TEST_F(DesignerProgram, HeaderMenuDeletesTheColumn)
{
    const std::string path = TempFile("kivo_designer_menu.kvx");
    {
        Reader writer;
        ASSERT_TRUE(writer.created);
        writer.grid.ColumnSetCount(8);
        writer.grid.CellSetValue(1, 3, CString("moves"));
        ASSERT_EQ(1, writer.grid.GridSaveFile(CString(path.c_str()), CString()));
    }
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND doc = d.Documents()[0];
    HWND control = ChildById(doc, 923);
    HWND grid = ChildById(control, 81220);
    ASSERT_NE(nullptr, grid);
    d.Foreground();
    // The header of column 2 (the fixed column and column 1 come first).
    RECT rc;
    ::GetClientRect(grid, &rc);
    // A body cell takes the focus into the grid (a click on the corner would
    // select every column, and a right click inside that selection keeps it).
    Click(grid, POINT{60, 35});
    Pump(300);
    HWND menu = nullptr;
    POINT header = {0, 10};
    // Column widths are the grid's; find column 2's header by moving right
    // until the menu offers column items for it.
    header.x = 40 + 64 + 32;
    Click(grid, header, true);
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<HWND> m = TopWindows(d.pi.dwProcessId, "#32768");
        menu = m.empty() ? nullptr : m[0];
        return menu != nullptr;
    }));
    // The menu belongs to the designer's process: it is read on the screen
    // (see the screenshot job) and driven with the keyboard. Down six times
    // passes cut, copy, the two paste items and "插入列" (the separator is
    // skipped) to "删除列".
    // KIVO_DESIGNER_SHOT names a host file for a picture of the screen with
    // the menu open (a bitmap copied from the screen Wine composes, for
    // people to look at).
    if (::GetEnvironmentVariableA("KIVO_DESIGNER_SHOT", nullptr, 0) > 0) {
        Pump(500);
        SaveShotIfAsked("KIVO_DESIGNER_SHOT");
    }
    for (int i = 0; i < 6; ++i)
        Press(VK_DOWN);
    Press(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_designer_menu.kvx*"; }));
    ASSERT_TRUE(ClickIntoGrid(d, control, POINT{120, 60}));
    CtrlKey('S');
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_designer_menu.kvx"; }));
    EXPECT_EQ(0, d.Close());

    Reader reader;
    ASSERT_TRUE(reader.created);
    EXPECT_EQ(1, reader.grid.GridOpenFile(CString(path.c_str()), CString()));
    EXPECT_EQ(7, reader.grid.ColumnGetCount());
    EXPECT_EQ(std::vector<std::string>{"1,2=moves"}, reader.Texts());
}

// A file the control does not open makes no document: the program says why
// and ends, as a start with a file it cannot process does.
TEST_F(DesignerProgram, ForeignFileArgumentMakesNoDocument)
{
    const std::string path = TempFile("kivo_designer_foreign.kvx");
    HANDLE f = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    const char bytes[] = "NOPE this is some other program's file, long enough to have a header";
    DWORD written = 0;
    ::WriteFile(f, bytes, sizeof(bytes), &written, nullptr);
    ::CloseHandle(f);
    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    HWND box = d.WaitForDialog();
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(Children(box, "Static").size() >= 1);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    EXPECT_TRUE(d.Documents().empty());
    // The file is untouched.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ASSERT_TRUE(::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(sizeof(bytes), data.nFileSizeLow);
}

// The start registered the template type with the shell: opening a .kvx
// file through the shell starts a second designer, which hands the file to
// the running one as an open request and ends; the file opens there.
TEST_F(DesignerProgram, ShellOpenReachesTheRunningDesigner)
{
    const std::string path = TempFile("kivo_designer_shell.kvx");
    {
        Reader writer;
        ASSERT_TRUE(writer.created);
        writer.grid.CellSetValue(1, 1, CString("shell"));
        ASSERT_EQ(1, writer.grid.GridSaveFile(CString(path.c_str()), CString()));
    }
    Designer d;
    ASSERT_TRUE(d.started);
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    char command[1024] = {0};
    LONG size = sizeof(command);
    ASSERT_EQ(ERROR_SUCCESS, ::RegQueryValueA(HKEY_CLASSES_ROOT, "KivoSheetDesigner.Document\\shell\\open\\command",
                                              command, &size));
    EXPECT_EQ('"', command[0]);
    EXPECT_NE(nullptr, std::strstr(command, "\" \"%1\""));
    HINSTANCE r = ::ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
    // The second window, titled by the file once it is read.
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::vector<HWND> docs = d.Documents();
            bool found = false;
            for (HWND doc : docs)
                found = found || TextOf(doc) == "kivo_designer_shell.kvx";
            return docs.size() == 2 && found;
        },
        20000));
    EXPECT_EQ(0, d.Close());
}

int CALLBACK FirstFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM l)
{
    auto* face = reinterpret_cast<std::string*>(l);
    if (lf->lfFaceName[0] == '@')
        return 1;
    *face = lf->lfFaceName;
    return 0;
}

// A click on a cell in bold 12-point text of an installed font shows its
// name and size in the font boxes.
TEST_F(DesignerProgram, ClickedCellsFontShowsInTheBoxes)
{
    std::string face;
    HDC dc = ::GetDC(nullptr);
    LOGFONTA any = {};
    any.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(dc, &any, FirstFace, reinterpret_cast<LPARAM>(&face), 0);
    ::ReleaseDC(nullptr, dc);
    ASSERT_FALSE(face.empty());
    const std::string path = TempFile("kivo_designer_font.kvx");
    {
        Reader writer;
        ASSERT_TRUE(writer.created);
        for (LONG r = 1; r <= 6; ++r)
            for (LONG c = 1; c <= 4; ++c) {
                writer.grid.CellSetTextFontProperty(r, c, CString("fontname"), CString(face.c_str()));
                writer.grid.CellSetTextFontProperty(r, c, CString("fontsize"), CString("12"));
                writer.grid.CellSetTextFontProperty(r, c, CString("weight"), CString("FW_BOLD"));
            }
        ASSERT_EQ(1, writer.grid.GridSaveFile(CString(path.c_str()), CString()));
    }
    Designer d("\"" + path + "\"");
    ASSERT_TRUE(d.started);
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND control = ChildById(d.Documents()[0], 923);
    ASSERT_NE(nullptr, control);
    ASSERT_TRUE(ClickIntoGrid(d, control, POINT{90, 40}));
    HWND nameBox = ChildById(d.Frame(), 5420);
    HWND sizeBox = ChildById(d.Frame(), 5421);
    ASSERT_NE(nullptr, nameBox);
    ASSERT_NE(nullptr, sizeBox);
    // The boxes belong to another process: their selections are read by
    // index ("12" is the seventh size; the name entry has the face's length).
    auto shown = [&] {
        const LRESULT name = ::SendMessageA(nameBox, CB_GETCURSEL, 0, 0);
        return ::SendMessageA(sizeBox, CB_GETCURSEL, 0, 0) == 6 && name >= 0 &&
               ::SendMessageA(nameBox, CB_GETLBTEXTLEN, static_cast<WPARAM>(name), 0) ==
                   static_cast<LRESULT>(face.size());
    };
    EXPECT_TRUE(WaitFor(shown, 5000));
    EXPECT_EQ(0, d.Close());
}

// A control that cannot be created (the library not registered) is
// reported and leaves no window; a driver whose control is gone answers
// nothing and touches nothing.
TEST_F(DesignerProgram, MissingControlIsReportedAndStaleDriversRefuse)
{
    {
        Reader reader;
        ASSERT_TRUE(reader.created);
        EXPECT_TRUE(reader.grid.CellSetValue(1, 1, CString("x")));
        reader.grid.Destroy();
        EXPECT_FALSE(reader.grid.CellSetValue(1, 1, CString("y")));
        EXPECT_EQ("", reader.grid.CellGetValue(1, 1).Str());
        EXPECT_EQ(nullptr, reader.grid.GetSafeHwnd());
    }
    ASSERT_EQ(0, RunAndWait("regsvr32.exe /s /u \"" + WinePath(KIVO_CONTROL_DLL) + "\""));
    Designer d;
    ASSERT_TRUE(d.started);
    HWND box = d.WaitForDialog();
    EXPECT_NE(nullptr, box);
    if (box != nullptr)
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    // The start cannot make its first document: the program ends.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    EXPECT_TRUE(TopWindows(d.pi.dwProcessId, "KivoDesignerChildFrame").empty());
    registered = RunAndWait("regsvr32.exe /s \"" + WinePath(KIVO_CONTROL_DLL) + "\"") == 0;
    EXPECT_TRUE(registered);
}

}  // namespace

// "/p" prints the template on the default printer and ends without showing a
// window. Runs under print_cups.sh (its PDF printer is the default); the
// suite's own run skips it.
TEST_F(DesignerProgram, PrintCupsSwitchPrintsTheTemplateAndEnds)
{
    if (!pdfreadback::CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    const std::string dir = kivotest::HostTempName("kivo_designer_print");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);
    // The printer names its PDF after the document and the job number, which
    // starts again with each scheduler: the name is the run's own (Wine's
    // process ids repeat between runs, its clock does not).
    const std::string path =
        WinePath((dir + "/kivo_designer_print" + std::to_string(::GetTickCount()) + ".kvx").c_str());
    {
        Reader writer;
        ASSERT_TRUE(writer.created);
        writer.grid.ColumnSetCount(4);
        writer.grid.RowSetCount(4);
        writer.grid.CellSetValue(1, 1, CString("DPRT"));
        writer.grid.CellSetValue(2, 2, CString("\xb1\xed\xb8\xf1"));   // "表格"
        ASSERT_EQ(1, writer.grid.GridSaveFile(CString(path.c_str()), CString()));
    }
    const std::vector<std::string> before = pdfreadback::PdfFiles();
    EXPECT_EQ(0, RunAndWait("\"" + WinePath(KIVO_DESIGNER_EXE) + "\" /p \"" + path + "\"", 120000));
    const std::string pdf = pdfreadback::WaitForPdf(before);
    ASSERT_FALSE(pdf.empty()) << "no new PDF in " << pdfreadback::PdfDir() << "\n"
                              << pdfreadback::RunHost(dir, "lpstat -W all -o; lpstat -t; ls -la " + pdfreadback::PdfDir());
    const std::string text = pdfreadback::RunHost(dir, "pdftotext -enc UTF-8 '" + pdf + "' -");
    EXPECT_NE(std::string::npos, text.find("DPRT")) << text;
    EXPECT_NE(std::string::npos, text.find("\xe8\xa1\xa8\xe6\xa0\xbc")) << text;   // UTF-8 "表格"

    // A file that is no template prints nothing: the designer says so and
    // ends.
    const std::string foreign = WinePath((dir + "/not_a_template.kvx").c_str());
    HANDLE h = ::CreateFileA(foreign.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    const char bytes[] = "NOPE this is some other program's file, long enough to have a header";
    DWORD written = 0;
    ::WriteFile(h, bytes, sizeof(bytes), &written, nullptr);
    ::CloseHandle(h);
    const std::vector<std::string> before2 = pdfreadback::PdfFiles();
    Designer d("/p \"" + foreign + "\"");
    ASSERT_TRUE(d.started);
    HWND box = d.WaitForDialog();
    ASSERT_NE(nullptr, box);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    ::Sleep(2000);
    EXPECT_EQ(before2.size(), pdfreadback::PdfFiles().size());
}

// "/p" on a template whose custom paper (30 x 30 mm) holds no cell under its
// 20 mm margins: the designer says why, prints nothing and ends.
TEST_F(DesignerProgram, PrintCupsSwitchRefusesAPaperThatHoldsNoCell)
{
    if (!pdfreadback::CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    const std::string dir = kivotest::HostTempName("kivo_designer_small_paper");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);
    const std::string path =
        WinePath((dir + "/kivo_small_paper" + std::to_string(::GetTickCount()) + ".kvx").c_str());
    {
        Reader writer;
        ASSERT_TRUE(writer.created);
        writer.grid.ColumnSetCount(6);
        writer.grid.RowSetCount(20);
        writer.grid.CellSetValue(1, 1, CString("SMALL"));
        ASSERT_EQ(1, writer.grid.PRTSetUserPaper(300, 300));
        ASSERT_EQ(1, writer.grid.GridSaveFile(CString(path.c_str()), CString()));
    }
    const std::vector<std::string> before = pdfreadback::PdfFiles();
    Designer d("/p \"" + path + "\"");
    ASSERT_TRUE(d.started);
    HWND box = d.WaitForDialog();
    ASSERT_NE(nullptr, box);
    wchar_t text[256] = {0};
    for (int i = 0; i < 40 && text[0] == 0; ++i) {
        ::GetDlgItemTextW(box, 0xFFFF, text, 255);
        if (text[0] == 0)
            ::Sleep(50);
    }
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    // "纸张减去页边距后放不下一个单元格,不能打印!"
    EXPECT_EQ(std::wstring(L"\x7eb8\x5f20\x51cf\x53bb\x9875\x8fb9\x8ddd\x540e\x653e\x4e0d\x4e0b\x4e00\x4e2a\x5355"
                           L"\x5143\x683c,\x4e0d\x80fd\x6253\x5370!"),
              std::wstring(text));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    ::Sleep(2000);
    EXPECT_EQ(before, pdfreadback::PdfFiles());
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(("Z:" + dir).c_str());
}

// "/p" on a 21 x 7 template whose four margins were written into the file as
// 2147483647 mm: read as 100 cm they leave the paper no cell, so the designer
// says why, prints nothing and ends. Written as -100 mm they are read as 0:
// every cell prints once, on the paper.
TEST_F(DesignerProgram, PrintCupsSwitchReadsATemplatesMarginsWithinThePageSetUp)
{
    if (!pdfreadback::CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    const std::string dir = kivotest::HostTempName("kivo_designer_margins");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);
    const std::string stem = dir + "/kivo_margins" + std::to_string(::GetTickCount());
    const std::string saved = WinePath((stem + ".kvx").c_str());
    {
        Reader writer;
        ASSERT_TRUE(writer.created);
        writer.grid.ColumnSetCount(7);
        writer.grid.RowSetCount(21);
        for (long r = 1; r <= 20; ++r)
            for (long c = 1; c <= 6; ++c)
                writer.grid.CellSetValue(r, c, CString(("D" + std::to_string(r) + "x" + std::to_string(c)).c_str()));
        ASSERT_EQ(1, writer.grid.GridSaveFile(CString(saved.c_str()), CString()));
    }
    std::vector<char> bytes;
    {
        HANDLE h = ::CreateFileA(saved.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        bytes.resize(::GetFileSize(h, nullptr));
        DWORD got = 0;
        ::ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
        ::CloseHandle(h);
    }
    // After the 71-byte header, section 1's marker and size, section 2's
    // marker, size and body, section 3's marker and size, and the 132 bytes
    // of its printer mode: the left, top, right and bottom margins.
    ASSERT_GT(bytes.size(), 81u);
    std::int32_t body = 0;
    std::memcpy(&body, bytes.data() + 77, 4);
    const size_t at = 81 + static_cast<size_t>(body) + 5 + 132;
    ASSERT_LT(at + 16, bytes.size());
    ASSERT_EQ(3, bytes[81 + static_cast<size_t>(body)]);
    auto withMargins = [&](std::int32_t margin, const char* name) {
        std::vector<char> patched = bytes;
        for (int i = 0; i < 4; ++i)
            std::memcpy(patched.data() + at + 4 * i, &margin, 4);
        const std::string path = WinePath((stem + name + ".kvx").c_str());
        HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(h, patched.data(), static_cast<DWORD>(patched.size()), &written, nullptr);
        ::CloseHandle(h);
        return path;
    };

    const std::string refused = withMargins(2147483647, "max");
    const std::vector<std::string> before = pdfreadback::PdfFiles();
    {
        Designer d("/p \"" + refused + "\"");
        ASSERT_TRUE(d.started);
        HWND box = d.WaitForDialog();
        ASSERT_NE(nullptr, box) << "the designer printed without a word";
        wchar_t text[256] = {0};
        for (int i = 0; i < 40 && text[0] == 0; ++i) {
            ::GetDlgItemTextW(box, 0xFFFF, text, 255);
            if (text[0] == 0)
                ::Sleep(50);
        }
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        // "纸张减去页边距后放不下一个单元格,不能打印!"
        EXPECT_EQ(std::wstring(L"\x7eb8\x5f20\x51cf\x53bb\x9875\x8fb9\x8ddd\x540e\x653e\x4e0d\x4e0b\x4e00\x4e2a\x5355"
                               L"\x5143\x683c,\x4e0d\x80fd\x6253\x5370!"),
                  std::wstring(text));
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    }
    ::Sleep(2000);
    EXPECT_EQ(before, pdfreadback::PdfFiles());

    const std::string below = withMargins(-100, "m100");
    const std::vector<std::string> before2 = pdfreadback::PdfFiles();
    EXPECT_EQ(0, RunAndWait("\"" + WinePath(KIVO_DESIGNER_EXE) + "\" /p \"" + below + "\"", 120000));
    const std::string pdf = pdfreadback::WaitForPdf(before2);
    ASSERT_FALSE(pdf.empty());
    const std::string text = pdfreadback::RunHost(dir, "pdftotext -bbox -enc UTF-8 '" + pdf + "' -");
    double width = 0, height = 0;
    const size_t page = text.find("<page ");
    ASSERT_NE(std::string::npos, page) << text;
    std::sscanf(text.c_str() + text.find("width=\"", page) + 7, "%lf", &width);
    std::sscanf(text.c_str() + text.find("height=\"", page) + 8, "%lf", &height);
    for (long r = 1; r <= 20; ++r) {
        for (long c = 1; c <= 6; ++c) {
            const std::string word = ">D" + std::to_string(r) + "x" + std::to_string(c) + "<";
            const size_t found = text.find(word);
            ASSERT_NE(std::string::npos, found) << word;
            EXPECT_EQ(std::string::npos, text.find(word, found + 1)) << word << " twice";
            const size_t tag = text.rfind("<word ", found);
            double xMin = -1, yMin = -1, xMax = 1e9, yMax = 1e9;
            std::sscanf(text.c_str() + tag, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &xMin, &yMin,
                        &xMax, &yMax);
            EXPECT_TRUE(xMin >= 0 && yMin >= 0 && xMax <= width && yMax <= height)
                << word << " at " << xMin << "," << yMin << " of " << width << " x " << height;
        }
    }
    ::DeleteFileA(("Z:" + pdf).c_str());
    for (const char* name : {"", "max", "m100"})
        ::DeleteFileA(WinePath((stem + name + ".kvx").c_str()).c_str());
    ::DeleteFileA(("Z:" + dir + "/host_out.txt").c_str());
    ::RemoveDirectoryA(("Z:" + dir).c_str());
}

// "/p" on a 21 x 7 template whose stored printer mode was written with a
// scale of 1, which no page set-up shows, or with a paper the printer does
// not list (30000): both are read as the printer's own, so every cell prints
// once, on as many pages as the pop-up preview of the same file shows, each
// page's number in its footer.
TEST_F(DesignerProgram, PrintCupsSwitchReadsAStoredScaleAndAnUnlistedPaperAsThePrintersOwn)
{
    if (!pdfreadback::CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    const std::string dir = kivotest::HostTempName("kivo_designer_mode");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);
    const std::string stem = dir + "/kivo_mode" + std::to_string(::GetTickCount());
    {
        Reader writer;
        ASSERT_TRUE(writer.created);
        writer.grid.ColumnSetCount(7);
        writer.grid.RowSetCount(21);
        for (long r = 1; r <= 20; ++r)
            for (long c = 1; c <= 6; ++c)
                writer.grid.CellSetValue(r, c, CString(("P" + std::to_string(r) + "x" + std::to_string(c)).c_str()));
        writer.grid.PRTSetFooterCenter(CString("&[页码]"));
        writer.grid.PRTSetFooterFont(2, CString("<font fontname = \"Arial\" fontsize = \"40\" ></font>"));
        writer.grid.PRTSetPrintFixedRow(0);
        writer.grid.PRTSetPrintFixedCol(0);
        ASSERT_EQ(1, writer.grid.GridSaveFile(CString(WinePath((stem + ".kvx").c_str()).c_str()), CString()));
    }
    const std::vector<char> saved = templatebytes::Read(stem + ".kvx");
    ASSERT_NE(0u, templatebytes::PrinterModeOffset(saved));
    struct Case {
        const char* name;
        size_t field;
        std::int16_t value;
    } cases[] = {{"scale1", templatebytes::kModeScale, 1}, {"paper30000", templatebytes::kModePaper, 30000}};
    for (const Case& c : cases) {
        std::vector<char> bytes = saved;
        templatebytes::SetModeField(bytes, c.field, c.value);
        const std::string file = stem + c.name + ".kvx";
        ASSERT_TRUE(templatebytes::Write(file, bytes)) << c.name;
        const std::string path = WinePath(file.c_str());

        // The preview of the same file in a control of this process, gone
        // before the designer runs (a window of a thread that does not pump
        // would hold up the designer's broadcasts).
        int previewed = -1;
        {
            Reader reader;
            ASSERT_TRUE(reader.created);
            ASSERT_EQ(1, reader.grid.GridOpenFile(CString(path.c_str()), CString())) << c.name;
            ASSERT_EQ(1, reader.grid.PRTPopupPreview()) << c.name;
            HWND host = nullptr;
            previewpages::WaitUntil(
                [&] { return (host = previewpages::PopupHost(::GetCurrentProcessId())) != nullptr; }, Pump, 10000);
            Pump(1500);
            previewed = host != nullptr ? previewpages::Count(host, Pump) : -1;
            reader.grid.PRTCloseView();
            Pump(200);
        }

        const std::vector<std::string> before = pdfreadback::PdfFiles();
        EXPECT_EQ(0, RunAndWait("\"" + WinePath(KIVO_DESIGNER_EXE) + "\" /p \"" + path + "\"", 120000)) << c.name;
        const std::string pdf = pdfreadback::WaitForPdf(before);
        ASSERT_FALSE(pdf.empty()) << c.name;
        const std::string info = pdfreadback::RunHost(dir, "pdfinfo '" + pdf + "'");
        const size_t at = info.find("Pages:");
        const int pages = at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
        EXPECT_EQ(previewed, pages) << c.name;
        std::map<std::string, int> seen;
        std::istringstream words(pdfreadback::RunHost(dir, "pdftotext -enc UTF-8 '" + pdf + "' -"));
        for (std::string w; words >> w;)
            ++seen[w];
        for (long r = 1; r <= 20; ++r)
            for (long col = 1; col <= 6; ++col)
                EXPECT_EQ(1, seen["P" + std::to_string(r) + "x" + std::to_string(col)]) << c.name << " " << r << "," << col;
        for (int p = 1; p <= pages; ++p)
            EXPECT_EQ(1, seen[std::to_string(p)]) << c.name << ": the footer of page " << p;
        ::DeleteFileA(("Z:" + pdf).c_str());
        ::DeleteFileA(("Z:" + file).c_str());
    }
    ::DeleteFileA(("Z:" + stem + ".kvx").c_str());
    ::DeleteFileA(("Z:" + dir + "/host_out.txt").c_str());
    ::RemoveDirectoryA(("Z:" + dir).c_str());
}
