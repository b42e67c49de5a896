// Windows of the dialogs of the editing commands: the size and count
// dialogs, the row-tree properties and the formula dialogs.
#include "designer/win32/ColourPicker.h"
#include "designer/win32/DialogWindows.h"

#include "designer/DesignerUi.h"
#include "designer/dialogs/FormulaDialogs.h"
#include "designer/dialogs/SizeDialogs.h"
#include "platform/MessageBox.h"

#include <commctrl.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Message boxes over the dialog itself.
class CDialogMessages : public IDesignerUi {
public:
    explicit CDialogMessages(const CDialogWindow& dlg) : m_dlg(dlg) {}
    int MessageBox(const CString& text, const CString& caption, UINT type) override
    {
        return PlatformMessageBox(m_dlg.Hwnd(), text, caption, type);
    }
    // The other members answer no or do nothing.
    bool CanPaste() override { return false; }
    void SelectFontName(const CString&) override {}
    void SelectFontSize(const CString&) override {}
    void SelectFirstInsertReferences() override {}
    CString AskSavePath(const CString&) override { return CString(); }

private:
    const CDialogWindow& m_dlg;
};

// Focuses an edit and selects all its text (0 to -1), so the next keystroke replaces the value.
void FocusAndSelect(HWND edit)
{
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
}

// One number in one edit; OK checks its range.
class CIntValueWindow : public CDialogWindow {
public:
    // edit is the id of the dialog's number edit, which differs per dialog (see the registration
    // below).
    CIntValueWindow(CIntValueDlg& model, int edit) : CDialogWindow(model.DialogId()), m_model(model), m_edit(edit) {}

protected:
    BOOL OnInitDialog() override
    {
        CString text;
        text.Format("%ld", m_model.m_nValue);
        SetItemText(m_edit, text);
        FocusAndSelect(Item(m_edit));
        // FALSE keeps the focus that was just set by hand.
        return FALSE;
    }
    void OnOK() override
    {
        CString message;
        // Accept parses and checks the text. If it refuses, its message is shown, the text is
        // selected again and the dialog stays open.
        if (!m_model.Accept(GetItemText(m_edit), message)) {
            PlatformMessageBox(Hwnd(), message, "提示", MB_OK | MB_ICONEXCLAMATION);
            FocusAndSelect(Item(m_edit));
            return;
        }
        EndDialog(IDOK);
    }

private:
    CIntValueDlg& m_model;
    int m_edit;
};

int RunIntValue(HWND owner, CDesignerDialog& model, int edit)
{
    CIntValueWindow w(static_cast<CIntValueDlg&>(model), edit);
    return w.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
}

