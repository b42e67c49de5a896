/*
 * Runs the in-place editor of a date or time cell, a window that holds three numeric edit fields
 * with painted separators between them and a drop button at its right edge. Each field hands its
 * keys, characters and focus changes to the editor, which keeps the value in a CDateTimeFields and
 * copies it to and from the fields' windows. The edit ends when the focus leaves the editor's
 * windows, on an end key, or after Escape; the editor then sends the grid a WM_NOTIFY report and
 * closes. A message-depth count defers the object's deletion until the outermost message it is
 * handling has returned.
 */
#include "cells/InPlaceDateTime.h"

#include "model/CellEditNotifyInfo.h"
#include "cells/DropButtonPainter.h"
#include "cells/GridCellDateTime.h"
#include "cells/MonthCalendar.h"
#include "grid/GridCtrl.h"
#include "grid/GridMessages.h"
#include "platform/DC.h"
#include "platform/System.h"

#include <algorithm>
#include <set>

namespace {

const char kEditorClass[] = "KivoDateTimeEditor";
const int kButtonWidth = 17;
// The edit box's margins, left in the low word and right in the high word.
const UINT kGetMargins = 0x00D4;   // EM_GETMARGINS

// A set of every editor object that exists, kept in a function-local static so it is built on
// first use; IsLive checks a pointer against it before a caller uses it.
std::set<const CWnd*>& LiveEditors()
{
    static std::set<const CWnd*> editors;
    return editors;
}

// Page Up, Page Down, Home, End and the four arrows end the edit wherever the caret is.
bool IsEndKey(UINT nChar)
{
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

}  // namespace

// --- the fields ---------------------------------------------------------------------------

LRESULT CDateTimeMaskEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The owner is read before dispatch because LeaveMessage may delete the editor and with it
    // this field, so m_pOwner must not be read after it.
    CInPlaceDateTime* owner = m_pOwner;
    owner->EnterMessage();
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    owner->LeaveMessage();   // may delete the editor, and with it this field
    return result;
}

void CDateTimeMaskEdit::OnChar(UINT nChar, UINT, UINT)
{
    m_pOwner->OnFieldChar(m_nField, nChar);
}

void CDateTimeMaskEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_pOwner->OnFieldKeyDown(m_nField, nChar, nRepCnt, nFlags);
}

void CDateTimeMaskEdit::OnKeyUp(UINT nChar, UINT, UINT)
{
    m_pOwner->OnFieldKeyUp(m_nField, nChar);
}

void CDateTimeMaskEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    // The whole text is selected so that a typed digit replaces the field.
    SetSel(0, -1);
    m_pOwner->ShowCalendar(FALSE);
}

void CDateTimeMaskEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    m_pOwner->OnFieldFocusLost(m_nField, pNewWnd);
}

void CDateTimeMaskEdit::OnLButtonDown(UINT, CPoint)
{
    // A click only moves the focus; the field then selects its text.
    SetFocus();
}

// --- the editor ---------------------------------------------------------------------------

CInPlaceDateTime::CInPlaceDateTime() : m_edit0(this, 0), m_edit1(this, 1), m_edit2(this, 2)
{
    // Registered here and removed in PostNcDestroy and the destructor; erasing an absent pointer
    // from the set does nothing.
    LiveEditors().insert(this);
}

CInPlaceDateTime::~CInPlaceDateTime()
{
    LiveEditors().erase(this);
}

BOOL CInPlaceDateTime::IsLive(const CWnd* pEditor)
{
    return pEditor != nullptr && LiveEditors().count(pEditor) != 0;
}

CDateTimeMaskEdit* CInPlaceDateTime::GetField(int nField)
{
    switch (nField) {
    case 0: return &m_edit0;
    case 1: return &m_edit1;
    case 2: return &m_edit2;
    default: return nullptr;
    }
}

CWnd* CInPlaceDateTime::GetControlWnd() const
{
    // The control window is the grid's parent; null when there is no grid or the grid has no
    // parent.
    CWnd* grid = GetParent();
    return grid != nullptr ? grid->GetParent() : nullptr;
}

