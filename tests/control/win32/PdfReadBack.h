// Reading back what the CUPS PDF printer made (print_cups.sh starts it and
// sets KIVO_CUPS_PDF and KIVO_PDF_DIR): the new PDF of a print run, and the
// output of poppler's readers run through the shell.
#pragma once

#include <windows.h>
#include <winspool.h>

#include "common/win32/HostCommand.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pdfreadback {

// Whether the default printer can be opened now.
inline bool DefaultPrinterOpens()
{
    char name[512] = {0};
    DWORD size = sizeof(name);
    if (!::GetDefaultPrinterA(name, &size))
        return false;
    HANDLE printer = nullptr;
    if (!::OpenPrinterA(name, &printer, nullptr))
        return false;
    ::ClosePrinter(printer);
    return true;
}

// Wine copies the CUPS queues into its registry whenever a program that
// loads the spooler's library starts, and drops every queue it did not hear
// of that time: such a program started while the scheduler is slow to answer
// (a loaded machine converting the previous test's jobs) removes the PDF
// printer under the programs already running. Before each printing test the
// printer is looked up and, while it is missing, this test program is
// started again only to list its tests (it links the spooler's library), so
// that Wine copies the queues again (for at most about 30 s).
inline void AwaitCupsPrinter()
{
    for (int attempt = 0; attempt < 30 && !DefaultPrinterOpens(); ++attempt) {
        char self[MAX_PATH] = {0};
        if (::GetModuleFileNameA(nullptr, self, sizeof(self)) > 0) {
            std::string command = std::string("\"") + self + "\" --gtest_list_tests";
            STARTUPINFOA startup = {};
            startup.cb = sizeof(startup);
            PROCESS_INFORMATION process = {};
            if (::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                                 &startup, &process)) {
                ::WaitForSingleObject(process.hProcess, 10000);
                ::CloseHandle(process.hThread);
                ::CloseHandle(process.hProcess);
            }
        }
        ::Sleep(500);
    }
}

// Whether this run prints to print_cups.sh's PDF printer; when it does, the
// printer is there before the caller goes on.
inline bool CupsRun()
{
    const char* flag = std::getenv("KIVO_CUPS_PDF");
    if (flag == nullptr || *flag != '1')
        return false;
    AwaitCupsPrinter();
    return true;
}

