// KivoDatabase and KivoDataSet over the grid's connection and data-set
// definitions.
#include "control/KivoDatabaseObjects.h"

#include "model/ConnectionDefList.h"

CKivoDatabase::CKivoDatabase() = default;

CKivoDatabase::~CKivoDatabase() = default;

CKivoDataSet::CKivoDataSet() = default;

CKivoDataSet::~CKivoDataSet() = default;

// The link records the connection's liveness token here, and each member re-checks it through Get,
// so a deleted definition makes this object act empty.
CKivoDatabase::CKivoDatabase(CConnectionDef* pConnection) : m_link(pConnection)
{
}

CKivoDataSet::CKivoDataSet(CDataSetDef* pDataSet) : m_link(pDataSet)
{
}

CKivoObjectPtr CreateKivoDatabaseObject(CConnectionDef* pConnection)
{
    // A NULL connection yields an empty pointer, not an empty object.
    return pConnection != nullptr ? std::make_unique<CKivoDatabase>(pConnection) : CKivoObjectPtr();
}

CKivoObjectPtr CreateKivoDataSetObject(CDataSetDef* pDataSet)
{
    return pDataSet != nullptr ? std::make_unique<CKivoDataSet>(pDataSet) : CKivoObjectPtr();
}

// The empty object's answer: the base's failure values.
#define KIVO_CONNECTION_OR(base_call)          \
    CConnectionDef* db = m_link.Get();         \
    if (db == nullptr)                         \
        return base_call;

// Declares the local ds that the rest of the member uses, so it must come before any use of ds;
// outputs a member clears first are already set when it returns early.
#define KIVO_DATASET_OR(base_call)             \
    CDataSetDef* ds = m_link.Get();            \
    if (ds == nullptr)                         \
        return base_call;

// --- KivoDatabase ---------------------------------------------------------------------------

HRESULT CKivoDatabase::put_nTimeOut(LONG newVal)
{
    // An empty object and a non-positive value both answer kKivoOk with nothing stored: 30 sets
    // the time-out, while 0 or -5 leaves the old one.
    KIVO_CONNECTION_OR(kKivoOk)
    if (newVal > 0)
        db->m_nTimeOut = static_cast<int>(newVal);
    return kKivoOk;
}

HRESULT CKivoDatabase::IsOpen(SHORT& bOpen)
{
    // Cleared before the liveness check, so an empty object reports 0 instead of leaving the
    // caller's value.
    bOpen = 0;
    KIVO_CONNECTION_OR(kKivoOk)
    bOpen = db->IsOpen() ? 1 : 0;
    return kKivoOk;
}

HRESULT CKivoDatabase::Open(SHORT& bOpen)
{
    bOpen = 0;
    KIVO_CONNECTION_OR(kKivoOk)
    bOpen = db->Open() ? 1 : 0;
    return kKivoOk;
}

HRESULT CKivoDatabase::Close(SHORT& bOpen)
{
    bOpen = 0;
    KIVO_CONNECTION_OR(kKivoOk)
    bOpen = db->Close() ? 1 : 0;
    return kKivoOk;
}

HRESULT CKivoDatabase::DelDataSet(const CString& strName, LONG& nDeleteIndex)
{
    // An empty object defers to the base member for its failure answer; a live one passes
    // DeleteDataSet's index through unchanged.
    KIVO_CONNECTION_OR(CKivoDatabaseBase::DelDataSet(strName, nDeleteIndex))
    nDeleteIndex = db->DeleteDataSet(strName);
    return kKivoOk;
}

HRESULT CKivoDatabase::FindDataSet(const CString& strName, LONG& nIndex)
{
    KIVO_CONNECTION_OR(CKivoDatabaseBase::FindDataSet(strName, nIndex))
    nIndex = db->LookupDataSet(strName);
    return kKivoOk;
}

HRESULT CKivoDatabase::GetDataSetCount(LONG& nCount)
{
    KIVO_CONNECTION_OR(CKivoDatabaseBase::GetDataSetCount(nCount))
    nCount = db->GetDataSetCount();
    return kKivoOk;
}

HRESULT CKivoDatabase::GetDataSet(const CString& strName, CKivoObjectPtr& ppDataSet)
{
    // When the connection's GetDataSet answers NULL, ppDataSet ends empty while the member still
    // answers kKivoOk.
    KIVO_CONNECTION_OR(CKivoDatabaseBase::GetDataSet(strName, ppDataSet))
    ppDataSet = CreateKivoDataSetObject(db->GetDataSet(strName));
    return kKivoOk;
}

HRESULT CKivoDatabase::AddDataSet(const CString& strName, CKivoObjectPtr& ppDataSet)
{
    KIVO_CONNECTION_OR(CKivoDatabaseBase::AddDataSet(strName, ppDataSet))
    const int index = db->NewDataSet(strName);
    CDataSetDef* pDataSet = db->GetDataSetAt(index);
    if (pDataSet != nullptr)
        pDataSet->SetConnection(db);
    ppDataSet = CreateKivoDataSetObject(pDataSet);
    return kKivoOk;
}

HRESULT CKivoDatabase::GetDataSetEx(LONG nIndex, CKivoObjectPtr& ppDataSet)
{
    // The index is narrowed to int unchecked; GetDataSetAt alone judges its range.
    KIVO_CONNECTION_OR(CKivoDatabaseBase::GetDataSetEx(nIndex, ppDataSet))
    ppDataSet = CreateKivoDataSetObject(db->GetDataSetAt(static_cast<int>(nIndex)));
    return kKivoOk;
}

HRESULT CKivoDatabase::DelDataSetEx(LONG nIndex, LONG& nDeleteIndex)
{
    KIVO_CONNECTION_OR(CKivoDatabaseBase::DelDataSetEx(nIndex, nDeleteIndex))
    nDeleteIndex = db->DeleteDataSetAt(static_cast<int>(nIndex));
    return kKivoOk;
}

// --- KivoDataSet ----------------------------------------------------------------------------

HRESULT CKivoDataSet::Open(SHORT& bOpen)
{
    bOpen = 0;
    KIVO_DATASET_OR(kKivoOk)
    bOpen = ds->Open() ? 1 : 0;
    return kKivoOk;
}

HRESULT CKivoDataSet::Close(SHORT& bClose)
{
    // bClose gets 1 when the data set's Close answers true.
    bClose = 0;
    KIVO_DATASET_OR(kKivoOk)
    bClose = ds->Close() ? 1 : 0;
    return kKivoOk;
}

HRESULT CKivoDataSet::IsOpen(SHORT& bOpen)
{
    bOpen = 0;
    KIVO_DATASET_OR(kKivoOk)
    bOpen = ds->IsOpen() ? 1 : 0;
    return kKivoOk;
}

