/*
 * Saves a file through a temporary sibling that is renamed over the target. WriteFileReplacing
 * refuses a read-only target, then WriteTemporary picks a free "<path>.~kv<n>" name, runs the
 * caller's writer, and flushes and closes the file, removing it on any failure. ReplaceFileWith
 * then renames it into place; if that fails, the temporary file is removed. On Windows, paths are
 * converted from code page 936 to wide strings for MoveFileExW. Elsewhere, rename or link is used,
 * and the folder is synced afterwards. A CFile fault plan can make every rename fail for tests.
 */
#include "base/FileReplace.h"

#include "base/CFile.h"
#include "base/Cp936.h"

#include <cstdio>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A path counts as existing only when it opens for binary reading, so a file that exists but
// cannot be read reports false.
bool Exists(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return false;
    file.Close();
    return true;
}

#ifdef _WIN32
std::wstring Wide(LPCTSTR path)
{
    // A NULL path becomes the empty string; each UTF-16 unit is copied into a wchar_t.
    std::u16string u = cp936::ToUtf16(path != nullptr ? path : "");
    return std::wstring(u.begin(), u.end());
}
#else
// The rename itself reaches the disk only with the folder's entries.
void SyncFolderOf(LPCTSTR path)
{
    std::string folder(path);
    const size_t slash = folder.rfind('/');
    // For example, "a/b.xls" gives "a", "/x" gives "/", and "x" gives ".".
    folder = slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : folder.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY);
    // A folder that cannot be opened is skipped, and the fsync result is not checked.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

}  // namespace

CString TemporarySiblingPath(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return CString();
    // Tries n from 0 to 999, so "book.xls" becomes "book.xls.~kv0" when that name is free.
    for (int n = 0; n < 1000; ++n) {
        CString candidate;
        candidate.Format("%s.~kv%d", lpszPath, n);
        if (!Exists(candidate))
            return candidate;
    }
    return CString();
}

// Both names given, and no planned fault (tests) refuses the rename.
static bool MayRename(LPCTSTR lpszSource, LPCTSTR lpszTarget)
{
    if (lpszSource == nullptr || lpszTarget == nullptr || *lpszSource == '\0' || *lpszTarget == '\0')
        return false;
    const CFile::FaultPlan* plan = CFile::GetFaultPlan();
    return plan == nullptr || !plan->bFailRename;
}

BOOL ReplaceFileWith(LPCTSTR lpszSource, LPCTSTR lpszTarget)
{
    if (!MayRename(lpszSource, lpszTarget))
        return FALSE;
#ifdef _WIN32
    return MoveFileExW(Wide(lpszSource).c_str(), Wide(lpszTarget).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? TRUE
               : FALSE;
#else
    // On the host, rename replaces an existing target.
    if (std::rename(lpszSource, lpszTarget) != 0)
        return FALSE;
    SyncFolderOf(lpszTarget);
    return TRUE;
#endif
}

BOOL MoveFileNoReplace(LPCTSTR lpszSource, LPCTSTR lpszTarget)
{
    if (!MayRename(lpszSource, lpszTarget))
        return FALSE;
#ifdef _WIN32
    return MoveFileExW(Wide(lpszSource).c_str(), Wide(lpszTarget).c_str(), MOVEFILE_WRITE_THROUGH) ? TRUE : FALSE;
#else
    // A second name made only where none is, then the first one dropped.
    if (::link(lpszSource, lpszTarget) != 0)
        return FALSE;
    ::unlink(lpszSource);
    // Syncs the target's folder so that the new name reaches the disk.
    SyncFolderOf(lpszTarget);
    return TRUE;
#endif
}

BOOL IsUnwritableTarget(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(Wide(lpszPath).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    // A directory or a missing path never counts as unwritable.
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? TRUE : FALSE;
#else
    struct stat st {};
    if (::stat(lpszPath, &st) != 0)
        return FALSE;
    if (!S_ISREG(st.st_mode))
        return FALSE;
    // Unwritable only when no write bit at all is set for user, group or others.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? TRUE : FALSE;
#endif
}

namespace {

// A complete temporary file beside lpszNear in temp; on failure none.
FileWriteResult WriteTemporary(LPCTSTR lpszNear, const std::function<bool(CFile&)>& write, CString& temp)
{
    temp = TemporarySiblingPath(lpszNear);
    if (temp.IsEmpty())
        return FileWriteResult::cannotOpen;
    CFile file;
    if (!file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        temp.Empty();
        return FileWriteResult::cannotOpen;
    }
    bool ok = false;
    try {
        ok = write(file);
    } catch (...) {
        ok = false;
    }
    ok = ok && file.Flush() != FALSE;
    // Close comes before the && so it runs even after a failure.
    ok = file.Close() != FALSE && ok;
    if (!ok) {
        // Clearing temp is how WriteTemporarySibling reports failure to its caller.
        CFile::Remove(temp);
        temp.Empty();
        return FileWriteResult::writeFailed;
    }
    return FileWriteResult::ok;
}

}  // namespace

CString WriteTemporarySibling(LPCTSTR lpszNear, const std::function<bool(CFile&)>& write)
{
    CString temp;
    if (lpszNear == nullptr || *lpszNear == '\0')
        return temp;
    // Only temp matters here; the result code is dropped.
    WriteTemporary(lpszNear, write, temp);
    return temp;
}

FileWriteResult WriteFileReplacing(LPCTSTR lpszTarget, const std::function<bool(CFile&)>& write)
{
    // A read-only target is refused before any temporary file is made.
    if (lpszTarget == nullptr || *lpszTarget == '\0' || IsUnwritableTarget(lpszTarget))
        return FileWriteResult::cannotOpen;
    CString temp;
    const FileWriteResult written = WriteTemporary(lpszTarget, write, temp);
    if (written != FileWriteResult::ok)
        return written;
    if (!ReplaceFileWith(temp, lpszTarget)) {
        CFile::Remove(temp);
        return FileWriteResult::writeFailed;
    }
    return FileWriteResult::ok;
}
