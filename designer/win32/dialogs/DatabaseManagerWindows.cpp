// Windows of the database managers (a hosted control as their list, the
// list's double click) and of the connection, data-set and query condition
// dialogs. The models do the work; these windows move fields.
#include "designer/win32/dialogs/DatabaseWindows.h"

#include "control/KivoGuids.gen.h"
#include "designer/DesignerDatabase.h"
#include "designer/DesignerUi.h"
#include "designer/GridControlWnd.gen.h"
#include "designer/dialogs/ConnectionStringPick.h"
#include "designer/dialogs/DataLinkPrompt.h"
#include "designer/dialogs/DatabaseManagers.h"
#include "platform/MessageBox.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Message boxes owned by a dialog window; dialogs shown over it.
class COwnedUi : public IDesignerUi {
public:
    explicit COwnedUi(const CDialogWindow& owner) : m_owner(owner) {}
    int MessageBox(const CString& text, const CString& caption, UINT type) override
    {
        return PlatformMessageBox(m_owner.Hwnd(), text.GetString(), caption.GetString(), type);
    }
    // The other members answer no or do nothing: a manager window has no clipboard, no font boxes
    // and no save prompt.
    bool CanPaste() override { return false; }
    void SelectFontName(const CString&) override {}
    void SelectFontSize(const CString&) override {}
    void SelectFirstInsertReferences() override {}
    CString AskSavePath(const CString&) override { return CString(); }
    // Nested dialogs are owned by this window, so they open over it.
    int DoModal(CDesignerDialog& dialog) override { return RunDialogWindow(m_owner.Hwnd(), dialog); }

private:
    const CDialogWindow& m_owner;
};

// atol stops at the first character that is not part of a number and yields 0 when there is none,
// e.g. "30s" gives 30 and "abc" gives 0.
LONG Number(const CString& s) { return std::atol(s.GetString()); }
CString Text(LONG v)
{
    CString s;
    // The LONG is formatted through an int and written in decimal.
    s.Format("%d", static_cast<int>(v));
    return s;
}

// ------------------------------------------------------------------ managers

struct ManagerActions {
    // The handlers that the buttons and the list call. Any of them may be empty, and Run then does
    // nothing.
    std::function<void()> init, add, change, remove, doubleClick;
};

// Hosts a grid control as the list; m_make builds the model's actions only once that control
// exists. Add, change, delete and the list's double click are then routed to those actions.
class CManagerWindow : public CDialogWindow {
    // The list's top in the client area: at least minTop, and below every
    // label that starts above it (a label is sized in dialog units, so where
    // it ends in pixels depends on the dialog's font).
    int ListTop(int minTop) const
    {
        int top = minTop;
        for (HWND h = ::GetWindow(Hwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            char cls[16] = {0};
            ::GetClassNameA(h, cls, sizeof(cls));
            // Only visible static labels count; every other child, and any hidden label, is
            // skipped.
            if (lstrcmpiA(cls, "Static") != 0 || (::GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) == 0)
                continue;
            RECT r;
            ::GetWindowRect(h, &r);
            ::MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&r), 2);
            // MapWindowPoints above turned the screen rectangle into client coordinates. Example:
            // with minTop 20, a label from 8 to 30 moves top to 32; a label starting at 25 starts
            // below minTop and is ignored.
            if (r.top < minTop && r.bottom + 2 > top)
                top = r.bottom + 2;
        }
        return top;
    }

