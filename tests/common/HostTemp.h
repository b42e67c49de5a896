// Names of files and folders the tests make on the host (under /tmp), unique
// to one test program. Under Wine a Windows process id is unique only within
// its wineserver, and the Windows suites run side by side under several
// (scripts/lib.sh, the lanes): the run tag scripts/wine-exec gives every run
// tells them apart.
#pragma once

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace kivotest {

// "/tmp/<stem>_<tag>": the same for every call in one process.
inline std::string HostTempName(const std::string& stem)
{
#ifdef _WIN32
    std::string unique = std::to_string(static_cast<long>(::_getpid()));
#else
    std::string unique = std::to_string(static_cast<long>(::getpid()));
#endif
    if (const char* tag = std::getenv("KIVO_RUN_TAG"); tag != nullptr && *tag != '\0')
        unique += std::string("_") + tag;
    return "/tmp/" + stem + "_" + unique;
}

}  // namespace kivotest
