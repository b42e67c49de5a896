// A stand-alone driver for sheet_members_fuzz.cpp: random inputs (random
// members, random counts) without libFuzzer, built in the optimised tree
// without sanitizers (bench/CMakeLists.txt), so that time and memory are
// what a host sees.
//
//   sheet_members_driver SECONDS [SEED]
//   sheet_members_driver --replay FILE...   (runs the inputs in this process)
//
// Each input runs in a child process of its own under an address-space
// limit of 2 GB (setrlimit) and a time limit of 300 s; the driver reads the
// child's peak resident memory (wait4) and reports the inputs run, the
// largest peak and the slowest input. A child that fails (a signal, a
// non-zero exit, the time limit) has its input written to
// sheet_members_failure_<n> in the current folder, and the driver exits with
// status 1.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

namespace {

const rlim_t kAddressSpace = rlim_t(2048) << 20;
const unsigned kSeconds = 300;

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    char two[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SECONDS [SEED] | --replay FILE...\n", argv[0]);
        return 2;
    }
    if (std::string(argv[1]) == "--replay") {
        for (int i = 2; i < argc; ++i) {
            std::vector<std::uint8_t> input;
            if (std::FILE* f = std::fopen(argv[i], "rb")) {
                int c = 0;
                while ((c = std::fgetc(f)) != EOF)
                    input.push_back(static_cast<std::uint8_t>(c));
                std::fclose(f);
            }
            std::printf("== %s (%zu bytes)\n", argv[i], input.size());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
        return 0;
    }
    const double seconds = std::atof(argv[1]);
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    std::mt19937 random(seed);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&]() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };

    long runs = 0;
    int failures = 0;
    long peakKb = 0;
    double slowest = 0;
    std::vector<std::uint8_t> peakInput, slowestInput;
    while (elapsed() < seconds) {
        std::vector<std::uint8_t> input(1 + random() % 160);
        for (std::uint8_t& b : input)
            b = static_cast<std::uint8_t>(random());
        const double begun = elapsed();
        // Nothing buffered may be written twice by the child.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            const struct rlimit space = {kAddressSpace, kAddressSpace};
            setrlimit(RLIMIT_AS, &space);
            alarm(kSeconds);
            LLVMFuzzerTestOneInput(input.data(), input.size());
            _exit(0);
        }
        int status = 0;
        struct rusage usage = {};
        if (wait4(child, &status, 0, &usage) < 0) {
            std::perror("wait4");
            return 2;
        }
        const double took = elapsed() - begun;
        ++runs;
        if (usage.ru_maxrss > peakKb) {
            peakKb = usage.ru_maxrss;
            peakInput = input;
        }
        if (took > slowest) {
            slowest = took;
            slowestInput = input;
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            const std::string name = "sheet_members_failure_" + std::to_string(++failures);
            if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
                std::fwrite(input.data(), 1, input.size(), f);
                std::fclose(f);
            }
            std::printf("input %ld failed (%s %d) after %.1f s, written to %s: %s\n", runs,
                        WIFSIGNALED(status) ? "signal" : "exit",
                        WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), took, name.c_str(),
                        Hex(input).c_str());
        }
    }
    std::printf("%ld inputs in %.0f s, %d failed\n", runs, elapsed(), failures);
    std::printf("largest peak resident memory: %.1f MB (input %s)\n", peakKb / 1024.0, Hex(peakInput).c_str());
    std::printf("slowest input: %.2f s (input %s)\n", slowest, Hex(slowestInput).c_str());
    return failures == 0 ? 0 : 1;
}
