// The workbook bridge under Wine against the stand-in spreadsheet server,
// a local server of its own process (tests/document/standin/win32/),
// registered as "Excel.Application" for these tests only: a round trip
// through a saved workbook, the picture's temporary file, the message when
// no server is registered, and the window messages handled meanwhile while
// the window owning the grid stays disabled.
#include "cells/InPlaceEditHooks.h"
#include "document/ExcelBridge.h"
#include "grid/GridCellBase.h"
#include "grid/GridCtrl.h"
#include "grid/win32/GridWineTestUtil.h"
#include "tests/common/win32/ProcessWindows.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Maps each byte to the wide character of the same value, which leaves ASCII paths such as the
// ones built here unchanged.
std::wstring Wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// Starts the command line and waits up to 30 seconds for the process to end. Returns -1 when the
// process cannot be started; otherwise returns its exit code. A process still running at the
// timeout reports STILL_ACTIVE, which is nonzero, so the SetUp assertion fails.
int RunWait(const std::wstring& commandLine)
{
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into the command-line buffer, so it gets a writable copy and not
    // the caller's string.
    std::wstring cmd = commandLine;
    if (!::CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    ::WaitForSingleObject(pi.hProcess, 30000);
    // Stays -1 if GetExitCodeProcess fails, so a failure cannot be read as success.
    DWORD code = static_cast<DWORD>(-1);
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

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

// Counts the timer and paint messages a small child window receives, and
// whether the window owning the grid was enabled at any of them.
struct Watcher {
    // Shared between the window procedure and the test body, which resets them before each phase
    // it measures.
    static std::atomic<int> timers, paints, enabledSeen;
    // Stays null until the test sets it after creating the window. IsWindowEnabled(nullptr) is
    // false, so messages before then never count as enabled.
    static HWND owner;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_TIMER) {
            ++timers;
            // Any message that arrives while the owner is enabled is counted. The test expects
            // zero, so the owner must stay disabled for every timer tick and paint during the
            // transfer.
            if (::IsWindowEnabled(owner))
                ++enabledSeen;
            ::InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        if (msg == WM_PAINT) {
            ++paints;
            if (::IsWindowEnabled(owner))
                ++enabledSeen;
            // BeginPaint and EndPaint validate the update region. Without them, WM_PAINT would be
            // sent again and again.
            PAINTSTRUCT ps;
            ::BeginPaint(hwnd, &ps);
            ::EndPaint(hwnd, &ps);
            return 0;
        }
        return ::DefWindowProcW(hwnd, msg, wp, lp);
    }
};
std::atomic<int> Watcher::timers(0), Watcher::paints(0), Watcher::enabledSeen(0);
HWND Watcher::owner = nullptr;

std::string Box(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// What decides whether a window can be painted: its own state and its
// parent's, the part of it the screen shows, what waits in the queue and
// the top-level windows above it.
std::string WhyNotPainted(HWND watcher, HWND host)
{
    RECT r;
    std::string text = "watcher visible " + std::to_string(::IsWindowVisible(watcher)) + ", host visible " +
                       std::to_string(::IsWindowVisible(host)) + " iconic " + std::to_string(::IsIconic(host)) +
                       " enabled " + std::to_string(::IsWindowEnabled(host));
    ::GetWindowRect(host, &r);
    text += ", host " + Box(r);
    ::GetWindowRect(watcher, &r);
    text += ", watcher " + Box(r);
    // FALSE asks only for the pending update rectangle and does not erase it, so this diagnostic
    // does not change what it reports.
    text += ::GetUpdateRect(watcher, &r, FALSE) ? ", update " + Box(r) : ", nothing to update";
    HDC dc = ::GetDC(watcher);
    HRGN shown = ::CreateRectRgn(0, 0, 0, 0);
    // SYSRGN gives the part of the window the screen shows, in screen coordinates. The returned
    // value is 1 for a region, 0 for none and -1 on error.
    const int got = ::GetRandomRgn(dc, shown, SYSRGN);
    ::GetRgnBox(shown, &r);
    text += ", shown " + std::to_string(got) + " " + Box(r);
    ::DeleteObject(shown);
    ::ReleaseDC(watcher, dc);
    MSG msg;
    // PM_NOREMOVE only looks at the queue, so a waiting WM_QUIT stays there for whoever pumps
    // next.
    text += ", quit waiting " + std::to_string(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    // The high word holds the kinds of input currently waiting in the queue.
    text += ", queue " + std::to_string(HIWORD(::GetQueueStatus(QS_ALLINPUT)));
    text += ", screen " + std::to_string(::GetSystemMetrics(SM_CXVIRTUALSCREEN)) + "x" +
            std::to_string(::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    text += ", foreground " + std::to_string(::GetForegroundWindow() == host) + ", this pid " +
            std::to_string(::GetCurrentProcessId()) + "\ntop-level windows shown, topmost first:\n";
    for (HWND window : testproc::VisibleTopWindows(0)) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(window, &pid);
        ::GetWindowRect(window, &r);
        text += "  " + testproc::Describe(window) + " " + Box(r) + " pid " + std::to_string(pid) +
                ((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) ? " topmost" : "") + "\n";
    }
    return text;
}

class ExcelBridgeWineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallInPlaceEditHooks();
        // The folder name includes the process id, so concurrent runs do not share logs, workbooks
        // or picture files.
        m_dir = "C:\\kivo_xl_wine_" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_dir.c_str(), nullptr);
        m_log = m_dir + "\\calls.log";
        ASSERT_EQ(0, RunWait(L"\"" + Wide(KIVO_STANDIN_EXE) + L"\" /regserver \"" + Wide(m_log) + L"\""));
        host = new CWnd;
        // The visible top-level window is the parent of every grid and of the watcher, and it is
        // the owner whose enabled state is checked.
        ASSERT_TRUE(gridwine::ShowTopLevel(host, "KivoExcelBridgeHost", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                           CRect(40, 40, 640, 440)));
    }
    void TearDown() override
    {
        // Runs even after a failed test, so the registration never outlives the fixture.
        RunWait(L"\"" + Wide(KIVO_STANDIN_EXE) + L"\" /unregserver");
        delete host;
        // Gives the destroyed window's remaining messages a short pump before the files are
        // removed.
        gridwine::PumpFor(20);
        // These are the only names the tests create. The directory removal below succeeds only
        // when the folder is empty.
        for (const char* name : {"calls.log", "sheet.book", "0", "1"})
            ::DeleteFileA((m_dir + "\\" + name).c_str());
        ::RemoveDirectoryA(m_dir.c_str());
    }

    std::string m_dir;
    std::string m_log;
    CWnd* host = nullptr;
};

