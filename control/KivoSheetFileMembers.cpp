// The file, string and export members: template files and Base64 template
// strings, remote templates, comma-separated text, the native workbook, the
// workbook exchanged through a spreadsheet program's automation server, and
// the system's file dialog. Each converts nothing but its strings and calls
// one operation of the template, export or grid code; an open through
// GridOpenFile is followed by the control's in-place activation.
#include "control/KivoSheetCtrl.h"

#include "document/ExcelBridge.h"
#include "document/GridXlsExport.h"
#include "document/TemplateFile.h"
#include "document/TemplateRemote.h"
#include "grid/GridCtrl.h"
#include "platform/FileDialog.h"

namespace {

CGridCtrl* EngineOf(CGridPort* port)
{
    // A missing port gives no engine, and each member below then skips its operation and answers
    // its own failure value: -1 for the template, remote and Base64 opens and saves, 0 for the CSV
    // and Excel ones, and an empty string or FALSE for the Base64 outputs.
    return port != nullptr ? port->GetGridCtrl() : nullptr;
}

}  // namespace

LONG CKivoSheetCtrl::DoGridOpenFile(const CString& strFileName, const CString& strPwd)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    // Only a result of exactly 1 counts as a successful open below. Because -1 stands for the
    // missing grid, the later use of grid can only run when it is present.
    const LONG result = grid != nullptr ? OpenTemplateFile(*grid, strFileName, strPwd) : -1;
    // After a successful open, the cell at row 2, column 2 is clicked through the port when the
    // grid has it. A sheet of at least three rows and three columns therefore starts with that
    // cell clicked, and a smaller one is left as opened.
    if (result == 1 && grid->IsValid(2, 2))
        DispatchGrid()->ClickCell(2, 2);
    // Activation follows every open, failed or not, and even without a grid; it only needs a host.
    if (m_host != nullptr)
        m_host->ActivateInPlace();
    return result;
}

LONG CKivoSheetCtrl::DoGridSaveFile(const CString& strFileName, const CString& strPwd)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? SaveTemplateFile(*grid, strFileName, strPwd) : -1;
}

LONG CKivoSheetCtrl::DoGridSaveCSVFile(const CString& strFileName)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    // Fields are separated by a comma, and the grid's boolean answer becomes 1 or 0.
    return grid != nullptr && grid->SaveCSVFile(strFileName, ',') ? 1 : 0;
}

LONG CKivoSheetCtrl::DoGridOpenCSVFile(const CString& strFileName)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    // Read with the same comma separator the save uses, so a file saved here opens here.
    return grid != nullptr && grid->LoadCSVFile(strFileName, ',') ? 1 : 0;
}

int CKivoSheetCtrl::DoGridSaveExcelFile(const CString& strFileName, const CString& strPwd)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? SaveExcelFile(*grid, strFileName, strPwd) : 0;
}

int CKivoSheetCtrl::DoGridSaveExcelFileForOle(const CString& strFileName, const CString& strPwd)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    // This goes through the spreadsheet program's automation server, whereas DoGridSaveExcelFile
    // writes the workbook itself. Both answer 0 without a grid.
    return grid != nullptr ? ExportExcelViaAutomation(*grid, strFileName, strPwd) : 0;
}

int CKivoSheetCtrl::DoGridImportExcelFileForOle(const CString& strFileName, const CString& strPwd, LONG nSheetIndex)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    // The sheet index is handed on unchecked, so the import code decides what an out-of-range
    // index does.
    return grid != nullptr ? ImportExcelViaAutomation(*grid, strFileName, strPwd, nSheetIndex) : 0;
}

LONG CKivoSheetCtrl::DoGridOpenRemoteFile(const CString& strUrl, const CString& strPwd)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? OpenRemoteFile(*grid, strUrl, strPwd) : -1;
}

int CKivoSheetCtrl::DoGridSaveRemoteFile(const CString& strUrl, const CString& strPwd, const CString& strSaveAsName)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? SaveRemoteFile(*grid, strUrl, strPwd, strSaveAsName) : -1;
}

int CKivoSheetCtrl::DoGridOpenTemplate(const CString& strFileName, const CString& strPwd)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    // Unlike DoGridOpenFile, this open is not followed by the cell click or the in-place
    // activation.
    return grid != nullptr ? OpenTemplateAndFill(*grid, strFileName, strPwd) : -1;
}

CString CKivoSheetCtrl::DoGridSaveBase64String(const CString& strPwd)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? SaveTemplateToBase64(*grid, strPwd) : CString();
}

BOOL CKivoSheetCtrl::DoGridSaveBase64StringTo(const CString& strPwd, CWideTextTarget& target)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    // Writes the same encoding into the caller's target instead of returning it as one string.
    return grid != nullptr ? SaveTemplateToBase64(*grid, strPwd, target) : FALSE;
}

int CKivoSheetCtrl::DoGridOpenBase64String(const CString& strBase64, const CString& strPwd)
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    return grid != nullptr ? OpenTemplateFromBase64(*grid, strBase64, strPwd) : -1;
}

CString CKivoSheetCtrl::DoGridShowDialog(SHORT iFlags, const CString& strFilter, const CString& strDefFileName)
{
    // Needs no grid, so it works before one exists. Any nonzero flag value is passed as true.
    return PlatformFileDialog(iFlags != 0, strFilter, strDefFileName);
}

CString CKivoSheetCtrl::DoGridSaveCSVString()
{
    CGridCtrl* grid = EngineOf(DispatchGrid());
    // Comma-separated like DoGridSaveCSVFile, but returned as text; it is empty without a grid.
    return grid != nullptr ? grid->SaveCSVString(',') : CString();
}
