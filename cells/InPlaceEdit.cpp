#include "cells/InPlaceEdit.h"

#include "base/Cp936.h"
#include "base/WinConstants.h"
#include "grid/CellEditorFactory.h"
#include "grid/GridWrappedText.h"
#include "platform/DC.h"
#include "platform/System.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// One end of an edit runs at a time in the process: the grid's handling of
// the notification moves the focus, and that focus loss must not end again.
bool g_bEndingEdit = false;

// The messages after which the editor's text may have changed: typing and
// its keys, the clipboard and undo (also from the control's own menu), the
// input method and the text set from outside.
bool MayChangeText(UINT message)
{
    switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
    case WM_SETTEXT:
    case WM_CONTEXTMENU:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        return true;
    default:
        return false;
    }
}

}  // namespace

CInPlaceEdit::CInPlaceEdit()
    : m_nRow(-1), m_nColumn(-1), m_nLastChar(0), m_bExitOnArrows(FALSE), m_crBack(0), m_crText(0),
      m_bWrapText(FALSE), m_nWrapWidth(0), m_nPendingLead(0), m_nMessageDepth(0), m_bDeletePending(false),
      m_bDiscarding(false), m_bCancelled(false), m_bAutoDelete(FALSE)
{
}

CInPlaceEdit::~CInPlaceEdit()
{
    // Close the window while this object and its font still exist; an editor
    // that is thrown away this way reports nothing.
    m_bDiscarding = true;
    m_bAutoDelete = FALSE;
    if (m_hWnd != nullptr)
        CEdit::DestroyWindow();
}

BOOL CInPlaceEdit::Create(CWnd* pParent, const RECT& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                          const CString& sInitText, UINT nFirstChar, COLORREF crBack, COLORREF crText,
                          const InPlaceEditOptions& options)
{
    if (pParent == nullptr || m_hWnd != nullptr)
        return FALSE;
    m_nRow = nRow;
    m_nColumn = nColumn;
    m_sInitText = sInitText;
    m_nLastChar = 0;
    m_nPendingLead = 0;
    m_bDiscarding = false;
    m_bCancelled = false;
    m_crBack = crBack;
    m_crText = crText;
    // An editor that scrolls sideways keeps each paragraph on one line.
    m_bWrapText = options.bWrapText && (dwStyle & ES_AUTOHSCROLL) == 0;
    m_nWrapWidth = options.nWrapWidth;

    CRect rc(rect);
    rc.left += 1;
    rc.top += 1;
    rc.right += 2;
    m_Rect = rc;
    m_rectCreate = rc;
    if (!CEdit::Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | dwStyle, rc, pParent, nID))
        return FALSE;

    LOGFONT lf = {};
    bool haveFont = false;
    if (options.pFont != nullptr) {
        lf = *options.pFont;
        haveFont = true;
    } else if (options.bBold) {
        if (CFont* parentFont = pParent->GetFont())
            haveFont = parentFont->GetLogFont(&lf) != 0;
    }
    if (haveFont) {
        if (options.bBold)
            lf.lfWeight = FW_BOLD;
        if (m_font.CreateFontIndirect(&lf))
            SetFont(&m_font);
    }

    // A cell holds a text of any length: the system control would refuse
    // typing past its default limit of about 30,000 characters.
    SendMessage(EM_SETLIMITTEXT, 0, 0);
    const CString shown = ShownText(dwStyle);
    // The window takes its size before its text: the control lays its whole
    // text out again whenever its size changes.
    FitToText(shown);
    SetWindowText(shown);
    SetFocus();

    const int length = shown.GetLength();
    if (nFirstChar == kStartByMouse || nFirstChar == VK_BACK || nFirstChar == VK_TAB) {
        SetSel(length, length);
        SendMessage(EM_SCROLLCARET, 0, 0);
    } else {
        SetSel(0, -1);
    }
    // The key that opened the editor is typed into it, after the caret is
    // placed: a character replaces the selected text, Backspace removes the
    // last character.
    if (nFirstChar > 7)
        PostMessage(nFirstChar < 128 ? WM_CHAR : WM_IME_CHAR, nFirstChar, 1);

    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

void CInPlaceEdit::SetInputLimit(BOOL bLimit, double dMin, double dMax)
{
    m_rule.bLimit = bLimit;
    m_rule.dMin = dMin;
    m_rule.dMax = dMax;
}

