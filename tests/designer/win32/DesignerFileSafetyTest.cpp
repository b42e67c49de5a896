// KivoDesigner.exe never loses a saved file or its password, driven with
// real keys and the frame's menu commands: one window per file however the
// file is reached, a run template's result is a new untitled document, a
// protected template stays protected through every save, a failed
// encrypted open says why, the encrypted save asks the password twice, and
// the small dialogs a user meets on the way speak Chinese, open over the
// frame and show their lists whole. What the designer writes is read back
// by a control of the test's own (cells, and whether the file opens with
// and without its password). With KIVO_FILE_SAFETY_SHOTS naming a host
// folder, pictures of the screen at the dialogs' steps are saved there.
#include "designer/win32/DesignerDriver.h"
#include "designer/win32/ScreenPicture.h"

#include "../../control/win32/PdfReadBack.h"
#include "tests/common/HostTemp.h"

#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace designerwine;

namespace {

class DesignerFileSafety : public DesignerProgramBase {};

// A template holding text in cell (1, 1), written by a control of the
// test's with the password given.
std::string WriteTemplate(const char* name, const char* text, const char* password = "")
{
    const std::string path = TempFile(name);
    Reader writer;
    if (!writer.created)
        return std::string();
    writer.grid.CellSetValue(1, 1, CString(text));
    return writer.grid.GridSaveFile(CString(path.c_str()), CString(password)) == 1 ? path : std::string();
}

// What opening the file with the password answers (1: opened) and, when it
// opened, the cells holding text.
LONG OpenResult(const std::string& path, const char* password, std::vector<std::string>* texts = nullptr)
{
    Reader reader;
    if (!reader.created)
        return -100;
    const LONG result = reader.grid.GridOpenFile(CString(path.c_str()), CString(password));
    if (result == 1 && texts != nullptr)
        *texts = reader.Texts();
    return result;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Contains(const std::vector<std::string>& texts, const std::string& tail)
{
    for (const std::string& t : texts)
        if (t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    return false;
}

// The same file through the drive that maps the whole host ("Z:\..."), as
// Wine names it: another spelling of a file under the prefix's "C:" drive.
std::string HostDriveSpelling(const std::string& path)
{
    using UnixName = char*(CDECL*)(LPCWSTR);
    auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr)
        return std::string();
    wchar_t wide[MAX_PATH] = {0};
    ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    char* host = unixName(wide);
    if (host == nullptr)
        return std::string();
    const std::string spelt = WinePath(host);
    ::HeapFree(::GetProcessHeap(), 0, host);
    return spelt;
}

HWND MdiClient(Designer& d)
{
    const std::vector<HWND> c = Children(d.Frame(), "MDIClient");
    return c.empty() ? nullptr : c[0];
}

// The designer's active document window; null when it does not answer in
// time (asked again by the callers that wait).
HWND ActiveDocument(Designer& d)
{
    DWORD_PTR active = 0;
    if (!::SendMessageTimeoutA(MdiClient(d), WM_MDIGETACTIVE, 0, 0, SMTO_ABORTIFHUNG, 5000, &active))
        return nullptr;
    return reinterpret_cast<HWND>(active);
}

int WindowsTitled(Designer& d, const std::string& title)
{
    int n = 0;
    for (HWND doc : d.Documents()) {
        std::string t = TextOf(doc);
        if (!t.empty() && t.back() == '*')
            t.pop_back();
        n += t == title ? 1 : 0;
    }
    return n;
}

// A file dropped on the frame, as a shell drop hands it: the file list in
// the designer's own memory and WM_DROPFILES posted to the frame.
bool DropFile(Designer& d, const std::string& path)
{
    std::vector<char> block(sizeof(DROPFILES), 0);
    reinterpret_cast<DROPFILES*>(block.data())->pFiles = sizeof(DROPFILES);
    block.insert(block.end(), path.begin(), path.end());
    block.push_back('\0');
    block.push_back('\0');
    void* remote = ::VirtualAllocEx(d.pi.hProcess, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SIZE_T written = 0;
    if (remote == nullptr || !::WriteProcessMemory(d.pi.hProcess, remote, block.data(), block.size(), &written))
        return false;
    return ::PostMessageA(d.Frame(), WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) != FALSE;
}

// Waits until the frame has handled everything posted to it so far.
void Settle(Designer& d)
{
    DWORD_PTR r = 0;
    ::SendMessageTimeoutA(d.Frame(), WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
    Pump(400);
    ::SendMessageTimeoutA(d.Frame(), WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
}

// A dialog or box of the designer whose caption is the text, once it shows.
HWND WaitForCaption(Designer& d, const std::string& caption, DWORD ms = 10000)
{
    HWND found = nullptr;
    WaitFor(
        [&] {
            for (HWND h : TopWindows(d.pi.dwProcessId, "#32770"))
                if (ControlTextOf(h) == caption)
                    found = h;
            return found != nullptr;
        },
        ms);
    return found;
}

// The static text of a message box.
std::string BoxText(HWND box)
{
    HWND text = ::GetDlgItem(box, 0xFFFF);
    return text != nullptr ? ControlTextOf(text) : std::string();
}

void PressButton(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

bool Gone(HWND window)
{
    return WaitFor([&] { return !::IsWindow(window); });
}

// Types into the password dialog with real keys (its box has the focus)
// and confirms with Enter.
bool TypePassword(Designer& d, const char* password)
{
    HWND dialog = WaitForCaption(d, "密码");
    if (dialog == nullptr)
        return false;
    BringToForeground(dialog, 2000);
    TypeText(password);
    Press(VK_RETURN);
    return Gone(dialog);
}

// A menu command as the frame receives it.
void Command(Designer& d, UINT id)
{
    Settle(d);
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// "打开加密文件" of path, with the password typed into its prompt.
bool OpenEncrypted(Designer& d, const std::string& path, const char* password)
{
    Command(d, 32988);
    HWND dialog = d.WaitForDialog();
    return dialog != nullptr && AnswerFileDialog(dialog, path) && TypePassword(d, password);
}

// Types text into the cell under a click in the active document and waits
// for the window to show itself modified.
bool TypeIntoSheet(Designer& d, const char* text, POINT at = POINT{120, 80})
{
    HWND doc = nullptr;
    WaitFor([&] { return (doc = ActiveDocument(d)) != nullptr; });
    HWND control = doc != nullptr ? ChildById(doc, 923) : nullptr;
    if (control == nullptr || !ClickIntoGrid(d, control, at))
        return false;
    TypeText(text);
    Press(VK_RETURN);
    return WaitFor([&] {
        const std::string t = TextOf(doc);
        return !t.empty() && t.back() == '*';
    });
}

// Sends Ctrl and a key to the active document's grid.
bool CtrlKeyInSheet(Designer& d, WORD vk)
{
    HWND doc = nullptr;
    WaitFor([&] { return (doc = ActiveDocument(d)) != nullptr; });
    HWND control = doc != nullptr ? ChildById(doc, 923) : nullptr;
    if (control == nullptr || !ClickIntoGrid(d, control, POINT{60, 200}))
        return false;
    CtrlKey(vk);
    return true;
}

// With KIVO_FILE_SAFETY_SHOTS naming a host folder, the screen as a bitmap
// of that name there.
void Shot(const char* name)
{
    char dir[512] = {0};
    if (::GetEnvironmentVariableA("KIVO_FILE_SAFETY_SHOTS", dir, sizeof(dir)) == 0)
        return;
    Pump(300);
    const RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    SaveBmp(Capture(screen), WinePath((std::string(dir) + "/" + name + ".bmp").c_str()));
}

// Presses Yes on the file dialog's question whether to replace a file, when
// it asks (a box owned by the dialog).
void ReplaceIfAsked(Designer& d, HWND fileDialog)
{
    WaitFor(
        [&] {
            for (HWND h : TopWindows(d.pi.dwProcessId, "#32770"))
                if (::GetWindow(h, GW_OWNER) == fileDialog && ::GetDlgItem(h, IDYES) != nullptr) {
                    PressButton(h, IDYES);
                    return true;
                }
            return !::IsWindow(fileDialog);
        },
        3000);
}

// A message box of the designer (a dialog with a static text), once one
// shows; its text, and OK pressed.
std::string AnswerMessage(Designer& d, int button = IDOK, const char* shot = nullptr)
{
    HWND box = nullptr;
    WaitFor(
        [&] {
            for (HWND h : TopWindows(d.pi.dwProcessId, "#32770"))
                if (::GetDlgItem(h, 0xFFFF) != nullptr && ::GetDlgItem(h, button) != nullptr)
                    box = h;
            return box != nullptr;
        },
        8000);
    if (box == nullptr)
        return "(no box)";
    if (shot != nullptr)
        Shot(shot);
    const std::string text = BoxText(box);
    PressButton(box, button);
    Gone(box);
    return text;
}

const char kRecentKey[] = "Software\\Local AppWizard-Generated Applications\\KivoDesigner\\Recent File List";

}  // namespace

// A file that a window already shows is not opened a second time, whichever
// way it comes and however its path is spelt: Ctrl+O, the recent-file list,
// a drop on the frame and a second start with the file all bring the window
// that shows it to the front and leave the other window as it was.
TEST_F(DesignerFileSafety, OneWindowPerFile)
{
    const std::string path = WriteTemplate("kivo_safe_onewin.kvx", "one");
    ASSERT_FALSE(path.empty());
    const std::string title = "kivo_safe_onewin.kvx";
    std::string other = HostDriveSpelling(path);
    if (other.empty() || _stricmp(other.c_str(), path.c_str()) == 0) {
        char shortName[MAX_PATH] = {0};
        ::GetShortPathNameA(path.c_str(), shortName, sizeof(shortName));
        other = shortName;
    }
    ASSERT_FALSE(other.empty());
    ASSERT_NE(path, other);
    char shortName[MAX_PATH] = {0};
    ASSERT_GT(::GetShortPathNameA(path.c_str(), shortName, sizeof(shortName)), 0u);

    // The recent-file list names the file through the other spelling.
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kRecentKey);
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kRecentKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                               &key, nullptr));
    ::RegSetValueExA(key, "File1", 0, REG_SZ, reinterpret_cast<const BYTE*>(other.c_str()),
                     static_cast<DWORD>(other.size() + 1));
    ::RegCloseKey(key);

    Designer d("\"" + path + "\"");
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND shown = d.Documents()[0];
    ASSERT_TRUE(WaitFor([&] { return TextOf(shown) == title; }));
    // A second, new window becomes the active one before each way in.
    ASSERT_TRUE(CtrlKeyInSheet(d, 'N'));
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 2; }));
    HWND fresh = ActiveDocument(d);
    ASSERT_NE(shown, fresh);
    const std::string freshTitle = TextOf(fresh);