BOOL CInPlaceDateTime::Create(const DateTimeEditorRequest& request)
{
    // Fails without a grid window; the window class is registered only once per process.
    if (request.pGrid == nullptr || request.pGrid->GetSafeHwnd() == nullptr)
        return FALSE;
    if (!PlatformIsWindowClassRegistered(kEditorClass))
        PlatformRegisterWindowClass(kEditorClass, 0, PlatformLoadCursor(IDC_ARROW), 0);
    m_pGrid = request.pGrid;
    m_nRow = request.nRow;
    m_nCol = request.nCol;
    m_crText = request.crText;
    m_crBack = request.crBack;
    m_brushBack.CreateSolidBrush(m_crBack);
    m_fields = CDateTimeFields(request.nMode, request.nStyle, request.nZeroFill);
    CRect rect = request.rect;
    // The editor is two pixels wider and taller than the cell rectangle it was given.
    rect.right += 2;
    rect.bottom += 2;
    if (!CreateEx(0, kEditorClass, "", WS_CHILD | WS_VISIBLE, rect, request.pGrid, request.nID))
        return FALSE;
    CFont* pFont = request.pGrid->GetFont();
    int digitHeight = 1;
    int separatorWidths[3] = {1, 1, 1};
    {
        CClientDC dc(this);
        CFont* pOld = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
        // The widest and the tallest digit of the grid's font set the field size; each separator
        // is given at least one pixel.
        m_nDigitWidth = 1;
        for (char digit = '0'; digit <= '9'; ++digit) {
            const CSize size = dc.GetTextExtent(CString(digit));
            m_nDigitWidth = std::max(m_nDigitWidth, static_cast<int>(size.cx));
            digitHeight = std::max(digitHeight, static_cast<int>(size.cy));
        }
        for (int i = 0; i < 3; ++i)
            separatorWidths[i] = std::max(1, static_cast<int>(dc.GetTextExtent(m_fields.GetSeparator(i)).cx));
        if (pOld != nullptr)
            dc.SelectObject(pOld);
    }
    CRect client;
    GetClientRect(&client);
    // Centres the row of digits: a client height of 20 and a digit height of 13 give (20 - 13 + 1)
    // / 2 = 4.
    const int top = std::max(0, (static_cast<int>(client.Height()) - digitHeight + 1) / 2);
    // No field reaches into the button's 17 pixels; positions past this limit are clamped to it.
    const int limit = std::max(0, static_cast<int>(client.right) - kButtonWidth);
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        CDateTimeMaskEdit* edit = GetField(i);
        // Only the first field in date mode holds four digits; every other field holds two.
        const int digits = (i == 0 && m_fields.GetMode() == DTM_DATE) ? 4 : 2;
        CRect field(std::min(x, limit), top, std::min(x + digits * m_nDigitWidth, limit), top + digitHeight);
        if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_NUMBER | ES_RIGHT, field, this,
                          DATETIME_FIELD_ID_FIRST + static_cast<UINT>(i))) {
            DestroyWindow();
            return FALSE;
        }
        if (pFont != nullptr)
            edit->SetFont(pFont);
        // Every digit the field holds shows in the editor's font: the digits
        // at the widest digit's width, the edit box's own margins (known once
        // it has the font) and a pixel for the caret after the last digit.
        const LRESULT margins = edit->SendMessage(kGetMargins, 0, 0);
        // A digit width of 7 with four digits and margins of 1 and 1 gives 28 + 1 + 1 + 1 = 31
        // pixels; the next field starts after that and the separator's width.
        const int width = digits * m_nDigitWidth + static_cast<int>(LOWORD(margins)) +
                          static_cast<int>(HIWORD(margins)) + 1;
        field.left = std::min(x, limit);
        field.right = std::min(x + width, limit);
        edit->MoveWindow(&field, FALSE);
        x += width;
        // The separator's rectangle spans the full client height; OnPaint centres its text
        // vertically.
        m_rcSeparators[i] = CRect(x, client.top, x + separatorWidths[i], client.bottom);
        x += separatorWidths[i];
    }
    // The start value and its text are kept for Escape and for the unchanged test in EndEdit.
    m_dtStart = COleDateTime(request.dtStart);
    SetDateTime(m_dtStart);
    m_strStartText = m_fields.FormatText();
    m_bStartShown = request.bStartShown;
    m_edit0.SetFocus();
    const UINT nChar = request.nChar;
    // The key that opened the editor is posted to the first field: codes from 0x80 as input-method
    // characters, codes from 8 below 0x80 as characters, except 33 to 40, the values of Page Up
    // through Down.
    if (nChar >= 0x80)
        m_edit0.PostMessage(WM_IME_CHAR, nChar, 0);
    else if (nChar >= 8 && nChar < 0x80 && !(nChar >= 33 && nChar <= 40))
        m_edit0.PostMessage(WM_CHAR, nChar, 0);
    return TRUE;
}

