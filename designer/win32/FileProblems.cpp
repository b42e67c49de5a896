// What stands in the way of reading or writing a template file, found by
// asking the file system, so that the user is told the real cause instead of
// "the file is damaged" or "the file may be in use": a name the program's
// code page cannot hold (the system hands such a name over with '?' in place
// of each character it cannot convert), a file or folder that is missing, a
// folder where a file should be, a read-only or locked file, a full disk.
// Also the frame's answers about other document windows.
#include "designer/win32/Framework.h"

#include "base/BoundedText.h"

#include <string>

namespace {

// A name as the system gives it to a program of another code page: the
// characters it cannot convert come as '?', which no file name holds.
bool NameLostCharacters(const CString& path)
{
    const char* s = path.GetString();
    for (int i = 0; i < path.GetLength(); ++i)
        if (s[i] == '?' || s[i] == '*')
            return true;
    return false;
}

CString CodePageText(const char* what)
{
    return CString("文件名中有当前代码页 (") + CString(std::to_string(::GetACP())) +
           ") 无法表示的字符, 程序无法按这个名字" + what + ". 请把文件改成只用简体中文和英文字符的名字.";
}

// The folder part of a path (without the last separator); empty for a bare
// name.
CString FolderOfPath(const CString& path)
{
    const CString title = FileTitleOfPath(path);
    const int n = path.GetLength() - title.GetLength();
    if (n <= 0)
        return CString();
    CString folder = path.Left(n - 1);
    if (folder.GetLength() == 2 && folder[1] == ':')
        folder += "\\";
    return folder.IsEmpty() ? CString("\\") : folder;
}

CString SystemErrorText(DWORD error)
{
    return CString("(系统错误 ") + CString(std::to_string(error)) + ")";
}

// A disk with less room than this left is called full.
const ULONGLONG kNearlyFullBytes = 256 * 1024;

CString DiskFullText(const CString& folder)
{
    ULARGE_INTEGER free = {}, total = {}, totalFree = {};
    if (!::GetDiskFreeSpaceExA(folder.IsEmpty() ? nullptr : folder.GetString(), &free, &total, &totalFree) ||
        free.QuadPart >= kNearlyFullBytes)
        return CString();
    return CString("磁盘空间不足 (只剩 ") + CString(std::to_string(free.QuadPart / 1024)) +
           " KB). 请清理磁盘, 或者保存到别的磁盘.";
}

}  // namespace

bool CWin32Ui::ShownByAnotherDocument(const CString& path, const CKivoSheetDesignerDoc* self)
{
    return m_frame != nullptr && m_frame->DocumentShowing(path, self) != nullptr;
}

CKivoSheetDesignerDoc* CWin32Ui::NewDocument()
{
    CChildFrame* child = m_frame != nullptr ? m_frame->NewDocument() : nullptr;
    return child != nullptr ? &child->Doc() : nullptr;
}

CString CWin32Ui::OpenProblem(const CString& path)
{
    if (NameLostCharacters(path))
        return CodePageText("找到文件");
    const DWORD attributes = ::GetFileAttributesA(path.GetString());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return CString("找不到文件 ") + BoundText(path) + ".";
        if (error == ERROR_ACCESS_DENIED)
            return CString("没有读取这个文件的权限.");
        return CString("无法读取文件 ") + BoundText(path) + " " + SystemErrorText(error) + ".";
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return BoundText(path) + " 是一个文件夹, 不是模板文件.";
    HANDLE h = ::CreateFileA(path.GetString(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            return CString("文件正被其他程序独占使用, 无法读取.");
        if (error == ERROR_ACCESS_DENIED)
            return CString("没有读取这个文件的权限.");
        return CString("无法读取文件 ") + BoundText(path) + " " + SystemErrorText(error) + ".";
    }
    ::CloseHandle(h);
    return CString();
}

CString CWin32Ui::SaveProblem(const CString& path)
{
    if (NameLostCharacters(path))
        return CodePageText("保存文件");
    const CString folder = FolderOfPath(path);
    if (!folder.IsEmpty()) {
        const DWORD a = ::GetFileAttributesA(folder.GetString());
        if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return CString("文件夹 ") + BoundText(folder) + " 不存在.";
    }
    const CString full = DiskFullText(folder);
    if (!full.IsEmpty())
        return full;
    const DWORD attributes = ::GetFileAttributesA(path.GetString());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return CString("已经有一个同名的文件夹 ") + BoundText(path) + ", 不能用这个名字保存.";
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return CString("文件是只读的, 不能写入. 请去掉它的只读属性, 或者另存为别的文件.");
        HANDLE h = ::CreateFileA(path.GetString(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
                return CString("文件正被其他程序使用, 请关闭那个程序后再保存.");
            if (error == ERROR_ACCESS_DENIED)
                return CString("没有写入这个文件的权限.");
        } else {
            ::CloseHandle(h);
        }
    }
    // The template is written to a new file in the same folder first.
    char probe[MAX_PATH] = {0};
    if (::GetTempFileNameA(folder.IsEmpty() ? "." : folder.GetString(), "kvs", 0, probe) == 0) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
            return CString("磁盘空间不足. 请清理磁盘, 或者保存到别的磁盘.");
        if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT)
            return CString("没有在文件夹 ") + BoundText(folder) + " 中写入文件的权限.";
        return CString();
    }
    // A disk that takes the empty file may still refuse its bytes.
    HANDLE h = ::CreateFileA(probe, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    CString problem;
    if (h != INVALID_HANDLE_VALUE) {
        static const char block[64 * 1024] = {0};
        DWORD written = 0;
        if (!::WriteFile(h, block, sizeof(block), &written, nullptr) || written != sizeof(block) ||
            !::FlushFileBuffers(h)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || written != sizeof(block))
                problem = "磁盘空间不足. 请清理磁盘, 或者保存到别的磁盘.";
        }
        ::CloseHandle(h);
    }
    ::DeleteFileA(probe);
    return problem;
}
