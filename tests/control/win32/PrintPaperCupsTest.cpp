// Paper holds what the screen shows, on print_cups.sh's PDF printer (the
// tests skip in the suite's own run): merged blocks cut by page breaks keep
// their labels whole on every page, titles that leave no room for data are
// refused, wrapped text fitted to its row on the screen is whole on paper,
// cells never print over the margins, each control prints with its own
// settings, and a printer held by another program is said to be busy.
#include "ContainerHost.h"
#include "PdfReadBack.h"
#include "PreviewPages.h"
#include "TemplateBytes.h"
#include "tests/common/HostTemp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cwchar>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace comtest;
using namespace pdfreadback;

namespace {

// A member of the control by its name.
LONG Call(IDispatch* ctl, const wchar_t* name, std::vector<VARIANT> args = {}, std::wstring* text = nullptr)
{
    DISPID id = 0;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    if (FAILED(ctl->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
        ADD_FAILURE() << "no member named " << std::string(name, name + wcslen(name));
        for (VARIANT& v : args)
            ::VariantClear(&v);
        return -999;
    }
    return CallMethod(ctl, id, std::move(args), text);
}

// A control of a fresh host, as IDispatch.
IDispatch* NewControl(AxHost& ax)
{
    ax.Place(0, 0, 500, 400);
    IDispatch* ctl = nullptr;
    if (ax.control == nullptr || ax.control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ctl)) != S_OK)
        return nullptr;
    return ctl;
}

// Closes the message boxes that stand while it lives and keeps their texts.
class BoxCloser {
public:
    BoxCloser()
        : m_thread([this]() {
              while (!m_stop) {
                  HWND box = ::FindWindowA("#32770", nullptr);
                  if (box != nullptr) {
                      wchar_t text[256] = {0};
                      for (int i = 0; i < 40 && text[0] == 0; ++i) {
                          ::GetDlgItemTextW(box, 0xFFFF, text, 255);
                          if (text[0] == 0)
                              ::Sleep(50);
                      }
                      m_texts.push_back(text);
                      ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                      ::Sleep(300);
                  }
                  ::Sleep(50);
              }
          })
    {
    }
    ~BoxCloser() { Stop(); }
    std::vector<std::wstring> Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_texts;
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::wstring> m_texts;
    std::thread m_thread;
};

// A folder of this run for the readers' output, removed with its files.
struct RunFolder {
    std::string dir = kivotest::HostTempName("kivo_paper_wine");
    std::vector<std::string> files;
    RunFolder() { ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr); }
    ~RunFolder()
    {
        files.push_back("host_out.txt");
        for (const std::string& f : files)
            ::DeleteFileA(("Z:" + dir + "/" + f).c_str());
        ::RemoveDirectoryA(("Z:" + dir).c_str());
    }
};

// Prints the control under a document name unique to this run (the
// template is saved under it first) and answers PRTPrint's result and the
// PDF made ("" when none came).
LONG PrintToPdf(IDispatch* ctl, RunFolder& folder, const std::string& stem, std::string& pdf)
{
    const std::string name = stem + std::to_string(::GetTickCount()) + "p" + std::to_string(::GetCurrentProcessId());
    folder.files.push_back(name + ".kvx");
    const std::wstring path = WinePath((folder.dir + "/" + name + ".kvx").c_str());
    EXPECT_EQ(1, Call(ctl, L"GridSaveFile", {Text(path.c_str()), Text(L"")}));
    const std::vector<std::string> before = PdfFiles();
    const LONG answer = Call(ctl, L"PRTPrint");
    pdf = answer != 0 ? WaitForPdf(before) : std::string();
    // KIVO_KEEP_PDF names a folder that keeps a copy to look at.
    const char* keep = std::getenv("KIVO_KEEP_PDF");
    if (!pdf.empty() && keep != nullptr && *keep != '\0')
        ::CopyFileA(("Z:" + pdf).c_str(), ("Z:" + std::string(keep) + "/" + stem + ".pdf").c_str(), FALSE);
    return answer;
}

// The default 20 mm margins in points, less a little for the glyphs' boxes.
const double kMargin = 20 / 25.4 * 72 - 2;

bool InsideMargins(const PageWords& page, const Word& w)
{
    return w.xMin >= kMargin && w.yMin >= kMargin && w.xMax <= page.width - kMargin &&
           w.yMax <= page.height - kMargin;
}

// "重复打印的标题行或标题列占满了页面,放不下数据,不能打印!"
const wchar_t kTitlesRefused[] = L"\x91cd\x590d\x6253\x5370\x7684\x6807\x9898\x884c\x6216\x6807\x9898\x5217\x5360"
                                 L"\x6ee1\x4e86\x9875\x9762,\x653e\x4e0d\x4e0b\x6570\x636e,\x4e0d\x80fd\x6253\x5370!";
// "打印机正忙或无法开始打印,请稍后再试!"
const wchar_t kPrinterBusy[] =
    L"\x6253\x5370\x673a\x6b63\x5fd9\x6216\x65e0\x6cd5\x5f00\x59cb\x6253\x5370,\x8bf7\x7a0d\x540e\x518d\x8bd5!";

// Runs this thread's windows for ms.
void PumpFor(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(10);
    } while (::GetTickCount() - start < ms);
}

