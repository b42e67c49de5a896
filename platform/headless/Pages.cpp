// Aligned blocks on a POSIX system: a mapping of the size and the alignment
// together, of which the bytes before the aligned address and after the block
// are unmapped again at once.
#include "platform/Pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

std::size_t PageSize()
{
    const long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : 4096;
}

}  // namespace

void* PlatformAllocatePages(std::size_t size, std::size_t alignment)
{
    const std::size_t page = PageSize();
    if (size == 0 || (alignment & (alignment - 1)) != 0)
        return nullptr;
    if (alignment < page)
        alignment = page;
    if (size > SIZE_MAX - alignment - page)
        return nullptr;
    size = (size + page - 1) / page * page;
    const std::size_t span = size + alignment;
    void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (base + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    if (aligned > base)
        ::munmap(mapped, aligned - base);
    const std::uintptr_t tail = aligned + size;
    if (base + span > tail)
        ::munmap(reinterpret_cast<void*>(tail), base + span - tail);
    void* block = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    // Advice only: without large pages the block fills page by page.
    ::madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

void PlatformFreePages(void* block, std::size_t size) noexcept
{
    if (block == nullptr || size == 0)
        return;
    const std::size_t page = PageSize();
    ::munmap(block, (size + page - 1) / page * page);
}
