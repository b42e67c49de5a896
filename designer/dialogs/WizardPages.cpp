/*
 * Models the four pages of the report wizard: connection, table and data set, binding, and bound
 * fields. All four share one CWizardPageContext holding the control, user interface, database
 * helper and failedFocus, which is the control a refused check points back to. Each page creates
 * its object through the shared Save functions and hands its name to the next page, which lists
 * the control's objects with that name preselected. The selection indexes refer into name vectors
 * that the pages rebuild from the control. At turns an out-of-range index into an empty name.
 */
#include "designer/dialogs/WizardPages.h"

#include "designer/DesignerUi.h"
#include "designer/dialogs/DatabaseBorders.h"

namespace {
// Shown both when a connection's tables cannot be listed and when a column lookup fails because
// the login itself no longer connects.
const char* const kCannotConnect = "连接字符串可能不误,不能连接相关数据库.请确认用户名和密码是否正确!";

bool Same(const CString& a, const CString& b) { return a.Compare(b) == 0; }

// Exact comparison through Compare; -1 when the value is not listed.
int IndexOf(const std::vector<CString>& list, const CString& value)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (Same(list[i], value))
            return static_cast<int>(i);
    return -1;
}

// Gives an empty name for -1 or any index past the end, so "nothing selected" reaches the save
// code as an empty string.
CString At(const std::vector<CString>& list, int index)
{
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : CString();
}
}  // namespace

CWizardConnectionPageDlg::CWizardConnectionPageDlg(CWizardPageContext& context) : m_ctx(context)
{
    conn.strName = "conn1";
}

CWizardTablePageDlg::CWizardTablePageDlg(CWizardPageContext& context) : m_ctx(context) {}

CWizardBindPageDlg::CWizardBindPageDlg(CWizardPageContext& context) : m_ctx(context)
{
    bind.strName = "Bind1";
    bind.nStartRow = 1;
    bind.nStartCol = 1;
}

CWizardBindFieldPageDlg::CWizardBindFieldPageDlg(CWizardPageContext& context) : m_ctx(context) {}

// Only success or failure is shown; the database's error text is discarded.
void CWizardConnectionPageDlg::TestConnection()
{
    CDesignerDbLogin login;
    login.strConnection = conn.strConnectionString;
    login.strUser = conn.strUsername;
    login.strPassword = conn.strPwd;
    login.nTimeOut = conn.nTimeOut;
    CString error;
    ShowHint(m_ctx.ui, m_ctx.db.Test(login, error) ? "链接成功!" : "链接失败!");
}

bool CWizardConnectionPageDlg::CreateConnection(CString& connName)
{
    // The focus target is set before saving so that a refusal leaves it pointing at the offending
    // field; it goes back to 0 only on success. The arguments true, true add a connection, but
    // update one that already has this name.
    m_ctx.failedFocus = conn.Check().focusId;
    if (!::SaveConnection(m_ctx.grid, m_ctx.ui, conn, true, true))
        return false;
    m_ctx.failedFocus = 0;
    connName = conn.strName;
    return true;
}

// Rebuilds the connection list and selects the first connection named connName, or the first one
// when connName is empty. Only that connection's tables are listed. When no name matches, the
// index falls back to 0 but the table list stays empty. For example, connections "a" and "b" with
// connName "c" give connIndex 0 and no tables. Without a control, the lists are kept as they were.
void CWizardTablePageDlg::SetConnection(const CString& connName)
{
    if (m_ctx.grid == nullptr)
        return;
    connections.clear();
    tables.clear();
    tableIndex = -1;
    int chosen = -1;
    const LONG count = m_ctx.grid->DBGetConnectionCount();
    for (LONG i = 0; i < count; ++i) {
        auto db = m_ctx.grid->DBGetConnectionEx(i);
        const CString name = db ? db->GetstrName() : CString();
        connections.push_back(name);
        if (chosen < 0 && (Same(name, connName) || (connName.IsEmpty() && i == 0))) {
            chosen = static_cast<int>(i);
            ListTables(name);
        }
    }
    connIndex = chosen >= 0 ? chosen : (connections.empty() ? -1 : 0);
}

void CWizardTablePageDlg::ListTables(const CString& connName)
{
    tables.clear();
    tableIndex = -1;
    auto db = m_ctx.grid != nullptr ? m_ctx.grid->DBGetConnection(connName) : nullptr;
    if (!db)
        return;
    // The login is reset and kept so that ChooseTable asks for columns through the same
    // connection; the timeout keeps its default value.
    m_login = CDesignerDbLogin();
    m_login.strConnection = db->GetstrConnectionString();
    m_login.strUser = db->GetstrUsername();
    m_login.strPassword = db->GetstrPwd();
    CString error;
    if (!m_ctx.db.ListTables(m_login, tables, error)) {
        tables.clear();
        m_ctx.ui.MessageBox(kCannotConnect, "提示", MB_OK | MB_ICONQUESTION);
    }
}

