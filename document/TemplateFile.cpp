#include "document/TemplateFile.h"

#include "base/CArchive.h"
#include "base/CFile.h"
#include "base/CMemFile.h"
#include "base/FileReplace.h"
#include "document/TemplateArchive.h"
#include "document/TemplateBase64.h"
#include "document/TemplateGridBody.h"
#include "grid/GridCtrl.h"
#include "platform/MessageBox.h"
#include "platform/TempFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

const char kFormatMessage[] = "文件格式不正确";
const char kMemoryMessage[] = "内存不足，无法打开文件";

void ShowFormatError()
{
    PlatformMessageBox(nullptr, kFormatMessage, "提示", MB_OK | MB_ICONSTOP);
}

// The box an open that failed shows: the file is damaged, or there was no
// room to read it (the file may well be sound).
void ShowOpenError(int nResult)
{
    if (nResult == TRR_FORMAT_ERROR)
        ShowFormatError();
    else if (nResult == TRR_OUT_OF_MEMORY)
        PlatformMessageBox(nullptr, kMemoryMessage, "提示", MB_OK | MB_ICONSTOP);
}

bool ReadWholeFile(LPCTSTR szPath, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (szPath == nullptr || *szPath == '\0')
        return false;
    CFile file;
    if (!file.Open(szPath, CFile::modeRead | CFile::typeBinary))
        return false;
    const ULONGLONG length = file.GetLength();
    if (length > 0x7FFFFFFF)
        return false;
    bytes.resize(static_cast<size_t>(length));
    if (length > 0 && file.Read(bytes.data(), static_cast<UINT>(length)) != length)
        return false;
    return true;
}

// A file that only grows at its end, for an archive that writes a template
// through it and never reads, seeks or cuts it. A block goes to Take; the
// length is what was taken.
class CAppendOnlySink : public CFile {
public:
    BOOL IsOpen() const override { return TRUE; }
    UINT Read(void*, UINT) override { return 0; }
    BOOL Write(const void* lpBuf, UINT nCount) final
    {
        if (nCount == 0)
            return TRUE;
        if (lpBuf == nullptr || !Take(static_cast<const BYTE*>(lpBuf), nCount))
            return FALSE;
        m_nLength += nCount;
        return TRUE;
    }
    LONGLONG Seek(LONGLONG, UINT) override { return -1; }
    ULONGLONG GetLength() const final { return m_nLength; }
    ULONGLONG GetPosition() const final { return m_nLength; }
    BOOL SetLength(ULONGLONG) override { return FALSE; }
    BOOL Flush() override { return TRUE; }
    BOOL Close() override { return TRUE; }

protected:
    virtual bool Take(const BYTE* p, size_t n) = 0;

private:
    ULONGLONG m_nLength = 0;
};

// The caller's vector: a template is written into the memory that receives
// it.
class CVectorSink : public CAppendOnlySink {
public:
    explicit CVectorSink(std::vector<BYTE>& bytes) : m_bytes(bytes) {}

private:
    bool Take(const BYTE* p, size_t n) override
    {
        if (n > 0x7FFFFFFFu - m_bytes.size())
            return false;
        m_bytes.insert(m_bytes.end(), p, p + n);
        return true;
    }

    std::vector<BYTE>& m_bytes;
};

// The whole template through one buffered archive onto the file.
BOOL WriteTemplateTo(CGridCtrl& grid, CFile& file, LPCTSTR szPassword)
{
    CArchive ar(&file, CArchive::store | CArchive::bBuffered, 256 * 1024);
    BOOL ok = WriteTemplateArchive(grid, ar, szPassword);
    ar.Close();
    return ok && !ar.IsFailed();
}

// A CString as the target of a Base64 template.
class CStringTextTarget : public CTextTarget<char> {
public:
    explicit CStringTextTarget(CString& text) : m_text(text) {}
    char* Make(size_t nChars) override { return m_text.GetBufferSetLength(static_cast<int>(nChars)); }

private:
    CString& m_text;
};

// The longest template a Base64 text can carry: its text within a string's
// length.
const ULONGLONG kMaxBase64TemplateBytes = 0x7FFFFFF0u / 4 * 3;

// A scratch file the template's bytes are written to, as the file form
// writes them.
class CScratchSink : public CAppendOnlySink {
public:
    explicit CScratchSink(std::FILE* file) : m_file(file) {}
    BOOL Flush() override { return std::fflush(m_file) == 0 ? TRUE : FALSE; }

private:
    bool Take(const BYTE* p, size_t n) override { return std::fwrite(p, 1, n, m_file) == n; }
    std::FILE* m_file;
};

