// The printing members: the printer and its paper, orientation, copies and
// collation, what is printed, the page header and footer texts and fonts, the
// repeated title ranges, and the print and preview commands. The settings
// live in the grid's print settings and travel with the template.
#include "control/KivoSheetCtrl.h"

#include "grid/GridCtrl.h"

namespace {

// Turns the dispatch port into its grid engine; a null port gives a null grid, and every member
// below then gives its no-grid answer (FALSE, -1, 0 or an empty string) and touches no setting.
CGridCtrl* EngineOf(CGridPort* port)
{
    return port != nullptr ? port->GetGridCtrl() : nullptr;
}

// Print options of the settings record.
const int kOptionDefaultPrinter = 0;
// The fixed-row, fixed-column and grid-line options share one on/off store with the
// default-printer option, each under its own index, which SetPrintOption and GetPrintOption take.
const int kOptionFixedRows = 1;
const int kOptionFixedCols = 2;
const int kOptionGridLines = 3;

}  // namespace

// Answers the grid's own result from Print; with no grid the answer is FALSE and nothing is
// printed.
BOOL CKivoSheetCtrl::DoPRTPrint()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->Print() : FALSE;
}

BOOL CKivoSheetCtrl::DoPRTPreview()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->PrintPreview() : FALSE;
}

// Answers whatever ShowPageSetup reports, or FALSE with no grid.
BOOL CKivoSheetCtrl::DoPRTPageSetup()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->ShowPageSetup() : FALSE;
}

// The answer is whether the grid loaded the named printer's information; FALSE with no grid.
BOOL CKivoSheetCtrl::DoPRTSetPrinterName(const CString& strPrinterName)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->LoadPrinterInfo(strPrinterName.GetString()) : FALSE;
}

CString CKivoSheetCtrl::DoPRTGetPrinterName()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->GetPrinterName() : CString();
}

// Any non-zero argument turns the option on. The member answers TRUE whether or not there was a
// grid to store it in.
BOOL CKivoSheetCtrl::DoPRTUseDefalutPrinter(SHORT bDefalut)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    if (grid != nullptr)
        grid->SetPrintOption(kOptionDefaultPrinter, bDefalut != 0);
    return TRUE;
}

// Reads back the same option index that DoPRTUseDefalutPrinter writes.
BOOL CKivoSheetCtrl::DoPRTIsUseDefalutPrinter()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->GetPrintOption(kOptionDefaultPrinter) : FALSE;
}

// Only asks the grid whether the named printer is available; no setting changes.
BOOL CKivoSheetCtrl::DoPRTIsPrinterExist(const CString& strPrinterName)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->IsPrinterAvailable(strPrinterName.GetString()) : FALSE;
}

// The index goes to the grid as given, with no range check here, and the answer is TRUE even with
// no grid.
BOOL CKivoSheetCtrl::DoPRTSetPaper(SHORT nPaperIndex)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    if (grid != nullptr)
        grid->SetPaper(nPaperIndex);
    return TRUE;
}

namespace {

// The device mode held in the grid's print settings, or null with no grid or no mode stored; the
// getters below turn null into -1 or FALSE.
const PrintDevMode* ModeOf(CGridCtrl* grid)
{
    return grid != nullptr ? grid->GetPrintSettings().m_pDevMode.get() : nullptr;
}

}  // namespace

int CKivoSheetCtrl::DoPRTGetPaper()
{
    // The paper as printing reads it: one the printer does not list is not set.
    CGridCtrl* grid = EngineOf(DispatchGrid());
    // Reads the paper through the grid, not from the device mode as the orientation and copies
    // getters do.
    return grid != nullptr ? grid->GetPaper() : -1;
}

// Only 1 and 2 are taken; any other value, or no grid, answers FALSE and leaves the orientation as
// it was.
BOOL CKivoSheetCtrl::DoPRTSetOrientation(SHORT nOrientation)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    if (grid == nullptr || (nOrientation != 1 && nOrientation != 2))
        return FALSE;
    grid->SetPrintOrientation(nOrientation);
    return TRUE;
}

