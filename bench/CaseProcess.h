// Benchmarks whose cases each run in a process of their own: the program is
// started again with --<flag>=NAME for one case, which prints its figures on
// one line, and the benchmark reads them from the pipe. A case then pays for
// nothing an earlier one left behind, and one that dies is only that case's
// error.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace benchcase {

// The path this program was started from, for starting it again.
inline std::string& Self()
{
    static std::string self;
    return self;
}

// Runs "<this program> <argument>" and reads `count` numbers from what it
// prints; false when it could not start, printed fewer or did not end well.
inline bool ReadFigures(const std::string& argument, double* figures, int count)
{
    std::FILE* pipe = popen((Self() + " " + argument).c_str(), "r");
    if (pipe == nullptr)
        return false;
    int got = 0;
    while (got < count && std::fscanf(pipe, "%lf", &figures[got]) == 1)
        ++got;
    return pclose(pipe) == 0 && got == count;
}

// The program's main: one case when `flag` (say "--flow-case=") names it,
// else every benchmark.
inline int Main(int argc, char** argv, const char* flag, int (*runCase)(const std::string&))
{
    const size_t n = std::strlen(flag);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, n) == 0)
            return runCase(argv[i] + n);
    }
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return 2;
    self[length] = '\0';
    Self() = self;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchcase
