/*
 * Moves connection, data set, bind and bound-field settings between the designer's dialog
 * structures and the grid's database objects. Each Save function first runs the data's Check
 * through ReportCheck, probes that the grid can create the needed object type, then adds or
 * fetches the object by name and requires the result to carry the same name before setting any
 * property. The Load functions fill the structures back, which supplies the original cell that
 * SaveField later needs. BindColumnNames asks the database for a bound data set's query columns,
 * and WriteFieldMarkers writes a marker text into every bound cell.
 */
#include "designer/dialogs/DbObjectSaves.h"

#include "base/BoundedText.h"
#include "designer/DesignerDatabase.h"
#include "designer/DesignerUi.h"
#include "designer/dialogs/DataSetSql.h"
#include "designer/dialogs/DatabaseListTexts.h"

namespace {

const LONG kSideFlags[4] = {1, 2, 4, 8};   // left, top, right, bottom
const LONG kSideCodes[4] = {2, 0, 3, 1};   // the border page's side codes

// Names must match exactly under Compare, both when refusing duplicates and when checking what the
// grid returned.
bool SameName(const CString& a, const CString& b) { return a.Compare(b) == 0; }

template <class Object>
void SetBorders(IGridControl& grid, Object& target, const CBorderSet& borders)
{
    // Only sides whose flag bit is set get a new border object, so sides left out keep whatever
    // the target already had.
    for (int i = 0; i < 4; ++i) {
        if ((borders.nFlags & kSideFlags[i]) == 0)
            continue;
        auto border = grid.CreateKivo<IKivoCellBorder>();
        if (!border)
            continue;
        border->SetcrLineColor(static_cast<LONG>(borders.sides[i].crColor));
        border->SetnLineStyle(static_cast<SHORT>(borders.sides[i].nStyle));
        border->SetnLineWidth(static_cast<SHORT>(borders.sides[i].nWidth));
        // The side's flag value, 1, 2, 4 or 8, is passed as the border index.
        target.SetarCellBorder(static_cast<SHORT>(kSideFlags[i]), border.get());
    }
}

template <class Object>
void GetBorders(Object& source, CBorderSet& borders)
{
    borders.nFlags = source.GetemCellBorderFlags();
    for (int i = 0; i < 4; ++i) {
        CSideBorder side;
        // Sides are fetched by position 0 to 3; a side with no border object stays a default
        // CSideBorder.
        if (auto border = source.GetarCellBorder(static_cast<SHORT>(i))) {
            side.nSide = kSideCodes[i];
            side.nStyle = border->GetnLineStyle();
            side.nWidth = border->GetnLineWidth();
            side.crColor = static_cast<COLORREF>(border->GetcrLineColor());
        }
        borders.sides[i] = side;
    }
}

// The object can only add sides; a field that loses one starts again from a
// fresh object carrying every other setting of the stored field.
void CopyFieldWithoutBorders(IKivoBindField& from, IKivoBindField& to)
{
    // Borders are the only settings not copied, so SetBorders afterwards writes exactly the wanted
    // sides onto the fresh object.
    to.SetnRow(from.GetnRow());
    to.SetnCol(from.GetnCol());
    to.SetsFieldName(from.GetsFieldName());
    to.SetemFieldBindType(from.GetemFieldBindType());
    to.SetstrControlXml(from.GetstrControlXml());
    to.SetstrFormatXml(from.GetstrFormatXml());
    to.SetstrFontXml(from.GetstrFontXml());
    to.SetbReadOnly(from.GetbReadOnly());
    to.SetcrBgColor(from.GetcrBgColor());
    to.SetcrTextColor(from.GetcrTextColor());
    to.SetnAlign(from.GetnAlign());
    to.SetbWrap(from.GetbWrap());
    to.SetbEllipsis(from.GetbEllipsis());
    to.SetnColWidth(from.GetnColWidth());
    to.SetnDefDataType(from.GetnDefDataType());
    to.SetstrDefValue(from.GetstrDefValue());
    to.SetdbDefValue(from.GetdbDefValue());
    to.SetemStatisticsType(from.GetemStatisticsType());
    to.SetbMergeData(from.GetbMergeData());
    to.SetiGroup(from.GetiGroup());
    to.SetKivoSource(from.GetConnName(), from.GetDataSetName());
}

// -1 stands for no colour; for example ColorOrNone(FALSE, c) is -1.
LONG ColorOrNone(BOOL on, COLORREF color) { return on ? static_cast<LONG>(color) : -1; }

void TakeColor(LONG value, BOOL& on, COLORREF& color)
{
    // Any negative value switches the colour off and leaves color as it was.
    on = value > -1;
    if (on)
        color = static_cast<COLORREF>(value);
}

}  // namespace

