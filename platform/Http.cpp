/*
 * Routes HTTP requests to a replaceable handler, or to PlatformSystemHttpSend when none is set.
 * The setter returns the previous handler for restoring.
 */
#include "platform/Http.h"

namespace {

PlatformHttpHandler g_httpHandler = nullptr;

}  // namespace

BOOL PlatformHttpSend(const PlatformHttpRequest& request, PlatformHttpResponse& response)
{
    // The response is reset first, so a handler never sees fields left over from an earlier call.
    response = PlatformHttpResponse();
    return g_httpHandler != nullptr ? g_httpHandler(request, response) : PlatformSystemHttpSend(request, response);
}

PlatformHttpHandler SetPlatformHttpHandler(PlatformHttpHandler pfnHandler)
{
    PlatformHttpHandler old = g_httpHandler;
    g_httpHandler = pfnHandler;
    return old;
}
