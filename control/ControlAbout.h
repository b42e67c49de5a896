// The control's About box (template 1, caption "关于", one OK button): the
// version line it shows in control 268, made from the version text of string
// resource 201.
#pragma once

#include "base/CString.h"

class CControlAboutDlg {
public:
    static const int kDialogId = 1;
    static const int kVersionLineId = 268;
    static const int kVersionStringId = 201;

    // "KivoSheet, Version <version>".
    static CString VersionLine(const CString& strVersion);

    // Initialisation: the version text makes the line the box shows.
    void OnInitDialog(const CString& strVersion) { m_strVersionLine = VersionLine(strVersion); }

    CString m_strVersionLine;
};
