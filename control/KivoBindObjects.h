// The binding objects: KivoBind, a view of one bind the grid owns, and the
// value objects KivoBindField and KivoBindGroupRowInfo, each holding its own
// copy of a bound field or of a bind's group-row settings. A host edits a
// value object and hands it to a KivoBind member, which copies the record
// into the bind; the bind never keeps the object.
//
// A KivoBind holds its bind weakly (the bind's liveness token): once the bind
// is deleted, replaced or its grid is gone, the object acts like one made by
// its ProgID: every member does nothing and answers S_OK with its result
// left at its failure value.
#pragma once

#include "model/BindInfoList.h"
#include "control/KivoProperties.gen.h"

#include <memory>

// The stored properties (KivoSheet.members) read and write the bind or the
// record; the members below have their own behaviour.
class CKivoBind : public CKivoBindProperties<CKivoBind> {
public:
    CKivoBind() = default;
    explicit CKivoBind(CBindInfo* pBind);
    // The bind while it lives; NULL otherwise (GetBindPtr).
    CBindInfo* GetBind() const { return m_pBind != nullptr && !m_alive.expired() ? m_pBind : nullptr; }
    CBindInfo* Record() const { return GetBind(); }

    HRESULT SetBodyBind(CKivoObject* Bind, SHORT& iResult) override;
    HRESULT SetGroupRowInfo(CKivoObject* GRInfo, SHORT& iResult) override;
    HRESULT GetGroupRowInfo(CKivoObjectPtr& ppGRInfo) override;
    HRESULT SetKivoSource(const CString& strConnName, const CString& strSetName) override;
    HRESULT BindKivoSource(SHORT& iResult) override;
    HRESULT SetBodyBindEx(const CString& strName, SHORT& iResult) override;
    HRESULT get_nFieldCount(LONG& pVal) override;
    HRESULT GetFieldEx(LONG nRow, LONG nCol, CKivoObjectPtr& ppField) override;
    HRESULT FindField(LONG nRow, LONG nCol, LONG& nIndex) override;
    HRESULT FillData(LONG& nFillCount) override;
    HRESULT AddField(CKivoObject* Field, SHORT& iResult) override;
    HRESULT SetField(LONG nFieldIndex, CKivoObject* Field, SHORT& iResult) override;
    HRESULT DeleteField(LONG nFieldIndex, SHORT& iResult) override;
    HRESULT GetField(LONG nFieldIndex, CKivoObjectPtr& ppField) override;
    HRESULT BindSource(CKivoObject* rs) override;

private:
    CBindInfo* m_pBind = nullptr;
    std::weak_ptr<const void> m_alive;
};

class CKivoBindField : public CKivoBindFieldProperties<CKivoBindField> {
public:
    CKivoBindField() = default;
    explicit CKivoBindField(const CBindFieldInfo& record) : m_record(record) {}
    const CBindFieldInfo& GetRecord() const { return m_record; }
    CBindFieldInfo* Record() { return &m_record; }

    HRESULT put_sFieldName(const CString& newVal) override;
    HRESULT get_arCellBorder(SHORT iPos, CKivoObjectPtr& pVal) override;
    HRESULT put_arCellBorder(SHORT iPos, CKivoObject* newVal) override;
    HRESULT SetKivoSource(const CString& strConnName, const CString& strSetName) override;

private:
    CBindFieldInfo m_record;
};

class CKivoBindGroupRowInfo : public CKivoBindGroupRowInfoProperties<CKivoBindGroupRowInfo> {
public:
    CKivoBindGroupRowInfo() = default;
    explicit CKivoBindGroupRowInfo(const CBindGroupRowInfo& record) : m_record(record) {}
    const CBindGroupRowInfo& GetRecord() const { return m_record; }
    CBindGroupRowInfo* Record() { return &m_record; }

    HRESULT put_sGroupDefaultName(const CString& newVal) override;
    HRESULT get_arCellBorder(SHORT iPos, CKivoObjectPtr& pVal) override;
    HRESULT put_arCellBorder(SHORT iPos, CKivoObject* newVal) override;

private:
    CBindGroupRowInfo m_record;
};

// Objects over a bind (an empty object for NULL) and copies of records.
CKivoObjectPtr CreateKivoBindObject(CBindInfo* pBind);
CKivoObjectPtr CreateKivoBindFieldObject(const CBindFieldInfo& record);
// The bind a KivoBind object views; NULL for anything else or a stale object.
CBindInfo* GetKivoBindPtr(const CKivoObject* object);