// The pages the control's pop-up preview shows (closed again); -1 when it
// does not open. The sheet's footer shows each page's number.
int PreviewPages(IDispatch* ctl)
{
    if (Call(ctl, L"PRTPopupPreview") != 1)
        return -1;
    HWND host = nullptr;
    previewpages::WaitUntil([&] { return (host = previewpages::PopupHost(::GetCurrentProcessId())) != nullptr; },
                            PumpFor, 10000);
    PumpFor(1500);   // the opening growth of the frame
    const int pages = host != nullptr ? previewpages::Count(host, PumpFor) : -1;
    Call(ctl, L"PRTCloseView");
    PumpFor(200);
    return pages;
}

// "&[页码]": every page's footer its number, large, so that the pages tell
// apart at the preview's scale.
const wchar_t kPageNumberField[] = L"&[\x9875\x7801]";
void NumberThePages(IDispatch* ctl)
{
    Call(ctl, L"PRTSetFooterCenter", {Text(kPageNumberField)});
    Call(ctl, L"PRTSetFooterFont", {Short(2), Text(L"<font fontname = \"Arial\" fontsize = \"40\" ></font>")});
}

// "纸张减去页边距后放不下一个单元格,不能打印!" and "...,不能预览!"
const std::wstring kPaperRefused = L"\x7eb8\x5f20\x51cf\x53bb\x9875\x8fb9\x8ddd\x540e\x653e\x4e0d\x4e0b\x4e00\x4e2a"
                                   L"\x5355\x5143\x683c,\x4e0d\x80fd";

// Where a template's six int32 margins and distances begin: after the 132
// bytes of its printer mode.
size_t MarginsOffset(const std::vector<char>& bytes)
{
    const size_t mode = templatebytes::PrinterModeOffset(bytes);
    return mode == 0 ? 0 : mode + 132;
}

// A plain 21 x 7 sheet of cells "<prefix><row>x<col>" (rows and columns 1 to
// 20 and 1 to 6), each page's number in its footer, no fixed lines printed
// beside it, saved as <stem>.kvx in the folder; answers the saved bytes.
std::vector<char> SavePlainSheet(IDispatch* ctl, RunFolder& folder, const std::string& stem, const std::string& prefix)
{
    Call(ctl, L"RowSetCount", {Long(21)});
    Call(ctl, L"ColumnSetCount", {Long(7)});
    for (LONG r = 1; r <= 20; ++r)
        for (LONG c = 1; c <= 6; ++c) {
            const std::string text = prefix + std::to_string(r) + "x" + std::to_string(c);
            Call(ctl, L"CellSetValue", {Long(r), Long(c), Text(std::wstring(text.begin(), text.end()).c_str())});
        }
    NumberThePages(ctl);
    Call(ctl, L"PRTSetPrintFixedRow", {Short(0)});
    Call(ctl, L"PRTSetPrintFixedCol", {Short(0)});
    folder.files.push_back(stem + ".kvx");
    EXPECT_EQ(1, Call(ctl, L"GridSaveFile", {Text(WinePath((folder.dir + "/" + stem + ".kvx").c_str()).c_str()), Text(L"")}));
    return templatebytes::Read(folder.dir + "/" + stem + ".kvx");
}

// Reads the PDF of a plain sheet back: each page (given to `check`) has its
// number in its footer once, and every cell is on paper exactly once.
void ExpectPlainSheetOnce(RunFolder& folder, const std::string& pdf, int nPages, const std::string& prefix,
                          const std::string& name, const std::function<void(int, const PageWords&)>& check)
{
    std::map<std::string, int> seen;
    for (int p = 1; p <= nPages; ++p) {
        const PageWords page = ReadPage(folder.dir, pdf, p);
        for (const Word& w : page.words)
            ++seen[w.text];
        EXPECT_EQ(1, seen[std::to_string(p)]) << name << ": the footer of page " << p;
        check(p, page);
    }
    for (int r = 1; r <= 20; ++r)
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(1, seen[prefix + std::to_string(r) + "x" + std::to_string(col)]) << name << " " << r << "," << col;
}

}  // namespace