void CWizardTablePageDlg::ChooseTable(int index)
{
    tableIndex = index;
    columns.available.clear();
    const CString table = At(tables, index);
    if (table.IsEmpty())
        return;
    std::vector<CString> names;
    CString error;
    // After a failed column lookup, a connection test decides which message to show. A dead
    // connection gets kCannotConnect, while any other failure shows the database's own error text.
    if (m_ctx.db.ListTableColumns(m_login, table, names, error)) {
        columns.SetAvailable(std::move(names));
        return;
    }
    CString ignored;
    if (!m_ctx.db.Test(m_login, ignored)) {
        m_ctx.ui.MessageBox(kCannotConnect, "提示", MB_OK | MB_ICONQUESTION);
        return;
    }
    CString text;
    text.Format("连接数据库失败!\r\n错误信息:%s", error);
    ShowHint(m_ctx.ui, text);
}

bool CWizardTablePageDlg::CreateDataSet(CString& connName, CString& dsName)
{
    CDialogCheck check;
    // Checked in order: a listed connection, a data-set name, then either a condition or at least
    // one chosen column. The first failure gives the message and the focus target.
    if (connIndex < 0 || static_cast<size_t>(connIndex) >= connections.size())
        check = CDialogCheck::Fail("链接名称不能为空!", kIdcWizTableConnection);
    else if (dataSetName.IsEmpty())
        check = CDialogCheck::Fail("数据集名称不能为空!", kIdcWizTableName);
    else if (condition.IsEmpty() && columns.chosen.empty())
        check = CDialogCheck::Fail("SQL语句不能为空!", kIdcWizTableCondition);
    m_ctx.failedFocus = check.focusId;
    if (!ReportCheck(m_ctx.ui, check))
        return false;
    // With no table chosen, the SQL is built with an empty table name.
    const CString sql = BuildDataSetSql(columns.chosen, At(tables, tableIndex), condition);
    if (!WizardCreateDataSet(m_ctx.grid, m_ctx.ui, connections[static_cast<size_t>(connIndex)], dataSetName, sql))
        return false;
    connName = connections[static_cast<size_t>(connIndex)];
    dsName = dataSetName;
    return true;
}

void CWizardBindPageDlg::LoadBindConnections(const CString& connName, const CString& dsName)
{
    // The handed names are kept so that ShowBindPage can build the lists later if this was never
    // called.
    m_handedConn = connName;
    m_handedDataSet = dsName;
    // Entry 0, "无", stands for no connection, so a list index is the connection index plus one.
    // For example, a match at i = 1 gives bindConnIndex 2.
    bindConnections.assign(1, CString("无"));
    bindConnIndex = 0;
    bindDataSets.clear();
    bindDataSetIndex = -1;
    if (m_ctx.grid == nullptr)
        return;
    const LONG count = m_ctx.grid->DBGetConnectionCount();
    bool chosen = false;
    for (LONG i = 0; i < count; ++i) {
        auto db = m_ctx.grid->DBGetConnectionEx(i);
        const CString name = db ? db->GetstrName() : CString();
        bindConnections.push_back(name);
        if (!chosen && (Same(name, connName) || (connName.IsEmpty() && i == 0))) {
            chosen = true;
            bindConnIndex = static_cast<int>(i) + 1;
            ListBindDataSets(name, dsName);
        }
    }
}

void CWizardBindPageDlg::ListBindDataSets(const CString& connName, const CString& select)
{
    bindDataSets.clear();
    bindDataSetIndex = -1;
    if (connName.IsEmpty() || m_ctx.grid == nullptr)
        return;
    auto db = m_ctx.grid->DBGetConnection(connName);
    // The control's result is used only when its name compares equal to the one asked for.
    if (!db || !Same(db->GetstrName(), connName))
        return;
    const LONG count = db->GetDataSetCount();
    for (LONG i = 0; i < count; ++i) {
        auto ds = db->GetDataSetEx(i);
        bindDataSets.push_back(ds ? ds->GetstrName() : CString());
    }
    bindDataSetIndex = IndexOf(bindDataSets, select);
    // The requested data set is selected if listed, otherwise the first one.
    if (bindDataSetIndex < 0 && !bindDataSets.empty())
        bindDataSetIndex = 0;
}

void CWizardBindPageDlg::ChooseBindConnection(int index)
{
    bindConnIndex = index;
    // Choosing "无" (index 0) or nothing empties the data-set list.
    if (index < 1)
        ListBindDataSets(CString(), CString());
    else
        ListBindDataSets(At(bindConnections, index), CString());
}