void CInPlaceDateTime::SetDateTime(const COleDateTime& value)
{
    // Before Create the field windows do not exist, so only the model takes the value.
    m_fields.SetDateTime(value);
    for (int i = 0; i < 3; ++i) {
        if (GetField(i)->GetSafeHwnd() != nullptr)
            GetField(i)->SetWindowText(m_fields.GetField(i));
    }
}

BOOL CInPlaceDateTime::IsEditorWindow(const CWnd* pWnd) const
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    const HWND hwnd = pWnd->GetSafeHwnd();
    // The calendar and its child windows count as the editor's, so moving the focus into it does
    // not end the edit.
    if (m_hCalendar != nullptr && IsWindow(m_hCalendar) &&
        (hwnd == m_hCalendar || CWnd::FromHandle(m_hCalendar)->IsChild(pWnd)))
        return TRUE;
    return hwnd == m_hWnd || hwnd == m_edit0.GetSafeHwnd() || hwnd == m_edit1.GetSafeHwnd() ||
           hwnd == m_edit2.GetSafeHwnd();
}

BOOL CInPlaceDateTime::IsCalendarShown() const
{
    return IsMonthCalendarShown(m_hCalendar);
}

void CInPlaceDateTime::ShowCalendar(BOOL bShow)
{
    if (!bShow) {
        ShowMonthCalendar(m_hCalendar, FALSE, COleDateTime());
        return;
    }
    // Hiding is always done; showing needs date mode and a window.
    if (m_fields.GetMode() != DTM_DATE || m_hWnd == nullptr)
        return;
    const COleDateTime date = m_fields.GetDateTime();
    if (m_hCalendar == nullptr || !IsWindow(m_hCalendar)) {
        CRect rect;
        GetWindowRect(&rect);
        POINT corner = {rect.left, rect.bottom};
        // The calendar is created on first show, or again if its window has gone, at the editor's
        // bottom-left corner in screen coordinates.
        m_hCalendar = CreateMonthCalendar(this, corner, date);
    }
    ShowMonthCalendar(m_hCalendar, TRUE, date);
}

BOOL CInPlaceDateTime::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    COleDateTime picked;
    // Any notification other than a picked day goes to the base handling.
    if (!ReadMonthCalendarPick(lParam, &picked))
        return CWnd::OnNotify(wParam, lParam, pResult);
    // A day picked: the fields take it and the calendar goes.
    SetDateTime(picked);
    ShowCalendar(FALSE);
    m_edit0.SetFocus();
    *pResult = 0;
    return TRUE;
}

void CInPlaceDateTime::OnDestroy()
{
    // The handle is cleared so that later calls do not use a destroyed calendar.
    DestroyMonthCalendar(m_hCalendar);
    m_hCalendar = nullptr;
    CWnd::OnDestroy();
}

CRect CInPlaceDateTime::GetButtonRect() const
{
    CRect client;
    GetClientRect(&client);
    // The rightmost 17 pixels of the client area, clamped to its left edge when the editor is
    // narrower.
    return CRect(std::max(static_cast<int>(client.left), static_cast<int>(client.right) - kButtonWidth), client.top, client.right, client.bottom);
}

void CInPlaceDateTime::OnFieldChar(int nField, UINT nChar)
{
    CDateTimeMaskEdit* edit = GetField(nField);
    // Enter, Escape and Tab are handled on key down and key up instead.
    if (edit == nullptr || nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == VK_TAB)
        return;
    DWORD word = nChar;
    if (CWnd* control = GetControlWnd())
        control->SendMessage(WM_GRID_ONCHAR, reinterpret_cast<WPARAM>(&word), 1);
    CString text;
    edit->GetWindowText(text);
    // The field's window text is copied into the model first so TypeChar works on what the user
    // sees.
    m_fields.SetField(nField, text);
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    int caret = 0;
    if (m_fields.TypeChar(nField, nChar, start, end, &caret)) {
        edit->SetWindowText(m_fields.GetField(nField));
        edit->SetSel(caret, caret);
    } else {
        // Refused: the field as it was, all of it selected.
        edit->SetWindowText(m_fields.GetField(nField));
        edit->SetSel(0, -1);
    }
}

