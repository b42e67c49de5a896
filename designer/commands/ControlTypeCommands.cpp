// The control-type commands: each opens its type's dialog, filled from the
// first selected cell when that cell already has the type, and gives every
// selected cell the control text the dialog built.
#include "designer/DesignerCommand.h"
#include "designer/DesignerUi.h"
#include "designer/GridControl.gen.h"
#include "designer/KivoSheetDesignerView.h"
#include "designer/commands/CellCommandIds.h"
#include "designer/commands/CellControlFamily.h"
#include "designer/commands/CellSelection.h"
#include "designer/dialogs/ControlTypeDialogs.h"

using namespace cellcmd;

namespace {

// Control types as the control numbers them.
const LONG kTypeCombo = 1, kTypeCheck = 2, kTypeComboCheck = 3, kTypeDateTime = 4, kTypeNumeric = 5, kTypeButton = 6,
           kTypeUrl = 9, kTypeRichText = 10;

// Writes one control text to every selected cell through the view's selection walk.
void SetControlOnSelection(CDesignerContext& ctx, const CString& text)
{
    IGridControl& grid = ctx.Grid();
    // The control the cells have leaves the document unmarked.
    ctx.ChangedWhenStoredChanges(
        [&] { ctx.view.ForEachSelectedCell([&](LONG r, LONG c) { grid.CellSetControl(r, c, text); }); });
}

// Runs a control dialog: pre-filled from the first selected cell when it has
// the dialog's type, applied to the selection on OK.
template <class Dialog>
void RunControlDialog(CDesignerContext& ctx, LONG type, Dialog& dlg)
{
    // The dialog starts blank unless the first selected cell already has this dialog's control
    // type. A cell of another type never pre-fills it.
    IGridControl& grid = ctx.Grid();
    LONG row = 0, col = 0;
    if (FirstSelectedCell(grid, row, col) && grid.CellGetControlType(row, col) == type)
        dlg.Read(ControlAttributes(grid, row, col));
    if (ctx.ui.DoModal(dlg) != IDOK)
        return;
    const CString text = dlg.GetAttributeText();
    // An empty attribute text counts as a cancel: no cell changes and the grid keeps the focus it
    // had.
    if (text.IsEmpty())
        return;
    SetControlOnSelection(ctx, text);
    grid.GridSetFocus();
}

// A fresh dialog is built on each run, so no values from an earlier invocation carry over.
template <class Dialog>
CDesignerCommands::Handler DialogCommand(LONG type)
{
    return [type](CDesignerContext& ctx) {
        Dialog dlg;
        RunControlDialog(ctx, type, dlg);
    };
}

CDesignerCommands::Updater CheckedWhenType(const char* word)
{
    // The test compares the cell's "controltype" property text, not the numeric type that
    // pre-fills the dialogs.
    const CString expected(word);
    return [expected](CDesignerContext& ctx, CCmdState& state) {
        IGridControl& grid = ctx.Grid();
        state.enabled = grid.GridGetSelectedCount() > 0;
        state.checked = EverySelectedCell(grid, [&](LONG r, LONG c) {
            const CString type = grid.CellGetControlProperty(r, c, CString("controltype"));
            // An empty expected word stands for the plain edit control. A cell with no property or
            // with "edit" counts, so a selection of untouched cells shows the edit command
            // checked.
            return expected.IsEmpty() ? (type.IsEmpty() || type == "edit") : type == expected;
        });
    };
}

}  // namespace

void RegisterControlTypeCommands(CDesignerCommands& table)
{
    table.Add(
        kControlEdit,
        [](CDesignerContext& ctx) {
            // Plain edit needs no dialog: the fixed edit control text goes straight to the
            // selection.
            SetControlOnSelection(ctx, CString(kEditControlText));
            ctx.Grid().GridSetFocus();
        },
        CheckedWhenType(""));
    table.Add(kControlNumeric, DialogCommand<CNumericControlDlg>(kTypeNumeric), CheckedWhenType("numeric"));
    table.Add(
        kControlButton,
        [](CDesignerContext& ctx) {
            CButtonControlDlg dlg;
            // The button dialog is given the stored pictures before the shared pre-fill and apply
            // steps run.
            dlg.LoadPictures(ctx.Grid());
            RunControlDialog(ctx, kTypeButton, dlg);
        },
        CheckedWhenType("button"));
    table.Add(kControlCheckBox, DialogCommand<CCheckBoxControlDlg>(kTypeCheck), CheckedWhenType("checkbox"));
    table.Add(kControlCombo, DialogCommand<CComboBoxControlDlg>(kTypeCombo), CheckedWhenType("combobox"));
    table.Add(kControlComboCheck, DialogCommand<CComboCheckControlDlg>(kTypeComboCheck), CheckedWhenType("combocheck"));
    table.Add(kControlDateTime, DialogCommand<CDateTimeControlDlg>(kTypeDateTime), CheckedWhenType("datetime"));
    table.Add(
        kControlUrl,
        [](CDesignerContext& ctx) {
            IGridControl& grid = ctx.Grid();
            CUrlControlDlg dlg;
            LONG row = 0, col = 0;
            // The URL command repeats the shared steps itself because it also writes a display
            // text.
            if (FirstSelectedCell(grid, row, col) && grid.CellGetControlType(row, col) == kTypeUrl)
                dlg.Read(ControlAttributes(grid, row, col));
            if (ctx.ui.DoModal(dlg) != IDOK || dlg.GetAttributeText().IsEmpty())
                return;
            const CString text = dlg.GetAttributeText();
            ctx.view.ForEachSelectedCell([&](LONG r, LONG c) {
                // Only cells that accepted the control take the display text, and an empty display
                // text leaves each cell's value alone.
                if (grid.CellSetControl(r, c, text) && !dlg.m_strDisplay.IsEmpty())
                    grid.CellSetValue(r, c, dlg.m_strDisplay);
            });
            // Marked as soon as OK is pressed with text, whether or not any cell actually changed.
            ctx.Changed();
            grid.GridSetFocus();
        },
        CheckedWhenType("url"));
    table.Add(
        kControlRichText,
        [](CDesignerContext& ctx) {
            IGridControl& grid = ctx.Grid();
            // Rich text is set by type number alone, with no dialog and no attribute text.
            ctx.view.ForEachSelectedCell([&](LONG r, LONG c) { grid.CellSetControlType(r, c, kTypeRichText); });
            ctx.Changed();
            grid.GridSetFocus();
        },
        [](CDesignerContext& ctx, CCmdState& state) {
            IGridControl& grid = ctx.Grid();
            state.enabled = grid.GridGetSelectedCount() > 0;
            // Checked by the numeric type, unlike the other control commands, which read the
            // "controltype" property.
            state.checked =
                EverySelectedCell(grid, [&](LONG r, LONG c) { return grid.CellGetControlType(r, c) == kTypeRichText; });
        });
}
