// A control's sheet as saved: its Base64 string, the bytes of its saved
// file and the modified marks, and what changed between two such states.
#pragma once

#include "control/GridPort.h"
#include "control/KivoSheetCtrl.h"
#include "grid/GridCtrl.h"

#include "MemberInvoke.h"

#include <string>
#include <vector>

namespace savedstate {

using membercall::Num;
using membercall::Str;

struct SheetState {
    std::string base64;
    std::string file;   // the saved template's bytes
    std::vector<int> modified;
    bool gridModified = false;
};

class Fixture {
public:
    SheetState State(CKivoSheetCtrl& ctl)
    {
        SheetState s;
        s.base64 = Str(ctl, "GridSaveBase64String", {""});
        s.file = m_saved.Save(ctl);
        CGridCtrl* grid = ctl.GetGrid()->GetGridCtrl();
        s.gridModified = grid->GetModified() != FALSE;
        for (int r = 0; r < grid->GetRowCount(); ++r)
            for (int c = 0; c < grid->GetColumnCount(); ++c)
                s.modified.push_back(static_cast<int>(Num(ctl, "CellIsModified", {r, c})));
        return s;
    }

private:
    membercall::SavedTemplate m_saved;
};

inline std::string FirstDifference(const std::string& a, const std::string& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(i);
}

// What changed between two states, or "" when nothing did.
inline std::string Changes(const SheetState& before, const SheetState& after)
{
    std::string out;
    if (before.base64 != after.base64)
        out += " the Base64 string (" + FirstDifference(before.base64, after.base64) + ")";
    if (before.file != after.file)
        out += " the saved file (" + FirstDifference(before.file, after.file) + ")";
    if (before.gridModified != after.gridModified)
        out += " the sheet's modified mark";
    if (before.modified != after.modified)
        out += " a cell's modified mark";
    return out;
}

}  // namespace savedstate
