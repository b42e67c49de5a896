/*
 * Shows the cell properties dialog and the standalone border popup as Win32 dialogs, editing a
 * model object supplied by the caller. The main dialog creates one child window per tab page
 * inside a tab control, and shows only the page whose tab is selected. Every page runs the same
 * window procedure, PageProc, which gets its Page record through WM_INITDIALOG and keeps it in
 * DWLP_USER. PageProc writes each user change straight into the model. The border page is also
 * reused inside the popup; there a null owner routes only border commands and drawing. The main
 * dialog's OK button commits through the model, and the popup's OK commits through Accept.
 * RegisterCellPropertiesWindow maps both dialog kinds to these windows.
 */
#include "designer/win32/dialogs/CellPropertiesWindow.h"

#include "designer/DesignerUi.h"
#include "designer/LineStyles.h"
#include "designer/dialogs/CellPropertiesDialog.h"
#include "designer/win32/BorderPreview.h"
#include "designer/win32/ColourPicker.h"
#include "designer/win32/DialogWindows.h"
#include "designer/win32/FontNameCombo.h"
#include "designer/win32/HoverButton.h"
#include "platform/MessageBox.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Control IDs on the main dialog template: the tab control, the OK button and the cancel button.
const int kTab = 1002;
const int kOk = 1129;
const int kCancel = 1130;
// Templates of the pages in tab order: data type, format, control, font, border.
const UINT kPageTemplates[CCellPropertiesDlg::kPageCount] = {133, 137, 135, 134, 138};
// The line buttons of the border page, by preview line.
const int kLineButtons[CBorderPageDlg::kLineCount] = {1025, 1028, 1027, 1026, 1035, 1036, 1032, 1033};
// Their pictures.
const UINT kLineBitmaps[CBorderPageDlg::kLineCount] = {252, 253, 254, 255, 273, 274, 275, 276};

class CCellPropertiesWindow;

// The state a page's window procedure reaches.
struct Page {
    // PageProc checks this for null to tell the popup from the tabbed dialog, and it skips every
    // model-based branch when it is null.
    CCellPropertiesWindow* owner = nullptr;  // null for the border popup
    CBorderPageDlg* border = nullptr;           // the border page's model
    IDesignerUi* ui = nullptr;
    // The position in kPageTemplates; PageProc switches on it, and the popup sets it to 4.
    int index = 0;
    // Set by PageProc on WM_INITDIALOG; ShowPage and OnMessage skip pages where it is still null.
    HWND hwnd = nullptr;
    // Owned by this page: replaced on every UpdateSample call and deleted on WM_DESTROY.
    HFONT sampleFont = nullptr;
    // "设置参数(&S)" on the format and control pages; the line buttons,
    // "外边框" and "清空" on the border page.
    CHoverButton buttons[10];
    // The colour button: the text colour (1013) of the font page, the line
    // colour (1030) of the border page.
    std::unique_ptr<CXColourPicker> colour;
    CBorderPreview preview;     // the border page's sample cell (1031)
    CFontNameCombo faces;       // the font page's names (1005) and scripts (1011)
    CFontNameCombo scripts;
};

// The tabbed dialog. Each m_pages entry is passed to its page window as the creation parameter, so
// the array must stay in place for as long as the page windows exist.
class CCellPropertiesWindow : public CDialogWindow {
public:
    explicit CCellPropertiesWindow(CCellPropertiesDlg& model) : CDialogWindow(kDlgCellProperties), m_model(model) {}
    CCellPropertiesDlg& Model() { return m_model; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;
    INT_PTR OnNotify(NMHDR* hdr) override;
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowPage(int index);

    CCellPropertiesDlg& m_model;
    Page m_pages[CCellPropertiesDlg::kPageCount];
};

// --- the pages ----------------------------------------------------------------------

void FillListBox(HWND list, const char* const* entries, int count, int selected)
{
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // Fills the list in entry order, so an entry's list index is the selection number that the
    // model stores.
    for (int i = 0; i < count; ++i)
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i]));
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// The scripts of a face (of every face for an empty one), each with its
// character set as item data; selects the one of `charset` (the only one
// when there is one).
void FillCharsets(Page& page, const CString& face, int charset)
{
    // The box is first filled for all character sets, and the selection is then matched against
    // each item's data. Example: a face with a single script keeps that script selected even when
    // `charset` names another one.
    CFontNameCombo& box = page.scripts;
    box.Fill(face, DEFAULT_CHARSET);
    if (!box.SelectData(charset) && ::SendMessageA(box.Hwnd(), CB_GETCOUNT, 0, 0) == 1)
        ::SendMessageA(box.Hwnd(), CB_SETCURSEL, 0, 0);
}

