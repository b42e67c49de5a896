// How long remote templates take to give up on hostile servers at the
// product's own limits (no shortened deadline), under the real platform's
// HTTP library (Wine or Windows), and what they cost in memory. Starts the
// hostile server of tests/document (template_hostile_server.py, host Python
// on 127.0.0.1) with endless replies that last longer than the deadline,
// downloads (GridOpenRemoteFile's path) and uploads (GridSaveRemoteFile's
// path) from each of its stalled and endless replies, and prints per request
// its result, the seconds until the caller had it and the process's peak
// working set; at the end, what the server sent on each endless reply (the
// library may go on reading and throwing away a reply after the caller has
// its answer). A benchmark, not a test: it asserts nothing and waits some
// minutes. Run by hand from the source tree:
//
//   KIVO_SOURCE_DIR=$PWD scripts/wine-exec build/win64/bench/win32/http_limits_bench.exe
#include "cells/InPlaceEditHooks.h"
#include "document/TemplateRemote.h"
#include "grid/GridCtrl.h"
#include "tests/document/win32/HttpTestServer.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>

namespace {

unsigned long PeakMiB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<unsigned long>(counters.PeakWorkingSetSize >> 20);
}

}  // namespace

int main()
{
    InstallInPlaceEditHooks();
    httptest::Server server;
    // Endless replies last 150 s, well past the minute a request may take;
    // the server stays for all of the requests (some minutes each way).
    if (!server.Start("template_hostile_server.py", "kivo_http_limits_bench", "150 1200")) {
        std::printf("the hostile server did not start (python3, KIVO_SOURCE_DIR)\n");
        return 1;
    }
    std::printf("peak working set before: %lu MiB\n", PeakMiB());
    CGridCtrl grid(4, 4, 1, 1);
    grid.SetCellText(1, 1, "up");
    for (const char* name : {"silent.kvx", "drip.kvx", "trickle.kvx", "chunked.kvx", "long.kvx", "huge.kvx",
                             "headers.kvx"}) {
        const DWORD start = ::GetTickCount();
        const int result = OpenRemoteFile(grid, (server.Base() + "/" + name).c_str(), "");
        std::printf("download %-12s result %d after %.1f s, peak %lu MiB\n", name, result,
                    (::GetTickCount() - start) / 1000.0, PeakMiB());
    }
    for (const char* path : {"/silent.asp", "/trickle.asp", "/chunked.asp", "/long.asp", "/headers.asp"}) {
        const DWORD start = ::GetTickCount();
        const int result = SaveRemoteFile(grid, (server.Base() + path).c_str(), "", "h.kvx");
        std::printf("upload   %-12s result %d after %.1f s, peak %lu MiB\n", path, result,
                    (::GetTickCount() - start) / 1000.0, PeakMiB());
    }
    server.Get("/quit");
    ::Sleep(2000);
    std::printf("sent by the server (path, bytes, seconds):\n%s",
                httptest::ReadAll("Z:" + server.Dir() + "/sent.log").c_str());
    std::printf("peak working set after: %lu MiB\n", PeakMiB());
    server.Stop();
    return 0;
}
