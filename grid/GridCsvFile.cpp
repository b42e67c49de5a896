// Saving the grid to a CSV file and loading one into it (GridCsvFile.h has
// the byte form).
//
// Saving writes the file, piece by piece, to a temporary file beside the
// target and renames that into place, so a failed save leaves the old file
// as it was. Loading reads the whole file and splits it into fields
// before it touches the sheet, so a file that cannot be read leaves the sheet
// as it was.
#include "grid/GridCsvFile.h"

#include "base/BoundedText.h"
#include "base/CFile.h"
#include "base/Cp936.h"
#include "base/FileReplace.h"
#include "base/NumberText.h"
#include "grid/GridColumnFitter.h"
#include "grid/GridCtrl.h"
#include "grid/CellValueEpoch.h"
#include "grid/GridCtrlCellSetter.h"
#include "grid/GridNewCellPatterns.h"
#include "platform/System.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace gridcsv {

size_t CsvTable::MaxFieldCount() const
{
    size_t most = 0;
    for (size_t record = 0; record < recordStart.size(); ++record)
        most = std::max(most, FieldCount(record));
    return most;
}

void ParseCsv(const char* pData, size_t nLength, char chSeparator, CsvTable& table)
{
    table.text.clear();
    table.fieldStart.clear();
    table.recordStart.clear();
    bool recordOpen = false;
    ScanCsv(
        pData, nLength, chSeparator,
        [&](const char* text, size_t length) {
            if (!recordOpen) {
                table.recordStart.push_back(table.fieldStart.size());
                recordOpen = true;
            }
            table.fieldStart.push_back(table.text.size());
            table.text.append(text, length);
            table.text.push_back('\0');
        },
        [&] { recordOpen = false; });
}

bool MeasureCsv(const char* pData, size_t nLength, char chSeparator, size_t& records, size_t& widest)
{
    records = 0;
    widest = 0;
    // Only the separator, quotes and line ends mean anything to the reader,
    // so any other NUL byte lies inside a field.
    if (chSeparator != '\0' && nLength > 0 && std::memchr(pData, '\0', nLength) != nullptr)
        return false;
    size_t fields = 0;
    ScanCsv(
        pData, nLength, chSeparator, [&](const char*, size_t) { ++fields; },
        [&] {
            ++records;
            widest = std::max(widest, fields);
            fields = 0;
        });
    const unsigned long long cells = (records + 1ULL) * (static_cast<unsigned long long>(widest) + 1ULL);
    return records < 0x7FFFFFFE && widest < 0x7FFFFFFE && cells <= kMaxCsvCells;
}

}  // namespace gridcsv

namespace {

// The shortest "%g" text that reads back as the value, in plain decimals
// while the value's exponent is below 17: the texts SaveCSVString writes. A
// whole number below 1e17 in magnitude comes out as its digits, which the
// search below would end with too; it is written at once.
void AppendNumber(std::string& out, double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e17 &&
        !(value == 0.0 && std::signbit(value))) {
        char digits[24];
        long long whole = static_cast<long long>(value);
        const bool negative = whole < 0;
        unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(whole)
                                                : static_cast<unsigned long long>(whole);
        int pos = static_cast<int>(sizeof(digits));
        do {
            digits[--pos] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative)
            digits[--pos] = '-';
        out.append(digits + pos, sizeof(digits) - static_cast<size_t>(pos));
        return;
    }
    if (!std::isfinite(value)) {
        out += FormatNumberText(value, 'g', 17);
        return;
    }
    // The fewest significant digits that read back as the value: the digits
    // of the shortest form that does; the search goes on from there in the
    // rare case where "%g" rounds that many digits differently.
    int precision = 1;
    char shortest[64];
    const std::to_chars_result shortestEnd = std::to_chars(shortest, shortest + sizeof(shortest), value, std::chars_format::scientific);
    if (shortestEnd.ec == std::errc()) {
        int digits = 0;
        int trailingZeros = 0;
        bool started = false;
        for (const char* p = shortest; p < shortestEnd.ptr && *p != 'e'; ++p) {
            if (*p < '0' || *p > '9')
                continue;
            if (*p == '0' && !started)
                continue;              // leading zeros
            started = true;
            ++digits;
            trailingZeros = *p == '0' ? trailingZeros + 1 : 0;
        }
        precision = std::min(17, std::max(1, digits - trailingZeros));
    }
    std::string text;
    for (; precision <= 17; ++precision) {
        text = FormatNumberText(value, 'g', precision);
        if (StrToD(text.c_str(), nullptr) == value)
            break;
    }
    const size_t e = text.find('e');
    if (e != std::string::npos) {
        const int exponent = AToI(text.c_str() + e + 1);
        if (exponent >= 0 && exponent < 17)
            text = FormatNumberText(value, 'g', exponent + 1);
    }
    out += text;
}

