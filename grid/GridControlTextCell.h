// The five control-text members of a typed cell that keeps its settings in
// a "control" element: SetControl parses a new element, SetControlProperty
// and DelControlProperty change one attribute, and after each change the
// cell reads its settings back from the element (ApplyControlText).
// GetControl and GetControlProperty read the element as it stands; a cell
// that answers more overrides them.
#pragma once

#include "cellcontent/XmlElement.h"

template <class Base>
class CGridControlTextCell : public Base {
public:
    BOOL SetControl(LPCTSTR szControl) override
    {
        // A new element: CXmlElement::SetText keeps the attributes parsed before.
        m_element = CXmlElement(szControl != nullptr ? szControl : "", "control");
        ApplyControlText();
        return TRUE;
    }
    CString GetControl() override { return m_element.GetXmlText(); }
    BOOL SetControlProperty(LPCTSTR szKey, LPCTSTR szValue) override
    {
        // The element answers -1 for a refused attribute and otherwise the
        // index it wrote, 0 included: only a refusal is a failure.
        const short result = m_element.SetAttribute(szKey, szValue);
        ApplyControlText();
        return result >= 0 ? TRUE : FALSE;
    }
    CString GetControlProperty(LPCTSTR szKey) override { return m_element.GetAttribute(szKey); }
    BOOL DelControlProperty(LPCTSTR szKey) override
    {
        const BOOL result = m_element.DeleteAttribute(szKey);
        ApplyControlText();
        return result;
    }

protected:
    // Reads the cell's settings from the element.
    virtual void ApplyControlText() = 0;

    CXmlElement m_element;
};
