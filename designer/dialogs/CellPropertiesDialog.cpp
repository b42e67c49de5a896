/*
 * Records the grid selection that was current when the dialog opened and lets the five pages read
 * their starting values. On OK it walks that selection and writes into each cell only the settings
 * whose page reports a change and whose value differs from the cell's own. Cells whose data type
 * the grid refuses are counted, and the count is shown in one message at the end.
 */
#include "designer/dialogs/CellPropertiesDialog.h"

#include "designer/DesignerUi.h"
#include "designer/GridControl.gen.h"

const char* const CCellPropertiesDlg::kTabs[kPageCount] = {"数据类型", "格式化", "控件", "字体", "边框"};

CCellPropertiesDlg::CCellPropertiesDlg(IGridControl* grid, IDesignerUi& ui) : m_grid(grid), m_ui(ui)
{
    // The pages are set up even with a null grid, so they show their defaults either way.
    m_dataType.Init(grid);
    m_font.Init(grid);
    m_control.Init(grid);
    m_format.Init(grid);
    m_border.Init(grid);
    LONG row = 0, col = 0;
    // Without a control, a selected cell or a positive count, neither the range nor the list is
    // filled, so OnOK has no cell to write.
    if (grid == nullptr || !grid->GridGetSelectedCell(0, row, col) || grid->GridGetSelectedCount() <= 0)
        return;
    if (grid->GridGetCurSelectType() != 0) {
        // A range whose first row lies after its last row leaves m_bRange false, and OnOK then
        // writes nothing.
        m_bRange = grid->GridGetSelectRange(m_r1, m_c1, m_r2, m_c2) && m_r1 <= m_r2;
        return;
    }
    const LONG n = grid->GridGetSelectedCount();
    for (LONG i = 0; i < n; ++i)
        if (grid->GridGetSelectedCell(i, row, col))
            m_cells.emplace_back(row, col);
}

void CCellPropertiesDlg::ApplyToCell(LONG row, LONG col)
{
    IGridControl& grid = *m_grid;
    // A text that is no number stays a text (the control refuses the type).
    if (m_dataType.Changed() && grid.CellGetDataType(row, col) != GetDataType() &&
        !grid.CellSetDateType(row, col, GetDataType()))
        ++m_nTextsKept;
    // Each setting is written only when its page changed it and the cell differs, so a mixed
    // selection keeps whatever the user left alone.
    if (m_format.Changed() && grid.CellGetTextFormat(row, col) != GetFormatText())
        grid.CellSetTextFormat(row, col, GetFormatText());
    if (m_control.Changed() && grid.CellGetControl(row, col) != GetControlText())
        grid.CellSetControl(row, col, GetControlText());
    if (m_font.FontChanged() && grid.CellGetTextFont(row, col) != GetFontText())
        grid.CellSetTextFont(row, col, GetFontText());
    if (m_font.ColourChanged() && static_cast<COLORREF>(grid.CellGetTextColor(row, col)) != GetTextColor())
        grid.CellSetTextColor(row, col, static_cast<LONG>(GetTextColor()));
    if (m_border.Changed()) {
        // 255 is the OR of all eight line flags, so every old line is removed before the page's
        // lines are written back; a line the user turned off is gone afterwards.
        grid.CellDelBorder(row, col, 255);
        for (int i = 0; i < CBorderPageDlg::kLineCount; ++i) {
            const CBorderLine line = GetBorder(i);
            // GetBorder returns line -1 for lines that are off, and those are skipped.
            if (line.line >= 0)
                grid.CellSetBorder(row, col, CBorderPageDlg::kLineFlags[i], line.style, static_cast<LONG>(line.colour),
                                   line.width);
        }
    }
}

void CCellPropertiesDlg::OnOK()
{
    if (m_grid == nullptr)
        return;
    IGridControl& grid = *m_grid;
    // This must run before the cells are written, so that a control type chosen without its dialog
    // already has its text when ApplyToCell reads GetControlText.
    m_control.TakeChosenType();
    if (m_bRange) {
        for (LONG r = m_r1; r <= m_r2; ++r)
            for (LONG c = m_c1; c <= m_c2; ++c)
                ApplyToCell(r, c);
    } else {
        for (const auto& cell : m_cells)
            ApplyToCell(cell.first, cell.second);
    }
    if (m_nTextsKept > 0) {
        CString text;
        text.Format("%d 个单元格的内容不是数值, 仍保留为字符串!", m_nTextsKept);
        m_ui.MessageBox(text, "提示", MB_OK | MB_ICONINFORMATION);
    }
    grid.GridSetFocus();
}
