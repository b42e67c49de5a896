// HTTP through WinINet.
//
// Each request runs on a thread of its own, and the caller waits for its
// answer until the request's deadline and not a moment longer. The caller
// never closes a WinINet handle: Wine's WinINet reads away whatever a server
// still sends for a request when its handle closes, and a close made while a
// read is under way waits for that read, so a close lasts as long as the
// server goes on sending. Handles are closed by the request's thread once
// the caller has its answer, or, when the caller gave up at the deadline, by
// a thread started for that close alone (closing the session ends what the
// request's thread waits for). Both kinds of thread hold a reference to the
// module this code is in while they run, so a host that unloads the control
// meanwhile does not take the code away from under them.
#include "platform/Http.h"

#include <windows.h>
#include <shlobj.h>
#include <wininet.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// One request, shared by the caller and the threads that work for it.
struct HttpCall {
    PlatformHttpRequest request;
    PlatformHttpResponse response;     // the request's thread's until answered, then the caller's
    BOOL ok = FALSE;
    DWORD dwDeadline = 0;              // GetTickCount() value
    CRITICAL_SECTION lock;
    HANDLE hAnswered = nullptr;        // set once the answer is final
    bool answered = false;
    bool abandoned = false;            // the caller went at the deadline without an answer
    HINTERNET session = nullptr;       // closed once, by whoever takes it
    std::vector<HINTERNET> children;   // handles under the session, latest last

    HttpCall()
    {
        InitializeCriticalSection(&lock);
        hAnswered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    }
    ~HttpCall()
    {
        if (hAnswered != nullptr)
            CloseHandle(hAnswered);
        DeleteCriticalSection(&lock);
    }
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;

    bool Abandoned()
    {
        EnterCriticalSection(&lock);
        const bool gone = abandoned;
        LeaveCriticalSection(&lock);
        return gone;
    }
    bool PastDeadline() const { return static_cast<LONG>(GetTickCount() - dwDeadline) >= 0; }
    DWORD MsLeft() const
    {
        const LONG left = static_cast<LONG>(dwDeadline - GetTickCount());
        return left > 0 ? static_cast<DWORD>(left) : 0;
    }
    // A handle made under the session, closed with the others once answered.
    HINTERNET Keep(HINTERNET handle)
    {
        if (handle != nullptr)
            children.push_back(handle);
        return handle;
    }
};

// A reference to the module this code is in, for a thread that may outlive
// the call that started it; nullptr when that module is the program itself,
// which stays while any thread runs.
HMODULE PinThisModule()
{
    HMODULE module = nullptr;
    const LPCWSTR address = reinterpret_cast<LPCWSTR>(&PinThisModule);
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            address, &module) ||
        module == GetModuleHandleW(nullptr))
        return nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &module))
        return nullptr;
    return module;
}

HINTERNET OpenSession(DWORD stepMs)
{
    char agent[32];
    wsprintfA(agent, "Agent%ld", static_cast<long>(GetTickCount()));
    DWORD state = 0;
    InternetGetConnectedState(&state, 0);
    const DWORD access = (state & INTERNET_CONNECTION_PROXY) ? INTERNET_OPEN_TYPE_PRECONFIG
                                                             : INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY;
    HINTERNET session = InternetOpenA(agent, access, nullptr, nullptr, 0);
    if (session != nullptr) {
        DWORD retries = 1;
        InternetSetOptionA(session, INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof retries);
        for (DWORD option : {static_cast<DWORD>(INTERNET_OPTION_CONNECT_TIMEOUT),
                             static_cast<DWORD>(INTERNET_OPTION_SEND_TIMEOUT),
                             static_cast<DWORD>(INTERNET_OPTION_RECEIVE_TIMEOUT),
                             static_cast<DWORD>(INTERNET_OPTION_DATA_SEND_TIMEOUT),
                             static_cast<DWORD>(INTERNET_OPTION_DATA_RECEIVE_TIMEOUT)})
            InternetSetOptionA(session, option, &stepMs, sizeof stepMs);
    }
    return session;
}

BOOL Fail(HttpCall& call, DWORD error)
{
    call.response.dwError = error != 0 ? error : kHttpErrorTimeout;
    return FALSE;
}

