// The user interface the portable view and document ask: message boxes
// owned by the main frame, the clipboard, the frame's boxes and the file
// dialogs of templates.
#include "designer/win32/Framework.h"

#include "designer/win32/DialogWindows.h"
#include "designer/win32/FileDialogPlacement.h"
#include "platform/MessageBox.h"

#include <commdlg.h>

#include <cstring>

namespace {

// "卡沃文件(*.kvx)" | *.kvx | "所有文件(*.*)" | *.*
const char kFilter[] = "卡沃文件(*.kvx)\0*.kvx\0所有文件(*.*)\0*.*\0";

}  // namespace

// A box or dialog shown while a modal dialog of the designer runs belongs to
// that dialog: owned by the frame it would hand the frame its input back when
// it closes, with the dialog still open behind it.
HWND CWin32Ui::Owner() const
{
    // While a designer dialog is running, its window owns the box; otherwise the frame's window
    // does, and with no frame attached the box has no owner at all.
    HWND running = CDialogWindow::InnermostRunning();
    if (running != nullptr)
        return running;
    return m_frame != nullptr ? m_frame->Hwnd() : nullptr;
}

// The type flags pass through unchanged, and the button the user pressed comes back as
// PlatformMessageBox returns it.
int CWin32Ui::MessageBox(const CString& text, const CString& caption, UINT type)
{
    HWND owner = Owner();
    // A box with no caption of its own is captioned with the program's title.
    const CString shown = caption.IsEmpty() ? LoadResourceString(0xE000) : caption;
    return PlatformMessageBox(owner, text, shown, type);
}

// Walks the clipboard's formats and stops at the first that is either the designer's registered
// sheet format or plain text. A clipboard that cannot be opened, because another window holds it
// open, counts as having nothing to paste.
bool CWin32Ui::CanPaste()
{
    // The clipboard is opened on the frame's window, not on Owner(); with no frame, OpenClipboard
    // ties it to the current task.
    HWND owner = m_frame != nullptr ? m_frame->Hwnd() : nullptr;
    if (!::OpenClipboard(owner))
        return false;
    bool found = false;
    // EnumClipboardFormats returns 0 after the last format or on failure, which ends the loop;
    // finding a match ends it early.
    for (UINT format = ::EnumClipboardFormats(0); format != 0 && !found; format = ::EnumClipboardFormats(format)) {
        if ((format == g_nKivoSheetClipFormat && format != 0) || format == CF_TEXT)
            found = ::IsClipboardFormatAvailable(format) != FALSE;
    }
    ::CloseClipboard();
    return found;
}

// Like the two that follow, this passes the choice to the frame's toolbar and does nothing when no
// frame is attached.
void CWin32Ui::SelectFontName(const CString& name)
{
    if (m_frame != nullptr)
        m_frame->SelectFontName(name);
}

void CWin32Ui::SelectFontSize(const CString& size)
{
    if (m_frame != nullptr)
        m_frame->SelectFontSize(size);
}

void CWin32Ui::SelectFirstInsertReferences()
{
    if (m_frame != nullptr)
        m_frame->SelectFirstInsertReferences();
}

CString CWin32Ui::AskSavePath(const CString& suggestedName)
{
    char path[MAX_PATH * 2] = {0};
    // Copies at most size minus one bytes into the zeroed buffer, so a suggested name that is too
    // long is cut but still ends in a NUL.
    std::strncpy(path, suggestedName.GetString(), sizeof(path) - 1);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = Owner();
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof(path);
    // A name typed without an extension gets .kvx added by the dialog.
    ofn.lpstrDefExt = "kvx";
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    if (!ShowFileDialog(ofn, true))
        return CString();
    // An empty string means the user cancelled or the dialog failed, and callers must take it as
    // no choice.
    return CString(path);
}

// Works as AskSavePath does, but starts with an empty name and accepts only a file that already
// exists.
CString CWin32Ui::AskOpenPath()
{
    char path[MAX_PATH * 2] = {0};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = Owner();
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof(path);
    ofn.lpstrDefExt = "kvx";
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!ShowFileDialog(ofn, false))
        return CString();
    return CString(path);
}

bool CWin32Ui::ActivateDocumentShowing(const CString& path)
{
    // True only when a frame is attached and it found a document showing this path.
    return m_frame != nullptr && m_frame->ActivateDocumentShowing(path) != nullptr;
}

int CWin32Ui::NextDocumentNumber()
{
    // Without a frame the numbering starts at 1.
    return m_frame != nullptr ? m_frame->NextDocumentNumber() : 1;
}

int CWin32Ui::DoModal(CDesignerDialog& dialog)
{
    HWND owner = Owner();
    return RunDialogWindow(owner, dialog);
}

