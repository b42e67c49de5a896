// The grid's data-source model reached by name: connection strings and SQL
// texts, filling the automatic binds, and the bound field of a cell.
#include "grid/GridCtrl.h"

#include "grid/GridDataFillHooks.h"

namespace {

// Null and "" both count as empty, so every lookup by name below refuses them before searching.
bool IsEmpty(LPCTSTR sz)
{
    return sz == nullptr || *sz == '\0';
}

}  // namespace

// Only changes a connection that already exists: an unknown name gives FALSE and adds no
// connection.
BOOL CGridCtrl::SetConnectionString(LPCTSTR szConnection, LPCTSTR szText)
{
    if (IsEmpty(szConnection) || IsEmpty(szText))
        return FALSE;
    CConnectionDef* pConnection = m_ConnectionList.GetConnection(szConnection);
    if (pConnection == nullptr)
        return FALSE;
    pConnection->m_strConnectionString = szText;
    return TRUE;
}

BOOL CGridCtrl::SetDataSetSql(LPCTSTR szConnection, LPCTSTR szDataSet, LPCTSTR szSql)
{
    if (IsEmpty(szSql))
        return FALSE;
    // GetDataSet also refuses empty connection or data-set names, so an unknown or empty name ends
    // here with FALSE.
    CDataSetDef* pDataSet = GetDataSet(szConnection, szDataSet);
    if (pDataSet == nullptr)
        return FALSE;
    pDataSet->m_strSql = szSql;
    return TRUE;
}

// Gives -1 when no automatic connection opened, 0 when no fill hook is set or the hook reports no
// binds filled, and 1 when it reports more than zero.
short CGridCtrl::FillData()
{
    if (m_ConnectionList.OpenAutoConnections() <= 0)
        return -1;
    const GridDataFillHooks& hooks = GetGridDataFillHooks();
    if (hooks.pfnFillAutoBinds == nullptr)
        return 0;
    return hooks.pfnFillAutoBinds(m_BindList) > 0 ? 1 : 0;
}

BOOL CGridCtrl::GetBindField(LPCTSTR szBind, int nRow, int nCol, CBindFieldInfo& field)
{
    if (IsEmpty(szBind) || !IsValid(nRow, nCol))
        return FALSE;
    const CBindInfo* pBind = m_BindList.GetBind(szBind);
    if (pBind == nullptr)
        return FALSE;
    // A negative index means the bind has no field at that cell; the && then skips GetField and
    // leaves field untouched.
    const int index = pBind->FindField(nRow, nCol);
    return index >= 0 && pBind->GetFieldList().GetField(index, field);
}

CDataSetDef* CGridCtrl::GetDataSet(LPCTSTR szConnection, LPCTSTR szDataSet)
{
    if (IsEmpty(szConnection) || IsEmpty(szDataSet))
        return nullptr;
    CConnectionDef* pConnection = m_ConnectionList.GetConnection(szConnection);
    return pConnection != nullptr ? pConnection->GetDataSet(szDataSet) : nullptr;
}
