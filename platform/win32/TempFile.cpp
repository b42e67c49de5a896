// Scratch files on Windows: a unique name in the temporary folder, opened
// with delete-on-close (the run time's "D") and marked short-lived ("T"), so
// the system keeps it in its cache where it can and removes it when closed.
#include "platform/TempFile.h"

#include <windows.h>

std::FILE* PlatformOpenSystemScratchFile()
{
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD n = ::GetTempPathW(MAX_PATH, folder);
    if (n == 0 || n > MAX_PATH)
        return nullptr;
    wchar_t path[MAX_PATH + 1] = {};
    if (::GetTempFileNameW(folder, L"kvr", 0, path) == 0)
        return nullptr;
    std::FILE* file = ::_wfopen(path, L"w+bTD");
    if (file == nullptr)
        ::DeleteFileW(path);
    return file;
}