LRESULT CInPlaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ++m_nMessageDepth;
    LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (m_nMessageDepth == 1 && MayChangeText(message))
        FollowShownText();
    if (--m_nMessageDepth == 0 && m_bDeletePending) {
        delete this;
    }
    return result;
}

void CInPlaceEdit::DeleteWhenIdle()
{
    if (m_nMessageDepth > 0)
        m_bDeletePending = true;
    else
        delete this;
}

BOOL CInPlaceEdit::DestroyWindow()
{
    // Closed from outside (by its cell, the grid): the edit is abandoned and
    // nothing is reported.
    m_bDiscarding = true;
    return CEdit::DestroyWindow();  // an editor that owns itself may be gone now
}

void CInPlaceEdit::PostNcDestroy()
{
    CEdit::PostNcDestroy();
    if (m_bAutoDelete)
        DeleteWhenIdle();
}

void CInPlaceEdit::Discard(CInPlaceEdit* pEdit)
{
    if (pEdit == nullptr || pEdit->m_bDeletePending)
        return;
    pEdit->m_bAutoDelete = TRUE;
    if (pEdit->m_hWnd != nullptr)
        pEdit->DestroyWindow();  // PostNcDestroy deletes it
    else
        pEdit->DeleteWhenIdle();
}

DWORD CInPlaceEdit::AskControl(UINT message, DWORD value, LPARAM lParam)
{
    CWnd* grid = GetParent();
    CWnd* control = grid != nullptr ? grid->GetParent() : nullptr;
    if (control == nullptr)
        return value;
    DWORD word = value;
    control->SendMessage(message, reinterpret_cast<WPARAM>(&word), lParam);
    return word;
}

void CInPlaceEdit::PassToGrid(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_nLastChar = nChar;
    if (CWnd* grid = GetParent())
        grid->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    // The grid has ended the edit: nothing of this object is used any more.
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (nChar) {
    case VK_TAB:
        // Tab ends the edit here already: a host that hands the editor the
        // key press and keeps it from becoming a character (as a container's
        // key translation does) would otherwise lose it. The grid moves by
        // the key that ended the edit (Shift+Tab backwards).
        if (!ctrl) {
            OnChar(VK_TAB, nRepCnt, nFlags);
            return;
        }
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        PassToGrid(nChar, nRepCnt, nFlags);
        return;
    case VK_LEFT:
    case VK_RIGHT:
        if (m_bExitOnArrows || ctrl) {
            PassToGrid(nChar, nRepCnt, nFlags);
            return;
        }
        break;
    default:
        break;
    }

    int start = 0, end = 0;
    GetSel(start, end);
    const int length = GetWindowTextLength();
    switch (nChar) {
    case VK_RIGHT:
    case VK_END:
        if (end >= length) {
            PassToGrid(nChar, nRepCnt, nFlags);
            return;
        }
        if (nChar == VK_RIGHT)
            SetSel(end, end, TRUE);
        else
            SetSel(length, length, TRUE);
        break;
    case VK_LEFT:
    case VK_HOME:
        if (start <= 0) {
            PassToGrid(nChar, nRepCnt, nFlags);
            return;
        }
        if (nChar == VK_LEFT)
            SetSel(start, start, TRUE);
        else
            SetSel(0, 0);
        break;
    case VK_RETURN:
        if (!ctrl) {
            PassToGrid(nChar, nRepCnt, nFlags);
            return;
        }
        AskControl(kGridKeyPress, nChar, 1);
        break;
    default:
        // The host sees the key; its answer does not change the editing.
        AskControl(kGridKeyPress, nChar, 1);
        break;
    }
    if (m_hWnd != nullptr)
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB || nChar == VK_ESCAPE) {
        m_nPendingLead = 0;
        // Escape gives back the text the edit began with. The window's text
        // is left as it is: putting a long text back into the system control
        // costs far more than the edit that ends.
        if (nChar == VK_ESCAPE)
            m_bCancelled = true;
        m_nLastChar = nChar;
        if (CWnd* grid = GetParent())
            grid->SetFocus();
        return;
    }
    // A two-byte character that arrives as two character messages is shown
    // to the host and typed as the one character it is.
    if (m_nPendingLead != 0) {
        const UINT lead = m_nPendingLead;
        m_nPendingLead = 0;
        if (nChar < 0x100 && cp936::IsTrailByte(static_cast<unsigned char>(nChar))) {
            TypeChar((lead << 8) | nChar, MAKELPARAM(nRepCnt, nFlags), 1);
            return;
        }
        // Not the second byte of a character: the lead byte alone is dropped
        // and this character counts as itself.
    }
    if (nChar < 0x100 && cp936::IsLeadByte(static_cast<unsigned char>(nChar))) {
        m_nPendingLead = nChar;
        return;
    }
    TypeChar(nChar, MAKELPARAM(nRepCnt, nFlags), 1);
}

