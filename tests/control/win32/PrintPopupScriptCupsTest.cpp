// The print and preview roads of a control made by Wine's script host, which
// has no window (print_cups.sh's PDF printer is the printer; the suite's own
// run skips the test): printpopup.vbs opens the pop-up preview and waits in
// a box while this test presses the preview's buttons with real clicks. Its
// 打印 makes a job of as many pages as the preview shows, its 页面设置 opens
// the dialog over the preview, and the dialog's choice (turned paper) reaches
// both the preview and the next job.
#include "ComTestSupport.h"
#include "PdfReadBack.h"
#include "PreviewPages.h"
#include "common/win32/ProcessWindows.h"
#include "tests/common/HostTemp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace comtest;
using namespace pdfreadback;

namespace {

void Pause(DWORD ms)
{
    ::Sleep(ms);
}

void ClickAt(HWND wnd, POINT client)
{
    ::ClientToScreen(wnd, &client);
    INPUT input[3] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dx = ::MulDiv(client.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input[0].mi.dy = ::MulDiv(client.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].type = INPUT_MOUSE;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input[0], sizeof(INPUT));
    ::Sleep(60);
    ::SendInput(2, &input[1], sizeof(INPUT));
    ::Sleep(250);
}

void Click(HWND control)
{
    RECT rc;
    ::GetClientRect(control, &rc);
    ClickAt(control, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

// The page set-up dialog ("页面设置") when it is shown.
HWND SetupDialog()
{
    HWND dialog = ::FindWindowW(L"#32770", L"\x9875\x9762\x8bbe\x7f6e");
    return dialog != nullptr && ::IsWindowVisible(dialog) ? dialog : nullptr;
}

// The page of the set-up dialog that holds control id.
HWND PageWith(HWND dialog, int id)
{
    for (HWND child = ::FindWindowExW(dialog, nullptr, L"#32770", nullptr); child != nullptr;
         child = ::FindWindowExW(dialog, child, L"#32770", nullptr)) {
        if (::GetDlgItem(child, id) != nullptr)
            return child;
    }
    return nullptr;
}

// The PDF the printer makes after `before`; "" when none has begun within
// ms (a button that makes no job), else once it is complete.
std::string NewPdf(const std::vector<std::string>& before, DWORD ms)
{
    const bool begun = previewpages::WaitUntil([&] { return PdfFiles().size() > before.size(); }, Pause, ms);
    return begun ? WaitForPdf(before) : std::string();
}

// Page 1 as it reads (its rotation applied): landscape when wider than high.
bool FirstPageTurned(const std::string& dir, const std::string& pdf)
{
    const std::string info = RunHost(dir, "pdfinfo '" + pdf + "'");
    const size_t size = info.find("Page size:");
    const size_t rot = info.find("Page rot:");
    if (size == std::string::npos || rot == std::string::npos)
        return false;
    double w = 0, h = 0;
    int rotation = 0;
    std::sscanf(info.c_str() + size + 10, "%lf x %lf", &w, &h);
    std::sscanf(info.c_str() + rot + 9, "%d", &rotation);
    return rotation % 180 == 0 ? w > h : h > w;
}

}  // namespace

TEST(PrintCupsScript, PopupPreviewButtonsWorkForTheScriptHostsControl)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    const std::string dir = kivotest::HostTempName("kivo_popup_script");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);
    const std::string name = "popup" + std::to_string(::GetTickCount());
    const std::wstring path = WinePath((dir + "/" + name + ".kvx").c_str());

    // The page set-up the script opens from its control (PRTPageSetup) is
    // cancelled by a user on another thread.
    std::atomic<bool> stop{false};
    std::atomic<bool> setupSeen{false};
    std::thread setupUser([&] {
        HWND dialog = nullptr;
        if (!previewpages::WaitUntil([&] { return stop || (dialog = SetupDialog()) != nullptr; }, Pause, 120000) ||
            dialog == nullptr)
            return;
        setupSeen = true;
        Pause(300);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });

