// The budget flow (bench/BudgetFlowCases.h) in the 32-bit native tree, where
// what counts is address space: a 32-bit host has 2 GB of it, and whatever is
// mapped there (the heap, big blocks, stacks, reserved regions) takes room
// whether or not it is touched. The driver bench/core32-flow runs each case
// in a process of its own through scripts/native32-exec, in 2 GB and with a
// main thread stack of 1 MB.
//   core32_flow --case=NAME   one case's line: seconds before_MB peak_MB
//                             answer rows stack_KB, where before and peak
//                             are the mapped address space (/proc/self/maps)
//                             before the member and the most while it ran
//                             (sampled every 20 ms, KIVO_FLOW_SAMPLE_MS, and
//                             once more at its end; KIVO_FLOW_TRACE prints
//                             each sample, seconds and MB, on stderr),
//                             stack_KB the main thread's stack at its deepest
//   core32_flow --list        the cases' names, in their order
//   core32_flow --make-csv    makes the CSV of KIVO_FLOW_ROWS records
//   core32_flow --prepare     makes the template and Base64 string that the
//                             opens into a fresh control take when
//                             KIVO_FLOW_PREPARED is set
//   core32_flow --check       the meter against known blocks, and how much a
//                             process gets before an allocation throws
// Under qemu-i386 /proc/self/maps is the guest's own view (the reserved but
// unmapped part of its room is not listed), /proc/self/status the emulator's.
#include "bench/BudgetFlowCases.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Bytes of address space mapped in this process: the union of the ranges of
// /proc/self/maps. Reads with a buffer of its own (no allocation), so that a
// sampling thread does not change what it measures.
double MappedBytes()
{
    const int fd = open("/proc/self/maps", O_RDONLY);
    if (fd < 0)
        return -1;
    char buffer[8192];
    uint64_t total = 0, start = 0, value = 0, counted = 0;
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
                // Listed in ascending order; a read that races a change of
                // the mappings may list some again: counted once.
                if (field == kEnd && value > start && value > counted) {
                    total += value - (start > counted ? start : counted);
                    counted = value;
                }
                field = kRest;
            }
        }
    }
    close(fd);
    return static_cast<double>(total);
}

// The main thread's stack, to learn how deep a member goes: the part below
// the caller's frame is filled with a pattern before, and the lowest byte
// that no longer holds it is found after. Under qemu-i386 the guest's
// [stack] mapping is the whole stack it was given; natively the kernel lists
// only what has grown, and the stack may grow to its limit (RLIMIT_STACK).
class StackDepth {
public:
    static constexpr unsigned char kPattern = 0xA5;

    __attribute__((noinline)) void Paint()
    {
        uint64_t low = 0, high = 0;
        if (!StackMapping(low, high))
            return;
        struct rlimit limit;
        if (std::getenv("QEMU_STACK_SIZE") == nullptr && getrlimit(RLIMIT_STACK, &limit) == 0 &&
            limit.rlim_cur != RLIM_INFINITY && high - limit.rlim_cur < low)
            low = high - limit.rlim_cur;
        volatile char here = 0;
        const uint64_t sp = reinterpret_cast<uintptr_t>(&here);
        // Room for the kernel's guard and for this frame's own calls.
        low_ = low + 16 * 1024;
        top_ = high;
        if (sp < low_ + 64 * 1024)
            return;
        std::memset(reinterpret_cast<void*>(static_cast<uintptr_t>(low_)), kPattern,
                    static_cast<size_t>(sp - 1024 - low_));
        painted_ = true;
    }

    // Bytes of stack in use at the deepest point since Paint(), -1 unknown.
    double Deepest() const
    {
        if (!painted_)
            return -1;
        const auto* p = reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(low_));
        size_t i = 0;
        while (p[i] == kPattern)
            ++i;
        return static_cast<double>(top_ - (low_ + i));
    }

private:
    static bool StackMapping(uint64_t& low, uint64_t& high)
    {
        std::FILE* f = std::fopen("/proc/self/maps", "r");
        if (f == nullptr)
            return false;
        char line[512];
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f) != nullptr) {
            unsigned long long a = 0, b = 0;
            if (std::strstr(line, "[stack]") != nullptr && std::sscanf(line, "%llx-%llx", &a, &b) == 2) {
                low = a;
                high = b;
                found = true;
            }
        }
        std::fclose(f);
        return found;
    }

    uint64_t low_ = 0, top_ = 0;
    bool painted_ = false;
};

// Mapped address space, watched by a thread of its own (a small stack, its
// own reads) from Before() to Peak(); and how deep the member took the main
// thread's stack.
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
        // Last: reading the maps takes stack of its own.
        stack_.Paint();
        return now;
    }

    double Peak() override
    {
        deepest_ = stack_.Deepest();
        Note(MappedBytes());
        stop_ = true;
        if (running_)
            pthread_join(thread_, nullptr);
        running_ = false;
        return static_cast<double>(peak_.load());
    }

    // The deepest stack, in KB.
    std::string More() override
    {
        char text[32];
        std::snprintf(text, sizeof text, " %.1f", deepest_ < 0 ? -1.0 : deepest_ / 1024.0);
        return text;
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
        const char* every = std::getenv("KIVO_FLOW_SAMPLE_MS");
        const long ms = every != nullptr && std::atol(every) > 0 ? std::atol(every) : 20;
        const bool trace = std::getenv("KIVO_FLOW_TRACE") != nullptr;
        const auto start = std::chrono::steady_clock::now();
        while (!meter->stop_) {
            const double now = MappedBytes();
            meter->Note(now);
            if (trace) {
                const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::fprintf(stderr, "%.3f %.1f\n", at, now / 1048576.0);
            }
            usleep(static_cast<useconds_t>(ms * 1000));
        }
        return nullptr;
    }

    StackDepth stack_;
    double deepest_ = -1;
    pthread_t thread_{};
    bool running_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> peak_{0};
};

// A frame of 200 KB, written at its far end.
__attribute__((noinline)) int DeepFrame()
{
    volatile char frame[200 * 1024];
    frame[0] = 1;
    return frame[0];
}

// The meter against blocks and a frame of known size, then blocks of 64 MB taken until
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
    DeepFrame();
    const double peak = meter.Peak();
    const double after = MappedBytes();
    std::printf("check: 4 blocks of 64 MB taken and given back: before %.1f MB, peak %.1f MB (+%.1f), after %.1f MB\n",
                before / mb, peak / mb, (peak - before) / mb, after / mb);
    std::printf("check: a frame of 200 KB: the stack at its deepest%s KB\n", meter.More().c_str());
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
        if (std::strcmp(argv[i], "--prepare") == 0)
            return budgetflow::MakeCsv() && budgetflow::Prepare() ? 0 : 1;
        if (std::strcmp(argv[i], "--check") == 0)
            return Check();
        if (std::strncmp(argv[i], flag, n) == 0) {
            if (!budgetflow::MakeCsv())
                return 1;
            AddressSpaceMeter meter;
            return budgetflow::RunCase(argv[i] + n, meter);
        }
    }
    std::fprintf(stderr, "usage: core32_flow --case=NAME | --list | --make-csv | --prepare | --check\n");
    return 2;
}
