// The budget flow (bench/BudgetFlowCases.h) in the 32-bit native tree, where
// what counts is address space: a 32-bit host has 2 GB of it, and whatever is
// mapped there (the heap, big blocks, stacks, reserved regions) takes room
// whether or not it is touched. The driver bench/core32-flow runs each case
// in a process of its own through scripts/native32-exec, in 2 GB and with a
// main thread stack of 1 MB.
//   core32_flow --case=NAME   one case's line: seconds before_MB peak_MB
//                             answer rows, where before and peak are the
//                             mapped address space (/proc/self/maps) before
//                             the member and the most while it ran (sampled
//                             every 20 ms and once more at its end)
//   core32_flow --list        the cases' names, in their order
//   core32_flow --make-csv    makes the CSV of KIVO_FLOW_ROWS records
//   core32_flow --check       the meter against known blocks, and how much a
//                             process gets before an allocation throws
// Under qemu-i386 /proc/self/maps is the guest's own view (the reserved but
// unmapped part of its room is not listed), /proc/self/status the emulator's.
#include "bench/BudgetFlowCases.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Bytes of address space mapped in this process: the sum of the ranges of
// /proc/self/maps. Reads with a buffer of its own (no allocation), so that a
// sampling thread does not change what it measures.
double MappedBytes()
{
    const int fd = open("/proc/self/maps", O_RDONLY);
    if (fd < 0)
        return -1;
    char buffer[8192];
    uint64_t total = 0, start = 0, value = 0;
    enum { kStart, kEnd, kRest } field = kStart;
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                field = kStart;
                value = 0;
                continue;
            }
            if (field == kRest)
                continue;
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            if (digit >= 0) {
                value = value * 16 + static_cast<uint64_t>(digit);
            } else if (field == kStart && c == '-') {
                start = value;
                value = 0;
                field = kEnd;
            } else {
                if (field == kEnd && value > start)
                    total += value - start;
                field = kRest;
            }
        }
    }
    close(fd);
    return static_cast<double>(total);
}

// Mapped address space, watched by a thread of its own (a small stack, its
// own reads) from Before() to Peak().
class AddressSpaceMeter : public budgetflow::Meter {
public:
    double Before() override
    {
        stop_ = false;
        peak_ = 0;
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, 64 * 1024);
        running_ = pthread_create(&thread_, &attr, Watch, this) == 0;
        pthread_attr_destroy(&attr);
        // Counted with the watching thread's stack, as the peak is.
        const double now = MappedBytes();
        Note(now);
        return now;
    }

    double Peak() override
    {
        Note(MappedBytes());
        stop_ = true;
        if (running_)
            pthread_join(thread_, nullptr);
        running_ = false;
        return static_cast<double>(peak_.load());
    }

private:
    void Note(double bytes)
    {
        const uint64_t b = bytes < 0 ? 0 : static_cast<uint64_t>(bytes);
        uint64_t seen = peak_.load();
        while (b > seen && !peak_.compare_exchange_weak(seen, b)) {
        }
    }

    static void* Watch(void* self)
    {
        auto* meter = static_cast<AddressSpaceMeter*>(self);
        while (!meter->stop_) {
            meter->Note(MappedBytes());
            usleep(20000);
        }
        return nullptr;
    }

    pthread_t thread_{};
    bool running_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> peak_{0};
};

// The meter against blocks of known size, then blocks of 64 MB taken until
// an allocation throws: in 2 GB that is a little under 2 GB.
int Check()
{
    const size_t mb = 1024 * 1024;
    AddressSpaceMeter meter;
    const double before = meter.Before();
    {
        std::vector<char*> blocks;
        for (int i = 0; i < 4; ++i) {
            blocks.push_back(new char[64 * mb]);
            usleep(50000);
        }
        for (char* b : blocks)
            delete[] b;
    }
    const double peak = meter.Peak();
    const double after = MappedBytes();
    std::printf("check: 4 blocks of 64 MB taken and given back: before %.1f MB, peak %.1f MB (+%.1f), after %.1f MB\n",
                before / mb, peak / mb, (peak - before) / mb, after / mb);
    std::vector<char*> blocks;
    bool threw = false;
    try {
        for (int i = 0; i < 64; ++i)
            blocks.push_back(new char[64 * mb]);
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    const double full = MappedBytes();
    std::printf("check: blocks of 64 MB until the allocation fails: %zu blocks (%zu MB), %s; mapped then %.1f MB\n",
                blocks.size(), blocks.size() * 64, threw ? "std::bad_alloc thrown" : "never failed", full / mb);
    for (char* b : blocks)
        delete[] b;
    return threw ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* flag = "--case=";
    const size_t n = std::strlen(flag);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) {
            for (const budgetflow::Case& c : budgetflow::Cases())
                std::printf("%s\n", c.name);
            return 0;
        }
        if (std::strcmp(argv[i], "--make-csv") == 0)
            return budgetflow::MakeCsv() ? 0 : 1;
        if (std::strcmp(argv[i], "--check") == 0)
            return Check();
        if (std::strncmp(argv[i], flag, n) == 0) {
            if (!budgetflow::MakeCsv())
                return 1;
            AddressSpaceMeter meter;
            return budgetflow::RunCase(argv[i] + n, meter);
        }
    }
    std::fprintf(stderr, "usage: core32_flow --case=NAME | --list | --make-csv | --check\n");
    return 2;
}
