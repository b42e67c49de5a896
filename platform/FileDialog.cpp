/*
 * Routes the file dialog to a replaceable handler. While no handler is set, calls go to
 * PlatformSystemFileDialog. SetPlatformFileDialogHandler returns the previous handler so it can be
 * put back.
 */
#include "platform/FileDialog.h"

namespace {

PlatformFileDialogHandler g_fileDialogHandler = nullptr;

}  // namespace

CString PlatformFileDialog(BOOL bOpen, LPCTSTR szFilter, LPCTSTR szDefFileName)
{
    return g_fileDialogHandler != nullptr ? g_fileDialogHandler(bOpen, szFilter, szDefFileName)
                                : PlatformSystemFileDialog(bOpen, szFilter, szDefFileName);
}

PlatformFileDialogHandler SetPlatformFileDialogHandler(PlatformFileDialogHandler pfnHandler)
{
    PlatformFileDialogHandler old = g_fileDialogHandler;
    g_fileDialogHandler = pfnHandler;
    return old;
}
