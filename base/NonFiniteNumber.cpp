/*
 * Maps infinity and NaN to fixed words and reads such words back, accepting an optional sign and
 * any letter case.
 */
#include "base/NonFiniteNumber.h"

#include <cmath>
#include <cstddef>
#include <limits>

const char* NonFiniteNumberWord(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

bool ReadNonFiniteNumberWord(const char* str, double& value)
{
    if (str == nullptr)
        return false;
    const char* p = str;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Matches the rest of the text, whole, against a lowercase word; the final p[i] test rejects
    // any trailing character.
    auto is = [p](const char* word) {
        size_t i = 0;
        for (; word[i] != '\0'; ++i) {
            const char c = p[i];
            if (c == '\0' || (c | 0x20) != word[i])
                return false;
        }
        return p[i] == '\0';
    };
    if (is("inf") || is("infinity")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // A sign before "nan" is read over but has no effect on the quiet NaN returned.
    if (is("nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return false;
}
