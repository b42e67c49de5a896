/*
 * Keeps an element's raw attribute text, its expected name, and a list of the attributes parsed
 * from the text's first tag. SetText stores the text and parses it through CXmlScanner, and the
 * queries read the list alone. SetAttribute and DeleteAttribute rescan the current text for the
 * attribute's spans, splice the text, and then change the list, so text and list stay in step.
 * Attributes are read only when the first tag's name equals the element name; otherwise the list
 * stays empty and edits touch only the list.
 */
#include "cellcontent/XmlElement.h"

#include "base/NumberText.h"
#include "cellcontent/AttributeKeywords.h"
#include "cellcontent/StringUtil.h"
#include "cellcontent/XmlScanner.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

CString FromText(LPCTSTR text)
{
    return text != nullptr ? CString(text) : CString();
}

bool SameName(const CString& a, LPCTSTR b)
{
    // A NULL name never matches.
    return b != nullptr && a.Compare(b) == 0;
}

}  // namespace

CXmlElement::CXmlElement() = default;

CXmlElement::CXmlElement(LPCTSTR text, LPCTSTR elementName)
{
    SetText(text, elementName);
}

CXmlElement::CXmlElement(LPCTSTR text, LPCTSTR valueText, CDC* pDC, LPCTSTR elementName)
{
    // SetText empties the value text, so the value and the context must be stored after it.
    SetText(text, elementName);
    m_strValue = FromText(valueText);
    m_pDC = pDC;
}

CXmlElement::~CXmlElement() = default;

CString CXmlElement::GetValueText()
{
    return CString();
}

void CXmlElement::SetText(LPCTSTR text, LPCTSTR elementName)
{
    m_strText = FromText(text);
    m_strElementName = FromText(elementName);
    m_strValue.Empty();
    ParseText();
}

void CXmlElement::ParseText()
{
    CXmlScanner scanner(m_strText);
    // An empty element name never matches, so such an element parses no attributes.
    if (!scanner.HasTag() || m_strElementName.IsEmpty() || scanner.GetTagName() != m_strElementName)
        return;
    std::vector<CXmlAttributeSpan> spans;
    scanner.ScanAttributes(spans);
    for (const CXmlAttributeSpan& span : spans)
        m_attributes.push_back(CXmlAttribute{span.name, span.value});
}

CString CXmlElement::GetAttribute(LPCTSTR name) const
{
    int index = FindAttribute(name);
    return index >= 0 ? m_attributes[static_cast<size_t>(index)].value : CString();
}