public:
    using MakeModel = std::function<ManagerActions(IGridControl& list, IDesignerUi& ui)>;
    // markers may be null; the markers check 1152 is then neither set on open nor read on close.
    CManagerWindow(UINT resourceId, UINT listId, MakeModel make, BOOL* markers)
        : CDialogWindow(resourceId), m_listId(listId), m_make(std::move(make)), m_ui(*this), m_markers(markers)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CLSID id;
        // The hosted control's class id is copied byte by byte from the generated GUID table.
        std::memcpy(&id, kGuid_KivoSheet.bytes, sizeof(id));
        RECT rc;
        ::GetClientRect(Hwnd(), &rc);
        // The list fills the client area minus 8 px on each side and 40 px at the bottom, and it
        // starts below the labels at the top.
        rc.top = ListTop(20);
        rc.left += 8;
        rc.right -= 8;
        rc.bottom -= 40;
        // If the control cannot be created the dialog still opens, but no model is made and every
        // action stays empty.
        if (!m_list.Create(id, Hwnd(), rc, m_listId))
            return TRUE;
        // The model is made only now, because it needs the live list and this window's UI.
        m_actions = m_make(m_list, m_ui);
        // The double click is posted rather than run inside the control's event callback. The
        // action, which may open a dialog, then runs from this window's message queue after the
        // control's event has returned.
        m_list.SetEventHandler([this](int event, const std::vector<long>&) {
            if (event == kEventGridDblClick && m_actions.doubleClick)
                ::PostMessageA(Hwnd(), WM_APP + 7, 0, 0);
        });
        if (m_markers != nullptr)
            SetCheck(1152, *m_markers ? BST_CHECKED : BST_UNCHECKED);
        if (m_actions.init)
            m_actions.init();
        return TRUE;
    }
    BOOL OnCommand(UINT id, UINT code, HWND control) override
    {
        switch (id) {
        // The three buttons map to the model's add, change and delete.
        case 1016: Run(m_actions.add); return TRUE;
        case 1018: Run(m_actions.change); return TRUE;
        case 1017: Run(m_actions.remove); return TRUE;
        // Closing through 1019 or Esc stores the markers check and destroys the hosted list before
        // the dialog ends. This path always ends with IDCANCEL.
        case 1019:
        case IDCANCEL:
            if (m_markers != nullptr)
                *m_markers = GetCheck(1152) == BST_CHECKED;
            m_list.Destroy();
            EndDialog(IDCANCEL);
            return TRUE;
        default: return CDialogWindow::OnCommand(id, code, control);
        }
    }
    INT_PTR OnMessage(UINT message, WPARAM, LPARAM) override
    {
        // Only the posted double-click message is handled here; FALSE reports every other message
        // as unhandled.
        if (message == WM_APP + 7) {
            Run(m_actions.doubleClick);
            return TRUE;
        }
        return FALSE;
    }

private:
    static void Run(const std::function<void()>& f)
    {
        if (f)
            f();
    }
    UINT m_listId;
    MakeModel m_make;
    COwnedUi m_ui;
    BOOL* m_markers;
    CGridControlWnd m_list;
    ManagerActions m_actions;

public:
    // Each action holds a copy of the shared pointer, so the model lives as long as any action
    // does. Change also serves as the double click unless doubleClickChanges is false.
    template <class Model>
    static ManagerActions Actions(std::shared_ptr<Model> m, bool doubleClickChanges = true)
    {
        ManagerActions a;
        a.init = [m] { m->Init(); };
        a.add = [m] { m->Add(); };
        a.change = [m] { m->Change(); };
        a.remove = [m] { m->Delete(); };
        if (doubleClickChanges)
            a.doubleClick = [m] { m->Change(); };
        return a;
    }
};

// Casts the model to Dlg and takes its grid. The window builds the Model at init from that grid,
// the hosted list and the window's UI. A doubleClick that is given replaces the default Change.
// The window's own result is dropped and IDCANCEL is always returned.
template <class Model, class Dlg>
int RunManager(HWND owner, CDesignerDialog& model, UINT listId, BOOL* markers = nullptr,
               std::function<void(Model&)> doubleClick = nullptr)
{
    Dlg& dlg = static_cast<Dlg&>(model);
    IGridControl* grid = dlg.m_pGrid;
    CManagerWindow window(
        model.DialogId(), listId,
        [grid, doubleClick](IGridControl& list, IDesignerUi& ui) {
            // The model is shared so that it outlives this lambda inside the returned actions.
            auto m = std::make_shared<Model>(grid, list, ui);
            ManagerActions a = CManagerWindow::Actions(m);
            if (doubleClick)
                a.doubleClick = [m, doubleClick] { doubleClick(*m); };
            return a;
        },
        markers);
    window.DoModal(owner);
    return IDCANCEL;
}