bool SaveConnection(IGridControl* grid, IDesignerUi& ui, const CConnectionFields& data, bool isNew, bool findExisting)
{
    if (!ReportCheck(ui, data.Check()) || grid == nullptr)
        return false;
    // The probe object only tests that creation works; it is replaced by the add or get result
    // below.
    auto db = grid->CreateKivo<IKivoDatabase>();
    if (!db) {
        ShowHint(ui, "无法创建IKivoDatabase 接口对象");
        return false;
    }
    // With findExisting, isNew is decided by lookup, so an existing name is updated instead of
    // refused.
    if (findExisting)
        isNew = grid->DBFindConnection(data.strName) < 0;
    else if (isNew && grid->DBFindConnection(data.strName) >= 0) {
        ShowHint(ui, CString("链接添加不成功! 已经有一个名为 \"") + BoundText(data.strName) +
                         "\" 的链接, 链接名称不能重复. 请换一个名称, 或者在列表中选中它后修改.");
        return false;
    }
    db = isNew ? grid->DBAddConnection(data.strName) : grid->DBGetConnection(data.strName);
    // A null result or a different name means the add or get failed, and nothing is written.
    if (!db || !SameName(db->GetstrName(), data.strName)) {
        ShowHint(ui, "链接添加不成功!");
        return false;
    }
    db->SetstrConnectionString(data.strConnectionString);
    db->SetstrUsername(data.strUsername);
    db->SetstrPwd(data.strPwd);
    db->SetnTimeOut(data.nTimeOut);
    // The two flags map to 1 and 0; LoadConnection reads back only 1 as true.
    db->SetiCloseType(data.bAutoClose ? 1 : 0);
    db->SetiOpenType(data.bAutoOpen ? 1 : 0);
    return true;
}

bool LoadConnection(IGridControl& grid, const CString& name, CConnectionFields& data)
{
    auto db = grid.DBGetConnection(name);
    if (!db)
        return false;
    data.strName = db->GetstrName();
    data.strConnectionString = db->GetstrConnectionString();
    data.strUsername = db->GetstrUsername();
    data.strPwd = db->GetstrPwd();
    data.nTimeOut = db->GetnTimeOut();
    data.bAutoClose = db->GetiCloseType() == 1;
    data.bAutoOpen = db->GetiOpenType() == 1;
    return true;
}

namespace {
bool StoreDataSet(IGridControl& grid, IDesignerUi& ui, const CString& connName, const CString& name, bool add,
                  bool addWhenMissing, int commandType, const CString& sql, BOOL autoOpen, BOOL autoClose)
{
    auto db = grid.CreateKivo<IKivoDatabase>();
    if (!db) {
        ShowHint(ui, "无法创建IKivoDatabase 接口对象");
        return false;
    }
    // When the connection is missing, db is null and ds stays the probed object, so the name check
    // below decides the outcome.
    db = grid.DBGetConnection(connName);
    auto ds = grid.CreateKivo<IKivoDataSet>();
    if (!ds) {
        ShowHint(ui, "无法创建IKivoDataSet 接口对象");
        return false;
    }
    if (db) {
        // With addWhenMissing, a name already present is updated instead of reported as a
        // duplicate.
        if (addWhenMissing) {
            add = db->FindDataSet(name) < 0;
        } else if (add && db->FindDataSet(name) >= 0) {
            ShowHint(ui, CString("数据集添加不成功! 链接 \"") + BoundText(connName) + "\" 中已经有一个名为 \"" +
                             BoundText(name) +
                             "\" 的数据集, 数据集名称不能重复. 请换一个名称.");
            return false;
        }
        ds = add ? db->AddDataSet(name) : db->GetDataSet(name);
    }
    if (!ds || !SameName(ds->GetstrName(), name)) {
        ShowHint(ui, "链接添加不成功!");
        return false;
    }
    ds->SetCommandType(commandType);
    ds->SetstrSql(sql);
    ds->SetiOpenType(autoOpen ? 1 : 0);
    ds->SetiCloseType(autoClose ? 1 : 0);
    return true;
}
}  // namespace

