// Memory straight from the system's virtual memory, in blocks aligned to a
// power of two. No heap stands around such a block: it takes its own size of
// the address space and no more. An aligned block from the heap takes up to
// twice its size (the heap over-allocates by the alignment and keeps the rest
// mapped), which a 32-bit host's 2 GB cannot spare for a sheet's cells.
#pragma once

#include <cstddef>

// A readable, writable block of `size` bytes whose address is a multiple of
// `alignment` (a power of two; the system's page or allocation granularity
// at least is used when it is smaller). NULL when the address space has no
// room for it or the arguments make no block. Large pages are asked for where
// the system offers them as advice.
void* PlatformAllocatePages(std::size_t size, std::size_t alignment);

// Gives a block back whole; `size` is the one it was allocated with. NULL is
// nothing to free.
void PlatformFreePages(void* block, std::size_t size) noexcept;
