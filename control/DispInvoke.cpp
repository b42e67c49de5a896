/*
 * Finds the control's members by DISPID with a binary search over the member table, and finds
 * members or events by name with a linear scan that ignores ASCII case. It also writes a member's
 * text into a caller's target as UTF-16. The checks reach the grid engine through the grid object
 * and answer FALSE when either one is missing. DispRedraw runs its marks in a fixed order: full
 * refresh, grid window, control window, then scroll bars.
 */
#include "control/DispInvoke.h"

#include "base/Cp936.h"

#include "control/GridPort.h"
#include "control/KivoSheetEvents.gen.h"
#include "grid/GridCtrl.h"
#include "platform/Wnd.h"

#include <algorithm>

namespace {

// Only ASCII letters are folded, so bytes of code-page 936 characters must match exactly.
bool SameNameNoCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    // Equal only when both names end at the same step, so "Row" does not match "Rows".
    return *a == *b;
}

const CMemberInfo* FindByName(const CMemberInfo* table, int count, const char* name)
{
    // A NULL name finds nothing instead of being read.
    if (name == nullptr)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        if (SameNameNoCase(table[i].name, name))
            return &table[i];
    }
    return nullptr;
}

}  // namespace

const CMemberInfo* FindKivoSheetMember(LONG dispid)
{
    int count = 0;
    const CMemberInfo* table = KivoSheetMembers(&count);
    // The table is sorted by DISPID.
    int lo = 0, hi = count - 1;
    // On an empty table hi starts at -1, so the loop is skipped and the result is NULL.
    while (lo <= hi) {
        // This form of the midpoint cannot overflow the way lo + hi could.
        int mid = lo + (hi - lo) / 2;
        if (table[mid].dispid == dispid)
            return &table[mid];
        if (table[mid].dispid < dispid)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return nullptr;
}

const CMemberInfo* FindKivoSheetMemberByName(const char* name)
{
    int count = 0;
    const CMemberInfo* table = KivoSheetMembers(&count);
    return FindByName(table, count, name);
}

const CMemberInfo* FindKivoSheetEventByName(const char* name)
{
    int count = 0;
    const CMemberInfo* table = KivoSheetEventTable(&count);
    return FindByName(table, count, name);
}

bool WriteDispText(const CString& text, CWideTextTarget& target)
{
    // The target is asked for as many UTF-16 units as the converted text has, not for the length
    // of the code-page 936 source.
    const std::u16string wide = cp936::ToUtf16(text.GetString(), text.GetLength());
    char16_t* out = target.Make(wide.size());
    // When the target has no room, nothing is written and the caller sees FALSE.
    if (out == nullptr)
        return false;
    std::copy(wide.begin(), wide.end(), out);
    return true;
}

// ---- the member conventions ------------------------------------------------

namespace {

const CGridCtrl* Engine(CGridPort* grid)
{
    return grid != nullptr ? grid->GetGridCtrl() : nullptr;
}

}  // namespace

bool DispCheckScrollRow(CGridPort* grid, LONG row)
{
    const CGridCtrl* g = Engine(grid);
    // Fixed rows cannot be scroll targets. With 1 fixed row and 10 rows, rows 1 to 9 pass and rows
    // 0 and 10 fail.
    return g != nullptr && row >= g->GetFixedRowCount() && row < g->GetRowCount();
}

bool DispCheckScrollCol(CGridPort* grid, LONG col)
{
    const CGridCtrl* g = Engine(grid);
    return g != nullptr && col >= g->GetFixedColumnCount() && col < g->GetColumnCount();
}

bool DispCheckCell(CGridPort* grid, LONG row, LONG col)
{
    const CGridCtrl* g = Engine(grid);
    return g != nullptr && g->IsCellValid(row, col);
}

bool DispCheckRange(CGridPort* grid, LONG minRow, LONG minCol, LONG maxRow, LONG maxCol)
{
    const CGridCtrl* g = Engine(grid);
    return g != nullptr && g->IsRangeValid(CGridCellRange(minRow, minCol, maxRow, maxCol));
}

bool DispCheckNonVirtual(CGridPort* grid)
{
    const CGridCtrl* g = Engine(grid);
    return g != nullptr && !g->GetVirtualMode();
}

void DispRedraw(CGridPort* grid, CWnd* control, unsigned marks)
{
    CWnd* gridWindow = grid != nullptr ? grid->GetGridWindow() : nullptr;
    // A control object whose window does not exist yet is treated as absent, so Invalidate is
    // never called on it.
    if (control != nullptr && control->GetSafeHwnd() == nullptr)
        control = nullptr;
    if ((marks & kDispRedrawAll) != 0) {
        if (gridWindow != nullptr)
            grid->Refresh();
        if (control != nullptr)
            control->Invalidate(TRUE);
    }
    if ((marks & kDispRedrawGrid) != 0 && gridWindow != nullptr)
        gridWindow->Invalidate(TRUE);
    if ((marks & kDispRedrawControl) != 0 && control != nullptr)
        control->Invalidate(TRUE);
    // Recomputing the scroll bars needs only the grid object, not its window.
    if ((marks & kDispRedrawBars) != 0 && grid != nullptr)
        grid->UpdateScrollBars();
}
