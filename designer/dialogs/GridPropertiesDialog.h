// "表格属性": the sheet-wide settings of the control, read from it when the
// dialog opens; on OK those the user changed are written back in one fixed
// order.
#pragma once

#include "base/WinTypes.h"
#include "designer/DesignerDialog.h"


class IGridControl;

const UINT kDlgGridProperties = 142;

// What the dialog shows, one field per control.
struct CGridPropertyFields {
    int m_bClickHeaderSort = 0;    // 1032
    int m_bColumnResize = 0;       // 1035
    int m_bRowResize = 0;          // 1033
    int m_bAutoSizeRow = 0;        // 1152
    int m_bDrawFreezeLine = 0;     // 1156
    int m_bDrawFreezeBlankLine = 0;  // 1157
    int m_bAllowCopy = 0;          // 1153
    int m_bAllowCut = 0;           // 1154
    int m_bAllowPaste = 0;         // 1155
    int m_bAllowDragAndDrop = 0;   // 1158
    int m_bAllowDragRow = 0;       // 1160
    int m_bAllowDragCol = 0;       // 1161
    int m_bReadOnly = 0;           // 1159 "全表只读"
    COLORREF m_crVirtualLine = 0;  // 1037
    COLORREF m_crBack = 0;         // 1038
    COLORREF m_crSelBack = 0;      // 1022
    COLORREF m_crCellBack = 0xFFFFFF;  // 1042
    COLORREF m_crCellText = 0;     // 1043
    // The lists' indexes; a value the sheet holds that no entry names shows
    // no entry (-1).
    int m_nDisplayMode = 0;        // 1044: 0 "0-Excel2002", 1 "1-Excel2007"
    int m_nSelectMode = 0;         // 1036
    int m_nDisplayStyle = 0;       // 1039: 0 flat, 1 3-D
    int m_nVirtualLineStyle = 0;   // 1034
    int m_nSelBoxWidth = 0;        // 1041: index of the widths 0, 2, 3
};

class CGridPropertiesDlg : public CDesignerDialog, public CGridPropertyFields {
public:
    UINT DialogId() const override { return kDlgGridProperties; }

    // Reads every setting from the control; without one the defaults stay.
    void Load(IGridControl* grid);
    // OK: writes into the control every setting whose field differs from
    // what Load showed (nothing without a control), so that OK with nothing
    // changed leaves the sheet as it was. A sheet without a default cell
    // background shows white; white is written there only when it was
    // picked.
    void Apply();

    // Whether the control handed out its default-setting record, which
    // holds the whole-sheet read-only mark (without it the check is shown
    // off and not written).
    BOOL EditableKnown() const { return m_bEditableKnown; }

    // Set when a colour was picked for "单元格背景", even the one shown.
    BOOL m_bCellBackPicked = FALSE;

private:
    IGridControl* m_grid = nullptr;
    BOOL m_bEditableKnown = FALSE;
    CGridPropertyFields m_loaded;   // the fields as Load filled them
};
