// A saved template's bytes for the printing tests: read and written through
// the Wine drive that maps the host's root, the place of the stored printer
// mode in them, and the Base64 form that GridOpenBase64String takes (the
// template's bytes, encoded).
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace templatebytes {

inline std::vector<char> Read(const std::string& unixPath)
{
    std::ifstream in(("Z:" + unixPath).c_str(), std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool Write(const std::string& unixPath, const std::vector<char>& bytes)
{
    std::ofstream out(("Z:" + unixPath).c_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Where the stored printer mode begins: after the 71-byte header, section
// 1's marker and size, section 2's marker, size and body, and section 3's
// marker and size. 0 when the bytes are no template of this shape.
inline size_t PrinterModeOffset(const std::vector<char>& bytes)
{
    if (bytes.size() < 81)
        return 0;
    std::int32_t body = 0;
    std::memcpy(&body, bytes.data() + 77, 4);
    const size_t marker3 = 81 + static_cast<size_t>(body);
    if (marker3 + 5 + 132 + 24 > bytes.size() || bytes[marker3] != 3)
        return 0;
    return marker3 + 5;
}

// Offsets of the printer mode's int16 fields, from its start (after the
// 32-byte device name, four int16 and one int32).
const size_t kModeOrientation = 44;
const size_t kModePaper = 46;
const size_t kModePaperLength = 48;
const size_t kModePaperWidth = 50;
const size_t kModeScale = 52;

inline void SetModeField(std::vector<char>& bytes, size_t nField, std::int16_t value)
{
    std::memcpy(bytes.data() + PrinterModeOffset(bytes) + nField, &value, 2);
}

// A field of the stored printer mode; 0 when the bytes hold no mode.
inline std::int16_t ModeField(const std::vector<char>& bytes, size_t nField)
{
    std::int16_t value = 0;
    if (PrinterModeOffset(bytes) != 0)
        std::memcpy(&value, bytes.data() + PrinterModeOffset(bytes) + nField, 2);
    return value;
}

inline std::wstring Base64(const std::vector<char>& bytes)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::wstring out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 2]);
        out += static_cast<wchar_t>(kDigits[(n >> 18) & 63]);
        out += static_cast<wchar_t>(kDigits[(n >> 12) & 63]);
        out += i + 1 < bytes.size() ? static_cast<wchar_t>(kDigits[(n >> 6) & 63]) : L'=';
        out += i + 2 < bytes.size() ? static_cast<wchar_t>(kDigits[n & 63]) : L'=';
    }
    return out;
}

}  // namespace templatebytes
