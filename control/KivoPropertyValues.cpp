/*
 * Turns attribute texts into property values and values back into attribute text, parsing numbers
 * through AToL, AToI and AToF. The 16-bit forms mask to the low 16 bits, and the bold forms map
 * between "FW_BOLD" or 700 and 1 or 0.
 */
#include "control/KivoPropertyValues.h"

#include "base/NumberText.h"

#include <cstdint>

namespace {

const char kWeightBold[] = "FW_BOLD";
const int kBoldWeight = 700;

LONG Low16(long value)
{
    // For example, -1 gives 65535, and 70000 (0x11170) gives 4464 (0x1170).
    return static_cast<LONG>(static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace

LONG AttributeLong(const CString& text)
{
    return static_cast<LONG>(AToL(text));
}

SHORT AttributeShort(const CString& text)
{
    return static_cast<SHORT>(static_cast<std::uint16_t>(AttributeLong(text) & 0xFFFF));
}

LONG AttributeLow16(const CString& text)
{
    return Low16(AttributeLong(text));
}

double AttributeDouble(const CString& text)
{
    return AToF(text);
}

SHORT AttributeBold(const CString& text)
{
    // Either spelling counts as bold: "FW_BOLD" or "700" gives 1, while "400" gives 0.
    return text == kWeightBold || AToI(text) == kBoldWeight ? 1 : 0;
}

CString DecimalText(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

CString FlagText(long value)
{
    return value != 0 ? "1" : "0";
}

CString Low16Text(long value)
{
    return DecimalText(Low16(value));
}

CString DoubleText(double value)
{
    CString text;
    text.Format("%f", value);
    return text;
}

CString BoldText(long value)
{
    return value != 0 ? kWeightBold : "";
}
