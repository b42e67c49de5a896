// CDialogWindow: the modal resource dialog under every dialog model's window,
// with the number spins its dialog declares.
#include "designer/win32/DialogWindows.h"

#include <algorithm>
#include <vector>

namespace {

// The windows of the dialogs running modally, outermost first.
std::vector<HWND>& Running()
{
    // Allocated once and never deleted, so the list is never destroyed and stays usable from any
    // dialog procedure call for the life of the program.
    static auto* running = new std::vector<HWND>;
    return *running;
}

// Removes every entry equal to hwnd; a window that was never pushed (a modeless dialog) leaves the
// list unchanged.
void StopsRunning(HWND hwnd)
{
    std::vector<HWND>& running = Running();
    running.erase(std::remove(running.begin(), running.end(), hwnd), running.end());
}

}  // namespace

INT_PTR CDialogWindow::DoModal(HWND owner)
{
    // A dialog opened over another dialog's window keeps that dialog (and
    // with it the frame) disabled; its owner must be a top-level window, so
    // a page inside a dialog hands over the dialog itself.
    if (owner != nullptr && (::GetWindowLongPtrA(owner, GWL_STYLE) & WS_CHILD) != 0)
        owner = ::GetAncestor(owner, GA_ROOT);
    // Set before DialogBoxParamA because WM_INITDIALOG arrives inside that call and pushes the
    // window onto the running list only when this flag is true.
    m_bModal = true;
    const INT_PTR result = ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_resourceId), owner,
                                             DialogProc, reinterpret_cast<LPARAM>(this));
    m_bModal = false;
    return result;
}

// Walks from the innermost end and skips handles that no longer name a window: with running {A, B}
// and B already destroyed, the answer is A.
HWND CDialogWindow::InnermostRunning()
{
    const std::vector<HWND>& running = Running();
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (::IsWindow(*it))
            return *it;
    return nullptr;
}

CString CDialogWindow::GetItemText(int id) const
{
    HWND item = Item(id);
    if (item == nullptr)
        return CString();
    // The buffer holds the length plus one for the terminating zero, so an empty item gives a
    // one-byte buffer and an empty string.
    const int n = ::GetWindowTextLengthA(item);
    std::vector<char> buf(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowTextA(item, buf.data(), n + 1);
    return CString(buf.data());
}

void CDialogWindow::SetItemText(int id, const CString& text)
{
    ::SetDlgItemTextA(m_hwnd, id, text.GetString());
}

int CDialogWindow::GetCheck(int id) const
{
    return static_cast<int>(::IsDlgButtonChecked(m_hwnd, id));
}

void CDialogWindow::SetCheck(int id, int state)
{
    ::CheckDlgButton(m_hwnd, id, static_cast<UINT>(state));
}

// Does nothing before WM_INITDIALOG or after WM_NCDESTROY, while m_hwnd is null.
void CDialogWindow::EndDialog(int result)
{
    if (m_hwnd != nullptr)
        ::EndDialog(m_hwnd, result);
}

CNumberSpinWnd* CDialogWindow::AttachSpin(int spinId, int buddyId, double min, double max, double step,
                                          int decimals)
{
    if (m_hwnd == nullptr)
        return nullptr;
    // Spin finds only attached spins, so a spinId whose earlier spin was detached gets a new entry
    // appended.
    CNumberSpinWnd* spin = Spin(spinId);
    if (spin == nullptr) {
        m_spins.push_back(std::make_unique<CNumberSpinWnd>());
        spin = m_spins.back().get();
    }
    // The rules first, so that attaching applies the range once.
    spin->Detach();
    spin->SetDecimals(decimals);
    spin->SetRange(min, max, step);
    // On failure the spin stays in m_spins unattached, and Spin will not return it.
    if (!spin->Attach(m_hwnd, spinId, buddyId))
        return nullptr;
    return spin;
}

CNumberSpinWnd* CDialogWindow::Spin(int spinId) const
{
    for (const auto& spin : m_spins) {
        if (spin->SpinId() == spinId && spin->IsAttached())
            return spin.get();
    }
    return nullptr;
}

// The code and control arguments are unused; any other id answers FALSE, so the dialog procedure
// reports it as unhandled.
BOOL CDialogWindow::OnCommand(UINT id, UINT, HWND)
{
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK CDialogWindow::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDialogWindow* self = nullptr;
    // DialogBoxParamA hands over this in lParam; storing it in DWLP_USER lets later messages find
    // the object. Messages sent before this one find zero and answer FALSE.
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialogWindow*>(lParam);
        ::SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        self->m_hwnd = hwnd;
        if (self->m_bModal)
            Running().push_back(hwnd);
        return self->OnInitDialog();
    }
    self = reinterpret_cast<CDialogWindow*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    if (self == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        return self->OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        // An attached spin answers its own UDN_DELTAPOS, and OnNotify never sees it. The result
        // goes through DWLP_MSGRESULT because a dialog procedure's return value only says whether
        // it handled the message.
        if (hdr != nullptr && hdr->code == UDN_DELTAPOS) {
            for (const auto& spin : self->m_spins) {
                if (spin->Spin() == hdr->hwndFrom && spin->IsAttached()) {
                    const LRESULT r = spin->OnDeltaPos(*reinterpret_cast<const NMUPDOWN*>(lParam));
                    ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, r);
                    return TRUE;
                }
            }
        }
        const INT_PTR r = self->OnNotify(reinterpret_cast<NMHDR*>(lParam));
        ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, r);
        return r != 0 ? TRUE : FALSE;
    }
    // The window leaves the running list first, and OnMessage still sees a valid m_hwnd. The spins
    // are then detached so they refuse calls, and DWLP_USER is zeroed so any later message answers
    // FALSE.
    case WM_NCDESTROY: {
        StopsRunning(hwnd);
        const INT_PTR r = self->OnMessage(message, wParam, lParam);
        self->m_hwnd = nullptr;
        for (const auto& spin : self->m_spins)
            spin->Detach();
        ::SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        return r;
    }
    default:
        return self->OnMessage(message, wParam, lParam);
    }
}