// Read straight from the device mode; -1 with no grid or no mode.
int CKivoSheetCtrl::DoPRTGetOrientation()
{
    const PrintDevMode* mode = ModeOf(EngineOf(DispatchGrid()));
    return mode != nullptr ? mode->dmOrientation : -1;
}

// The count goes to the grid unchecked; the answer is TRUE even with no grid.
BOOL CKivoSheetCtrl::DoPRTSetCopies(SHORT nCopies)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    if (grid != nullptr)
        grid->SetPrintCopies(nCopies);
    return TRUE;
}

// -1 with no grid or no device mode, so a caller can tell that case from a real count.
int CKivoSheetCtrl::DoPRTGetCopies()
{
    const PrintDevMode* mode = ModeOf(EngineOf(DispatchGrid()));
    return mode != nullptr ? mode->dmCopies : -1;
}

BOOL CKivoSheetCtrl::DoPRTSetCollate(SHORT bCollate)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    // A boolean argument: any non-zero is true, the -1 the getter answers
    // among them; the stored mode holds 1 or 0.
    if (grid != nullptr)
        grid->SetPrintCollate(bCollate != 0 ? 1 : 0);
    return TRUE;
}

// Only a positive stored value counts as collated, so 0, a negative value and a missing mode all
// answer FALSE.
BOOL CKivoSheetCtrl::DoPRTGetCollate()
{
    const PrintDevMode* mode = ModeOf(EngineOf(DispatchGrid()));
    return mode != nullptr && mode->dmCollate > 0 ? TRUE : FALSE;
}

// Any non-zero argument prints the fixed columns; TRUE is the answer with or without a grid.
BOOL CKivoSheetCtrl::DoPRTSetPrintFixedCol(SHORT bPrint)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    if (grid != nullptr)
        grid->SetPrintOption(kOptionFixedCols, bPrint != 0);
    return TRUE;
}

BOOL CKivoSheetCtrl::DoPRTGetPrintFixedCol()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->GetPrintOption(kOptionFixedCols) : FALSE;
}

// Same pattern as the fixed-column setter, under the fixed-row index.
BOOL CKivoSheetCtrl::DoPRTSetPrintFixedRow(SHORT bPrint)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    if (grid != nullptr)
        grid->SetPrintOption(kOptionFixedRows, bPrint != 0);
    return TRUE;
}

BOOL CKivoSheetCtrl::DoPRTGetPrintFixedRow()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->GetPrintOption(kOptionFixedRows) : FALSE;
}

// The virtual-line setting is stored as the grid-lines option.
BOOL CKivoSheetCtrl::DoPRTSetPrintVirtualLine(SHORT bPrint)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    if (grid != nullptr)
        grid->SetPrintOption(kOptionGridLines, bPrint != 0);
    return TRUE;
}

BOOL CKivoSheetCtrl::DoPRTGetPrintVirtualLine()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->GetPrintOption(kOptionGridLines) : FALSE;
}

namespace {

// Writes one part of the header or footer, chosen by bHeader and the slot, straight into the
// grid's print settings; the answer is TRUE with or without a grid.
BOOL SetLineText(CGridCtrl* grid, bool bHeader, int nSlot, const CString& strText)
{
    if (grid != nullptr) {
        CGridPrintSettings& ps = grid->GetPrintSettings();
        (bHeader ? ps.m_header : ps.m_footer).entries[nSlot].strText = strText;
    }
    return TRUE;
}

// Reads back the part SetLineText writes; an empty string with no grid.
CString GetLineText(CGridCtrl* grid, bool bHeader, int nSlot)
{
    if (grid == nullptr)
        return CString();
    CGridPrintSettings& ps = grid->GetPrintSettings();
    return (bHeader ? ps.m_header : ps.m_footer).entries[nSlot].strText;
}

}  // namespace

