// A member of the control called as a script calls it, through the
// dispatch table by name: numbers and texts in order. The answer is the
// member's number (a Boolean or short as it comes), or a string's length;
// the string itself is kept in LastText().
#pragma once

#include "control/DispInvoke.h"
#include "control/KivoSheetCtrl.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace benchcall {

struct Arg {
    Arg(int v) : number(v) {}
    Arg(long v) : number(v) {}
    Arg(const char* v) : text(v) {}
    long number = 0;
    const char* text = "";
};

// The text the last member answering a string answered.
inline CString& LastText()
{
    static CString text;
    return text;
}

inline long Call(CKivoSheetCtrl& ctl, const char* name, const std::vector<Arg>& values = {})
{
    const CMemberInfo* m = FindKivoSheetMemberByName(name);
    if (m == nullptr) {
        std::fprintf(stderr, "no member %s\n", name);
        std::exit(2);
    }
    std::vector<CDispArg> args(static_cast<size_t>(m->argc > 0 ? m->argc : 1));
    for (int i = 0; i < m->argc && static_cast<size_t>(i) < values.size(); ++i) {
        CDispArg& a = args[static_cast<size_t>(i)];
        a.type = m->args[i];
        a.str = values[static_cast<size_t>(i)].text;
        a.l = static_cast<LONG>(values[static_cast<size_t>(i)].number);
        a.s = static_cast<SHORT>(values[static_cast<size_t>(i)].number);
        a.d = static_cast<double>(values[static_cast<size_t>(i)].number);
    }
    CDispResult r;
    InvokeKivoSheetMember(ctl, *m, DispCall::Method, args.data(), r);
    switch (r.type) {
    case DispType::Bool:
    case DispType::Short: return r.s;
    case DispType::Long: return r.l;
    case DispType::String: {
        // Taken over, not copied: the caller holds the one string the member
        // answered, and a copy would be counted (and could run out) as the
        // member's own.
        const long length = r.str.GetLength();
        LastText() = std::move(r.str);
        return length;
    }
    default: return 0;
    }
}

}  // namespace benchcall
