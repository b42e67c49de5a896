// Aligned blocks from the system: each is aligned as asked, writable end to
// end and apart from the others; arguments that make no block answer NULL.
#include "platform/Pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(Pages, BlocksAreAlignedWritableAndApart)
{
    struct Case {
        std::size_t size;
        std::size_t alignment;
    };
    const Case cases[] = {
        {std::size_t(2) << 20, std::size_t(2) << 20},   // a cell slab
        {std::size_t(1) << 20, std::size_t(4) << 20},   // aligned past its size
        {65536, 1},                                      // below the system's granularity
        {100, 16},                                       // less than a page
    };
    for (const Case& c : cases) {
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 3; ++i) {
            auto* p = static_cast<unsigned char*>(PlatformAllocatePages(c.size, c.alignment));
            ASSERT_NE(p, nullptr) << c.size << " / " << c.alignment;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.alignment, 0u) << c.size << " / " << c.alignment;
            std::memset(p, 0x40 + i, c.size);
            blocks.push_back(p);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i][0], 0x40 + i);
            EXPECT_EQ(blocks[i][c.size - 1], 0x40 + i);
            PlatformFreePages(blocks[i], c.size);
        }
    }
    PlatformFreePages(nullptr, 4096);
}

TEST(Pages, ArgumentsThatMakeNoBlockAnswerNull)
{
    EXPECT_EQ(PlatformAllocatePages(0, 4096), nullptr);
    EXPECT_EQ(PlatformAllocatePages(4096, 3 * 4096), nullptr);   // not a power of two
    EXPECT_EQ(PlatformAllocatePages(SIZE_MAX - 4096, std::size_t(2) << 20), nullptr);
    EXPECT_EQ(PlatformAllocatePages(SIZE_MAX / 2 + 1, 65536), nullptr);
}

}  // namespace
