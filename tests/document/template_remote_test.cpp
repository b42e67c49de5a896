// Remote templates through a table of HTTP replies: what a download keeps,
// what an upload sends, and where a downloaded file may land.
#include "base/CFile.h"
#include "cells/InPlaceEditHooks.h"
#include "document/TemplateFile.h"
#include "document/TemplateRemote.h"
#include "grid/GridCtrl.h"
#include "platform/Http.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Replies keyed by the exact URL string a request carries. A function-local static, so SetUp
// clears the same table that TableHandler reads.
std::map<std::string, PlatformHttpResponse>& Replies()
{
    static std::map<std::string, PlatformHttpResponse> replies;
    return replies;
}

// Every request the code under test hands to the platform, in the order sent, so a test can check
// the verb, headers, body and limits of what went out.
std::vector<PlatformHttpRequest>& Requests()
{
    static std::vector<PlatformHttpRequest> requests;
    return requests;
}

// Installed as the platform HTTP handler in SetUp. It logs each request first, so refused requests
// are counted too. A URL with no table entry answers as a refused connection (cannot-connect
// error, FALSE), which is how the "refused" cases work without any entry.
BOOL TableHandler(const PlatformHttpRequest& request, PlatformHttpResponse& response)
{
    Requests().push_back(request);
    auto it = Replies().find(std::string(request.strUrl));
    if (it == Replies().end()) {
        response.dwError = kHttpErrorCannotConnect;
        return FALSE;
    }
    response = it->second;
    return TRUE;
}

// A declared value of -2 means the body's true length. Any other value makes a reply whose
// declared length differs from what arrives: Reply(200, some, 1000) declares 1000 bytes but
// carries 100.
PlatformHttpResponse Reply(int status, const std::vector<BYTE>& body, long long declared = -2)
{
    PlatformHttpResponse r;
    r.nStatus = status;
    r.body = body;
    r.nContentLength = declared == -2 ? static_cast<long long>(body.size()) : declared;
    return r;
}

// Exists means the file opens for reading; a file that exists but will not open counts as absent.
bool Exists(const CString& path)
{
    CFile f;
    return f.Open(path, CFile::modeRead | CFile::typeBinary) != FALSE;
}

class TemplateRemoteTest : public ::testing::Test {
protected:
    // Hooks go in first, then the shared tables are cleared before the handler is swapped in; the
    // old handler is kept for TearDown. The 3x3 shown sheet holds "keep" at 1,1, so every failing
    // open can check that the displayed sheet was left alone.
    void SetUp() override
    {
        InstallInPlaceEditHooks();
        Replies().clear();
        Requests().clear();
        previous = SetPlatformHttpHandler(&TableHandler);
        shown.SetRowCount(3);
        shown.SetColumnCount(3);
        shown.SetCellText(1, 1, "keep");
    }
    void TearDown() override { SetPlatformHttpHandler(previous); }
    CString CachePath(const char* name) { return PlatformInternetCacheFolder() + "/" + name; }

    PlatformHttpHandler previous = nullptr;
    CGridCtrl shown;
};

TEST_F(TemplateRemoteTest, DownloadAndOpen)
{
    CGridCtrl source(4, 4, 1, 1);
    source.SetCellText(2, 2, "remote");
    std::vector<BYTE> bytes;
    ASSERT_TRUE(SaveTemplateBytes(source, "", bytes));
    // The key must match, byte for byte, the URL that OpenRemoteFile requests, or the handler
    // treats it as refused.
    Replies()["http://127.0.0.1/t/sheet.kvx"] = Reply(200, bytes);
    // Removes any copy left by an earlier run, so the download lands under its plain name.
    std::remove(CachePath("sheet.kvx"));
    // A return of 1 means the download opened; the one request must be a GET carrying only the
    // Accept header.
    EXPECT_EQ(1, OpenRemoteFile(shown, "http://127.0.0.1/t/sheet.kvx", ""));
    EXPECT_STREQ("remote", shown.GetCellText(2, 2));
    ASSERT_EQ(1u, Requests().size());
    EXPECT_STREQ("GET", Requests()[0].strVerb);
    EXPECT_STREQ("Accept: */*\r\n\r\n", Requests()[0].strHeaders);
    std::remove(CachePath("sheet.kvx"));
}