void CWizardBindPageDlg::ShowBindPage()
{
    if (bindConnections.empty())
        LoadBindConnections(m_handedConn, m_handedDataSet);
    // Only bindings with fill type 1 are offered as body bindings. The list is built once while
    // empty, and bodyIndex stays -1 when none matches strBodyBind.
    if (bodyBinds.empty() && m_ctx.grid != nullptr) {
        bodyIndex = -1;
        const LONG count = m_ctx.grid->DBGetBindCount();
        for (LONG i = 0; i < count; ++i) {
            auto b = m_ctx.grid->DBGetBindEx(i);
            if (!b || b->GetFillType() != 1)
                continue;
            bodyBinds.push_back(b->GetstrName());
            if (Same(bodyBinds.back(), bind.strBodyBind))
                bodyIndex = static_cast<int>(bodyBinds.size()) - 1;
        }
    }
}

bool CWizardBindPageDlg::CreateBind(CString& bindName)
{
    // "无" and no selection both save the binding without a connection name.
    bind.strConnName = bindConnIndex >= 1 ? At(bindConnections, bindConnIndex) : CString();
    bind.strDataSetName = At(bindDataSets, bindDataSetIndex);
    bind.strBodyBind = At(bodyBinds, bodyIndex);
    m_ctx.failedFocus = bind.Check().focusId;
    if (!SaveBind(m_ctx.grid, m_ctx.ui, bind, BindSave::Wizard))
        return false;
    m_ctx.failedFocus = 0;
    bindName = bind.strName;
    bodyBinds.clear();   // a new body binding is listed the next time
    return true;
}

// Every binding of the control is listed, with an empty name for one the control does not return.
// The named binding is selected, or the first when no name was handed. Otherwise the index is -1,
// and ChooseBind(-1) leaves the field lists empty.
void CWizardBindFieldPageDlg::SetBind(const CString& bindName)
{
    binds.clear();
    bindIndex = -1;
    if (m_ctx.grid == nullptr)
        return;
    const LONG count = m_ctx.grid->DBGetBindCount();
    for (LONG i = 0; i < count; ++i) {
        auto b = m_ctx.grid->DBGetBindEx(i);
        binds.push_back(b ? b->GetstrName() : CString());
    }
    int index = IndexOf(binds, bindName);
    if (index < 0 && bindName.IsEmpty() && !binds.empty())
        index = 0;
    ChooseBind(index);
}

void CWizardBindFieldPageDlg::ShowFieldPage()
{
    // The list is loaded on the first showing only, selecting the first binding.
    if (binds.empty())
        SetBind(CString());
}

BOOL CWizardBindPageDlg::EditBindBorders()
{
    // Edits the borders in place in the binding being prepared; nothing reaches the control until
    // CreateBind.
    return EditSideBorders(m_ctx.ui, bind.group.borders);
}

BOOL CWizardBindFieldPageDlg::EditFieldBorders()
{
    return EditSideBorders(m_ctx.ui, field.borders);
}

void CWizardBindFieldPageDlg::ChooseBind(int index)
{
    bindIndex = index;
    LoadFields();
}

// fieldEntries, fieldRows and fieldCols are parallel lists with one slot per field the binding
// returns, so a fieldIndex reads the same field in all three. fieldNames holds the data set's
// columns read from the database.
void CWizardBindFieldPageDlg::LoadFields()
{
    fieldNames.clear();
    fieldEntries.clear();
    fieldRows.clear();
    fieldCols.clear();
    fieldIndex = -1;
    const CString name = At(binds, bindIndex);
    if (name.IsEmpty() || m_ctx.grid == nullptr)
        return;
    auto b = m_ctx.grid->DBGetBind(name);
    if (!b)
        return;
    fieldNames = BindColumnNames(*m_ctx.grid, m_ctx.db, m_ctx.ui, name);
    const LONG count = b->GetnFieldCount();
    for (LONG j = 0; j < count; ++j) {
        auto f = b->GetField(j);
        if (!f)
            continue;
        CString entry;
        entry.Format("字段[%d,%d]", static_cast<int>(f->GetnRow()), static_cast<int>(f->GetnCol()));
        fieldEntries.push_back(entry);
        fieldRows.push_back(f->GetnRow());
        fieldCols.push_back(f->GetnCol());
    }
}

void CWizardBindFieldPageDlg::ResetField()
{
    CFieldFields fresh;
    // A default field keeping only the selected binding's name.
    fresh.strBindName = At(binds, bindIndex);
    field = fresh;
}

