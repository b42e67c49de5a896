// Calling the control's members by name through its dispatch table, as a
// script host does: numbers and texts in declaration order, missing trailing
// (by-reference) arguments starting at 0.
#pragma once

#include "control/DispInvoke.h"
#include "control/KivoSheetCtrl.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace membercall {

// One argument as a test writes it, converted to the member's declared kind.
struct V {
    template <typename T, typename = std::enable_if_t<std::is_integral<T>::value || std::is_enum<T>::value>>
    V(T v) : number(static_cast<double>(v))
    {
    }
    V(double v) : number(v) {}
    V(const char* v) : text(v), isText(true) {}
    V(const std::string& v) : text(v), isText(true) {}
    double number = 0;
    std::string text;
    bool isText = false;
};

struct Outcome {
    CDispResult result;
    std::vector<CDispArg> args;   // by-reference values as the member left them
};

inline void FillArg(CDispArg& a, DispType type, const V& v)
{
    a.type = type;
    a.str = v.text.c_str();
    a.l = static_cast<LONG>(v.number);
    a.s = static_cast<SHORT>(v.number);
    a.d = v.number;
    a.f = static_cast<float>(v.number);
}

inline Outcome Invoke(CKivoSheetDispatch& target, const std::string& name, const std::vector<V>& values)
{
    Outcome out;
    const CMemberInfo* m = FindKivoSheetMemberByName(name.c_str());
    if (m == nullptr) {
        ADD_FAILURE() << "no member " << name;
        return out;
    }
    out.args.resize(static_cast<size_t>(m->argc > 0 ? m->argc : 1));
    for (int i = 0; i < m->argc; ++i) {
        CDispArg& a = out.args[static_cast<size_t>(i)];
        a.type = m->args[i];
        if (static_cast<size_t>(i) < values.size())
            FillArg(a, m->args[i], values[static_cast<size_t>(i)]);
    }
    EXPECT_TRUE(InvokeKivoSheetMember(target, *m, DispCall::Method, out.args.data(), out.result)) << name;
    return out;
}

// A member's answer as a number (a bool or short as it comes).
inline double Number(const CDispResult& r)
{
    switch (r.type) {
    case DispType::Bool:
    case DispType::Short: return r.s;
    case DispType::Long: return r.l;
    case DispType::Double: return r.d;
    default: return 0;
    }
}

inline std::string Text(const CDispResult& r)
{
    return r.type == DispType::String ? std::string(r.str.GetString()) : std::string();
}

inline double Num(CKivoSheetDispatch& target, const std::string& name, const std::vector<V>& values)
{
    return Number(Invoke(target, name, values).result);
}

inline std::string Str(CKivoSheetDispatch& target, const std::string& name, const std::vector<V>& values)
{
    return Text(Invoke(target, name, values).result);
}

// A template file in a temporary folder of its own, both removed at the end:
// the bytes a control saves there.
class SavedTemplate {
public:
    SavedTemplate()
    {
        char dir[] = "/tmp/kivo_saved_template_XXXXXX";
        const char* made = mkdtemp(dir);
        m_dir = made != nullptr ? made : "/tmp";
        m_path = m_dir + "/sheet.kvx";
    }
    ~SavedTemplate()
    {
        std::remove(m_path.c_str());
        rmdir(m_dir.c_str());
    }
    SavedTemplate(const SavedTemplate&) = delete;
    SavedTemplate& operator=(const SavedTemplate&) = delete;

    std::string Save(CKivoSheetDispatch& ctl)
    {
        EXPECT_EQ(Num(ctl, "GridSaveFile", {m_path, ""}), 1);
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

private:
    std::string m_dir;
    std::string m_path;
};

// A control without a window, as a script's CreateObject makes it, or one in
// a (headless) host window, as a form or the designer holds it.
class HostedControl {
public:
    explicit HostedControl(bool windowed)
    {
        if (windowed) {
            m_parent = std::make_unique<CWnd>();
            EXPECT_TRUE(m_parent->CreateEx(0, "KivoMemberTestHost", "host", WS_OVERLAPPEDWINDOW,
                                           CRect(0, 0, 800, 600), nullptr, 0));
        }
        ctl = std::make_unique<CKivoSheetCtrl>();
        if (windowed) {
            EXPECT_TRUE(ctl->CreateControl(m_parent->GetSafeHwnd(), CRect(0, 0, 700, 500)));
            PlatformPumpMessages();
        }
    }
    ~HostedControl()
    {
        if (m_parent) {
            ctl->DestroyWindow();
            ctl.reset();
            m_parent->DestroyWindow();
        }
    }
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    std::unique_ptr<CKivoSheetCtrl> ctl;

private:
    std::unique_ptr<CWnd> m_parent;
};

}  // namespace membercall