TEST_F(ExcelBridgeWineTest, RoundTripThroughTheServer)
{
    CGridCtrl grid;
    gridwine::LayOut(grid, 6, 5, 22, 40, 70);
    ASSERT_TRUE(grid.Create(CRect(0, 0, 400, 200), host, 81, WS_CHILD | WS_VISIBLE));
    grid.SetCellText(1, 1, "\xD6\xD0\xCE\xC4\xB1\xED\xB8\xF1");   // 中文表格
    grid.SetCellValue(1, 2, 12.5);
    // B1 is grid cell (1, 2), holding 12.5, so the formula at B2 evaluates to 25. The import
    // checks that value further down.
    ASSERT_TRUE(grid.SetCellFormula(2, 2, "=B1*2"));
    grid.SetCellText(3, 1, "\xBA\xCF\xB2\xA2");   // 合并
    // Grid rows 3 to 4 and columns 1 to 2 become workbook range A3:B4, which the log check below
    // expects.
    grid.MergeCells(3, 1, 4, 2);
    grid.SetColumnWidth(2, 96);
    grid.SetRowHeight(2, 40);
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    grid.GetCell(1, 1)->SetFont(&lf);
    const BYTE bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                        1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        0, 0, 255, 0};
    // The first picture added gets index 0. Index 0 is also the name of the user file written next
    // to the workbook.
    ASSERT_EQ(0, grid.GetPictureList().AddPictureData(bmp, sizeof bmp));
    ASSERT_TRUE(grid.SetCellType(1, 4, 12));
    // A user's file named after the picture index in the target folder.
    { std::ofstream(m_dir + "\\0") << "user data"; }

    // A child window that counts timer and paint messages during the transfer.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Watcher::Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KivoExcelBridgeWatcher";
    ::RegisterClassW(&wc);
    // Reset before the window exists, so the first paint it gets can be awaited below.
    Watcher::paints = 0;
    HWND watcher = ::CreateWindowW(L"KivoExcelBridgeWatcher", L"", WS_CHILD | WS_VISIBLE, 0, 300, 50, 50,
                                   host->GetSafeHwnd(), nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(watcher != nullptr);
    Watcher::owner = host->GetSafeHwnd();
    // The watcher has been painted once before the transfer counts its
    // paints: one it never got would be no fault of the transfer's.
    ASSERT_TRUE(gridwine::PumpUntil([] { return Watcher::paints.load() > 0; }, 5000))
        << "the watcher is never painted: " << WhyNotPainted(watcher, host->GetSafeHwnd());
    // Drains the paints left over from showing the window, so the counters reset next count only
    // what happens during the transfer.
    gridwine::PumpFor(50);
    Watcher::timers = 0;
    Watcher::paints = 0;
    Watcher::enabledSeen = 0;
    ::SetTimer(watcher, 1, 1, nullptr);

    const std::string book = m_dir + "\\sheet.book";
    // Returns 1 on success. On failure the server's log is printed to show how far the calls got.
    ASSERT_EQ(1, ExportExcelViaAutomation(grid, book.c_str(), "")) << ReadAll(m_log);
    ::KillTimer(watcher, 1);
    EXPECT_GT(Watcher::timers.load(), 0);
    EXPECT_GT(Watcher::paints.load(), 0) << WhyNotPainted(watcher, host->GetSafeHwnd());
    EXPECT_EQ(0, Watcher::enabledSeen.load());
    // The owner, disabled throughout the transfer, must be enabled again once the call returns.
    EXPECT_TRUE(::IsWindowEnabled(host->GetSafeHwnd()));
    EXPECT_FALSE(grid.IsProgressShown());
    ::DestroyWindow(watcher);

    // The calls crossed to the server's process, which logged them.
    gridwine::PumpFor(300);
    const std::string log = ReadAll(m_log);
    // The multibyte text must reach the server byte for byte, written as A1's FormulaR1C1.
    EXPECT_NE(std::string::npos, log.find("put Range(A1).FormulaR1C1 s:\xD6\xD0\xCE\xC4\xB1\xED\xB8\xF1")) << log;
    EXPECT_NE(std::string::npos, log.find("call Range(A3:B4).Merge(b:0)")) << log;
    EXPECT_EQ(std::string::npos, log.find("REFUSED")) << log;
    const size_t picture = log.find("AddPicture(s:");
    ASSERT_NE(std::string::npos, picture) << log;
    // If the line has no newline, find gives npos and substr clamps, so the rest of the log is
    // taken.
    const std::string pictureLine = log.substr(picture, log.find('\n', picture) - picture);
    // The picture's temporary file must not be placed in the workbook's folder. The next two
    // checks confirm that the user's file "0" is untouched and that no "1" was created there.
    EXPECT_EQ(std::string::npos, pictureLine.find(m_dir)) << pictureLine;
    EXPECT_EQ("user data", ReadAll(m_dir + "\\0"));
    EXPECT_FALSE(Exists(m_dir + "\\1"));

    CGridCtrl back;
    // Starts at 2 by 2, so the row and column checks show that the import resized it to the
    // workbook's 6 by 5.
    gridwine::LayOut(back, 2, 2, 22, 40, 70);
    ASSERT_TRUE(back.Create(CRect(0, 200, 400, 380), host, 82, WS_CHILD | WS_VISIBLE));
    ASSERT_EQ(1, ImportExcelViaAutomation(back, book.c_str(), "", 1));
    EXPECT_EQ(6, back.GetRowCount());
    EXPECT_EQ(5, back.GetColumnCount());
    EXPECT_STREQ("\xD6\xD0\xCE\xC4\xB1\xED\xB8\xF1", back.GetCellText(1, 1));
    EXPECT_DOUBLE_EQ(12.5, back.GetCell(1, 2)->GetValue());
    EXPECT_STREQ("=B1*2", back.GetCellFormula(2, 2));
    EXPECT_STREQ("25", back.GetCellText(2, 2));
    int r1, c1, r2, c2;
    ASSERT_TRUE(back.GetMergeRange(4, 2, r1, c1, r2, c2));
    EXPECT_EQ(3, r1);
    EXPECT_EQ(1, c1);
    EXPECT_EQ(4, r2);
    EXPECT_EQ(2, c2);
    EXPECT_STREQ("\xBA\xCF\xB2\xA2", back.GetCellText(3, 1));
    EXPECT_STREQ("Arial", back.GetCell(1, 1)->GetFont()->lfFaceName);
    // lfHeight was set to -16. Only the size is compared, because the imported font may express it
    // with either sign.
    EXPECT_EQ(16, std::abs(static_cast<int>(back.GetCell(1, 1)->GetFont()->lfHeight)));
    EXPECT_EQ(FW_BOLD, back.GetCell(1, 1)->GetFont()->lfWeight);
    EXPECT_NEAR(96, back.GetColumnWidth(2), 1);
    EXPECT_NEAR(40, back.GetRowHeight(2), 2);
    // Column 1 was never resized, so it is compared with the 70 passed to LayOut.
    EXPECT_NEAR(70, back.GetColumnWidth(1), 6);
    // Both grids are destroyed before TearDown deletes the host that is their parent.
    back.DestroyWindow();
    grid.DestroyWindow();
}

