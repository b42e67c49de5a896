/*
 * Implements the binding automation objects: KivoBind passes each member on to the bind it views,
 * while KivoBindField and KivoBindGroupRowInfo edit their own copies of a record. Each KivoBind
 * member starts with GetBind, which answers NULL once the bind's liveness token has expired; the
 * member then does nothing but still returns kOk. Value objects reach a bind only through
 * SetGroupRowInfo, AddField or SetField, which copy their record. GetField, GetFieldEx and
 * GetGroupRowInfo hand back fresh copies, so edits to them change nothing until they are passed
 * back. The two value classes share the border helpers below.
 */
#include "control/KivoBindObjects.h"

#include "control/HostObject.h"
#include "control/KivoValueObjects.h"
#include "grid/GridCtrl.h"

namespace {

const HRESULT kOk = kKivoOk;

// Copies a border object's block into every side of the mask and adds the
// mask's side bits to the flags; nothing for a mask outside 0..15 or an
// object that is no border.
void PutBorder(SHORT iPos, CKivoObject* border, short& flags, CBorderBlock (&blocks)[4])
{
    // The block is read before any side is touched, so an object that is no border leaves both
    // flags and blocks unchanged.
    CBorderBlock block;
    if (iPos < 0 || iPos > 15 || !GetKivoBorderBlock(border, block))
        return;
    for (int side = 0; side < 4; ++side) {
        // Bit i of the mask selects side i: for example, iPos 5 (binary 0101) copies into
        // blocks[0] and blocks[2] and ORs 5 into the flags, and bits already set stay set.
        if ((iPos & (1 << side)) == 0)
            continue;
        blocks[side] = block;
        flags = static_cast<short>(flags | (1 << side));
    }
}

void GetBorder(SHORT iPos, const CBorderBlock (&blocks)[4], CKivoObjectPtr& pVal)
{
    // Here iPos names one side (0..3), not a mask; any other value empties pVal rather than
    // leaving it as it was.
    if (iPos < 0 || iPos > 3) {
        pVal.reset();
        return;
    }
    pVal = CreateKivoCellBorderObject(blocks[iPos]);
}

const CKivoBindField* AsField(const CKivoObject* object)
{
    // The dynamic_cast answers NULL both for a null pointer and for an object of another class,
    // and callers treat either as a refusal.
    return dynamic_cast<const CKivoBindField*>(object);
}

}  // namespace

CKivoObjectPtr CreateKivoBindObject(CBindInfo* pBind)
{
    return std::make_unique<CKivoBind>(pBind);
}

CKivoObjectPtr CreateKivoBindFieldObject(const CBindFieldInfo& record)
{
    return std::make_unique<CKivoBindField>(record);
}

CBindInfo* GetKivoBindPtr(const CKivoObject* object)
{
    // A foreign object yields NULL here; a KivoBind whose bind has gone yields NULL through
    // GetBind.
    const CKivoBind* bind = dynamic_cast<const CKivoBind*>(object);
    return bind != nullptr ? bind->GetBind() : nullptr;
}

// ---- KivoBind -----------------------------------------------------------------------------

CKivoBind::CKivoBind(CBindInfo* pBind) : m_pBind(pBind)
{
    // The token is taken once, here, so a bind deleted later makes every member see NULL from then
    // on.
    if (pBind != nullptr)
        m_alive = pBind->GetLiveness();
}

HRESULT CKivoBind::SetBodyBind(CKivoObject* Bind, SHORT& iResult)
{
    iResult = 0;
    CBindInfo* b = GetBind();
    CBindInfo* body = GetKivoBindPtr(Bind);
    // A body bind is set only on a bind whose FillType is BFT_BOTTOM; any other bind, or an
    // argument that is no live KivoBind, leaves iResult at 0.
    if (b != nullptr && b->FillType == BFT_BOTTOM && body != nullptr) {
        b->SetBodyBind(body);
        iResult = 1;
    }
    return kOk;
}

HRESULT CKivoBind::SetGroupRowInfo(CKivoObject* GRInfo, SHORT& iResult)
{
    iResult = 0;
    CBindInfo* b = GetBind();
    const CKivoBindGroupRowInfo* info = dynamic_cast<const CKivoBindGroupRowInfo*>(GRInfo);
    if (b != nullptr && info != nullptr) {
        // The record is assigned over the bind's settings, so the value object stays independent
        // of the bind afterwards.
        b->GetGroupRowInfo() = info->GetRecord();
        iResult = 1;
    }
    return kOk;
}

HRESULT CKivoBind::GetGroupRowInfo(CKivoObjectPtr& ppGRInfo)
{
    if (CBindInfo* b = GetBind())
        ppGRInfo = std::make_unique<CKivoBindGroupRowInfo>(b->GetGroupRowInfo());
    return kOk;
}

HRESULT CKivoBind::SetKivoSource(const CString& strConnName, const CString& strSetName)
{
    if (CBindInfo* b = GetBind())
        b->SetDataSource(strConnName, strSetName);
    return kOk;
}

HRESULT CKivoBind::BindKivoSource(SHORT& iResult)
{
    // Without a bind, iResult keeps whatever the caller put in it.
    if (CBindInfo* b = GetBind())
        iResult = b->AttachDataSource();
    return kOk;
}

