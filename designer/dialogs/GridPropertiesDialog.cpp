/*
 * Shows and edits the sheet-wide settings of a grid control. Load reads every flag, colour and
 * list choice from the control into the dialog's fields and keeps a copy of them. Apply compares
 * each field with that copy and calls a setter only where the two differ. The default-setting
 * record, when the control hands one out, takes precedence over the direct default-cell getters
 * and setters. It is also the only source and target of the read-only mark.
 */
#include "designer/dialogs/GridPropertiesDialog.h"

#include "designer/GridControl.gen.h"

#include <memory>

namespace {

// The widths the selection-box list offers, by entry: entry 1 stands for width 2, so a sheet width
// of 1 gets -1 from WidthIndex and shows no entry.
const int kSelBoxWidths[3] = {0, 2, 3};

// The list index showing a value, -1 when no entry shows it.
int WidthIndex(int width)
{
    for (int i = 0; i < 3; ++i)
        if (kSelBoxWidths[i] == width)
            return i;
    return -1;
}

// Maps a stored value onto a list of count entries. For example, a select mode of 5 with 4 entries
// gives -1, so the list shows nothing.
int Index(LONG value, int count)
{
    return value >= 0 && value < count ? static_cast<int>(value) : -1;
}

// The entry chosen in a list of count entries; -1 when the list was left as
// it showed the sheet's value.
int Chosen(int now, int shown, int count)
{
    // For example, with shown 1: now 1 gives -1 (left as loaded), now 0 gives 0, and now -1
    // (nothing selected) gives -1, so no setter runs.
    return now != shown && now >= 0 && now < count ? now : -1;
}

// Any nonzero check value becomes 1 for the control's SHORT setters.
SHORT Flag(int value)
{
    return value ? 1 : 0;
}

}  // namespace

// Without a control, m_grid becomes null and the fields keep their defaults, which makes Apply do
// nothing.
void CGridPropertiesDlg::Load(IGridControl* grid)
{
    m_grid = grid;
    if (grid == nullptr)
        return;
    m_bClickHeaderSort = grid->GridGetClickHeaderSort() ? 1 : 0;
    m_bColumnResize = grid->GridGetColumnResize() ? 1 : 0;
    m_bRowResize = grid->GridGetRowResize() ? 1 : 0;
    m_bAutoSizeRow = grid->GridGetAllowAutoSizeRow() ? 1 : 0;
    m_bDrawFreezeLine = grid->GridGetDrawFreezeLine() ? 1 : 0;
    m_bDrawFreezeBlankLine = grid->GridGetDrawFreezeBlankLine() ? 1 : 0;
    m_bAllowCopy = grid->GridGetAllowCopy() ? 1 : 0;
    m_bAllowCut = grid->GridGetAllowCut() ? 1 : 0;
    m_bAllowPaste = grid->GridGetAllowPaste() ? 1 : 0;
    m_bAllowDragAndDrop = grid->GridGetAllowDragAndDrop() ? 1 : 0;
    m_bAllowDragRow = grid->GridGetAllowDragRow() ? 1 : 0;
    m_bAllowDragCol = grid->GridGetAllowDragCol() ? 1 : 0;
    m_crVirtualLine = static_cast<COLORREF>(grid->GridGetVirtualLineColor());
    m_crBack = static_cast<COLORREF>(grid->GridGetBackColor());
    m_crSelBack = static_cast<COLORREF>(grid->GridGetSelBkColor());
    const LONG cellBack = grid->GetGridDefCellBgColor();
    // -1 means the sheet has no default cell background; it is shown as white, which Apply then
    // treats specially.
    m_crCellBack = cellBack == -1 ? 0xFFFFFF : static_cast<COLORREF>(cellBack);
    m_crCellText = static_cast<COLORREF>(grid->GetGridDefCellTextColor());
    m_nDisplayMode = Index(grid->GridGetDisplayMode(), 2);
    m_nSelectMode = Index(grid->GridGetSelectMode(), 4);
    m_nDisplayStyle = Index(grid->GridGetDisplayStyle(), 2);
    m_nVirtualLineStyle = Index(grid->GridGetVirtualLineShowStyle(), 4);
    m_nSelBoxWidth = WidthIndex(grid->GridGetSelBoxLineWidth());
    // The default-setting record: the cell colours and the read-only mark.
    const std::unique_ptr<IKivoGridDefaultSetting> setting = grid->GridGetDefaultSetting();
    m_bEditableKnown = setting != nullptr;
    // The record's colours replace those read by the direct getters just above, and only the
    // record supplies the read-only mark.
    if (setting != nullptr) {
        const LONG back = setting->GetcrCellBgColor();
        m_crCellBack = back == -1 ? 0xFFFFFF : static_cast<COLORREF>(back);
        m_crCellText = static_cast<COLORREF>(setting->GetcrTextColor());
        m_bReadOnly = setting->GetbEditable() ? 0 : 1;
    }
    // Snapshot of the CGridPropertyFields part only, taken after every field is filled, which
    // Apply diffs against. The picked flag is cleared afterwards so each opening starts unpicked.
    m_loaded = *this;
    m_bCellBackPicked = FALSE;
}

