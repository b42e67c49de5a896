// How a bind reaches the data sets of the grid's connection list.
#include "model/BindInfoList.h"

#include "model/ConnectionDefList.h"
#include "binding/DataSetRecordset.h"
#include "grid/GridCtrl.h"

namespace {

CDataSetDef* FindDataSet(CGridCtrl* pGrid, const CString& connName, const CString& dataSetName)
{
    if (pGrid == nullptr || connName.IsEmpty() || dataSetName.IsEmpty())
        return nullptr;
    CConnectionDef* pConnection = pGrid->GetConnectionList().GetConnection(connName);
    return pConnection != nullptr ? pConnection->GetDataSet(dataSetName) : nullptr;
}

// The open recordset of a data set; NULL while the data set is not open.
std::shared_ptr<IBindRecordset> OpenRecordset(CDataSetDef* pDataSet)
{
    if (pDataSet == nullptr || !pDataSet->IsOpen())
        return nullptr;
    return CreateDataSetRecordset(pDataSet);
}

}  // namespace

short CBindInfo::AttachDataSource()
{
    std::shared_ptr<IBindRecordset> pRecordset = OpenRecordset(FindDataSet(m_pGrid, m_strConnName, m_strDataSetName));
    if (!pRecordset)
        return 0;
    BindSource(pRecordset);
    return 1;
}

CString CBindInfo::GetListText(LPCTSTR szConnName, LPCTSTR szDataSetName)
{
    std::shared_ptr<IBindRecordset> pRecordset =
        OpenRecordset(FindDataSet(m_pGrid, CString(szConnName != nullptr ? szConnName : ""),
                                  CString(szDataSetName != nullptr ? szDataSetName : "")));
    return pRecordset ? GetListText(*pRecordset) : CString();
}

void CBindInfo::CloseAfterFill()
{
    CDataSetDef* pDataSet = FindDataSet(m_pGrid, m_strConnName, m_strDataSetName);
    if (pDataSet == nullptr || pDataSet->m_nCloseType != 1)
        return;
    // The last bind of a pass that reads the data set closes it.
    if (m_pGrid->GetBindList().ReadLaterInPass(*this))
        return;
    m_pRecordset.reset();
    pDataSet->Close();
}

// --- filling every bind -------------------------------------------------------------

int CBindInfoList::FillPasses(bool bAutoOnly)
{
    // Header and body binds first, in list order, then the bottom binds
    // after the bodies they follow.
    std::vector<CBindInfo*> pass;
    for (auto& bind : m_binds) {
        if (bind->FillType != BFT_BOTTOM && (!bAutoOnly || bind->GetOpenType() == 1))
            pass.push_back(bind.get());
    }
    for (auto& bind : m_binds) {
        if (bind->FillType == BFT_BOTTOM && (!bAutoOnly || bind->GetOpenType() == 1))
            pass.push_back(bind.get());
    }
    m_pass = pass;
    int filled = 0;
    for (size_t i = 0; i < pass.size(); ++i) {
        CBindInfo& bind = *pass[i];
        m_nPassNext = i + 1;
        if (CBindInfo* pBody = BodyOf(bind))
            bind.SetBodyBind(pBody);
        // A bind that reads a data set of the sheet fills only from it, once
        // it is attached: one whose data set is unknown or closed fills
        // nothing, whatever recordset an earlier fill left it, and the sheet
        // keeps its last fill. A bind the host handed a recordset of its own
        // fills from that.
        const bool readsDataSet = !bind.GetConnName().IsEmpty() && !bind.GetDataSetName().IsEmpty();
        const bool attached = bind.AttachDataSource() == 1;
        IBindRecordset* pRecordset = bind.GetRecordset();
        const bool source = readsDataSet ? attached : pRecordset != nullptr && pRecordset->IsOpen();
        if (source && bind.FillData() >= 0)
            ++filled;
    }
    m_pass.clear();
    m_nPassNext = 0;
    return filled;
}

bool CBindInfoList::ReadLaterInPass(const CBindInfo& bind) const
{
    for (size_t i = m_nPassNext; i < m_pass.size(); ++i) {
        const CBindInfo* pLater = m_pass[i];
        if (pLater != &bind && pLater->GetConnName() == bind.GetConnName() &&
            pLater->GetDataSetName() == bind.GetDataSetName())
            return true;
    }
    return false;
}

int CBindInfoList::FillPassesThenCalc(bool bAutoOnly)
{
    if (m_pGrid == nullptr)
        return FillPasses(bAutoOnly);
    // Formulas wait for every bind and are then brought up to date at once.
    m_pGrid->SetFormulaCalcSuspended(TRUE);
    const int filled = FillPasses(bAutoOnly);
    m_pGrid->SetFormulaCalcSuspended(FALSE);
    m_pGrid->CalcAll();
    return filled;
}

short CBindInfoList::FillAllBinds()
{
    return static_cast<short>(FillPassesThenCalc(false));
}

int CBindInfoList::FillAutoBinds()
{
    return FillPassesThenCalc(true);
}
