// Rows and columns (sizes, counts, insertion, deletion, hiding), merging and
// sorting. Row and column indices are the control's, counted from 0
// including the fixed ones.
#include "designer/commands/EditingFamily.h"

#include "designer/DesignerCommands.h"
#include "designer/DesignerUi.h"
#include "designer/dialogs/SizeDialogs.h"

#include "grid/GridCtrl.h"

#include <algorithm>
#include <set>
#include <string>

using namespace designer_cmd;

namespace {

// The distinct columns (or rows) of the selection: the range's when the
// selection is a range, else those of the listed cells. Sizing works once
// per line, whatever the number of selected cells in it.
std::set<LONG> SelectedLines(IGridControl& grid, bool columns)
{
    // A std::set both drops repeats, such as several selected cells in one column, and hands the
    // lines back in ascending order.
    std::set<LONG> lines;
    // A nonzero selection type is taken as a rectangle: every line between its edges counts, e.g.
    // c1 = 2, c2 = 4 gives {2, 3, 4}.
    if (grid.GridGetCurSelectType() != 0) {
        const CSelRange r = GetSelRange(grid);
        if (r.ok)
            for (LONG i = columns ? r.c1 : r.r1; i <= (columns ? r.c2 : r.r2); ++i)
                lines.insert(i);
        // A range that GetSelRange cannot resolve yields an empty set; the cell walk is not tried
        // instead.
        return lines;
    }
    // Otherwise each listed cell adds its line: cells (1,3), (5,3) and (2,4) give columns {3, 4}.
    // The callback returns true for every cell.
    WalkSelection(grid, [&](LONG row, LONG col) {
        lines.insert(columns ? col : row);
        return true;
    });
    return lines;
}

// The size dialog over the range's columns (or rows): mixed sizes show 0; OK
// sets every line of the range.
void SizeDialogOverRange(CDesignerContext& ctx, bool columns)
{
    IGridControl& g = ctx.Grid();
    const CSelRange r = GetSelRange(g);
    if (!r.ok)
        return;
    const LONG first = columns ? r.c1 : r.r1, last = columns ? r.c2 : r.r2;
    auto size = [&](LONG i) { return columns ? g.ColumnGetWidth(i) : g.RowGetHeight(i); };
    // The dialog starts at the common size of all lines, or 0 when any neighbouring pair differs:
    // widths 80, 80, 95 stop at the second pair and show 0. A one-line range skips the loop and
    // shows its own size.
    long start = size(first);
    for (LONG i = first; i < last; ++i)
        if (size(i + 1) != size(i)) {
            start = 0;
            break;
        }
    CColumnWidthDlg widthDlg;
    CRowHeightDlg heightDlg;
    // Both dialogs are built so that the reference can pick either; the rest of the function
    // drives them through their shared CIntValueDlg part.
    CIntValueDlg& dlg = columns ? static_cast<CIntValueDlg&>(widthDlg) : static_cast<CIntValueDlg&>(heightDlg);
    dlg.m_nValue = start;
    if (ctx.ui.DoModal(dlg) != IDOK)
        return;
    // OK writes the entered value to every line of the range, also when it is the 0 shown for
    // mixed sizes.
    for (LONG i = first; i <= last; ++i) {
        if (columns)
            g.ColumnSetWidth(i, dlg.m_nValue);
        else
            g.RowSetHeight(i, dlg.m_nValue);
    }
    ctx.Changed();
}

void FitLines(CDesignerContext& ctx, bool columns)
{
    IGridControl& g = ctx.Grid();
    const std::set<LONG> lines = SelectedLines(g, columns);
    for (LONG i : lines) {
        if (columns)
            g.GridAutoSizeCol(i);
        else
            g.GridAutoSizeRow(i);
    }
    // Nothing is marked changed when no line was found.
    if (!lines.empty())
        ctx.Changed();
}

void InsertOrDelete(CDesignerContext& ctx, bool columns, bool insert)
{
    IGridControl& g = ctx.Grid();
    const CSelRange r = GetSelRange(g);
    // Both insertion and deletion need the range's top-left cell to be valid.
    if (!r.ok || !g.CellIsValid(r.r1, r.c1))
        return;
    // Insertion adds one line at the range's first line, whatever the range's size; deletion
    // removes the whole span, e.g. columns 2 to 4 delete 3 columns starting at column 2.
    if (columns && insert)
        g.ColumnInsert(r.c1, 1, 0);
    else if (columns)
        g.ColumnDelete(r.c1, r.c2 - r.c1 + 1);
    else if (insert)
        g.RowInsert(r.r1, 1, 0);
    else
        g.RowDelete(r.r1, r.r2 - r.r1 + 1);
    ctx.Changed();
}

// hide is passed straight to the control: the registrations use 1 to hide and 0 to show.
void HideLines(CDesignerContext& ctx, bool columns, SHORT hide)
{
    IGridControl& g = ctx.Grid();
    const CSelRange r = GetSelRange(g);
    if (!r.ok)
        return;
    for (LONG i = columns ? r.c1 : r.r1; i <= (columns ? r.c2 : r.r2); ++i) {
        if (columns)
            g.ColumnSetHide(i, hide);
        else
            g.RowSetHide(i, hide);
    }
    ctx.Changed();
}

// The focus-cell forms bound in the view without a menu item.
void OnFocus(CDesignerContext& ctx, void (*fn)(IGridControl&, LONG, LONG))
{
    // The callback runs only when GetValidFocus accepts the focus, and the document is marked
    // changed only after it ran.
    LONG row = 0, col = 0;
    if (!GetValidFocus(ctx.Grid(), row, col))
        return;
    fn(ctx.Grid(), row, col);
    ctx.Changed();
}

void CountDialog(CDesignerContext& ctx, bool columns)
{
    IGridControl& g = ctx.Grid();
    CColumnCountDlg colDlg;
    CRowCountDlg rowDlg;
    CIntValueDlg& dlg = columns ? static_cast<CIntValueDlg&>(colDlg) : static_cast<CIntValueDlg&>(rowDlg);
    const LONG current = columns ? g.ColumnGetCount() : g.RowGetCount();
    dlg.m_nValue = current;
    // Cancel, or OK with the count unchanged, leaves the control untouched.
    if (ctx.ui.DoModal(dlg) != IDOK || dlg.m_nValue == current)
        return;
    // A count that would take the sheet past its size limit is refused by
    // the control; the user is told which count is the largest allowed.
    const LONG other = columns ? g.RowGetCount() : g.ColumnGetCount();
    // GridSheetFits takes the row count first, so the arguments swap with the axis being edited.
    const bool fits = columns ? GridSheetFits(other, dlg.m_nValue) : GridSheetFits(dlg.m_nValue, other);
    if (!fits) {
        const long long axisMax = columns ? GRID_MAX_COLUMNS : GRID_MAX_ROWS;
        // The largest allowed count is the axis limit or the number of lines that fit beside the
        // other count, whichever is smaller; max with 1 keeps the division defined when the other
        // count is 0, and the cap is then the smaller of the axis limit and GRID_MAX_CELLS.
        const long long largest = std::min(axisMax, GRID_MAX_CELLS / std::max<long long>(other, 1));
        // The labels name the column count and the row count, ordered by the axis being edited.
        const CString what = columns ? "列数" : "行数";
        const CString otherWhat = columns ? "行数" : "列数";
        ctx.ui.MessageBox(CString("不能把") + what + "设为 " + CString(std::to_string(dlg.m_nValue)) +
                              ": 表格将超过它的大小限制 (最多 " + CString(std::to_string(GRID_MAX_CELLS)) +
                              " 个单元格, " + what + "最多 " + CString(std::to_string(axisMax)) + "). " + otherWhat +
                              "为 " + CString(std::to_string(other)) + " 时, " + what + "最多可以设为 " +
                              CString(std::to_string(largest)) + ".",
                          CString("提示"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The document is marked changed only when the control reports that the new count was set.
    const bool set = columns ? g.ColumnSetCount(dlg.m_nValue) != FALSE : g.RowSetCount(dlg.m_nValue) != FALSE;
    if (set)
        ctx.Changed();
}

void ColumnWidthOfFocus(CDesignerContext& ctx)
{
    IGridControl& g = ctx.Grid();
    LONG row = 0, col = 0;
    if (!GetValidFocus(g, row, col))
        return;
    CColumnWidthDlg dlg;
    // Unlike the range forms, this sizes the focus column alone, starting from its present width.
    dlg.m_nValue = g.ColumnGetWidth(col);
    if (ctx.ui.DoModal(dlg) != IDOK)
        return;
    g.ColumnSetWidth(col, dlg.m_nValue);
    ctx.Changed();
}

// Merging.
void Merge(CDesignerContext& ctx, int how)
{
    IGridControl& g = ctx.Grid();
    const CSelRange r = GetSelRange(g);
    if (!r.ok)
        return;
    // how selects: 0 merge, 1 unmerge, 2 merge and centre, 3 merge each row across, 4 merge each
    // column down; any other value returns without marking a change.
    switch (how) {
    case 0:
        g.GridMergeCells(r.r1, r.c1, r.r2, r.c2);
        break;
    case 1:
        g.GridUnMergeCells(r.r1, r.c1, r.r2, r.c2);
        break;
    case 2: {
        g.GridMergeCells(r.r1, r.c1, r.r2, r.c2);
        // Centred across: the horizontal part becomes centre, the vertical
        // part stays.
        const LONG align = g.CellGetAlign(r.r1, r.c1);
        // Bits 0–1 are cleared and set to 1 while the higher bits stay: an align of 6 (binary 110)
        // becomes 5 (binary 101).
        g.CellSetAlign(r.r1, r.c1, (align & ~3L) | 1L);
        break;
    }
    case 3:
        // Only the per-line merges check that the range's start cell is valid.
        if (!g.CellIsValid(r.r1, r.c1))
            return;
        // Rows 2–4 by columns 1–3 give three one-row blocks, each spanning columns 1 to 3.
        for (LONG row = r.r1; row <= r.r2; ++row)
            g.GridMergeCells(row, r.c1, row, r.c2);
        break;
    case 4:
        if (!g.CellIsValid(r.r1, r.c1))
            return;
        for (LONG col = r.c1; col <= r.c2; ++col)
            g.GridMergeCells(r.r1, col, r.r2, col);
        break;
    default:
        return;
    }
    ctx.Changed();
}

void SortFocus(CDesignerContext& ctx, SHORT ascending)
{
    IGridControl& g = ctx.Grid();
    LONG row = 0, col = 0;
    if (!GetValidFocus(g, row, col))
        return;
    // The whole focus column is sorted, then the focus is set back to the same row and column,
    // which may now hold another cell's content.
    g.GridSortColumn(col, ascending);
    g.CellSetFocus(row, col);
    ctx.Changed();
}

void SortRange(CDesignerContext& ctx, SHORT ascending)
{
    IGridControl& g = ctx.Grid();
    const CSelRange r = GetSelRange(g);
    if (!r.ok || !g.CellIsValid(r.r1, r.c1))
        return;
    // The range form sorts by its first column only, through the same call as the focus form.
    g.GridSortColumn(r.c1, ascending);
    ctx.Changed();
}

void SortType(CDesignerContext& ctx, SHORT numeric)
{
    IGridControl& g = ctx.Grid();
    // Each distinct selected column gets the sort type, 0 or 1 as registered below.
    const std::set<LONG> cols = SelectedLines(g, true);
    for (LONG c : cols)
        g.GridSetColumnSortType(c, numeric);
    if (!cols.empty())
        ctx.Changed();
}

}  // namespace

void RegisterRowColumnCommands(CDesignerCommands& t)
{
    using Ctx = CDesignerContext;
    using State = CCmdState;
    // Rows and columns.
    t.Add(32787, [](Ctx& c) { FitLines(c, true); }, EnableWhenSelected);
    t.Add(32782, [](Ctx& c) { FitLines(c, false); }, EnableWhenSelected);
    t.Add(32857, [](Ctx& c) { SizeDialogOverRange(c, true); }, EnableWhenRangeStartValid);
    t.Add(32855, [](Ctx& c) { SizeDialogOverRange(c, false); }, EnableWhenRangeStartValid);
    t.Add(32792, [](Ctx& c) { SizeDialogOverRange(c, false); });
    t.Add(32841, [](Ctx& c) { InsertOrDelete(c, true, true); }, EnableWhenRangeStartValid);
    t.Add(32839, [](Ctx& c) { InsertOrDelete(c, true, false); }, EnableWhenRangeStartValid);
    t.Add(32840, [](Ctx& c) { InsertOrDelete(c, false, true); }, EnableWhenRangeStartValid);
    t.Add(32819, [](Ctx& c) { InsertOrDelete(c, false, false); }, EnableWhenRangeStartValid);
    t.Add(32790, [](Ctx& c) { HideLines(c, true, 1); }, EnableWhenSelected);
    t.Add(32795, [](Ctx& c) { HideLines(c, true, 0); }, EnableWhenSelected);
    t.Add(32785, [](Ctx& c) { HideLines(c, false, 1); }, EnableWhenSelected);
    t.Add(32786, [](Ctx& c) { HideLines(c, false, 0); }, EnableWhenSelected);
    t.Add(32799, [](Ctx& c) { CountDialog(c, true); });
    t.Add(32798, [](Ctx& c) { CountDialog(c, false); });
    // The focus forms insert or delete one line at the focus cell; the range forms above act on
    // the selection instead.
    t.Add(32783, [](Ctx& c) { OnFocus(c, [](IGridControl& g, LONG r, LONG) { g.RowInsert(r, 1, 1); }); });
    t.Add(32784, [](Ctx& c) { OnFocus(c, [](IGridControl& g, LONG r, LONG) { g.RowDelete(r, 1); }); });
    t.Add(32788, [](Ctx& c) { OnFocus(c, [](IGridControl& g, LONG, LONG col) { g.ColumnInsert(col, 1, 1); }); });
    t.Add(32794, [](Ctx& c) { OnFocus(c, [](IGridControl& g, LONG, LONG col) { g.ColumnDelete(col, 1); }); });
    t.Add(32796, ColumnWidthOfFocus);
    // The right-click sizes over the range.
    t.Add(kMenuColumnWidth, [](Ctx& c) { SizeDialogOverRange(c, true); });
    t.Add(kMenuRowHeight, [](Ctx& c) { SizeDialogOverRange(c, false); });

    // Merging.
    auto mergeable = [](Ctx& c, State& s) {
        CSelectionState& sel = Selection(c);
        // Merging needs more than one cell in the range and at least one of them not yet merged.
        s.enabled = sel.Range().Rows() * sel.Range().Cols() > 1 && sel.RangeHasUnmerged();
    };
    t.Add(32816, [](Ctx& c) { Merge(c, 0); }, mergeable);
    t.Add(32853, [](Ctx& c) { Merge(c, 2); }, mergeable);
    // Unmerge is offered when any selected cell is merged.
    t.Add(32817, [](Ctx& c) { Merge(c, 1); }, [](Ctx& c, State& s) { s.enabled = Selection(c).AnySelectedMerged(); });
    t.Add(32844, [](Ctx& c) { Merge(c, 3); }, [](Ctx& c, State& s) {
        s.enabled = Selection(c).Range().Cols() > 1 && Selection(c).RangeHasUnmerged();
    });
    t.Add(32847, [](Ctx& c) { Merge(c, 4); }, [](Ctx& c, State& s) {
        s.enabled = Selection(c).Range().Rows() > 1 && Selection(c).RangeHasUnmerged();
    });

    // Sorting.
    t.Add(32775, [](Ctx& c) { SortFocus(c, 1); }, EnableWhenSelected);
    t.Add(32797, [](Ctx& c) { SortFocus(c, 0); }, EnableWhenSelected);
    t.Add(32837, [](Ctx& c) { SortRange(c, 1); });
    t.Add(32843, [](Ctx& c) { SortRange(c, 0); });
    t.Add(32906, [](Ctx& c) { SortType(c, 0); }, EnableWhenSelected);
    t.Add(32907, [](Ctx& c) { SortType(c, 1); }, EnableWhenSelected);
    t.Add(
        32864,
        [](Ctx& c) {
            IGridControl& g = c.Grid();
            // Flips the header-click sort flag between 0 and 1; any nonzero value counts as on.
            g.GridSetClickHeaderSort(g.GridGetClickHeaderSort() ? 0 : 1);
            c.Changed();
        },
        [](Ctx& c, State& s) {
            s.enabled = Selection(c).AnySelected();
            // The button is never shown checked while it is disabled.
            s.checked = s.enabled && c.Grid().GridGetClickHeaderSort() != 0;
        });
}