// The end of the character at pos: a lead byte with a valid second byte
// makes a two-byte character; any other byte stands alone, as the reader
// takes it.
int CharEnd(const char* s, int length, int pos)
{
    if (cp936::IsLeadByte(s[pos]) && pos + 1 < length && cp936::IsTrailByte(static_cast<unsigned char>(s[pos + 1])))
        return pos + 2;
    return pos + 1;
}

// A text field: quoted, its quotes doubled, when it holds the separator, a
// quote, CR or LF (whole characters compared, so no second byte of a
// two-byte character counts).
void AppendText(std::string& out, const char* s, char chSeparator)
{
    const int length = static_cast<int>(std::char_traits<char>::length(s));
    // Quotes, CR and LF are never the second byte of a two-byte character,
    // and neither is a separator below 0x40: such text is checked byte by byte.
    const bool bytewise = static_cast<unsigned char>(chSeparator) < 0x40;
    bool quote = false;
    if (bytewise) {
        for (int pos = 0; pos < length && !quote; ++pos) {
            const char ch = s[pos];
            quote = ch == chSeparator || ch == '"' || ch == '\r' || ch == '\n';
        }
    } else {
        int last = -1;
        for (int pos = 0; pos < length && !quote; pos = CharEnd(s, length, pos)) {
            const char ch = s[pos];
            quote = CharEnd(s, length, pos) == pos + 1 &&
                    (ch == chSeparator || ch == '"' || ch == '\r' || ch == '\n');
            last = pos;
        }
        // A text that ends in the first byte of a two-byte character would
        // take the separator after it for the character's second byte.
        if (!quote && last >= 0 && cp936::IsLeadByte(s[last]) && last + 1 == length)
            quote = true;
    }
    if (!quote) {
        out.append(s, static_cast<size_t>(length));
        return;
    }
    out += '"';
    for (int pos = 0; pos < length;) {
        const int next = CharEnd(s, length, pos);
        if (next - pos == 1 && s[pos] == '"')
            out += '"';
        out.append(s + pos, static_cast<size_t>(next - pos));
        pos = next;
    }
    out += '"';
}