// ------------------------------------------------------------------- dialogs

class CConnectionWindow : public CDialogWindow {
public:
    explicit CConnectionWindow(CConnectionDlg& model) : CDialogWindow(kDlgConnection), m_model(model), m_ui(*this) {}

protected:
    BOOL OnInitDialog() override
    {
        // The time-out steps within 0 to 1000; a larger one typed is kept.
        AttachSpin(kIdcConnTimeOutSpin, kIdcConnTimeOut, 0, 1000, 1, 0);
        const CConnectionFields& c = m_model.m_data;
        SetItemText(kIdcConnName, c.strName);
        SetItemText(kIdcConnString, c.strConnectionString);
        SetItemText(kIdcConnUser, c.strUsername);
        SetItemText(kIdcConnPassword, c.strPwd);
        SetItemText(kIdcConnTimeOut, Text(c.nTimeOut));
        SetCheck(kIdcConnAutoOpen, c.bAutoOpen ? BST_CHECKED : BST_UNCHECKED);
        SetCheck(kIdcConnAutoClose, c.bAutoClose ? BST_CHECKED : BST_UNCHECKED);
        ::EnableWindow(Item(kIdcConnName), m_model.m_nMode == 1 ? TRUE : FALSE);
        return TRUE;
    }
    BOOL OnCommand(UINT id, UINT code, HWND control) override
    {
        // 1129 reads the fields and saves them; success closes with IDOK. On failure the focus
        // goes to the control that the fields' Check names, if it names one.
        if (id == 1129) {
            Read();
            if (SaveConnection(m_model.m_pGrid, m_ui, m_model.m_data, m_model.m_nMode == 1))
                EndDialog(IDOK);
            else if (m_model.m_data.Check().focusId != 0)
                ::SetFocus(Item(static_cast<int>(m_model.m_data.Check().focusId)));
            return TRUE;
        }
        if (id == 1130) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        if (id == kIdcConnTest) {
            Read();
            // The test uses a new database object and a login built from the fields just read.
            // Only success or failure is shown; the error text is not.
            auto db = CreateDesignerDatabase();
            CDesignerDbLogin login;
            login.strConnection = m_model.m_data.strConnectionString;
            login.strUser = m_model.m_data.strUsername;
            login.strPassword = m_model.m_data.strPwd;
            CString error;
            ShowHint(m_ui, db->Test(login, error) ? "链接成功!" : "链接失败!");
            return TRUE;
        }
        if (id == kIdcConnCreate) {
            Read();
            // The system's data-link prompt where there is one; else the picker.
            CString chosen;
            const DataLinkOutcome outcome = PromptDataLink(m_model.m_data.strConnectionString,
                                                           reinterpret_cast<intptr_t>(Hwnd()), chosen);
            if (outcome == DataLinkOutcome::Chosen)
                SetItemText(kIdcConnString, chosen);
            // Every outcome except Unavailable ends here. Only then does the picker open, preset
            // from the current string and filled with the database's drivers and data sources.
            if (outcome != DataLinkOutcome::Unavailable)
                return TRUE;
            auto db = CreateDesignerDatabase();
            CDataSourcePickDlg pick;
            pick.Preset(m_model.m_data.strConnectionString);
            pick.m_drivers = db->Drivers();
            pick.m_dataSources = db->DataSources();
            if (RunDialogWindow(Hwnd(), pick) == IDOK)
                SetItemText(kIdcConnString, pick.Result());
            return TRUE;
        }
        return CDialogWindow::OnCommand(id, code, control);
    }

private:
    // Copies every control into m_model.m_data; each button that uses the fields calls this first,
    // so the model matches the screen.
    void Read()
    {
        CConnectionFields& c = m_model.m_data;
        c.strName = GetItemText(kIdcConnName);
        c.strConnectionString = GetItemText(kIdcConnString);
        c.strUsername = GetItemText(kIdcConnUser);
        c.strPwd = GetItemText(kIdcConnPassword);
        // A time-out that is not a number is read as 0.
        c.nTimeOut = Number(GetItemText(kIdcConnTimeOut));
        c.bAutoOpen = GetCheck(kIdcConnAutoOpen) == BST_CHECKED;
        c.bAutoClose = GetCheck(kIdcConnAutoClose) == BST_CHECKED;
    }
    CConnectionDlg& m_model;
    COwnedUi m_ui;
};

