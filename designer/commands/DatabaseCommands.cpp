// The database menu, the managers and the report wizard.
#include "designer/commands/CommandFamilies.h"

#include "designer/DesignerCommand.h"
#include "designer/DesignerUi.h"
#include "designer/GridControl.gen.h"
#include "designer/KivoSheetDesignerDoc.h"
#include "designer/KivoSheetDesignerView.h"
#include "designer/commands/DatabaseCommandIds.h"
#include "designer/commands/TemplateTestCommand.h"
#include "designer/dialogs/BindDlg.h"
#include "designer/dialogs/ConnectionDlg.h"
#include "designer/dialogs/DataSetDlg.h"
#include "designer/dialogs/DbObjectSaves.h"
#include "designer/dialogs/ReportWizard.h"

#include <functional>

using namespace designer_cmd;

namespace {

// Runs an editor of what the template stores (connections, data sets,
// bindings, cells the wizard or a query fills): work done in the editor is
// then saved or asked about on closing, while an editor closed with Esc, or
// one that changed nothing, leaves the mark as it was.
void MarkWhenStoredChanges(CDesignerContext& ctx, const std::function<void()>& edit)
{
    ctx.ChangedWhenStoredChanges(edit);
}

// "加载数据" of the dynamic query: the filled sheet is a new untitled
// document in a window of its own, as a run template's result is; the
// template's window keeps the template (with the query's SQL), so no save
// of the filled sheet can write over the template's file. Where no second
// window can be made, the sheet is filled in place after the unsaved
// changes were asked about, and the window becomes untitled.
void LoadQueryData(CDesignerContext& ctx)
{
    const CString stored = ctx.Grid().GridSaveBase64String(CString());
    CKivoSheetDesignerDoc* result = stored.IsEmpty() ? nullptr : ctx.ui.NewDocument();
    if (result != nullptr && result->GetView() != nullptr) {
        IGridControl& grid = result->GetView()->Grid();
        if (grid.GridOpenBase64String(stored, CString()) != 1)
            return;   // the control said why
        grid.DBFillData();
        result->SetModifiedFlag(TRUE);
        return;
    }
    if (ctx.doc != nullptr && !ctx.doc->SaveModified())
        return;
    ctx.Grid().DBFillData();
    if (ctx.doc != nullptr) {
        ctx.doc->BecomeUntitled(ctx.ui.NextDocumentNumber());
    } else {
        ctx.view.SetFilePath(CString());
        ctx.view.SetPassword(CString());
    }
}

}  // namespace

void RegisterDatabaseCommands(CDesignerCommands& table)
{
    table.Add(kDbTestTemplate, [](CDesignerContext& ctx) { SaveAndTestTemplate(ctx, kTestTemplatePrompt); });
    table.Add(kDbReportWizard, [](CDesignerContext& ctx) {
        CReportWizardDlg wizard;
        wizard.m_pGrid = &ctx.Grid();
        int answer = IDCANCEL;
        MarkWhenStoredChanges(ctx, [&] { answer = ctx.ui.DoModal(wizard); });
        if (answer == IDOK)
            SaveAndTestTemplate(ctx, kWizardTestTemplatePrompt);
        ctx.Grid().GridSetFocus();
    });
    table.Add(kDbConnections, [](CDesignerContext& ctx) {
        CConnectionManagerDlg manager;
        manager.m_pGrid = &ctx.Grid();
        MarkWhenStoredChanges(ctx, [&] { ctx.ui.DoModal(manager); });
    });
    table.Add(kDbDataSets, [](CDesignerContext& ctx) {
        CDataSetManagerDlg manager;
        manager.m_pGrid = &ctx.Grid();
        MarkWhenStoredChanges(ctx, [&] { ctx.ui.DoModal(manager); });
    });
    table.Add(kDbBindings, [](CDesignerContext& ctx) {
        CBindManagerDlg manager;
        manager.m_pGrid = &ctx.Grid();
        MarkWhenStoredChanges(ctx, [&] { ctx.ui.DoModal(manager); });
    });
    table.Add(kDbBoundFields, [](CDesignerContext& ctx) {
        CBindFieldManagerDlg manager;
        manager.m_pGrid = &ctx.Grid();
        MarkWhenStoredChanges(ctx, [&] {
            ctx.ui.DoModal(manager);
            if (manager.m_bMakeMarkers)
                WriteFieldMarkers(ctx.Grid(), false);
        });
    });
    table.Add(kDbDynamicQuery, [](CDesignerContext& ctx) {
        CQueryConditionDlg query;
        query.m_pGrid = &ctx.Grid();
        int answer = IDCANCEL;
        MarkWhenStoredChanges(ctx, [&] { answer = ctx.ui.DoModal(query); });
        if (answer == IDOK)
            LoadQueryData(ctx);
    });
}