// Room for row 0's cells once the sheet is cut to its corner. Only a sheet
// that had no row at all has none yet (the cut made its row): a few bytes.
bool ReserveCsvHeaderRow(std::vector<CGridCellSlot>& row, size_t nCols)
{
    try {
        row.reserve(nCols);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The file's name may be of any length: the box quotes its start and end.
void ReportOpenError(LPCTSTR szPath)
{
    CString message;
    message.Format("Unable to open the file %s.", BoundText(szPath));
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

namespace {

// Makes the file's bytes row by row and hands them to flush in pieces of
// about kChunk bytes (the last piece may be shorter, or empty).
const size_t kChunk = 1 << 20;

template <class Flush>
bool MakeCsvBytes(CGridCtrl& grid, char chSeparator, Flush flush)
{
    std::string out;
    out.reserve(kChunk + 4096);
    const int rows = grid.GetRowCount();
    const int cols = grid.GetColumnCount();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (CGridCellBase* pCell = grid.GetCellToRead(row, col)) {
                if (pCell->GetDataType() != 0) {
                    // Every number cell writes its value, one that holds
                    // nothing its 0, as the workbook export does.
                    AppendNumber(out, pCell->GetValue());
                } else {
                    LPCTSTR text = pCell->GetText();
                    AppendText(out, text != nullptr ? text : "", chSeparator);
                }
            }
            if (col + 1 < cols)
                out += chSeparator;
            else
                out += "\r\n";
        }
        if (out.size() >= kChunk) {
            if (!flush(out))
                return false;
            out.clear();
        }
    }
    return flush(out);
}

}  // namespace

std::string CGridCtrl::GetCSVFileBytes(char chSeparator)
{
    std::string bytes;
    MakeCsvBytes(*this, chSeparator, [&](const std::string& piece) {
        bytes += piece;
        return true;
    });
    return bytes;
}

BOOL CGridCtrl::SaveCSVFile(LPCTSTR szPath, char chSeparator)
{
    const FileWriteResult result = WriteFileReplacing(szPath, [&](CFile& file) {
        return MakeCsvBytes(*this, chSeparator, [&](const std::string& piece) {
            return piece.empty() || file.Write(piece.data(), static_cast<UINT>(piece.size())) != FALSE;
        });
    });
    if (result == FileWriteResult::cannotOpen) {
        ReportOpenError(szPath);
        return FALSE;
    }
    if (result != FileWriteResult::ok) {
        AfxMessageBox("Unable to save grid list", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL CGridCtrl::LoadCSVFile(LPCTSTR szPath, char chSeparator)
{
    if (m_bVirtualMode)
        return FALSE;
    // Nothing below lets a failure out as an exception: a load that runs
    // out of memory answers FALSE like any other that fails.
    try {
        return LoadCSVFileOrThrow(szPath, chSeparator);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Unable to load grid data", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
}

BOOL CGridCtrl::LoadCSVFileOrThrow(LPCTSTR szPath, char chSeparator)
{
    CFile file;
    if (szPath == nullptr || *szPath == '\0' || !file.Open(szPath, CFile::modeRead | CFile::typeBinary)) {
        ReportOpenError(szPath);
        return FALSE;
    }

    // The whole file, and the size of the sheet it makes, before the sheet
    // changes.
    std::unique_ptr<char[]> buffer;   // not zeroed: the file fills it
    size_t size = 0;
    size_t records = 0;
    size_t widest = 0;
    bool sound = true;
    try {
        const ULONGLONG length = file.GetLength();
        if (length > 0x7FFFFFFFULL)
            throw std::bad_alloc();
        size = static_cast<size_t>(length);
        buffer.reset(new char[size + 1]);
        size_t done = 0;
        while (done < size) {
            const UINT got = file.Read(&buffer[done], static_cast<UINT>(size - done));
            if (got == 0)
                break;
            done += got;
        }
        file.Close();
        // The sheet is cut to its corner below before it grows: one its
        // counts would refuse is refused here, the sheet as it was.
        sound = done == size && gridcsv::MeasureCsv(buffer.get(), size, chSeparator, records, widest) &&
                GridSheetFits(static_cast<long long>(records) + 1, static_cast<long long>(widest) + 1);
    } catch (const std::bad_alloc&) {
        sound = false;
    }
    if (!sound) {
        AfxMessageBox("Unable to load grid data", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    // Only the top-left corner cell stays; the fields go from (1, 1) on, so
    // that row 0 and column 0 are free for headers. The sheet is replaced,
    // not cut: a formula in the corner keeps its references (cutting the
    // counts would turn them invalid) and reads the loaded cells.
    //
    // Every line and cell of the loaded sheet is made first, beside the
    // sheet, as the counts would make them once the sheet is cut to its
    // corner: a load that runs out of memory on the way fails whole and
    // leaves the sheet as it was. Only then is the sheet cut and the made
    // lines put in its place, which allocates nothing.
    const int rows = static_cast<int>(records) + 1;
    const int cols = static_cast<int>(widest) + 1;
    const CString cornerFormula = GetCellFormula(0, 0);
    std::vector<GridRow> made;          // rows 1 to rows - 1
    GridRow headerRow;                  // row 0's cells from column 1 on
    // A sheet without a row or without a column has no corner: the cut makes
    // it, as the count setters would, here beforehand (row 0 with it).
    const bool noCorner = m_nRows == 0 || m_nCols == 0;
    GridRow cornerRow;
    CGridPositionIndex heights;
    CGridPositionIndex widths;
    bool anyField = false;
    {
        // The counts the cut leaves, for the cells made meanwhile: the
        // corner alone, at most one fixed row and one fixed column.
        const int savedRows = m_nRows, savedCols = m_nCols;
        const int savedFixedRows = m_nFixedRows, savedFixedCols = m_nFixedCols;
        const UINT cornerHeight = m_nRows > 0 ? m_arRowHeights.GetAt(0) : static_cast<UINT>(std::max(0, m_cellDefault.GetHeight()));
        const UINT cornerWidth = m_nCols > 0 ? m_arColWidths.GetAt(0) : static_cast<UINT>(std::max(0, m_cellDefault.GetWidth()));
        struct CountsBack {
            CGridCtrl& g;
            int r, c, fr, fc;
            ~CountsBack() { g.m_nRows = r; g.m_nCols = c; g.m_nFixedRows = fr; g.m_nFixedCols = fc; }
        } back{*this, savedRows, savedCols, savedFixedRows, savedFixedCols};
        m_nFixedRows = std::min(m_nFixedRows, 1);
        m_nFixedCols = std::min(m_nFixedCols, 1);
        m_nRows = rows;
        m_nCols = cols;
        try {
            if (noCorner) {
                const int fixedRows = m_nFixedRows, fixedCols = m_nFixedCols;
                if (savedRows == 0 && savedCols > 0) {
                    // A row count of 1 makes row 0 as a new row of the
                    // sheet's columns; its first cell stays.
                    m_nRows = 0;
                    m_nCols = savedCols;
                    m_nFixedRows = savedFixedRows;
                    m_nFixedCols = savedFixedCols;
                    NewCellPatterns patterns(*this, TRUE);
                    MakeNewRowCells(cornerRow, 0, 1, patterns);
                } else {
                    // A column count of 1 makes row 0's first cell as a new
                    // column's: a column letter under a header row.
                    m_nRows = 1;
                    m_nCols = 0;
                    m_nFixedRows = std::min(savedFixedRows, 1);
                    m_nFixedCols = 0;
                    NewCellPatterns patterns(*this, FALSE);
                    const bool header = m_nFixedRows > 0;
                    const CGridCell* pPattern = header ? nullptr : patterns.For(0, 0);
                    cornerRow.emplace_back();
                    if (pPattern != nullptr) {
                        cornerRow.back().SetBlank(pPattern);
                    } else {
                        cornerRow.back().reset(NewCellOrThrow(0, 0));
                        if (header) {
                            cornerRow.back().Owned()->SetText(ColumnToLetters(1));
                            cornerRow.back().Owned()->SetAlign(GRID_HEADER_ALIGN);
                        }
                    }
                }
                cornerRow.reserve(static_cast<size_t>(cols));
                m_nRows = rows;
                m_nCols = cols;
                m_nFixedRows = fixedRows;
                m_nFixedCols = fixedCols;
            }
            // Row 0 as a growing column count makes it: letters under a
            // header row, else blank slots without row colours.
            {
                NewCellPatterns patterns(*this, FALSE);
                const bool lettered = m_nFixedRows > 0;
                headerRow.reserve(static_cast<size_t>(cols - 1));
                for (int col = 1; col < cols; ++col) {
                    const bool header = lettered && col >= m_nFixedCols;
                    const CGridCell* pPattern = header ? nullptr : patterns.For(0, col);
                    headerRow.emplace_back();
                    if (pPattern != nullptr) {
                        headerRow.back().SetBlank(pPattern);
                        continue;
                    }
                    headerRow.back().reset(NewCellOrThrow(0, col));
                    if (header) {
                        headerRow.back().Owned()->SetText(ColumnToLetters(col - m_nFixedCols + 1));
                        headerRow.back().Owned()->SetAlign(GRID_HEADER_ALIGN);
                    }
                }
            }
            // The rows as a growing row count makes them: numbered under a
            // header column, blank slots with their row colours.
            NewCellPatterns patterns(*this, TRUE);
            made.resize(static_cast<size_t>(rows - 1));
            for (int row = 1; row < rows; ++row)
                MakeNewRowCells(made[static_cast<size_t>(row - 1)], row, cols, patterns);
            // The fields, each into the cell of its place.
            int row = 1;
            int col = 1;
            gridcsv::ScanCsv(
                buffer.get(), size, chSeparator,
                [&](const char* text, size_t) {
                    CGridCellSlot& slot = made[static_cast<size_t>(row - 1)][static_cast<size_t>(col)];
                    CGridCellBase* pCell = slot.IsBlank() ? MakeBlankCell(slot, row, col) : slot.Owned();
                    if (pCell == nullptr)
                        throw std::bad_alloc();
                    pCell->SetText(text);
                    anyField = true;
                    ++col;
                },
                [&] {
                    ++row;
                    col = 1;
                });
            heights.SetSize(rows);
            heights.SetAt(0, cornerHeight);
            const UINT height = static_cast<UINT>(std::max(0, m_cellDefault.GetHeight()));
            for (int r = 1; r < rows; ++r)
                heights.SetAt(r, height);
            widths.SetSize(cols);
            widths.SetAt(0, cornerWidth);
            const UINT width = static_cast<UINT>(std::max(0, m_cellDefault.GetWidth()));
            for (int c = 1; c < cols; ++c)
                widths.SetAt(c, width);
            // Room for the made lines in the sheet's own lists, so that
            // putting them in allocates nothing.
            m_RowData.reserve(static_cast<size_t>(rows));
            if (!m_RowData.empty())
                m_RowData[0].reserve(static_cast<size_t>(cols));
        } catch (const std::bad_alloc&) {
            anyField = false;
            made.clear();
            headerRow.clear();
            AfxMessageBox("Unable to load grid data", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    buffer.reset();

    // What reaches past the corner goes before the cut, by releases only,
    // so that the cut moves no formula and rebuilds no merged block, and
    // allocates nothing: no block survives on a sheet of one cell (the
    // corner's own goes with the others), and no formula but the corner's,
    // which is written again below and found when formulas are next asked.
    for (GridRow& cells : m_RowData) {
        for (CGridCellSlot& slot : cells) {
            CGridCellBase* pCell = slot.Owned();
            if (pCell != nullptr && (pCell->IsMerged() || pCell->GetMergeRange().IsValid()))
                pCell->ClearMerge();
        }
    }
    m_arMergeOwners.clear();
    m_FormulaIndex.Clear();
    m_arFormulaNotes.clear();
    m_bFormulaRescan = TRUE;
    ++m_nFormulaShiftHolds;
    if (!noCorner) {
        SetRowCount(1);
        SetColumnCount(1);
    } else if (m_nRows > 0) {
        // Rows without cells: the rows go, then row 0 takes its corner.
        SetRowCount(1);
        if (m_RowData.size() == 1 && m_RowData[0].empty()) {
            // The made row takes row 0's place whole (its room reserved
            // above), so nothing is allocated here.
            m_RowData[0].swap(cornerRow);
            m_nCols = 1;
        }
    } else {
        // No row: the columns go (they have no cells), then row 0 comes
        // with its corner.
        if (m_nCols > 1)
            SetColumnCount(1);
        if (m_RowData.empty() && m_RowData.capacity() > 0) {
            m_RowData.push_back(std::move(cornerRow));
            m_nRows = 1;
            m_nCols = 1;
        }
    }
    --m_nFormulaShiftHolds;
    if (m_nRows != 1 || m_nCols != 1 || m_RowData.size() != 1 || m_RowData[0].size() != 1 ||
        !ReserveCsvHeaderRow(m_RowData[0], static_cast<size_t>(cols))) {
        AfxMessageBox("Unable to load grid data", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    {
        const cellvalue::ChangeScope cellsRearranged;
        CGridCellPos savedFocus = BeginStructuralChange();
        // Every cell is new: a waiting cut names none of them.
        ForgetCut();
        GridRow& top = m_RowData[0];
        for (CGridCellSlot& slot : headerRow)
            top.push_back(std::move(slot));
        for (GridRow& cells : made)
            m_RowData.push_back(std::move(cells));
        std::swap(m_arRowHeights, heights);
        std::swap(m_arColWidths, widths);
        m_nRows = rows;
        m_nCols = cols;
        FinishStructuralChange(savedFocus);
    }
    made.clear();
    headerRow.clear();
    if (anyField)
        SetModified(TRUE);
    // Every field is in its place. What follows only fits the columns and
    // works the corner's formula out: memory running out there leaves the
    // columns as wide as they are.
    try {
        if (!cornerFormula.IsEmpty())
            SetCellFormula(0, 0, cornerFormula);
        // Formulas are worked out once the sheet is filled, not after each
        // cell: every cell but the corner is new, so only a formula left
        // there can read the loaded cells, and the header row holding it is
        // measured last.
        CGridColumnFitter fitter(*this, 0);
        for (int row = 1; row < rows; ++row)
            fitter.MeasureRow(row);
        if (!IsFormulaCalcSuspended()) {
            UpdateFormulaIndex();
            if (!m_FormulaIndex.IsEmpty())
                CalcAll();
        }
        fitter.MeasureRow(0);
        fitter.Finish();
    } catch (const std::bad_alloc&) {
    }
    return TRUE;
}