    const struct {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"recent file (second entry: the other spelling)",
         [&] { ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57616 + 1, 0), 0); }},
        {"Ctrl+O",
         [&] {
             ASSERT_TRUE(CtrlKeyInSheet(d, 'O'));
             HWND dialog = d.WaitForDialog();
             ASSERT_NE(nullptr, dialog);
             ASSERT_TRUE(AnswerFileDialog(dialog, path));
             ASSERT_TRUE(Gone(dialog));
         }},
        {"drop (short name)", [&] { ASSERT_TRUE(DropFile(d, shortName)); }},
        {"second start (other spelling)",
         [&] { EXPECT_EQ(0, RunAndWait("\"" + WinePath(KIVO_DESIGNER_EXE) + "\" \"" + other + "\"")); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ::SendMessageA(MdiClient(d), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(fresh), 0);
        ASSERT_TRUE(WaitFor([&] { return ActiveDocument(d) == fresh; }));
        w.open();
        Settle(d);
        EXPECT_EQ(2u, d.Documents().size());
        EXPECT_EQ(1, WindowsTitled(d, title));
        EXPECT_EQ(freshTitle, TextOf(fresh));
        EXPECT_EQ(shown, ActiveDocument(d));
        // Whatever was opened twice is closed again, so the next way starts
        // from the same two windows.
        for (HWND doc : d.Documents())
            if (doc != shown && doc != fresh)
                ::SendMessageA(MdiClient(d), WM_MDIDESTROY, reinterpret_cast<WPARAM>(doc), 0);
        if (TextOf(fresh) != freshTitle) {
            ::SendMessageA(MdiClient(d), WM_MDIDESTROY, reinterpret_cast<WPARAM>(fresh), 0);
            ASSERT_TRUE(CtrlKeyInSheet(d, 'N'));
            ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 2; }));
            fresh = ActiveDocument(d);
        }
    }
    EXPECT_EQ(0, d.Close());
}

