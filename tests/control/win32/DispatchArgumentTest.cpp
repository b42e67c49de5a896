// How the control's dispatch takes a VARIANT argument: a string that already
// is one is read where it is, never copied into a second string first; and
// memory running out while an argument is converted answers E_OUTOFMEMORY,
// never a mismatch of types and never an exception.
#include "control/DispTypes.h"
#include "control/KivoGuids.gen.h"
#include "control/win32/ComObjects.h"
#include "control/win32/ComUtil.h"
#include "grid/native/FailingAllocation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <objidl.h>
#include <oleauto.h>

#include <cstring>
#include <new>
#include <string>

// The argument conversion is linked into this program without the server
// around it (tests/CMakeLists.txt): the two things of the server it names
// are given here. No object of the library crosses in these tests.
const IID IID_IKivoObjectPrivate = [] {
    IID iid;
    std::memcpy(&iid, kGuid_IKivoObjectPrivate.bytes, sizeof(iid));
    return iid;
}();
IDispatch* CreateKivoComObject(CKivoObjectPtr)
{
    return nullptr;
}

namespace {

// Counts the task allocator's allocations of at least `big` bytes: the
// strings of automation are made there.
class BigAllocationSpy : public IMallocSpy {
public:
    explicit BigAllocationSpy(SIZE_T big) : m_big(big) {}
    long count = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IMallocSpy)) {
            *ppv = static_cast<IMallocSpy*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T cb) override
    {
        count += cb >= m_big ? 1 : 0;
        return cb;
    }
    void* STDMETHODCALLTYPE PostAlloc(void* p) override { return p; }
    void* STDMETHODCALLTYPE PreFree(void* p, BOOL) override { return p; }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* p, SIZE_T cb, void** pp, BOOL) override
    {
        count += cb >= m_big ? 1 : 0;
        *pp = p;
        return cb;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* p, BOOL) override { return p; }
    void* STDMETHODCALLTYPE PreGetSize(void* p, BOOL) override { return p; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T cb, BOOL) override { return cb; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* p, BOOL) override { return p; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int fActual) override { return fActual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

private:
    SIZE_T m_big;
};

}  // namespace

// A string argument of a million characters, by value, through a script's
// variable or by reference, reaches the member's text without a second
// automation string of its size being made.
TEST(DispatchArguments, AStringArgumentIsNotCopied)
{
    const UINT length = 1u << 20;
    BSTR text = ::SysAllocStringLen(nullptr, length);
    ASSERT_NE(nullptr, text);
    for (UINT i = 0; i < length; ++i)
        text[i] = static_cast<OLECHAR>(L'a' + i % 26);
    VARIANT byValue;
    ::VariantInit(&byValue);
    byValue.vt = VT_BSTR;
    byValue.bstrVal = text;
    VARIANT variable;
    ::VariantInit(&variable);
    variable.vt = VT_BYREF | VT_VARIANT;
    variable.pvarVal = &byValue;
    VARIANT byReference;
    ::VariantInit(&byReference);
    byReference.vt = VT_BYREF | VT_BSTR;
    byReference.pbstrVal = &text;

    BigAllocationSpy spy(length);
    ASSERT_EQ(S_OK, ::CoRegisterMallocSpy(&spy));
    // Where this host's strings are not made by the task allocator, the spy
    // cannot tell a copy: nothing to check.
    BSTR probe = ::SysAllocStringLen(nullptr, length);
    const bool seen = spy.count > 0;
    ::SysFreeString(probe);
    const struct {
        const char* way;
        const VARIANT* argument;
    } ways[] = {{"by value", &byValue}, {"through a variable", &variable}, {"by reference", &byReference}};
    const int count = static_cast<int>(sizeof(ways) / sizeof(ways[0]));
    long copies[count] = {};
    HRESULT results[count] = {};
    std::string texts[count];
    for (int i = 0; i < count; ++i) {
        spy.count = 0;
        CDispArg arg;
        results[i] = ComArgFromVariant(*ways[i].argument, DispType::String, arg);
        copies[i] = spy.count;
        texts[i].assign(arg.str.GetString(), static_cast<size_t>(arg.str.GetLength()));
    }
    ::CoRevokeMallocSpy();
    ::SysFreeString(text);
    if (!seen)
        GTEST_SKIP() << "this host's automation strings are not made by the task allocator";
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(ways[i].way);
        EXPECT_EQ(S_OK, results[i]);
        EXPECT_EQ(0, copies[i]) << "the string was copied";
        ASSERT_EQ(length, texts[i].size());
        EXPECT_EQ("abc", texts[i].substr(0, 3));
        EXPECT_EQ(static_cast<char>('a' + (length - 1) % 26), texts[i].back());
    }
}

// An argument converted to a string whose text cannot be made for want of
// memory answers E_OUTOFMEMORY, whichever allocation fails: a host then
// reports the want of memory, not a wrong type.
TEST(DispatchArguments, ConvertingShortOfMemoryAnswersOutOfMemory)
{
    VARIANT number;
    ::VariantInit(&number);
    number.vt = VT_R8;
    number.dblVal = 1.2345678901234567e300;   // a text longer than a short string holds
    VARIANT date;
    ::VariantInit(&date);
    date.vt = VT_DATE;
    date.date = 45000.75;
    VARIANT variable;
    ::VariantInit(&variable);
    variable.vt = VT_BYREF | VT_VARIANT;
    variable.pvarVal = &number;
    const struct {
        const char* what;
        const VARIANT* argument;
    } cases[] = {{"a number", &number}, {"a date", &date}, {"a script's variable", &variable}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int failures = 0;
        for (long failAt = 0;; ++failAt) {
            SCOPED_TRACE("allocation " + std::to_string(failAt) + " fails");
            CDispArg arg;
            HRESULT hr = E_FAIL;
            bool thrown = false;
            failalloc::FailAfter(failAt);
            try {
                hr = ComArgFromVariant(*c.argument, DispType::String, arg);
            } catch (const std::bad_alloc&) {
                thrown = true;
            }
            const bool met = failalloc::Disarm();
            EXPECT_FALSE(thrown) << "the want of memory left as an exception";
            if (!met) {
                EXPECT_EQ(S_OK, hr);
                EXPECT_FALSE(arg.str.IsEmpty());
                break;
            }
            ++failures;
            EXPECT_EQ(E_OUTOFMEMORY, hr);
            ASSERT_LT(failAt, 100);
        }
        EXPECT_GT(failures, 0);
    }
}
