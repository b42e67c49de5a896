// A Python HTTP server on 127.0.0.1 for the remote template tests under Wine,
// started from a script of tests/document and stopped by the test: first by
// its "/quit" request, then, if it still runs, by its process id (the host's
// kill, which Wine runs like any program), and waited for until it has
// ended. The script writes port.txt and pid.txt into the folder it is given.
//
// HttpDeadline puts in, for as long as it lives, an HTTP handler that makes
// the system's requests with a shorter deadline than the product's, so that a
// test of a server that stalls or sends without end waits seconds, not a
// minute. Everything else about the requests stays as the caller made them.
#pragma once

#include "tests/common/HostTemp.h"
#include "platform/Http.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace httptest {

inline bool UnixFileExists(const std::string& unixPath)
{
    return ::GetFileAttributesA(("Z:" + unixPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts a host program by its Unix path; false when Wine could not.
inline bool StartHostProgram(std::string command)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                          &pi))
        return false;
    if (pi.hThread != nullptr)
        ::CloseHandle(pi.hThread);
    if (pi.hProcess != nullptr)
        ::CloseHandle(pi.hProcess);
    return true;
}

// The upload copies (KIVOWEBnnnn.tmp) in the system's temporary folder.
inline int CountTemporaryUploads()
{
    int count = 0;
    WIN32_FIND_DATAA found;
    HANDLE h = ::FindFirstFileA(PlatformTempFolder() + "\\KIVOWEB*.tmp", &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            ++count;
        } while (::FindNextFileA(h, &found));
        ::FindClose(h);
    }
    return count;
}

class Server {
public:
    static constexpr const char* kPython = "/usr/bin/python3";

    // Starts tests/document/<script> with a folder of its own (and the
    // further arguments given); false (and nothing running) when python3 or
    // the script's port never showed.
    bool Start(const std::string& script, const std::string& folderStem, const std::string& arguments = "")
    {
        const char* source = std::getenv("KIVO_SOURCE_DIR");
        if (source == nullptr || !UnixFileExists(kPython))
            return false;
        m_script = script;
        m_dir = kivotest::HostTempName(folderStem);
        ::CreateDirectoryA(("Z:" + m_dir).c_str(), nullptr);
        // What a server of an earlier run with the same id left is not this one's.
        for (const char* name : {"port.txt", "pid.txt", "sent.log"})
            ::DeleteFileA(("Z:" + m_dir + "/" + name).c_str());
        if (!StartHostProgram(std::string(kPython) + " " + source + "/tests/document/" + script + " " + m_dir + " " +
                              arguments))
            return false;
        for (int i = 0; i < 200 && !(UnixFileExists(m_dir + "/port.txt") && UnixFileExists(m_dir + "/pid.txt")); ++i)
            ::Sleep(50);
        m_port = ReadAll("Z:" + m_dir + "/port.txt");
        m_pid = std::atoi(ReadAll("Z:" + m_dir + "/pid.txt").c_str());
        if (m_port.empty() || m_pid <= 0) {
            Stop();
            return false;
        }
        m_base = "http://127.0.0.1:" + m_port;
        return true;
    }

    // Asks the server to end; unless it has ended within three seconds, ends
    // its process by id; waits (up to five seconds more) until it is gone;
    // removes the folder.
    void Stop()
    {
        if (!m_base.empty()) {
            PlatformHttpRequest quit;
            quit.strVerb = "GET";
            quit.strUrl = (m_base + "/quit").c_str();
            quit.dwTotalTimeoutMs = 5000;
            PlatformHttpResponse response;
            PlatformSystemHttpSend(quit, response);
        }
        if (m_pid > 0) {
            for (int i = 0; i < 60 && Running(m_pid); ++i)
                ::Sleep(50);
            if (Running(m_pid))
                StartHostProgram("/bin/kill -9 " + std::to_string(m_pid));
            for (int i = 0; i < 100 && Running(m_pid); ++i)
                ::Sleep(50);
        }
        if (!m_dir.empty()) {
            WIN32_FIND_DATAA found;
            HANDLE h = ::FindFirstFileA(("Z:" + m_dir + "/*").c_str(), &found);
            if (h != INVALID_HANDLE_VALUE) {
                do {
                    ::DeleteFileA(("Z:" + m_dir + "/" + found.cFileName).c_str());
                } while (::FindNextFileA(h, &found));
                ::FindClose(h);
            }
            ::RemoveDirectoryA(("Z:" + m_dir).c_str());
        }
        m_base.clear();
        m_pid = 0;
        m_dir.clear();
    }

    // Whether the server's process still runs: the host lists the id, with
    // the script in its command line (so that an id the host gave to another
    // process since is never taken for it), and it has not ended (an ended
    // one waiting to be reaped no longer runs).
    bool Running(int pid) const
    {
        const std::string proc = "Z:/proc/" + std::to_string(pid);
        if (ReadAll(proc + "/cmdline").find(m_script) == std::string::npos)
            return false;
        const std::string stat = ReadAll(proc + "/stat");
        const size_t paren = stat.rfind(')');
        return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z' &&
               stat[paren + 2] != 'X';
    }

    const std::string& Dir() const { return m_dir; }
    const std::string& Port() const { return m_port; }
    const std::string& Base() const { return m_base; }
    // The body of a GET of the path, "" when none arrived.
    std::string Get(const std::string& path) const
    {
        PlatformHttpRequest request;
        request.strVerb = "GET";
        request.strUrl = (m_base + path).c_str();
        PlatformHttpResponse response;
        if (!PlatformSystemHttpSend(request, response))
            return std::string();
        return std::string(response.body.begin(), response.body.end());
    }

private:
    std::string m_script;
    std::string m_dir;
    std::string m_port;
    std::string m_base;
    int m_pid = 0;
};

// The system's requests with a deadline of its own for the whole request.
class HttpDeadline {
public:
    explicit HttpDeadline(DWORD ms)
    {
        Ms() = ms;
        m_previous = SetPlatformHttpHandler(&Send);
    }
    ~HttpDeadline() { SetPlatformHttpHandler(m_previous); }
    HttpDeadline(const HttpDeadline&) = delete;
    HttpDeadline& operator=(const HttpDeadline&) = delete;

private:
    static DWORD& Ms()
    {
        static DWORD ms = 0;
        return ms;
    }
    static BOOL Send(const PlatformHttpRequest& request, PlatformHttpResponse& response)
    {
        PlatformHttpRequest shorter = request;
        shorter.dwTotalTimeoutMs = Ms();
        return PlatformSystemHttpSend(shorter, response);
    }
    PlatformHttpHandler m_previous = nullptr;
};

}  // namespace httptest