TEST_F(TemplateRemoteTest, FailedDownloadsLeaveNothingAndChangeNothing)
{
    const std::vector<BYTE> some(100, 'x');
    Replies()["http://h/a/404.kvx"] = Reply(404, some);
    Replies()["http://h/a/cut.kvx"] = Reply(200, some, 1000);     // fewer bytes than declared
    struct Case {
        const char* url;
        const char* name;
    } cases[] = {{"http://h/a/404.kvx", "404.kvx"}, {"http://h/a/cut.kvx", "cut.kvx"},
                 {"http://h/a/refused.kvx", "refused.kvx"}};
    // Three failure kinds: an error status, a body shorter than declared, and a refused
    // connection. Each must return 0, leave neither the cache file nor its ".~kv0" companion, and
    // keep shown as it was.
    for (const Case& c : cases) {
        std::remove(CachePath(c.name));
        EXPECT_EQ(0, OpenRemoteFile(shown, c.url, "")) << c.url;
        EXPECT_FALSE(Exists(CachePath(c.name))) << c.url;
        EXPECT_FALSE(Exists(CachePath(c.name) + ".~kv0")) << c.url;
        EXPECT_STREQ("keep", shown.GetCellText(1, 1)) << c.url;
    }
    EXPECT_EQ(0, OpenRemoteFile(shown, "", ""));
    EXPECT_EQ(0, OpenRemoteFile(shown, "noslash", ""));
    // DownloadToFile reports a failed download as -1, where OpenRemoteFile reports 0.
    EXPECT_EQ(-1, DownloadToFile("http://h/a/404.kvx", CachePath("x.kvx")));

    // A reply longer than a template download may be is refused, and the
    // request asked for that bound.
    Replies()["http://h/a/huge.kvx"] = Reply(200, std::vector<BYTE>(static_cast<size_t>(kMaxTemplateDownloadBytes) + 1, 'x'));
    // The body is one byte over kMaxTemplateDownloadBytes.
    EXPECT_EQ(0, OpenRemoteFile(shown, "http://h/a/huge.kvx", ""));
    EXPECT_FALSE(Exists(CachePath("huge.kvx")));
    // The bound itself travels with the request in nMaxBodyBytes.
    EXPECT_EQ(kMaxTemplateDownloadBytes, Requests().back().nMaxBodyBytes);
}

TEST_F(TemplateRemoteTest, GarbageRepliesFailTheOpen)
{
    // 3 MiB from a fixed multiply-and-shift, so every run sends the same bytes.
    std::vector<BYTE> noise(3 * 1024 * 1024);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<BYTE>((i * 2654435761u) >> 13);
    Replies()["http://h/noise.kvx"] = Reply(200, noise);
    Replies()["http://h/text.kvx"] = Reply(200, std::vector<BYTE>{'h', 'e', 'l', 'l', 'o'});
    // EXPECT_GT(0, result) asserts a negative result. A download that arrives but does not open is
    // negative, unlike the 0 of a download that failed.
    EXPECT_GT(0, OpenRemoteFile(shown, "http://h/noise.kvx", ""));
    EXPECT_GT(0, OpenRemoteFile(shown, "http://h/text.kvx", ""));
    // A download that does not open is not kept in the cache.
    EXPECT_FALSE(Exists(CachePath("noise.kvx")));
    EXPECT_FALSE(Exists(CachePath("text.kvx")));
    EXPECT_STREQ("keep", shown.GetCellText(1, 1));
    // These removes run even though the files should be absent, so a failing run leaves nothing
    // behind for later runs.
    std::remove(CachePath("noise.kvx"));
    std::remove(CachePath("text.kvx"));
}

