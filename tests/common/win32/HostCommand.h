// Running a program of the host (a Unix program, by its Unix path) from a
// test under Wine, and reading what it wrote.
//
// Neither the process handle Wine gives such a program nor a file appearing
// says that the program has ended: the handle may be signalled early, and a
// shell creates a redirected file before the program has written a byte. So
// the shell writes the command's output under a temporary name and renames it
// to its final name once the command has ended, and the test waits for the
// final name. Files the command writes itself are complete by then too. A
// slow machine makes the wait longer, never the result different.
#pragma once

#include <windows.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace hostcmd {

// The answer of Run when the command did not end in time.
inline std::string NoEnd(DWORD timeoutMs)
{
    return "<the host command did not end within " + std::to_string(timeoutMs / 1000) + " s>";
}

// Runs command through /bin/sh (a shell command line without double quotes)
// with its standard output and error into a file of the Unix folder dir;
// answers that output once the command has ended, NoEnd(timeoutMs) when it
// has not ended within timeoutMs, "<not started>" when it did not start.
// whileWaiting, when given, runs between looks (a test whose windows the
// command talks to pumps their messages there).
inline std::string Run(const std::string& dir, const std::string& command, DWORD timeoutMs = 300000,
                       const std::function<void()>& whileWaiting = nullptr)
{
    static LONG serial = 0;
    const std::string stem = dir + "/host_out_" + std::to_string(::GetCurrentProcessId()) + "_" +
                             std::to_string(::InterlockedIncrement(&serial));
    const std::string out = stem + ".txt";
    const std::string part = stem + ".part";
    ::DeleteFileA(("Z:" + out).c_str());
    ::DeleteFileA(("Z:" + part).c_str());
    std::string line = "/bin/sh -c \"( " + command + " ) > " + part + " 2>&1; exec mv -f " + part + " " + out + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return "<not started>";
    ::CloseHandle(pi.hThread);
    const DWORD start = ::GetTickCount();
    bool ended = false;
    while (!(ended = ::GetFileAttributesA(("Z:" + out).c_str()) != INVALID_FILE_ATTRIBUTES) &&
           ::GetTickCount() - start < timeoutMs) {
        if (whileWaiting)
            whileWaiting();
        ::Sleep(50);
    }
    // The shell renames the file as its last step; it is left to end, so that
    // no process of the test outlives it.
    if (ended)
        ::WaitForSingleObject(pi.hProcess, 30000);
    ::CloseHandle(pi.hProcess);
    if (!ended)
        return NoEnd(timeoutMs);
    std::ifstream in(("Z:" + out).c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    ::DeleteFileA(("Z:" + out).c_str());
    return text.str();
}

}  // namespace hostcmd
