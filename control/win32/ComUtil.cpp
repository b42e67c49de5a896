/*
 * Converts between COM's wide BSTR and VARIANT values and the library's narrow CString text,
 * CDispArg arguments and CDispResult results. Text that is pure ASCII is narrowed or widened byte
 * for byte; any other text goes through the cp936 converters. ComArgFromVariant reads an incoming
 * argument into the CDispArg field its DispType selects, following references and converting with
 * VariantChangeType when needed. After the call, ComArgToVariant writes by-reference arguments
 * back and ComResultToVariant builds the return VARIANT. ComObject recovers the library object
 * behind a COM pointer through the private interface.
 */
#include "control/win32/ComUtil.h"

#include "base/Cp936.h"
#include "control/win32/ComObjects.h"

#include <new>
#include <string>

// Texts that are ASCII throughout (a Base64 template, most names and numbers)
// are the same characters in both forms: they cross in one pass, straight
// into the string that is handed on, however long they are.

CString ComString(BSTR value)
{
    if (value == nullptr)
        return CString();
    const UINT length = ::SysStringLen(value);
    CString text;
    // The buffer is sized up front. When a non-ASCII character appears, the partly filled text is
    // dropped and the whole string is converted again. With length 0, bytes stays null, but the
    // loop never runs and the empty text is returned.
    char* bytes = length > 0 ? text.GetBufferSetLength(static_cast<int>(length)) : nullptr;
    UINT i = 0;
    // Example: a three-character string whose third character is non-ASCII copies two bytes, stops
    // at i 2, and falls through to the cp936 conversion of all three characters.
    while (i < length && value[i] < 0x80) {
        bytes[i] = static_cast<char>(value[i]);
        ++i;
    }
    if (i == length)
        return text;
    const std::string narrow = cp936::FromUtf16(reinterpret_cast<const char16_t*>(value), static_cast<int>(length));
    return CString(narrow.data(), static_cast<int>(narrow.size()));
}

BSTR ComNewString(const CString& value)
{
    const int length = value.GetLength();
    // Read as unsigned so that bytes of 0x80 and above fail the test; through a signed char they
    // would read negative and pass.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(value.GetString());
    int i = 0;
    while (i < length && bytes[i] < 0x80)
        ++i;
    if (i == length) {
        // Allocated empty so each byte can be widened into one OLECHAR. A failed allocation
        // returns NULL to the caller.
        BSTR text = ::SysAllocStringLen(nullptr, static_cast<UINT>(length));
        if (text != nullptr) {
            for (int k = 0; k < length; ++k)
                text[k] = bytes[k];
        }
        return text;
    }
    std::u16string wide = cp936::ToUtf16(value.GetString(), length);
    return ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.data()), static_cast<UINT>(wide.size()));
}

// Any earlier text is freed first, so each call replaces the last one. The cap of 0x7FFFFFF0 / 2
// limits nChars to 1,073,741,816; a larger request answers NULL after the old text is gone.
char16_t* CBstrTextTarget::Make(size_t nChars)
{
    ::SysFreeString(m_text);
    m_text = nullptr;
    // A string's length in bytes is a 32-bit count.
    if (nChars > 0x7FFFFFF0u / sizeof(OLECHAR))
        return nullptr;
    m_text = ::SysAllocStringLen(nullptr, static_cast<UINT>(nChars));
    return reinterpret_cast<char16_t*>(m_text);
}

BSTR CBstrTextTarget::Detach()
{
    // Ownership passes to the caller, and the target no longer refers to the string.
    BSTR text = m_text;
    m_text = nullptr;
    return text;
}

CKivoObject* ComObject(IUnknown* value)
{
    if (value == nullptr)
        return nullptr;
    IKivoObjectPrivate* priv = nullptr;
    // A pointer that does not expose the private interface answers NULL, not an error.
    if (FAILED(value->QueryInterface(IID_IKivoObjectPrivate, reinterpret_cast<void**>(&priv))) || priv == nullptr)
        return nullptr;
    CKivoObject* object = priv->GetKivoObject();
    priv->Release();   // the caller's reference keeps the object alive
    return object;
}