// Each header and footer member below differs only in the bool that picks the line and the
// HeaderFooterSet slot that picks its part.
BOOL CKivoSheetCtrl::DoPRTSetHeaderLeft(const CString& strLeft)
{
    return SetLineText(EngineOf(DispatchGrid()), true, HeaderFooterSet::Left, strLeft);
}

CString CKivoSheetCtrl::DoPRTGetHeaderLeft()
{
    return GetLineText(EngineOf(DispatchGrid()), true, HeaderFooterSet::Left);
}

BOOL CKivoSheetCtrl::DoPRTSetHeaderCenter(const CString& strCenter)
{
    return SetLineText(EngineOf(DispatchGrid()), true, HeaderFooterSet::Center, strCenter);
}

CString CKivoSheetCtrl::DoPRTGetHeaderCenter()
{
    return GetLineText(EngineOf(DispatchGrid()), true, HeaderFooterSet::Center);
}

BOOL CKivoSheetCtrl::DoPRTSetHeaderRight(const CString& strRight)
{
    return SetLineText(EngineOf(DispatchGrid()), true, HeaderFooterSet::Right, strRight);
}

CString CKivoSheetCtrl::DoPRTGetHeaderRight()
{
    return GetLineText(EngineOf(DispatchGrid()), true, HeaderFooterSet::Right);
}

BOOL CKivoSheetCtrl::DoPRTSetFooterLeft(const CString& strLeft)
{
    return SetLineText(EngineOf(DispatchGrid()), false, HeaderFooterSet::Left, strLeft);
}

CString CKivoSheetCtrl::DoPRTGetFooterLeft()
{
    return GetLineText(EngineOf(DispatchGrid()), false, HeaderFooterSet::Left);
}

BOOL CKivoSheetCtrl::DoPRTSetFooterCenter(const CString& strCenter)
{
    return SetLineText(EngineOf(DispatchGrid()), false, HeaderFooterSet::Center, strCenter);
}

CString CKivoSheetCtrl::DoPRTGetFooterCenter()
{
    return GetLineText(EngineOf(DispatchGrid()), false, HeaderFooterSet::Center);
}

BOOL CKivoSheetCtrl::DoPRTSetFooterRight(const CString& strRight)
{
    return SetLineText(EngineOf(DispatchGrid()), false, HeaderFooterSet::Right, strRight);
}

CString CKivoSheetCtrl::DoPRTGetFooterRight()
{
    return GetLineText(EngineOf(DispatchGrid()), false, HeaderFooterSet::Right);
}

// With no grid the title is dropped silently.
void CKivoSheetCtrl::DoPRTSetPreviewWndTitle(const CString& strTitle)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    if (grid != nullptr)
        grid->SetPreviewTitle(strTitle.GetString());
}

CString CKivoSheetCtrl::DoPRTGetPreviewWndTitle()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->GetPreviewTitle() : CString();
}

// Answers the grid's own int from PopupPreview, or 0 with no grid.
int CKivoSheetCtrl::DoPRTPopupPreview()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->PopupPreview() : 0;
}

void CKivoSheetCtrl::DoPRTSetHideViewBar(SHORT bHide)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    if (grid != nullptr)
        grid->SetHideViewBar(bHide != 0);
}

// Narrows the grid's answer to 1 or 0; 0 with no grid.
int CKivoSheetCtrl::DoPRTGetHideViewBar()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr && grid->GetHideViewBar() ? 1 : 0;
}

// 1 only when a grid exists and ClosePreview succeeds.
int CKivoSheetCtrl::DoPRTCloseView()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr && grid->ClosePreview() ? 1 : 0;
}

