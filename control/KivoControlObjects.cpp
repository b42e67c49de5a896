#include "control/KivoControlObjects.h"

#include "base/CStringArray.h"
#include "cellcontent/StringUtil.h"
#include "control/ControlDescriptions.h"
#include "control/KivoObjects.gen.h"
#include "control/KivoProperties.gen.h"
#include "cellcontent/XmlElement.h"
#include "grid/GridCellTypes.h"

#include <cmath>

namespace {

const char kControlElement[] = "control";

// What the eight classes share: the description of the class's type, the
// whole text as strXml and the attribute store of the properties the member
// table gives (KivoProperties.gen.h). Base is the class's generated
// properties over the class itself.
template <class Base, class Description>
class CKivoControlObject : public Base {
public:
    const CString& Text() const { return m_description.m_xmlElement.GetXmlText(); }

    HRESULT get_strXml(CString& pVal) override
    {
        pVal = Text();
        return kKivoOk;
    }
    // The text is parsed afresh into a new element: parsing into the old one
    // would keep its attributes ahead of the new text's. The control type is
    // not compared with the class.
    HRESULT put_strXml(const CString& newVal) override
    {
        m_description.m_strText = newVal;
        m_description.m_xmlElement = CXmlElement(newVal, kControlElement);
        return kKivoOk;
    }

    CString ReadAttribute(const char* name) const { return m_description.m_xmlElement.GetAttribute(name); }
    void WriteAttribute(const char* name, const CString& value)
    {
        // -1 (nothing written) while the text is not a "control" element.
        if (m_description.m_xmlElement.SetAttribute(name, value) >= 0)
            m_description.m_strText = Text();
    }

protected:
    Description m_description;
};

// ---- KivoCheckBox -------------------------------------------------------------------
// SetCheck and iEnabled take any non-zero value as on, as the control's
// booleans take a script's True (-1).

class CKivoCheckBox : public CKivoControlObject<CKivoCheckBoxProperties<CKivoCheckBox>, CCheckBoxDescription> {
};

// ---- KivoComboBox and KivoComboCheck --------------------------------------------------------

// The member the two combo classes share: item nIndex (from 0) of the data
// source cut at every line break (empty items dropped); "" outside the items.
template <class Base, class Description>
class CKivoComboObject : public CKivoControlObject<Base, Description> {
public:
    HRESULT GetItemValue(LONG nIndex, CString& pstrValue) override
    {
        pstrValue = CString();
        CStringArray items;
        const int count = SplitString(this->ReadAttribute("datasource"), "\n", items);
        if (nIndex >= 0 && nIndex < count)
            pstrValue = items.GetAt(static_cast<int>(nIndex));
        return kKivoOk;
    }
};

class CKivoComboBox : public CKivoComboObject<CKivoComboBoxProperties<CKivoComboBox>, CComboBoxDescription> {
};

class CKivoComboCheck : public CKivoComboObject<CKivoComboCheckProperties<CKivoComboCheck>, CComboCheckDescription> {
};

// ---- KivoButton ---------------------------------------------------------------------

class CKivoButton : public CKivoControlObject<CKivoButtonProperties<CKivoButton>, CButtonDescription> {
public:
    // The legacy "style" attribute: the six values, one per line.
    HRESULT SetStyle(SHORT iScroll, LONG nButtonType, LONG nWidth, SHORT iIsGroup, LONG dwAlign,
                     const CString& strText) override
    {
        CString style;
        style.Format("%d\n%d\n%d\n%d\n%d\n%s", static_cast<int>(iScroll), static_cast<int>(nButtonType),
                     static_cast<int>(nWidth), static_cast<int>(iIsGroup), static_cast<int>(dwAlign),
                     strText.GetString());
        WriteAttribute("style", style);
        return kKivoOk;
    }
};

// ---- KivoDateTime -------------------------------------------------------------------

class CKivoDateTime : public CKivoControlObject<CKivoDateTimeProperties<CKivoDateTime>, CDateTimeDescription> {
};

// ---- KivoImage ----------------------------------------------------------------------

// The picture index, the user size and the offsets are 16-bit values without
// sign: both ways only the low 16 bits count.
class CKivoImage : public CKivoControlObject<CKivoImageProperties<CKivoImage>, CImageDescription> {
public:
    HRESULT SetUserDefImageSize(LONG nWidth, LONG nHeight) override
    {
        WriteAttribute("userwidth", Low16Text(nWidth));
        WriteAttribute("userheight", Low16Text(nHeight));
        return kKivoOk;
    }
    HRESULT SetImageOffset(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom) override
    {
        WriteAttribute("offsetleft", Low16Text(nLeft));
        WriteAttribute("offsettop", Low16Text(nTop));
        WriteAttribute("offsetright", Low16Text(nRight));
        WriteAttribute("offsetbottom", Low16Text(nBottom));
        return kKivoOk;
    }
};

// ---- KivoNumeric --------------------------------------------------------------------

class CKivoNumeric : public CKivoControlObject<CKivoNumericProperties<CKivoNumeric>, CNumericDescription> {
public:
    // A bound that is not a finite number is refused and the range stays.
    HRESULT SetInputRange(double dbMin, double dbMax) override
    {
        if (!std::isfinite(dbMin) || !std::isfinite(dbMax))
            return kKivoNotFinite;
        WriteAttribute("inputmin", DoubleText(dbMin));
        WriteAttribute("inputmax", DoubleText(dbMax));
        return kKivoOk;
    }
};

// ---- KivoURL ------------------------------------------------------------------------

class CKivoURL : public CKivoControlObject<CKivoURLProperties<CKivoURL>, CURLDescription> {
};

// The text through the class's own strXml member.
template <class Base>
CString StrXmlOf(const CKivoObject* object)
{
    CString text;
    const_cast<Base*>(static_cast<const Base*>(object))->get_strXml(text);
    return text;
}

}  // namespace