// The target made as long as the Base64 text of a template of `bytes`
// bytes; nullptr for no template, one whose text a string cannot hold, or no
// memory.
template <class CharT>
CharT* MakeBase64Text(CTextTarget<CharT>& target, ULONGLONG bytes)
{
    if (bytes == 0 || bytes > kMaxBase64TemplateBytes)
        return nullptr;
    return target.Make(CBase64::EncodedLength(static_cast<size_t>(bytes)));
}

enum class Base64Way { Made, NoScratch, Failed };

// The template written to a scratch file, then read back in blocks and
// encoded into the target, made once at its length: what the string form
// costs is the file form and the encoding. NoScratch when the scratch file
// could not be had, written or read (the caller then makes the text another
// way).
template <class CharT>
Base64Way EncodeThroughScratchFile(CGridCtrl& grid, LPCTSTR szPassword, CTextTarget<CharT>& target)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(PlatformOpenScratchFile(), &std::fclose);
    if (!file)
        return Base64Way::NoScratch;
    CScratchSink sink(file.get());
    if (!WriteTemplateTo(grid, sink, szPassword) || !sink.Flush() || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return Base64Way::NoScratch;
    CharT* out = MakeBase64Text(target, sink.GetLength());
    if (out == nullptr)
        return Base64Way::Failed;
    // Whole groups of three bytes in every block but the last.
    std::vector<BYTE> block(3 * 65536);
    for (ULONGLONG left = sink.GetLength(); left > 0;) {
        const size_t want = static_cast<size_t>(std::min<ULONGLONG>(block.size(), left));
        if (std::fread(block.data(), 1, want, file.get()) != want)
            return Base64Way::NoScratch;
        CBase64::EncodeTo(block.data(), want, out);
        out += CBase64::EncodedLength(want);
        left -= want;
    }
    return Base64Way::Made;
}

// The template as Base64 in the target, made once at its length. Through a
// scratch file where one is to be had, so that no copy of the template's
// bytes is held in memory; else through its bytes in memory.
template <class CharT>
bool WriteTemplateAsBase64OrThrow(CGridCtrl& grid, LPCTSTR szPassword, CTextTarget<CharT>& target);

