// CBase64: the standard Base64 coder (RFC 4648 alphabet, '=' padding, no line
// breaks) that carries a whole template as one text.
//
// Decoding skips '=' and ASCII white space (space, tab, CR, LF, FF, VT)
// wherever they stand, so a text broken into lines or pasted with a trailing
// line break reads as the same bytes; any other character outside the
// alphabet makes the whole text decode to nothing.
#pragma once

#include "base/CString.h"
#include "base/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

class CBase64 {
public:
    static std::string Encode(const BYTE* pData, size_t nLength);
    // The length of the encoded form of nLength bytes.
    static size_t EncodedLength(size_t nLength) { return (nLength + 2) / 3 * 4; }
    // Writes the EncodedLength(nLength) characters to pOut (no NUL), as
    // bytes or as UTF-16 code units.
    static void EncodeTo(const BYTE* pData, size_t nLength, char* pOut);
    static void EncodeTo(const BYTE* pData, size_t nLength, char16_t* pOut);
    // FALSE (bytes empty) for a character outside the alphabet, '=' and
    // white space.
    static BOOL Decode(const char* pText, size_t nLength, std::vector<BYTE>& bytes);
    static BOOL Decode(LPCTSTR szText, std::vector<BYTE>& bytes);
};
