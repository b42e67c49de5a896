// "属性": the cell-properties dialog. Its five pages read the cells when it
// opens; OK writes what the user changed on them into every selected cell,
// each setting only where it differs from what the cell has.
#pragma once

#include "designer/DesignerDialog.h"
#include "designer/dialogs/CellPropertyPages.h"

#include <utility>
#include <vector>

const UINT kDlgCellProperties = 132;

class CCellPropertiesDlg : public CDesignerDialog {
public:
    static const int kPageCount = 5;
    // Tab captions, left to right.
    static const char* const kTabs[kPageCount];

    // The control may be null: the pages then show their defaults and OK
    // writes nothing.
    CCellPropertiesDlg(IGridControl* grid, IDesignerUi& ui);
    UINT DialogId() const override { return kDlgCellProperties; }

    CDataTypePageDlg m_dataType;
    CFormatPageDlg m_format;
    CControlPageDlg m_control;
    CFontPageDlg m_font;
    CBorderPageDlg m_border;

    // The pages' "设置参数(&S)" buttons.
    void SetFormatParameters() { m_format.RunDialog(m_ui); }
    void SetControlParameters() { m_control.RunDialog(m_ui); }

    // OK: takes the results from the pages and writes the changed ones into
    // the cells selected when the dialog opened (the cells of a range
    // selection row by row, else the list of selected cells), whatever the
    // selection is by then.
    void OnOK();

    // The results, valid after OK.
    CString GetFontText() const { return m_font.GetFontText(); }
    COLORREF GetTextColor() const { return m_font.GetTextColor(); }
    int GetDataType() const { return m_dataType.GetDataType(); }
    CString GetFormatText() const { return m_format.GetFormatText(); }
    CString GetControlText() const { return m_control.GetControlText(); }
    CBorderLine GetBorder(int i) const { return m_border.GetBorder(i); }

    IDesignerUi& Ui() { return m_ui; }

    // Writes the changed settings into one cell.
    void ApplyToCell(LONG row, LONG col);

private:
    IGridControl* m_grid;
    IDesignerUi& m_ui;
    // The selection the dialog was opened for: a range (rows and columns
    // from first to last) or a list of cells; empty when there was none.
    bool m_bRange = false;
    LONG m_r1 = 0, m_c1 = 0, m_r2 = -1, m_c2 = -1;
    std::vector<std::pair<LONG, LONG>> m_cells;
    // Cells whose text could not become a number.
    int m_nTextsKept = 0;
};