// The row-tree properties: the size with its spin button, three colour
// pickers (the palette, with the colour dialog behind "Custom..."), two
// checks.
class CRowTreePropertiesWindow : public CDialogWindow {
public:
    explicit CRowTreePropertiesWindow(CRowTreePropertiesDlg& model)
        : CDialogWindow(CRowTreePropertiesDlg::IDD), m_model(model)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        // The size steps by 1 from 10 to 30; the size given is shown as it
        // is, also outside that range (OK then refuses it).
        CString text;
        text.Format("%ld", m_model.m_nBoxSize);
        // AttachSpin may return null, and then only the text is set. The text is set after the
        // spin, so the edit ends up holding the model's own number.
        if (CNumberSpinWnd* spin = AttachSpin(1119, 1042, 10, 30, 1, 0))
            spin->SetValue(static_cast<double>(m_model.m_nBoxSize));
        SetItemText(1042, text);
        const struct {
            CXColourPicker* picker;
            UINT id;
            COLORREF colour;
        } pickers[] = {{&m_line, 1041, m_model.m_crLine},
                       {&m_boxLine, 1043, m_model.m_crBoxLine},
                       {&m_boxBg, 1046, m_model.m_crBoxBg}};
        // Each picker subclasses its button and starts from the model's colour.
        for (const auto& p : pickers) {
            p.picker->SubclassDlgItem(p.id, Hwnd());
            p.picker->SetColour(p.colour);
        }
        SetCheck(1044, m_model.m_bShowRect ? BST_CHECKED : BST_UNCHECKED);
        SetCheck(1045, m_model.m_bShowLine ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    void OnOK() override
    {
        CString message;
        // The size is checked first. The colours and checks are stored only once it passes, so a
        // refused OK leaves them unchanged in the model.
        if (!m_model.AcceptBoxSize(GetItemText(1042), message)) {
            PlatformMessageBox(Hwnd(), message, "提示", MB_OK | MB_ICONEXCLAMATION);
            FocusAndSelect(Item(1042));
            return;
        }
        m_model.m_crLine = m_line.GetColour();
        m_model.m_crBoxLine = m_boxLine.GetColour();
        m_model.m_crBoxBg = m_boxBg.GetColour();
        m_model.m_bShowRect = GetCheck(1044) == BST_CHECKED;
        m_model.m_bShowLine = GetCheck(1045) == BST_CHECKED;
        EndDialog(IDOK);
    }

private:
    CRowTreePropertiesDlg& m_model;
    CXColourPicker m_line, m_boxLine, m_boxBg;
};

// Adds constants one after another: each add leaves the dialog open and shows the model's fields
// again.
class CAddUserConstWindow : public CDialogWindow {
public:
    explicit CAddUserConstWindow(CAddUserConstDlg& model) : CDialogWindow(CAddUserConstDlg::IDD), m_model(model), m_ui(*this)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        // The model's messages appear over this dialog.
        m_model.SetMessageUi(m_ui);
        Show();
        return TRUE;
    }
    BOOL OnCommand(UINT id, UINT code, HWND control) override
    {
        // Both 1016 and IDOK (Enter) add a constant.
        if (id == 1016 || id == IDOK) {
            m_model.m_strName = GetItemText(1166);
            const CString text = GetItemText(1143);
            char* end = nullptr;
            const double v = std::strtod(text.GetString(), &end);
            // The whole text must be one finite number. Examples: "3.5" passes; "3.5x" stops at
            // 'x' and is refused; "1e999" overflows to infinity and is refused.
            if (text.IsEmpty() || end == nullptr || *end != '\0' || !std::isfinite(v)) {
                PlatformMessageBox(Hwnd(), "请输入一个数值。", "提示", MB_OK | MB_ICONINFORMATION);
                FocusAndSelect(Item(1143));
                return TRUE;
            }
            m_model.m_dValue = v;
            m_model.Add();
            // Show runs after Add, so the fields reflect whatever Add left in the model.
            Show();
            FocusAndSelect(Item(1166));
            return TRUE;
        }
        if (id == 1149) {
            // 1149 closes with IDCANCEL, even after constants were added.
            EndDialog(IDCANCEL);
            return TRUE;
        }
        return CDialogWindow::OnCommand(id, code, control);
    }

private:
    void Show()
    {
        SetItemText(1166, m_model.m_strName);
        CString value;
        // %g keeps the text short, e.g. 0.5 shows as "0.5" and 1e20 as "1e+20".
        value.Format("%g", m_model.m_dValue);
        SetItemText(1143, value);
    }
    CAddUserConstDlg& m_model;
    CDialogMessages m_ui;
};

class CAddUserFunctionWindow : public CDialogWindow {
public:
    explicit CAddUserFunctionWindow(CAddUserFunctionDlg& model)
        : CDialogWindow(CAddUserFunctionDlg::IDD), m_model(model), m_ui(*this)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        m_model.SetMessageUi(m_ui);
        ::SendMessageA(Item(1142), EM_LIMITTEXT, CAddUserFunctionDlg::kMaxName, 0);
        SetItemText(1142, m_model.m_strName);
        return TRUE;
    }
    BOOL OnCommand(UINT id, UINT code, HWND control) override
    {
        if (id == 1016 || id == IDOK) {
            // Each add keeps the dialog open and selects the name again for the next one.
            m_model.m_strName = GetItemText(1142);
            m_model.Add();
            FocusAndSelect(Item(1142));
            return TRUE;
        }
        if (id == 1149) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        return CDialogWindow::OnCommand(id, code, control);
    }

private:
    CAddUserFunctionDlg& m_model;
    CDialogMessages m_ui;
};

