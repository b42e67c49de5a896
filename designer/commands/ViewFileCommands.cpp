// The view's own File and Edit commands: Save and Open work directly on the
// view's control and its path, printing and the clipboard are the control's.
#include "designer/DesignerCommand.h"
#include "designer/DesignerCommands.h"
#include "designer/DesignerUi.h"
#include "designer/GridControl.gen.h"
#include "designer/KivoSheetDesignerDoc.h"
#include "designer/KivoSheetDesignerView.h"
#include "designer/commands/CellControlFamily.h"

using namespace designer_cmd;

namespace {

// Ctrl+S: saves to the view's path, asking for one the first time, with the
// password the template was opened or protected with. A failed save says so
// (the file may be read-only or in use) and keeps the old path; a good one
// names the window after the file and clears the modified mark, so the
// document and the view agree on the file.
void Save(CDesignerContext& ctx)
{
    CKivoSheetDesignerView& view = ctx.view;
    CString path = view.m_strFilePath;
    if (path.IsEmpty()) {
        CString suggested = ctx.doc != nullptr ? ctx.doc->GetTitle() : CString();
        if (!suggested.IsEmpty())
            suggested += ".kvx";
        path = ctx.ui.AskSavePath(suggested);
        if (!CKivoSheetDesignerDoc::MaySaveAs(ctx.ui, ctx.doc, path, "提示"))
            return;
    }
    if (path.IsEmpty())
        return;
    const CString password = view.Password();
    if (view.Grid().GridSaveFile(path, password) <= 0) {
        CKivoSheetDesignerDoc::ReportSaveFailure(ctx.ui, path, "提示");
        return;
    }
    view.ShowsFileAsStored(path, password);
}

// Ctrl+O with a window active: a file that a window already shows brings
// that window to the front (two windows on one file would write over each
// other's edits). Otherwise it asks about unsaved changes, then loads the
// chosen file into this window. When the file opened, the window (view and
// document) names that file: a later save or the close prompt writes there.
void Open(CDesignerContext& ctx)
{
    const CString path = ctx.ui.AskOpenPath();
    if (path.IsEmpty() || ctx.ui.ActivateDocumentShowing(path))
        return;
    if (ctx.doc != nullptr && !ctx.doc->SaveModified())
        return;
    if (!CKivoSheetDesignerDoc::MayOpen(ctx.ui, path, "提示"))
        return;
    const LONG result = ctx.Grid().GridOpenFile(path, CString());
    if (result != 1) {
        CKivoSheetDesignerDoc::ExplainOpenResult(ctx.ui, result, "提示");
        return;
    }
    ctx.view.ShowsFileAsStored(path, CString());
}

void EnabledWithSelection(CDesignerContext& ctx, CCmdState& state)
{
    state.enabled = ctx.Grid().GridGetSelectedCount() > 0;
}

}  // namespace

void RegisterViewFileCommands(CDesignerCommands& table)
{
    table.Add(kFileSave, Save);
    table.Add(kFileOpen, Open);
    table.Add(kFilePrint, [](CDesignerContext& ctx) { ctx.Grid().PRTPrint(); });
    table.Add(kFilePrintPreview, [](CDesignerContext& ctx) { ctx.Grid().PRTPreview(); });
    // The page set-up (and the printer chosen in it) is stored with the
    // template: a change marks the document.
    table.Add(kFilePrintSetup, [](CDesignerContext& ctx) {
        ctx.ChangedWhenStoredChanges([&] { ctx.Grid().PRTPageSetup(); });
    });
    table.Add(
        kEditCut,
        [](CDesignerContext& ctx) {
            ctx.Grid().GridCut();
            ctx.Changed();
        },
        EnabledWithSelection);
    table.Add(kEditCopy, [](CDesignerContext& ctx) { ctx.Grid().GridCopy(); }, EnabledWithSelection);
    table.Add(
        kEditPaste,
        [](CDesignerContext& ctx) {
            ctx.Grid().GridPaste();
            ctx.Changed();
        },
        EnabledWithSelection);
}