bool SaveDataSet(IGridControl* grid, IDesignerUi& ui, const CDataSetDlg& data)
{
    if (!ReportCheck(ui, data.Check()) || grid == nullptr)
        return false;
    // The dialog's add flag decides between adding and updating, and duplicates are refused.
    return StoreDataSet(*grid, ui, data.m_strConnName, data.m_strName, data.m_bAdd != FALSE, false, data.m_nSqlType,
                        data.m_strSql, data.m_bAutoOpen, data.m_bAutoClose);
}

bool WizardCreateDataSet(IGridControl* grid, IDesignerUi& ui, const CString& connName, const CString& name,
                         const CString& sql)
{
    if (grid == nullptr)
        return false;
    // The wizard adds or updates, with command type 1 and automatic open and close.
    return StoreDataSet(*grid, ui, connName, name, false, true, 1, sql, TRUE, TRUE);
}

bool LoadDataSet(IGridControl& grid, const CString& connName, const CString& name, CDataSetDlg& data)
{
    auto db = grid.DBGetConnection(connName);
    // A missing connection or data set makes the load fail without touching data.
    auto ds = db ? db->GetDataSet(name) : nullptr;
    if (!ds)
        return false;
    data.m_strConnName = connName;
    data.m_strName = ds->GetstrName();
    data.m_nSqlType = ds->GetCommandType();
    data.m_strSql = ds->GetstrSql();
    data.m_bAutoOpen = ds->GetiOpenType() == 1;
    data.m_bAutoClose = ds->GetiCloseType() == 1;
    return true;
}

bool SaveBind(IGridControl* grid, IDesignerUi& ui, const CBindFields& data, BindSave mode)
{
    if (!ReportCheck(ui, data.Check()) || grid == nullptr)
        return false;
    std::unique_ptr<IKivoBind> bind;
    // The wizard adds the bind when its name is absent and otherwise updates it; the other modes
    // add or get without a duplicate check.
    if (mode == BindSave::Wizard) {
        if (!grid->CreateKivo<IKivoBind>())
            return false;
        bind = grid->DBFindBind(data.strName) < 0 ? grid->DBAddBind(data.strName) : grid->DBGetBind(data.strName);
    } else {
        bind = mode == BindSave::New ? grid->DBAddBind(data.strName) : grid->DBGetBind(data.strName);
    }
    if (!bind || !SameName(bind->GetstrName(), data.strName))
        return false;
    const bool wizard = mode == BindSave::Wizard;
    bind->SetFillType(data.nFillType);
    // Empty body bind and connection texts are not written, so an updated bind keeps its earlier
    // values for them.
    if (!data.strBodyBind.IsEmpty())
        bind->SetBodyBindEx(data.strBodyBind);
    if (!data.strConnName.IsEmpty())
        bind->SetKivoSource(data.strConnName, data.strDataSetName);
    bind->SetnFillStartRow(data.nStartRow);
    bind->SetnFillStartCol(data.nStartCol);
    // The wizard forces column filling off, and row filling and automatic opening on, whatever the
    // dialog holds.
    bind->SetbAutoCol(wizard ? 0 : (data.bAutoCol ? 1 : 0));
    bind->SetbAutoRow(wizard ? 1 : (data.bAutoRow ? 1 : 0));
    bind->SetiOpenType(wizard ? 1 : (data.bAutoOpen ? 1 : 0));

    auto group = grid->CreateKivo<IKivoBindGroupRowInfo>();
    // When no group object can be created, the bind is still saved, without group settings.
    if (group) {
        const CGroupRowFields& g = data.group;
        group->SetsGroupDefaultName(g.strName);
        group->SetbGroupAddColValue(g.bAddColValue ? 1 : 0);
        group->SetbGroupRowReadOnly(g.bReadOnly ? 1 : 0);
        group->SetcrGroupRowBgColor(ColorOrNone(g.bBackColor, g.crBack));
        group->SetcrGroupRowTextColor(ColorOrNone(g.bTextColor, g.crText));
        // The wizard leaves the group's format and font texts unset.
        if (!wizard) {
            group->SetstrGroupRowFormatXml(g.strFormat);
            group->SetstrGroupRowFontXml(g.strFont);
        }
        SetBorders(*grid, *group, g.borders);
        group->SetnGroupNameDefCol(g.nNameCol);
        bind->SetGroupRowInfo(group.get());
    }
    return true;
}

