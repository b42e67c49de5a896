// The plain-text form of a copied range: the cells row by row, a tab between
// the cells of a row and "\n" between rows (none after the last), each cell
// as its clipboard text; and pasting such text into the grid.
//
// Fields are quoted the usual way of tab-separated text: a cell text holding
// a tab, a line break or a double quote is written inside double quotes, each
// quote in it doubled, so that it comes back as one cell; any other text is
// written as it is. A field read back that starts with a quote and is closed
// by one just before its tab or line break (blanks between are allowed) is
// such a quoted field: the text inside, quotes undoubled, tabs and line
// breaks kept. Any other field, one whose quotes do not close that way
// included, is taken as it stands, trimmed, as it always was. Tabs, line
// feeds and quotes never occur inside a two-byte character, so the text is
// read byte by byte.
#include "grid/GridCtrl.h"

#include <algorithm>
#include <string>

namespace {

void AppendField(std::string& out, const std::string& text)
{
    if (text.find_first_of("\t\r\n\"") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\r' || c == '\v' || c == '\f';
}

// One field of the text from pos: its value, and where the field ends (at
// its tab, its line feed or the text's end).
struct TextField {
    std::string value;
    bool quoted = false;
    size_t end = 0;
};

// A quoted field starting at pos (after blanks): FALSE when the text at pos
// is no such field.
bool ReadQuotedField(const std::string& text, size_t pos, TextField& field)
{
    size_t i = pos;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i >= text.size() || text[i] != '"')
        return false;
    std::string value;
    for (++i; i < text.size(); ++i) {
        if (text[i] != '"') {
            value += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '"') {
            value += '"';
            ++i;
            continue;
        }
        // The closing quote: only blanks may follow before the field ends.
        size_t after = i + 1;
        while (after < text.size() && IsBlank(text[after]))
            ++after;
        if (after < text.size() && text[after] != '\t' && text[after] != '\n')
            return false;
        field.value = std::move(value);
        field.quoted = true;
        field.end = after;
        return true;
    }
    return false;
}

TextField ReadField(const std::string& text, size_t pos)
{
    TextField field;
    if (ReadQuotedField(text, pos, field))
        return field;
    size_t end = pos;
    while (end < text.size() && text[end] != '\t' && text[end] != '\n')
        ++end;
    field.value = text.substr(pos, end - pos);
    field.end = end;
    return field;
}

}  // namespace

int CGridCtrl::GetRangeText(const CGridCellRange& range, CString& strText)
{
    strText.Empty();
    if (!IsRangeValid(range))
        return 0;
    std::string out;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
        if (row > range.GetMinRow())
            out += '\n';
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
            if (col > range.GetMinCol())
                out += '\t';
            if (CGridCellBase* pCell = GetCell(row, col))
                AppendField(out, pCell->GetTextForCopy().Str());
        }
    }
    strText = CString(out);
    // The clipboard block holds the text and its terminating NUL.
    return strText.GetLength() + 1;
}

CGridCellRange CGridCtrl::PasteTextAtCell(int nRow, int nCol, LPCTSTR szText)
{
    CGridCellRange result(nRow, nCol, -1, -1);
    if (szText == nullptr || *szText == '\0')
        return result;
    std::string text(szText);
    // Other programs end copied text with a line break; it opens no row.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
    }
    int row = nRow;
    int col = nCol;
    size_t pos = 0;
    for (;;) {
        const TextField field = ReadField(text, pos);
        if (IsValid(row, col)) {
            CString value(field.value);
            // A quoted field is the cell's text as it was copied.
            if (!field.quoted)
                value.Trim();
            PasteTextToCell(row, col, value);
            SelectCell(row, col, FALSE);
            result.SetMaxRow(std::max(result.GetMaxRow(), row));
            result.SetMaxCol(std::max(result.GetMaxCol(), col));
        }
        if (field.end >= text.size())
            break;
        if (text[field.end] == '\n') {
            ++row;
            col = nCol;
        } else {
            ++col;
        }
        pos = field.end + 1;
    }
    Refresh();
    return result;
}

BOOL CGridCtrl::PasteTextToCell(int nRow, int nCol, LPCTSTR szText)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr || pCell->IsReadOnly())
        return FALSE;
    return SetCellText(nRow, nCol, szText);
}