// A title merged over twelve centred columns, four columns a page on upright
// A5, and a block of 21 rows down the first column, cut by a row break: the
// title is on each of the first row's pages and the block's label on each
// page the block crosses, every time whole inside the page's margins.
TEST(PrintCupsPaper, MergedBlocksShowTheirLabelWholeOnEveryPageTheyCross)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    IDispatch* ctl = NewControl(ax);
    ASSERT_NE(nullptr, ctl);
    Call(ctl, L"RowSetCount", {Long(61)});
    Call(ctl, L"ColumnSetCount", {Long(13)});
    Call(ctl, L"RowSetFixedCount", {Long(1)});
    Call(ctl, L"ColumnSetFixedCount", {Long(1)});
    for (LONG c = 1; c <= 12; ++c)
        Call(ctl, L"ColumnSetWidth", {Long(c), Long(90)});
    for (LONG r = 1; r <= 60; ++r)
        Call(ctl, L"RowSetHeight", {Long(r), Long(40)});
    EXPECT_EQ(-1, Call(ctl, L"GridMergeCells", {Long(1), Long(1), Long(1), Long(12)}));
    Call(ctl, L"CellSetValue", {Long(1), Long(1), Text(L"KIVOTITLE")});
    Call(ctl, L"CellSetAlign", {Long(1), Long(1), Long(DT_CENTER | DT_VCENTER | DT_SINGLELINE)});
    EXPECT_EQ(-1, Call(ctl, L"GridMergeCells", {Long(10), Long(1), Long(30), Long(1)}));
    Call(ctl, L"CellSetValue", {Long(10), Long(1), Text(L"KIVOBLOCK")});
    for (LONG r = 2; r <= 60; ++r)
        Call(ctl, L"CellSetValue", {Long(r), Long(6), Text((L"K" + std::to_wstring(r)).c_str())});
    Call(ctl, L"PRTSetPrintFixedRow", {Short(0)});
    Call(ctl, L"PRTSetPrintFixedCol", {Short(0)});
    Call(ctl, L"PRTSetOrientation", {Short(1)});
    Call(ctl, L"PRTSetPaper", {Short(11)});
    RunFolder folder;
    std::string pdf;
    EXPECT_EQ(-1, PrintToPdf(ctl, folder, "merged", pdf));
    ctl->Release();
    ASSERT_FALSE(pdf.empty()) << "no PDF";
    const int pages = PageCount(folder.dir, pdf);
    ASSERT_GE(pages, 6);
    // The row pages run down, three column pages across each (4 + 4 + 4).
    int titlePages = 0, blockPages = 0;
    for (int p = 1; p <= pages; ++p) {
        const PageWords page = ReadPage(folder.dir, pdf, p);
        const bool firstRowPage = p <= 3;
        const bool firstColumnPage = (p - 1) % 3 == 0;
        const std::vector<Word> titles = page.Find("KIVOTITLE");
        if (firstRowPage) {
            EXPECT_EQ(1u, titles.size()) << "page " << p;
        } else {
            EXPECT_TRUE(titles.empty()) << "page " << p;
        }
        for (const Word& w : titles) {
            EXPECT_TRUE(InsideMargins(page, w)) << "page " << p << " title at " << w.xMin << "," << w.yMin << " - "
                                                << w.xMax << "," << w.yMax << " of " << page.width;
            ++titlePages;
        }
        const std::vector<Word> blocks = page.Find("KIVOBLOCK");
        for (const Word& w : blocks) {
            EXPECT_TRUE(firstColumnPage) << "page " << p;
            EXPECT_TRUE(InsideMargins(page, w)) << "page " << p << " block label at " << w.xMin << "," << w.yMin
                                                << " - " << w.xMax << "," << w.yMax << " of " << page.height;
            ++blockPages;
        }
    }
    EXPECT_EQ(3, titlePages);
    // Rows 10-30 are 840 pixels: more than one page down.
    EXPECT_GE(blockPages, 2) << "the block's label is on one page only";
    ::DeleteFileA(("Z:" + pdf).c_str());
}

// 60 rows of wrapped text, each row fitted to its text on the screen in a
// 180-pixel column: every cell's last word is on paper and no text ends in
// an ellipsis.
TEST(PrintCupsPaper, WrappedTextFittedOnTheScreenIsWholeOnPaper)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    IDispatch* ctl = NewControl(ax);
    ASSERT_NE(nullptr, ctl);
    Call(ctl, L"RowSetCount", {Long(61)});
    Call(ctl, L"ColumnSetCount", {Long(2)});
    Call(ctl, L"RowSetFixedCount", {Long(1)});
    Call(ctl, L"ColumnSetFixedCount", {Long(1)});
    Call(ctl, L"ColumnSetWidth", {Long(1), Long(180)});
    const wchar_t* words[] = {L"quarterly", L"sales", L"of", L"the", L"eastern", L"region", L"grew", L"by",
                              L"nine", L"percent", L"against", L"plan"};
    for (LONG r = 1; r <= 60; ++r) {
        std::wstring text = L"w" + std::to_wstring(r);
        for (LONG i = 0; i < 4 + r % 9; ++i)
            text += std::wstring(L" ") + words[(r + i) % 12];
        text += L" end" + std::to_wstring(r);
        Call(ctl, L"CellSetValue", {Long(r), Long(1), Text(text.c_str())});
        EXPECT_EQ(-1, Call(ctl, L"CellSetTextWrap", {Long(r), Long(1), Short(1)}));
        EXPECT_EQ(-1, Call(ctl, L"GridAutoSizeRow", {Long(r)}));
    }
    Call(ctl, L"PRTSetPrintFixedRow", {Short(0)});
    Call(ctl, L"PRTSetPrintFixedCol", {Short(0)});
    RunFolder folder;
    std::string pdf;
    EXPECT_EQ(-1, PrintToPdf(ctl, folder, "wrapped", pdf));
    ctl->Release();
    ASSERT_FALSE(pdf.empty()) << "no PDF";
    const std::string all = RunHost(folder.dir, "pdftotext -enc UTF-8 '" + pdf + "' -");
    int missing = 0;
    for (int r = 1; r <= 60; ++r) {
        const std::string key = "end" + std::to_string(r);
        size_t at = all.find(key);
        while (at != std::string::npos && at + key.size() < all.size() && std::isdigit(static_cast<unsigned char>(all[at + key.size()])))
            at = all.find(key, at + 1);
        if (at == std::string::npos) {
            ++missing;
            ADD_FAILURE() << "row " << r << " lost its last word";
        }
    }
    EXPECT_EQ(0, missing);
    EXPECT_EQ(std::string::npos, all.find("...")) << all;
    EXPECT_EQ(std::string::npos, all.find("\xe2\x80\xa6")) << all;
    ::DeleteFileA(("Z:" + pdf).c_str());
}