TEST_F(TemplateRemoteTest, NamesFromUrlsStayInTheCacheFolder)
{
    struct Case {
        const char* url;
        const char* name;
    } cases[] = {
        {"http://h/dir/a.kvx", "a.kvx"},
        {"http://h/get.asp?id=3", "get.asp.kvx"},
        {"http://h/x/..\\..\\evil.kvx", "_\\_\\evil.kvx"},
        {"http://h/..", "_"},
        {"http://h/a:b*c.kvx", "a_b_c.kvx"},
        {"http://h/", ""},
        {"/", ""},
        // A lead byte lets through only a trail byte that completes a
        // character; device names are refused whole.
        {"http://h/a\x81:evil.kvx", "a__evil.kvx"},
        {"http://h/a\x81<b", "a__b"},
        {"http://h/a\x81\x01" "b\x7F.kvx", "a__b_.kvx"},
        {"http://h/\xD6\xD0\xCE\xC4.kvx", "\xD6\xD0\xCE\xC4.kvx"},
        {"http://h/x\xD6", "x_"},
        {"http://h/NUL", ""},
        {"http://h/CON.kvx", ""},
        {"http://h/con .kvx", ""},
        {"http://h/com1.txt", ""},
        {"http://h/Lpt9", ""},
        {"http://h/aux?x=1", ""},
        {"http://h/CONSOLE.kvx", "CONSOLE.kvx"},
        {"http://h/com10.kvx", "com10.kvx"},
    };
    // Per the table, a query is dropped and ".kvx" added ("get.asp?id=3" gives "get.asp.kvx"). An
    // empty name means the URL is refused: a trailing slash, or a device name in any case, with or
    // without an extension or a trailing space. "CONSOLE" and "com10" pass. The exact name is
    // compared only when the expected name has no backslash, since a backslash would fail the
    // checks below; such cases get only those checks.
    for (const Case& c : cases) {
        CString name = RemoteTemplateFileName(c.url);
        // No separator, colon or ".." survives.
        EXPECT_LT(name.Find('\\'), 0) << c.url;
        EXPECT_LT(name.Find('/'), 0) << c.url;
        EXPECT_LT(name.Find(".."), 0) << c.url;
        EXPECT_LT(name.Find(':'), 0) << c.url;
        if (std::string(c.name).find('\\') == std::string::npos)
            EXPECT_STREQ(c.name, name) << c.url;
    }
}

TEST_F(TemplateRemoteTest, UploadSendsTheFileWithItsEncodedName)
{
    // The local file is written to the working directory and removed at the end.
    const char* local = "kivo_upload_test.kvx";
    ASSERT_EQ(1, SaveTemplateFile(shown, local, ""));
    // The key only matches if the name is percent-encoded ('&' as %26, '#' as %23, space as %20)
    // and appended as kivouploadfilename. A different encoding finds no entry and the upload is
    // refused.
    Replies()["http://127.0.0.1:8080/up.asp?kivouploadfilename=a%26b%23%20c.kvx"] = Reply(200, {});
    Replies()["http://127.0.0.1:8080/up.asp?x=1&kivouploadfilename=n.kvx"] = Reply(500, {});
    EXPECT_EQ(1, UploadFile(shown, "http://127.0.0.1:8080/up.asp", local, "a&b# c.kvx"));
    ASSERT_EQ(1u, Requests().size());
    const PlatformHttpRequest& r = Requests()[0];
    EXPECT_STREQ("POST", r.strVerb);
    const std::string headers(r.strHeaders);
    // The header block must begin with Accept, then a Referer naming the upload URL as passed.
    EXPECT_EQ(0u, headers.find("Accept: */*\r\nReferer: http://127.0.0.1:8080/up.asp\r\n"));
    EXPECT_NE(std::string::npos, headers.find("\r\nHost: 127.0.0.1:8080\r\n"));
    // Host appears exactly once.
    EXPECT_EQ(headers.find("Host:"), headers.rfind("Host:"));
    CFile f(local, CFile::modeRead | CFile::typeBinary);
    std::vector<BYTE> file(static_cast<size_t>(f.GetLength()));
    f.Read(file.data(), static_cast<UINT>(file.size()));
    f.Close();
    // The request body must equal the saved file's bytes exactly.
    EXPECT_EQ(file, r.body);
    // After a successful upload, the sheet's template state holds the remote name as given, not
    // encoded.
    EXPECT_STREQ("a&b# c.kvx", shown.GetTemplateState().strFileName);

    EXPECT_EQ(500, UploadFile(shown, "http://127.0.0.1:8080/up.asp?x=1", local, "n.kvx"));
    // An unparsable URL returns 0. A missing local file also returns 0, and no request is made.
    EXPECT_EQ(0, UploadFile(shown, "not a url", local, "n.kvx"));
    // Nothing to send: nothing sent.
    const size_t sent = Requests().size();
    EXPECT_EQ(0, UploadFile(shown, "http://127.0.0.1:8080/up.asp", "no_such_file.kvx", "n.kvx"));
    EXPECT_EQ(sent, Requests().size());
    std::remove(local);
}

