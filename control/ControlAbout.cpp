/*
 * Builds the About box's version line from the given version text.
 */
#include "control/ControlAbout.h"

CString CControlAboutDlg::VersionLine(const CString& strVersion)
{
    CString line("KivoSheet, Version ");
    line += strVersion;
    return line;
}
