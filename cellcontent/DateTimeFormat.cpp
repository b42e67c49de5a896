/*
 * Formats the value text as a date and time under the element's attributes. Format parses the
 * value, then builds six parts (year through second), reading each one's order, symbol, visibility
 * and digit count from attributes named after the part, such as "yearseq" or "minutedisplay". It
 * reorders the parts by seq and joins the visible ones, each followed by its symbol.
 * FormatPartNumber writes each number as padded digits, as Chinese numerals digit by digit, or as
 * a month name, as the "chinesecaption" attribute selects. A value that does not parse comes back
 * unchanged.
 */
#include "cellcontent/DateTimeFormat.h"

#include "base/DateTime.h"
#include "cellcontent/ChineseAmount.h"
#include "base/NumberText.h"

#include <string>
#include <utility>

namespace {

const char* const kPartNames[6] = {"year", "month", "day", "hour", "minute", "second"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthShortNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Values read from "chinesecaption"; 1 and 2 agree with ChineseNumeralStyle, and any other value
// (3, for instance) gives empty parts through the default case.
enum NumeralStyle { StyleDigits = 0, StyleCapital = 1, StyleOrdinary = 2, StyleMonthName = 4, StyleMonthShort = 8 };
const int kMonthKind = 1;
// Place, not kind: dayHourSymbol goes before whichever part stands at place 3 after reordering,
// which is the hour only when the order is left as it is.
const int kDayHourPlace = 3;

// The value with at least `width` digits, zero-padded; a zero with width 0
// gives nothing, as "%.0d" prints it.
CString PaddedDigits(int value, int width)
{
    // Examples: 7 with width 2 gives "07", and -5 with width 3 gives "-005", because the sign is
    // not counted in the width.
    if (value == 0 && width == 0)
        return CString();
    // The negation is done in long long so that the most negative int does not overflow.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    if (value < 0)
        digits.insert(0, 1, '-');
    return CString(digits);
}

}  // namespace

CString CDateTimeFormat::FormatPartNumber(const CDateTimePart& part, int style)
{
    switch (style) {
    case StyleDigits:
        return PaddedDigits(part.value, part.decimal);
    case StyleCapital:
    case StyleOrdinary: {
        const char* const* numerals = style == StyleCapital ? kChineseCapitalDigits : kChineseOrdinaryDigits;
        CString text;
        // Digit by digit with no units: 2024 gives 二○二四 in the ordinary style. A minus sign is
        // skipped and the part's width is ignored.
        for (char c : std::to_string(part.value)) {
            if (c >= '0' && c <= '9')
                text += numerals[c - '0'];
        }
        return text;
    }
    case StyleMonthName:
    case StyleMonthShort:
        // A name style set on a part other than the month falls back to padded digits; a month
        // outside 1 to 12 gives nothing.
        if (part.kind != kMonthKind)
            return PaddedDigits(part.value, part.decimal);
        if (part.value < 1 || part.value > 12)
            return CString();
        return CString(style == StyleMonthName ? kMonthNames[part.value - 1] : kMonthShortNames[part.value - 1]);
    default:
        return CString();
    }
}

CString CDateTimeFormat::Format()
{
    const CString dayHourSymbol = GetAttribute("dayhoursymbol");
    const int style = AToI(GetAttribute("chinesecaption"));

    COleDateTime when;
    if (!when.ParseDateTime(GetValueString()) || when.GetStatus() != COleDateTime::valid)
        return GetValueString();

    const int values[6] = {when.GetYear(), when.GetMonth(), when.GetDay(),
                           when.GetHour(), when.GetMinute(), when.GetSecond()};
    CDateTimePart parts[6];
    for (int kind = 0; kind < 6; ++kind) {
        const CString name(kPartNames[kind]);
        CDateTimePart& part = parts[kind];
        part.kind = kind;
        part.seq = AToI(GetAttribute(name + "seq"));
        part.value = values[kind];
        part.symbol = GetAttribute(name + "symbol");
        part.display = AToI(GetAttribute(name + "display"));
        part.decimal = static_cast<short>(ReadPrecision(GetAttribute(name + "decimal")));
    }

    // For each place, every later part whose seq is not 0 and smaller than the
    // seq of the part now at that place is exchanged with it. Parts with seq 0
    // keep their natural place; the others fill the remaining places in
    // ascending seq.
    for (int i = 0; i < 5; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            // Worked example: seqs {0,2,0,1,0,0}. Place 0 keeps the year, since no seq is below 0.
            // At place 1, the hour (seq 1) is swapped in for the month (seq 2), which moves to
            // place 3. The result is year, hour, day, month, minute, second.
            if (parts[j].seq != 0 && parts[j].seq < parts[i].seq)
                std::swap(parts[i], parts[j]);
        }
    }

    CString text;
    for (int place = 0; place < 6; ++place) {
        const CDateTimePart& part = parts[place];
        // A hidden part drops its symbol too; at place 3 it drops dayHourSymbol as well.
        if (part.display == 0)
            continue;
        if (place == kDayHourPlace)
            text += dayHourSymbol;
        text += FormatPartNumber(part, style);
        text += part.symbol;
    }
    return text;
}