namespace {

VARTYPE VarTypeOf(DispType type)
{
    // Bool travels as VT_I2, like Short. Each by-reference kind shares its value kind's VARTYPE,
    // and Bytes and other kinds answer VT_EMPTY.
    switch (type) {
    case DispType::Short:
    case DispType::RefShort:
    case DispType::Bool:
        return VT_I2;
    case DispType::Long:
    case DispType::RefLong:
        return VT_I4;
    case DispType::Double:
    case DispType::RefDouble:
        return VT_R8;
    case DispType::Float:
        return VT_R4;
    case DispType::String:
    case DispType::RefString:
        return VT_BSTR;
    case DispType::Object:
        return VT_DISPATCH;
    default:
        return VT_EMPTY;
    }
}

void StoreValue(const VARIANT& v, DispType type, CDispArg& arg)
{
    // Reads the union member matching the VARTYPE; a kind with VT_EMPTY stores nothing.
    switch (VarTypeOf(type)) {
    case VT_I2: arg.s = v.iVal; break;
    case VT_I4: arg.l = v.lVal; break;
    case VT_R8: arg.d = v.dblVal; break;
    case VT_R4: arg.f = v.fltVal; break;
    case VT_BSTR: arg.str = ComString(v.bstrVal); break;
    case VT_DISPATCH: arg.obj = ComObject(v.pdispVal); break;
    default: break;
    }
}

// Bytes of a VARIANT that holds a one-dimensional array of bytes (directly,
// by reference, or as an array of VARIANTs holding numbers).
HRESULT BytesFromVariant(const VARIANT& in, CDispBytes& out)
{
    const VARIANT* v = &in;
    // Follows a chain of VARIANT references to the innermost value.
    while (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal != nullptr)
        v = v->pvarVal;
    SAFEARRAY* sa = nullptr;
    VARTYPE elem = VT_EMPTY;
    if ((v->vt & VT_ARRAY) != 0) {
        // A by-reference array is reached through pparray, and a null pparray is treated as no
        // array.
        sa = (v->vt & VT_BYREF) ? (v->pparray ? *v->pparray : nullptr) : v->parray;
        elem = v->vt & VT_TYPEMASK;
    }
    // Emptied before every outcome, so a failure never leaves earlier bytes behind.
    out.clear();
    if (sa == nullptr)
        return (v->vt == VT_EMPTY || v->vt == VT_NULL) ? S_OK : DISP_E_TYPEMISMATCH;
    if (::SafeArrayGetDim(sa) != 1)
        return DISP_E_TYPEMISMATCH;
    LONG lo = 0, hi = -1;
    ::SafeArrayGetLBound(sa, 1, &lo);
    ::SafeArrayGetUBound(sa, 1, &hi);
    // Example: bounds 0 and -1 give an empty array and no bytes.
    if (hi < lo)
        return S_OK;
    if (elem == VT_UI1 || elem == VT_I1) {
        void* data = nullptr;
        if (FAILED(::SafeArrayAccessData(sa, &data)))
            return DISP_E_TYPEMISMATCH;
        const BYTE* p = static_cast<const BYTE*>(data);
        // Example: lo 1 and hi 4 copy 4 bytes.
        out.assign(p, p + (static_cast<size_t>(hi) - static_cast<size_t>(lo) + 1));
        ::SafeArrayUnaccessData(sa);
        return S_OK;
    }
    if (elem == VT_VARIANT) {
        for (LONG i = lo; i <= hi; ++i) {
            VARIANT item;
            ::VariantInit(&item);
            if (FAILED(::SafeArrayGetElement(sa, &i, &item)))
                return DISP_E_TYPEMISMATCH;
            VARIANT b;
            ::VariantInit(&b);
            // Each element must convert to one byte. One that cannot fails the whole call with a
            // type mismatch.
            HRESULT hr = ::VariantChangeType(&b, &item, 0, VT_UI1);
            ::VariantClear(&item);
            if (FAILED(hr))
                return DISP_E_TYPEMISMATCH;
            out.push_back(b.bVal);
        }
        return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
}

}  // namespace

HRESULT ComArgFromVariant(const VARIANT& v, DispType type, CDispArg& arg)
{
    // The type is stored first so ComArgToVariant later knows whether to write back.
    arg.type = type;
    if (type == DispType::Bytes)
        return BytesFromVariant(v, arg.bytes);
    const VARTYPE want = VarTypeOf(type);
    const VARIANT* src = &v;
    // A by-reference kind accepts a VARIANT reference or a direct reference of exactly the wanted
    // type; anything else is a mismatch.
    if (IsByRef(type)) {
        if (v.vt == (VT_BYREF | VT_VARIANT)) {
            src = v.pvarVal;
            if (src == nullptr)
                return DISP_E_TYPEMISMATCH;
        } else if (v.vt == (VT_BYREF | want)) {
            // A direct reference is read at once; the write-back later goes through the same
            // pointer.
            switch (want) {
            case VT_I2: arg.s = *v.piVal; break;
            case VT_I4: arg.l = *v.plVal; break;
            case VT_R8: arg.d = *v.pdblVal; break;
            case VT_BSTR: arg.str = ComString(*v.pbstrVal); break;
            default: break;
            }
            return S_OK;
        } else {
            return DISP_E_TYPEMISMATCH;
        }
        // A script's variable may still be empty: it starts from the zero value.
        if (src->vt == VT_EMPTY || src->vt == VT_NULL)
            return S_OK;
    } else {
        // A script's variable (a script passes its variables so) or a
        // reference that holds a value of the kind is read where the value
        // is, as the value itself would be.
        const VARIANT* held = src;
        while (held->vt == (VT_BYREF | VT_VARIANT) && held->pvarVal != nullptr)
            held = held->pvarVal;
        if (held->vt == want) {
            src = held;
        } else if (want == VT_BSTR && held->vt == (VT_BYREF | VT_BSTR) && held->pbstrVal != nullptr) {
            arg.str = ComString(*held->pbstrVal);
            return S_OK;
        }
    }
    // VT_ERROR covers an omitted optional argument, which also reads as the empty text.
    if (type == DispType::String && (src->vt == VT_EMPTY || src->vt == VT_NULL || src->vt == VT_ERROR)) {
        arg.str.Empty();   // a missing string is the empty text
        return S_OK;
    }
    if (type == DispType::Object && (src->vt == VT_EMPTY || src->vt == VT_NULL)) {
        arg.obj = nullptr;
        return S_OK;
    }
    // A plain IUnknown, direct or by reference, is accepted as an object too.
    if (type == DispType::Object && (src->vt == VT_UNKNOWN || src->vt == (VT_BYREF | VT_UNKNOWN))) {
        arg.obj = ComObject(src->vt == VT_UNKNOWN ? src->punkVal : *src->ppunkVal);
        return S_OK;
    }
    // An argument that already has its type is read where it is: a string
    // of hundreds of megabytes is not copied first.
    if (src->vt == want) {
        StoreValue(*src, type, arg);
        return S_OK;
    }
    VARIANT converted;
    ::VariantInit(&converted);
    // Converts values of another kind, such as the string "12" passed for a Long.
    HRESULT hr = ::VariantChangeType(&converted, const_cast<VARIANT*>(src), 0, want);
    if (hr == E_OUTOFMEMORY)
        return E_OUTOFMEMORY;   // a want of memory is no mismatch of types
    if (FAILED(hr))
        return DISP_E_TYPEMISMATCH;
    // StoreValue can allocate when it narrows a string. Catching bad_alloc lets converted be
    // cleared before E_OUTOFMEMORY is answered.
    try {
        StoreValue(converted, type, arg);
    } catch (const std::bad_alloc&) {
        ::VariantClear(&converted);
        return E_OUTOFMEMORY;
    }
    ::VariantClear(&converted);
    return S_OK;
}

void ComArgToVariant(const CDispArg& arg, VARIANT& v)
{
    // Only by-reference kinds write back; a by-value argument leaves v alone.
    if (!IsByRef(arg.type))
        return;
    const VARTYPE want = VarTypeOf(arg.type);
    if (v.vt == (VT_BYREF | VT_VARIANT)) {
        // The target VARIANT is cleared below, freeing any string or object it held before the new
        // value lands.
        VARIANT* dst = v.pvarVal;
        if (dst == nullptr)
            return;
        ::VariantClear(dst);
        dst->vt = want;
        switch (want) {
        case VT_I2: dst->iVal = arg.s; break;
        case VT_I4: dst->lVal = arg.l; break;
        case VT_R8: dst->dblVal = arg.d; break;
        case VT_BSTR: dst->bstrVal = ComNewString(arg.str); break;
        default: break;
        }
        return;
    }
    // A reference of any other type is left untouched.
    if (v.vt != (VT_BYREF | want))
        return;
    switch (want) {
    case VT_I2: *v.piVal = arg.s; break;
    case VT_I4: *v.plVal = arg.l; break;
    case VT_R8: *v.pdblVal = arg.d; break;
    // The caller's old string is freed before the new one takes its place.
    case VT_BSTR:
        ::SysFreeString(*v.pbstrVal);
        *v.pbstrVal = ComNewString(arg.str);
        break;
    default: break;
    }
}

HRESULT ComResultToVariant(CDispResult& r, VARIANT* out)
{
    if (out == nullptr)
        return S_OK;
    ::VariantInit(out);
    // VariantInit has left out as VT_EMPTY, which is what any kind without a case returns.
    switch (r.type) {
    case DispType::Bool:
    case DispType::Short:
        out->vt = VT_I2;
        out->iVal = r.s;
        break;
    case DispType::Long:
        out->vt = VT_I4;
        out->lVal = r.l;
        break;
    case DispType::Double:
        out->vt = VT_R8;
        out->dblVal = r.d;
        break;
    case DispType::String:
        out->vt = VT_BSTR;
        out->bstrVal = ComNewString(r.str);
        // A failed allocation answers E_OUTOFMEMORY with out set back to VT_EMPTY.
        if (out->bstrVal == nullptr) {
            out->vt = VT_EMPTY;
            return E_OUTOFMEMORY;
        }
        break;
    case DispType::Object:
        out->vt = VT_DISPATCH;
        // The result's object is moved into a new COM wrapper, leaving r.obj empty.
        out->pdispVal = CreateKivoComObject(std::move(r.obj));
        break;
    default:
        break;
    }
    return S_OK;
}
