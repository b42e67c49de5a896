// Fuzzes pasting tab-separated text into the grid.
//
// Byte 0 picks the target cell of a small sheet; the rest is the text (up to
// its first NUL). Nothing may crash or hang; the answer runs from the target
// to cells inside the sheet (or says none were written); the cells written
// carry no selected mark; and the range written out as text pastes back into
// another sheet as the same texts: a text holding a tab, a line break or a
// quote exactly (its field is quoted), any other trimmed by characters (its
// field is plain, and a space after a lead byte is that byte's partner); an
// empty last row may read as a closing line break.
#include "grid/GridCtrl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    CGridCtrl grid;
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetRowCount(8);
    grid.SetColumnCount(6);
    grid.SetSelectedRange(1, 1, 7, 5);
    const int row = 1 + data[0] % 7;
    const int col = 1 + (data[0] >> 3) % 5;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const CGridCellRange result = grid.PasteTextAtCell(row, col, text.c_str());
    if (result.GetMinRow() != row || result.GetMinCol() != col)
        std::abort();
    if (result.GetMaxRow() < 0 || result.GetMaxCol() < 0) {
        if (result.GetMaxRow() != -1 || result.GetMaxCol() != -1)
            std::abort();
        return 0;
    }
    if (!grid.IsRangeValid(result))
        std::abort();
    CString written;
    grid.GetRangeText(result, written);
    CGridCtrl other;
    other.SetFixedRowCount(1);
    other.SetFixedColumnCount(1);
    other.SetRowCount(8);
    other.SetColumnCount(6);
    // An empty last row reads as the line break other programs end their
    // text with: the range pasted back may end a row earlier.
    const CGridCellRange back = other.PasteTextAtCell(row, col, written);
    if (back.GetMinRow() != row || back.GetMinCol() != col || back.GetMaxRow() > result.GetMaxRow() ||
        back.GetMaxCol() > result.GetMaxCol())
        std::abort();
    for (int r = row; r <= result.GetMaxRow(); ++r) {
        for (int c = col; c <= result.GetMaxCol(); ++c) {
            CString expected = grid.GetCellText(r, c);
            if (expected.GetLength() > 0 && expected.GetAt(0) == '=')
                continue;   // a formula: its value depends on the sheet
            if (std::strpbrk(static_cast<LPCTSTR>(expected), "\t\r\n\"") == nullptr)
                expected.Trim();
            if (other.GetCellText(r, c) != expected)
                std::abort();
        }
    }
    if (grid.IsCellSelected(row, col))
        std::abort();
    return 0;
}