TEST_F(TemplateRemoteTest, SaveRemoteFileUploadsTheSavedSheet)
{
    Replies()["http://h/up?kivouploadfilename=s.kvx"] = Reply(200, {});
    // The uploaded body must equal what SaveTemplateBytes makes of the same sheet with the same
    // empty password.
    EXPECT_EQ(1, SaveRemoteFile(shown, "http://h/up", "", "s.kvx"));
    ASSERT_EQ(1u, Requests().size());
    std::vector<BYTE> expected;
    ASSERT_TRUE(SaveTemplateBytes(shown, "", expected));
    EXPECT_EQ(expected, Requests()[0].body);
    // The reply counts by its status; its body is not asked for.
    EXPECT_TRUE(Requests()[0].bStatusOnly);
}

// The Host header names the server as the URL does, with the port only when
// it is not the scheme's own; every other header stays as it was.
TEST_F(TemplateRemoteTest, UploadHostHeaderNamesAPortThatIsNotTheSchemesOwn)
{
    // Per the cases, the port is dropped only when it is the scheme's default (80 for http, 443
    // for https). The scheme is matched case-insensitively while the host keeps its case. IPv6
    // brackets stay, and a URL with a query but no path still yields its host.
    const char* local = "kivo_upload_host_test.kvx";
    ASSERT_EQ(1, SaveTemplateFile(shown, local, ""));
    struct Case {
        const char* url;
        const char* host;
    } cases[] = {
        {"http://h/up", "h"},
        {"http://h:80/up", "h"},
        {"http://h:8080/up", "h:8080"},
        {"https://h/up", "h"},
        {"https://h:443/up", "h"},
        {"https://h:80/up", "h:80"},
        {"http://h:443/up", "h:443"},
        {"HTTPS://H:443/up", "H"},
        {"http://[::1]/up", "[::1]"},
        {"http://[::1]:81/up", "[::1]:81"},
        {"http://h:8080?x=1", "h:8080"},
    };
    for (const Case& c : cases) {
        Requests().clear();
        UploadFile(shown, c.url, local, "");
        ASSERT_EQ(1u, Requests().size()) << c.url;
        const std::string headers(Requests()[0].strHeaders);
        // The whole header block is compared in order, with Content-Length equal to the size of
        // the body actually sent.
        const std::string expected = std::string("Accept: */*\r\nReferer: ") + c.url +
                                     "\r\nAccept-Language: zh-cn\r\n"
                                     "Content-Type: multipart/form-data; boundary=---------------------------7d9242ca09c6\r\n"
                                     "Accept-Encoding: gzip, deflate\r\n"
                                     "User-Agent:Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)\r\n"
                                     "Host: " + c.host + "\r\nContent-Length: " +
                                     std::to_string(Requests()[0].body.size()) +
                                     "\r\nConnection: Keep-Alive\r\nCache-Control: no-cache\r\n";
        EXPECT_EQ(expected, headers) << c.url;
    }
    std::remove(local);
}

// A failed upload of the sheet leaves nothing in the temporary folder, with
// a password or without.
TEST_F(TemplateRemoteTest, SaveRemoteFileLeavesNoCopyBehind)
{
    // Counts KIVOWEB<hex>.tmp files in the temp folder. A missing name ends the scan only past
    // index 16, so gaps among the first 17 names do not stop the count early.
    auto count = [] {
        int n = 0;
        for (int i = 0; i < 0x10000; ++i) {
            CString name;
            name.Format("%s/KIVOWEB%04X.tmp", static_cast<LPCTSTR>(PlatformTempFolder()), i);
            if (Exists(name))
                ++n;
            else if (i > 16)
                break;
        }
        return n;
    };
    // Three failed uploads must leave the count unchanged: status 500 without and with a password,
    // and a refused connection.
    const int before = count();
    Replies()["http://h/up500?kivouploadfilename=s.kvx"] = Reply(500, {});
    EXPECT_EQ(500, SaveRemoteFile(shown, "http://h/up500", "", "s.kvx"));
    EXPECT_EQ(500, SaveRemoteFile(shown, "http://h/up500", "pw", "s.kvx"));
    // A refused connection returns 0, while an error status is returned as the status itself.
    EXPECT_EQ(0, SaveRemoteFile(shown, "http://h/refused", "pw", "s.kvx"));
    EXPECT_EQ(before, count());
}