// Title rows taller than the page, or title columns wider than it, are
// refused with the message and the failure value.
TEST(PrintCupsPaper, TitlesLeavingNoRoomForDataAreRefused)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    RunFolder folder;
    struct Refused {
        const wchar_t* range;
        LONG flag;
    } refused[] = {{L"1:5", 1}, {L"1:5", 4}};
    for (const Refused& c : refused) {
        IDispatch* ctl = NewControl(ax);
        ASSERT_NE(nullptr, ctl);
        Call(ctl, L"RowSetCount", {Long(41)});
        Call(ctl, L"ColumnSetCount", {Long(9)});
        Call(ctl, L"RowSetFixedCount", {Long(1)});
        Call(ctl, L"ColumnSetFixedCount", {Long(1)});
        for (LONG i = 1; i <= 5; ++i) {
            Call(ctl, L"RowSetHeight", {Long(i), Long(300)});
            Call(ctl, L"ColumnSetWidth", {Long(i), Long(300)});
        }
        EXPECT_EQ(1, Call(ctl, L"PRTSetRepeatRange", {Text(c.range), Long(c.flag)}));
        BoxCloser boxes;
        std::string pdf;
        EXPECT_EQ(0, PrintToPdf(ctl, folder, "titles", pdf)) << c.flag;
        const std::vector<std::wstring> texts = boxes.Stop();
        ASSERT_EQ(1u, texts.size()) << c.flag;
        EXPECT_EQ(kTitlesRefused, texts[0]) << c.flag;
        ctl->Release();
    }
}

// A row taller than the page and a column wider than it print inside the
// margins, leaving the paper's edges white.
TEST(PrintCupsPaper, LinesLargerThanThePageStayInsideTheMargins)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    RunFolder folder;
    IDispatch* ctl = NewControl(ax);
    ASSERT_NE(nullptr, ctl);
    Call(ctl, L"RowSetCount", {Long(6)});
    Call(ctl, L"ColumnSetCount", {Long(4)});
    Call(ctl, L"RowSetFixedCount", {Long(1)});
    Call(ctl, L"ColumnSetFixedCount", {Long(1)});
    Call(ctl, L"RowSetHeight", {Long(2), Long(1400)});
    Call(ctl, L"ColumnSetWidth", {Long(2), Long(1200)});
    for (LONG r = 1; r <= 5; ++r)
        for (LONG c = 1; c <= 3; ++c)
            Call(ctl, L"CellSetBackColor", {Long(r), Long(c), Long(0x404040)});
    Call(ctl, L"PRTSetPrintFixedRow", {Short(0)});
    Call(ctl, L"PRTSetPrintFixedCol", {Short(0)});
    std::string pdf;
    EXPECT_EQ(-1, PrintToPdf(ctl, folder, "oversized", pdf));
    ctl->Release();
    ASSERT_FALSE(pdf.empty()) << "no PDF";
    const int pages = PageCount(folder.dir, pdf);
    ASSERT_GE(pages, 2);
    const int band = static_cast<int>(20 / 25.4 * 72) - 3;     // inside the 20 mm margins
    int darkPages = 0;
    for (int p = 1; p <= pages; ++p) {
        const GreyPage page = RenderGrey(folder.dir, pdf, p, "over");
        ASSERT_GT(page.width, 0) << p;
        int dark = 0, outside = 0;
        for (int y = 0; y < page.height; ++y) {
            for (int x = 0; x < page.width; ++x) {
                if (page.At(x, y) >= 160)
                    continue;
                ++dark;
                if (x < band || y < band || x >= page.width - band || y >= page.height - band)
                    ++outside;
            }
        }
        darkPages += dark > 0 ? 1 : 0;
        EXPECT_EQ(0, outside) << "page " << p << " prints into the margins";
    }
    EXPECT_GE(darkPages, 1);
    ::DeleteFileA(("Z:" + pdf).c_str());
}

// One control prints two copies on turned A5; a second control of the same
// process, which set nothing, still answers -1 for its settings and prints
// one copy on the printer's own upright paper.
TEST(PrintCupsPaper, EachControlPrintsWithItsOwnSettings)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    RunFolder folder;
    auto sheet = [&](IDispatch* ctl) {
        Call(ctl, L"RowSetCount", {Long(4)});
        Call(ctl, L"ColumnSetCount", {Long(3)});
        Call(ctl, L"CellSetValue", {Long(1), Long(1), Text(L"ONEPAGE")});
    };
    auto paperOf = [&](const std::string& pdf, double& w, double& h) {
        const PageWords page = ReadPage(folder.dir, pdf, 1);
        w = page.width;
        h = page.height;
    };
    IDispatch* first = NewControl(ax);
    ASSERT_NE(nullptr, first);
    sheet(first);
    Call(first, L"PRTSetCopies", {Short(2)});
    Call(first, L"PRTSetPaper", {Short(11)});
    Call(first, L"PRTSetOrientation", {Short(2)});
    std::string pdf;
    EXPECT_EQ(-1, PrintToPdf(first, folder, "copies", pdf));
    first->Release();
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(2, PageCount(folder.dir, pdf)) << "two copies of one page";
    ::DeleteFileA(("Z:" + pdf).c_str());

    for (int round = 0; round < 2; ++round) {
        IDispatch* other = NewControl(ax);
        ASSERT_NE(nullptr, other);
        sheet(other);
        EXPECT_EQ(-1, Call(other, L"PRTGetCopies"));
        EXPECT_EQ(-1, Call(other, L"PRTGetOrientation"));
        EXPECT_EQ(1, PrintToPdf(other, folder, "own", pdf) != 0 ? 1 : 0);
        other->Release();
        ASSERT_FALSE(pdf.empty());
        EXPECT_EQ(1, PageCount(folder.dir, pdf)) << "round " << round;
        double w = 0, h = 0;
        paperOf(pdf, w, h);
        // The printer's default paper (A4 or Letter), upright.
        EXPECT_LT(w, h) << "round " << round;
        EXPECT_GT(w, 590) << "round " << round;
        ::DeleteFileA(("Z:" + pdf).c_str());
    }
}

