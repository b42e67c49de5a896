/*
 * Implements the five pages of the cell-properties dialog and the stand-alone border popup. Each
 * page's Init reads the grid once, from the focus cell for data type and font and from the first
 * selected cell for the others, and keeps a snapshot or a flag. Its Changed method compares
 * against that snapshot or flag, so only pages the user touched write anything. The format and
 * control pages open a type-specific attribute dialog, and the control page can also build a
 * type's default text on OK. The border page keeps eight lines addressed by line index, and
 * InitStored and Store convert them to and from records ordered by flag bit.
 */
#include "designer/dialogs/CellPropertyPages.h"

#include "designer/DesignerUi.h"
#include "designer/GridControl.gen.h"
#include "designer/LineStyles.h"
#include "designer/dialogs/ControlTypeDialogs.h"
#include "designer/dialogs/FormatDialogs.h"

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Index 0 is the first selected cell; a null grid counts as no selection.
BOOL FirstSelected(IGridControl* grid, LONG& row, LONG& col)
{
    return grid != nullptr && grid->GridGetSelectedCell(0, row, col);
}

}  // namespace

// --- data type ----------------------------------------------------------------------

void CDataTypePageDlg::Init(IGridControl* grid)
{
    // Any type other than 0 or 1, or a missing focus cell, leaves -1, so neither radio button is
    // on and Changed stays false until one is clicked.
    m_nType = -1;
    LONG row = -1, col = -1;
    if (grid != nullptr && grid->CellGetFocus(row, col)) {
        const LONG type = grid->CellGetDataType(row, col);
        if (type == 0 || type == 1)
            m_nType = static_cast<int>(type);
    }
    // The snapshot taken here is what Changed compares against.
    m_nInitial = m_nType;
}

// --- display format -----------------------------------------------------------------

const char* const CFormatPageDlg::kEntries[kTypeCount] = {"数值", "货币", "日期", "布尔型", "百分比", "科学计数"};
const char* const CFormatPageDlg::kTypeWords[kTypeCount] = {"numeric", "currency",   "datetime",
                                                         "boolean", "percentage", "scientific"};

void CFormatPageDlg::Init(IGridControl* grid)
{
    m_grid = grid;
    m_nSelected = 0;
    m_bConfirmed = FALSE;
    m_strText.Empty();
    LONG row = 0, col = 0;
    if (!FirstSelected(grid, row, col))
        return;
    // The property is compared exactly as returned, whereas RunDialog lowercases it first; a value
    // matching no word leaves entry 0.
    const CString type = grid->CellGetTextFormatProperty(row, col, CString("datatype"));
    for (int i = 0; i < kTypeCount; ++i)
        if (type == kTypeWords[i])
            m_nSelected = i;
    m_strText = grid->CellGetTextFormat(row, col);
}

void CFormatPageDlg::RunDialog(IDesignerUi& ui)
{
    LONG row = 0, col = 0;
    if (!FirstSelected(m_grid, row, col))
        return;
    // The dialog class follows the list entry, so entry 2 opens CDateTimeFormatDlg; any other
    // index returns without a dialog.
    std::unique_ptr<CFormatDialog> dlg;
    switch (m_nSelected) {
    case 0: dlg = std::make_unique<CNumericFormatDlg>(); break;
    case 1: dlg = std::make_unique<CCurrencyFormatDlg>(); break;
    case 2: dlg = std::make_unique<CDateTimeFormatDlg>(); break;
    case 3: dlg = std::make_unique<CBooleanFormatDlg>(); break;
    case 4: dlg = std::make_unique<CPercentageFormatDlg>(); break;
    case 5: dlg = std::make_unique<CScientificFormatDlg>(); break;
    default: return;
    }
    CString type = m_grid->CellGetTextFormatProperty(row, col, CString("datatype"));
    type.MakeLower();
    // Only a cell whose stored type matches the dialog presets it; otherwise the dialog opens with
    // its own defaults.
    if (type == dlg->TypeWord())
        dlg->Read(FormatAttributes(*m_grid, row, col));
    // Cancel keeps the earlier text and confirmation.
    if (ui.DoModal(*dlg) != IDOK)
        return;
    m_strText = dlg->GetAttributeText();
    m_bConfirmed = TRUE;
}

// --- control ------------------------------------------------------------------------

