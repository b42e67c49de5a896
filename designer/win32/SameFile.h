// Whether two paths name the same file, however each is spelt: another drive
// that maps the same folder (under Wine both "C:\users\..." and
// "Z:\root\.wine\drive_c\users\..."), a short 8.3 name, "/" for "\", "." and
// ".." steps, letter case. Files that exist are compared by what the file
// system says of them: the file's index with its size and times (not the
// volume's serial number, which Wine gives one drive and not another that
// maps the same folder); a path that cannot be opened is compared by its full
// long form, without regard to case.
#pragma once

#include "base/CString.h"

#include <windows.h>

namespace samefile {

struct FileIdentity {
    DWORD indexHigh = 0, indexLow = 0, sizeHigh = 0, sizeLow = 0;
    FILETIME created = {}, written = {};
    bool operator==(const FileIdentity& o) const
    {
        return indexHigh == o.indexHigh && indexLow == o.indexLow && sizeHigh == o.sizeHigh &&
               sizeLow == o.sizeLow && ::CompareFileTime(&created, &o.created) == 0 &&
               ::CompareFileTime(&written, &o.written) == 0;
    }
};

inline bool IdentityOf(const CString& path, FileIdentity& id)
{
    // No access asked for: a file another program holds open still answers.
    HANDLE h = ::CreateFileA(path.GetString(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info = {};
    const BOOL ok = ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    if (!ok)
        return false;
    id.indexHigh = info.nFileIndexHigh;
    id.indexLow = info.nFileIndexLow;
    id.sizeHigh = info.nFileSizeHigh;
    id.sizeLow = info.nFileSizeLow;
    id.created = info.ftCreationTime;
    id.written = info.ftLastWriteTime;
    return true;
}

inline CString LongFullPath(const CString& path)
{
    char full[MAX_PATH * 2] = {0};
    const DWORD n = ::GetFullPathNameA(path.GetString(), sizeof(full), full, nullptr);
    if (n == 0 || n >= sizeof(full))
        return path;
    char longer[MAX_PATH * 2] = {0};
    const DWORD m = ::GetLongPathNameA(full, longer, sizeof(longer));
    return m > 0 && m < sizeof(longer) ? CString(longer) : CString(full);
}

}  // namespace samefile

inline bool IsSameFile(const CString& a, const CString& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    samefile::FileIdentity x, y;
    if (samefile::IdentityOf(a, x) && samefile::IdentityOf(b, y))
        return x == y;
    return samefile::LongFullPath(a).CompareNoCase(samefile::LongFullPath(b)) == 0;
}
