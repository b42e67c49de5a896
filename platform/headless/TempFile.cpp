// Scratch files on a POSIX system: made in the temporary folder and unlinked
// at once, so the file lives exactly as long as it is open.
#include "platform/TempFile.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

std::FILE* PlatformOpenSystemScratchFile()
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = (dir != nullptr && *dir != '\0' ? std::string(dir) : std::string("/tmp")) + "/kivo_rows_XXXXXX";
    const int fd = ::mkstemp(&path[0]);
    if (fd < 0)
        return nullptr;
    ::unlink(path.c_str());
    std::FILE* file = ::fdopen(fd, "w+b");
    if (file == nullptr)
        ::close(fd);
    return file;
}
