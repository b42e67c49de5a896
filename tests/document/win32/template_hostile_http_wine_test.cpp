// Remote templates under Wine against a hostile server of the host's Python
// on 127.0.0.1 (tests/document/template_hostile_server.py), which this test
// starts and stops (tests/document/win32/HttpTestServer.h): servers that never
// answer, answer a byte every two seconds, redirect to themselves, or send
// a body or headers without end. Every request answers its caller by the
// deadline, however the server behaves; the tests use a deadline of a few seconds in place of the
// product's minute (what is measured is the same rule). The product's own
// limits are measured by bench/win32/http_limits_bench.cpp.
#include "cells/InPlaceEditHooks.h"
#include "document/TemplateRemote.h"
#include "document/win32/HttpTestServer.h"
#include "grid/GridCtrl.h"
#include "platform/Http.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

// The whole-request deadline the tests give, and how late an answer may come
// after it: the time to notice the deadline and return on a loaded machine,
// well below the twice-the-deadline and more a caller used to wait.
const DWORD kDeadlineMs = 3000;
const DWORD kLateMs = 2500;

class TemplateHostileHttpWine : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallInPlaceEditHooks();
        if (!httptest::UnixFileExists(httptest::Server::kPython))
            GTEST_SKIP() << "no python3 on the host";
        ASSERT_TRUE(server.Start("template_hostile_server.py", "kivo_hostile_wine"));
        base = server.Base();
    }
    void TearDown() override { server.Stop(); }
    CString Cached(const char* name) { return PlatformInternetCacheFolder() + "\\" + name; }

    // Each download fails by the deadline at the latest, leaves no file in
    // the cache and changes nothing shown.
    void ExpectDownloadsFail(std::initializer_list<const char*> names)
    {
        CGridCtrl shown(3, 3, 1, 1);
        shown.SetCellText(1, 1, "keep");
        httptest::HttpDeadline deadline(kDeadlineMs);
        for (const char* name : names) {
            ::DeleteFileA(Cached(name));
            const DWORD start = ::GetTickCount();
            EXPECT_EQ(0, OpenRemoteFile(shown, (base + "/" + name).c_str(), "")) << name;
            const DWORD took = ::GetTickCount() - start;
            EXPECT_LT(took, kDeadlineMs + kLateMs) << name;
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(Cached(name))) << name;
            EXPECT_STREQ("keep", shown.GetCellText(1, 1)) << name;
            std::printf("%s failed after %lu ms\n", name, static_cast<unsigned long>(took));
        }
    }

    httptest::Server server;
    std::string base;
};

}  // namespace

TEST_F(TemplateHostileHttpWine, EveryDownloadEndsWithinItsBounds)
{
    // Stopped at the size bound (unless the deadline comes first), at the
    // redirect bound, or by a declared length above the size bound; the
    // server goes on sending after each.
    ExpectDownloadsFail({"huge.kvx", "loop.kvx", "chunked.kvx", "long.kvx"});
    // The loop was followed at most the redirect bound's number of times.
    const PlatformHttpRequest bounds;
    const int loops = std::atoi(server.Get("/count").c_str());
    EXPECT_GE(loops, 1);
    EXPECT_LE(loops, bounds.nMaxRedirects + 1);
}

TEST_F(TemplateHostileHttpWine, DownloadsWithoutEndEndAtTheDeadline)
{
    // A server that never answers, one that drips a byte now and then, one
    // that sends a little body without end, one that sends headers without
    // end.
    ExpectDownloadsFail({"silent.kvx", "drip.kvx", "trickle.kvx", "headers.kvx"});
}

// An upload's reply counts by its status: a reply of status 200 whose body
// has no end (chunked, or declaring more than a gigabyte) answers 1 at once,
// with nothing of the body kept. A server that takes the upload and never
// answers fails it at the deadline. Whatever the outcome, the sheet saved for
// the upload leaves no copy behind.
TEST_F(TemplateHostileHttpWine, UploadsAnswerByTheirStatusAndByTheDeadline)
{
    CGridCtrl grid(4, 4, 1, 1);
    grid.SetCellText(1, 1, "up");
    httptest::HttpDeadline deadline(kDeadlineMs);
    const int before = httptest::CountTemporaryUploads();
    struct Case {
        const char* path;
        const char* password;
        short result;
    } cases[] = {
        {"/chunked.asp", "", 1},
        {"/long.asp", "", 1},
        {"/silent.asp", "", 0},
        {"/silent.asp", "secret", 0},
        {"/headers.asp", "", 0},
    };
    for (const Case& c : cases) {
        const DWORD start = ::GetTickCount();
        EXPECT_EQ(c.result, SaveRemoteFile(grid, (base + c.path).c_str(), c.password, "h.kvx")) << c.path;
        const DWORD took = ::GetTickCount() - start;
        EXPECT_LT(took, kDeadlineMs + kLateMs) << c.path;
        EXPECT_EQ(before, httptest::CountTemporaryUploads()) << c.path;
        std::printf("upload to %s answered after %lu ms\n", c.path, static_cast<unsigned long>(took));
    }
    EXPECT_STREQ("up", grid.GetCellText(1, 1));
}