// Run by the test below in a second process: holds a job open on the default
// printer until told to let go.
TEST(PrintCupsHolder, HoldsTheDefaultPrinterWhileAsked)
{
    const char* tag = std::getenv("KIVO_HOLD_PRINTER");
    if (tag == nullptr || *tag == '\0')
        GTEST_SKIP() << "started by PrintCupsPaper.ABusyPrinterIsSaidSo";
    HANDLE ready = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, (std::string(tag) + "_ready").c_str());
    HANDLE release = ::OpenEventA(SYNCHRONIZE, FALSE, (std::string(tag) + "_release").c_str());
    ASSERT_NE(nullptr, ready);
    ASSERT_NE(nullptr, release);
    char name[512] = {0};
    DWORD size = sizeof(name);
    ASSERT_TRUE(::GetDefaultPrinterA(name, &size));
    HDC dc = ::CreateDCA(nullptr, name, nullptr, nullptr);
    ASSERT_NE(nullptr, dc);
    DOCINFOA info = {};
    info.cbSize = sizeof(info);
    info.lpszDocName = tag;
    const int job = ::StartDocA(dc, &info);
    EXPECT_GT(job, 0);
    ::StartPage(dc);
    ::SetEvent(ready);
    ::WaitForSingleObject(release, 60000);
    ::EndPage(dc);
    ::AbortDoc(dc);
    ::DeleteDC(dc);
    ::CloseHandle(ready);
    ::CloseHandle(release);
}

// While another process holds a job open on the printer, the spooler refuses
// the job of a script's control: PRTPrint answers 0 and says the printer is
// busy.
TEST(PrintCupsPaper, ABusyPrinterIsSaidSo)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    // Process ids repeat under Wine: the tick count makes the events' names
    // this run's own.
    const std::string tag = "kivo_hold_" + std::to_string(::GetCurrentProcessId()) + "_" +
                            std::to_string(::GetTickCount());
    // A named event was once refused for a moment under Wine: asked again.
    DWORD error = 0;
    auto makeEvent = [&](const std::string& name) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (HANDLE h = ::CreateEventA(nullptr, TRUE, FALSE, name.c_str()))
                return h;
            error = ::GetLastError();
            ::Sleep(100);
        }
        return HANDLE(nullptr);
    };
    // Without named events the holder cannot be run beside the script: that
    // says nothing of the control, so the case is skipped, with the cause.
    HANDLE ready = makeEvent(tag + "_ready");
    if (ready == nullptr)
        GTEST_SKIP() << "no named event under this Wine (error " << error << ")";
    HANDLE release = makeEvent(tag + "_release");
    if (release == nullptr) {
        ::CloseHandle(ready);
        GTEST_SKIP() << "no named event under this Wine (error " << error << ")";
    }
    ::SetEnvironmentVariableA("KIVO_HOLD_PRINTER", tag.c_str());
    char self[MAX_PATH] = {0};
    ::GetModuleFileNameA(nullptr, self, sizeof(self));
    std::string command = std::string("\"") + self + "\" --gtest_filter=PrintCupsHolder.*";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    const BOOL started = ::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                          nullptr, &startup, &process);
    ::SetEnvironmentVariableA("KIVO_HOLD_PRINTER", nullptr);
    ASSERT_TRUE(started);
    const DWORD waited = ::WaitForSingleObject(ready, 60000);
    std::string output;
    std::vector<std::wstring> texts;
    if (waited == WAIT_OBJECT_0) {
        BoxCloser boxes;
        comtest::Run(L"cscript.exe //nologo \"" + TestFile("printbusy.vbs") + L"\"", &output);
        texts = boxes.Stop();
    }
    ::SetEvent(release);
    ::WaitForSingleObject(process.hProcess, 60000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(ready);
    ::CloseHandle(release);
    ASSERT_EQ(WAIT_OBJECT_0, waited) << "the holding process did not start its job";
    EXPECT_NE(std::string::npos, output.find("answer 0")) << output;
    ASSERT_EQ(1u, texts.size()) << output;
    EXPECT_EQ(kPrinterBusy, texts[0]);
}

