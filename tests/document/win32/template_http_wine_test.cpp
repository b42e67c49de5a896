// Remote templates under Wine through WinINet, against a raw-socket server
// of the host's Python on 127.0.0.1 (tests/document/template_http_server.py),
// which this test starts and stops (tests/document/win32/HttpTestServer.h).
#include "base/CFile.h"
#include "cells/InPlaceEditHooks.h"
#include "document/TemplateFile.h"
#include "document/TemplateRemote.h"
#include "document/win32/HttpTestServer.h"
#include "grid/GridCtrl.h"
#include "platform/Http.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using httptest::ReadAll;

bool FileExists(const CString& path)
{
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Returns false when the file could not be opened or written, because the stream's failed state
// carries through to flush.
bool WriteAll(const CString& path, const std::string& bytes)
{
    std::ofstream out(static_cast<LPCTSTR>(path), std::ios::binary);
    out << bytes;
    return static_cast<bool>(out.flush());
}

class TemplateHttpWine : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallInPlaceEditHooks();
        // The server runs on the host's Python, so without it the test is skipped rather than
        // failed.
        if (!httptest::UnixFileExists(httptest::Server::kPython))
            GTEST_SKIP() << "no python3 on the host";
        ASSERT_TRUE(server.Start("template_http_server.py", "kivo_http_wine"));
        dir = server.Dir();
        port = server.Port();
        base = server.Base();
    }
    void TearDown() override { server.Stop(); }
    CString Cached(const char* name) { return PlatformInternetCacheFolder() + "\\" + name; }

    httptest::Server server;
    std::string dir;
    std::string port;
    std::string base;
};

}  // namespace

TEST_F(TemplateHttpWine, DownloadOpenAndFailures)
{
    CGridCtrl source(5, 5, 1, 1);
    source.SetCellText(2, 3, "served");
    // Under Wine, Z: reaches the host's file system, so the template is saved straight into the
    // folder the server serves below /t/.
    ASSERT_EQ(1, SaveTemplateFile(source, ("Z:" + dir + "/sheet.kvx").c_str(), ""));

    CGridCtrl shown(3, 3, 1, 1);
    shown.SetCellText(1, 1, "keep");
    ::DeleteFileA(Cached("sheet.kvx"));
    EXPECT_EQ(1, OpenRemoteFile(shown, (base + "/t/sheet.kvx").c_str(), ""));
    EXPECT_STREQ("served", shown.GetCellText(2, 3));

    shown.SetCellText(1, 1, "keep");
    // Both a missing file and a cut-off body must fail with 0, leave no file in the cache and keep
    // the grid's cell unchanged.
    for (const char* name : {"404.kvx", "cut.kvx"}) {
        ::DeleteFileA(Cached(name));
        EXPECT_EQ(0, OpenRemoteFile(shown, (base + "/" + name).c_str(), "")) << name;
        EXPECT_FALSE(FileExists(Cached(name))) << name;
        EXPECT_STREQ("keep", shown.GetCellText(1, 1)) << name;
    }
    ::DeleteFileA(Cached("refused.kvx"));
    // Nothing listens on port 1, so the connection is refused.
    EXPECT_EQ(0, OpenRemoteFile(shown, "http://127.0.0.1:1/refused.kvx", ""));
    EXPECT_FALSE(FileExists(Cached("refused.kvx")));
    for (const char* name : {"nostatus.kvx", "noise.kvx"}) {
        // Only success is ruled out, because these replies may fail with more than one code. Their
        // cache files are deleted afterwards rather than checked.
        EXPECT_NE(1, OpenRemoteFile(shown, (base + "/" + name).c_str(), "")) << name;
        EXPECT_STREQ("keep", shown.GetCellText(1, 1)) << name;
        ::DeleteFileA(Cached(name));
    }
    // A name that climbs out of the folder stays in it.
    const CString name = RemoteTemplateFileName((base + "/t/..\\..\\sheet.kvx").c_str());
    EXPECT_LT(name.Find('\\'), 0);
    EXPECT_LT(name.Find(".."), 0);
}

TEST_F(TemplateHttpWine, UploadIsRecordedByTheServer)
{
    CGridCtrl grid(4, 4, 1, 1);
    grid.SetCellText(1, 1, "up");
    const std::string local = "Z:" + dir + "/local.kvx";
    ASSERT_EQ(1, SaveTemplateFile(grid, local.c_str(), ""));
    // The file name is percent-encoded into the query: & becomes %26 and # becomes %23, as the
    // request line below shows.
    EXPECT_EQ(1, UploadFile(grid, (base + "/up.asp").c_str(), local.c_str(), "a&b#c.kvx"));
    // A status other than success is returned as the status itself, here 500.
    EXPECT_EQ(500, UploadFile(grid, (base + "/up500?x=1").c_str(), local.c_str(), "n.kvx"));

    // The server records each request it receives as uploadN.bin. The headers end at the first
    // blank line and the body follows four bytes later.
    const std::string first = ReadAll("Z:" + dir + "/upload1.bin");
    const size_t end = first.find("\r\n\r\n");
    ASSERT_NE(std::string::npos, end);
    const std::string head = first.substr(0, end);
    EXPECT_EQ(0u, head.find("POST /up.asp?kivouploadfilename=a%26b%23c.kvx HTTP/1.1\r\n")) << head;
    size_t hosts = 0;
    for (size_t at = head.find("\r\nHost:"); at != std::string::npos; at = head.find("\r\nHost:", at + 1))
        ++hosts;
    EXPECT_EQ(1u, hosts) << head;
    // The server the upload is for names its port, which is not http's own.
    EXPECT_NE(std::string::npos, head.find("\r\nHost: 127.0.0.1:" + port + "\r\n")) << head;
    // Our headers keep their order.
    const size_t accept = head.find("Accept: */*");
    const size_t referer = head.find("Referer: ");
    const size_t type = head.find("Content-Type: multipart/form-data");
    // A header that is missing would be found at npos and would break these orderings.
    EXPECT_LT(accept, referer) << head;
    EXPECT_LT(referer, type) << head;
    EXPECT_EQ(ReadAll(local), first.substr(end + 4));
    const std::string second = ReadAll("Z:" + dir + "/upload2.bin");
    // The URL already has a query, so the file name is joined to it with & instead of ?.
    EXPECT_EQ(0u, second.find("POST /up500?x=1&kivouploadfilename=n.kvx ")) << second.substr(0, 80);
}

