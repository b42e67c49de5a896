/*
 * Base64 encoding and decoding for templates. Encoding turns each three bytes into four alphabet
 * characters and pads a last group of one or two bytes with '='; one template serves both byte and
 * UTF-16 output. Decoding looks each character up in a table built once on first use. It takes
 * whole groups of four on a fast path and falls back to a bit accumulator for skipped characters
 * and tails.
 */
#include "document/TemplateBase64.h"

#include <cstring>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const signed char kSkip = -2;
const signed char kInvalid = -1;

// Each of the 256 byte values maps to its alphabet index 0..63, to kSkip for '=' and white space,
// or to kInvalid. Both markers are negative, which the fast path in Decode relies on.
struct DecodeTable {
    signed char value[256];
    DecodeTable()
    {
        std::memset(value, kInvalid, sizeof(value));
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
        value[static_cast<unsigned char>('=')] = kSkip;
        for (const char space : {' ', '\t', '\r', '\n', '\f', '\v'})
            value[static_cast<unsigned char>(space)] = kSkip;
    }
};

const DecodeTable& Table()
{
    static const DecodeTable table;
    return table;
}

}  // namespace

std::string CBase64::Encode(const BYTE* pData, size_t nLength)
{
    std::string out(EncodedLength(nLength), '\0');
    if (nLength > 0)
        EncodeTo(pData, nLength, &out[0]);
    return out;
}

namespace {

template <class CharT>
void EncodeInto(const BYTE* pData, size_t nLength, CharT* pOut)
{
    size_t i = 0;
    CharT* o = pOut;
    for (; i + 3 <= nLength; i += 3) {
        const unsigned v = (unsigned(pData[i]) << 16) | (unsigned(pData[i + 1]) << 8) | pData[i + 2];
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
        o += 4;
    }
    // A tail of one byte yields two characters and "==", and a tail of two bytes yields three
    // characters and "=". Four bytes give one full group plus a one-byte tail, eight characters in
    // all, as EncodedLength(4) says.
    const size_t rest = nLength - i;
    if (rest > 0) {
        unsigned v = unsigned(pData[i]) << 16;
        if (rest == 2)
            v |= unsigned(pData[i + 1]) << 8;
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = rest == 2 ? CharT(kAlphabet[(v >> 6) & 63]) : CharT('=');
        o[3] = CharT('=');
    }
}

}  // namespace

void CBase64::EncodeTo(const BYTE* pData, size_t nLength, char* pOut)
{
    EncodeInto(pData, nLength, pOut);
}

void CBase64::EncodeTo(const BYTE* pData, size_t nLength, char16_t* pOut)
{
    EncodeInto(pData, nLength, pOut);
}

BOOL CBase64::Decode(const char* pText, size_t nLength, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (pText == nullptr)
        return FALSE;
    const DecodeTable& table = Table();
    // Room for the most bytes nLength characters can yield; the vector is cut to the bytes
    // actually made at the end.
    bytes.resize(nLength / 4 * 3 + 3);
    BYTE* out = bytes.data();
    size_t n = 0;
    unsigned buffer = 0;
    int bits = 0;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(pText);
    for (size_t i = 0; i < nLength; ++i) {
        // Whole groups of four alphabet characters while no bits are pending.
        if (bits == 0) {
            while (i + 4 <= nLength) {
                const signed char a = table.value[text[i]];
                const signed char b = table.value[text[i + 1]];
                const signed char c = table.value[text[i + 2]];
                const signed char d = table.value[text[i + 3]];
                // Any negative value, skip or invalid, ends the fast path and leaves the character
                // to the slow path below.
                if ((a | b | c | d) < 0)
                    break;
                const unsigned v = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
                out[n] = static_cast<BYTE>(v >> 16);
                out[n + 1] = static_cast<BYTE>(v >> 8);
                out[n + 2] = static_cast<BYTE>(v);
                n += 3;
                i += 4;
            }
            if (i >= nLength)
                break;
        }
        const signed char v = table.value[static_cast<unsigned char>(pText[i])];
        if (v == kSkip)
            continue;
        if (v == kInvalid) {
            bytes.clear();
            return FALSE;
        }
        // Six bits per character, and a byte comes out once eight are pending. Two characters of
        // value 16 give buffer 1040 and 12 bits, so byte 65 comes out and 4 bits stay.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out[n++] = static_cast<BYTE>((buffer >> bits) & 0xFF);
            // Only the bits still pending stay in the buffer.
            buffer &= (1u << bits) - 1;
        }
    }
    bytes.resize(n);
    return TRUE;
}

BOOL CBase64::Decode(LPCTSTR szText, std::vector<BYTE>& bytes)
{
    return Decode(szText, szText != nullptr ? std::strlen(szText) : 0, bytes);
}