    std::vector<std::string> problems;
    std::vector<std::string> pdfs;
    std::vector<std::string> beforeLast;
    int portraitPages = -1, turnedPages = -1;
    bool worked = false;
    auto onBox = [&](HWND box) {
        if (BoxText(box).find(L"KIVOWAIT") == std::wstring::npos)
            return false;
        if (worked)
            return true;
        worked = true;
        DWORD pid = 0;
        ::GetWindowThreadProcessId(box, &pid);
        // The box out of the preview's way, in the screen's corner.
        ::SetWindowPos(box, HWND_BOTTOM, 0, ::GetSystemMetrics(SM_CYSCREEN) - 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        HWND host = nullptr;
        previewpages::WaitUntil([&] { return (host = previewpages::PopupHost(pid)) != nullptr; }, Pause, 10000);
        HWND bar = host != nullptr ? previewpages::ChildOfClass(host, "KivoPreviewBar") : nullptr;
        if (bar == nullptr || !previewpages::WaitUntil([&] { return ::IsWindowVisible(bar) != FALSE; }, Pause, 10000)) {
            problems.push_back("no pop-up preview with its bar");
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            return true;
        }
        portraitPages = previewpages::Count(host, Pause);

        // 打印: a job of the preview's pages.
        std::vector<std::string> before = PdfFiles();
        Click(::GetDlgItem(bar, 233));
        pdfs.push_back(NewPdf(before, 60000));

        // 页面设置: the dialog over the preview; the paper turned, OK.
        Click(::GetDlgItem(bar, 238));
        HWND dialog = nullptr;
        if (previewpages::WaitUntil([&] { return (dialog = SetupDialog()) != nullptr; }, Pause, 20000)) {
            if (::GetWindow(dialog, GW_OWNER) != host)
                problems.push_back("the page set-up does not belong to the preview");
            HWND page = PageWith(dialog, 257);
            if (page != nullptr)
                Click(::GetDlgItem(page, 257));   // 横向
            else
                problems.push_back("no orientation buttons");
            Click(::GetDlgItem(dialog, IDOK));
            if (!previewpages::WaitUntil([] { return SetupDialog() == nullptr; }, Pause, 10000))
                problems.push_back("the page set-up did not close");
            Pause(500);
            turnedPages = previewpages::Count(host, Pause);
            before = PdfFiles();
            Click(::GetDlgItem(bar, 233));
            pdfs.push_back(NewPdf(before, 60000));
        } else {
            problems.push_back("页面设置 opened no dialog");
        }
        Click(::GetDlgItem(bar, 239));   // 关闭
        if (!previewpages::WaitUntil([&] { return previewpages::PopupHost(pid) == nullptr; }, Pause, 10000))
            problems.push_back("关闭 left the preview open");
        beforeLast = PdfFiles();
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    };
    std::string output;
    const int code = comtest::Run(L"cscript.exe //nologo \"" + TestFile("printpopup.vbs") + L"\" \"" + path + L"\"",
                                  &output, 600000, onBox);
    stop = true;
    setupUser.join();
    // The script's own PRTPrint after the preview: on the turned paper.
    const std::string last = worked ? NewPdf(beforeLast, 60000) : std::string();
    if (!last.empty()) {
        EXPECT_TRUE(FirstPageTurned(dir, last));
        pdfs.push_back(last);
    }
    EXPECT_EQ(0, code) << output;
    EXPECT_TRUE(worked) << output;
    EXPECT_TRUE(setupSeen) << "PRTPageSetup opened no dialog\n" << output;
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
    for (const char* line : {"save 1", "preview 0", "pagesetup 0", "popup 1", "closeview 0", "popup again 1",
                             "closeview 1", "print -1", "done"})
        EXPECT_NE(std::string::npos, output.find(line)) << line << "\n" << output;
    ASSERT_EQ(3u, pdfs.size()) << output;
    ASSERT_FALSE(pdfs[0].empty()) << "打印 made no job";
    ASSERT_FALSE(pdfs[1].empty()) << "打印 made no job after the page set-up";
    EXPECT_EQ(portraitPages, PageCount(dir, pdfs[0]));
    EXPECT_EQ(turnedPages, PageCount(dir, pdfs[1]));
    EXPECT_GT(turnedPages, portraitPages) << "the turned paper did not reach the preview";
    EXPECT_FALSE(FirstPageTurned(dir, pdfs[0]));
    EXPECT_TRUE(FirstPageTurned(dir, pdfs[1]));
    const std::string text = RunHost(dir, "pdftotext -enc UTF-8 '" + pdfs[1] + "' -");
    EXPECT_NE(std::string::npos, text.find("ROW60")) << text;
    for (const std::string& pdf : pdfs)
        ::DeleteFileA(("Z:" + pdf).c_str());
    ::DeleteFileW(path.c_str());
    ::DeleteFileA(("Z:" + dir + "/host_out.txt").c_str());
    ::RemoveDirectoryA(("Z:" + dir).c_str());
}
