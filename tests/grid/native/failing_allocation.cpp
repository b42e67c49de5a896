// The test program's operator new and delete (FailingAllocation.h): malloc
// and free, with one failure on request.
#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_left{-1};     // allocations before the failure; -1: none armed
std::atomic<bool> g_thrown{false};
std::atomic<long> g_count{0};

void* Allocate(std::size_t n)
{
    g_count.fetch_add(1, std::memory_order_relaxed);
    long left = g_left.load(std::memory_order_relaxed);
    // Each allocation takes one step off the armed count; the failed exchange reloads left, so
    // concurrent calls each take their own step. With FailAfter(2), calls go 2→1 and 1→0, the
    // third sees 0, stores -1 (disarming) and throws.
    while (left >= 0) {
        if (g_left.compare_exchange_weak(left, left - 1)) {
            if (left == 0) {
                g_thrown = true;
                throw std::bad_alloc();
            }
            break;
        }
    }
    // A zero-byte request asks for one byte, so new never gets a null pointer from malloc(0).
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

}  // namespace

namespace failalloc {

void FailAfter(long nCalls)
{
    g_thrown = false;
    g_count = 0;
    // The count is armed last, after the flag and the counter are reset.
    g_left = nCalls;
}

bool Disarm()
{
    g_left = -1;
    // Reports whether the armed failure fired and clears that flag.
    return g_thrown.exchange(false);
}

long Count()
{
    return g_count.exchange(0);
}

}  // namespace failalloc

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// The nothrow forms return nullptr for the armed failure as well as for a malloc failure.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