// A wrapped Chinese text of four lines with markers, ending "WMEND", in a
// block of four 25-pixel rows and two 150-pixel columns on upright A4: cut
// by the first page break (after row 38 on this printer: one row above it,
// three below), the text is on paper exactly once, every marker on the same
// page; the block on rows 10-13, not cut, likewise.
TEST(PrintCupsPaper, WrappedLabelOfACutBlockIsOnPaperOnce)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    RunFolder folder;
    const wchar_t* ordinals[] = {L"\x4e00", L"\x4e8c", L"\x4e09", L"\x56db", L"\x4e94", L"\x516d", L"\x4e03",
                                 L"\x516b"};
    std::wstring text;
    std::vector<std::string> markers;
    for (int k = 0; k < 8; ++k) {
        // "第k季度的销售额" and its marker.
        const std::string marker = k < 7 ? "WM" + std::to_string(k + 1) : "WMEND";
        text += std::wstring(k > 0 ? L" " : L"") + L"\x7b2c" + ordinals[k] + L"\x5b63\x5ea6\x7684\x9500\x552e\x989d " +
                std::wstring(marker.begin(), marker.end());
        markers.push_back(marker);
    }
    struct Case {
        LONG firstRow;
    } cases[] = {{38}, {10}};
    for (const Case& c : cases) {
        IDispatch* ctl = NewControl(ax);
        ASSERT_NE(nullptr, ctl);
        Call(ctl, L"RowSetCount", {Long(80)});
        Call(ctl, L"ColumnSetCount", {Long(6)});
        for (LONG r = 0; r < 80; ++r)
            Call(ctl, L"RowSetHeight", {Long(r), Long(25)});
        Call(ctl, L"ColumnSetWidth", {Long(2), Long(150)});
        Call(ctl, L"ColumnSetWidth", {Long(3), Long(150)});
        EXPECT_EQ(-1, Call(ctl, L"GridMergeCells", {Long(c.firstRow), Long(2), Long(c.firstRow + 3), Long(3)}));
        Call(ctl, L"CellSetValue", {Long(c.firstRow), Long(2), Text(text.c_str())});
        EXPECT_EQ(-1, Call(ctl, L"CellSetTextWrap", {Long(c.firstRow), Long(2), Short(1)}));
        Call(ctl, L"PRTSetOrientation", {Short(1)});
        Call(ctl, L"PRTSetPaper", {Short(9)});
        std::string pdf;
        EXPECT_EQ(-1, PrintToPdf(ctl, folder, "cutwrap", pdf)) << c.firstRow;
        ctl->Release();
        ASSERT_FALSE(pdf.empty()) << "no PDF";
        const int pages = PageCount(folder.dir, pdf);
        ASSERT_GE(pages, 2) << c.firstRow;
        std::vector<int> found(markers.size(), 0);
        std::vector<int> foundOn(markers.size(), 0);
        for (int p = 1; p <= pages; ++p) {
            const PageWords page = ReadPage(folder.dir, pdf, p);
            for (size_t m = 0; m < markers.size(); ++m) {
                for (const Word& w : page.Find(markers[m])) {
                    EXPECT_TRUE(InsideMargins(page, w)) << markers[m] << " on page " << p;
                    ++found[m];
                    foundOn[m] = p;
                }
            }
        }
        for (size_t m = 0; m < markers.size(); ++m) {
            EXPECT_EQ(1, found[m]) << "rows from " << c.firstRow << ": " << markers[m];
            EXPECT_EQ(foundOn[0], foundOn[m]) << "rows from " << c.firstRow << ": " << markers[m];
        }
        ::DeleteFileA(("Z:" + pdf).c_str());
    }
}

// A custom paper of 30 x 30 mm under the default 20 mm margins holds no
// cell: PRTPrint, the pop-up preview and the preview in the control answer
// their failure value, each with a box that says why, and no job reaches the
// printer. A paper of 100 x 100 mm, which holds the cells, prints.
TEST(PrintCupsPaper, PaperThatHoldsNoCellIsRefusedBeforeAnyJob)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    // "纸张减去页边距后放不下一个单元格,不能打印!" and "...,不能预览!"
    const std::wstring refused = L"\x7eb8\x5f20\x51cf\x53bb\x9875\x8fb9\x8ddd\x540e\x653e\x4e0d\x4e0b\x4e00\x4e2a"
                                 L"\x5355\x5143\x683c,\x4e0d\x80fd";
    const std::wstring printRefused = refused + L"\x6253\x5370!";
    const std::wstring previewRefused = refused + L"\x9884\x89c8!";
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    RunFolder folder;
    IDispatch* ctl = NewControl(ax);
    ASSERT_NE(nullptr, ctl);
    Call(ctl, L"RowSetCount", {Long(20)});
    Call(ctl, L"ColumnSetCount", {Long(6)});
    for (LONG r = 1; r < 20; ++r)
        Call(ctl, L"CellSetValue", {Long(r), Long(1), Text((L"SMALL" + std::to_wstring(r)).c_str())});
    ASSERT_EQ(1, Call(ctl, L"PRTSetUserPaper", {Long(300), Long(300)}));
    const std::vector<std::string> before = PdfFiles();
    const size_t jobsBefore = SpoolerJobLines(folder.dir).size();
    std::vector<std::wstring> texts;
    {
        BoxCloser boxes;
        EXPECT_EQ(0, Call(ctl, L"PRTPrint"));
        EXPECT_EQ(0, Call(ctl, L"PRTPopupPreview"));
        EXPECT_EQ(0, Call(ctl, L"PRTPreview"));
        texts = boxes.Stop();
    }
    EXPECT_EQ(0, Call(ctl, L"PRTCloseView")) << "a preview opened";
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(printRefused, texts[0]);
    EXPECT_EQ(previewRefused, texts[1]);
    EXPECT_EQ(previewRefused, texts[2]);
    ::Sleep(3000);
    EXPECT_EQ(before, PdfFiles()) << "a job reached the printer";
    EXPECT_EQ(jobsBefore, SpoolerJobLines(folder.dir).size());

    ASSERT_EQ(1, Call(ctl, L"PRTSetUserPaper", {Long(1000), Long(1000)}));
    std::string pdf;
    EXPECT_EQ(-1, PrintToPdf(ctl, folder, "smallpaper", pdf));
    ctl->Release();
    ASSERT_FALSE(pdf.empty()) << "no PDF";
    const std::string all = RunHost(folder.dir, "pdftotext -enc UTF-8 '" + pdf + "' -");
    EXPECT_NE(std::string::npos, all.find("SMALL1")) << all;
    ::DeleteFileA(("Z:" + pdf).c_str());
}