inline std::string PdfDir()
{
    const char* dir = std::getenv("KIVO_PDF_DIR");
    return dir != nullptr ? dir : "";
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a host program through the shell, its output into a file of dir, and
// answers that output once the program has ended (HostCommand.h).
inline std::string RunHost(const std::string& dir, const std::string& command)
{
    return hostcmd::Run(dir, command);
}

// The number of pages of a PDF, as pdfinfo reads it (0 when it cannot).
inline int PageCount(const std::string& dir, const std::string& pdf)
{
    const std::string info = RunHost(dir, "pdfinfo '" + pdf + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// A word of a page as pdftotext -bbox places it (points from the top left).
struct Word {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PageWords {
    double width = 0, height = 0;
    std::vector<Word> words;
    std::vector<Word> Find(const std::string& text) const
    {
        std::vector<Word> found;
        for (const Word& w : words)
            if (w.text == text)
                found.push_back(w);
        return found;
    }
    // The page's lines from the top: the words whose tops stand within two
    // points of each other, from the left, joined by one blank.
    std::vector<std::string> Lines() const
    {
        std::vector<Word> sorted = words;
        std::sort(sorted.begin(), sorted.end(), [](const Word& a, const Word& b) { return a.yMin < b.yMin; });
        std::vector<std::vector<Word>> rows;
        for (const Word& w : sorted) {
            if (rows.empty() || w.yMin > rows.back().front().yMin + 2)
                rows.emplace_back();
            rows.back().push_back(w);
        }
        std::vector<std::string> lines;
        for (std::vector<Word>& row : rows) {
            std::sort(row.begin(), row.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
            std::string line;
            for (const Word& w : row)
                line += (line.empty() ? "" : " ") + w.text;
            lines.push_back(line);
        }
        return lines;
    }
};

inline double Attribute(const std::string& tag, const char* name)
{
    const std::string key = std::string(name) + "=\"";
    const size_t at = tag.find(key);
    return at == std::string::npos ? 0.0 : std::atof(tag.c_str() + at + key.size());
}

// Page nPage's size and words, as pdftotext -bbox reads them.
inline PageWords ReadPage(const std::string& dir, const std::string& pdf, int nPage)
{
    const std::string n = std::to_string(nPage);
    const std::string html = RunHost(dir, "pdftotext -bbox -enc UTF-8 -f " + n + " -l " + n + " '" + pdf + "' -");
    PageWords page;
    const size_t p = html.find("<page ");
    if (p != std::string::npos) {
        const std::string tag = html.substr(p, html.find('>', p) - p);
        page.width = Attribute(tag, "width");
        page.height = Attribute(tag, "height");
    }
    for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const size_t close = html.find('>', at);
        const size_t end = html.find("</word>", close);
        if (close == std::string::npos || end == std::string::npos)
            break;
        const std::string tag = html.substr(at, close - at);
        Word w;
        w.text = html.substr(close + 1, end - close - 1);
        w.xMin = Attribute(tag, "xMin");
        w.yMin = Attribute(tag, "yMin");
        w.xMax = Attribute(tag, "xMax");
        w.yMax = Attribute(tag, "yMax");
        page.words.push_back(w);
    }
    return page;
}

// The lines of the scheduler's page log, one per printed job with the
// job's title as the spooler received it (UTF-8); print_cups.sh keeps the
// log beside the scheduler's socket ($CUPS_SERVER), in log/page_log (a
// folder without blanks: the command goes to the shell unquoted).
inline std::vector<std::string> SpoolerJobLines(const std::string& dir)
{
    const std::string text = RunHost(dir, "cat $(dirname $CUPS_SERVER)/log/page_log");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, 8, "KivoPDF ") == 0)   // a job of print_cups.sh's printer
            lines.push_back(line);
    }
    return lines;
}

// The PDF files of the printer's output folder, each as its name and its
// last write time ("name|time"): the printer names a file after the document
// and the job number, which starts again with each scheduler, so a later run
// can write over an earlier run's file of the same name. A file written over
// is new by its time.
inline std::vector<std::string> PdfFiles()
{
    std::vector<std::string> keys;
    WIN32_FIND_DATAA data;
    HANDLE h = ::FindFirstFileA(("Z:" + PdfDir() + "/*.pdf").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return keys;
    do {
        keys.push_back(std::string(data.cFileName) + "|" + std::to_string(data.ftLastWriteTime.dwHighDateTime) + ":" +
                       std::to_string(data.ftLastWriteTime.dwLowDateTime));
    } while (::FindNextFileA(h, &data));
    ::FindClose(h);
    return keys;
}

// Whether the file at the Unix path ends a PDF: the printer writes the file in
// place, its trailer and "%%EOF" last, so a file without them is still being
// written however long its size has stood still (a loaded machine may hold
// the writer for seconds between two pieces).
inline bool PdfComplete(const std::string& path)
{
    std::ifstream in(("Z:" + path).c_str(), std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size <= 0)
        return false;
    const std::streamoff tail = std::min<std::streamoff>(size, 64);
    std::string end(static_cast<size_t>(tail), '\0');
    in.seekg(size - tail);
    in.read(&end[0], tail);
    return in && end.find("%%EOF") != std::string::npos;
}

// The PDF the printer made after `before` was taken: its Unix path once it is
// complete and its size stood still between two looks; "" after ten minutes.
inline std::string WaitForPdf(const std::vector<std::string>& before)
{
    std::string found;
    DWORD lastSize = 0;
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 600000) {
        for (const std::string& key : PdfFiles()) {
            if (std::find(before.begin(), before.end(), key) != before.end())
                continue;
            WIN32_FILE_ATTRIBUTE_DATA attrs;
            const std::string path = PdfDir() + "/" + key.substr(0, key.rfind('|'));
            if (!::GetFileAttributesExA(("Z:" + path).c_str(), GetFileExInfoStandard, &attrs))
                continue;
            if (path == found && attrs.nFileSizeLow > 0 && attrs.nFileSizeLow == lastSize && PdfComplete(path))
                return found;
            found = path;
            lastSize = attrs.nFileSizeLow;
        }
        ::Sleep(200);
    }
    return "";
}

// A page rendered to grey by pdftoppm (P5), one byte a pixel.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::string pixels;
    int At(int x, int y) const { return static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]); }
    bool Dark(int x, int y) const { return At(x, y) < 96; }
};

// Page nPage of the PDF rendered at nDpi into dir (the picture file is
// removed again); an empty page when none could be read. A loaded machine
// may be slow to show the renderer's file: a few tries.
inline GreyPage RenderGrey(const std::string& dir, const std::string& pdf, int nPage, const std::string& stem,
                           int nDpi = 72)
{
    const std::string n = std::to_string(nPage);
    std::string pgm;
    for (int attempt = 0; attempt < 3 && pgm.empty(); ++attempt) {
        RunHost(dir, "pdftoppm -gray -r " + std::to_string(nDpi) + " -f " + n + " -l " + n + " '" + pdf + "' " +
                         dir + "/" + stem);
        for (const std::string& suffix : {"-" + n, "-0" + n, "-00" + n}) {
            const std::string file = "Z:" + dir + "/" + stem + suffix + ".pgm";
            pgm = ReadAll(file);
            ::DeleteFileA(file.c_str());
            if (!pgm.empty())
                break;
        }
    }
    GreyPage page;
    std::istringstream head(pgm);
    std::string magic;
    int maxValue = 0;
    head >> magic >> page.width >> page.height >> maxValue;
    if (magic != "P5" || page.width <= 0 || page.height <= 0 ||
        pgm.size() < static_cast<size_t>(page.width) * static_cast<size_t>(page.height))
        return GreyPage();
    page.pixels = pgm.substr(pgm.size() - static_cast<size_t>(page.width) * static_cast<size_t>(page.height));
    return page;
}

}  // namespace pdfreadback