class CDataSetWindow : public CDialogWindow {
public:
    explicit CDataSetWindow(CDataSetDlg& model) : CDialogWindow(kDlgDataSet), m_model(model), m_ui(*this) {}

protected:
    BOOL OnInitDialog() override
    {
        HWND type = Item(kIdcDsSqlType);
        // The four types are added in index order, so the combo index is the SQL type number.
        for (const char* s : {"0-任意", "1-查询", "2-表格", "3-存储过程"})
            ::SendMessageA(type, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        ::SendMessageA(type, CB_SETCURSEL, static_cast<WPARAM>(m_model.m_nSqlType), 0);
        SetItemText(kIdcDsConnName, m_model.m_strConnName);
        SetItemText(kIdcDsName, m_model.m_strName);
        SetItemText(kIdcDsSql, m_model.m_strSql);
        SetCheck(kIdcDsAutoOpen, m_model.m_bAutoOpen ? BST_CHECKED : BST_UNCHECKED);
        SetCheck(kIdcDsAutoClose, m_model.m_bAutoClose ? BST_CHECKED : BST_UNCHECKED);
        ::SendMessageA(Item(kIdcDsName), EM_SETREADONLY, m_model.m_bAdd ? FALSE : TRUE, 0);
        return TRUE;
    }
    BOOL OnCommand(UINT id, UINT code, HWND control) override
    {
        if (id == 1129) {
            // The connection name is shown but not read back into the model.
            m_model.m_strName = GetItemText(kIdcDsName);
            m_model.m_strSql = GetItemText(kIdcDsSql);
            // CB_GETCURSEL gives -1 when nothing is selected, and that value is stored as it is.
            m_model.m_nSqlType = static_cast<int>(::SendMessageA(Item(kIdcDsSqlType), CB_GETCURSEL, 0, 0));
            m_model.m_bAutoOpen = GetCheck(kIdcDsAutoOpen) == BST_CHECKED;
            m_model.m_bAutoClose = GetCheck(kIdcDsAutoClose) == BST_CHECKED;
            if (SaveDataSet(m_model.m_pGrid, m_ui, m_model))
                EndDialog(IDOK);
            else if (m_model.Check().focusId != 0)
                ::SetFocus(Item(static_cast<int>(m_model.Check().focusId)));
            return TRUE;
        }
        if (id == 1130) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        return CDialogWindow::OnCommand(id, code, control);
    }

private:
    CDataSetDlg& m_model;
    COwnedUi m_ui;
};

class CQueryConditionWindow : public CDialogWindow {
public:
    // m_ui is declared before m_model, so it already exists when the model is built with it.
    explicit CQueryConditionWindow(CQueryConditionDlg& dlg)
        : CDialogWindow(kDlgQueryCondition), m_ui(*this), m_model(dlg.m_pGrid, m_ui)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        // Init fills the connections; both combos start with nothing selected.
        m_model.Init();
        Fill(kIdcQcConnection, m_model.connections, -1);
        return TRUE;
    }
    BOOL OnCommand(UINT id, UINT code, HWND control) override
    {
        // Choosing a connection refills the data sets, again with none selected.
        if (id == kIdcQcConnection && code == CBN_SELCHANGE) {
            m_model.ChooseConnection(Selected(kIdcQcConnection));
            Fill(kIdcQcDataSet, m_model.dataSets, -1);
            return TRUE;
        }
        // Changing the data set, or pressing 1146, loads that set's SQL into the edit.
        if ((id == kIdcQcDataSet && code == CBN_SELCHANGE) || id == 1146) {
            m_model.ChooseDataSet(Selected(kIdcQcDataSet));
            SetItemText(kIdcQcSql, m_model.sql);
            return TRUE;
        }
        // 1143 applies the edited SQL through the model, and the dialog stays open.
        if (id == 1143) {
            m_model.sql = GetItemText(kIdcQcSql);
            m_model.Apply();
            return TRUE;
        }
        // OK closes without applying; only 1143 applies the SQL.
        if (id == 1129) {
            EndDialog(IDOK);
            return TRUE;
        }
        if (id == 1130) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        return CDialogWindow::OnCommand(id, code, control);
    }

private:
    // Returns -1 when nothing is selected.
    int Selected(int id) const { return static_cast<int>(::SendMessageA(Item(id), CB_GETCURSEL, 0, 0)); }
    void Fill(int id, const std::vector<CString>& items, int selected)
    {
        ::SendMessageA(Item(id), CB_RESETCONTENT, 0, 0);
        for (const auto& s : items)
            ::SendMessageA(Item(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.GetString()));
        ::SendMessageA(Item(id), CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    }
    COwnedUi m_ui;
    CQueryConditionModel m_model;
};

}  // namespace