template <class CharT>
bool WriteTemplateAsBase64(CGridCtrl& grid, LPCTSTR szPassword, CTextTarget<CharT>& target)
{
    // Every failure answers alike, memory run out included: no text.
    try {
        return WriteTemplateAsBase64OrThrow(grid, szPassword, target);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

template <class CharT>
bool WriteTemplateAsBase64OrThrow(CGridCtrl& grid, LPCTSTR szPassword, CTextTarget<CharT>& target)
{
    grid.EndEditing();
    Base64Way way = EncodeThroughScratchFile(grid, szPassword, target);
    if (way == Base64Way::NoScratch) {
        try {
            std::vector<BYTE> bytes;
            CVectorSink sink(bytes);
            CharT* out = WriteTemplateTo(grid, sink, szPassword) ? MakeBase64Text(target, bytes.size()) : nullptr;
            if (out != nullptr) {
                CBase64::EncodeTo(bytes.data(), bytes.size(), out);
                way = Base64Way::Made;
            }
        } catch (const std::bad_alloc&) {
            way = Base64Way::Failed;   // no room for the template's bytes
        }
    }
    if (way != Base64Way::Made)
        return false;
    grid.GetTemplateState().strPassword = szPassword != nullptr ? szPassword : "";
    return true;
}

// The opened sheet shown, its focus on its first body cell. The sheet is
// open whatever happens here: short of memory, it may only be left without
// that focus.
void AfterOpen(CGridCtrl& grid)
{
    try {
        grid.UpdateScrollBars();
        if (grid.IsValid(2, 2)) {
            grid.SetFocusCell(2, 2);
            grid.SetSelectedRange(2, 2, 2, 2);
        }
        grid.Refresh();
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace

BOOL SaveTemplateBytes(CGridCtrl& grid, LPCTSTR szPassword, std::vector<BYTE>& bytes)
{
    bytes.clear();
    grid.EndEditing();
    CVectorSink file(bytes);
    if (!WriteTemplateTo(grid, file, szPassword)) {
        bytes.clear();
        return FALSE;
    }
    grid.GetTemplateState().strPassword = szPassword != nullptr ? szPassword : "";
    return TRUE;
}

int OpenTemplateBytes(CGridCtrl& grid, const BYTE* pBytes, size_t nLength, LPCTSTR szPassword)
{
    if (nLength > 0x7FFFFFFF || (pBytes == nullptr && nLength > 0))
        return TRR_FORMAT_ERROR;
    BYTE dummy = 0;
    BYTE* data = pBytes != nullptr ? const_cast<BYTE*>(pBytes) : &dummy;
    // The whole template into a sheet of its own, read once: nothing shown
    // changes unless every part of it reads, and then the shown sheet takes
    // the new one over.
    std::unique_ptr<CGridCtrl> scratch;
    try {
        scratch.reset(new CGridCtrl);
        if (grid.GetDefaultCellType() != nullptr)
            scratch->SetDefaultCellType(grid.GetDefaultCellType());
        CMemFile file(data, static_cast<UINT>(nLength));
        CArchive ar(&file, CArchive::load | CArchive::bBuffered, 64 * 1024);
        const int result = ReadTemplateArchive(*scratch, ar, szPassword);
        if (result != TRR_OK)
            return result;
    } catch (const std::bad_alloc&) {
        return TRR_OUT_OF_MEMORY;   // the sheet read so far goes with the scratch sheet
    }
    grid.EndEditing();
    const BOOL bDraw = grid.IsDrawingAllowed();
    grid.SetAllowDraw(FALSE);
    // Whole or not at all: short of memory, the shown sheet stays as it was.
    const BOOL bTaken = TakeTemplateSheet(grid, *scratch);
    grid.SetAllowDraw(bDraw);
    if (!bTaken)
        return TRR_OUT_OF_MEMORY;
    // The sheet is open; scroll bars left short of memory follow at the
    // next layout.
    try {
        grid.UpdateScrollBars();
    } catch (const std::bad_alloc&) {
    }
    return TRR_OK;
}

short SaveTemplateFile(CGridCtrl& grid, LPCTSTR szPath, LPCTSTR szPassword)
{
    if (szPath == nullptr || *szPath == '\0')
        return -1;
    grid.EndEditing();
    // Written straight into a temporary file that replaces the target only
    // once every byte is on the disk.
    const FileWriteResult result =
        WriteFileReplacing(szPath, [&](CFile& file) { return WriteTemplateTo(grid, file, szPassword) != FALSE; });
    if (result != FileWriteResult::ok)
        return -1;
    grid.GetTemplateState().strPassword = szPassword != nullptr ? szPassword : "";
    return 1;
}

int OpenTemplateFile(CGridCtrl& grid, LPCTSTR szPath, LPCTSTR szPassword)
{
    std::vector<BYTE> bytes;
    CString fileName;
    int result = TRR_FORMAT_ERROR;
    try {
        fileName = szPath;   // made before the sheet is replaced
        if (ReadWholeFile(szPath, bytes))
            result = OpenTemplateBytes(grid, bytes.data(), bytes.size(), szPassword);
    } catch (const std::bad_alloc&) {
        result = TRR_OUT_OF_MEMORY;   // no room for the file's bytes
    }
    ShowOpenError(result);
    if (result == TRR_OK) {
        grid.GetTemplateState().strFileName = std::move(fileName);
        AfterOpen(grid);
    }
    return result;
}

int OpenTemplateAndFill(CGridCtrl& grid, LPCTSTR szPath, LPCTSTR szPassword)
{
    grid.GetConnectionList().SetGrid(&grid);
    grid.GetBindList().SetGrid(&grid);
    TemplateGridState& state = grid.GetTemplateState();
    state.bOpeningTemplate = TRUE;
    int result = OpenTemplateFile(grid, szPath, szPassword);
    if (result == TRR_OK) {
        if (grid.GetConnectionList().OpenAutoConnections() < 1)
            result = -9;
        else if (grid.GetBindList().FillAutoBinds() < 1)
            result = -10;
    }
    state.bOpeningTemplate = FALSE;
    return result;
}

CString SaveTemplateToBase64(CGridCtrl& grid, LPCTSTR szPassword)
{
    CString text;
    CStringTextTarget target(text);
    if (!WriteTemplateAsBase64(grid, szPassword, target))
        return CString();
    return text;   // moved out, not copied: it may be tens of megabytes
}

BOOL SaveTemplateToBase64(CGridCtrl& grid, LPCTSTR szPassword, CWideTextTarget& target)
{
    return WriteTemplateAsBase64(grid, szPassword, target) ? TRUE : FALSE;
}

int OpenTemplateFromBase64(CGridCtrl& grid, LPCTSTR szText, LPCTSTR szPassword)
{
    std::vector<BYTE> bytes;
    int result = TRR_FORMAT_ERROR;
    try {
        if (CBase64::Decode(szText, bytes) && !bytes.empty())
            result = OpenTemplateBytes(grid, bytes.data(), bytes.size(), szPassword);
    } catch (const std::bad_alloc&) {
        result = TRR_OUT_OF_MEMORY;   // no room for the decoded bytes
    }
    ShowOpenError(result);
    if (result == TRR_OK)
        AfterOpen(grid);
    return result;
}