bool LoadBind(IGridControl& grid, const CString& name, CBindFields& data)
{
    auto bind = grid.DBGetBind(name);
    if (!bind)
        return false;
    data.strName = bind->GetstrName();
    data.strBodyBind = bind->GetBodyBindEx();
    data.nFillType = bind->GetFillType();
    data.strDataSetName = bind->GetDataSetName();
    data.strConnName = bind->GetConnName();
    data.nStartCol = bind->GetnFillStartCol();
    data.nStartRow = bind->GetnFillStartRow();
    data.bAutoCol = bind->GetbAutoCol() != 0;
    data.bAutoRow = bind->GetbAutoRow() != 0;
    data.bAutoOpen = bind->GetiOpenType() != 0;
    if (auto group = bind->GetGroupRowInfo()) {
        CGroupRowFields& g = data.group;
        g.strName = group->GetsGroupDefaultName();
        g.bAddColValue = group->GetbGroupAddColValue() != 0;
        g.bReadOnly = group->GetbGroupRowReadOnly() != 0;
        TakeColor(group->GetcrGroupRowBgColor(), g.bBackColor, g.crBack);
        TakeColor(group->GetcrGroupRowTextColor(), g.bTextColor, g.crText);
        GetBorders(*group, g.borders);
        // The border check box is on when any side flag is stored.
        g.bBorder = g.borders.nFlags > 0;
        g.strFormat = group->GetstrGroupRowFormatXml();
        g.strFont = group->GetstrGroupRowFontXml();
        g.nNameCol = group->GetnGroupNameDefCol();
    }
    return true;
}