namespace {

// The header or footer parts a position mask names (1 left, 2 centre, 4 right).
void SetLineFonts(CGridCtrl* grid, bool bHeader, SHORT iPos, const CString& strFontXml)
{
    // A mask outside 1 to 7 or an empty font text changes nothing. Example: iPos 5, binary 101,
    // sets the left and right fonts and leaves the centre as it was.
    if (grid == nullptr || iPos < 1 || iPos > 7 || strFontXml.IsEmpty())
        return;
    // A pointer to a CGridCtrl member taking the font text, so one loop can call the left, centre
    // or right setter.
    typedef void (CGridCtrl::*Setter)(LPCTSTR);
    static const Setter header[3] = {&CGridCtrl::SetHeaderLeftFont, &CGridCtrl::SetHeaderCenterFont,
                                     &CGridCtrl::SetHeaderRightFont};
    static const Setter footer[3] = {&CGridCtrl::SetFooterLeftFont, &CGridCtrl::SetFooterCenterFont,
                                     &CGridCtrl::SetFooterRightFont};
    const Setter* setters = bHeader ? header : footer;
    // Bit 0 is left, bit 1 centre, bit 2 right, matching the order of both tables.
    for (int bit = 0; bit < 3; ++bit) {
        if ((iPos & (1 << bit)) != 0) {
            const Setter setter = setters[bit];
            (grid->*setter)(strFontXml.GetString());
        }
    }
}

// Unlike the setter this takes one part only: 1, 2 or 4 answer a font, while a combined mask such
// as 3, or any other value, answers an empty string.
CString GetLineFont(CGridCtrl* grid, bool bHeader, SHORT iPos)
{
    if (grid == nullptr)
        return CString();
    switch (iPos) {
    case 1: return bHeader ? grid->GetHeaderLeftFont() : grid->GetFooterLeftFont();
    case 2: return bHeader ? grid->GetHeaderCenterFont() : grid->GetFooterCenterFont();
    case 4: return bHeader ? grid->GetHeaderRightFont() : grid->GetFooterRightFont();
    default: return CString();
    }
}

}  // namespace

void CKivoSheetCtrl::DoPRTSetHeaderFont(SHORT iPos, const CString& strFontXml)
{
    SetLineFonts(EngineOf(DispatchGrid()), true, iPos, strFontXml);
}

CString CKivoSheetCtrl::DoPRTGetHeaderFont(SHORT iPos)
{
    return GetLineFont(EngineOf(DispatchGrid()), true, iPos);
}

void CKivoSheetCtrl::DoPRTSetFooterFont(SHORT iPos, const CString& strFontXml)
{
    SetLineFonts(EngineOf(DispatchGrid()), false, iPos, strFontXml);
}

CString CKivoSheetCtrl::DoPRTGetFooterFont(SHORT iPos)
{
    return GetLineFont(EngineOf(DispatchGrid()), false, iPos);
}

// 1 when the grid takes the width and length, otherwise 0; the values are not checked here.
int CKivoSheetCtrl::DoPRTSetUserPaper(LONG nWidth, LONG nLength)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr && grid->SetUserPaper(nWidth, nLength) ? 1 : 0;
}

// The range text and flags go to the grid as given; the answer is 1 only when it accepts them.
int CKivoSheetCtrl::DoPRTSetRepeatRange(const CString& strRange, LONG nFlags)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr && grid->SetRepeatRange(strRange.GetString(), nFlags) ? 1 : 0;
}

// The flags pick which repeated range is read; an empty string with no grid.
CString CKivoSheetCtrl::DoPRTGetRepeatRange(LONG nFlags)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? grid->GetRepeatRange(nFlags) : CString();
}

// The out-parameters are written only on success; with no grid or a failed read they keep the
// caller's values and the answer is 0.
int CKivoSheetCtrl::DoPRTGetUserPaper(LONG& nWidth, LONG& nLength)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    int width = 0, length = 0;
    if (grid == nullptr || !grid->GetUserPaper(width, length))
        return 0;
    nWidth = width;
    nLength = length;
    return 1;
}
