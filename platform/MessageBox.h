// A message box with its own caption and, optionally, no owner window.
//
// AfxMessageBox (System.h) shows the program's caption over the active
// window; this one takes the caption and the owner from the caller (NULL: no
// owner). The host build never blocks: it records the box with the others
// (Headless::MessageBoxes) and answers the next queued answer, else the
// type's first button. On both, a text longer than kBoxTextBytes shows its
// start and end only (base/BoundedText.h), as does AfxMessageBox's. On
// Windows every box, AfxMessageBox's too, is shown here, its runs without a
// blank broken to fit half the screen's width (platform/BoxText.h); the host
// build records the text as the caller gave it.
#pragma once

#include "base/WinTypes.h"

int PlatformMessageBox(HWND hOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