bool SaveField(IGridControl* grid, IDesignerUi& ui, const CFieldFields& data, FieldSave mode)
{
    if (!ReportCheck(ui, data.Check()) || grid == nullptr)
        return false;
    auto bind = grid->CreateKivo<IKivoBind>();
    if (!bind) {
        ShowHint(ui, "无法创建IKivoBind 接口对象");
        return false;
    }
    bind = grid->DBGetBind(data.strBindName);
    if (!bind || !SameName(bind->GetstrName(), data.strBindName))
        return false;
    // The cell the field is looked up at: in a change, the cell it had when
    // the dialog opened (its row and column may have been edited since).
    LONG row = data.nRow, col = data.nCol;
    // The original cell is used only when both of its coordinates are set, that is, zero or more.
    if (mode == FieldSave::Change && data.nOrigRow >= 0 && data.nOrigCol >= 0) {
        row = data.nOrigRow;
        col = data.nOrigCol;
    }
    const bool moves = row != data.nRow || col != data.nCol;
    // For example, a field at (3,2) edited to (4,2) is looked up at (3,2) and refused when (4,2)
    // already holds a field.
    if ((mode == FieldSave::New || moves) && bind->FindField(data.nRow, data.nCol) >= 0) {
        ShowHint(ui, "该单元格已经存在绑定信息,不能再添加.您可以退出对话框,选择修改操作.");
        return false;
    }
    auto field = grid->CreateKivo<IKivoBindField>();
    if (!field) {
        ShowHint(ui, "无法创建IKivoBindField 接口对象");
        return false;
    }
    LONG index = -1;
    // For New, index stays -1 and the field is added. In Wizard mode a missing field keeps the
    // freshly created object and is added as well, while Change fails.
    if (mode != FieldSave::New) {
        index = bind->FindField(row, col);
        if (index >= 0)
            field = bind->GetFieldEx(row, col);
        else if (mode == FieldSave::Change)
            return false;   // the field is gone: nothing to change
        if (!field)
            return false;
        // Sides stored but not wanted trigger a fresh copy: stored flags 5 with wanted flags 1
        // give 5 & ~1 & 15 = 4, so a fresh field is built.
        if ((field->GetemCellBorderFlags() & ~data.borders.nFlags & 15) != 0) {
            auto fresh = grid->CreateKivo<IKivoBindField>();
            if (!fresh) {
                ShowHint(ui, "无法创建IKivoBindField 接口对象");
                return false;
            }
            CopyFieldWithoutBorders(*field, *fresh);
            field = std::move(fresh);
        }
    }
    field->SetnRow(data.nRow);
    field->SetnCol(data.nCol);
    field->SetsFieldName(data.strFieldName);
    field->SetemFieldBindType(data.nBindType);
    field->SetnColWidth(data.nColWidth);
    field->SetemStatisticsType(data.nStatistics);
    const bool wizard = mode == FieldSave::Wizard;
    if (!wizard) {
        field->SetstrFormatXml(data.strFormat);
        field->SetstrFontXml(data.strFont);
        field->SetstrControlXml(data.strControl);
    }
    field->SetcrBgColor(ColorOrNone(data.bBackColor, data.crBack));
    field->SetcrTextColor(ColorOrNone(data.bTextColor, data.crText));
    SetBorders(*grid, *field, data.borders);
    // The wizard stores the horizontal alignment as it is, while the other modes combine both
    // alignments with EncodeFieldAlign.
    field->SetnAlign(wizard ? data.nHAlign : EncodeFieldAlign(data.nHAlign, data.nVAlign));
    if (!wizard) {
        // nDefType 0 writes no default; 1 stores 0 and 2 stores 1, which LoadField maps back the
        // same way.
        if (data.nDefType > 0) {
            // The fill engine reads 0 as text and any other value as a number.
            field->SetnDefDataType(data.nDefType - 1);
            field->SetstrDefValue(data.strDefValue);
            field->SetdbDefValue(data.dbDefValue);
        }
        // An empty source connection clears any source the field had.
        if (!data.strSourceConn.IsEmpty())
            field->SetKivoSource(data.strSourceConn, data.strSourceDataSet);
        else
            field->SetKivoSource(CString(), CString());
        field->SetbEllipsis(data.bEllipsis ? 1 : 0);
    }
    field->SetbMergeData(data.bMerge ? 1 : 0);
    field->SetbReadOnly(data.bReadOnly ? 1 : 0);
    field->SetbWrap(data.bWrap ? 1 : 0);
    field->SetiGroup(data.bGroup ? 1 : 0);
    // An existing field is replaced in place at its index; a new one is appended. A negative
    // return means failure.
    if (index >= 0)
        return bind->SetField(index, field.get()) >= 0;
    return bind->AddField(field.get()) >= 0;
}