CKivoObjectPtr CreateKivoControlObjectOfClass(int kivoClass)
{
    switch (kivoClass) {
    case KivoClass_KivoCheckBox:
        return std::make_unique<CKivoCheckBox>();
    case KivoClass_KivoComboBox:
        return std::make_unique<CKivoComboBox>();
    case KivoClass_KivoButton:
        return std::make_unique<CKivoButton>();
    case KivoClass_KivoComboCheck:
        return std::make_unique<CKivoComboCheck>();
    case KivoClass_KivoDateTime:
        return std::make_unique<CKivoDateTime>();
    case KivoClass_KivoImage:
        return std::make_unique<CKivoImage>();
    case KivoClass_KivoNumeric:
        return std::make_unique<CKivoNumeric>();
    case KivoClass_KivoURL:
        return std::make_unique<CKivoURL>();
    default:
        return nullptr;
    }
}

namespace {

int KivoClassOfCellType(int cellType)
{
    switch (cellType) {
    case GCT_COMBOBOX: return KivoClass_KivoComboBox;
    case GCT_CHECKBOX: return KivoClass_KivoCheckBox;
    case GCT_COMBOCHECK: return KivoClass_KivoComboCheck;
    case GCT_DATETIME: return KivoClass_KivoDateTime;
    case GCT_NUMERIC: return KivoClass_KivoNumeric;
    case GCT_BUTTON: return KivoClass_KivoButton;
    case GCT_URL: return KivoClass_KivoURL;
    case GCT_IMAGE: return KivoClass_KivoImage;
    default: return -1;
    }
}

// Each class's strXml put, through its own base.
template <class Base>
void PutStrXml(CKivoObject* object, const CString& text)
{
    static_cast<Base*>(object)->put_strXml(text);
}

}  // namespace

