/*
 * Connects dialog controls to model fields through a list of bindings, each pairing a control id
 * with a typed pointer. OnInitDialog records the window handle, subclasses the colour buttons,
 * writes every field into its control, attaches the spins and runs the onInit and onUpdate hooks.
 * OnCommand and OnMessage handle colour clicks, hook commands and owner drawing. OnOK reads every
 * control back, runs onRead, and then lets the model accept or refuse. CDialogUi makes the
 * dialog's own window the owner of message boxes and nested dialogs. It reads that window through
 * a pointer, so it sees the handle once it is set.
 */
#include "designer/win32/dialogs/BoundDialogWindow.h"

#include "designer/dialogs/AttributeDialog.h"
#include "platform/MessageBox.h"

#include <commdlg.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int CDialogUi::MessageBox(const CString& text, const CString& caption, UINT type)
{
    // m_owner points at the dialog's handle slot, so the owner is whatever handle is stored there
    // at call time; it is null before OnInitDialog.
    return PlatformMessageBox(*m_owner, text, caption, type);
}

int CDialogUi::DoModal(CDesignerDialog& dialog)
{
    return RunDialogWindow(*m_owner, dialog);
}

BOOL CDialogUi::PickColor(COLORREF& color)
{
    // Static, so the custom colours the user defines stay across every colour pick in the process.
    static COLORREF custom[16] = {};
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = *m_owner;
    cc.rgbResult = color;
    cc.lpCustColors = custom;
    // CC_RGBINIT opens the dialog on the passed colour; CC_FULLOPEN shows the custom-colour part
    // at once.
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    // On cancel or failure, color is left untouched and FALSE comes back.
    if (!::ChooseColorA(&cc))
        return FALSE;
    color = cc.rgbResult;
    return TRUE;
}

// m_model is null when the model is not a CAttributeDialog; OnOK then skips the Accept step.
CBoundDialogWindow::CBoundDialogWindow(UINT resourceId, CDesignerDialog* model)
    : CDialogWindow(resourceId), m_model(dynamic_cast<CAttributeDialog*>(model))
{
}

// Each Bind call only records the pairing; no control is touched until WriteFields runs from
// OnInitDialog. The pointer is stored untyped and cast back by kind, so it must point at the type
// its Bind method names and must outlive the dialog.
void CBoundDialogWindow::BindText(int id, CString* field)
{
    m_bindings.push_back({id, Kind::Text, field, {}});
}
void CBoundDialogWindow::BindInt(int id, int* field)
{
    m_bindings.push_back({id, Kind::Int, field, {}});
}
void CBoundDialogWindow::BindLong(int id, LONG* field)
{
    m_bindings.push_back({id, Kind::Long, field, {}});
}
void CBoundDialogWindow::BindDouble(int id, double* field)
{
    m_bindings.push_back({id, Kind::Double, field, {}});
}
void CBoundDialogWindow::BindCheck(int id, int* field)
{
    m_bindings.push_back({id, Kind::Check, field, {}});
}
void CBoundDialogWindow::BindBool(int id, BOOL* field)
{
    m_bindings.push_back({id, Kind::Bool, field, {}});
}
void CBoundDialogWindow::BindList(int id, int* field, const std::vector<CString>& entries)
{
    m_bindings.push_back({id, Kind::List, field, entries});
}
void CBoundDialogWindow::BindColour(int id, COLORREF* field, BOOL* picked)
{
    m_bindings.push_back({id, Kind::Colour, field, {}});
    // Set after the push, because the braced initialiser fills only the first four members.
    m_bindings.back().pickedField = picked;
}

void CBoundDialogWindow::BindSpin(int spinId, int buddyId, double min, double max, double step, int decimals)
{
    // Spins are attached in OnInitDialog after the fields were written; decimals is passed on
    // unchanged to AttachSpin.
    m_spinBindings.push_back({spinId, buddyId, min, max, step, decimals});
}

void CBoundDialogWindow::Enable(int id, bool on)
{
    ::EnableWindow(Item(id), on ? TRUE : FALSE);
    // A spin follows its buddy: disabling field 1068 also disables every spin whose buddyId is
    // 1068.
    for (const SpinBinding& s : m_spinBindings)
        if (s.buddyId == id)
            ::EnableWindow(Item(s.spinId), on ? TRUE : FALSE);
}

CXColourPicker* CBoundDialogWindow::ColourButton(int id)
{
    // This is also null for a colour field whose button could not be subclassed, and for any field
    // before OnInitDialog created the pickers.
    for (Binding& b : m_bindings)
        if (b.kind == Kind::Colour && b.id == id)
            return b.picker.get();
    return nullptr;
}