// If the text is not in the list, CB_FINDSTRINGEXACT returns CB_ERR (-1), and CB_SETCURSEL with -1
// clears the selection.
void SelectExact(HWND box, const CString& text)
{
    const LRESULT at = ::SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(text.GetString()));
    ::SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

// Builds the sample font from the model. Style 1 is bold, 2 is italic and 3 is both, matching the
// order of the style list. A preview size of zero or less falls back to 9 points.
void UpdateSample(Page& page)
{
    CFontPageDlg& font = page.owner->Model().m_font;
    LOGFONTA lf = {};
    lf.lfCharSet = static_cast<BYTE>(font.m_nCharset);
    lstrcpynA(lf.lfFaceName, font.m_strFace, LF_FACESIZE);
    lf.lfWeight = (font.m_nStyle == 1 || font.m_nStyle == 3) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (font.m_nStyle == 2 || font.m_nStyle == 3) ? 1 : 0;
    lf.lfHeight = PointSizeToHeight(font.PreviewPoints() > 0 ? font.PreviewPoints() : 9);
    lf.lfUnderline = font.m_nUnderline ? 1 : 0;
    lf.lfStrikeOut = font.m_nStrikeout ? 1 : 0;
    // The new font is handed to the sample before the old one is deleted, so the control never
    // keeps a deleted font.
    HFONT made = ::CreateFontIndirectA(&lf);
    ::SendDlgItemMessageA(page.hwnd, 1012, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (page.sampleFont != nullptr)
        ::DeleteObject(page.sampleFont);
    page.sampleFont = made;
    ::InvalidateRect(::GetDlgItem(page.hwnd, 1012), nullptr, TRUE);
    ::InvalidateRect(::GetDlgItem(page.hwnd, 1013), nullptr, TRUE);
}

// Reads the edit text of a combo box; anything longer than 255 characters is cut off.
CString BoxText(HWND box)
{
    char text[256] = {0};
    ::GetWindowTextA(box, text, sizeof text);
    return CString(text);
}

// Returns an empty string when nothing is selected. The buffer gets one extra byte for the
// terminator, and a negative length is clamped to zero.
CString SelectedText(HWND box)
{
    const LRESULT at = ::SendMessageA(box, CB_GETCURSEL, 0, 0);
    if (at < 0)
        return CString();
    const LRESULT n = ::SendMessageA(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0);
    std::vector<char> text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    ::SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
    return CString(text.data());
}

// The face list is filled for every character set. The script list starts out filled for all
// faces, so the stored charset can be selected before the user picks a face.
void InitFontPage(Page& page)
{
    CFontPageDlg& font = page.owner->Model().m_font;
    HWND hwnd = page.hwnd;
    page.faces.Attach(1005, hwnd);
    page.faces.SetMode(CFontNameList::kFaces);
    page.faces.Fill(CString(), DEFAULT_CHARSET);
    page.scripts.Attach(1011, hwnd);
    page.scripts.SetMode(CFontNameList::kScripts);
    HWND names = page.faces.Hwnd();
    for (const char* s : CFontPageDlg::kStyles)
        ::SendDlgItemMessageA(hwnd, 1006, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    for (const char* s : CFontPageDlg::kSizes)
        ::SendDlgItemMessageA(hwnd, 1007, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // The size is written as text after the list search, so a typed size that is not in the list
    // still appears in the box.
    SelectExact(names, font.m_strFace);
    ::SendDlgItemMessageA(hwnd, 1006, CB_SETCURSEL, static_cast<WPARAM>(font.m_nStyle), 0);
    SelectExact(::GetDlgItem(hwnd, 1007), font.m_strSize);
    ::SetDlgItemTextA(hwnd, 1007, font.m_strSize);
    FillCharsets(page, CString(), font.m_nCharset);
    ::CheckDlgButton(hwnd, 1008, font.m_nUnderline ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hwnd, 1009, font.m_nStrikeout ? BST_CHECKED : BST_UNCHECKED);
    UpdateSample(page);
}

// Copies one control change into the font model and refreshes the sample. Unknown IDs return
// before the refresh.
void FontPageCommand(Page& page, UINT id, UINT code)
{
    CFontPageDlg& font = page.owner->Model().m_font;
    HWND hwnd = page.hwnd;
    switch (id) {
    case 1005:
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
            HWND box = ::GetDlgItem(hwnd, 1005);
            // Typing counts only when the text exactly matches a listed face that is not already
            // selected. Example: typing part of a name returns here and leaves the model
            // unchanged.
            if (code == CBN_EDITCHANGE) {
                const CString typed = BoxText(box);
                const LRESULT at = ::SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(typed.GetString()));
                if (at < 0 || SelectedText(box) == typed)
                    return;
                ::SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
            }
            font.m_strFace = SelectedText(box);
            // The scripts depend on the face, so the list is rebuilt, keeping the current charset
            // if the new face offers it.
            FillCharsets(page, font.m_strFace, font.m_nCharset);
            if (::SendDlgItemMessageA(hwnd, 1006, CB_GETCURSEL, 0, 0) < 0) {
                ::SendDlgItemMessageA(hwnd, 1006, CB_SETCURSEL, 0, 0);
                font.m_nStyle = 0;
            }
            // A face chosen with no size set gets the fourth size entry and "11" in the model.
            if (font.m_strSize.IsEmpty()) {
                ::SendDlgItemMessageA(hwnd, 1007, CB_SETCURSEL, 3, 0);
                font.m_strSize = "11";
            }
        }
        break;
    case 1006:
        if (code == CBN_SELCHANGE)
            font.m_nStyle = static_cast<int>(::SendDlgItemMessageA(hwnd, 1006, CB_GETCURSEL, 0, 0));
        break;
    case 1007:
        if (code == CBN_SELCHANGE)
            font.m_strSize = SelectedText(::GetDlgItem(hwnd, 1007));
        else if (code == CBN_EDITCHANGE)
            font.m_strSize = BoxText(::GetDlgItem(hwnd, 1007));
        break;
    case 1011:
        if (code == CBN_SELCHANGE) {
            const LRESULT at = ::SendDlgItemMessageA(hwnd, 1011, CB_GETCURSEL, 0, 0);
            // With no script selected, the charset falls back to 1; otherwise it is read from the
            // item data that FillCharsets stored.
            font.m_nCharset = at < 0 ? 1 : static_cast<int>(::SendDlgItemMessageA(hwnd, 1011, CB_GETITEMDATA, at, 0));
        }
        break;
    // The check boxes are read on any notification, not only on clicks.
    case 1008:
        font.m_nUnderline = ::IsDlgButtonChecked(hwnd, 1008) == BST_CHECKED ? 1 : 0;
        break;
    case 1009:
        font.m_nStrikeout = ::IsDlgButtonChecked(hwnd, 1009) == BST_CHECKED ? 1 : 0;
        break;
    default:
        return;
    }
    UpdateSample(page);
}

// Copies the model into the UI: the checked state of each line button and each preview line. A
// negative line value is passed to the preview as -1.
void SyncBorderButtons(Page& page)
{
    CBorderPageDlg& border = *page.border;
    for (int line = 0; line < CBorderPageDlg::kLineCount; ++line) {
        ::CheckDlgButton(page.hwnd, kLineButtons[line], border.IsChecked(line) ? BST_CHECKED : BST_UNCHECKED);
        const CBorderLine l = border.GetBorder(line);
        if (l.line >= 0)
            page.preview.SetBorderLine(line, l.line, l.style, l.width, l.colour);
        else
            page.preview.SetBorderLine(line, -1, l.style, l.width, l.colour);
    }
    page.preview.Redraw();
}

// Each line-style entry has empty text; its item data is the style index, which DrawStyleItem
// turns into a pen.
void InitBorderPage(Page& page)
{
    page.preview.SubclassDlgItem(1031, page.hwnd);
    HWND box = ::GetDlgItem(page.hwnd, 1029);
    for (int i = 0; i < kLineStyleCount; ++i) {
        const LRESULT at = ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
        ::SendMessageA(box, CB_SETITEMDATA, static_cast<WPARAM>(at), i);
    }
    ::SendMessageA(box, CB_SETCURSEL, 0, 0);
    SyncBorderButtons(page);
}

// The style combo only records its index. Every other control acts on BN_CLICKED: 1195 calls
// Outer, 1196 calls Clear, and a line button sets its line from its own checked state. After any
// change the buttons and preview are synced from the model again.
void BorderPageCommand(Page& page, UINT id, UINT code)
{
    CBorderPageDlg& border = *page.border;
    if (id == 1029 && code == CBN_SELCHANGE) {
        border.m_nStyleIndex = static_cast<int>(::SendDlgItemMessageA(page.hwnd, 1029, CB_GETCURSEL, 0, 0));
        return;
    }
    if (code != BN_CLICKED)
        return;
    if (id == 1195) {
        border.Outer();
    } else if (id == 1196) {
        border.Clear();
    } else {
        for (int line = 0; line < CBorderPageDlg::kLineCount; ++line)
            if (static_cast<int>(id) == kLineButtons[line])
                border.SetLine(line, ::IsDlgButtonChecked(page.hwnd, id) == BST_CHECKED);
    }
    SyncBorderButtons(page);
}

// Pen widths of zero or less are drawn one pixel wide. The old object is selected back in before
// the pen is deleted, so the DC never holds a deleted pen.
void DrawPen(HDC dc, const CBorderLine& l, int x1, int y1, int x2, int y2)
{
    HPEN pen = ::CreatePen(l.style, l.width > 0 ? l.width : 1, l.colour);
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

// One entry of the line-style box: its line across the item on the window
// colour; the chosen entry in the list framed in red.
void DrawStyleItem(const DRAWITEMSTRUCT* di)
{
    ::SetBkMode(di->hDC, TRANSPARENT);
    ::FillRect(di->hDC, &di->rcItem, ::GetSysColorBrush(COLOR_WINDOW));
    ::SetTextColor(di->hDC, ::GetSysColor(COLOR_WINDOWTEXT));
    // The frame is drawn only for a selected item whose rectangle starts at x 0.
    if ((di->itemState & ODS_SELECTED) != 0 && di->rcItem.left == 0) {
        const CBorderLine frame{0, PS_SOLID, 1, RGB(255, 0, 0)};
        const int l = di->rcItem.left + 2, t = di->rcItem.top, r = di->rcItem.right - 1, b = di->rcItem.bottom - 1;
        DrawPen(di->hDC, frame, l, t, r, t);
        DrawPen(di->hDC, frame, l, b, r, b);
        DrawPen(di->hDC, frame, l, t, l, b);
        // LineTo leaves out its last pixel, so the right edge runs to b + 1 to close the
        // bottom-right corner.
        DrawPen(di->hDC, frame, r, t, r, b + 1);
    }
    CBorderLine l;
    // Item -1 (an empty box or no selection) and styles that StyleToPen rejects get no line.
    if (di->itemID == static_cast<UINT>(-1) ||
        !CComboBoxLine::StyleToPen(static_cast<int>(di->itemData), &l.style, &l.width))
        return;
    const int y = (di->rcItem.top + di->rcItem.bottom) / 2;
    DrawPen(di->hDC, l, di->rcItem.left + 4, y, di->rcItem.right - 4, y);
}

INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_INITDIALOG carries the Page pointer from CreateDialogParamA. Messages that arrive before
    // it find DWLP_USER still zero and return FALSE below.
    if (message == WM_INITDIALOG) {
        auto* page = reinterpret_cast<Page*>(lParam);
        ::SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        page->hwnd = hwnd;
        // Pages 1 and 2 (format and control) share button 1193 in buttons[0].
        if (page->index == 1 || page->index == 2) {
            page->buttons[0].SubclassDlgItem(1193, hwnd);
            page->buttons[0].SetBitmap(272, RGB(255, 255, 255));
            page->buttons[0].SetImageAlign(4);
            page->buttons[0].SetTextAlign(DT_RIGHT | DT_VCENTER);
        }
        // buttons[0..7] are the line buttons in kLineButtons order; buttons[8] and [9] are the
        // 1195 and 1196 buttons.
        if (page->index == 4) {
            for (int line = 0; line < CBorderPageDlg::kLineCount; ++line) {
                page->buttons[line].SubclassDlgItem(kLineButtons[line], hwnd);
                page->buttons[line].SetBitmap(kLineBitmaps[line], RGB(192, 192, 192));
                page->buttons[line].SetImageAlign(5);
            }
            page->buttons[0].SetTooltipText(CString("设置上边框"));
            const int framed[2][2] = {{1195, 278}, {1196, 277}};
            for (int i = 0; i < 2; ++i) {
                CHoverButton& b = page->buttons[8 + i];
                b.SubclassDlgItem(framed[i][0], hwnd);
                b.SetBitmap(framed[i][1], RGB(192, 192, 192));
                b.SetImageAlign(1);
                b.SetTextAlign(DT_CENTER | DT_BOTTOM);
            }
        }
        if (page->index == 3 || page->index == 4) {
            // The font page's text colour uses picker 1013, and the border page's line colour uses
            // picker 1030.
            const UINT id = page->index == 3 ? 1013 : 1030;
            page->colour = std::make_unique<CXColourPicker>();
            // If subclassing fails, the picker is freed, so later code sees a null colour pointer.
            if (page->colour->SubclassDlgItem(id, hwnd))
                page->colour->SetColour(page->index == 3 ? page->owner->Model().m_font.m_crText
                                                         : page->border->m_crLine);
            else
                page->colour.reset();
        }
        // The popup has no owner model, so only the border controls are set up, from page->border.
        if (page->owner == nullptr) {
            InitBorderPage(*page);
            // Returning FALSE lets the dialog manager leave the focus alone.
            return FALSE;
        }
        CCellPropertiesDlg& m = page->owner->Model();
        switch (page->index) {
        case 0:
            ::CheckDlgButton(hwnd, 1003, m.m_dataType.m_nType == 0 ? BST_CHECKED : BST_UNCHECKED);
            ::CheckDlgButton(hwnd, 1004, m.m_dataType.m_nType == 1 ? BST_CHECKED : BST_UNCHECKED);
            break;
        case 1:
            FillListBox(::GetDlgItem(hwnd, 1194), CFormatPageDlg::kEntries, CFormatPageDlg::kTypeCount,
                        m.m_format.m_nSelected);
            break;
        case 2:
            FillListBox(::GetDlgItem(hwnd, 1192), CControlPageDlg::kEntries, CControlPageDlg::kTypeCount,
                        m.m_control.m_nSelected);
            ::EnableWindow(::GetDlgItem(hwnd, 1193), m.m_control.CanSetParameters());
            break;
        case 3:
            InitFontPage(*page);
            break;
        case 4:
            InitBorderPage(*page);
            break;
        default:
            break;
        }
        return FALSE;
    }
    auto* page = reinterpret_cast<Page*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    if (page == nullptr)
        return FALSE;
    // The picker reports its own control ID in lParam, which decides whether the line colour or
    // the text colour changes.
    if (message == CPN_SELCHANGE) {
        // The colour button took another colour.
        const COLORREF colour = static_cast<COLORREF>(wParam);
        if (lParam == 1030) {
            page->border->m_crLine = colour;
        } else if (lParam == 1013 && page->owner != nullptr) {
            page->owner->Model().m_font.m_crText = colour;
            UpdateSample(*page);
        }
        return TRUE;
    }
    // In the popup, every command goes to the border handler, whatever its page index.
    if (page->owner == nullptr && message == WM_COMMAND) {
        BorderPageCommand(*page, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    // The popup needs nothing else from this procedure except owner-drawing of its buttons and
    // style list.
    if (page->owner == nullptr && message != WM_DRAWITEM && message != WM_MEASUREITEM)
        return FALSE;
    CCellPropertiesDlg* model = page->owner != nullptr ? &page->owner->Model() : nullptr;
    switch (message) {
    case WM_COMMAND: {
        // Reached only with an owner, because popup commands have already returned above.
        CCellPropertiesDlg& m = *model;
        const UINT id = LOWORD(wParam), code = HIWORD(wParam);
        switch (page->index) {
        case 0:
            if (code == BN_CLICKED && (id == 1003 || id == 1004))
                m.m_dataType.m_nType = id == 1003 ? 0 : 1;
            break;
        case 1:
            if (id == 1194 && code == LBN_SELCHANGE)
                m.m_format.m_nSelected = static_cast<int>(::SendDlgItemMessageA(hwnd, 1194, LB_GETCURSEL, 0, 0));
            else if (id == 1193 && code == BN_CLICKED)
                m.SetFormatParameters();
            break;
        case 2:
            if (id == 1192 && code == LBN_SELCHANGE) {
                m.m_control.m_nSelected = static_cast<int>(::SendDlgItemMessageA(hwnd, 1192, LB_GETCURSEL, 0, 0));
                ::EnableWindow(::GetDlgItem(hwnd, 1193), m.m_control.CanSetParameters());
            } else if (id == 1193 && code == BN_CLICKED) {
                m.SetControlParameters();
            }
            break;
        case 3:
            FontPageCommand(*page, id, code);
            break;
        case 4:
            BorderPageCommand(*page, id, code);
            break;
        default:
            break;
        }
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // Hover buttons draw themselves; the empty branch only marks the message as handled.
        if (CHoverButton::DrawItem(di))
            ;

        else if (di->CtlID == 1029)
            DrawStyleItem(di);
        else
            return FALSE;
        ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (mi->CtlID != 1029)
            return FALSE;
        // Fixed height, in pixels, for every entry of the line-style box.
        mi->itemHeight = 20;
        ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        // Colours the font sample (1012) with the chosen text colour on the button face. For
        // WM_CTLCOLOR messages, a dialog procedure returns the brush directly.
        if (model != nullptr && reinterpret_cast<HWND>(lParam) == ::GetDlgItem(hwnd, 1012)) {
            ::SetTextColor(reinterpret_cast<HDC>(wParam), model->m_font.m_crText);
            ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        return FALSE;
    case WM_DESTROY:
        // Frees the last font that UpdateSample made; the sample control is being destroyed with
        // the page.
        if (page->sampleFont != nullptr) {
            ::DeleteObject(page->sampleFont);
            page->sampleFont = nullptr;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// --- the dialog ---------------------------------------------------------------------

BOOL CCellPropertiesWindow::OnInitDialog()
{
    // Tabs are inserted in page order, so the tab index reported by TCM_GETCURSEL is the m_pages
    // index.
    HWND tab = Item(kTab);
    for (int i = 0; i < CCellPropertiesDlg::kPageCount; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(CCellPropertiesDlg::kTabs[i]);
        ::SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    RECT rc;
    ::GetClientRect(tab, &rc);
    // Insets the page area inside the tab control's client rectangle: 10 pixels at the sides and
    // bottom, and 30 at the top to clear the tab row.
    rc.left += 10;
    rc.top += 30;
    rc.right -= 10;
    rc.bottom -= 10;
    for (int i = 0; i < CCellPropertiesDlg::kPageCount; ++i) {
        // All fields are set before CreateDialogParamA, because PageProc reads them during
        // WM_INITDIALOG, before the call returns.
        m_pages[i].owner = this;
        m_pages[i].index = i;
        m_pages[i].border = &m_model.m_border;
        m_pages[i].ui = &m_model.Ui();
        // The pages are children of the tab control, so their commands reach PageProc and not this
        // window's OnCommand.
        HWND page = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kPageTemplates[i]), tab, PageProc,
                                         reinterpret_cast<LPARAM>(&m_pages[i]));
        if (page != nullptr)
            ::MoveWindow(page, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
    }
    // Only the first page is visible when the dialog opens.
    ShowPage(0);
    return TRUE;
}

void CCellPropertiesWindow::ShowPage(int index)
{
    // Shows the page at `index` and hides all the others. An out-of-range index hides every page.
    for (int i = 0; i < CCellPropertiesDlg::kPageCount; ++i)
        if (m_pages[i].hwnd != nullptr)
            ::ShowWindow(m_pages[i].hwnd, i == index ? SW_SHOW : SW_HIDE);
}

INT_PTR CCellPropertiesWindow::OnNotify(NMHDR* hdr)
{
    // Only a selection change in the tab control switches pages.
    if (hdr != nullptr && hdr->idFrom == kTab && hdr->code == TCN_SELCHANGE)
        ShowPage(static_cast<int>(::SendMessageA(Item(kTab), TCM_GETCURSEL, 0, 0)));
    return 0;
}

BOOL CCellPropertiesWindow::OnCommand(UINT id, UINT code, HWND control)
{
    // Only this button commits: the model's OnOK runs before the dialog closes with IDOK.
    if (id == kOk && code == BN_CLICKED) {
        m_model.OnOK();
        EndDialog(IDOK);
        return TRUE;
    }
    // The cancel button, Escape and the close box all end the dialog without committing.
    if (id == kCancel || id == IDCANCEL) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (id == IDOK)
        return TRUE;  // Enter in a page does not close the dialog
    return CDialogWindow::OnCommand(id, code, control);
}

INT_PTR CCellPropertiesWindow::OnMessage(UINT message, WPARAM, LPARAM)
{
    // Destroys the page windows explicitly and clears their handles, so ShowPage no longer reaches
    // them.
    if (message == WM_DESTROY)
        for (Page& p : m_pages)
            if (p.hwnd != nullptr) {
                ::DestroyWindow(p.hwnd);
                p.hwnd = nullptr;
            }
    return FALSE;
}

// The border page on its own (template 281): the binding dialogs' popup.
class CBorderPopupWindow : public CDialogWindow {
public:
    explicit CBorderPopupWindow(CBorderPopupDlg& model) : CDialogWindow(kDlgBorderPopup), m_model(model) {}

protected:
    // The popup's template has a frame control, 1031, that only marks where the border page goes.
    // Its rectangle is read in screen coordinates and mapped to this window's client area. Then
    // the frame is destroyed and the border page template 138 is created in its place.
    // m_page.owner stays null, so PageProc handles this page as the popup.
    BOOL OnInitDialog() override
    {
        m_page.border = &m_model.m_page;
        m_page.ui = &m_ui;
        m_page.index = 4;
        HWND frame = Item(1031);
        RECT rc;
        ::GetWindowRect(frame, &rc);
        ::MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&rc), 2);
        ::DestroyWindow(frame);
        HWND page = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(138), Hwnd(), PageProc,
                                         reinterpret_cast<LPARAM>(&m_page));
        if (page != nullptr) {
            ::MoveWindow(page, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
            ::ShowWindow(page, SW_SHOW);
        }
        return TRUE;
    }
    // Commits the border edits through Accept before the dialog closes.
    void OnOK() override
    {
        m_model.Accept();
        EndDialog(IDOK);
    }

private:
    // The IDesignerUi given to the popup's page. Only MessageBox and PickColor do anything:
    // MessageBox is shown over this window, and PickColor goes to the model. Pasting is refused,
    // and the other calls do nothing or return an empty string.
    class PopupUi : public IDesignerUi {
    public:
        explicit PopupUi(CBorderPopupWindow& w) : m_w(w) {}
        int MessageBox(const CString& text, const CString& caption, UINT type) override
        {
            return PlatformMessageBox(m_w.Hwnd(), text, caption, type);
        }
        bool CanPaste() override { return false; }
        void SelectFontName(const CString&) override {}
        void SelectFontSize(const CString&) override {}
        void SelectFirstInsertReferences() override {}
        CString AskSavePath(const CString&) override { return CString(); }
        BOOL PickColor(COLORREF& color) override { return m_w.m_model.PickColour(color); }

    private:
        CBorderPopupWindow& m_w;
    };

    CBorderPopupDlg& m_model;
    // Declared after m_model and before m_page, so it exists by the time OnInitDialog gives it to
    // the page.
    PopupUi m_ui{*this};
    Page m_page;
};

}  // namespace

void RegisterCellPropertiesWindow()
{
    // A base dialog of the wrong type is answered with IDCANCEL without opening a window. Any
    // DoModal result other than IDOK is reported as IDCANCEL.
    RegisterDialogWindow(kDlgCellProperties, [](HWND owner, CDesignerDialog& base) {
        auto* model = dynamic_cast<CCellPropertiesDlg*>(&base);
        if (model == nullptr)
            return IDCANCEL;
        CCellPropertiesWindow window(*model);
        return window.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
    });
    RegisterDialogWindow(kDlgBorderPopup, [](HWND owner, CDesignerDialog& base) {
        auto* model = dynamic_cast<CBorderPopupDlg*>(&base);
        if (model == nullptr)
            return IDCANCEL;
        // Begin runs before the popup window exists, so OnInitDialog sees the model after Begin
        // has set it up.
        model->Begin();
        CBorderPopupWindow window(*model);
        return window.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
    });
}
