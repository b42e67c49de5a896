#include "platform/MessageBox.h"

#include "base/BoundedText.h"

#include <windows.h>

int PlatformMessageBox(HWND hOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    const CString text = BoundText(lpszText, kBoxTextBytes);
    return ::MessageBoxA(hOwner, text.GetString(), lpszCaption != nullptr ? lpszCaption : "", nType);
}