bool CWizardBindFieldPageDlg::ChooseAutomatic()
{
    // Already automatic: nothing is asked and nothing is deleted.
    if (!custom)
        return true;
    if (m_ctx.ui.MessageBox("选择自动绑定将会删除已经添加的绑定字段信息,确认选择吗?", "警告", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return false;
    const CString name = At(binds, bindIndex);
    if (auto b = m_ctx.grid != nullptr && !name.IsEmpty() ? m_ctx.grid->DBGetBind(name) : nullptr) {
        // Deletes from the last field down so the indexes still to delete stay valid; the column
        // names in fieldNames are kept.
        for (LONG j = b->GetnFieldCount() - 1; j >= 0; --j)
            b->DeleteField(j);
    }
    fieldEntries.clear();
    fieldRows.clear();
    fieldCols.clear();
    fieldIndex = -1;
    custom = false;
    return true;
}

void CWizardBindFieldPageDlg::ChooseCustom()
{
    custom = true;
    LoadFields();
}

void CWizardBindFieldPageDlg::ChooseField(int index)
{
    // Reset first, so an index outside the list leaves a blank field for the current binding.
    ResetField();
    fieldIndex = index;
    if (index < 0 || static_cast<size_t>(index) >= fieldRows.size() || m_ctx.grid == nullptr)
        return;
    LoadField(*m_ctx.grid, At(binds, bindIndex), fieldRows[static_cast<size_t>(index)],
              fieldCols[static_cast<size_t>(index)], field);
    // The wizard's alignment list holds the stored value itself.
    field.nVAlign = 0;
}

bool CWizardBindFieldPageDlg::SaveField(bool add)
{
    field.strBindName = At(binds, bindIndex);
    const CDialogCheck check = field.Check();
    m_ctx.failedFocus = check.focusId;
    if (!ReportCheck(m_ctx.ui, check) || m_ctx.grid == nullptr)
        return false;
    if (add) {
        auto b = m_ctx.grid->DBGetBind(field.strBindName);
        // Adding refuses a cell that already holds a field of this binding. Without the add flag,
        // the wizard save changes the field at the cell or adds one.
        if (b && b->FindField(field.nRow, field.nCol) >= 0) {
            ShowHint(m_ctx.ui, "该单元格已经存在绑定信息,不能再添加.您可以退出对话框,选择修改操作.");
            return false;
        }
    }
    field.nOrigRow = -1;
    field.nOrigCol = -1;
    if (!::SaveField(m_ctx.grid, m_ctx.ui, field, FieldSave::Wizard))
        return false;
    // After saving, the list is reloaded and its last entry selected; the page's field is then
    // cleared for the next entry.
    LoadFields();
    fieldIndex = static_cast<int>(fieldEntries.size()) - 1;
    ResetField();
    return true;
}

bool CWizardBindFieldPageDlg::DeleteField()
{
    if (fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= fieldRows.size() || m_ctx.grid == nullptr)
        return false;
    const LONG row = fieldRows[static_cast<size_t>(fieldIndex)];
    const LONG col = fieldCols[static_cast<size_t>(fieldIndex)];
    CString ask;
    ask.Format("您确认要删除 字段[%d,%d] 的数据吗?", static_cast<int>(row), static_cast<int>(col));
    if (m_ctx.ui.MessageBox(ask, "删除", MB_YESNO) != IDYES)
        return false;
    auto b = m_ctx.grid->DBGetBind(At(binds, bindIndex));
    if (!b)
        return false;
    // The field is looked up again by row and column in the control, not by its list position.
    const LONG index = b->FindField(row, col);
    if (index < 0 || b->DeleteField(index) < 0)
        return false;
    ShowHint(m_ctx.ui, "删除成功!");
    LoadFields();
    // The last remaining field is loaded and selected; when none remain, both the field and the
    // index are left empty (-1).
    ChooseField(static_cast<int>(fieldEntries.size()) - 1);
    fieldIndex = static_cast<int>(fieldEntries.size()) - 1;
    return true;
}

void CWizardBindFieldPageDlg::WriteMarkers()
{
    if (m_ctx.grid != nullptr)
        WriteFieldMarkers(*m_ctx.grid, true);
}

// The context is the first base, so it is built before the four pages take their references to it.
CWizardPagesModel::CWizardPagesModel(IGridControl* grid, IDesignerUi& ui, IDesignerDatabase& db)
    : CWizardPageContext{grid, ui, db},
      CWizardConnectionPageDlg(static_cast<CWizardPageContext&>(*this)),
      CWizardTablePageDlg(static_cast<CWizardPageContext&>(*this)),
      CWizardBindPageDlg(static_cast<CWizardPageContext&>(*this)),
      CWizardBindFieldPageDlg(static_cast<CWizardPageContext&>(*this))
{
}
