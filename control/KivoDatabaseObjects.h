// The automation objects of the database model: KivoDatabase (one connection
// definition) and KivoDataSet (one data-set definition). Both are views:
// every member reads or writes the definition the grid owns.
//
// Each holds its definition with the definition's liveness token. An object
// whose definition is gone (deleted, the grid emptied or destroyed) and an
// object made by its ProgID act as empty objects: every member does nothing
// and answers its failure value.
#pragma once

#include "control/KivoProperties.gen.h"

#include <memory>

class CConnectionDef;
class CDataSetDef;

// A definition while it lives.
template <class T>
class CDefinitionLink {
public:
    CDefinitionLink() = default;
    explicit CDefinitionLink(T* p) : m_p(p), m_alive(p != nullptr ? p->GetLiveness() : std::weak_ptr<const void>()) {}
    T* Get() const { return m_p != nullptr && !m_alive.expired() ? m_p : nullptr; }

private:
    T* m_p = nullptr;
    std::weak_ptr<const void> m_alive;
};

// A KivoDatabase over the connection (no object for NULL).
CKivoObjectPtr CreateKivoDatabaseObject(CConnectionDef* pConnection);
// A KivoDataSet over the data set (no object for NULL).
CKivoObjectPtr CreateKivoDataSetObject(CDataSetDef* pDataSet);

// The stored properties (KivoSheet.members) read and write the definition's
// fields; the members below have their own behaviour.
class CKivoDatabase : public CKivoDatabaseProperties<CKivoDatabase> {
public:
    // Built where the definition is complete, as the stored properties read it.
    CKivoDatabase();
    ~CKivoDatabase() override;
    explicit CKivoDatabase(CConnectionDef* pConnection);
    CConnectionDef* GetConnection() const { return m_link.Get(); }
    CConnectionDef* Record() const { return m_link.Get(); }

    // Only a positive time-out is taken.
    HRESULT put_nTimeOut(LONG newVal) override;
    HRESULT IsOpen(SHORT& bOpen) override;
    HRESULT Open(SHORT& bOpen) override;
    HRESULT Close(SHORT& bOpen) override;
    HRESULT DelDataSet(const CString& strName, LONG& nDeleteIndex) override;
    HRESULT FindDataSet(const CString& strName, LONG& nIndex) override;
    HRESULT GetDataSetCount(LONG& nCount) override;
    HRESULT GetDataSet(const CString& strName, CKivoObjectPtr& ppDataSet) override;
    HRESULT AddDataSet(const CString& strName, CKivoObjectPtr& ppDataSet) override;
    HRESULT GetDataSetEx(LONG nIndex, CKivoObjectPtr& ppDataSet) override;
    HRESULT DelDataSetEx(LONG nIndex, LONG& nDeleteIndex) override;

private:
    CDefinitionLink<CConnectionDef> m_link;
};

class CKivoDataSet : public CKivoDataSetProperties<CKivoDataSet> {
public:
    CKivoDataSet();
    ~CKivoDataSet() override;
    explicit CKivoDataSet(CDataSetDef* pDataSet);
    CDataSetDef* GetDataSet() const { return m_link.Get(); }
    CDataSetDef* Record() const { return m_link.Get(); }

    HRESULT Open(SHORT& bOpen) override;
    HRESULT Close(SHORT& bClose) override;
    HRESULT IsOpen(SHORT& bOpen) override;

private:
    CDefinitionLink<CDataSetDef> m_link;
};