const char* const CControlPageDlg::kEntries[kTypeCount] = {"编辑框", "数值框",   "按钮",   "复选框", "下拉框",
                                                        "复选下拉框", "日期时间", "超链接", "图片",   "超级编辑框"};

namespace {

// The control type of each entry of the control page's list.
const LONG kEntryTypes[CControlPageDlg::kTypeCount] = {0, 5, 6, 2, 1, 3, 4, 9, 12, 10};

// The control dialog of a list entry as it opens: with its own defaults, or
// with the first selected cell's settings when the cell has the entry's
// type. use gets the dialog; nothing happens for entries without one.
void WithEntryDialog(int entry, IGridControl& grid, LONG row, LONG col,
                     const std::function<void(CAttributeDialog&)>& use)
{
    // Entries 0 and 9 have no parameter dialog, so nothing is called for them.
    if (entry < 1 || entry > 8)
        return;
    // preset is decided before the dialog is built, by comparing the cell's control type with the
    // entry's type.
    const bool preset = grid.CellGetControlType(row, col) == kEntryTypes[entry];
    auto run = [&](auto& dlg) {
        if (preset)
            dlg.Read(ControlAttributes(grid, row, col));
        use(dlg);
    };
    switch (entry) {
    case 1: {
        CNumericControlDlg dlg;
        // The empty attribute read runs before run, so when the cell has a numeric control its own
        // attributes, read next, override these.
        dlg.Read([](const char*) { return CString(); });  // a plain range of 0 to 1000
        run(dlg);
        break;
    }
    case 2: {
        CButtonControlDlg dlg;
        // The picture list is loaded before run, so attributes read from the cell can refer to its
        // pictures.
        dlg.LoadPictures(grid);
        run(dlg);
        break;
    }
    case 3: {
        CCheckBoxControlDlg dlg;
        run(dlg);
        break;
    }
    case 4: {
        CComboBoxControlDlg dlg;
        run(dlg);
        break;
    }
    case 5: {
        CComboCheckControlDlg dlg;
        run(dlg);
        break;
    }
    case 6: {
        CDateTimeControlDlg dlg;
        run(dlg);
        break;
    }
    case 7: {
        CUrlControlDlg dlg;
        run(dlg);
        break;
    }
    // Only entry 8 reaches here, since entries outside 1 to 8 returned earlier.
    default: {
        CImageControlDlg dlg;
        dlg.LoadPictures(grid);
        run(dlg);
        break;
    }
    }
}

}  // namespace

int CControlPageDlg::EntryOfType(LONG type)
{
    // The first matching entry wins; for example type 5 gives entry 1.
    for (int i = 0; i < kTypeCount; ++i)
        if (kEntryTypes[i] == type)
            return i;
    return 0;
}

void CControlPageDlg::Init(IGridControl* grid)
{
    m_grid = grid;
    m_nSelected = 0;
    m_bConfirmed = FALSE;
    m_strText.Empty();
    // The cell is remembered so RunDialog and TakeChosenType read the same cell even if the
    // selection moves.
    m_bHasCell = FirstSelected(grid, m_nRow, m_nCol) != FALSE;
    if (m_bHasCell) {
        m_nSelected = EntryOfType(grid->CellGetControlType(m_nRow, m_nCol));
        m_strText = grid->CellGetControl(m_nRow, m_nCol);
    }
    m_nInitial = m_nSelected;
}

void CControlPageDlg::RunDialog(IDesignerUi& ui)
{
    // Requires an entry of 1 to 8 and a cell; otherwise the button has nothing to open.
    if (!CanSetParameters() || !m_bHasCell)
        return;
    CString text;
    WithEntryDialog(m_nSelected, *m_grid, m_nRow, m_nCol, [&](CAttributeDialog& dlg) {
        if (ui.DoModal(dlg) == IDOK)
            text = dlg.GetAttributeText();
    });
    // An empty text, from Cancel or from an empty result, leaves the page unchanged.
    if (text.IsEmpty())
        return;
    m_strText = text;
    m_bConfirmed = TRUE;
}

