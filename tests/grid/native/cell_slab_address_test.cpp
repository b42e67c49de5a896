// The cell pool's slabs take their own size of the address space and no more
// (read off the mappings the system lists for this process), and give it back
// when they empty. A 32-bit host's 2 GB holds a sheet's cells only so.
#include "grid/GridCellMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The bytes of address space mapped now.
std::size_t MappedBytes()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    std::size_t total = 0;
    while (std::getline(maps, line)) {
        unsigned long long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx", &from, &to) == 2 && to > from)
            total += static_cast<std::size_t>(to - from);
    }
    return total;
}

TEST(CellSlabAddress, ASlabTakesItsOwnSizeOfAddressSpace)
{
    using gridcellmemory::Allocate;
    using gridcellmemory::Free;
    using gridcellmemory::kSlabSize;
    const std::size_t size = 496;   // a size no other test's cells have
    const std::size_t perSlab = kSlabSize / size;
    const int slabs = 6;
    std::vector<void*> cells;
    cells.reserve(perSlab * slabs + perSlab);

    const std::size_t slabsBefore = gridcellmemory::SlabCount();
    const std::size_t before = MappedBytes();
    ASSERT_GT(before, 0u) << "no mappings listed";
    while (gridcellmemory::SlabCount() < slabsBefore + slabs)
        cells.push_back(Allocate(size));
    const std::size_t grown = MappedBytes() - before;
    // The slabs, and a little for what the system itself maps meanwhile; an
    // aligned block from the heap took twice the slab.
    EXPECT_GE(grown, slabs * kSlabSize);
    EXPECT_LT(grown, slabs * kSlabSize + kSlabSize / 2) << grown / 1024 << " KB for " << slabs << " slabs";

    for (void* p : cells)
        Free(p, size);
    EXPECT_LE(gridcellmemory::SlabCount(), slabsBefore + 1);
    EXPECT_LE(MappedBytes(), before + kSlabSize + kSlabSize / 2);
}

}  // namespace
