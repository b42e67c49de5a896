// The real control in the platform's ActiveX host, in a host program that
// never told the grid its path: rows past 65535 reach the container's sink
// whole, and GridSetSkinDir replaces bitmaps from an absolute folder and from
// a folder relative to the control's own DLL.
#include "ComTestSupport.h"
#include "ContainerHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace comtest;

namespace {

// Invoke takes its arguments last-first, so they are passed reversed. Afterwards the caller's
// VARIANTs are cleared, which frees strings made by Text; the reversed copy holds the same
// pointers and is not cleared again. A failed HRESULT is a non-fatal failure, and the result comes
// back as Invoke left it.
VARIANT Call(IDispatch* target, DISPID id, std::vector<VARIANT> args)
{
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VARIANT result;
    ::VariantInit(&result);
    const HRESULT hr =
        target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    for (VARIANT& v : args)
        ::VariantClear(&v);
    EXPECT_TRUE(SUCCEEDED(hr)) << "member " << id;
    return result;
}

// The result is coerced to a 32-bit integer in place; -999 marks a result that does not coerce.
LONG CallLong(IDispatch* target, DISPID id, std::vector<VARIANT> args)
{
    VARIANT result = Call(target, id, std::move(args));
    LONG value = -999;
    if (SUCCEEDED(::VariantChangeType(&result, &result, 0, VT_I4)))
        value = result.lVal;
    ::VariantClear(&result);
    return value;
}

// Only a non-null BSTR result gives text; any other result reads as an empty string.
std::wstring CallText(IDispatch* target, DISPID id, std::vector<VARIANT> args)
{
    VARIANT result = Call(target, id, std::move(args));
    std::wstring text = result.vt == VT_BSTR && result.bstrVal != nullptr ? result.bstrVal : L"";
    ::VariantClear(&result);
    return text;
}

// Members called through Invoke; kGridSelectRange is the event id the sink records, not a method.
const DISPID kRowSetCount = 52;
const DISPID kColumnSetCount = 56;
const DISPID kGridSetSelectRange = 79;
const DISPID kGridSetSkinDir = 486;
const DISPID kGridGetSkinDir = 493;
const DISPID kGridSelectRange = 3;

// A 24-bit .bmp of one colour.
bool WriteBmp(const std::wstring& path, int width, int height)
{
    // Each pixel row is padded to a multiple of 4 bytes: width 3 gives 9 bytes, rounded to 12;
    // width 6 gives 18, rounded to 20.
    const int stride = (width * 3 + 3) & ~3;
    // Every byte starts at 0x80, so each pixel is the same grey; the 54 header bytes are zeroed
    // next.
    std::vector<unsigned char> d(54 + stride * height, 0x80);
    auto put32 = [&](int at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            d[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    std::fill(d.begin(), d.begin() + 54, 0);
    // File header: magic, total size at 2, pixel offset 54 at 10. Info header: its size 40, width,
    // positive height (bottom-up rows), 1 plane, 24 bits per pixel, compression left 0.
    d[0] = 'B';
    d[1] = 'M';
    put32(2, static_cast<unsigned>(d.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<unsigned>(width));
    put32(22, static_cast<unsigned>(height));
    d[26] = 1;
    d[28] = 24;
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(f, d.data(), static_cast<DWORD>(d.size()), &written, nullptr);
    // CloseHandle is evaluated first, so the handle is closed even when the write failed.
    return ::CloseHandle(f) && ok && written == d.size();
}

// A folder holding BUTTON.bmp and SCROLL.bmp, removed afterwards.
class SkinFolder {
public:
    explicit SkinFolder(const std::wstring& path) : m_path(path)
    {
        ::CreateDirectoryW(m_path.c_str(), nullptr);
        // ok holds only when both bitmaps were written; the destructor removes whatever exists
        // either way.
        m_ok = WriteBmp(m_path + L"\\BUTTON.bmp", 3, 5) && WriteBmp(m_path + L"\\SCROLL.bmp", 6, 6);
    }
    // RemoveDirectoryW succeeds only on an empty folder, so the bitmaps go first.
    ~SkinFolder()
    {
        ::DeleteFileW((m_path + L"\\BUTTON.bmp").c_str());
        ::DeleteFileW((m_path + L"\\SCROLL.bmp").c_str());
        ::RemoveDirectoryW(m_path.c_str());
    }
    bool ok() const { return m_ok; }

private:
    std::wstring m_path;
    bool m_ok = false;
};

VARIANT TextArg(const std::wstring& s)
{
    return Text(s.c_str());
}

class WholeLinesAndSkins : public ::testing::Test {
protected:
    // TearDown releases ctl only when QueryInterface filled it.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ax.Start());
        ASSERT_NO_FATAL_FAILURE(ax.Place(10, 10, 400, 300));
        ASSERT_EQ(ax.control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ctl)), S_OK);
    }
    void TearDown() override
    {
        if (ctl != nullptr)
            ctl->Release();
    }

    AxHost ax;
    IDispatch* ctl = nullptr;
};

}  // namespace