// A plain 21 x 7 sheet saved with GridSaveFile, its four margins written into
// the file as -100 mm, -5 mm, 2147483647 mm or -2147483648 mm, opened with
// GridOpenFile. Margins below 0 are read as 0: every cell and the footer
// print once, on the paper, as many pages as the pop-up preview shows.
// Margins past the paper leave it no cell: PRTPopupPreview and PRTPrint
// answer their failure value with the box that says why, and no job reaches
// the printer.
TEST(PrintCupsPaper, TemplateMarginsOutsideThePageSetUpPrintOnThePaperOrAreRefused)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    RunFolder folder;
    struct Case {
        const char* name;
        std::int32_t margin;
        bool prints;
    } cases[] = {
        {"m100", -100, true},
        {"m5", -5, true},
        {"max", std::numeric_limits<std::int32_t>::max(), false},
        {"min", std::numeric_limits<std::int32_t>::min(), true},
    };
    IDispatch* ctl = NewControl(ax);
    ASSERT_NE(nullptr, ctl);
    const std::string stem = "margins" + std::to_string(::GetTickCount());
    const std::vector<char> saved = SavePlainSheet(ctl, folder, stem, "M");
    const size_t at = MarginsOffset(saved);
    ASSERT_NE(0u, at);
    for (const Case& c : cases) {
        std::vector<char> bytes = saved;
        for (int i = 0; i < 4; ++i)
            std::memcpy(bytes.data() + at + 4 * i, &c.margin, 4);
        const std::string file = stem + c.name + ".kvx";
        folder.files.push_back(file);
        ASSERT_TRUE(templatebytes::Write(folder.dir + "/" + file, bytes));
        ASSERT_EQ(1, Call(ctl, L"GridOpenFile", {Text(WinePath((folder.dir + "/" + file).c_str()).c_str()), Text(L"")}))
            << c.name;
        if (!c.prints) {
            const std::vector<std::string> before = PdfFiles();
            std::vector<std::wstring> texts;
            {
                BoxCloser boxes;
                EXPECT_EQ(0, Call(ctl, L"PRTPopupPreview")) << c.name;
                EXPECT_EQ(0, Call(ctl, L"PRTPrint")) << c.name;
                texts = boxes.Stop();
            }
            EXPECT_EQ(0, Call(ctl, L"PRTCloseView")) << c.name << ": a preview opened";
            ASSERT_EQ(2u, texts.size()) << c.name;
            EXPECT_EQ(kPaperRefused + L"\x9884\x89c8!", texts[0]) << c.name;
            EXPECT_EQ(kPaperRefused + L"\x6253\x5370!", texts[1]) << c.name;
            ::Sleep(3000);
            EXPECT_EQ(before, PdfFiles()) << c.name << ": a job reached the printer";
            continue;
        }
        const int previewed = PreviewPages(ctl);
        const std::vector<std::string> before = PdfFiles();
        EXPECT_EQ(-1, Call(ctl, L"PRTPrint")) << c.name;
        const std::string pdf = WaitForPdf(before);
        ASSERT_FALSE(pdf.empty()) << c.name;
        const int pages = PageCount(folder.dir, pdf);
        EXPECT_EQ(previewed, pages) << c.name;
        ExpectPlainSheetOnce(folder, pdf, pages, "M", c.name, [&](int p, const PageWords& page) {
            for (const Word& w : page.words)
                EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= page.width && w.yMax <= page.height)
                    << c.name << " page " << p << ": " << w.text << " at " << w.xMin << "," << w.yMin << " - "
                    << w.xMax << "," << w.yMax;
        });
        ::DeleteFileA(("Z:" + pdf).c_str());
    }
    ctl->Release();
}

// A 290 x 42 sheet with rows of 25 pixels and one merged block (rows 5-284,
// columns 1-40) that the page breaks cut into many parts, holding a wrapped
// text of numbered chunks "c1 c2 ... QXEND". A text that fits the block's
// largest part at some size down to a quarter of its own prints there once,
// every chunk on paper exactly once (at 22 points 2000 chunks need far less
// than a quarter of the room's height at full size); one that does not fit
// even at a quarter prints at a quarter from its first chunk on. The pop-up
// preview shows as many pages as the paper.
TEST(PrintCupsPaper, ACutBlocksLongWrappedLabelIsShrunkUntilItFits)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    RunFolder folder;
    struct Case {
        int chunks;
        const wchar_t* points;
        bool whole;          // false: not even a quarter of the size holds it
    } cases[] = {{600, L"9", true}, {3000, L"9", true}, {2000, L"22", true}, {3500, L"22", false}};
    for (const Case& c : cases) {
        const int chunks = c.chunks;
        IDispatch* ctl = NewControl(ax);
        ASSERT_NE(nullptr, ctl);
        Call(ctl, L"RowSetCount", {Long(290)});
        Call(ctl, L"ColumnSetCount", {Long(42)});
        for (LONG r = 0; r < 290; ++r)
            Call(ctl, L"RowSetHeight", {Long(r), Long(25)});
        EXPECT_EQ(-1, Call(ctl, L"GridMergeCells", {Long(5), Long(1), Long(284), Long(40)}));
        std::wstring text;
        for (int k = 1; k <= chunks; ++k)
            text += L"c" + std::to_wstring(k) + L" ";
        text += L"QXEND";
        Call(ctl, L"CellSetValue", {Long(5), Long(1), Text(text.c_str())});
        EXPECT_EQ(-1, Call(ctl, L"CellSetTextWrap", {Long(5), Long(1), Short(1)}));
        // 9 and 22 points: 12 and 29 screen pixels, heights on the printer
        // whose quarter is no whole size.
        const std::wstring font = std::wstring(L"<font fontname = \"Arial\" fontsize = \"") + c.points + L"\" ></font>";
        EXPECT_EQ(-1, Call(ctl, L"CellSetTextFont", {Long(5), Long(1), Text(font.c_str())}));
        NumberThePages(ctl);
        const int previewed = PreviewPages(ctl);
        std::string pdf;
        EXPECT_EQ(-1, PrintToPdf(ctl, folder, "cutlabel", pdf)) << chunks;
        ctl->Release();
        ASSERT_FALSE(pdf.empty()) << "no PDF";
        EXPECT_EQ(previewed, PageCount(folder.dir, pdf)) << chunks;
        const std::string all = RunHost(folder.dir, "pdftotext -enc UTF-8 '" + pdf + "' -");
        std::map<std::string, int> seen;
        std::istringstream words(all);
        for (std::string w; words >> w;)
            ++seen[w];
        if (c.whole) {
            for (int k = 1; k <= chunks; ++k)
                EXPECT_EQ(1, seen["c" + std::to_string(k)]) << chunks << " chunks: c" << k;
            EXPECT_EQ(1, seen["QXEND"]) << chunks;
        } else {
            // Cut at a quarter: its chunks from the first on, each once, far
            // more than the 2000 of the text above (about 250 at full size).
            int printed = 0;
            while (printed < chunks && seen["c" + std::to_string(printed + 1)] == 1)
                ++printed;
            for (int k = printed + 1; k <= chunks; ++k)
                EXPECT_EQ(0, seen["c" + std::to_string(k)]) << chunks << " chunks: c" << k;
            EXPECT_GT(printed, 2000) << chunks << " chunks";
            EXPECT_EQ(0, seen["QXEND"]) << chunks;
        }
        ::DeleteFileA(("Z:" + pdf).c_str());
    }
}

