// The file menu's template, workbook, CSV and preview commands. They act on
// the control directly; the template commands keep the chosen path in the
// view's m_strFilePath (and so in the document: SetFilePath), which the
// view's Save, the encrypted save and the close prompt write to without
// asking, so it changes only when a template was really opened or saved
// there. A run's result and a sheet opened from a Base64 text are new,
// untitled documents: no file holds them, so saving one asks for a name and
// never writes over the template. Opening a file that a window already shows
// brings that window to the front. A command that replaces the sheet asks
// about unsaved changes first, as Open does; a failed open says why, with the
// texts of the plain open.
#include "designer/commands/FileTableHelp.h"

#include "designer/DesignerCommand.h"
#include "designer/DesignerUi.h"
#include "designer/KivoSheetDesignerDoc.h"
#include "designer/KivoSheetDesignerView.h"
#include "designer/dialogs/ToolDialogs.h"

#include <cstdlib>

namespace {

const char kTemplateFilter[] = "卡沃文件格式(*.kvx)|*.kvx|所有文件(*.*)|*.*||";
const char kCsvFilter[] = "CSV文件(*.csv)|*.csv|所有文件(*.*)|*.*||";
const UINT kTipStyle = MB_OK | MB_ICONQUESTION;
const char kPasswordMismatch[] = "两次输入的密码不一致, 请重新输入!";

void Tip(CDesignerContext& ctx, const char* text)
{
    ctx.ui.MessageBox(text, "提示", kTipStyle);
}

// An open result that put the file's sheet in the grid: the open itself
// succeeded even when the template's automatic connections or fills found
// nothing to do.
bool SheetOpened(int result)
{
    return result == 1 || result == -9 || result == -10;
}

// Unsaved changes are saved (to the file they belong to), dropped or kept by
// cancelling: false when the command must not go on.
bool MayReplaceSheet(CDesignerContext& ctx)
{
    return ctx.doc == nullptr || ctx.doc->SaveModified();
}

// The sheet shown now is new: no file holds it.
void ShowsNewDocument(CDesignerContext& ctx)
{
    if (ctx.doc != nullptr) {
        ctx.doc->BecomeUntitled(ctx.ui.NextDocumentNumber());
    } else {
        ctx.view.SetFilePath(CString());
        ctx.view.SetPassword(CString());
    }
}

void RunTemplate(CDesignerContext& ctx)
{
    if (!MayReplaceSheet(ctx))
        return;
    const CString path = ctx.ui.AskOpenFile(kTemplateFilter, "kvx");
    if (path.IsEmpty() || !CKivoSheetDesignerDoc::MayOpen(ctx.ui, path, "提示"))
        return;
    const int result = ctx.Grid().GridOpenTemplate(path, CString());
    if (!SheetOpened(result)) {
        CKivoSheetDesignerDoc::ExplainOpenResult(ctx.ui, result, "提示");
        return;
    }
    ShowsNewDocument(ctx);
}

void OpenEncrypted(CDesignerContext& ctx)
{
    const CString path = ctx.ui.AskOpenFile(kTemplateFilter, "kvx");
    if (path.IsEmpty() || ctx.ui.ActivateDocumentShowing(path))
        return;
    if (!MayReplaceSheet(ctx) || !CKivoSheetDesignerDoc::MayOpen(ctx.ui, path, "提示"))
        return;
    // A cancelled password changes nothing: the window keeps its sheet and
    // the file it names.
    CPasswordDlg dlg;
    if (ctx.ui.DoModal(dlg) != IDOK)
        return;
    const LONG result = ctx.Grid().GridOpenFile(path, dlg.m_strPassword);
    if (result != 1) {
        CKivoSheetDesignerDoc::ExplainOpenResult(ctx.ui, result, "提示");
        return;
    }
    ctx.view.ShowsFileAsStored(path, dlg.m_strPassword);
}

// The password for an encrypted save: a password is asked twice, and a
// second text that differs is refused and both are asked again, so that one
// typo cannot lock the user out of the template. An empty first answer (no
// password: the file is written plain) is not asked again. False when
// cancelled.
bool AskNewPassword(CDesignerContext& ctx, CString& password)
{
    for (;;) {
        CPasswordDlg first;
        if (ctx.ui.DoModal(first) != IDOK)
            return false;
        if (first.m_strPassword.IsEmpty()) {
            password.Empty();
            return true;
        }
        CPasswordDlg again;
        again.m_bConfirm = true;
        if (ctx.ui.DoModal(again) != IDOK)
            return false;
        if (again.m_strPassword == first.m_strPassword) {
            password = first.m_strPassword;
            return true;
        }
        ctx.ui.MessageBox(kPasswordMismatch, "提示", MB_OK | MB_ICONEXCLAMATION);
    }
}

// Writes the template with the password typed (twice); the document keeps
// that password for every later save. A name asked for here is refused when
// another window shows that file. A cancelled password changes nothing (the
// window keeps the file it names). A failed save says so, as the plain save
// does; a good one names the window after the file and clears the modified
// mark.
void SaveEncrypted(CDesignerContext& ctx)
{
    CString path = ctx.view.m_strFilePath;
    if (path.IsEmpty()) {
        path = ctx.ui.AskSaveFile(kTemplateFilter, "kvx");
        if (path.IsEmpty() || !CKivoSheetDesignerDoc::MaySaveAs(ctx.ui, ctx.doc, path, "提示"))
            return;
    }
    CString password;
    if (!AskNewPassword(ctx, password))
        return;
    if (ctx.Grid().GridSaveFile(path, password) <= 0) {
        CKivoSheetDesignerDoc::ReportSaveFailure(ctx.ui, path, "提示");
        return;
    }
    ctx.view.ShowsFileAsStored(path, password);
}

void OpenBase64(CDesignerContext& ctx)
{
    CBase64StringDlg dlg;
    if (ctx.ui.DoModal(dlg) != IDOK || dlg.m_strBase64.IsEmpty())
        return;
    if (!MayReplaceSheet(ctx))
        return;
    const int result = ctx.Grid().GridOpenBase64String(dlg.m_strBase64, dlg.m_strPassword);
    if (result != 1) {
        CKivoSheetDesignerDoc::ExplainOpenResult(ctx.ui, result, "提示");
        return;
    }
    ShowsNewDocument(ctx);
}

void SaveBase64(CDesignerContext& ctx)
{
    CBase64StringDlg dlg;
    dlg.m_strBase64 = ctx.Grid().GridSaveBase64String(CString());
    ctx.ui.DoModal(dlg);
}

void ImportWorkbook(CDesignerContext& ctx)
{
    CImportExcelDlg dlg;
    dlg.m_ui = &ctx.ui;
    if (ctx.ui.DoModal(dlg) != IDOK)
        return;
    const int result = ctx.Grid().GridImportExcelFileForOle(dlg.m_strPath, dlg.m_strPassword,
                                                            std::atoi(dlg.m_strSheet.GetString()));
    Tip(ctx, result == 1 ? "导入完毕!" : "导入失败!");
    if (result == 1)
        ctx.Changed();
}

void ExportWorkbook(CDesignerContext& ctx)
{
    const CString path = ctx.ui.AskSaveFile(CImportExcelDlg::kFilter, "xls");
    if (path.IsEmpty())
        return;
    Tip(ctx, ctx.Grid().GridSaveExcelFileForOle(path, CString()) == 1 ? "导出完毕!" : "导出失败!");
}

void ExportCsv(CDesignerContext& ctx)
{
    const CString path = ctx.ui.AskSaveFile(kCsvFilter, "csv");
    if (path.IsEmpty())
        return;
    Tip(ctx, ctx.Grid().GridSaveCSVFile(path) == 1 ? "导出完毕!" : "导出失败!");
}

}  // namespace

void RegisterFileCommands(CDesignerCommands& table)
{
    table.Add(32939, RunTemplate);
    table.Add(32988, OpenEncrypted);
    table.Add(32989, SaveEncrypted);
    table.Add(33031, OpenBase64);
    table.Add(33033, SaveBase64);
    table.Add(32992, ImportWorkbook);
    table.Add(32938, ExportWorkbook);
    table.Add(32955, ExportCsv);
    table.Add(32957, [](CDesignerContext& ctx) { ctx.Grid().PRTPopupPreview(); });
}