// Maps each dialog id to the function that shows its window. The manager ids go to RunManager with
// their list's control id.
void RegisterDatabaseManagerWindows()
{
    RegisterDialogWindow(kDlgConnectionManager, [](HWND owner, CDesignerDialog& model) {
        return RunManager<CConnectionManagerModel, CConnectionManagerDlg>(owner, model, 1120);
    });
    RegisterDialogWindow(kDlgDataSetManager, [](HWND owner, CDesignerDialog& model) {
        // The data-set manager's double click calls the model's own DoubleClick instead of Change.
        return RunManager<CDataSetManagerModel, CDataSetManagerDlg>(
            owner, model, 1135, nullptr, [](CDataSetManagerModel& m) { m.DoubleClick(); });
    });
    RegisterDialogWindow(kDlgBindManager, [](HWND owner, CDesignerDialog& model) {
        return RunManager<CBindManagerModel, CBindManagerDlg>(owner, model, 1140);
    });
    RegisterDialogWindow(kDlgBindFieldManager, [](HWND owner, CDesignerDialog& model) {
        // The bind-field manager passes its m_bMakeMarkers, so the markers check is shown from it
        // and stored into it on close.
        auto& dlg = static_cast<CBindFieldManagerDlg&>(model);
        return RunManager<CBindFieldManagerModel, CBindFieldManagerDlg>(
            owner, model, 1151, &dlg.m_bMakeMarkers, [](CBindFieldManagerModel& m) { m.DoubleClick(); });
    });
    RegisterDialogWindow(kDlgConnection, [](HWND owner, CDesignerDialog& model) {
        CConnectionWindow w(static_cast<CConnectionDlg&>(model));
        return w.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
    });
    RegisterDialogWindow(kDlgDataSet, [](HWND owner, CDesignerDialog& model) {
        CDataSetWindow w(static_cast<CDataSetDlg&>(model));
        return w.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
    });
    RegisterDialogWindow(kDlgQueryCondition, [](HWND owner, CDesignerDialog& model) {
        CQueryConditionWindow w(static_cast<CQueryConditionDlg&>(model));
        return w.DoModal(owner) == IDOK ? IDOK : IDCANCEL;
    });
}
