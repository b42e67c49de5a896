// How the automation objects' properties turn an attribute's text into a
// value and a value into attribute text. Reads convert the leading decimal
// digits (an absent attribute reads 0), doubles by decimal floating
// conversion; writes give decimal text ("%f" for doubles).
#pragma once

#include "base/CString.h"
#include "base/WinTypes.h"

LONG AttributeLong(const CString& text);
// The decimal value cut to its low 16 bits.
SHORT AttributeShort(const CString& text);
// The decimal value's low 16 bits taken unsigned: 0 to 65535.
LONG AttributeLow16(const CString& text);
double AttributeDouble(const CString& text);
// A font weight: 1 when it is "FW_BOLD" or reads 700, else 0.
SHORT AttributeBold(const CString& text);

CString DecimalText(long value);
// "1" for any non-zero value (a script's True is -1), else "0".
CString FlagText(long value);
// The decimal text of the value's low 16 bits taken unsigned.
CString Low16Text(long value);
CString DoubleText(double value);
// "FW_BOLD" for any non-zero value, else the empty value.
CString BoldText(long value);