LRESULT CInPlaceEdit::OnImeChar(WPARAM wParam, LPARAM lParam)
{
    const UINT nChar = static_cast<UINT>(wParam);
    if (nChar == VK_TAB || nChar == VK_ESCAPE) {
        OnChar(nChar, LOWORD(lParam), HIWORD(lParam));
        return 1;
    }
    m_nPendingLead = 0;
    return TypeChar(nChar, 1, lParam);
}

BOOL CInPlaceEdit::TypeChar(UINT nChar, LPARAM lParamChar, LPARAM lParamForHost)
{
    m_bCancelled = false;   // an edit that goes on after Escape is kept
    const UINT ch = AskControl(kGridOnChar, nChar, lParamForHost);
    if (m_hWnd == nullptr)
        return FALSE;
    if (ch != VK_BACK && (m_rule.nInputType == kInputWholeNumber || m_rule.nInputType == kInputDecimal)) {
        CString text;
        GetWindowText(text);
        int start = 0, end = 0;
        GetSel(start, end);
        if (!NumericCharAcceptable(text, start, end, ch, m_rule))
            return FALSE;
    }
    if (ch > 0xFF) {
        // A two-byte character goes in as text: left to the system's default
        // processing it would come back as two separate character messages.
        // Only a whole character goes in (the host's answer may be anything).
        if (ch > 0xFFFF || !cp936::IsLeadByte(static_cast<unsigned char>(ch >> 8)) ||
            !cp936::IsTrailByte(static_cast<unsigned char>(ch & 0xFF)))
            return FALSE;
        const char text[3] = {static_cast<char>((ch >> 8) & 0xFF), static_cast<char>(ch & 0xFF), '\0'};
        ReplaceSel(text, TRUE);
    } else {
        DefWindowProc(WM_CHAR, ch, lParamChar);
    }
    FitToText();
    return TRUE;
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    EndEdit();
}

HBRUSH CInPlaceEdit::CtlColor(CDC* pDC, UINT)
{
    if (m_brushBack.GetSafeHandle() == nullptr)
        m_brushBack.CreateSolidBrush(m_crBack);
    pDC->SetBkColor(m_crBack);
    pDC->SetTextColor(m_crText);
    return static_cast<HBRUSH>(m_brushBack.GetSafeHandle());
}

void CInPlaceEdit::EndEdit()
{
    if (g_bEndingEdit || m_bDiscarding || m_hWnd == nullptr)
        return;
    g_bEndingEdit = true;
    // The owner's handling may close the window and delete this editor: the
    // deletion waits until this end has run.
    ++m_nMessageDepth;
    const HWND hwnd = m_hWnd;
    CString text;
    if (m_bCancelled) {
        text = m_sInitText;
    } else {
        FollowShownText();
        GetWindowText(text);
        text = m_breaks.Text(text);
    }

    CellEditNotifyInfo info = {};
    info.hdr.hwndFrom = hwnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = static_cast<UINT>(kCellEditEndNotify);
    info.item.mask = kCellEditMaskTextAndKey;
    if (m_bCancelled || text == m_sInitText)
        info.item.mask |= kCellEditMaskUnchanged;
    info.item.row = m_nRow;
    info.item.column = m_nColumn;
    info.item.pszText = text.GetString();
    info.item.lParam = static_cast<LPARAM>(m_nLastChar);
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));

    // The owner's handling may have closed the window (and handed this object
    // to Discard); only a window that is still there is closed here.
    if (IsWindow(hwnd))
        CWnd::FromHandle(hwnd)->SendMessage(WM_CLOSE, 0, 0);
    g_bEndingEdit = false;
    if (--m_nMessageDepth == 0 && m_bDeletePending)
        delete this;
}

void CInPlaceEdit::FitToText()
{
    if (m_hWnd == nullptr)
        return;
    CString text;
    GetWindowText(text);
    FitToText(text);
}

