// Fuzzes the CSV reader.
//
// Byte 0 picks the separator; the rest is the file. Nothing may crash, hang
// or read outside the input. The load's measure must agree with the reader:
// the same record count and widest record, and a refusal only for a field
// holding a NUL byte or too many cells. What the reader makes of an accepted
// text, laid out in a sheet and written as the grid writes a CSV file, must
// read back as the same fields.
#include "grid/GridCsvFile.h"
#include "grid/GridCtrl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::vector<std::string>> Rows;

// The fields, whole (a NUL byte inside one included).
Rows Read(const std::string& text, char separator)
{
    Rows rows(1);
    gridcsv::ScanCsv(
        text.data(), text.size(), separator,
        [&](const char* field, size_t length) { rows.back().emplace_back(field, length); },
        [&] { rows.emplace_back(); });
    rows.pop_back();
    return rows;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const char kSeparators[] = {',', ';', '\t', '|', '@', ' '};
    const char separator = kSeparators[data[0] % sizeof(kSeparators)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Rows rows = Read(text, separator);

    size_t widest = 0;
    bool nul = false;
    for (const auto& row : rows) {
        widest = std::max(widest, row.size());
        for (const std::string& field : row)
            nul = nul || field.find('\0') != std::string::npos;
    }
    // The table form holds the same fields.
    gridcsv::CsvTable table;
    gridcsv::ParseCsv(text.data(), text.size(), separator, table);
    Check(table.RecordCount() == rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        Check(table.FieldCount(r) == rows[r].size());
        for (size_t f = 0; f < rows[r].size() && !nul; ++f)
            Check(rows[r][f] == table.Field(r, f));
    }
    size_t measuredRecords = 0;
    size_t measuredWidest = 0;
    const bool loadable = gridcsv::MeasureCsv(text.data(), text.size(), separator, measuredRecords, measuredWidest);
    const bool tooMany = (rows.size() + 1ULL) * (widest + 1ULL) > gridcsv::kMaxCsvCells;
    Check(loadable == (!nul && !tooMany));
    Check(nul || (measuredRecords == rows.size() && measuredWidest == widest));
    if (!loadable)
        return 0;
    if ((rows.size() + 1) * (widest + 1) > 20000)
        return 0;   // the layout below is the expensive part

    // As a sheet holds them: every record as wide as the widest.
    CGridCtrl grid;
    grid.SetRowCount(static_cast<int>(rows.size()));
    grid.SetColumnCount(static_cast<int>(widest));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t f = 0; f < rows[r].size(); ++f)
            grid.SetCellText(static_cast<int>(r), static_cast<int>(f), rows[r][f].c_str());
    const Rows back = Read(grid.GetCSVFileBytes(separator), separator);
    Check(back.size() == rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        if (widest == 0)
            continue;
        if (back[r].size() != widest)
            std::abort();
        for (size_t f = 0; f < widest; ++f) {
            const std::string expected = f < rows[r].size() ? rows[r][f] : "";
            if (back[r][f] != expected)
                std::abort();
        }
    }
    return 0;
}
