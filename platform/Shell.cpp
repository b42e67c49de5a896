/*
 * Opens links through a replaceable handler, or PlatformShellOpen when none is set. The setter
 * returns the previous handler.
 */
#include "platform/Shell.h"

namespace {

PlatformOpenLinkHandler g_openLinkHandler = nullptr;

}  // namespace

BOOL PlatformOpenLink(LPCTSTR szTarget)
{
    // A null or empty target fails without reaching any handler.
    if (szTarget == nullptr || *szTarget == '\0')
        return FALSE;
    return g_openLinkHandler != nullptr ? g_openLinkHandler(szTarget) : PlatformShellOpen(szTarget);
}

PlatformOpenLinkHandler SetPlatformOpenLinkHandler(PlatformOpenLinkHandler pfnHandler)
{
    PlatformOpenLinkHandler previous = g_openLinkHandler;
    g_openLinkHandler = pfnHandler;
    return previous;
}