void CInPlaceEdit::FitToText(const CString& text)
{
    CWnd* grid = GetParent();
    if (m_hWnd == nullptr || grid == nullptr)
        return;

    CSize size(0, 0);
    {
        CClientDC dc(this);
        CFont* oldFont = nullptr;
        if (CFont* font = GetFont())
            oldFont = dc.SelectObject(font);
        if (m_bWrapText) {
            // Word-wrapped in the column's width, as the cell shows it.
            const int width = std::max(1, m_nWrapWidth);
            const WrappedTextExtent measure =
                MeasureWrappedText(&dc, text, text.GetLength(), width, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
            size.cx = static_cast<LONG>(std::min<long long>(measure.cx, width));
            size.cy = static_cast<LONG>(std::min<long long>(measure.cy, INT_MAX / 2));
        } else {
            // One line per paragraph, each measured where it stands. A line
            // ends where the control ends it: at a line feed, with or without
            // a carriage return before it.
            TEXTMETRIC tm = {};
            dc.GetTextMetrics(&tm);
            const char* p = text.GetString();
            const int length = text.GetLength();
            int start = 0;
            while (start <= length) {
                const void* eol = start < length ? std::memchr(p + start, '\n', length - start) : nullptr;
                const int next = eol != nullptr ? static_cast<int>(static_cast<const char*>(eol) - p) : length;
                const int end = next > start && p[next - 1] == '\r' ? next - 1 : next;
                CSize extent = dc.GetTextExtent(p + start, end - start);
                size.cx = std::max<LONG>(size.cx, extent.cx);
                size.cy = static_cast<LONG>(std::min<long long>(
                    static_cast<long long>(size.cy) + std::max<LONG>(extent.cy, tm.tmHeight), INT_MAX / 2));
                start = next + 1;
            }
        }
        if (oldFont != nullptr)
            dc.SelectObject(oldFont);
    }

    CRect client;
    grid->GetClientRect(&client);
    if (m_Rect.Width() < size.cx)
        m_Rect.right = std::max<LONG>(m_Rect.right, std::min<LONG>(m_Rect.left + size.cx, client.right));
    if (m_Rect.top + size.cy < client.bottom) {
        if (m_rectCreate.Height() >= size.cy) {
            m_Rect.bottom = m_rectCreate.bottom;
        } else {
            m_Rect.bottom = m_Rect.top + size.cy;
            if (text.Find('\n') >= 0)
                m_Rect.bottom += 5;
        }
    } else {
        m_Rect.bottom = client.bottom;
    }
    MoveWindow(&m_Rect);
}

CString CInPlaceEdit::ShownText(DWORD dwStyle)
{
    m_breaks.Clear();
    m_sShown.Empty();
    const int length = m_sInitText.GetLength();
    const bool scrolls = (dwStyle & ES_AUTOHSCROLL) != 0;
    if (length == 0 || (!scrolls && !(m_bWrapText && length > kEditorWrapMaxLength)))
        return m_sInitText;

    std::vector<int> breaks;
    {
        CClientDC dc(this);
        CFont* oldFont = nullptr;
        if (CFont* font = GetFont())
            oldFont = dc.SelectObject(font);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        // The control's tab stops lie 8 average characters apart.
        const int tabWidth = std::max<int>(1, 8 * tm.tmAveCharWidth);
        const long long widest = std::max<long long>(std::max<int>(1, tm.tmMaxCharWidth), tabWidth);
        int width = kEditorLineMaxWidth;
        if (!scrolls) {
            // Lines of the control's own width, less the widest character:
            // the blank a line ends with stays on it, and a line the control
            // measured wider would be wrapped by it again.
            CRect format(0, 0, 0, 0);
            SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
            if (format.Width() <= 0)
                GetClientRect(&format);
            width = std::max<int>(1, format.Width() - std::max<int>(1, tm.tmMaxCharWidth));
        }
        if (!scrolls || length > kEditorLineMaxChars || widest * length > width)
            breaks = FindWrappedLineStarts(&dc, m_sInitText.GetString(), length, width, tabWidth, kEditorLineMaxChars);
        if (oldFont != nullptr)
            dc.SelectObject(oldFont);
    }
    const CString shown = m_breaks.Show(m_sInitText, breaks);
    if (!m_breaks.IsEmpty())
        m_sShown = shown;
    return shown;
}

void CInPlaceEdit::FollowShownText()
{
    if (m_breaks.IsEmpty() || m_hWnd == nullptr)
        return;
    CString now;
    GetWindowText(now);
    if (now == m_sShown)
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    m_breaks.Follow(m_sShown, now, end);
    m_sShown = m_breaks.IsEmpty() ? CString() : now;
}
