// A control's sheet as saved: its Base64 string, the bytes of its saved
// file and the modified marks, and what changed between two such states.
#pragma once

#include "control/GridPort.h"
#include "control/KivoSheetCtrl.h"
#include "grid/GridCtrl.h"

#include "MemberInvoke.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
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

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class Fixture {
public:
    Fixture()
    {
        char dir[] = "/tmp/kivo_pair_rule_XXXXXX";
        const char* made = mkdtemp(dir);
        m_dir = made != nullptr ? made : "/tmp";
        m_path = m_dir + "/sheet.kvx";
    }
    ~Fixture()
    {
        std::remove(m_path.c_str());
        rmdir(m_dir.c_str());
    }

    SheetState State(CKivoSheetCtrl& ctl)
    {
        SheetState s;
        s.base64 = Str(ctl, "GridSaveBase64String", {""});
        EXPECT_EQ(Num(ctl, "GridSaveFile", {m_path, ""}), 1);
        s.file = ReadFile(m_path);
        CGridCtrl* grid = ctl.GetGrid()->GetGridCtrl();
        s.gridModified = grid->GetModified() != FALSE;
        for (int r = 0; r < grid->GetRowCount(); ++r)
            for (int c = 0; c < grid->GetColumnCount(); ++c)
                s.modified.push_back(static_cast<int>(Num(ctl, "CellIsModified", {r, c})));
        return s;
    }

private:
    std::string m_dir;
    std::string m_path;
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