// Ctrl+R's result is a new, untitled document: Ctrl+S after an edit asks
// for a name, and the template keeps its bytes.
TEST_F(DesignerFileSafety, RunTemplateResultIsANewUntitledDocument)
{
    const std::string tpl = WriteTemplate("kivo_safe_run_tpl.kvx", "template");
    ASSERT_FALSE(tpl.empty());
    const std::string bytes = Bytes(tpl);
    const std::string result = TempFile("kivo_safe_run_result.kvx");
    ::DeleteFileA(result.c_str());
    Designer d("\"" + tpl + "\"");
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND doc = d.Documents()[0];
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_run_tpl.kvx"; }));

    ASSERT_TRUE(CtrlKeyInSheet(d, 'R'));
    HWND dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(AnswerFileDialog(dialog, tpl));
    ASSERT_TRUE(Gone(dialog));
    Settle(d);
    EXPECT_EQ(0u, TextOf(doc).find("卡沃表格")) << TextOf(doc);
    ASSERT_TRUE(TypeIntoSheet(d, "filled"));

    ASSERT_TRUE(CtrlKeyInSheet(d, 'S'));
    dialog = d.WaitForDialog(5000);
    ASSERT_NE(nullptr, dialog) << "Ctrl+S asked no name";
    EXPECT_EQ(bytes, Bytes(tpl));
    ASSERT_TRUE(AnswerFileDialog(dialog, result));
    ASSERT_TRUE(Gone(dialog));
    EXPECT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_run_result.kvx"; })) << TextOf(doc);
    EXPECT_EQ(0, d.Close());

    EXPECT_EQ(bytes, Bytes(tpl));
    std::vector<std::string> texts;
    ASSERT_EQ(1, OpenResult(result, "", &texts));
    EXPECT_TRUE(Contains(texts, "1,1=template"));
    EXPECT_TRUE(Contains(texts, "=filled"));
}

// A template opened with "打开加密文件" keeps its password: Ctrl+S and Yes
// at the close prompt write it protected (it opens with the password only)
// with the edits.
TEST_F(DesignerFileSafety, ProtectedTemplateStaysProtectedThroughEverySave)
{
    const std::string secret = WriteTemplate("kivo_safe_secret.kvx", "secret", "pw7");
    ASSERT_FALSE(secret.empty());
    Designer d;
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    ASSERT_TRUE(OpenEncrypted(d, secret, "pw7"));
    HWND doc = d.Documents()[0];
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_secret.kvx"; })) << TextOf(doc);

    ASSERT_TRUE(TypeIntoSheet(d, "saved"));
    ASSERT_TRUE(CtrlKeyInSheet(d, 'S'));
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_secret.kvx"; }));
    Settle(d);
    std::vector<std::string> texts;
    EXPECT_EQ(-2, OpenResult(secret, ""));
    ASSERT_EQ(1, OpenResult(secret, "pw7", &texts));
    EXPECT_TRUE(Contains(texts, "1,1=secret"));
    EXPECT_TRUE(Contains(texts, "=saved"));

    ASSERT_TRUE(TypeIntoSheet(d, "closing", POINT{120, 120}));
    ::PostMessageA(d.Frame(), WM_CLOSE, 0, 0);
    HWND box = d.WaitForDialog();
    ASSERT_NE(nullptr, box);
    PressButton(box, IDYES);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    d.Close();
    EXPECT_EQ(-2, OpenResult(secret, ""));
    texts.clear();
    ASSERT_EQ(1, OpenResult(secret, "pw7", &texts));
    EXPECT_TRUE(Contains(texts, "=saved"));
    EXPECT_TRUE(Contains(texts, "=closing"));
}

