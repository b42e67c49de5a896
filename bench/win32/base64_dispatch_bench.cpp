// The Base64 template string against the template file plus its encoding,
// as an automation client of the registered control sees them, without a
// script host's own handling of the string it receives. For each CSV file
// named on the command line (a sheet of its rows), the best of three:
//   save_file   GridSaveFile
//   encoding    the saved file's bytes encoded into a new automation string,
//               the least any string form adds to the file form
//   save_base64 GridSaveBase64String, the string as the caller receives it
// and save_base64 / (save_file + encoding). Run by base64_bench.sh after the
// script host's view; a benchmark, not a test: it checks nothing but that
// each call answered success.
//
//   base64_dispatch_bench.exe FOLDER rows10000.csv rows100000.csv
#include "document/TemplateBase64.h"

#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Now()
{
    LARGE_INTEGER count, frequency;
    ::QueryPerformanceCounter(&count);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::wstring Wide(const char* text)
{
    std::wstring out;
    for (const char* p = text; *p != '\0'; ++p)
        out += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return out;
}

// One call by name with string arguments; the result in `result`.
bool Call(IDispatch* control, const wchar_t* name, const std::vector<std::wstring>& args, VARIANT& result)
{
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (FAILED(control->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
        return false;
    std::vector<VARIANT> vars(args.size() + 1);
    for (size_t i = 0; i < args.size(); ++i) {   // last argument first
        VARIANT& v = vars[args.size() - 1 - i];
        ::VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = ::SysAllocString(args[i].c_str());
    }
    DISPPARAMS params = {args.empty() ? nullptr : vars.data(), nullptr, static_cast<UINT>(args.size()), 0};
    ::VariantInit(&result);
    const HRESULT hr = control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result,
                                       nullptr, nullptr);
    for (size_t i = 0; i < args.size(); ++i)
        ::VariantClear(&vars[i]);
    return SUCCEEDED(hr);
}

bool Succeeded(const VARIANT& v)
{
    return (v.vt == VT_I2 && v.iVal == 1) || (v.vt == VT_I4 && v.lVal == 1);
}

std::vector<BYTE> ReadBytes(const std::wstring& path)
{
    std::vector<BYTE> bytes;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size;
    if (::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < 0x7FFFFFFF) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        if (!::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
            read != bytes.size())
            bytes.clear();
    }
    ::CloseHandle(file);
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: base64_dispatch_bench FOLDER FILE.csv...\n");
        return 2;
    }
    ::CoInitialize(nullptr);
    CLSID clsid;
    if (FAILED(::CLSIDFromProgID(L"KIVOSHEET.KivoSheetCtrl.1", &clsid))) {
        std::printf("the control is not registered\n");
        return 1;
    }
    const std::wstring folder = Wide(argv[1]);
    for (int n = 2; n < argc; ++n) {
        IDispatch* control = nullptr;
        if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                      reinterpret_cast<void**>(&control)))) {
            std::printf("cannot make the control\n");
            return 1;
        }
        VARIANT v;
        const std::wstring kvx = folder + L"\\dispatch_bench.kvx";
        bool ok = Call(control, L"GridOpenCSVFile", {folder + L"\\" + Wide(argv[n])}, v) && Succeeded(v);
        double saveFile = 1e9, encoding = 1e9, saveText = 1e9;
        size_t chars = 0;
        for (int k = 0; k < 3 && ok; ++k) {
            double t = Now();
            ok = Call(control, L"GridSaveFile", {kvx, L""}, v) && Succeeded(v);
            saveFile = std::min(saveFile, Now() - t);

            const std::vector<BYTE> bytes = ReadBytes(kvx);
            t = Now();
            BSTR encoded = ::SysAllocStringLen(nullptr, static_cast<UINT>(CBase64::EncodedLength(bytes.size())));
            if (encoded != nullptr)
                CBase64::EncodeTo(bytes.data(), bytes.size(), reinterpret_cast<char16_t*>(encoded));
            encoding = std::min(encoding, Now() - t);
            ok = ok && encoded != nullptr && !bytes.empty();

            t = Now();
            VARIANT text;
            ok = ok && Call(control, L"GridSaveBase64String", {L""}, text) && text.vt == VT_BSTR;
            saveText = std::min(saveText, Now() - t);
            if (ok) {
                chars = ::SysStringLen(text.bstrVal);
                ok = chars == ::SysStringLen(encoded) &&
                     std::equal(text.bstrVal, text.bstrVal + chars, static_cast<const OLECHAR*>(encoded));
            }
            ::VariantClear(&text);
            ::SysFreeString(encoded);
        }
        control->Release();
        if (!ok) {
            std::printf("%s: a call failed\n", argv[n]);
            continue;
        }
        std::printf("%s: chars=%lu save_file=%.3fs encoding=%.3fs save_base64=%.3fs "
                    "ratio_to_file=%.2f ratio_to_file_plus_encoding=%.2f\n",
                    argv[n], static_cast<unsigned long>(chars), saveFile, encoding, saveText, saveText / saveFile,
                    saveText / (saveFile + encoding));
        ::DeleteFileW(kvx.c_str());
    }
    ::CoUninitialize();
    return 0;
}
