// CTextTarget: a text that a long result is written straight into, so that
// the result is made once, in the memory its receiver keeps. A whole template
// in Base64 runs to tens of megabytes, and a copy of it costs about as much
// as making it: the control's automation layer hands the encoder the very
// string a script receives.
#pragma once

#include <cstddef>

template <class CharT>
class CTextTarget {
public:
    virtual ~CTextTarget() = default;
    // Makes the text nChars characters long, for the caller to fill; any text
    // made before is dropped. nullptr when there is no memory for it (the
    // text is then not made).
    virtual CharT* Make(size_t nChars) = 0;
};

// UTF-16 code units: the form an automation string has.
typedef CTextTarget<char16_t> CWideTextTarget;