TEST_F(ExcelBridgeWineTest, UnregisteredServerShowsTheMessage)
{
    // Removes the registration made in SetUp, so creating the server fails in both cases.
    RunWait(L"\"" + Wide(KIVO_STANDIN_EXE) + L"\" /unregserver");
    CGridCtrl grid;
    gridwine::LayOut(grid, 3, 3, 22, 40, 70);
    ASSERT_TRUE(grid.Create(CRect(0, 0, 300, 200), host, 83, WS_CHILD | WS_VISIBLE));
    { std::ofstream(m_dir + "\\sheet.book") << "KIVOSTANDINBOOK 1\n"; }
    struct Case {
        bool import;
        const char* text;
    } cases[] = {
        {false, "\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8" "EXCEL\xCA\xB5\xC0\xFD"},
        {true, "\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8" "EXCEL\xCA\xB5\xC0\xFD!"},
    };
    for (const Case& c : cases) {
        // Each case gets its own flag and text, so a box from the first case cannot satisfy the
        // second.
        std::atomic<bool> stop(false);
        std::string seen;
        // Every box that comes up is closed until the call has answered (a
        // box closed too early, or one more, must not leave the call
        // waiting); the first text read is the one the call showed.
        std::thread closer([&]() {
            while (!stop) {
                // Message boxes use the system dialog class, so any box the call shows is found by
                // that class alone.
                HWND box = ::FindWindowA("#32770", nullptr);
                if (box != nullptr) {
                    ::Sleep(300);   // the box fills its text once shown
                    char text[256] = {};
                    ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                    if (seen.empty())
                        seen = text;
                    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                    ::Sleep(300);
                    continue;
                }
                ::Sleep(50);
            }
        });
        const short result = c.import
                                 ? ImportExcelViaAutomation(grid, (m_dir + "\\sheet.book").c_str(), "", 1)
                                 : ExportExcelViaAutomation(grid, (m_dir + "\\sheet.book").c_str(), "");
        // The flag is set only after the call has returned, so every box the call showed has been
        // closed by then.
        stop = true;
        closer.join();
        EXPECT_EQ(0, result) << c.import;
        EXPECT_EQ(c.text, seen) << c.import;
        // A failed call, import or export, must leave the grid's 3 rows as they were.
        EXPECT_EQ(3, grid.GetRowCount());
    }
    grid.DestroyWindow();
}

}  // namespace
