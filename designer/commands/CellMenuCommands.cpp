// The cell menu's own commands: the picture control, memos, the picture
// list, showing a cell's control or format text, and the diagonal and full
// borders drawn with the border toolbar's line style and colour.
#include "designer/DesignerCommand.h"
#include "designer/DesignerUi.h"
#include "designer/GridControl.gen.h"
#include "designer/KivoSheetDesignerView.h"
#include "designer/LineStyles.h"
#include "designer/commands/CellCommandIds.h"
#include "designer/commands/CellControlFamily.h"
#include "designer/commands/CellSelection.h"
#include "designer/dialogs/CellToolDialogs.h"
#include "designer/dialogs/ControlTypeDialogs.h"

using namespace cellcmd;

namespace {

// Control-type number that CellGetControlType reports for a picture cell. It decides when the
// picture dialog is pre-filled and when the insert-picture command shows checked.
const LONG kTypeImage = 12;
// The bit values add up as 1+2+4+8 for the edges and 16+32 for the single diagonals. The double
// diagonals (64, 128) stay untouched.
const LONG kFullBorderFlags = 63;  // the four edges and both single diagonals

// The picture list is loaded before any cell is read, so the dialog can offer the stored pictures.
// Cancel or an empty attribute text changes no cell, and the grid gets the focus back either way.
void InsertImage(CDesignerContext& ctx)
{
    IGridControl& grid = ctx.Grid();
    CImageControlDlg dlg;
    dlg.LoadPictures(grid);
    LONG row = 0, col = 0;
    if (FirstSelectedCell(grid, row, col) && grid.CellGetControlType(row, col) == kTypeImage)
        dlg.Read(ControlAttributes(grid, row, col));
    if (ctx.ui.DoModal(dlg) == IDOK && !dlg.GetAttributeText().IsEmpty()) {
        const CString text = dlg.GetAttributeText();
        // The same control text goes to every selected cell. The document is marked only when this
        // really changed what the template stores.
        ctx.ChangedWhenStoredChanges(
            [&] { ctx.view.ForEachSelectedCell([&](LONG r, LONG c) { grid.CellSetControl(r, c, text); }); });
    }
    grid.GridSetFocus();
}

// Only the first selected cell's memo is edited. Focus moves to that cell before the dialog opens,
// and a cancelled dialog leaves the memo as it was.
void InsertMemo(CDesignerContext& ctx)
{
    IGridControl& grid = ctx.Grid();
    LONG row = 0, col = 0;
    if (!FirstSelectedCell(grid, row, col))
        return;
    grid.CellSetFocus(row, col);
    CFootnoteDlg dlg;
    dlg.m_strText = grid.CellGetMemo(row, col);
    if (ctx.ui.DoModal(dlg) != IDOK)
        return;
    ctx.ChangedWhenStoredChanges([&] { grid.CellSetMemo(row, col, dlg.m_strText); });
    grid.GridRefresh();
}

void DeleteMemo(CDesignerContext& ctx)
{
    IGridControl& grid = ctx.Grid();
    // A selection type other than 0 clears every selected cell through the view's walk. Type 0
    // clears only the first selected cell, after moving the focus to it.
    if (grid.GridGetCurSelectType() != 0) {
        ctx.view.ForEachSelectedCell([&](LONG r, LONG c) { grid.CellSetMemo(r, c, CString()); });
    } else {
        LONG row = 0, col = 0;
        if (!FirstSelectedCell(grid, row, col))
            return;
        grid.CellSetFocus(row, col);
        grid.CellSetMemo(row, col, CString());
    }
    grid.GridRefresh();
    // The document is marked even when the cleared cells had no memo.
    ctx.Changed();
}

// Shows the focus cell's control or format text, ready to be copied.
void ShowText(CDesignerContext& ctx, bool control)
{
    IGridControl& grid = ctx.Grid();
    // Both coordinates start at -1, so nothing is shown unless the control reports a focus cell
    // and that cell is valid. An empty text shows no box.
    LONG row = -1, col = -1;
    if (grid.CellGetFocus(row, col) && grid.CellIsValid(row, col)) {
        const CString text = control ? grid.CellGetControl(row, col) : grid.CellGetTextFormat(row, col);
        if (!text.IsEmpty())
            ctx.ui.MessageBox(text, CString("直接按下: [Ctrl + C] 即可复制提示框内容!!"), MB_OK | MB_ICONQUESTION);
    }
    // Only the control-text variant hands the focus back to the grid.
    if (control)
        grid.GridSetFocus();
}

// The line of the border toolbar: FALSE when no line style is chosen.
BOOL ToolbarLine(CDesignerContext& ctx, int& style, int& width, COLORREF& colour)
{
    const int index = ctx.ui.LineStyleIndex();
    // A negative index means the toolbar has no line style chosen. It is refused before StyleToPen
    // is asked to translate it.
    if (index < 0 || !CComboBoxLine::StyleToPen(index, &style, &width))
        return FALSE;
    colour = ctx.ui.LineColor();
    return TRUE;
}

BOOL EveryCellHasBits(IGridControl& grid, LONG bits)
{
    // Every bit of the mask must be present, not just one. For example, bits 16 against flags 48
    // (16+32) gives true, and 16 against 32 gives false.
    return EverySelectedCell(grid, [&](LONG r, LONG c) { return (grid.CellGetBorderFlags(r, c) & bits) == bits; });
}

// A diagonal command turns its line on unless every selected cell has it
// already (as its toolbar button shows checked), and off then.
CDesignerCommands::Handler Diagonal(LONG bit)
{
    return [bit](CDesignerContext& ctx) {
        IGridControl& grid = ctx.Grid();
        // The on/off choice is read from the cells before anything changes. For example, a
        // selection where one cell has the line and another hasn't turns the line on for both.
        // Without a chosen line style even turning a line off does nothing.
        const bool on = !EveryCellHasBits(grid, bit);
        int style = 0, width = 0;
        COLORREF colour = 0;
        if (!ToolbarLine(ctx, style, width, colour))
            return;
        ctx.view.ForEachSelectedCell([&](LONG r, LONG c) {
            if (on)
                grid.CellSetBorder(r, c, bit, style, static_cast<LONG>(colour), width);
            else
                grid.CellDelBorder(r, c, bit);
        });
        grid.GridRefresh();
        ctx.Changed();
    };
}

CDesignerCommands::Updater DiagonalState(LONG bit)
{
    return [bit](CDesignerContext& ctx, CCmdState& state) {
        IGridControl& grid = ctx.Grid();
        state.enabled = grid.GridGetSelectedCount() > 0;
        // Checked mirrors exactly the test that makes the handler remove the line.
        state.checked = EveryCellHasBits(grid, bit);
    };
}

void FullBorder(CDesignerContext& ctx)
{
    IGridControl& grid = ctx.Grid();
    int style = 0, width = 0;
    COLORREF colour = 0;
    if (!ToolbarLine(ctx, style, width, colour))
        return;
    // The six bits are written over whatever borders the cells had. Unlike the diagonals, this
    // never toggles anything off.
    ctx.view.ForEachSelectedCell(
        [&](LONG r, LONG c) { grid.CellSetBorder(r, c, kFullBorderFlags, style, static_cast<LONG>(colour), width); });
    grid.GridRefresh();
    ctx.Changed();
}

void EnabledWithSelection(CDesignerContext& ctx, CCmdState& state)
{
    state.enabled = ctx.Grid().GridGetSelectedCount() > 0;
}

}  // namespace