// The colour passed in is where the dialog starts, because of CC_RGBINIT. It is left untouched and
// FALSE comes back when the user cancels.
BOOL CWin32Ui::PickColor(COLORREF& color)
{
    // The custom colours the user mixed stay for the whole run.
    static COLORREF custom[16] = {};
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = Owner();
    cc.rgbResult = color;
    cc.lpCustColors = custom;
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!::ChooseColorA(&cc))
        return FALSE;
    color = cc.rgbResult;
    return TRUE;
}

// ---- File, table and help menus and the tools ----

#include "designer/CGFILTYP.h"
#include "designer/win32/Win32Files.h"

#include <shlobj.h>

namespace {

// "text|pattern|...||" as the dialog's list of NUL-separated pairs.
std::string DialogFilter(const CString& filter)
{
    std::string f(filter.GetString());
    for (char& ch : f)
        if (ch == '|')
            ch = '\0';
    // Each '|' has become a NUL, and this extra NUL makes the list end in two NULs even without a
    // closing "||". For example, "Text|*.txt||" becomes "Text\0*.txt\0\0\0", and std::string keeps
    // the embedded NULs.
    f.push_back('\0');
    return f;
}

CString AskFile(HWND owner, const CString& filter, const CString& defaultExt, bool save)
{
    char path[MAX_PATH * 2] = {0};
    // Held in a local so that the memory ofn.lpstrFilter points at lives until the dialog returns.
    const std::string f = DialogFilter(filter);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = f.c_str();
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof(path);
    // An empty default extension is passed as null, so the dialog adds none.
    ofn.lpstrDefExt = defaultExt.IsEmpty() ? nullptr : defaultExt.GetString();
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    const BOOL ok = ShowFileDialog(ofn, save);
    return ok ? CString(path) : CString();
}

// The classes root of the registry as the association writes it.
class CClassesRootKey : public IRegistryRoot {
public:
    // Creates the key under HKEY_CLASSES_ROOT if it is missing, asking only for set-value access,
    // and writes a REG_SZ. An empty value name writes the key's default value. The byte count
    // includes the terminating NUL.
    bool SetString(const CString& key, const CString& valueName, const CString& value) override
    {
        HKEY h = nullptr;
        if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &h,
                              nullptr) != ERROR_SUCCESS)
            return false;
        const LONG r = ::RegSetValueExA(h, valueName.IsEmpty() ? nullptr : valueName.GetString(), 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(value.GetString()),
                                        static_cast<DWORD>(value.GetLength() + 1));
        ::RegCloseKey(h);
        // False when the key could not be created or opened, or when the write failed; the key is
        // closed in either case.
        return r == ERROR_SUCCESS;
    }
};

}  // namespace

CString CWin32Ui::AskOpenFile(const CString& filter, const CString& defaultExt)
{
    return AskFile(Owner(), filter, defaultExt, false);
}

CString CWin32Ui::AskSaveFile(const CString& filter, const CString& defaultExt)
{
    return AskFile(Owner(), filter, defaultExt, true);
}

IRegistryRoot* CWin32Ui::ClassesRoot()
{
    // A single instance for the process, built on first use; callers must not delete the pointer.
    static CClassesRootKey root;
    return &root;
}

CString CWin32Ui::ProgramPath()
{
    char path[520] = {0};
    // GetModuleFileNameA cuts a path that does not fit. A length that reaches size minus one (519)
    // is treated as possibly cut and gives an empty string, as a failure (0) does.
    const DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof(path) - 1);
    return n > 0 && n < sizeof(path) - 1 ? CString(path, static_cast<int>(n)) : CString();
}

void CWin32Ui::AssociationsChanged()
{
    ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_FLUSHNOWAIT, nullptr, nullptr);
}

IDesignerFiles* CWin32Ui::Files()
{
    static CWin32Files files;
    return &files;
}

// Drains every pending message of the thread without blocking. A WM_QUIT taken from the queue is
// posted again with its exit code and the loop stops, so the main loop still sees it and ends.
void CWin32Ui::PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// ---- Editing commands: the frame's toolbar state ----

int CWin32Ui::ToolbarChecked(UINT id)
{
    // These toolbar getters give fixed answers without a frame: -1 here and for the line style,
    // black (0) for the line colour, and empty strings for the font name and size.
    return m_frame != nullptr ? m_frame->ToolbarChecked(id) : -1;
}

int CWin32Ui::LineStyleIndex()
{
    return m_frame != nullptr ? m_frame->LineStyleIndex() : -1;
}

COLORREF CWin32Ui::LineColor()
{
    return m_frame != nullptr ? m_frame->LineColor() : 0;
}

void CWin32Ui::SetLineColor(COLORREF color)
{
    if (m_frame != nullptr)
        m_frame->SetLineColor(color);
}

CString CWin32Ui::ChosenFontName()
{
    return m_frame != nullptr ? m_frame->ChosenFontName() : CString();
}

CString CWin32Ui::ChosenFontSize()
{
    return m_frame != nullptr ? m_frame->ChosenFontSize() : CString();
}
