// The report wizard's four working pages: the data source, the data set
// (connections, tables, columns, condition), the binding and the bound
// fields (automatic or custom). The wizard's windows show these fields; the
// work is done here on the view's control and the designer's database road,
// which the pages share through one context.
#pragma once

#include "designer/dialogs/DbObjectSaves.h"

#include "designer/DesignerDatabase.h"
#include "designer/dialogs/ReportWizard.h"

#include <vector>

// What every page works on. The pages keep a reference to it; its owner
// (the wizard's model) outlives them.
struct CWizardPageContext {
    IGridControl* grid;
    IDesignerUi& ui;
    IDesignerDatabase& db;
    // The control that gets the focus after a failed check on any page.
    UINT failedFocus = 0;
};

// Data source (template 226): the connection's fields; "创建" and "测试" are
// the window's, through the picker and TestConnection.
class CWizardConnectionPageDlg {
public:
    explicit CWizardConnectionPageDlg(CWizardPageContext& context);

    CConnectionFields conn;
    // "链接成功!" or "链接失败!" (caption "提示").
    void TestConnection();
    // Validates and creates or updates the connection; its name on success.
    bool CreateConnection(CString& connName);

private:
    CWizardPageContext& m_ctx;
};

// Data set (template 227): a connection, a table, its columns and a
// condition make the data set's SQL.
class CWizardTablePageDlg {
public:
    explicit CWizardTablePageDlg(CWizardPageContext& context);

    std::vector<CString> connections;   // the control's connection names
    int connIndex = -1;
    CString dataSetName = "DataSet1";
    std::vector<CString> tables;
    int tableIndex = -1;
    CColumnPicker columns;
    CString condition;
    // A table was chosen: its columns become the available list.
    void ChooseTable(int index);
    // Lists the control's connections, choosing connName (the first one
    // when it is empty) and listing its tables.
    void SetConnection(const CString& connName);
    bool CreateDataSet(CString& connName, CString& dataSetName);

private:
    void ListTables(const CString& connName);

    CWizardPageContext& m_ctx;
    CDesignerDbLogin m_login;        // of the connection whose tables were listed last
};

// Binding (template 228): one binding with its data source, fill type,
// start cell, related body binding and group rows.
class CWizardBindPageDlg {
public:
    explicit CWizardBindPageDlg(CWizardPageContext& context);

    CBindFields bind;
    std::vector<CString> bindConnections;   // "无" first
    int bindConnIndex = -1;
    std::vector<CString> bindDataSets;
    int bindDataSetIndex = -1;
    std::vector<CString> bodyBinds;
    int bodyIndex = -1;
    // The connection was changed: its data sets are listed, so that a
    // binding never gets the data set of another connection.
    void ChooseBindConnection(int index);
    // The page was shown: fills the lists still empty.
    void ShowBindPage();
    // "边框" (1148): the group rows' sides through the border popup; TRUE
    // when its OK changed them.
    BOOL EditBindBorders();
    // Preselects the connection and data set handed over and reloads the
    // connection list.
    void LoadBindConnections(const CString& connName, const CString& dataSetName);
    bool CreateBind(CString& bindName);

private:
    void ListBindDataSets(const CString& connName, const CString& select);

    CWizardPageContext& m_ctx;
    CString m_handedConn, m_handedDataSet;
};

// Bound fields (template 236): automatic binding, or custom fields added,
// changed and deleted one by one.
class CWizardBindFieldPageDlg {
public:
    explicit CWizardBindFieldPageDlg(CWizardPageContext& context);

    bool custom = false;
    std::vector<CString> binds;
    int bindIndex = -1;
    std::vector<CString> fieldNames;          // the data set's columns
    std::vector<CString> fieldEntries;        // "字段[%d,%d]"
    std::vector<LONG> fieldRows, fieldCols;
    int fieldIndex = -1;
    CFieldFields field;
    BOOL makeMarkers = TRUE;
    void ShowFieldPage();
    void ChooseBind(int index);
    // "自动绑定" in custom mode: after the warning, deletes every field of
    // the chosen binding; answers whether the automatic mode holds.
    bool ChooseAutomatic();
    void ChooseCustom();
    void ChooseField(int index);
    // "边框" (1148): the field's sides through the border popup.
    BOOL EditFieldBorders();
    // "保存" (add) and "修改" (change); "删除".
    bool SaveField(bool add);
    bool DeleteField();
    // Lists the control's bindings, choosing bindName (the first one when
    // it is empty).
    void SetBind(const CString& bindName);
    // Writes the field markers of every binding into the cells.
    void WriteMarkers();

private:
    void LoadFields();
    void ResetField();

    CWizardPageContext& m_ctx;
};

// The four pages as the wizard sees them: the model owns the context they
// share and answers the wizard's steps through the page of each step.
class CWizardPagesModel : public CWizardPageContext,
                          public CWizardConnectionPageDlg,
                          public CWizardTablePageDlg,
                          public CWizardBindPageDlg,
                          public CWizardBindFieldPageDlg,
                          public IWizardPages {
public:
    CWizardPagesModel(IGridControl* grid, IDesignerUi& ui, IDesignerDatabase& db);
    CWizardPagesModel(const CWizardPagesModel&) = delete;
    CWizardPagesModel& operator=(const CWizardPagesModel&) = delete;

    // IWizardPages
    bool CreateConnection(CString& connName) override { return CWizardConnectionPageDlg::CreateConnection(connName); }
    void SetConnection(const CString& connName) override { CWizardTablePageDlg::SetConnection(connName); }
    bool CreateDataSet(CString& connName, CString& dataSetName) override
    {
        return CWizardTablePageDlg::CreateDataSet(connName, dataSetName);
    }
    void LoadBindConnections(const CString& connName, const CString& dataSetName) override
    {
        CWizardBindPageDlg::LoadBindConnections(connName, dataSetName);
    }
    bool CreateBind(CString& bindName) override { return CWizardBindPageDlg::CreateBind(bindName); }
    void SetBind(const CString& bindName) override { CWizardBindFieldPageDlg::SetBind(bindName); }
    bool MarkersChecked() override { return makeMarkers != FALSE; }
    void WriteMarkers() override { CWizardBindFieldPageDlg::WriteMarkers(); }
};