void RegisterCellMenuCommands(CDesignerCommands& table)
{
    table.Add(kInsertImage, InsertImage, [](CDesignerContext& ctx, CCmdState& state) {
        IGridControl& grid = ctx.Grid();
        state.enabled = grid.GridGetSelectedCount() > 0;
        // Checked only when every selected cell already holds a picture control.
        state.checked =
            EverySelectedCell(grid, [&](LONG r, LONG c) { return grid.CellGetControlType(r, c) == kTypeImage; });
    });
    table.Add(kInsertMemo, InsertMemo, EnabledWithSelection);
    table.Add(kDeleteMemo, DeleteMemo, EnabledWithSelection);
    table.Add(kPictureList, [](CDesignerContext& ctx) {
        // Closed without adding or deleting a picture, the document stays unmarked.
        CImageListDlg dlg(&ctx.Grid(), ctx.ui);
        ctx.ChangedWhenStoredChanges([&] { ctx.ui.DoModal(dlg); });
    });
    table.Add(kShowControlText, [](CDesignerContext& ctx) { ShowText(ctx, true); });
    table.Add(kShowFormatText, [](CDesignerContext& ctx) { ShowText(ctx, false); });
    // Each diagonal id gets a toggling handler and a checked state, both bound to its own border
    // bit. Single diagonals are 16 and 32, double ones 64 and 128.
    const struct {
        UINT id;
        LONG bit;
    } diagonals[] = {{kDiagonalRight, 16}, {kDiagonalLeft, 32}, {kDoubleDiagonalRight, 64}, {kDoubleDiagonalLeft, 128}};
    for (const auto& d : diagonals)
        table.Add(d.id, Diagonal(d.bit), DiagonalState(d.bit));
    table.Add(kFullBorder, FullBorder);
}