void CBoundDialogWindow::FillList(int id, const std::vector<CString>& entries, int selected)
{
    HWND box = Item(id);
    ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
    for (const CString& e : entries)
        ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.GetString()));
    ::SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void CBoundDialogWindow::WriteFields()
{
    for (Binding& b : m_bindings) {
        switch (b.kind) {
        case Kind::Text:
            SetItemText(b.id, *static_cast<CString*>(b.field));
            break;
        case Kind::Int:
            ::SetDlgItemInt(Hwnd(), b.id, static_cast<UINT>(*static_cast<int*>(b.field)), TRUE);
            break;
        case Kind::Long:
            ::SetDlgItemInt(Hwnd(), b.id, static_cast<UINT>(*static_cast<LONG*>(b.field)), TRUE);
            break;
        case Kind::Double: {
            char text[64];
            // %g keeps six significant digits, so 3.14159265 shows as 3.14159, and that shortened
            // value is what ReadFields stores on OK.
            std::snprintf(text, sizeof text, "%g", *static_cast<double*>(b.field));
            SetItemText(b.id, CString(text));
            break;
        }
        case Kind::Check:
            SetCheck(b.id, *static_cast<int*>(b.field) ? BST_CHECKED : BST_UNCHECKED);
            break;
        case Kind::Bool:
            SetCheck(b.id, *static_cast<BOOL*>(b.field) ? BST_CHECKED : BST_UNCHECKED);
            break;
        case Kind::List:
            FillList(b.id, b.entries, *static_cast<int*>(b.field));
            break;
        case Kind::Colour:
            // The model colour is copied into the binding, so the fallback button can paint and
            // pick from it.
            b.colour = *static_cast<COLORREF*>(b.field);
            if (b.picker != nullptr)
                b.picker->SetColour(b.colour);
            ::InvalidateRect(Item(b.id), nullptr, TRUE);
            break;
        }
    }
}

// Fields are written in binding order and the loop stops at the first bad number, so fields bound
// before it already hold their new values when FALSE comes back.
BOOL CBoundDialogWindow::ReadFields()
{
    for (Binding& b : m_bindings) {
        switch (b.kind) {
        case Kind::Text:
            *static_cast<CString*>(b.field) = GetItemText(b.id);
            break;
        case Kind::Int:
        case Kind::Long: {
            const CString text = GetItemText(b.id);
            char* end = nullptr;
            errno = 0;
            const long value = std::strtol(text, &end, 10);
            // Rejected cases: empty text; trailing characters ("12a" leaves end at 'a'); an
            // overflow of long; any value outside -2147483648..2147483647.
            if (text.IsEmpty() || end == nullptr || *end != '\0' || errno == ERANGE || value > 0x7fffffffL ||
                value < -0x7fffffffL - 1) {
                PlatformMessageBox(Hwnd(), "请输入一个整数。", "提示", MB_OK | MB_ICONEXCLAMATION);
                ::SetFocus(Item(b.id));
                return FALSE;
            }
            if (b.kind == Kind::Int)
                *static_cast<int*>(b.field) = static_cast<int>(value);
            else
                *static_cast<LONG*>(b.field) = static_cast<LONG>(value);
            break;
        }
        case Kind::Double: {
            const CString text = GetItemText(b.id);
            char* end = nullptr;
            const double value = std::strtod(text, &end);
            // strtod accepts forms such as 1e3, but "1e999" overflows to infinity and is refused
            // by the isfinite test, as are "inf" and "nan".
            if (text.IsEmpty() || end == nullptr || *end != '\0' || !std::isfinite(value)) {
                PlatformMessageBox(Hwnd(), "请输入一个数值。", "提示", MB_OK | MB_ICONEXCLAMATION);
                ::SetFocus(Item(b.id));
                return FALSE;
            }
            *static_cast<double*>(b.field) = value;
            break;
        }
        case Kind::Check:
            *static_cast<int*>(b.field) = GetCheck(b.id) == BST_CHECKED ? 1 : 0;
            break;
        case Kind::Bool:
            *static_cast<BOOL*>(b.field) = GetCheck(b.id) == BST_CHECKED ? TRUE : FALSE;
            break;
        case Kind::List:
            *static_cast<int*>(b.field) = static_cast<int>(::SendMessageA(Item(b.id), CB_GETCURSEL, 0, 0));
            break;
        case Kind::Colour:
            // With a picker, the button owns the colour; without one, b.colour holds the last
            // ChooseColor result.
            if (b.picker != nullptr)
                b.colour = b.picker->GetColour();
            *static_cast<COLORREF*>(b.field) = b.colour;
            if (b.pickedField != nullptr)
                *b.pickedField = b.picked ? TRUE : FALSE;
            break;
        }
    }
    return TRUE;
}

