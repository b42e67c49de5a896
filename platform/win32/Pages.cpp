// Aligned blocks on Windows. VirtualAlloc places a block on its allocation
// granularity (64 KB) only, and a reservation is released whole or not at
// all, so a larger alignment is had by reserving the size and the alignment
// together to find room, releasing that, and reserving the aligned part of it
// at its address. Another thread can take the room in between; then the
// search starts again.
#include "platform/Pages.h"

#include <windows.h>

#include <cstdint>

namespace {

std::size_t Granularity()
{
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    return info.dwAllocationGranularity != 0 ? info.dwAllocationGranularity : 65536;
}

}  // namespace

void* PlatformAllocatePages(std::size_t size, std::size_t alignment)
{
    if (size == 0 || (alignment & (alignment - 1)) != 0)
        return nullptr;
    if (alignment <= Granularity())
        return ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (size > SIZE_MAX - alignment)
        return nullptr;
    for (int attempt = 0; attempt < 16; ++attempt) {
        void* room = ::VirtualAlloc(nullptr, size + alignment, MEM_RESERVE, PAGE_NOACCESS);
        if (room == nullptr)
            return nullptr;
        const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(room);
        const std::uintptr_t aligned = (base + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
        ::VirtualFree(room, 0, MEM_RELEASE);
        void* block = ::VirtualAlloc(reinterpret_cast<void*>(aligned), size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (block != nullptr)
            return block;
    }
    return nullptr;
}

void PlatformFreePages(void* block, std::size_t) noexcept
{
    if (block != nullptr)
        ::VirtualFree(block, 0, MEM_RELEASE);
}