// A wrong password at "打开加密文件" says why, as the plain open of the
// same file does, and changes nothing; with the right one, Save As writes a
// plain template and the window no longer has a password.
TEST_F(DesignerFileSafety, WrongPasswordSaysWhyAndSaveAsWritesPlain)
{
    const std::string secret = WriteTemplate("kivo_safe_secret2.kvx", "secret", "pw8");
    ASSERT_FALSE(secret.empty());
    const std::string plain = TempFile("kivo_safe_plain_copy.kvx");
    ::DeleteFileA(plain.c_str());
    Designer d;
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND doc = d.Documents()[0];
    const std::string untitled = TextOf(doc);

    // The plain open's explanation.
    ASSERT_TRUE(CtrlKeyInSheet(d, 'O'));
    HWND dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(AnswerFileDialog(dialog, secret));
    ASSERT_TRUE(Gone(dialog));
    HWND box = d.WaitForDialog();
    ASSERT_NE(nullptr, box);
    const std::string plainText = BoxText(box);
    EXPECT_FALSE(plainText.empty());
    PressButton(box, IDOK);
    ASSERT_TRUE(Gone(box));

    ASSERT_TRUE(OpenEncrypted(d, secret, "bad"));
    box = d.WaitForDialog(5000);
    ASSERT_NE(nullptr, box) << "a wrong password said nothing";
    EXPECT_EQ(plainText, BoxText(box));
    PressButton(box, IDOK);
    ASSERT_TRUE(Gone(box));
    EXPECT_EQ(untitled, TextOf(doc));

    ASSERT_TRUE(OpenEncrypted(d, secret, "pw8"));
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_secret2.kvx"; })) << TextOf(doc);
    Command(d, 57604);   // File > Save As: asked first, since it drops the password
    EXPECT_NE(std::string::npos, AnswerMessage(d, IDYES).find("不带密码"));
    dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(AnswerFileDialog(dialog, plain));
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_plain_copy.kvx"; })) << TextOf(doc);
    ASSERT_TRUE(TypeIntoSheet(d, "after"));
    ASSERT_TRUE(CtrlKeyInSheet(d, 'S'));
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_plain_copy.kvx"; }));
    EXPECT_EQ(0, d.Close());

    std::vector<std::string> texts;
    ASSERT_EQ(1, OpenResult(plain, "", &texts));
    EXPECT_TRUE(Contains(texts, "1,1=secret"));
    EXPECT_TRUE(Contains(texts, "=after"));
    EXPECT_EQ(1, OpenResult(secret, "pw8"));
}