BOOL CBoundDialogWindow::OnInitDialog()
{
    // Set before any hook runs, so message boxes and nested dialogs opened from onInit get this
    // window as owner.
    m_self = Hwnd();
    for (Binding& b : m_bindings) {
        if (b.kind != Kind::Colour)
            continue;
        b.picker = std::make_unique<CXColourPicker>();
        // If subclassing fails, the picker is dropped and the button falls back to owner drawing
        // in OnMessage and to ChooseColor in OnCommand.
        if (!b.picker->SubclassDlgItem(static_cast<UINT>(b.id), Hwnd()))
            b.picker.reset();
    }
    // Written after the pickers exist, so SetColour reaches them, and before onInit, so hooks see
    // the bound values and may overwrite them.
    WriteFields();
    for (const SpinBinding& b : m_spinBindings)
        AttachSpin(b.spinId, b.buddyId, b.min, b.max, b.step, b.decimals);
    if (onInit)
        onInit(*this);
    // Runs last, so the enabling rules see fully filled controls.
    if (onUpdate)
        onUpdate(*this);
    return TRUE;
}

BOOL CBoundDialogWindow::OnCommand(UINT id, UINT code, HWND control)
{
    for (Binding& b : m_bindings) {
        // Only fallback colour buttons are handled here; a subclassed picker handles its own
        // clicks.
        if (b.kind == Kind::Colour && b.picker == nullptr && static_cast<UINT>(b.id) == id && code == BN_CLICKED) {
            COLORREF colour = b.colour;
            // Cancelling ChooseColor still consumes the click but leaves both colour and picked
            // unchanged.
            if (m_ui.PickColor(colour)) {
                b.colour = colour;
                b.picked = true;
                ::InvalidateRect(Item(b.id), nullptr, TRUE);
            }
            return TRUE;
        }
    }
    // IDOK and IDCANCEL always reach the base class, so a hook cannot swallow them; a hook that
    // answers TRUE also triggers onUpdate.
    if (id != IDOK && id != IDCANCEL && onCommand && onCommand(*this, id, code)) {
        if (onUpdate)
            onUpdate(*this);
        return TRUE;
    }
    const BOOL handled = CDialogWindow::OnCommand(id, code, control);
    // Unhandled clicks and selection changes, such as toggling a bound check box, rerun onUpdate
    // so dependent controls follow.
    if (!handled && onUpdate && (code == BN_CLICKED || code == CBN_SELCHANGE))
        onUpdate(*this);
    return handled;
}

INT_PTR CBoundDialogWindow::OnMessage(UINT message, WPARAM, LPARAM lParam)
{
    // lParam carries the picker's control id; FALSE lets the message continue to default handling.
    if (message == CPN_SELENDOK) {   // a colour button's palette: a colour was picked
        for (Binding& b : m_bindings)
            if (b.kind == Kind::Colour && b.id == static_cast<int>(lParam))
                b.picked = true;
        return FALSE;
    }
    if (message != WM_DRAWITEM)
        return FALSE;
    auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    for (const Binding& b : m_bindings) {
        // Only fallback colour buttons are drawn here; any other owner-drawn control falls through
        // to FALSE.
        if (b.kind != Kind::Colour || b.picker != nullptr || di == nullptr || static_cast<int>(di->CtlID) != b.id)
            continue;
        RECT rc = di->rcItem;
        ::DrawEdge(di->hDC, &rc, (di->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
        ::InflateRect(&rc, -2, -2);
        // A disabled button is filled with the button face colour and framed in grey instead of
        // showing its colour.
        const bool enabled = (di->itemState & ODS_DISABLED) == 0;
        // The brush is created for each paint and deleted right after FillRect; the stock frame
        // brush is never deleted.
        HBRUSH brush = ::CreateSolidBrush(enabled ? b.colour : ::GetSysColor(COLOR_BTNFACE));
        ::FillRect(di->hDC, &rc, brush);
        ::DeleteObject(brush);
        ::FrameRect(di->hDC, &rc, static_cast<HBRUSH>(::GetStockObject(enabled ? BLACK_BRUSH : GRAY_BRUSH)));
        if (di->itemState & ODS_FOCUS) {
            ::InflateRect(&rc, -2, -2);
            ::DrawFocusRect(di->hDC, &rc);
        }
        ::SetWindowLongPtrA(Hwnd(), DWLP_MSGRESULT, TRUE);
        // The dialog's answer to WM_DRAWITEM goes through DWLP_MSGRESULT, and returning TRUE marks
        // the message handled.
        return TRUE;
    }
    return FALSE;
}

void CBoundDialogWindow::OnOK()
{
    // A bad number keeps the dialog open; ReadFields has already shown the message and set the
    // focus.
    if (!ReadFields())
        return;
    if (onRead)
        onRead(*this);
    // On refusal the dialog stays open with the focus on the control the model names; a FocusField
    // of 0 means none.
    if (m_model != nullptr && !m_model->Accept(m_ui)) {
        if (m_model->FocusField() != 0)
            ::SetFocus(Item(m_model->FocusField()));
        return;
    }
    EndDialog(IDOK);
}