void CGridPropertiesDlg::Apply()
{
    if (m_grid == nullptr)
        return;
    IGridControl& grid = *m_grid;
    using F = CGridPropertyFields;
    const F& was = m_loaded;
    // Each setter only for a field that changed: a setting the user left
    // keeps what the sheet holds, also a value the dialog cannot show.
    auto flag = [&](int F::*field, auto setter) {
        if (this->*field != was.*field)
            (grid.*setter)(Flag(this->*field));
    };
    auto colour = [&](COLORREF F::*field, auto setter) {
        if (this->*field != was.*field)
            (grid.*setter)(static_cast<LONG>(this->*field));
    };
    // Choosing a display mode resets the selection colour, so the mode goes
    // first and the colour shown here is written after it.
    const int mode = Chosen(m_nDisplayMode, was.m_nDisplayMode, 2);
    if (mode >= 0)
        grid.GridSetDisplayMode(mode);
    flag(&F::m_bClickHeaderSort, &IGridControl::GridSetClickHeaderSort);
    flag(&F::m_bColumnResize, &IGridControl::GridSetColumnResize);
    flag(&F::m_bRowResize, &IGridControl::GridSetRowResize);
    colour(&F::m_crBack, &IGridControl::GridSetBackColor);
    colour(&F::m_crVirtualLine, &IGridControl::GridSetVirtualLineColor);
    if (const int style = Chosen(m_nVirtualLineStyle, was.m_nVirtualLineStyle, 4); style >= 0)
        grid.GridSetVirtualLineShowStyle(style);
    if (const int select = Chosen(m_nSelectMode, was.m_nSelectMode, 4); select >= 0)
        grid.GridSetSelectMode(select);
    if (const int style = Chosen(m_nDisplayStyle, was.m_nDisplayStyle, 2); style >= 0)
        grid.GridSetDisplayStyle(static_cast<SHORT>(style));
    flag(&F::m_bAutoSizeRow, &IGridControl::GridSetAllowAutoSizeRow);
    // Written after the display mode whenever a mode was chosen, even if the colour itself is
    // unchanged, because the mode resets it.
    if (mode >= 0 || m_crSelBack != was.m_crSelBack)
        grid.GridSetSelBkColor(static_cast<LONG>(m_crSelBack));
    flag(&F::m_bAllowCopy, &IGridControl::GridSetAllowCopy);
    flag(&F::m_bAllowCut, &IGridControl::GridSetAllowCut);
    flag(&F::m_bAllowDragAndDrop, &IGridControl::GridSetAllowDragAndDrop);
    flag(&F::m_bAllowPaste, &IGridControl::GridSetAllowPaste);
    flag(&F::m_bAllowDragCol, &IGridControl::GridSetAllowDragCol);
    flag(&F::m_bAllowDragRow, &IGridControl::GridSetAllowDragRow);
    flag(&F::m_bDrawFreezeBlankLine, &IGridControl::GridSetDrawFreezeBlankLine);
    flag(&F::m_bDrawFreezeLine, &IGridControl::GridSetDrawFreezeLine);
    // The default cell background shows white where none is set: it is
    // written when another colour was chosen or a colour was picked.
    const bool cellBack = m_bCellBackPicked || m_crCellBack != was.m_crCellBack;
    const bool cellText = m_crCellText != was.m_crCellText;
    // Without the record the check was never loaded, so it is never written.
    const bool readOnly = m_bEditableKnown && m_bReadOnly != was.m_bReadOnly;
    // The record is fetched again here rather than kept from Load; its setters change only this
    // copy until it is handed back.
    const std::unique_ptr<IKivoGridDefaultSetting> setting = grid.GridGetDefaultSetting();
    if (setting != nullptr) {
        if (cellBack || cellText || readOnly) {
            if (cellBack)
                setting->SetcrCellBgColor(static_cast<LONG>(m_crCellBack));
            if (cellText)
                setting->SetcrTextColor(static_cast<LONG>(m_crCellText));
            if (readOnly)
                setting->SetbEditable(m_bReadOnly ? 0 : 1);
            // The record goes back to the control only when at least one of its three values
            // changed.
            grid.GridSetDefautSetting(setting.get());
        }
    } else {
        // Without a record only the two colours can be written, through the direct setters.
        if (cellBack)
            grid.SetGridDefCellBgColor(static_cast<LONG>(m_crCellBack));
        if (cellText)
            grid.SetGridDefCellTextColor(static_cast<LONG>(m_crCellText));
    }
    // The list index is turned back into a width: entry 2 writes 3.
    if (const int width = Chosen(m_nSelBoxWidth, was.m_nSelBoxWidth, 3); width >= 0)
        grid.GridSetSelBoxLineWidth(static_cast<SHORT>(kSelBoxWidths[width]));
}