int CXmlElement::FindAttribute(LPCTSTR name) const
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < m_attributes.size(); ++i) {
        if (SameName(m_attributes[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

bool CXmlElement::HasSameAttributes(const CXmlElement& other) const
{
    if (m_attributes.size() != other.m_attributes.size())
        return false;
    for (const CXmlAttribute& attribute : m_attributes) {
        // Counts must agree, and each attribute must be found in the other element by its first
        // match with an equal value; order and spacing play no part.
        if (other.FindAttribute(attribute.name) < 0 || other.GetAttribute(attribute.name) != attribute.value)
            return false;
    }
    return true;
}

CXmlAttribute CXmlElement::GetAttributeAt(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        return CXmlAttribute();
    return m_attributes[static_cast<size_t>(index)];
}

short CXmlElement::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (!IsKeyword(name))
        return -1;
    // The parser reads quotes byte by byte, so every quote byte goes, also one
    // that follows a lead byte (it can never be the second byte of a character).
    std::string bytes = value != nullptr ? value : "";
    // Example: a"b becomes ab.
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '"'), bytes.end());
    const CString newValue(bytes);
    CString quoted = CString("\"") + newValue + "\"";

    CXmlScanner scanner(m_strText);
    const bool isElement =
        scanner.HasTag() && !m_strElementName.IsEmpty() && scanner.GetTagName() == m_strElementName;

    int index = FindAttribute(name);
    if (index >= 0) {
        if (isElement) {
            std::vector<CXmlAttributeSpan> spans;
            scanner.ScanAttributes(spans);
            for (const CXmlAttributeSpan& span : spans) {
                if (SameName(span.name, name)) {
                    // Only the first span of that name is rewritten, the same attribute
                    // FindAttribute picked in the list.
                    m_strText = m_strText.Left(span.valueStart) + quoted + m_strText.Mid(span.valueEnd);
                    break;
                }
            }
        }
        m_attributes[static_cast<size_t>(index)].value = newValue;
        return static_cast<short>(index);
    }

    if (!isElement)
        return -1;
    // A new attribute is put straight after the tag name, so it comes first in the text but last
    // in the list. Setting datatype to currency on <format decimal = "2" > gives <format datatype
    // = "currency"  decimal = "2" >.
    const int at = scanner.GetTagNameEnd();
    CString insert = CString(" ") + name + " = " + quoted + " ";
    m_strText = m_strText.Left(at) + insert + m_strText.Mid(at);
    m_attributes.push_back(CXmlAttribute{CString(name), newValue});
    return 0;
}

short CXmlElement::SetAttributeInt(LPCTSTR name, int value)
{
    // Sixteen bytes hold any 32-bit int with its sign and the terminator.
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", value);
    return SetAttribute(name, digits);
}

short CXmlElement::SetAttributeLong(LPCTSTR name, LONG value)
{
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%ld", static_cast<long>(value));
    return SetAttribute(name, digits);
}

BOOL CXmlElement::DeleteAttribute(LPCTSTR name)
{
    int index = FindAttribute(name);
    if (index < 0)
        return FALSE;
    CXmlScanner scanner(m_strText);
    if (scanner.HasTag() && scanner.GetTagName() == m_strElementName) {
        std::vector<CXmlAttributeSpan> spans;
        scanner.ScanAttributes(spans);
        for (const CXmlAttributeSpan& span : spans) {
            if (SameName(span.name, name)) {
                // The name through the end of the value is cut out. The list entry is removed even
                // when the text no longer holds the tag.
                m_strText = m_strText.Left(span.nameStart) + m_strText.Mid(span.valueEnd);
                break;
            }
        }
    }
    m_attributes.erase(m_attributes.begin() + index);
    return TRUE;
}

BOOL CXmlElement::IsKeyword(LPCTSTR token)
{
    return IsAttributeKeyword(token);
}

COLORREF CXmlElement::ParseColour(LPCTSTR text)
{
    CString s = FromText(text);
    if (s.IsEmpty())
        return 0;
    s.Trim();
    CString prefix = s.Left(4);
    prefix.MakeUpper();
    // At least five characters ("RGB()") keep the length passed to Mid from going negative.
    if (prefix == "RGB(" && s.GetLength() >= 5 && s.GetAt(s.GetLength() - 1) == ')') {
        CStringArray pieces;
        SplitString(s.Mid(4, s.GetLength() - 5), ",", pieces);
        DWORD colour = 0;
        for (int i = 0; i < pieces.GetSize(); ++i) {
            DWORD component = static_cast<DWORD>(AToI(pieces[i])) & 0xFF;
            // The modulo keeps the shift below 32, so a fifth piece is ORed in at bit 0 again.
            // Example: "rgb(255,0,128)" gives 0x008000FF.
            colour |= component << ((8 * i) % 32);
        }
        return static_cast<COLORREF>(colour);
    }
    return static_cast<COLORREF>(static_cast<DWORD>(AToL(s)));
}

void CXmlElement::CopyAttributes(const CXmlElement& other)
{
    if (&other == this)
        return;
    // The element name and the chosen colour are not copied.
    m_attributes = other.m_attributes;
    m_strText = other.m_strText;
    m_strValue = other.m_strValue;
    m_pDC = other.m_pDC;
}