// The status and declared length of a reply, then, unless the caller wants
// the status alone, its body within the request's size bound and deadline.
BOOL ReadReply(HttpCall& call, HINTERNET request)
{
    PlatformHttpResponse& response = call.response;
    const long long limit = call.request.nMaxBodyBytes;
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        response.nStatus = static_cast<int>(status);
    else
        response.nStatus = 200;
    char length[32] = {};
    size = sizeof(length) - 1;
    if (HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH, length, &size, nullptr))
        response.nContentLength = _atoi64(length);
    if (call.request.bStatusOnly)
        return TRUE;
    if (limit >= 0 && response.nContentLength > limit)
        return Fail(call, kHttpErrorTooLarge);
    char buffer[20480];
    for (;;) {
        if (call.PastDeadline() || call.Abandoned())
            return Fail(call, kHttpErrorTimeout);
        DWORD read = 0;
        if (!InternetReadFile(request, buffer, sizeof(buffer), &read))
            return Fail(call, GetLastError());
        if (read == 0)
            break;
        if (limit >= 0 && static_cast<long long>(response.body.size()) + read > limit) {
            response.body.clear();
            return Fail(call, kHttpErrorTooLarge);
        }
        response.body.insert(response.body.end(), buffer, buffer + read);
    }
    return TRUE;
}

bool IsRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// A GET, following at most the request's number of redirects itself.
BOOL SendGet(HttpCall& call, HINTERNET session)
{
    const std::string headers(static_cast<LPCTSTR>(call.request.strHeaders));
    std::string url(static_cast<LPCTSTR>(call.request.strUrl));
    for (int redirects = 0;; ++redirects) {
        if (call.PastDeadline() || call.Abandoned())
            return Fail(call, kHttpErrorTimeout);
        HINTERNET reply = call.Keep(InternetOpenUrlA(session, url.c_str(), headers.empty() ? nullptr : headers.c_str(),
                                                     static_cast<DWORD>(headers.size()),
                                                     INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                                         INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_AUTO_REDIRECT,
                                                     0));
        if (reply == nullptr)
            return Fail(call, GetLastError());
        DWORD status = 0;
        DWORD size = sizeof(status);
        if (!HttpQueryInfoA(reply, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) ||
            !IsRedirect(static_cast<int>(status)))
            return ReadReply(call, reply);
        if (redirects >= call.request.nMaxRedirects)
            return Fail(call, kHttpErrorRedirects);
        char location[2048] = {};
        size = sizeof(location) - 1;
        if (!HttpQueryInfoA(reply, HTTP_QUERY_LOCATION, location, &size, nullptr))
            return ReadReply(call, reply);   // a redirect with nowhere to go is the reply
        char next[4096] = {};
        DWORD nextSize = sizeof(next);
        if (!InternetCombineUrlA(url.c_str(), location, next, &nextSize, ICU_NO_ENCODE))
            return Fail(call, kHttpErrorRedirects);
        url = next;
    }
}