void CControlPageDlg::TakeChosenType()
{
    // Skipped when a dialog was already confirmed or the entry is the cell's own, so a confirmed
    // text is never replaced by defaults.
    if (m_bConfirmed || m_nSelected == m_nInitial || !CanSetParameters() || !m_bHasCell)
        return;
    CString text;
    // BuildText gives the text without showing the dialog, using the cell's settings when the cell
    // already has that type.
    WithEntryDialog(m_nSelected, *m_grid, m_nRow, m_nCol, [&](CAttributeDialog& dlg) { text = dlg.BuildText(); });
    if (text.IsEmpty())
        return;
    m_strText = text;
    m_bConfirmed = TRUE;
}

CString CControlPageDlg::GetControlText() const
{
    // Entries 0 and 9 ignore m_strText and give fixed texts.
    if (m_nSelected == 0)
        return CString(kEditControlText);
    if (m_nSelected == 9)
        return CString(kRichTextControlText);
    return m_strText;
}

BOOL CControlPageDlg::Changed() const
{
    if (m_bConfirmed)
        return TRUE;
    // Entries 0 and 9 need no dialog, so choosing one in place of the cell's type is enough to
    // count as a change.
    return m_nSelected != m_nInitial && (m_nSelected == 0 || m_nSelected == 9);
}

// --- font ---------------------------------------------------------------------------

const char* const CFontPageDlg::kStyles[kStyleCount] = {"常规", "粗体", "斜体", "粗体 斜体"};
const char* const CFontPageDlg::kSizes[kSizeCount] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                                   "20", "22", "24", "26", "28", "36", "72"};
const char* const CFontPageDlg::kSampleText = "表格 Grid ";

void CFontPageDlg::Init(IGridControl* grid)
{
    LONG row = -1, col = -1;
    // Without a valid focus cell, the fields keep their current values and the snapshot below
    // copies those.
    if (grid != nullptr && grid->CellGetFocus(row, col) && grid->CellIsValid(row, col)) {
        auto get = [&](const char* name) { return grid->CellGetTextFontProperty(row, col, CString(name)); };
        m_strFace = get("fontname");
        m_strSize = get("fontsize");
        const CString weight = get("weight");
        const bool italic = get("italic") == "1";
        // Bold is recognised as either the name or the weight 700; italic needs exactly "1".
        const bool bold = weight == "FW_BOLD" || weight == "700";
        // For example bold and italic give 3, italic alone gives 2.
        m_nStyle = bold && italic ? 3 : italic ? 2 : bold ? 1 : 0;
        // A charset text that holds no number yields 0.
        m_nCharset = static_cast<int>(std::strtol(get("charset"), nullptr, 10));
        m_nStrikeout = get("strikeout") == "1" ? 1 : 0;
        m_nUnderline = get("underline") == "1" ? 1 : 0;
        m_crText = static_cast<COLORREF>(grid->CellGetTextColor(row, col));
    }
    m_initial.face = m_strFace;
    m_initial.size = m_strSize;
    m_initial.style = m_nStyle;
    m_initial.charset = m_nCharset;
    m_initial.underline = m_nUnderline;
    m_initial.strikeout = m_nStrikeout;
    m_initial.m_crText = m_crText;
}

CString CFontPageDlg::GetFontText() const
{
    // Attributes are appended in a fixed order; style 3 appends both the weight and the italic
    // attribute.
    CString text("<font ");
    CString piece;
    piece.Format("charset =\"%d\"  ", m_nCharset);
    text += piece;
    text += "fontname = \"" + m_strFace + "\" ";
    if (m_nStyle == 1 || m_nStyle == 3)
        text += " weight = \"FW_BOLD\" ";
    if (m_nStyle == 2 || m_nStyle == 3)
        text += " italic = \"1\" ";
    text += "fontsize = \"" + m_strSize + "\" ";
    if (m_nUnderline)
        text += "underline = \"1\" ";
    if (m_nStrikeout)
        text += "strikeout = \"1\" ";
    return text + " >";
}

int CFontPageDlg::PreviewPoints() const
{
    const double points = std::strtod(m_strSize, nullptr);
    // The negated test also rejects a NaN; sizes above 1638 give 0 like empty or non-numeric text,
    // so "10.5" gives 10 and "abc" gives 0.
    if (!(points > 0) || points > 1638)
        return 0;
    return static_cast<int>(points);
}