// A file in the cache folder that a download did not write keeps its bytes
// and its place: the download takes a numbered name, is removed when it does
// not open, and an earlier copy of the same bytes is opened as it is.
TEST_F(TemplateRemoteTest, DownloadsNeverReplaceOrRemoveAFileTheyDidNotWrite)
{
    CGridCtrl source(4, 4, 1, 1);
    source.SetCellText(2, 2, "remote");
    std::vector<BYTE> bytes;
    ASSERT_TRUE(SaveTemplateBytes(source, "", bytes));
    Replies()["http://h/kivo_taken.kvx"] = Reply(200, bytes);
    const std::string text = "not a template";   // long enough to be judged by its signature: no message
    Replies()["http://h/kivo_victim.txt"] = Reply(200, std::vector<BYTE>(text.begin(), text.end()));
    // Every name the test can create; each is removed before and after, so runs do not affect one
    // another.
    const char* kNames[] = {"kivo_taken.kvx", "kivo_taken[1].kvx", "kivo_taken[2].kvx", "kivo_victim.txt",
                            "kivo_victim[1].txt"};
    for (const char* name : kNames)
        std::remove(CachePath(name));
    auto write = [](const CString& path, const char* text) {
        CFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        return f.Write(text, static_cast<UINT>(std::strlen(text))) && f.Close();
    };
    auto read = [](const CString& path) {
        CFile f;
        if (!f.Open(path, CFile::modeRead | CFile::typeBinary))
            return std::string("<none>");
        std::string text(static_cast<size_t>(f.GetLength()), '\0');
        f.Read(&text[0], static_cast<UINT>(text.size()));
        return text;
    };
    // Files that no download wrote; each must keep its bytes.
    ASSERT_TRUE(write(CachePath("kivo_victim.txt"), "mine"));
    ASSERT_TRUE(write(CachePath("kivo_taken.kvx"), "mine too"));

    // The downloaded text does not open, so the result is negative. The existing "mine" stays, and
    // no numbered copy is left behind.
    EXPECT_GT(0, OpenRemoteFile(shown, "http://h/kivo_victim.txt", ""));
    EXPECT_EQ("mine", read(CachePath("kivo_victim.txt")));
    EXPECT_FALSE(Exists(CachePath("kivo_victim[1].txt")));

    // In round 0 the plain name holds other bytes, so the download goes to kivo_taken[1].kvx. In
    // round 1, [1] already holds the same bytes, so it is opened as it is and no [2] appears.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(1, OpenRemoteFile(shown, "http://h/kivo_taken.kvx", "")) << round;
        EXPECT_STREQ("remote", shown.GetCellText(2, 2));
        EXPECT_EQ("mine too", read(CachePath("kivo_taken.kvx")));
        EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == read(CachePath("kivo_taken[1].kvx")))
            << "not the downloaded template";
        EXPECT_FALSE(Exists(CachePath("kivo_taken[2].kvx")));
    }
    // Another template under the same name takes the next number.
    source.SetCellText(2, 2, "changed");
    ASSERT_TRUE(SaveTemplateBytes(source, "", bytes));
    Replies()["http://h/kivo_taken.kvx"] = Reply(200, bytes);
    // The new bytes differ from [1], so this download takes [2] and opens with "changed".
    EXPECT_EQ(1, OpenRemoteFile(shown, "http://h/kivo_taken.kvx", ""));
    EXPECT_STREQ("changed", shown.GetCellText(2, 2));
    EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == read(CachePath("kivo_taken[2].kvx")))
        << "not the downloaded template";
    EXPECT_EQ("mine too", read(CachePath("kivo_taken.kvx")));
    for (const char* name : kNames)
        std::remove(CachePath(name));
}

}  // namespace