// "保存加密文件" asks the password twice; a second text that differs is
// refused with a message and nothing is written until both agree.
TEST_F(DesignerFileSafety, EncryptedSaveAsksThePasswordTwice)
{
    const std::string target = TempFile("kivo_safe_twice.kvx");
    ::DeleteFileA(target.c_str());
    Designer d;
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    ASSERT_TRUE(TypeIntoSheet(d, "guarded"));
    Command(d, 32989);
    HWND dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(AnswerFileDialog(dialog, target));
    ASSERT_TRUE(Gone(dialog));
    ASSERT_TRUE(TypePassword(d, "abc"));

    HWND again = WaitForCaption(d, "密码", 5000);
    ASSERT_NE(nullptr, again) << "the password was not asked again";
    Shot("encrypted-save-second-password");
    ASSERT_TRUE(TypePassword(d, "abd"));
    HWND box = d.WaitForDialog(5000);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("两次输入的密码不一致, 请重新输入!", BoxText(box));
    Shot("encrypted-save-mismatch");
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(target.c_str()));
    PressButton(box, IDOK);
    ASSERT_TRUE(Gone(box));

    ASSERT_TRUE(TypePassword(d, "abc"));
    ASSERT_TRUE(TypePassword(d, "abc"));
    ASSERT_TRUE(WaitFor([&] { return ::GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    Settle(d);
    EXPECT_TRUE(TopWindows(d.pi.dwProcessId, "#32770").empty());
    EXPECT_EQ(0, d.Close());
    std::vector<std::string> texts;
    EXPECT_EQ(-2, OpenResult(target, ""));
    EXPECT_EQ(-2, OpenResult(target, "abd"));
    ASSERT_EQ(1, OpenResult(target, "abc", &texts));
    EXPECT_TRUE(Contains(texts, "=guarded"));
}

// What a user sees on the way: the damaged-file box is captioned in
// Chinese, the fixed row and column count dialogs' buttons too, the file
// dialog opens over the frame, and the connection manager's label stands
// above its list rather than over the list's header row.
TEST_F(DesignerFileSafety, DialogDetails)
{
    const std::string damaged = TempFile("kivo_safe_damaged.kvx");
    {
        const std::string whole = WriteTemplate("kivo_safe_damaged_src.kvx", "damaged");
        ASSERT_FALSE(whole.empty());
        const std::string bytes = Bytes(whole);
        std::ofstream out(damaged.c_str(), std::ios::binary);
        out << bytes.substr(0, bytes.size() / 2);
    }
    Designer d;
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    RECT frame = {};
    ::GetWindowRect(d.Frame(), &frame);

    // The file dialog stands over the frame, its middle near the frame's.
    ASSERT_TRUE(CtrlKeyInSheet(d, 'O'));
    HWND dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    RECT rc = {};
    EXPECT_TRUE(WaitFor([&] {
        ::GetWindowRect(dialog, &rc);
        return std::abs((rc.left + rc.right) / 2 - (frame.left + frame.right) / 2) <= 8 &&
               std::abs((rc.top + rc.bottom) / 2 - (frame.top + frame.bottom) / 2) <= 8;
    }, 3000)) << rc.left << "," << rc.top << " " << rc.right << "," << rc.bottom << " in " << frame.left << ","
              << frame.top << " " << frame.right << "," << frame.bottom;
    Shot("file-dialog-over-frame");
    ASSERT_TRUE(AnswerFileDialog(dialog, damaged));
    ASSERT_TRUE(Gone(dialog));
    HWND box = d.WaitForDialog();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("文件格式不正确", BoxText(box));
    EXPECT_EQ("提示", ControlTextOf(box));
    Shot("damaged-file-box");
    PressButton(box, IDOK);
    ASSERT_TRUE(Gone(box));

    const struct {
        UINT command;
        const char* caption;
    } counts[] = {{32931, "行数"}, {32932, "列数"}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.caption);
        Command(d, c.command);
        HWND count = WaitForCaption(d, c.caption);
        ASSERT_NE(nullptr, count);
        EXPECT_EQ("确定(&O)", ControlTextOf(::GetDlgItem(count, IDOK)));
        EXPECT_EQ("取消(&C)", ControlTextOf(::GetDlgItem(count, IDCANCEL)));
        Shot(c.command == 32931 ? "row-count-dialog" : "column-count-dialog");
        PressButton(count, IDCANCEL);
        ASSERT_TRUE(Gone(count));
    }

    Command(d, 32940);
    HWND manager = WaitForCaption(d, "链接管理");
    ASSERT_NE(nullptr, manager);
    HWND list = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (list = ChildById(manager, 1120)) != nullptr; }));
    HWND label = nullptr;
    for (HWND h = ::GetWindow(manager, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        if (ClassOf(h) == "Static" && ControlTextOf(h) == "链接列表:")
            label = h;
    ASSERT_NE(nullptr, label);
    RECT labelRect = {}, listRect = {};
    ::GetWindowRect(label, &labelRect);
    ::GetWindowRect(list, &listRect);
    EXPECT_LE(labelRect.bottom, listRect.top);
    Shot("connection-manager");
    PressButton(manager, 1019);
    ASSERT_TRUE(Gone(manager));
    EXPECT_EQ(0, d.Close());
}

// Every save that asks for a name refuses a file that another window
// shows, and says so: Save As, the first Ctrl+S of an untitled window,
// "保存加密文件" and the save of "测试模板". The file keeps its bytes and
// only one window names it.
TEST_F(DesignerFileSafety, SavesThatAskANameRefuseAFileAnotherWindowShows)
{
    const std::string path = WriteTemplate("kivo_safe_taken.kvx", "one");
    ASSERT_FALSE(path.empty());
    const std::string bytes = Bytes(path);
    const std::string title = "kivo_safe_taken.kvx";
    Designer d("\"" + path + "\"");
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND shown = d.Documents()[0];
    ASSERT_TRUE(WaitFor([&] { return TextOf(shown) == title; }));
    ASSERT_TRUE(CtrlKeyInSheet(d, 'N'));
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 2; }));
    HWND fresh = ActiveDocument(d);
    ASSERT_NE(shown, fresh);
    ASSERT_TRUE(TypeIntoSheet(d, "OTHER"));
    const std::string freshTitle = TextOf(fresh);

    const struct {
        const char* road;
        std::function<void()> start;   // up to the file dialog
    } roads[] = {
        {"Save As", [&] { Command(d, 57604); }},
        {"first Ctrl+S", [&] { ASSERT_TRUE(CtrlKeyInSheet(d, 'S')); }},
        {"保存加密文件", [&] { Command(d, 32989); }},
        {"测试模板",
         [&] {
             Command(d, 32944);
             EXPECT_EQ(0u, AnswerMessage(d, IDYES).find("请确认当前绑定设置"));
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        ::SendMessageA(MdiClient(d), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(fresh), 0);
        ASSERT_TRUE(WaitFor([&] { return ActiveDocument(d) == fresh; }));
        r.start();
        HWND dialog = d.WaitForDialog();
        ASSERT_NE(nullptr, dialog);
        ASSERT_TRUE(AnswerFileDialog(dialog, path));
        ReplaceIfAsked(d, dialog);
        ASSERT_TRUE(Gone(dialog));
        const std::string said = AnswerMessage(d, IDOK, "save-refused-file-of-another-window");
        EXPECT_NE(std::string::npos, said.find("已在另一个窗口中打开")) << said;
        Settle(d);
        // No password box, no load test: the command ended there.
        for (HWND h : TopWindows(d.pi.dwProcessId, "#32770")) {
            ADD_FAILURE() << "left open: " << ControlTextOf(h);
            PressButton(h, IDCANCEL);
        }
        EXPECT_EQ(bytes, Bytes(path));
        EXPECT_EQ(1, WindowsTitled(d, title));
        EXPECT_EQ(freshTitle, TextOf(fresh));
    }
    ::PostMessageA(d.Frame(), WM_CLOSE, 0, 0);
    AnswerMessage(d, IDNO);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    d.Close();
    EXPECT_EQ(bytes, Bytes(path));
}

// "测试模板" on a template opened with its password writes it with that
// password (the test opens it with it); Save As, which writes a plain file,
// asks first, and No leaves everything as it was.
TEST_F(DesignerFileSafety, TemplateTestKeepsThePasswordAndSaveAsAsksFirst)
{
    const std::string secret = WriteTemplate("kivo_safe_tested.kvx", "secret", "pw9");
    ASSERT_FALSE(secret.empty());
    Designer d;
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    ASSERT_TRUE(OpenEncrypted(d, secret, "pw9"));
    HWND doc = d.Documents()[0];
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_tested.kvx"; })) << TextOf(doc);
    ASSERT_TRUE(TypeIntoSheet(d, "tested"));

    Command(d, 32944);
    EXPECT_EQ(0u, AnswerMessage(d, IDYES).find("请确认当前绑定设置"));
    HWND dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(AnswerFileDialog(dialog, secret));
    ReplaceIfAsked(d, dialog);
    HWND test = WaitForCaption(d, "模板测试");
    ASSERT_NE(nullptr, test);
    AnswerMessage(d);   // the load test's times
    ::PostMessageA(test, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Gone(test));
    std::vector<std::string> texts;
    EXPECT_EQ(-2, OpenResult(secret, ""));
    ASSERT_EQ(1, OpenResult(secret, "pw9", &texts));
    EXPECT_TRUE(Contains(texts, "=tested"));

    // Save As would drop the password: it asks, and No ends it.
    const std::string bytes = Bytes(secret);
    Command(d, 57604);
    const std::string asked = AnswerMessage(d, IDNO, "save-as-asks-before-dropping-the-password");
    EXPECT_NE(std::string::npos, asked.find("不带密码")) << asked;
    Settle(d);
    EXPECT_TRUE(TopWindows(d.pi.dwProcessId, "#32770").empty()) << "Save As went on after No";
    EXPECT_EQ("kivo_safe_tested.kvx", TextOf(doc));
    EXPECT_EQ(bytes, Bytes(secret));
    EXPECT_EQ(0, d.Close());
}

// A cancelled password box changes nothing: after cancelling "保存加密文件"
// or "打开加密文件", Ctrl+S still writes the file the window names without
// asking. The second box of a new password says that it confirms the first.
TEST_F(DesignerFileSafety, CancelledPasswordBoxChangesNothing)
{
    const std::string path = WriteTemplate("kivo_safe_cancelled.kvx", "one");
    const std::string other = WriteTemplate("kivo_safe_cancelled_other.kvx", "other", "pwx");
    ASSERT_FALSE(path.empty());
    ASSERT_FALSE(other.empty());
    Designer d("\"" + path + "\"");
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND doc = d.Documents()[0];
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_cancelled.kvx"; }));

    const struct {
        const char* road;
        const char* typed;
        POINT at;
        std::function<void()> cancel;
    } roads[] = {
        {"保存加密文件 (the confirmation cancelled)", "two", POINT{120, 80},
         [&] {
             Command(d, 32989);
             ASSERT_TRUE(TypePassword(d, "abc"));
             HWND again = WaitForCaption(d, "密码");
             ASSERT_NE(nullptr, again);
             EXPECT_EQ("请再次输入密码以确认：", ControlTextOf(::GetDlgItem(again, 1143)));
             Shot("password-confirmation-box");
             PressButton(again, IDCANCEL);
             ASSERT_TRUE(Gone(again));
         }},
        {"打开加密文件", "three", POINT{120, 120},
         [&] {
             Command(d, 32988);
             HWND dialog = d.WaitForDialog();
             ASSERT_NE(nullptr, dialog);
             ASSERT_TRUE(AnswerFileDialog(dialog, other));
             ASSERT_TRUE(Gone(dialog));
             // Unsaved changes are asked about first: kept by No.
             HWND box = nullptr;
             ASSERT_TRUE(WaitFor([&] { return (box = d.WaitForDialog(200)) != nullptr; }));
             if (::GetDlgItem(box, IDNO) != nullptr) {
                 PressButton(box, IDNO);
                 ASSERT_TRUE(Gone(box));
             }
             HWND password = WaitForCaption(d, "密码");
             ASSERT_NE(nullptr, password);
             Shot("open-encrypted-password-box");
             PressButton(password, IDCANCEL);
             ASSERT_TRUE(Gone(password));
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        ASSERT_TRUE(TypeIntoSheet(d, r.typed, r.at));
        r.cancel();
        Settle(d);
        EXPECT_EQ("kivo_safe_cancelled.kvx*", TextOf(doc));
        ASSERT_TRUE(CtrlKeyInSheet(d, 'S'));
        HWND asked = d.WaitForDialog(3000);
        if (asked != nullptr) {
            ADD_FAILURE() << "Ctrl+S asked: " << ControlTextOf(::GetDlgItem(asked, 1148)) << " "
                          << ControlTextOf(::GetDlgItem(asked, 1152));
            PressButton(asked, IDCANCEL);
            Gone(asked);
        }
        ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_cancelled.kvx"; })) << TextOf(doc);
        std::vector<std::string> texts;
        ASSERT_EQ(1, OpenResult(path, "", &texts));
        EXPECT_TRUE(Contains(texts, std::string("=") + r.typed));
    }
    EXPECT_EQ(0, d.Close());
    EXPECT_EQ(-2, OpenResult(other, ""));
}

// The refusals a user meets on the file and table roads name their cause: a
// row count past the sheet's size limit (the largest allowed count, and the
// document stays unmarked), a save onto a name a folder has, a template
// whose file name the code page cannot hold.
TEST_F(DesignerFileSafety, RefusalsNameTheirCause)
{
    const std::string wide = TempFile("kivo_safe_wide.kvx");
    {
        Reader writer;
        ASSERT_TRUE(writer.created);
        writer.grid.CellSetValue(1, 1, CString("wide"));
        ASSERT_TRUE(writer.grid.ColumnSetCount(1000));
        ASSERT_EQ(1, writer.grid.GridSaveFile(CString(wide.c_str()), CString()));
    }
    const std::string folderNamed = WriteTemplate("kivo_safe_folder_named.kvx", "folder");
    ASSERT_FALSE(folderNamed.empty());
    ::RemoveDirectoryA(folderNamed.c_str());

    Designer d("\"" + wide + "\"");
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND doc = d.Documents()[0];
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_wide.kvx"; }));

    // 100000 rows of 1000 columns: inside the dialog's range, past the
    // sheet's limit of 3000000 cells.
    Command(d, 32798);
    HWND count = WaitForCaption(d, "行数");
    ASSERT_NE(nullptr, count);
    ::SendMessageA(::GetDlgItem(count, 1035), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("100000"));
    PressButton(count, IDOK);
    ASSERT_TRUE(Gone(count));
    const std::string rows = AnswerMessage(d, IDOK, "row-count-past-the-size-limit");
    EXPECT_NE(std::string::npos, rows.find("大小限制")) << rows;
    EXPECT_NE(std::string::npos, rows.find("最多可以设为 3000")) << rows;
    Settle(d);
    EXPECT_EQ("kivo_safe_wide.kvx", TextOf(doc));

    // Ctrl+S onto a file that a folder of the same name has replaced (the
    // write fails as on a full disk: the cause is named, the mark kept).
    ASSERT_TRUE(CtrlKeyInSheet(d, 'O'));
    HWND dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(AnswerFileDialog(dialog, folderNamed));
    ASSERT_TRUE(Gone(dialog));
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_folder_named.kvx"; })) << TextOf(doc);
    ASSERT_TRUE(TypeIntoSheet(d, "lost"));
    ASSERT_TRUE(::DeleteFileA(folderNamed.c_str()));
    ASSERT_TRUE(::CreateDirectoryA(folderNamed.c_str(), nullptr));
    ASSERT_TRUE(CtrlKeyInSheet(d, 'S'));
    const std::string saved = AnswerMessage(d, IDOK, "save-onto-a-folder");
    EXPECT_NE(std::string::npos, saved.find("同名的文件夹")) << saved;
    EXPECT_EQ("kivo_safe_folder_named.kvx*", TextOf(doc));

    // A template whose name holds a character outside code page 936,
    // dropped on the frame (the shell hands the program such a name with
    // '?' in its place).
    const std::wstring thai = L"kivo_safe_\x0e01\x0e02.kvx";
    char tempDir[MAX_PATH] = {0};
    ::GetTempPathA(sizeof(tempDir), tempDir);
    wchar_t wideDir[MAX_PATH] = {0};
    ::MultiByteToWideChar(CP_ACP, 0, tempDir, -1, wideDir, MAX_PATH);
    const std::wstring thaiPath = std::wstring(wideDir) + thai;
    const std::string plain = WriteTemplate("kivo_safe_thai_src.kvx", "thai");
    ASSERT_FALSE(plain.empty());
    wchar_t plainWide[MAX_PATH] = {0};
    ::MultiByteToWideChar(CP_ACP, 0, plain.c_str(), -1, plainWide, MAX_PATH);
    ::DeleteFileW(thaiPath.c_str());
    ASSERT_TRUE(::MoveFileW(plainWide, thaiPath.c_str()));
    {
        std::vector<char> block(sizeof(DROPFILES), 0);
        reinterpret_cast<DROPFILES*>(block.data())->pFiles = sizeof(DROPFILES);
        reinterpret_cast<DROPFILES*>(block.data())->fWide = TRUE;
        const std::wstring list = thaiPath + L'\0' + L'\0';   // one file, then the end of the list
        const char* raw = reinterpret_cast<const char*>(list.data());
        block.insert(block.end(), raw, raw + list.size() * sizeof(wchar_t));
        void* remote =
            ::VirtualAllocEx(d.pi.hProcess, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        ASSERT_NE(nullptr, remote);
        SIZE_T written = 0;
        ASSERT_TRUE(::WriteProcessMemory(d.pi.hProcess, remote, block.data(), block.size(), &written));
        ::PostMessageA(d.Frame(), WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
    }
    const std::string named = AnswerMessage(d, IDOK, "template-name-outside-code-page");
    EXPECT_NE(std::string::npos, named.find("代码页 (936)")) << named;
    EXPECT_EQ(std::string::npos, named.find("文件格式不正确")) << named;
    Settle(d);
    for (HWND h : TopWindows(d.pi.dwProcessId, "#32770")) {
        ADD_FAILURE() << "another box: " << BoxText(h);
        PressButton(h, IDOK);
    }

    ::PostMessageA(d.Frame(), WM_CLOSE, 0, 0);
    AnswerMessage(d, IDNO);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    d.Close();
    ::RemoveDirectoryA(folderNamed.c_str());
    ::DeleteFileW(thaiPath.c_str());
}

// A text saved by "保存BASE64" opens through "打开BASE64" also after Enter
// added a line break to the box (and with the text in lines of 76): the
// sheet opens as a new untitled document holding the template's cells.
TEST_F(DesignerFileSafety, Base64TextWithLineBreaksOpens)
{
    std::string text;
    {
        Reader writer;
        ASSERT_TRUE(writer.created);
        writer.grid.CellSetValue(1, 1, CString("based"));
        text = writer.grid.GridSaveBase64String(CString()).Str();
    }
    ASSERT_GT(text.size(), 152u);
    std::string lines;
    for (size_t i = 0; i < text.size(); i += 76)
        lines += text.substr(i, 76) + "\r\n";
    const std::string out = TempFile("kivo_safe_base64_out.kvx");
    ::DeleteFileA(out.c_str());
    Designer d;
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND doc = d.Documents()[0];

    Command(d, 33031);
    HWND dialog = WaitForCaption(d, "BASE64字符串");
    ASSERT_NE(nullptr, dialog);
    HWND box = ::GetDlgItem(dialog, 1142);
    ::SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lines.c_str()));
    // Enter at the end of the pasted text, typed into the box.
    ASSERT_TRUE(BringToForeground(dialog, 3000));
    ::SetFocus(box);
    Click(box, POINT{5, 5});
    CtrlKey(VK_END);
    Press(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return ControlTextOf(box).size() == lines.size() + 2; }, 3000))
        << ControlTextOf(box).size() << " of " << lines.size() + 2;
    PressButton(dialog, IDOK);
    ASSERT_TRUE(Gone(dialog));
    Settle(d);
    for (HWND h : TopWindows(d.pi.dwProcessId, "#32770")) {
        ADD_FAILURE() << "refused: " << BoxText(h);
        PressButton(h, IDOK);
    }
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc).find("卡沃表格") == 0 && TextOf(doc).back() == '*'; }))
        << TextOf(doc);
    ASSERT_TRUE(CtrlKeyInSheet(d, 'S'));
    dialog = d.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(AnswerFileDialog(dialog, out));
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_base64_out.kvx"; })) << TextOf(doc);
    EXPECT_EQ(0, d.Close());
    std::vector<std::string> texts;
    ASSERT_EQ(1, OpenResult(out, "", &texts));
    EXPECT_EQ(std::vector<std::string>{"1,1=based"}, texts);
}