BOOL CFontPageDlg::FontChanged() const
{
    // Colour is left out here because ColourChanged covers it and ApplyToCell writes it
    // separately.
    return m_strFace != m_initial.face || m_strSize != m_initial.size || m_nStyle != m_initial.style ||
           m_nCharset != m_initial.charset || m_nUnderline != m_initial.underline ||
           m_nStrikeout != m_initial.strikeout;
}

// --- borders ------------------------------------------------------------------------

const LONG CBorderPageDlg::kLineFlags[kLineCount] = {2, 8, 1, 4, 16, 32, 64, 128};

int CBorderPageDlg::LineOfFlag(LONG flag)
{
    for (int i = 0; i < kLineCount; ++i)
        if (kLineFlags[i] == flag)
            return i;
    return -1;
}

void CBorderPageDlg::Init(IGridControl* grid)
{
    // -1 while reading means no SetLine call can mark the page as changed during Init.
    m_nChange = -1;
    m_nMask = 0;
    for (CBorderLine& l : m_lines)
        l = CBorderLine();
    LONG row = 0, col = 0;
    if (FirstSelected(grid, row, col)) {
        const LONG mask = grid->CellGetBorderFlags(row, col);
        if (mask >= 1) {
            // Only the low eight bits are kept, one for each line flag.
            m_nMask = static_cast<int>(mask & 255);
            for (int i = 0; i < kLineCount; ++i) {
                if (!(m_nMask & kLineFlags[i]))
                    continue;
                LONG style = 0, colour = 0, width = 0;
                grid->CellGetBorder(row, col, kLineFlags[i], style, colour, width);
                // Each record carries its own line index, which GetBorder returns to ApplyToCell.
                m_lines[i] = CBorderLine{i, static_cast<int>(style), static_cast<int>(width),
                                         static_cast<COLORREF>(colour)};
            }
        }
    }
    m_nChange = 0;
}

void CBorderPageDlg::InitStored(int mask, const CBorderLine stored[kLineCount])
{
    m_nChange = -1;
    m_nMask = 0;
    for (CBorderLine& l : m_lines)
        l = CBorderLine();
    if (mask >= 1) {
        for (int bit = 0; bit < kLineCount; ++bit) {
            // Here the records are indexed by bit, not by line: bit 3 is flag 8, and the record's
            // own line field decides where it goes.
            const LONG flag = 1L << bit;
            if (!(mask & flag))
                continue;
            const CBorderLine& record = stored[bit];
            // A record with a line outside 0 to 7 is not placed, although its flag still enters
            // the mask.
            if (record.line >= 0 && record.line < kLineCount)
                m_lines[record.line] = record;
            m_nMask |= static_cast<int>(flag);
        }
    }
    m_nChange = 0;
}

void CBorderPageDlg::SetLine(int line, BOOL on)
{
    if (line < 0 || line >= kLineCount)
        return;
    if (!on) {
        m_nMask &= ~static_cast<int>(kLineFlags[line]);
        m_lines[line] = CBorderLine();
    } else {
        int style = 0, width = 1;
        // The pen style and width come from the style box entry currently chosen, and the colour
        // from m_crLine.
        CComboBoxLine::StyleToPen(m_nStyleIndex, &style, &width);
        m_lines[line] = CBorderLine{line, style, width, m_crLine};
        m_nMask |= static_cast<int>(kLineFlags[line]);
    }
    // Removing a line is a change as much as adding one.
    if (m_nChange >= 0)
        m_nChange = 1;
}

void CBorderPageDlg::Outer()
{
    for (int line = 0; line < 4; ++line)
        SetLine(line, TRUE);
}

void CBorderPageDlg::Clear()
{
    // Every line is turned off and the page is marked changed, even when no line was on.
    for (int line = 0; line < kLineCount; ++line)
        SetLine(line, FALSE);
}

CBorderLine CBorderPageDlg::GetBorder(int i) const
{
    if (i < 0 || i >= kLineCount)
        return CBorderLine();
    return m_lines[i];
}

void CBorderPageDlg::Store(CBorderLine stored[kLineCount]) const
{
    for (int bit = 0; bit < kLineCount; ++bit)
        stored[bit] = m_lines[LineOfFlag(1L << bit)];
}

BOOL CBorderPopupDlg::PickColour(COLORREF& colour)
{
    // Without a user interface this returns false and the colour is left as it is.
    return m_pUi != nullptr && m_pUi->PickColor(colour);
}
