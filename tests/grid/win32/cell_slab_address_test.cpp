// The cell pool's slabs are blocks of the system's virtual memory of their
// own: each begins an allocation of exactly the slab's size, so it takes that
// much of the address space and no more (an aligned block from the heap took
// twice the slab), and it is released whole when it empties.
#include "grid/GridCellMemory.h"

#include <gtest/gtest.h>

#include "base/WinTypes.h"   // <windows.h>, as the rest of the build has it

#include <cstdint>
#include <set>
#include <vector>

namespace {

// The bytes of the allocation that begins at `base`; 0 when none begins there.
std::size_t AllocationExtent(const void* base)
{
    std::size_t extent = 0;
    const char* at = static_cast<const char*>(base);
    MEMORY_BASIC_INFORMATION info;
    while (::VirtualQuery(at, &info, sizeof(info)) == sizeof(info) && info.State != MEM_FREE &&
           info.AllocationBase == base) {
        extent += info.RegionSize;
        at += info.RegionSize;
    }
    return extent;
}

TEST(CellSlabAddress, ASlabIsASystemBlockOfItsOwnSize)
{
    using gridcellmemory::Allocate;
    using gridcellmemory::Free;
    using gridcellmemory::kSlabSize;
    const std::size_t size = 496;
    std::vector<void*> cells;
    std::set<std::uintptr_t> slabs;
    const std::size_t slabsBefore = gridcellmemory::SlabCount();
    while (gridcellmemory::SlabCount() < slabsBefore + 4) {
        void* p = Allocate(size);
        cells.push_back(p);
        slabs.insert(reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t(kSlabSize) - 1));
    }
    for (std::uintptr_t slab : slabs) {
        MEMORY_BASIC_INFORMATION info;
        ASSERT_EQ(::VirtualQuery(reinterpret_cast<void*>(slab), &info, sizeof(info)), sizeof(info));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(info.AllocationBase), slab);
        EXPECT_EQ(AllocationExtent(reinterpret_cast<void*>(slab)), kSlabSize);
    }
    for (void* p : cells)
        Free(p, size);
    // Every slab of this size but the one kept for the next cell is released.
    std::size_t held = 0;
    for (std::uintptr_t slab : slabs) {
        MEMORY_BASIC_INFORMATION info;
        ASSERT_EQ(::VirtualQuery(reinterpret_cast<void*>(slab), &info, sizeof(info)), sizeof(info));
        held += info.State != MEM_FREE ? 1 : 0;
    }
    EXPECT_LE(held, 1u);
}

}  // namespace
