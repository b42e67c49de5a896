// "表格属性": every setting read from the control, changed and written back
// through the view's command, then read again.
#include "designer/DesignerFixture.h"
#include "designer/commands/CellCommandIds.h"
#include "designer/dialogs/GridPropertiesDialog.h"

#include <gtest/gtest.h>

#include <functional>

using namespace designertest;

TEST(GridPropertiesDialog, SettingsComeBackAfterOk)
{
    Designer d;
    d.ui.dialogs.push_back([](CDesignerDialog& base) {
        auto& dlg = dynamic_cast<CGridPropertiesDlg&>(base);
        EXPECT_EQ(0, dlg.m_nDisplayStyle);  // the view's new sheet is flat
        dlg.m_bClickHeaderSort = !dlg.m_bClickHeaderSort;
        dlg.m_bAllowCut = !dlg.m_bAllowCut;
        dlg.m_bAllowDragRow = !dlg.m_bAllowDragRow;
        dlg.m_crBack = RGB(1, 2, 3);
        dlg.m_crSelBack = RGB(4, 5, 6);
        dlg.m_crVirtualLine = RGB(7, 8, 9);
        dlg.m_crCellBack = RGB(250, 250, 200);
        dlg.m_crCellText = RGB(0, 0, 128);
        dlg.m_nDisplayStyle = 1;
        dlg.m_nVirtualLineStyle = 3;
        dlg.m_nSelectMode = 2;
        dlg.m_nSelBoxWidth = 1;  // width 2
        dlg.m_nDisplayMode = 1;
        EXPECT_TRUE(dlg.EditableKnown());
        EXPECT_EQ(0, dlg.m_bReadOnly);
        dlg.m_bReadOnly = 1;
        return IDOK;
    });
    CGridPropertiesDlg before;
    before.Load(&d.grid);
    EXPECT_TRUE(d.Run(cellcmd::kGridProperties));
    CGridPropertiesDlg after;
    after.Load(&d.grid);
    EXPECT_NE(before.m_bClickHeaderSort, after.m_bClickHeaderSort);
    EXPECT_NE(before.m_bAllowCut, after.m_bAllowCut);
    EXPECT_NE(before.m_bAllowDragRow, after.m_bAllowDragRow);
    EXPECT_EQ(before.m_bAllowCopy, after.m_bAllowCopy);
    EXPECT_EQ(RGB(1, 2, 3), after.m_crBack);
    EXPECT_EQ(RGB(4, 5, 6), after.m_crSelBack);
    EXPECT_EQ(RGB(7, 8, 9), after.m_crVirtualLine);
    EXPECT_EQ(RGB(250, 250, 200), after.m_crCellBack);
    EXPECT_EQ(RGB(0, 0, 128), after.m_crCellText);
    EXPECT_EQ(1, after.m_nDisplayStyle);
    EXPECT_EQ(3, after.m_nVirtualLineStyle);
    EXPECT_EQ(2, after.m_nSelectMode);
    EXPECT_EQ(2, d.grid.GridGetSelBoxLineWidth());
    EXPECT_EQ(1, after.m_nDisplayMode);
    EXPECT_EQ(1, after.m_bReadOnly);  // "全表只读": the record's editable flag off
    EXPECT_EQ(0, d.grid.GridGetDefaultSetting()->GetbEditable());
    EXPECT_TRUE(d.doc.IsModified());

    // The selection colour survives the display mode chosen with it.
    // Cancel writes nothing.
    d.ui.dialogs.push_back([](CDesignerDialog& base) {
        dynamic_cast<CGridPropertiesDlg&>(base).m_crBack = RGB(9, 9, 9);
        return IDCANCEL;
    });
    d.Run(cellcmd::kGridProperties);
    EXPECT_EQ(RGB(1, 2, 3), static_cast<COLORREF>(d.grid.GridGetBackColor()));

    // Without a control the dialog only shows its defaults.
    CGridPropertiesDlg none;
    none.Load(nullptr);
    none.Apply();
    EXPECT_EQ(0xFFFFFFu, none.m_crCellBack);
}

// A value the sheet holds that no list entry names shows no entry and stays
// through OK; an entry chosen there is written. The default cell background
// shows white where none is set and stays unset, unless white was picked.
TEST(GridPropertiesDialog, ValuesTheDialogCannotShowStayUnlessChosen)
{
    struct Row {
        const char* name;
        std::function<void(IGridControl&)> set;
        int CGridPropertyFields::*field;
        int choose;
        std::function<LONG(IGridControl&)> read;
        LONG kept, chosen;
    };
    const Row rows[] = {
        {"line style 7", [](IGridControl& g) { g.GridSetVirtualLineShowStyle(7); },
         &CGridPropertyFields::m_nVirtualLineStyle, 2, [](IGridControl& g) { return g.GridGetVirtualLineShowStyle(); },
         7, 2},
        {"display mode 5", [](IGridControl& g) { g.GridSetDisplayMode(5); }, &CGridPropertyFields::m_nDisplayMode, 0,
         [](IGridControl& g) { return g.GridGetDisplayMode(); }, 5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Designer d;
        row.set(d.grid);
        for (const bool choose : {false, true}) {
            CGridPropertiesDlg dlg;
            dlg.Load(&d.grid);
            EXPECT_EQ(-1, dlg.*row.field);
            if (choose)
                dlg.*row.field = row.choose;
            dlg.Apply();
            EXPECT_EQ(choose ? row.chosen : row.kept, row.read(d.grid));
        }
    }

    Designer d;
    ASSERT_EQ(-1, d.grid.GridGetDefaultSetting()->GetcrCellBgColor());
    CGridPropertiesDlg shown;
    shown.Load(&d.grid);
    EXPECT_EQ(0xFFFFFFu, shown.m_crCellBack);
    shown.Apply();
    EXPECT_EQ(-1, d.grid.GridGetDefaultSetting()->GetcrCellBgColor());
    CGridPropertiesDlg picked;
    picked.Load(&d.grid);
    picked.m_bCellBackPicked = TRUE;
    picked.Apply();
    EXPECT_EQ(0xFFFFFF, d.grid.GridGetDefaultSetting()->GetcrCellBgColor());
}