void CInPlaceDateTime::EndAndMove(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The key is stored before the grid moves, so a report sent while the grid handles it carries
    // this key.
    m_nEndKey = nChar;
    if (CWnd* grid = GetParent())
        grid->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void CInPlaceDateTime::OnFieldKeyDown(int, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // Ctrl+Enter does not end the edit; it goes to the control window like other keys.
    if (IsEndKey(nChar) || (nChar == VK_RETURN && !ctrl)) {
        EndAndMove(nChar, nRepCnt, nFlags);
        return;
    }
    // Delete is swallowed: the field's default key handling is not called here.
    if (nChar == VK_DELETE)
        return;
    DWORD word = nChar;
    if (CWnd* control = GetControlWnd())
        control->SendMessage(WM_GRID_KEYPRESS, reinterpret_cast<WPARAM>(&word), 1);
}

void CInPlaceDateTime::OnFieldKeyUp(int, UINT nChar)
{
    if (nChar != VK_ESCAPE)
        return;
    // Escape puts the value the edit began with back and stores nothing.
    SetDateTime(m_dtStart);
    // Marks the report as unchanged; moving the focus to the grid makes the field lose it, which
    // ends the edit.
    m_bCancelled = true;
    m_nEndKey = nChar;
    if (CWnd* grid = GetParent())
        grid->SetFocus();
}

void CInPlaceDateTime::OnFieldFocusLost(int nField, CWnd* pNewWnd)
{
    // Set once EndEdit or Discard has begun, so the focus changes they cause do not end the edit
    // again.
    if (m_bEnding)
        return;
    const int type = m_fields.GetFieldType(nField);
    // Only leaving the month or year field checks the day; when ClampDay changes it, only the
    // third field's window is rewritten.
    if (type == DTF_MONTH || type == DTF_YEAR) {
        for (int i = 0; i < 3; ++i) {
            CString text;
            GetField(i)->GetWindowText(text);
            m_fields.SetField(i, text);
        }
        if (m_fields.ClampDay())
            m_edit2.SetWindowText(m_fields.GetField(2));
    }
    // Focus moving to another field or the calendar keeps the edit open.
    if (!IsEditorWindow(pNewWnd))
        EndEdit();
}

void CInPlaceDateTime::ForwardChar(UINT nChar)
{
    if (m_edit0.GetSafeHwnd() == nullptr)
        return;
    // Codes from VK_HOME to VK_DOWN are not forwarded; Page Up and Page Down are.
    if (nChar >= 0x80)
        m_edit0.PostMessage(WM_IME_CHAR, nChar, 0);
    else if (nChar < VK_HOME || nChar > VK_DOWN)
        m_edit0.PostMessage(WM_CHAR, nChar, 0);
}

void CInPlaceDateTime::DropDown()
{
    // Date mode drops the calendar where the platform has one; otherwise the
    // first field takes the focus.
    if (m_fields.GetMode() == DTM_DATE) {
        ShowCalendar(TRUE);
        // Without a calendar shown, the first field takes the focus.
        if (IsCalendarShown())
            return;
    }
    if (m_edit0.GetSafeHwnd() != nullptr)
        m_edit0.SetFocus();
}

void CInPlaceDateTime::EndEdit()
{
    if (m_bEnding || m_hWnd == nullptr)
        return;
    // m_bEnding is never cleared, so an editor ends at most once.
    m_bEnding = TRUE;
    // The extra depth keeps the object alive while the grid handles the report and the window
    // closes.
    EnterMessage();
    const HWND hwnd = m_hWnd;
    ShowCalendar(FALSE);
    for (int i = 0; i < 3; ++i) {
        CString text;
        GetField(i)->GetWindowText(text);
        m_fields.SetField(i, text);
    }
    // No invalid date is committed: the day follows the month.
    m_fields.ClampDay();
    const CString text = m_fields.FormatText();
    CellEditNotifyInfo info = {};
    info.hdr.hwndFrom = hwnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = static_cast<UINT>(kCellEditEndNotify);
    info.item.mask = kCellEditMaskTextAndKey;
    // Ended as it began, or cancelled; a date offered to a cell that showed
    // none and taken is a change.
    if (m_bCancelled || (m_bStartShown && text == m_strStartText))
        info.item.mask |= kCellEditMaskUnchanged;
    info.item.row = m_nRow;
    info.item.column = m_nCol;
    info.item.pszText = text.GetString();
    // Zero when the edit ended by focus loss without an end key.
    info.item.lParam = static_cast<LPARAM>(m_nEndKey);
    if (CWnd* grid = GetParent())
        grid->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    // The grid's handling may already have closed the window.
    if (IsWindow(hwnd))
        CWnd::FromHandle(hwnd)->SendMessage(WM_CLOSE, 0, 0);
    // May delete this object, so nothing follows it.
    LeaveMessage();
}

LRESULT CInPlaceDateTime::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    EnterMessage();
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    LeaveMessage();
    return result;
}

