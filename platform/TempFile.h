// Scratch files: a new, empty file in the system's temporary folder, open
// for reading and writing, that the system removes when it is closed (also
// when the process ends without closing it). Large working data goes there
// instead of into the address space.
#pragma once

#include <cstdio>

// The new file; NULL when none can be made. Close it with std::fclose.
std::FILE* PlatformOpenScratchFile();

// Tests put in their own opener (a full disk, none at all); NULL restores the
// system's.
typedef std::FILE* (*ScratchFileOpener)();
void SetScratchFileOpener(ScratchFileOpener opener);