CKivoObjectPtr CreateKivoControlObject(int cellType, const CString& controlText)
{
    CKivoObjectPtr object = CreateKivoControlObjectOfClass(KivoClassOfCellType(cellType));
    if (object == nullptr)
        return nullptr;
    switch (object->GetKivoClass()) {
    case KivoClass_KivoCheckBox: PutStrXml<CKivoCheckBoxBase>(object.get(), controlText); break;
    case KivoClass_KivoComboBox: PutStrXml<CKivoComboBoxBase>(object.get(), controlText); break;
    case KivoClass_KivoButton: PutStrXml<CKivoButtonBase>(object.get(), controlText); break;
    case KivoClass_KivoComboCheck: PutStrXml<CKivoComboCheckBase>(object.get(), controlText); break;
    case KivoClass_KivoDateTime: PutStrXml<CKivoDateTimeBase>(object.get(), controlText); break;
    case KivoClass_KivoImage: PutStrXml<CKivoImageBase>(object.get(), controlText); break;
    case KivoClass_KivoNumeric: PutStrXml<CKivoNumericBase>(object.get(), controlText); break;
    case KivoClass_KivoURL: PutStrXml<CKivoURLBase>(object.get(), controlText); break;
    default: break;
    }
    return object;
}

bool GetKivoControlText(const CKivoObject* object, CString& controlText)
{
    if (object == nullptr)
        return false;
    switch (object->GetKivoClass()) {
    case KivoClass_KivoCheckBox: controlText = StrXmlOf<CKivoCheckBoxBase>(object); return true;
    case KivoClass_KivoComboBox: controlText = StrXmlOf<CKivoComboBoxBase>(object); return true;
    case KivoClass_KivoButton: controlText = StrXmlOf<CKivoButtonBase>(object); return true;
    case KivoClass_KivoComboCheck: controlText = StrXmlOf<CKivoComboCheckBase>(object); return true;
    case KivoClass_KivoDateTime: controlText = StrXmlOf<CKivoDateTimeBase>(object); return true;
    case KivoClass_KivoImage: controlText = StrXmlOf<CKivoImageBase>(object); return true;
    case KivoClass_KivoNumeric: controlText = StrXmlOf<CKivoNumericBase>(object); return true;
    case KivoClass_KivoURL: controlText = StrXmlOf<CKivoURLBase>(object); return true;
    default: return false;
    }
}

namespace {

// Writes each of the object's own properties (not strXml) back with what it
// answers: every attribute a property covers then stands in the form the
// object writes it, a missing one with the value the object reads for it.
void WriteOwnAnswers(CKivoObject& object)
{
    int count = 0;
    const CObjectMemberInfo* members = KivoObjectMembers(object.GetKivoClass(), &count);
    for (int i = 0; members != nullptr && i < count; ++i) {
        const CString name = members[i].name;
        if (members[i].argc != 0 || name.Left(4) != "get_" || name == "get_strXml")
            continue;
        const CString put = "put_" + name.Mid(4);
        for (int j = 0; j < count; ++j) {
            if (members[j].argc != 1 || put != members[j].name)
                continue;
            CDispResult got;
            HRESULT hr = kKivoOk;
            if (!InvokeKivoObjectMember(object, i, nullptr, got, hr))
                break;
            CDispArg value;
            value.type = members[j].args[0];
            value.s = got.s;
            value.l = got.type == DispType::Long ? got.l : got.s;
            value.d = got.d;
            value.f = static_cast<float>(got.d);
            value.str = got.str;
            CDispResult ignored;
            InvokeKivoObjectMember(object, j, &value, ignored, hr);
            break;
        }
    }
}

bool SameAttributes(const CString& a, const CString& b)
{
    return CXmlElement(a, kControlElement).HasSameAttributes(CXmlElement(b, kControlElement));
}

}  // namespace

bool KivoControlCarriesCellText(int cellType, const CString& cellText, const CKivoObject* object)
{
    CString given;
    if (!GetKivoControlText(object, given))
        return false;
    CKivoObjectPtr held = CreateKivoControlObject(cellType, cellText);
    CKivoObjectPtr carried = CreateKivoControlObject(cellType, given);
    if (held == nullptr || carried == nullptr || held->GetKivoClass() != object->GetKivoClass())
        return false;
    WriteOwnAnswers(*held);
    WriteOwnAnswers(*carried);
    CString heldText;
    CString carriedText;
    return GetKivoControlText(held.get(), heldText) && GetKivoControlText(carried.get(), carriedText) &&
           SameAttributes(heldText, carriedText);
}