// A plain 21 x 7 sheet saved, its stored printer mode then written with a
// scale of 1, 25 or 32767, which no page set-up shows, or with a paper the
// printer does not list (30000), and opened through the file and through the
// Base64 string. Each is read as not set, the printer's own: PRTGetPaper
// answers -1 for the paper, no box stands, and every cell and each page's
// footer print once, the footer at the foot of the printer's own upright
// paper, on as many pages as the pop-up preview shows.
TEST(PrintCupsPaper, TemplateScaleAndUnlistedPaperAreReadAsThePrintersOwn)
{
    if (!CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    AxHost ax;
    ASSERT_NO_FATAL_FAILURE(ax.Start());
    RunFolder folder;
    IDispatch* ctl = NewControl(ax);
    ASSERT_NE(nullptr, ctl);
    const std::string stem = "mode" + std::to_string(::GetTickCount());
    const std::vector<char> saved = SavePlainSheet(ctl, folder, stem, "S");
    ASSERT_NE(0u, templatebytes::PrinterModeOffset(saved));
    struct Case {
        const char* name;
        size_t field;
        std::int16_t value;
    } cases[] = {
        {"scale 1", templatebytes::kModeScale, 1},
        {"scale 25", templatebytes::kModeScale, 25},
        {"scale 32767", templatebytes::kModeScale, 32767},
        {"paper 30000", templatebytes::kModePaper, 30000},
    };
    for (const Case& c : cases) {
        std::vector<char> bytes = saved;
        templatebytes::SetModeField(bytes, c.field, c.value);
        for (const bool base64 : {false, true}) {
            const std::string name = std::string(c.name) + (base64 ? " from the Base64 string" : " from the file");
            if (base64) {
                ASSERT_EQ(1, Call(ctl, L"GridOpenBase64String", {Text(templatebytes::Base64(bytes).c_str()), Text(L"")}))
                    << name;
            } else {
                const std::string file = stem + std::to_string(c.value) + ".kvx";
                folder.files.push_back(file);
                ASSERT_TRUE(templatebytes::Write(folder.dir + "/" + file, bytes));
                ASSERT_EQ(1, Call(ctl, L"GridOpenFile", {Text(WinePath((folder.dir + "/" + file).c_str()).c_str()), Text(L"")}))
                    << name;
            }
            if (c.field == templatebytes::kModePaper)
                EXPECT_EQ(-1, Call(ctl, L"PRTGetPaper")) << name;
            int previewed = 0;
            std::string pdf;
            std::vector<std::wstring> texts;
            {
                BoxCloser boxes;
                previewed = PreviewPages(ctl);
                EXPECT_EQ(-1, PrintToPdf(ctl, folder, "mode", pdf)) << name;
                texts = boxes.Stop();
            }
            EXPECT_TRUE(texts.empty()) << name << ": " << Narrow(texts.empty() ? std::wstring() : texts[0]);
            ASSERT_FALSE(pdf.empty()) << name;
            const int pages = PageCount(folder.dir, pdf);
            EXPECT_EQ(previewed, pages) << name;
            ExpectPlainSheetOnce(folder, pdf, pages, "S", name, [&](int p, const PageWords& page) {
                // The printer's own paper (A4 or Letter), upright.
                EXPECT_GT(page.width, 590) << name << " page " << p;
                EXPECT_LT(page.width, page.height) << name << " page " << p;
                for (const Word& w : page.words)
                    EXPECT_TRUE(InsideMargins(page, w) || w.text == std::to_string(p))
                        << name << " page " << p << ": " << w.text << " at " << w.xMin << "," << w.yMin;
                for (const Word& w : page.Find(std::to_string(p)))
                    EXPECT_GT(w.yMin, page.height * 3 / 4) << name << ": the footer of page " << p;
            });
            ::DeleteFileA(("Z:" + pdf).c_str());
        }
    }
    ctl->Release();
}