BOOL SendPost(HttpCall& call, HINTERNET session)
{
    const PlatformHttpRequest& request = call.request;
    const std::string headers(static_cast<LPCTSTR>(request.strHeaders));
    char host[256] = {};
    char path[2048] = {};
    URL_COMPONENTSA parts;
    std::memset(&parts, 0, sizeof(parts));
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof(host);
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof(path);
    char extra[2048] = {};
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = sizeof(extra);
    if (!InternetCrackUrlA(request.strUrl, 0, 0, &parts))
        return Fail(call, GetLastError());
    const std::string object = std::string(path) + extra;
    HINTERNET connection =
        call.Keep(InternetConnectA(session, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (connection == nullptr)
        return Fail(call, GetLastError());
    DWORD flags = INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                  INTERNET_FLAG_NO_AUTO_REDIRECT;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS)
        flags |= INTERNET_FLAG_SECURE;
    // A redirect is the reply: the body is not sent on to another place.
    HINTERNET post = call.Keep(HttpOpenRequestA(connection, "POST", object.c_str(), nullptr, nullptr, nullptr, flags, 0));
    if (post == nullptr)
        return Fail(call, GetLastError());
    // Added one by one, each replacing what the library would send itself,
    // so the request carries every header once (Host included).
    size_t start = 0;
    while (start < headers.size()) {
        size_t end = headers.find("\r\n", start);
        if (end == std::string::npos)
            end = headers.size();
        if (end > start) {
            const std::string line = headers.substr(start, end - start);
            HttpAddRequestHeadersA(post, line.c_str(), static_cast<DWORD>(line.size()),
                                   HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE);
        }
        start = end + 2;
    }
    if (call.PastDeadline() || call.Abandoned())
        return Fail(call, kHttpErrorTimeout);
    if (!HttpSendRequestA(post, nullptr, 0, request.body.empty() ? nullptr : const_cast<BYTE*>(request.body.data()),
                          static_cast<DWORD>(request.body.size())))
        return Fail(call, GetLastError());
    return ReadReply(call, post);
}

// The answer is final: the caller may take it, unless it has gone.
void Answer(HttpCall& call, BOOL ok)
{
    EnterCriticalSection(&call.lock);
    if (!call.abandoned) {
        call.ok = ok;
        call.answered = true;
        SetEvent(call.hAnswered);
    }
    LeaveCriticalSection(&call.lock);
}

void RunRequest(HttpCall& call)
{
    HINTERNET session = OpenSession(call.request.dwStepTimeoutMs);
    if (session == nullptr) {
        const BOOL ok = Fail(call, GetLastError());
        Answer(call, ok);
        return;
    }
    EnterCriticalSection(&call.lock);
    const bool gone = call.abandoned;
    if (!gone)
        call.session = session;
    LeaveCriticalSection(&call.lock);
    if (gone) {
        InternetCloseHandle(session);   // nothing under it yet: closes at once
        return;
    }
    BOOL ok = FALSE;
    try {
        ok = call.request.strVerb != "POST" ? SendGet(call, session) : SendPost(call, session);
    } catch (...) {
        // Out of memory for the reply: a failed request, never an exception
        // leaving the thread.
        ok = FALSE;
        call.response.body.clear();
        call.response.body.shrink_to_fit();
        call.response.dwError = ERROR_NOT_ENOUGH_MEMORY;
    }
    Answer(call, ok);
    // The session is still here only when the caller had its answer (else it
    // took the session to close it): the handles are this thread's alone now.
    EnterCriticalSection(&call.lock);
    session = call.session;
    call.session = nullptr;
    LeaveCriticalSection(&call.lock);
    if (session == nullptr)
        return;
    for (auto it = call.children.rbegin(); it != call.children.rend(); ++it)
        InternetCloseHandle(*it);
    InternetCloseHandle(session);
}

// What a thread is given: the call, the session to close when the thread
// is only there to close it, and its hold on the module.
struct ThreadStart {
    std::shared_ptr<HttpCall> call;
    HINTERNET sessionToClose = nullptr;
    HMODULE module = nullptr;
};

DWORD WINAPI ThreadMain(LPVOID parameter)
{
    HMODULE module = nullptr;
    {
        std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
        module = start->module;
        if (start->sessionToClose != nullptr)
            InternetCloseHandle(start->sessionToClose);
        else
            RunRequest(*start->call);
    }   // the call's last reference may go here, before the module's
    if (module != nullptr)
        FreeLibraryAndExitThread(module, 0);
    return 0;
}

// Starts a thread for the call; its handle, or nullptr when none started.
HANDLE StartThread(const std::shared_ptr<HttpCall>& call, HINTERNET sessionToClose)
{
    ThreadStart* start = new (std::nothrow) ThreadStart;
    if (start == nullptr)
        return nullptr;
    start->call = call;
    start->sessionToClose = sessionToClose;
    start->module = PinThisModule();
    HANDLE thread = CreateThread(nullptr, 0, ThreadMain, start, 0, nullptr);
    if (thread == nullptr) {
        if (start->module != nullptr)
            FreeLibrary(start->module);
        delete start;
    }
    return thread;
}

}  // namespace

BOOL PlatformSystemHttpSend(const PlatformHttpRequest& request, PlatformHttpResponse& response)
{
    const DWORD started = GetTickCount();
    std::shared_ptr<HttpCall> call;
    try {
        call = std::make_shared<HttpCall>();
        call->request = request;
    } catch (...) {
        response.dwError = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    if (call->hAnswered == nullptr) {
        response.dwError = GetLastError();
        return FALSE;
    }
    call->dwDeadline = started + request.dwTotalTimeoutMs;
    HANDLE thread = StartThread(call, nullptr);
    if (thread == nullptr) {
        response.dwError = GetLastError() != 0 ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    CloseHandle(thread);
    WaitForSingleObject(call->hAnswered, call->MsLeft());

    EnterCriticalSection(&call->lock);
    const bool answered = call->answered;
    HINTERNET late = nullptr;
    if (answered) {
        response = std::move(call->response);
    } else {
        call->abandoned = true;
        late = call->session;
        call->session = nullptr;
    }
    LeaveCriticalSection(&call->lock);
    if (answered)
        return call->ok;
    // Past the deadline: closing the session ends every wait under it, on a
    // thread of its own, since the close itself may last.
    if (late != nullptr) {
        HANDLE closer = StartThread(call, late);
        if (closer != nullptr) {
            CloseHandle(closer);
        } else {
            // No thread for it: the request's thread closes it when it ends.
            EnterCriticalSection(&call->lock);
            call->session = late;
            LeaveCriticalSection(&call->lock);
        }
    }
    response = PlatformHttpResponse();
    response.dwError = kHttpErrorTimeout;
    return FALSE;
}

CString PlatformInternetCacheFolder()
{
    char path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_INTERNET_CACHE, FALSE))
        return PlatformTempFolder();
    CString folder(path);
    while (folder.GetLength() > 3 && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

CString PlatformTempFolder()
{
    char path[MAX_PATH] = {};
    const DWORD n = GetTempPathA(sizeof(path), path);
    if (n == 0 || n >= sizeof(path))
        return CString(".");
    CString folder(path);
    while (folder.GetLength() > 3 && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}