// A file already in the cache folder under the URL's name is not the
// download's: it is neither overwritten nor removed. The download takes a
// numbered name of its own; a download that does not open is removed, and
// opening the same template again uses the copy already there.
TEST_F(TemplateHttpWine, FilesInTheCacheThatADownloadDidNotWriteAreLeftAlone)
{
    CGridCtrl source(5, 5, 1, 1);
    source.SetCellText(2, 3, "served");
    ASSERT_EQ(1, SaveTemplateFile(source, ("Z:" + dir + "/kivo_taken.kvx").c_str(), ""));
    ASSERT_TRUE(WriteAll(("Z:" + dir + "/kivo_victim.txt").c_str(), "not a template"));
    const char* kFiles[] = {"kivo_taken.kvx", "kivo_taken[1].kvx", "kivo_taken[2].kvx", "kivo_victim.txt",
                            "kivo_victim[1].txt"};
    for (const char* name : kFiles)
        ::DeleteFileA(Cached(name));
    // These files were placed in the cache before the download, so a download must neither
    // overwrite nor remove them.
    ASSERT_TRUE(WriteAll(Cached("kivo_victim.txt"), "mine"));
    ASSERT_TRUE(WriteAll(Cached("kivo_taken.kvx"), "mine too"));

    CGridCtrl shown(3, 3, 1, 1);
    shown.SetCellText(1, 1, "keep");
    // The victim file is not a template, so opening it fails. Its numbered copy must then be gone,
    // and the file that was already there keeps "mine".
    EXPECT_NE(1, OpenRemoteFile(shown, (base + "/t/kivo_victim.txt").c_str(), ""));
    EXPECT_EQ("mine", ReadAll(static_cast<LPCTSTR>(Cached("kivo_victim.txt"))));
    EXPECT_FALSE(FileExists(Cached("kivo_victim[1].txt")));
    EXPECT_STREQ("keep", shown.GetCellText(1, 1));

    // The first round downloads to [1]. The second reuses [1], so [2] must never appear.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        shown.SetCellText(2, 3, "");
        EXPECT_EQ(1, OpenRemoteFile(shown, (base + "/t/kivo_taken.kvx").c_str(), ""));
        EXPECT_STREQ("served", shown.GetCellText(2, 3));
        EXPECT_EQ("mine too", ReadAll(static_cast<LPCTSTR>(Cached("kivo_taken.kvx"))));
        EXPECT_TRUE(ReadAll("Z:" + dir + "/kivo_taken.kvx") == ReadAll(static_cast<LPCTSTR>(Cached("kivo_taken[1].kvx"))))
            << "the download is not the served template";
        EXPECT_FALSE(FileExists(Cached("kivo_taken[2].kvx")));
    }
    for (const char* name : kFiles)
        ::DeleteFileA(Cached(name));
}

// An upload that fails, whatever the reason, leaves no copy of the sheet in
// the temporary folder, with a password or without.
TEST_F(TemplateHttpWine, FailedUploadsLeaveNothingBehind)
{
    // Covers a status failure, a refused connection and a success, each with and without a
    // password where listed. Every case must leave the temporary-upload count unchanged.
    CGridCtrl grid(4, 4, 1, 1);
    grid.SetCellText(1, 1, "up");
    const int before = httptest::CountTemporaryUploads();
    struct Case {
        std::string url;
        const char* password;
        short result;
    } cases[] = {
        {base + "/up500.asp", "", 500},
        {base + "/up500.asp", "secret", 500},
        {"http://127.0.0.1:1/up.asp", "", 0},
        {"http://127.0.0.1:1/up.asp", "secret", 0},
        {base + "/up.asp", "secret", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, SaveRemoteFile(grid, c.url.c_str(), c.password, "n.kvx")) << c.url << c.password;
        EXPECT_EQ(before, httptest::CountTemporaryUploads()) << c.url << c.password;
    }
    // What arrived is the sheet as a save with the password writes it.
    std::vector<BYTE> expected;
    // Expected bytes come from a save with the same password.
    ASSERT_TRUE(SaveTemplateBytes(grid, "secret", expected));
    // Only uploads that reached the server are recorded. The two 500 replies are upload1 and
    // upload2, the port-1 attempts never arrive, so the successful upload is upload3.
    const std::string last = ReadAll("Z:" + dir + "/upload3.bin");
    const size_t end = last.find("\r\n\r\n");
    ASSERT_NE(std::string::npos, end);
    EXPECT_TRUE(std::string(expected.begin(), expected.end()) == last.substr(end + 4))
        << "the uploaded body is not the saved sheet";
}