// The two list dialogs: a kind box and the list of that kind.
class CFormulaListWindow : public CDialogWindow {
public:
    // kindBox, list and okButton are control ids; the constant list and the function list pass
    // different ones.
    CFormulaListWindow(CFormulaListBase& model, int kindBox, int list, int okButton)
        : CDialogWindow(model.DialogId()), m_model(model), m_kindBox(kindBox), m_list(list), m_ok(okButton)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        // The kinds are added in the order of kFormulaKindNames; the first is selected and its
        // entries are listed.
        for (const char* kind : kFormulaKindNames)
            ::SendMessageA(Item(m_kindBox), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
        ::SendMessageA(Item(m_kindBox), CB_SETCURSEL, 0, 0);
        Refill(0);
        return TRUE;
    }
    BOOL OnCommand(UINT id, UINT code, HWND control) override
    {
        if (static_cast<int>(id) == m_kindBox && code == CBN_SELCHANGE) {
            const int kind = static_cast<int>(::SendMessageA(Item(m_kindBox), CB_GETCURSEL, 0, 0));
            // With no selection (-1) the list falls back to kind 0.
            Refill(kind < 0 ? 0 : kind);
            return TRUE;
        }
        if (static_cast<int>(id) == m_ok || id == IDOK || (static_cast<int>(id) == m_list && code == LBN_DBLCLK)) {
            // A double click in the list chooses and closes only in the function list; in the
            // constant list it does nothing.
            if (static_cast<int>(id) == m_list && m_model.DialogId() != CFormulaListDlg::IDD)
                return TRUE;
            Choose();
            EndDialog(IDOK);
            return TRUE;
        }
        if (id == 1149) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        return CDialogWindow::OnCommand(id, code, control);
    }

private:
    void Refill(int kind)
    {
        m_model.Fill(kind);
        HWND list = Item(m_list);
        ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
        for (const CString& entry : m_model.m_entries)
            ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.GetString()));
    }
    void Choose()
    {
        // Only the function list stores a choice. No selection, or an index past the entries,
        // empties m_strSelected.
        if (m_model.DialogId() != CFormulaListDlg::IDD)
            return;
        const LRESULT sel = ::SendMessageA(Item(m_list), LB_GETCURSEL, 0, 0);
        auto& functions = static_cast<CFormulaListDlg&>(m_model);
        if (sel >= 0 && static_cast<size_t>(sel) < m_model.m_entries.size())
            functions.m_strSelected = m_model.m_entries[static_cast<size_t>(sel)];
        else
            functions.m_strSelected.Empty();
    }
    CFormulaListBase& m_model;
    int m_kindBox, m_list, m_ok;
};

}  // namespace

void RegisterEditingDialogWindows()
{
    // The four number dialogs share CIntValueWindow and differ only in the id of the edit.
    RegisterDialogWindow(CColumnWidthDlg::IDD, [](HWND owner, CDesignerDialog& m) { return RunIntValue(owner, m, 1001); });
    RegisterDialogWindow(CRowHeightDlg::IDD, [](HWND owner, CDesignerDialog& m) { return RunIntValue(owner, m, 1000); });
    RegisterDialogWindow(CColumnCountDlg::IDD, [](HWND owner, CDesignerDialog& m) { return RunIntValue(owner, m, 1036); });
    RegisterDialogWindow(CRowCountDlg::IDD, [](HWND owner, CDesignerDialog& m) { return RunIntValue(owner, m, 1035); });
    RegisterDialogWindow(CRowTreePropertiesDlg::IDD, [](HWND owner, CDesignerDialog& m) {
        CRowTreePropertiesWindow w(static_cast<CRowTreePropertiesDlg&>(m));
        return w.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
    });
    RegisterDialogWindow(CAddUserConstDlg::IDD, [](HWND owner, CDesignerDialog& m) {
        CAddUserConstWindow w(static_cast<CAddUserConstDlg&>(m));
        return w.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
    });
    RegisterDialogWindow(CAddUserFunctionDlg::IDD, [](HWND owner, CDesignerDialog& m) {
        CAddUserFunctionWindow w(static_cast<CAddUserFunctionDlg&>(m));
        return w.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
    });
    RegisterDialogWindow(CConstantListDlg::IDD, [](HWND owner, CDesignerDialog& m) {
        // The two list dialogs share one window and differ in their kind-box, list and OK ids.
        CFormulaListWindow w(static_cast<CFormulaListBase&>(m), 1164, 1165, 1129);
        return w.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
    });
    RegisterDialogWindow(CFormulaListDlg::IDD, [](HWND owner, CDesignerDialog& m) {
        CFormulaListWindow w(static_cast<CFormulaListBase&>(m), 1103, 1162, 1163);
        return w.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
    });
}