bool LoadField(IGridControl& grid, const CString& bindName, LONG row, LONG col, CFieldFields& data)
{
    auto bind = grid.DBGetBind(bindName);
    auto field = bind ? bind->GetFieldEx(row, col) : nullptr;
    if (!field)
        return false;
    data.strBindName = bindName;
    // The lookup cell is kept so a later change can find the field even if its row or column is
    // edited.
    data.nOrigRow = row;
    data.nOrigCol = col;
    data.strFieldName = field->GetsFieldName();
    data.nBindType = field->GetemFieldBindType();
    data.nRow = field->GetnRow();
    data.nCol = field->GetnCol();
    data.nColWidth = field->GetnColWidth();
    data.nStatistics = field->GetemStatisticsType();
    data.strFormat = field->GetstrFormatXml();
    data.strFont = field->GetstrFontXml();
    data.strControl = field->GetstrControlXml();
    TakeColor(field->GetcrBgColor(), data.bBackColor, data.crBack);
    TakeColor(field->GetcrTextColor(), data.bTextColor, data.crText);
    GetBorders(*field, data.borders);
    data.bBorder = data.borders.nFlags != 0;
    DecodeFieldAlign(field->GetnAlign(), data.nHAlign, data.nVAlign);
    const LONG defType = field->GetnDefDataType();
    // A negative stored type means no default, so -1 gives 0, 0 gives 1 and any positive value
    // gives 2.
    data.nDefType = defType < 0 ? 0 : (defType == 0 ? 1 : 2);
    data.strDefValue = field->GetstrDefValue();
    data.dbDefValue = field->GetdbDefValue();
    data.strSourceConn = field->GetConnName();
    data.strSourceDataSet = field->GetDataSetName();
    data.bGroup = field->GetiGroup() != 0;
    data.bMerge = field->GetbMergeData() != 0;
    data.bReadOnly = field->GetbReadOnly() != 0;
    data.bWrap = field->GetbWrap() != 0;
    data.bEllipsis = field->GetbEllipsis() != 0;
    return true;
}

std::vector<CString> BindColumnNames(IGridControl& grid, IDesignerDatabase& db, IDesignerUi& ui, const CString& bindName)
{
    std::vector<CString> names;
    // An empty bind name, a missing bind, or a missing connection or data set returns an empty
    // list without a query.
    auto bind = bindName.IsEmpty() ? nullptr : grid.DBGetBind(bindName);
    if (!bind)
        return names;
    const CString connName = bind->GetConnName();
    const CString dsName = bind->GetDataSetName();
    if (connName.IsEmpty() || dsName.IsEmpty())
        return names;
    auto conn = grid.DBGetConnection(connName);
    auto ds = conn ? conn->GetDataSet(dsName) : nullptr;
    if (!ds)
        return names;
    CDesignerDbLogin login;
    login.strConnection = conn->GetstrConnectionString();
    login.strUser = conn->GetstrUsername();
    login.strPassword = conn->GetstrPwd();
    login.nTimeOut = conn->GetnTimeOut();
    CString error;
    // On failure the partial list is cleared, and the error text from the database call is shown
    // under a fixed code of 0 and source ODBC.
    if (!db.ListQueryColumns(login, ds->GetstrSql(), names, error)) {
        names.clear();
        CString text;
        text.Format("无法取得绑定字段列表! 数据库记录集异常! Error\n\t错误代码 = %08lx\n\t错误代码含义 = %s\n\t"
                    "错误源 = %s\n\t错误描述 = %s\n",
                    0L, "", "ODBC", error);
        ui.MessageBox(text, "错误", MB_OK | MB_ICONERROR);
    }
    return names;
}

void WriteFieldMarkers(IGridControl& grid, bool afterWizard)
{
    // If either object type cannot be created, no marker is written.
    if (!grid.CreateKivo<IKivoBind>() || !grid.CreateKivo<IKivoBindField>())
        return;
    // The counts are read again on every turn: a fill or a host may change them.
    for (LONG i = 0; i < grid.DBGetBindCount(); ++i) {
        auto bind = grid.DBGetBindEx(i);
        if (!bind)
            continue;
        for (LONG j = 0; j < bind->GetnFieldCount(); ++j) {
            auto field = bind->GetField(j);
            if (!field)
                continue;
            const CString name = field->GetsFieldName();
            const LONG type = field->GetemFieldBindType();
            // The marker depends on whether the wizard or the manager produced the bindings, and
            // it replaces the cell's current value.
            const CString marker = afterWizard ? FieldMarkerAfterWizard(type, name) : FieldMarkerAfterManager(type, name);
            grid.CellSetValue(field->GetnRow(), field->GetnCol(), marker);
        }
    }
}