HRESULT CKivoBind::SetBodyBindEx(const CString& strName, SHORT& iResult)
{
    iResult = 0;
    if (CBindInfo* b = GetBind()) {
        b->SetBodyBindName(strName);
        iResult = 1;
    }
    return kOk;
}

HRESULT CKivoBind::get_nFieldCount(LONG& pVal)
{
    if (CBindInfo* b = GetBind())
        pVal = b->GetFieldList().GetCount();
    return kOk;
}

HRESULT CKivoBind::GetFieldEx(LONG nRow, LONG nCol, CKivoObjectPtr& ppField)
{
    CBindInfo* b = GetBind();
    // The index can only be 0 or more when b is non-null, which makes the dereference below sound.
    const int index = b != nullptr ? b->FindField(nRow, nCol) : -1;
    if (index >= 0)
        ppField = CreateKivoBindFieldObject(*b->GetFieldList().GetFieldPtr(index));
    return kOk;
}

HRESULT CKivoBind::FindField(LONG nRow, LONG nCol, LONG& nIndex)
{
    CBindInfo* b = GetBind();
    nIndex = b != nullptr ? b->FindField(nRow, nCol) : -1;
    return kOk;
}

HRESULT CKivoBind::FillData(LONG& nFillCount)
{
    if (CBindInfo* b = GetBind()) {
        nFillCount = b->FillData();
        // The grid is refreshed so the filled cells show; without a bind, nFillCount is left
        // untouched.
        if (b->GetGrid() != nullptr)
            b->GetGrid()->Refresh();
    }
    return kOk;
}

HRESULT CKivoBind::AddField(CKivoObject* Field, SHORT& iResult)
{
    CBindInfo* b = GetBind();
    const CKivoBindField* field = AsField(Field);
    if (b == nullptr || field == nullptr)
        return kOk;
    const CBindFieldInfo& record = field->GetRecord();
    // Fields are unique by cell: if field 2 sits at row 3, column 4, adding another at (3,4)
    // answers 2 and leaves the list and its record unchanged.
    const int existing = b->FindField(record.nRow, record.nCol);
    iResult = static_cast<SHORT>(existing >= 0 ? existing : b->GetFieldList().AddField(record));
    return kOk;
}

HRESULT CKivoBind::SetField(LONG nFieldIndex, CKivoObject* Field, SHORT& iResult)
{
    CBindInfo* b = GetBind();
    const CKivoBindField* field = AsField(Field);
    if (b == nullptr || field == nullptr)
        return kOk;
    iResult = b->GetFieldList().SetField(nFieldIndex, field->GetRecord()) ? 1 : 0;
    return kOk;
}

HRESULT CKivoBind::DeleteField(LONG nFieldIndex, SHORT& iResult)
{
    if (CBindInfo* b = GetBind())
        iResult = b->GetFieldList().DeleteField(nFieldIndex) ? 1 : 0;
    return kOk;
}

HRESULT CKivoBind::GetField(LONG nFieldIndex, CKivoObjectPtr& ppField)
{
    CBindInfo* b = GetBind();
    const CBindFieldInfo* field = b != nullptr ? b->GetFieldList().GetFieldPtr(nFieldIndex) : nullptr;
    if (field != nullptr)
        ppField = CreateKivoBindFieldObject(*field);
    return kOk;
}

HRESULT CKivoBind::BindSource(CKivoObject* rs)
{
    CBindInfo* b = GetBind();
    CHostObject* host = dynamic_cast<CHostObject*>(rs);
    if (b == nullptr || host == nullptr)
        return kOk;
    // A host object that yields no recordset binds nothing, and the bind keeps its current source.
    std::shared_ptr<IBindRecordset> recordset = host->AsRecordset();
    if (recordset)
        b->BindSource(recordset);
    return kOk;
}

// ---- KivoBindField --------------------------------------------------------------------

HRESULT CKivoBindField::put_sFieldName(const CString& newVal)
{
    m_record.SetFieldName(newVal);
    return kOk;
}

HRESULT CKivoBindField::get_arCellBorder(SHORT iPos, CKivoObjectPtr& pVal)
{
    GetBorder(iPos, m_record.arBorders, pVal);
    return kOk;
}

HRESULT CKivoBindField::put_arCellBorder(SHORT iPos, CKivoObject* newVal)
{
    PutBorder(iPos, newVal, m_record.emCellBorderFlags, m_record.arBorders);
    return kOk;
}

HRESULT CKivoBindField::SetKivoSource(const CString& strConnName, const CString& strSetName)
{
    m_record.SetKivoSource(strConnName, strSetName);
    return kOk;
}

// ---- KivoBindGroupRowInfo -----------------------------------------------------------

HRESULT CKivoBindGroupRowInfo::put_sGroupDefaultName(const CString& newVal)
{
    m_record.SetCaption(newVal);
    return kOk;
}

HRESULT CKivoBindGroupRowInfo::get_arCellBorder(SHORT iPos, CKivoObjectPtr& pVal)
{
    GetBorder(iPos, m_record.arBorders, pVal);
    return kOk;
}

HRESULT CKivoBindGroupRowInfo::put_arCellBorder(SHORT iPos, CKivoObject* newVal)
{
    PutBorder(iPos, newVal, m_record.emCellBorderFlags, m_record.arBorders);
    return kOk;
}
