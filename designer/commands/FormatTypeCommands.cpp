// The display-format commands: each opens its format's dialog, filled from
// the first selected cell when that cell already has the format, and gives
// every selected cell the format text the dialog built.
#include "designer/DesignerCommand.h"
#include "designer/DesignerUi.h"
#include "designer/GridControl.gen.h"
#include "designer/KivoSheetDesignerView.h"
#include "designer/commands/CellCommandIds.h"
#include "designer/commands/CellControlFamily.h"
#include "designer/commands/CellSelection.h"
#include "designer/dialogs/FormatDialogs.h"

#include <memory>

using namespace cellcmd;

namespace {

// Returns the cell's "datatype" text-format property in lower case, so that the match against the
// dialog's TypeWord below ignores the letter case in which the type was stored.
CString DataType(IGridControl& grid, LONG row, LONG col)
{
    CString type = grid.CellGetTextFormatProperty(row, col, CString("datatype"));
    type.MakeLower();
    return type;
}

// Adds one command for a format dialog class: the first lambda runs it, the second fills its menu
// state. Dialog must be default-constructible and offer TypeWord, Read and GetAttributeText; the
// state handler builds a throwaway instance just to read its TypeWord.
template <class Dialog>
void Register(CDesignerCommands& table, UINT id)
{
    table.Add(
        id,
        [](CDesignerContext& ctx) {
            IGridControl& grid = ctx.Grid();
            Dialog dlg;
            LONG row = 0, col = 0;
            // Prefilling needs a first selected cell that is valid and already carries this
            // dialog's type; otherwise the dialog opens with its own defaults. The && chain reads
            // DataType only once the cell is known to be valid.
            if (FirstSelectedCell(grid, row, col) && grid.CellIsValid(row, col) &&
                DataType(grid, row, col) == dlg.TypeWord())
                dlg.Read(FormatAttributes(grid, row, col));
            if (ctx.ui.DoModal(dlg) != IDOK)
                return;
            const CString text = dlg.GetAttributeText();
            // An OK that produced empty attribute text changes no cell and marks nothing.
            if (text.IsEmpty())
                return;
            // The format the cells have leaves the document unmarked.
            ctx.ChangedWhenStoredChanges(
                [&] { ctx.view.ForEachSelectedCell([&](LONG r, LONG c) { grid.CellSetTextFormat(r, c, text); }); });
        },
        [](CDesignerContext& ctx, CCmdState& state) {
            IGridControl& grid = ctx.Grid();
            const CString word(Dialog().TypeWord());
            state.enabled = grid.GridGetSelectedCount() > 0;
            // Checked only when each selected cell's stored type equals the word exactly; unlike
            // the run path, the stored value is not lowercased here.
            state.checked = EverySelectedCell(grid, [&](LONG r, LONG c) {
                return grid.CellGetTextFormatProperty(r, c, CString("datatype")) == word;
            });
        });
}

}  // namespace

void RegisterFormatTypeCommands(CDesignerCommands& table)
{
    Register<CNumericFormatDlg>(table, kFormatNumeric);
    Register<CCurrencyFormatDlg>(table, kFormatCurrency);
    Register<CDateTimeFormatDlg>(table, kFormatDateTime);
    Register<CBooleanFormatDlg>(table, kFormatBoolean);
    Register<CPercentageFormatDlg>(table, kFormatPercentage);
    Register<CScientificFormatDlg>(table, kFormatScientific);
}