// The page set-up is stored with the template: a right header typed there
// marks the document, and closing asks to save it (Yes writes it). The
// dialog needs a printer: print_cups.sh's PDF printer.
TEST_F(DesignerFileSafety, PrintCupsPageSetupMarksTheDocument)
{
    if (!pdfreadback::CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    const std::string path = WriteTemplate("kivo_safe_page_setup.kvx", "paged");
    ASSERT_FALSE(path.empty());
    const std::string bytes = Bytes(path);
    Designer d("\"" + path + "\"");
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND doc = d.Documents()[0];
    ASSERT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_page_setup.kvx"; }));

    Command(d, 57606);   // 文件 > 页面设置
    HWND setup = WaitForCaption(d, "页面设置");
    ASSERT_NE(nullptr, setup);
    HWND headers = nullptr;
    for (HWND page : Children(setup, "#32770"))
        if (::GetDlgItem(page, 231) != nullptr && ::GetDlgItem(page, 204) != nullptr)
            headers = page;
    ASSERT_NE(nullptr, headers);
    ::SendMessageA(::GetDlgItem(headers, 204), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("right head"));
    PressButton(setup, IDOK);
    ASSERT_TRUE(Gone(setup));
    EXPECT_TRUE(WaitFor([&] { return TextOf(doc) == "kivo_safe_page_setup.kvx*"; }, 5000)) << TextOf(doc);

    ::PostMessageA(d.Frame(), WM_CLOSE, 0, 0);
    const std::string asked = AnswerMessage(d, IDYES);
    EXPECT_NE(std::string::npos, asked.find("kivo_safe_page_setup.kvx")) << asked;
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    d.Close();
    const std::string saved = Bytes(path);
    EXPECT_TRUE(saved != bytes) << "the file kept its old bytes";
    EXPECT_NE(std::string::npos, saved.find("right head"));
}

// The print job of a sheet that no file names is titled "卡沃文档", in the
// control's code page 936 whatever the system's code page is: the spooler
// (print_cups.sh's CUPS PDF printer, which records each job's title in its
// page log) gets those characters also from a designer running with a
// Western code page, not their bytes read as Latin-1 ("¿¨ÎÖÎÄµµ").
TEST_F(DesignerFileSafety, PrintCupsJobTitleReachesTheSpooler)
{
    if (!pdfreadback::CupsRun())
        GTEST_SKIP() << "runs under print_cups.sh";
    const std::string dir = kivotest::HostTempName("kivo_safe_print");
    ::CreateDirectoryA(("Z:" + dir).c_str(), nullptr);
    const std::vector<std::string> jobsBefore = pdfreadback::SpoolerJobLines(dir);
    // The designer runs with a Western system code page (1252).
    Designer d("", "C.UTF-8");
    ASSERT_TRUE(d.started);
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    // Its one window, found without asking the frame: under Wine a designer
    // started through the host's loader leaves messages sent to it by this
    // process unanswered, so only input and posted messages reach it.
    HWND doc = d.Documents()[0];
    HWND control = ChildById(doc, 923);
    ASSERT_NE(nullptr, control);
    ASSERT_TRUE(ClickIntoGrid(d, control, POINT{120, 80}));
    TypeText("titled");
    Press(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] {
        const std::string t = TextOf(doc);
        return !t.empty() && t.back() == '*';
    }));
    const std::vector<std::string> before = pdfreadback::PdfFiles();
    ASSERT_TRUE(ClickIntoGrid(d, control, POINT{60, 200}));
    CtrlKey('P');
    const std::string pdf = pdfreadback::WaitForPdf(before);
    ASSERT_FALSE(pdf.empty()) << "no new PDF in " << pdfreadback::PdfDir();
    std::vector<std::string> jobs;
    WaitFor([&] {
        jobs = pdfreadback::SpoolerJobLines(dir);
        return jobs.size() > jobsBefore.size();
    });
    ASSERT_GT(jobs.size(), jobsBefore.size());
    // The job's title as the spooler keeps it (UTF-8): "卡沃", the start of
    // "卡沃文档" (Wine's spooler cuts a title of two-byte characters short).
    EXPECT_NE(std::string::npos, jobs.back().find("\xe5\x8d\xa1\xe6\xb2\x83")) << jobs.back();
    // Ends with No at the close prompt rather than being stopped.
    ::PostMessageA(d.Frame(), WM_CLOSE, 0, 0);
    HWND box = d.WaitForDialog();
    ASSERT_NE(nullptr, box);
    PressButton(box, IDNO);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    d.Close();
}
