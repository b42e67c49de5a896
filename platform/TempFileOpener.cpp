// The replaceable opener of scratch files, over the platform's own.
#include "platform/TempFile.h"

std::FILE* PlatformOpenSystemScratchFile();

namespace {

ScratchFileOpener g_opener = nullptr;

}  // namespace

void SetScratchFileOpener(ScratchFileOpener opener)
{
    g_opener = opener;
}

std::FILE* PlatformOpenScratchFile()
{
    return g_opener != nullptr ? g_opener() : PlatformOpenSystemScratchFile();
}