TEST_F(WholeLinesAndSkins, ASelectionPastRow65535ReachesTheSinkWhole)
{
    IConnectionPoint* cp = nullptr;
    ASSERT_NO_FATAL_FAILURE(FindEventPoint(ax.control, &cp));
    RecordingSink sink;
    DWORD cookie = 0;
    // The sink is advised before the counts change, and fired is cleared after pumping, so only
    // the selection's events are checked.
    ASSERT_EQ(cp->Advise(&sink, &cookie), S_OK);

    // Five columns first: 70,000 rows of the default columns would pass the
    // sheet's cell budget.
    ASSERT_EQ(CallLong(ctl, kColumnSetCount, {Long(5)}), -1);
    ASSERT_EQ(CallLong(ctl, kRowSetCount, {Long(70000)}), -1);
    Pump();
    sink.fired.clear();
    // Rows above 65535 test that no 16-bit truncation happens: 66000 cut to 16 bits would be 464.
    EXPECT_EQ(CallLong(ctl, kGridSetSelectRange, {Long(66000), Long(2), Long(66001), Long(3)}), -1);
    Pump();
    std::vector<RecordingSink::Fired> ranges = sink.Of(kGridSelectRange);
    ASSERT_FALSE(ranges.empty());
    // Several events may fire, so the last one is checked.
    EXPECT_EQ((std::vector<LONG>{66000, 2, 66001, 3}), ranges.back().args);

    sink.fired.clear();
    // 464 is exactly what 66000 becomes in 16 bits, so this call proves the first result was not a
    // truncated row.
    EXPECT_EQ(CallLong(ctl, kGridSetSelectRange, {Long(464), Long(2), Long(465), Long(3)}), -1);
    Pump();
    ranges = sink.Of(kGridSelectRange);
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ((std::vector<LONG>{464, 2, 465, 3}), ranges.back().args);

    EXPECT_EQ(cp->Unadvise(cookie), S_OK);
    cp->Release();
}

TEST_F(WholeLinesAndSkins, SkinFoldersWorkWithoutAProgramPath)
{
    // An absolute folder.
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring absolute = std::wstring(temp) + L"kivo_skin_absolute";
    {
        SkinFolder folder(absolute);
        ASSERT_TRUE(folder.ok());
        // The expected 2 matches the two bitmaps the folder holds; the missing folder below
        // expects 0.
        EXPECT_EQ(2, CallLong(ctl, kGridSetSkinDir, {TextArg(absolute)}));
        EXPECT_EQ(absolute, CallText(ctl, kGridGetSkinDir, {}));
    }

    // A folder relative to the control's DLL: "..\" drops the DLL's file
    // name, so the folder lies beside the DLL.
    std::wstring dll = DllPath();
    const std::wstring besideDll = dll.substr(0, dll.find_last_of(L'\\')) + L"\\kivo_skin_relative";
    {
        SkinFolder folder(besideDll);
        ASSERT_TRUE(folder.ok());
        // The getter returns the relative text as given, not the path it was resolved to.
        EXPECT_EQ(2, CallLong(ctl, kGridSetSkinDir, {TextArg(L"..\\kivo_skin_relative")}));
        EXPECT_EQ(L"..\\kivo_skin_relative", CallText(ctl, kGridGetSkinDir, {}));
    }
    // A folder that does not exist replaces nothing but is kept as the text.
    EXPECT_EQ(0, CallLong(ctl, kGridSetSkinDir, {TextArg(L"..\\kivo_skin_missing")}));
    EXPECT_EQ(L"..\\kivo_skin_missing", CallText(ctl, kGridGetSkinDir, {}));
}