void CInPlaceDateTime::LeaveMessage()
{
    // Deletion waits for the outermost message and happens only when PostNcDestroy asked for it.
    if (--m_nDepth == 0 && m_bDeletePending)
        delete this;
}

void CInPlaceDateTime::Discard()
{
    m_bEnding = TRUE;
    // A null grid keeps PostNcDestroy from touching the cell and leaves DrawButton without a skin.
    m_pGrid = nullptr;
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CInPlaceDateTime::PostNcDestroy()
{
    if (m_pGrid != nullptr) {
        // The cell drops its pointer to this editor before the object goes.
        if (CGridCellDateTime* cell = dynamic_cast<CGridCellDateTime*>(m_pGrid->GetCell(m_nRow, m_nCol)))
            cell->ForgetEditor(this);
    }
    // Removed at once, so IsLive is false even while the deletion is still pending.
    LiveEditors().erase(this);
    CWnd::PostNcDestroy();
    if (m_nDepth > 0)
        m_bDeletePending = TRUE;
    else
        delete this;
}

void CInPlaceDateTime::DrawButton(CDC* pDC, int nState)
{
    CRect client;
    GetClientRect(&client);
    CBitmap* pSkin = m_pGrid != nullptr ? m_pGrid->GetSkinBitmap(SKIN_DATETIME) : nullptr;
    DrawDropButton(pDC, pSkin, client, nState, 1.0, 1.0);
}

void CInPlaceDateTime::OnPaint()
{
    // The fields paint themselves; the editor paints the background, the separators and the
    // button.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crBack);
    CFont* pFont = m_pGrid != nullptr ? m_pGrid->GetFont() : nullptr;
    CFont* pOld = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crText);
    for (int i = 0; i < 3; ++i) {
        CRect sep = m_rcSeparators[i];
        dc.DrawText(m_fields.GetSeparator(i), &sep, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    }
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    DrawButton(&dc, DBS_NORMAL);
}

void CInPlaceDateTime::OnLButtonDown(UINT, CPoint point)
{
    if (!GetButtonRect().PtInRect(point))
        return;
    {
        CClientDC dc(this);
        DrawButton(&dc, DBS_PRESSED);
    }
    // The button fills the current time in time mode and toggles the calendar in date mode.
    if (m_fields.GetMode() == DTM_TIME)
        SetDateTime(COleDateTime::GetCurrentTime());
    else if (IsCalendarShown())
        ShowCalendar(FALSE);
    else
        DropDown();
}

void CInPlaceDateTime::OnLButtonUp(UINT, CPoint)
{
    CClientDC dc(this);
    // Drawn normal on every button release, wherever the press was.
    DrawButton(&dc, DBS_NORMAL);
}

HBRUSH CInPlaceDateTime::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    pDC->SetBkColor(m_crBack);
    pDC->SetTextColor(m_crText);
    // The fields draw in the cell's colours on the brush created in Create.
    return static_cast<HBRUSH>(m_brushBack.GetSafeHandle());
}
