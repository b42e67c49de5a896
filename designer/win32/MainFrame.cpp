// The designer's MDI main frame: menus, accelerators, six toolbars with tool
// tips and fly-by texts, the font, size, line-style and insert-reference
// boxes, the status bar, the recent-file list, dropped files and open
// requests, and the routing of commands to the active document.
#include "designer/win32/Framework.h"

#include "designer/CommandLine.h"
#include "designer/DesignerCommand.h"
#include "designer/DesignerCommands.h"
#include "designer/FontSizeBox.h"
#include "designer/LineStyles.h"
#include "designer/win32/DriverCall.h"
#include "designer/win32/MenuLookup.h"
#include "designer/win32/SameFile.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace designer_cmd;

// Window class name that LoadFrame registers for the frame and then passes to CreateWindowExA.
const char* const CMainFrame::kClassName = "KivoDesignerMainFrame";

namespace {

const UINT kToolbarId = 0xE800;   // every toolbar carries the framework's first toolbar id
const UINT kStatusId = 0xE801;
// Marks a separator in the button tables. CreateBars turns it into a 6-pixel BTNS_SEP that takes
// no picture from the bar's bitmap.
const int kSep = 0;

// The buttons of the six toolbars (0 is a separator).
const int kBar128[] = {57600, 57601, 57603, kSep, 32992, 32938, kSep, 57635, 57634, 57637, kSep, 57609, 32957, kSep,
                       57607, kSep, 33041, 57664};
// Each non-zero entry is a command id, and the k-th of them takes the k-th picture of its bitmap.
// Here 32835, 32836, 32935 and 32937 are later covered by the font name, font size, row-reference
// and column-reference boxes.
const int kBar147[] = {32835, 32836, kSep, 32806, 32807, kSep, 32808, 32809, 32810, 32811, kSep, 32812, 32813, 32814,
                       kSep, 32850, 32851, 32852, kSep, 32927, kSep, 32935, 32937};
const int kBar151[] = {32853, 32816, 32844, 32847, 32817, kSep, 32855, 32857, 32983, 32984, kSep, 32840, 32819,
                       32841, 32839, 32950, kSep, 33013, 33017, kSep, 32823, 32842, 32825, 32826, kSep, 33034, 33036,
                       33038, 33039, kSep, 32909, 32908, 32827, 33040, 32884, 32885, 32886, kSep, 32837, 32843, kSep,
                       32846, 32849, kSep, 32830, 32832};
const int kBar172[] = {32867, 32868, kSep, 32869, 32870, 32871, 32872, kSep, 32873, 32874, 33022, kSep, 32882, kSep,
                       32991, kSep, 32959, 32960, kSep, 32976};
const int kBar184[] = {32875, 32876, 32877, kSep, 32878, 32879, 32880, kSep, 33010};
const int kBar187[] = {32776, kSep, 32802, 32916, kSep, 33005, 33002, 33003, 33004, kSep, 32778, 32779, 32914, kSep,
                       32777};

// One toolbar's recipe. The resource number serves several purposes: it names the bitmap strip, is
// stored as the toolbar's GWLP_USERDATA tag, and is the key that the box placement and the dock
// manager look bars up by.
struct BarSpec {
    UINT resource;
    const int* buttons;
    size_t count;
    int row;   // the docking row at the top
};
// Creation order of the bars. The docking row is given per bar, so several bars can share a row,
// as 172, 184 and 187 share row 1.
const BarSpec kBars[] = {
    {128, kBar128, sizeof(kBar128) / sizeof(int), 0}, {151, kBar151, sizeof(kBar151) / sizeof(int), 2},
    {147, kBar147, sizeof(kBar147) / sizeof(int), 3}, {172, kBar172, sizeof(kBar172) / sizeof(int), 1},
    {184, kBar184, sizeof(kBar184) / sizeof(int), 1}, {187, kBar187, sizeof(kBar187) / sizeof(int), 1},
};

// The boxes live inside the toolbars: their notifications and owner drawing
// reach the frame, as the framework's reflection would route them.
LRESULT CALLBACK ToolbarForward(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR frame)
{
    // The combo boxes are children of a toolbar, so their notifications land here first. Sending
    // them on to the frame, whose handle arrives as the subclass reference data, lets WindowProc
    // match the box HWND in lParam or the control id, and the frame's answer (such as TRUE for a
    // drawn item) is returned to the box.
    if (message == WM_COMMAND || message == WM_DRAWITEM || message == WM_MEASUREITEM)
        return ::SendMessageA(reinterpret_cast<HWND>(frame), message, wParam, lParam);
    // The subclass id 1 matches the one given in CreateBars; the message still goes on to
    // DefSubclassProc below.
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(hwnd, ToolbarForward, 1);
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

// When another document comes to the front (the next one, one picked in the
// window menu, a new one), the MDI client arranges the maximised documents in
// steps: the one leaving is restored, the new one is raised and activated,
// and only then maximised, which uncovers the rest of it. What it uncovers
// would wait for the message queue, showing the other document's rows
// meanwhile; so once the client is done, the front document is drawn whole,
// at its final size, before the call returns. (A closed document's
// successor is drawn when the closed window goes, see the child frame.)
LRESULT CALLBACK DrawFrontDocument(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // Unhooks with the same subclass id 1 that WindowProc used when it installed this procedure on
    // the MDI client.
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(hwnd, DrawFrontDocument, 1);
    // The client's own handling runs first, so by the time of the redraw below the arrangement and
    // maximising are finished.
    const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
    if (message == WM_MDIACTIVATE || message == WM_MDINEXT || message == WM_MDICREATE) {
        // The client is asked again for the active child, because the message's own parameters
        // name the window requested, not the one that ended up in front.
        HWND front = reinterpret_cast<HWND>(::SendMessageA(hwnd, WM_MDIGETACTIVE, 0, 0));
        // Nothing is drawn when no document remains. RDW_UPDATENOW paints synchronously instead of
        // leaving WM_PAINT in the queue.
        if (front != nullptr)
            ::RedrawWindow(front, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    return result;
}

// One item of the line-style box: the item's line in the line colour across
// the item, a red frame round the selected one.
void DrawLineItem(const DRAWITEMSTRUCT* di, COLORREF colour)
{
    // An item id of -1 comes for an empty list or an empty selection field, and nothing is drawn
    // then.
    if (di->itemID == static_cast<UINT>(-1))
        return;
    HDC dc = di->hDC;
    RECT rc = di->rcItem;
    ::SetBkMode(dc, TRANSPARENT);
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_WINDOW));
    // The red frame is only drawn for a selected item whose rectangle starts at x 0. It is inset 2
    // pixels on the left and 1 pixel on the right and bottom, so it stays inside the item. The
    // original pen is put back before the red one is deleted.
    if ((di->itemState & ODS_SELECTED) != 0 && rc.left == 0) {
        HPEN red = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        HGDIOBJ old = ::SelectObject(dc, red);
        ::MoveToEx(dc, rc.left + 2, rc.top, nullptr);
        ::LineTo(dc, rc.right - 1, rc.top);
        ::LineTo(dc, rc.right - 1, rc.bottom - 1);
        ::LineTo(dc, rc.left + 2, rc.bottom - 1);
        ::LineTo(dc, rc.left + 2, rc.top);
        ::SelectObject(dc, old);
        ::DeleteObject(red);
    }
    // The item data is the style index set in CreateBars. If StyleToPen rejects it, the item keeps
    // only its background (and frame).
    int style = 0, width = 1;
    if (!CComboBoxLine::StyleToPen(static_cast<int>(di->itemData), &style, &width))
        return;
    HPEN pen = ::CreatePen(style, width, colour);
    HGDIOBJ old = ::SelectObject(dc, pen);
    // The sample line runs through the vertical middle, 4 pixels in from each side. For an item
    // from top 0 to bottom 20, y is 10.
    const int y = (rc.top + rc.bottom) / 2;
    ::MoveToEx(dc, rc.left + 4, y, nullptr);
    ::LineTo(dc, rc.right - 4, y);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

// Returning TRUE from WM_INITDIALOG leaves focus to the dialog manager. OK or Cancel closes the
// box with that button's id as the result.
INT_PTR CALLBACK AboutProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
        ::EndDialog(dlg, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

// Called by EnumFontFamiliesExA for every face and character-set pair, so one face can arrive
// several times; the exact-string lookup adds it only once. Faces starting with '@' (the
// vertical-writing variants) are left out. Returning 1 continues the enumeration.
int CALLBACK AddFontFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM box)
{
    HWND hwnd = reinterpret_cast<HWND>(box);
    if (lf->lfFaceName[0] != '@' &&
        ::SendMessageA(hwnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(lf->lfFaceName)) ==
            CB_ERR)
        ::SendMessageA(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lf->lfFaceName));
    return 1;
}

// Selects the entry equal to text (exact, case-sensitive), or clears the box
// when the text is empty or not listed.
void SelectExact(HWND box, const CString& text)
{
    // Does nothing when the box was never created.
    if (box == nullptr)
        return;
    // found stays -1 when the text is empty or not listed, and CB_SETCURSEL with -1 removes the
    // selection, which leaves the box blank.
    int found = -1;
    if (!text.IsEmpty()) {
        const int n = static_cast<int>(::SendMessageA(box, CB_GETCOUNT, 0, 0));
        // The loop stops at the first matching entry.
        for (int i = 0; i < n && found < 0; ++i) {
            // CB_ERR (-1) for an index that cannot be read skips that entry.
            const int len = static_cast<int>(::SendMessageA(box, CB_GETLBTEXTLEN, i, 0));
            if (len < 0)
                continue;
            // The buffer has one extra byte for the terminator that CB_GETLBTEXT writes. The
            // resize then trims to the reported length, so the comparison sees exactly the item's
            // characters.
            std::string item(static_cast<size_t>(len) + 1, '\0');
            ::SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&item[0]));
            item.resize(static_cast<size_t>(len));
            if (item == text.Str())
                found = i;
        }
    }
    ::SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

// Reads the selected entry's text the same way SelectExact does. It returns an empty string when
// nothing is selected or the entry is empty.
CString BoxText(HWND box)
{
    const int sel = static_cast<int>(::SendMessageA(box, CB_GETCURSEL, 0, 0));
    if (sel < 0)
        return CString();
    const int len = static_cast<int>(::SendMessageA(box, CB_GETLBTEXTLEN, sel, 0));
    if (len <= 0)
        return CString();
    std::string item(static_cast<size_t>(len) + 1, '\0');
    ::SendMessageA(box, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(&item[0]));
    item.resize(static_cast<size_t>(len));
    return CString(item);
}

}  // namespace

// Used for the title, the status-bar texts and the tool tips. Longer strings are cut at the
// 1024-byte buffer, and a missing id gives an empty string.
CString LoadResourceString(UINT id)
{
    char buf[1024] = {0};
    const int n = ::LoadStringA(::GetModuleHandleA(nullptr), id, buf, sizeof(buf));
    return n > 0 ? CString(buf, n) : CString();
}

// Only the instance is stored; the windows, menus and bars are made by LoadFrame.
CMainFrame::CMainFrame(HINSTANCE instance) : m_instance(instance) {}

CMainFrame::~CMainFrame()
{
    // The frame created these image lists in CreateBars and frees them here.
    for (Bar& b : m_bars)
        if (b.images != nullptr)
            ImageList_Destroy(b.images);
    if (m_refFont != nullptr)
        ::DeleteObject(m_refFont);
    // A menu attached to a window is destroyed along with that window. So each menu is destroyed
    // here only when it is not the one on the frame, or when the frame never existed.
    if (m_menuNoDoc != nullptr && (m_hwnd == nullptr || ::GetMenu(m_hwnd) != m_menuNoDoc))
        ::DestroyMenu(m_menuNoDoc);
    if (m_menuDoc != nullptr && (m_hwnd == nullptr || ::GetMenu(m_hwnd) != m_menuDoc))
        ::DestroyMenu(m_menuDoc);
}

// Order: register the frame, child and dock window classes, load both menus and the accelerators,
// and create the frame, whose WM_CREATE builds the MDI client and bars. Only then is the
// recent-file menu filled in. Any failure returns FALSE.
BOOL CMainFrame::LoadFrame()
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = m_instance;
    wc.hIcon = ::LoadIconA(m_instance, MAKEINTRESOURCEA(128));
    wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    // The strips beside docked bars show the bars' face colour; the documents'
    // area is the MDI client's own.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    // One pointer-sized slot holds the CMainFrame pointer that FrameProc reads at offset 0.
    wc.cbWndExtra = sizeof(void*);
    if (!::RegisterClassExA(&wc) || !CChildFrame::RegisterClasses(m_instance) ||
        !CDockManager::RegisterClasses(m_instance))
        return FALSE;
    // Menu 128 is shown while no document is active and menu 129 while one is; UpdateMenu swaps
    // between them.
    m_menuNoDoc = ::LoadMenuA(m_instance, MAKEINTRESOURCEA(128));
    m_menuDoc = ::LoadMenuA(m_instance, MAKEINTRESOURCEA(129));
    m_accel = ::LoadAcceleratorsA(m_instance, MAKEINTRESOURCEA(128));
    if (m_menuNoDoc == nullptr || m_menuDoc == nullptr || m_accel == nullptr)
        return FALSE;
    // Passing this as the creation parameter lets FrameProc bind the object at WM_NCCREATE, before
    // WM_CREATE arrives. WS_EX_ACCEPTFILES is what makes WM_DROPFILES reach the frame.
    m_hwnd = ::CreateWindowExA(WS_EX_ACCEPTFILES, kClassName, LoadResourceString(128),
                               WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 1024, 720,
                               nullptr, m_menuNoDoc, m_instance, this);
    if (m_hwnd == nullptr)
        return FALSE;
    // Runs after creation, so the DrawMenuBar at its end acts on the visible menu bar.
    RebuildRecentMenu();
    return TRUE;
}

// Messages that arrive before WM_NCCREATE find no object in the slot and get default frame
// handling without a client. At WM_NCCREATE the pointer and m_hwnd are stored before WindowProc
// sees anything.
LRESULT CALLBACK CMainFrame::FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CMainFrame* self = reinterpret_cast<CMainFrame*>(::GetWindowLongPtrA(hwnd, 0));
    if (message == WM_NCCREATE) {
        self = static_cast<CMainFrame*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->m_hwnd = hwnd;
        ::SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
    }
    if (self == nullptr)
        return ::DefFrameProcA(hwnd, nullptr, message, wParam, lParam);
    return self->WindowProc(message, wParam, lParam);
}

// Called once from WM_CREATE. Any false return makes the frame's creation fail.
bool CMainFrame::CreateBars()
{
    for (const BarSpec& spec : kBars) {
        // Every toolbar gets the same child id. They are told apart by their HWND and by the
        // resource tag stored just below. CCS_NORESIZE leaves their placement to the dock manager.
        HWND tb = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CCS_TOP | CCS_NORESIZE | CCS_NODIVIDER |
                                        TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
                                    0, 0, 0, 0, m_hwnd, reinterpret_cast<HMENU>(kToolbarId), m_instance, nullptr);
        if (tb == nullptr)
            return false;
        ::SetWindowLongPtrA(tb, GWLP_USERDATA, static_cast<LONG_PTR>(spec.resource));
        ::SendMessageA(tb, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        // Bars 128 and 172 draw drop-down buttons with a separate arrow; only command 32959 is
        // made a drop-down button below.
        if (spec.resource == 128 || spec.resource == 172)
            ::SendMessageA(tb, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
        // Bar 147's pictures are 16 by 16 pixels and all the others' are 16 by 15. The size must
        // match the cells of the bitmap strip, or ImageList_AddMasked cuts the pictures at the
        // wrong places.
        const int w = 16, h = spec.resource == 147 ? 16 : 15;
        ::SendMessageA(tb, TB_SETBITMAPSIZE, 0, MAKELONG(w, h));
        // The initial capacity is the table length, separators included, and the list grows by 4.
        HIMAGELIST images = ImageList_Create(w, h, ILC_COLOR24 | ILC_MASK, static_cast<int>(spec.count), 4);
        // The toolbar's bitmap holds its buttons' pictures side by side, in
        // the buttons' order; silver shows the button's face.
        HBITMAP strip = static_cast<HBITMAP>(
            ::LoadImageA(m_instance, MAKEINTRESOURCEA(spec.resource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        // On failure everything made so far for this bar is freed, and the false return makes
        // WM_CREATE answer -1.
        if (images == nullptr || strip == nullptr ||
            ImageList_AddMasked(images, strip, RGB(192, 192, 192)) < 0) {
            if (strip != nullptr)
                ::DeleteObject(strip);
            if (images != nullptr)
                ImageList_Destroy(images);
            ::DestroyWindow(tb);
            return false;
        }
        ::DeleteObject(strip);
        std::vector<TBBUTTON> buttons;
        int picture = 0;
        for (size_t i = 0; i < spec.count; ++i) {
            TBBUTTON b = {};
            if (spec.buttons[i] == kSep) {
                b.fsStyle = BTNS_SEP;
                // A separator's iBitmap is its width in pixels.
                b.iBitmap = 6;
            } else {
                // picture advances only for real buttons, so separators use no picture. In
                // kBar184, command 32878 comes after one separator and takes picture 3.
                b.iBitmap = picture++;
                b.idCommand = spec.buttons[i];
                b.fsState = TBSTATE_ENABLED;
                b.fsStyle = BTNS_BUTTON;
                // The drop-down part of this button is handled by the TBN_DROPDOWN branch of
                // OnNotify.
                if (spec.buttons[i] == 32959)
                    b.fsStyle |= BTNS_DROPDOWN;
            }
            buttons.push_back(b);
        }
        ::SendMessageA(tb, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
        ::SendMessageA(tb, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
        ::SetWindowSubclass(tb, ToolbarForward, 1, reinterpret_cast<DWORD_PTR>(m_hwnd));
        // The record keeps the image list so the destructor can free it, and the row for the dock
        // manager.
        m_bars.push_back({spec.resource, tb, images, spec.row});
    }

    m_status = ::CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, m_hwnd,
                                 reinterpret_cast<HMENU>(kStatusId), m_instance, nullptr);
    if (m_status == nullptr)
        return false;
    // This resource string is the idle text, also restored when a menu closes or the pointer
    // leaves a button.
    ShowStatusText(LoadResourceString(0xE001));

    // The boxes, each over a button turned into a separator of its width.
    LOGFONTA lf = {};
    // The screen's vertical dots per inch turn 10 points into pixels. At 96 dpi, MulDiv(10, 96,
    // 72) is 13, and the negative height asks for a 13-pixel character height.
    HDC dc = ::GetDC(nullptr);
    lf.lfHeight = -::MulDiv(10, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, dc);
    // The GB2312 character set makes the font carry the Chinese glyphs needed by the reference and
    // font-name lists.
    lf.lfCharSet = GB2312_CHARSET;
    std::strcpy(lf.lfFaceName, "\xCB\xCE\xCC\xE5");   // the 10-point "宋体"
    // m_refFont is owned by the frame and deleted in the destructor; the stock font below is never
    // deleted.
    m_refFont = ::CreateFontIndirectA(&lf);
    HFONT stock = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    // Finds the bar by resource number and widens the command's button into a blank separator. It
    // then creates the combo box as a child of that toolbar, over the separator's rectangle. The
    // height is the button height plus drop, which gives the open list its room: a 22-pixel button
    // with drop 308 makes 330. The id becomes the box's control id, and a missing bar or button
    // gives nullptr.
    auto place = [this](UINT bar, int command, int width, int drop, DWORD style, HFONT font, UINT id) -> HWND {
        HWND tb = nullptr;
        for (const Bar& b : m_bars)
            if (b.resource == bar)
                tb = b.hwnd;
        const int index = static_cast<int>(::SendMessageA(tb, TB_COMMANDTOINDEX, command, 0));
        if (tb == nullptr || index < 0)
            return nullptr;
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STYLE | TBIF_SIZE;
        info.fsStyle = BTNS_SEP;
        info.cx = static_cast<WORD>(width);
        ::SendMessageA(tb, TB_SETBUTTONINFOA, command, reinterpret_cast<LPARAM>(&info));
        RECT rc;
        ::SendMessageA(tb, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc));
        HWND box = ::CreateWindowExA(0, "COMBOBOX", "",
                                     WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS |
                                         CBS_AUTOHSCROLL | style,
                                     rc.left, rc.top, width, rc.bottom - rc.top + drop, tb,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), m_instance, nullptr);
        // The owner-drawn line-style box gets no font.
        if (box != nullptr && font != nullptr)
            ::SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return box;
    };
    // The font names include Chinese ones: the list is drawn in the Chinese
    // font of the reference boxes, whose character set has their glyphs
    // (the stock font's has none, and shows them as boxes).
    m_fontName = place(147, 32835, 128, 308, CBS_SORT, m_refFont, 5420);
    // Control ids 5420 and 5421 are also the command ids that OnFontBoxChosen runs. The sizes are
    // plain digits, so the stock font shows them.
    m_fontSize = place(147, 32836, 64, 308, 0, stock, 5421);
    m_rowRef = place(147, 32935, 128, 208, 0, m_refFont, 5423);
    m_colRef = place(147, 32937, 128, 208, 0, m_refFont, 5424);
    // Owner-drawn with fixed heights. Their measuring and drawing messages carry control id 5422
    // and reach the frame through ToolbarForward, where WM_MEASUREITEM and WM_DRAWITEM answer
    // them.
    m_lineStyle = place(151, 32885, 128, 208, CBS_OWNERDRAWFIXED, nullptr, 5422);
    if (m_fontName == nullptr || m_fontSize == nullptr || m_rowRef == nullptr || m_colRef == nullptr ||
        m_lineStyle == nullptr)
        return false;
    // DEFAULT_CHARSET with an empty face name enumerates every face in every character set, which
    // is why AddFontFace filters duplicates. CBS_SORT keeps the list alphabetical.
    HDC boxDc = ::GetDC(m_fontName);
    LOGFONTA any = {};
    any.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(boxDc, &any, AddFontFace, reinterpret_cast<LPARAM>(m_fontName), 0);
    ::ReleaseDC(m_fontName, boxDc);
    // The sizes keep FontSizeBoxEntries' order, since this box has no CBS_SORT.
    for (const char* size : FontSizeBoxEntries())
        ::SendMessageA(m_fontSize, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
    // The entry order matters: the selected index 0 to 2 is what WM_COMMAND passes to
    // SetRowRefFlags (the column box likewise to SetColumnRefFlags).
    for (const char* text : {"插行无任何参照", "参照上行格式", "参照下行格式"})
        ::SendMessageA(m_rowRef, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    for (const char* text : {"插列无任何参照", "参照左列格式", "参照右列格式"})
        ::SendMessageA(m_colRef, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // The strings are never shown, because the box is owner drawn. The item data i is the style
    // index that DrawLineItem and LineStyleIndex read.
    for (int i = 0; i < kLineStyleCount; ++i) {
        char text[2] = {static_cast<char>('0' + i), 0};
        const LRESULT at = ::SendMessageA(m_lineStyle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ::SendMessageA(m_lineStyle, CB_SETITEMDATA, static_cast<WPARAM>(at), i);
    }
    ::SendMessageA(m_lineStyle, CB_SETCURSEL, 0, 0);
    // Both reference boxes start on their first entry.
    SelectFirstInsertReferences();
    // Every toolbar, boxes in place, into a dockable bar window.
    m_dock.Attach(m_hwnd, m_instance, [this] { LayOut(); });
    // A bar the dock manager refuses fails the whole creation. LayOut is called back whenever the
    // docked arrangement changes.
    for (const Bar& b : m_bars)
        if (!m_dock.AddBar(b.resource, b.hwnd, b.row))
            return false;
    return true;
}

// The status bar takes the bottom first. The dock manager then places the visible bars inside what
// is left and returns the remainder, which becomes the MDI client's rectangle.
void CMainFrame::LayOut()
{
    if (m_hwnd == nullptr)
        return;
    RECT rc;
    ::GetClientRect(m_hwnd, &rc);
    int bottom = rc.bottom;
    if (m_status != nullptr) {
        ::ShowWindow(m_status, m_showStatus ? SW_SHOWNA : SW_HIDE);
        if (m_showStatus) {
            ::SendMessageA(m_status, WM_SIZE, 0, 0);
            RECT sr;
            ::GetWindowRect(m_status, &sr);
            bottom -= sr.bottom - sr.top;
            const int width = rc.right;
            // Three 48-pixel parts on the right hold the Caps, Num and Scroll indicators that
            // OnIdle writes. At a width of 1024 the parts end at 880, 928 and 976, and -1 runs to
            // the edge.
            int parts[4] = {width - 3 * 48, width - 2 * 48, width - 48, -1};
            ::SendMessageA(m_status, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(parts));
        }
    }
    // The docked toolbars take their rows along the sides; the documents get
    // what is left.
    m_dock.ShowBars(m_showToolbars);
    // Clamped so a window shorter than its status bar gives an empty area, not a negative one.
    RECT area = {0, 0, rc.right, std::max<LONG>(0, bottom)};
    const RECT rest = m_dock.Arrange(area);
    if (m_mdiClient != nullptr)
        ::MoveWindow(m_mdiClient, rest.left, rest.top, std::max<LONG>(0, rest.right - rest.left),
                     std::max<LONG>(0, rest.bottom - rest.top), TRUE);
}

// Writes to part 0, the wide message part.
void CMainFrame::ShowStatusText(const CString& text)
{
    if (m_status != nullptr)
        ::SendMessageA(m_status, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        CLIENTCREATESTRUCT ccs = {};
        // Submenu 8 of the document menu is the window menu where the MDI client lists documents;
        // UpdateMenu hands over the same one. Child ids start at kFirstMdiChild, which is why
        // WM_INITMENUPOPUP skips ids from there upward.
        ccs.hWindowMenu = ::GetSubMenu(m_menuDoc, 8);
        ccs.idFirstChild = kFirstMdiChild;
        m_mdiClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                        WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0,
                                        m_hwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kMdiClientId)),
                                        m_instance, &ccs);
        // Returning -1 from WM_CREATE makes CreateWindowExA fail, so LoadFrame returns FALSE.
        if (m_mdiClient == nullptr || !CreateBars())
            return -1;
        ::SetWindowSubclass(m_mdiClient, DrawFrontDocument, 1, 0);
        LayOut();
        return 0;
    }
    // Handled without DefFrameProcA, whose WM_SIZE would stretch the MDI client over the whole
    // client area, toolbars and status bar included.
    case WM_SIZE:
        LayOut();
        return 0;
    // Falls through to DefFrameProcA after the floating bars are raised or lowered.
    case WM_ACTIVATEAPP:
        // The floating toolbars are owned by the frame and stay above it.
        m_dock.RaiseFloating(wParam != FALSE);
        break;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        HWND from = reinterpret_cast<HWND>(lParam);
        // Only CBN_SELENDOK, the final choice, applies a font name or size; moving through the
        // open list does not. All other notifications from these boxes are swallowed.
        if (from != nullptr && (from == m_fontName || from == m_fontSize)) {
            if (code == CBN_SELENDOK)
                OnFontBoxChosen(from, from == m_fontName);
            return 0;
        }
        if (from != nullptr && (from == m_rowRef || from == m_colRef)) {
            // The chosen reference goes to the active view's grid.
            CChildFrame* child = ActiveChild();
            // A reference choice is passed on only when a document is active. CB_ERR (-1) means no
            // selection and is ignored.
            if (code == CBN_SELCHANGE && child != nullptr) {
                const SHORT index = static_cast<SHORT>(::SendMessageA(from, CB_GETCURSEL, 0, 0));
                if (index >= 0) {
                    if (from == m_rowRef)
                        child->View().SetRowRefFlags(index);
                    else
                        child->View().SetColumnRefFlags(index);
                }
            }
            return 0;
        }
        if (from != nullptr && from == m_lineStyle)
            return 0;   // the line style serves later commands
        // Menu, accelerator and toolbar commands end up here; whatever OnCommand declines goes to
        // DefFrameProcA.
        if (OnCommand(id))
            return 0;
        break;
    }
    // Enabling is recomputed each time a pop-up opens. Sub-menus (-1), separators (0), the window
    // menu's document entries and the recent-file entries are left as they are, so the grey
    // placeholder keeps its state. Check marks come from the command table, except for the toolbar
    // and status-bar toggles.
    case WM_INITMENUPOPUP: {
        HMENU menu = reinterpret_cast<HMENU>(wParam);
        const int n = ::GetMenuItemCount(menu);
        for (int i = 0; i < n; ++i) {
            const UINT id = ::GetMenuItemID(menu, i);
            if (id == static_cast<UINT>(-1) || id == 0 || id >= kFirstMdiChild)
                continue;
            if (id >= kFileMruFirst && id <= kFileMruLast)
                continue;
            ::EnableMenuItem(menu, i, MF_BYPOSITION | (IsCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
            CCmdState state;
            if (TableCommandState(id, state))
                ::CheckMenuItem(menu, i, MF_BYPOSITION | (state.checked ? MF_CHECKED : MF_UNCHECKED));
            if (id == kViewToolbar || id == kViewStatusBar) {
                const bool on = id == kViewToolbar ? m_showToolbars : m_showStatus;
                ::CheckMenuItem(menu, i, MF_BYPOSITION | (on ? MF_CHECKED : MF_UNCHECKED));
            }
        }
        return 0;
    }
    case WM_MENUSELECT: {
        const UINT id = LOWORD(wParam);
        const UINT flags = HIWORD(wParam);
        // Flags of 0xFFFF with no menu handle mean the menu was closed, so the idle text returns.
        // For a command item the status bar shows the part of its resource string before the '\n'.
        // Pop-ups and separators leave the text unchanged.
        if (flags == 0xFFFF && lParam == 0) {
            ShowStatusText(LoadResourceString(0xE001));
        } else if ((flags & MF_POPUP) == 0 && (flags & MF_SEPARATOR) == 0) {
            CString text = LoadResourceString(id);
            const int nl = text.Find('\n');
            ShowStatusText(nl >= 0 ? text.Left(nl) : text);
        }
        return 0;
    }
    case WM_MEASUREITEM: {
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Id 5422 is the line-style box; its list items and selection field are all 20 pixels
        // high.
        if (mi != nullptr && mi->CtlID == 5422) {
            mi->itemHeight = 20;
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM: {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (di != nullptr && di->CtlID == 5422) {
            // Items are drawn in the colour last given to SetLineColor.
            DrawLineItem(di, m_lineColor);
            return TRUE;
        }
        break;
    }
    // Tool-tip and toolbar notifications; everything else in OnNotify is ignored and 0 is
    // returned.
    case WM_NOTIFY:
        OnNotify(reinterpret_cast<NMHDR*>(lParam));
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_COPYDATA: {
        auto* data = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        // Only a request with the expected tag, a data pointer and at most 0x10000 (65536) bytes
        // is parsed. The sender receives 1 when at least one file was opened, else 0.
        if (data == nullptr || data->dwData != 0x4B56 || data->lpData == nullptr ||
            data->cbData > 0x10000)
            return 0;
        const std::vector<CString> paths =
            ParseOpenRequest(static_cast<const char*>(data->lpData), static_cast<int>(data->cbData));
        bool any = false;
        for (const CString& p : paths)
            any = OpenDocument(p) != nullptr || any;
        return any ? 1 : 0;
    }
    case WM_CLOSE:
        // A document that refuses to close keeps the whole frame open.
        if (!CloseAll())
            return 0;
        ::DestroyWindow(m_hwnd);
        return 0;
    case WM_DESTROY:
        // The recent list is written before the quit message ends the loop.
        SaveRecentFiles();
        ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    // Passing the client lets DefFrameProcA do its MDI work, such as menu commands for the
    // documents and the maximised child's system menu.
    return ::DefFrameProcA(m_hwnd, m_mdiClient, message, wParam, lParam);
}

void CMainFrame::OnNotify(NMHDR* hdr)
{
    if (hdr == nullptr)
        return;
    // For toolbar tips idFrom is the button's command id. Its resource string holds the status
    // text, a '\n', and then the tip, so "Opens a file\nOpen" gives the tip "Open" and the status
    // "Opens a file". Without a '\n' the whole string serves as both. The buffer is static because
    // the tooltip reads it after this returns, and it holds at most 255 characters.
    if (hdr->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(hdr);
        static char tip[256];
        CString text = LoadResourceString(static_cast<UINT>(hdr->idFrom));
        const int nl = text.Find('\n');
        if (nl >= 0)
            text = text.Mid(nl + 1);
        std::strncpy(tip, text.GetString(), sizeof(tip) - 1);
        tip[sizeof(tip) - 1] = '\0';
        info->lpszText = tip;
        // The fly-by text of the button under the pointer.
        CString status = LoadResourceString(static_cast<UINT>(hdr->idFrom));
        const int cut = status.Find('\n');
        ShowStatusText(cut >= 0 ? status.Left(cut) : status);
        return;
    }
    // Leaving a button restores the idle text; entering one shows the status part of its string.
    if (hdr->code == TBN_HOTITEMCHANGE) {
        auto* hot = reinterpret_cast<NMTBHOTITEM*>(hdr);
        if ((hot->dwFlags & HICF_LEAVING) != 0) {
            ShowStatusText(LoadResourceString(0xE001));
        } else {
            CString status = LoadResourceString(static_cast<UINT>(hot->idNew));
            const int cut = status.Find('\n');
            ShowStatusText(cut >= 0 ? status.Left(cut) : status);
        }
        return;
    }
    // Only the drop-down button 32959 has a menu. A fresh copy of menu 129 is loaded, and the
    // first pop-up inside its fifth pop-up is shown under the button with its items enabled like
    // the frame's commands.
    if (hdr->code == TBN_DROPDOWN) {
        auto* tb = reinterpret_cast<NMTOOLBARA*>(hdr);
        if (tb->iItem != 32959)
            return;
        HMENU menu = ::LoadMenuA(m_instance, MAKEINTRESOURCEA(129));
        HMENU formula = menu != nullptr ? ::GetSubMenu(menu, 4) : nullptr;
        HMENU common = formula != nullptr ? ::GetSubMenu(formula, 0) : nullptr;
        if (common != nullptr) {
            RECT rc;
            ::SendMessageA(hdr->hwndFrom, TB_GETRECT, tb->iItem, reinterpret_cast<LPARAM>(&rc));
            POINT pt = {rc.left, rc.bottom};
            ::ClientToScreen(hdr->hwndFrom, &pt);
            const int n = ::GetMenuItemCount(common);
            for (int i = 0; i < n; ++i) {
                const UINT id = ::GetMenuItemID(common, i);
                if (id != static_cast<UINT>(-1) && id != 0)
                    ::EnableMenuItem(common, i, MF_BYPOSITION | (IsCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
            }
            ::TrackPopupMenu(common, TPM_LEFTALIGN | TPM_TOPALIGN, pt.x, pt.y, 0, m_hwnd, nullptr);
        }
        // TrackPopupMenu returns only after the menu closes, so the copy can be destroyed here.
        if (menu != nullptr)
            ::DestroyMenu(menu);
    }
}

// The box handle is not needed. The box's control id is also the command run, and OnCommand runs
// it only while IsCommandEnabled allows it.
void CMainFrame::OnFontBoxChosen(HWND box, bool name)
{
    (void)box;
    // The editing commands set the chosen entry on the selected cells.
    OnCommand(name ? 5420 : 5421);
}

void CMainFrame::OnDropFiles(HDROP drop)
{
    // 0xFFFFFFFF asks for the number of dropped files.
    const UINT n = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
        char path[MAX_PATH * 2] = {0};
        // One byte is kept back, so the zeroed buffer always ends in a terminator. A file that is
        // already open is only brought to the front by OpenDocument.
        if (::DragQueryFileA(drop, i, path, sizeof(path) - 1) > 0)
            OpenDocument(CString(path));
    }
    ::DragFinish(drop);
    ::SetForegroundWindow(m_hwnd);
}

// nullptr when no document is active, or when the active MDI window is not a CChildFrame.
CChildFrame* CMainFrame::ActiveChild() const
{
    if (m_mdiClient == nullptr)
        return nullptr;
    HWND active = reinterpret_cast<HWND>(::SendMessageA(m_mdiClient, WM_MDIGETACTIVE, 0, 0));
    return CChildFrame::FromHwnd(active);
}

CKivoSheetDesignerView* CMainFrame::ActiveView() const
{
    CChildFrame* child = ActiveChild();
    return child != nullptr ? &child->View() : nullptr;
}

// The document menu is used whenever the client has an active child, even one that is not a
// CChildFrame. The menu is swapped only when it differs from the current one, and it brings the
// window menu with it so the client can list the documents.
void CMainFrame::UpdateMenu()
{
    if (m_hwnd == nullptr || m_mdiClient == nullptr)
        return;
    const bool doc = ActiveChild() != nullptr ||
                     ::SendMessageA(m_mdiClient, WM_MDIGETACTIVE, 0, 0) != 0;
    HMENU want = doc ? m_menuDoc : m_menuNoDoc;
    if (::GetMenu(m_hwnd) != want) {
        ::SendMessageA(m_mdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(want),
                       reinterpret_cast<LPARAM>(doc ? ::GetSubMenu(m_menuDoc, 8) : nullptr));
        ::DrawMenuBar(m_hwnd);
    }
}

// Each new document gets the next number for its name from NextDocumentNumber.
CChildFrame* CMainFrame::NewDocument()
{
    CChildFrame* child = CChildFrame::Create(this);
    if (child == nullptr)
        return nullptr;
    child->Doc().OnNewDocument(NextDocumentNumber());
    UpdateMenu();
    return child;
}

// Walks the MDI client's windows, comparing file identity through IsSameFile rather than path
// text. except lets a document leave itself out, for example when checking a Save As target. An
// empty path never matches, so untitled documents are never found.
CChildFrame* CMainFrame::DocumentShowing(const CString& path, const CKivoSheetDesignerDoc* except) const
{
    if (m_mdiClient == nullptr || path.IsEmpty())
        return nullptr;
    for (HWND w = ::GetWindow(m_mdiClient, GW_CHILD); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        CChildFrame* c = CChildFrame::FromHwnd(w);
        if (c != nullptr && &c->Doc() != except && IsSameFile(c->Doc().GetPathName(), path))
            return c;
    }
    return nullptr;
}

CChildFrame* CMainFrame::ActivateDocumentShowing(const CString& path)
{
    CChildFrame* c = DocumentShowing(path);
    if (c == nullptr)
        return nullptr;
    // A minimised document is restored before being activated, so it comes up at a visible size.
    if (::IsIconic(c->Hwnd()))
        ::SendMessageA(m_mdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(c->Hwnd()), 0);
    ::SendMessageA(m_mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c->Hwnd()), 0);
    return c;
}

CChildFrame* CMainFrame::OpenDocument(const CString& path)
{
    // A document already open on the same file (however the path is spelt)
    // is shown instead: two windows on one file would each write over the
    // other's saved edits.
    if (CChildFrame* open = ActivateDocumentShowing(path))
        return open;
    CChildFrame* child = CChildFrame::Create(this);
    if (child == nullptr)
        return nullptr;
    // A file that does not load leaves no window; the frame menu is then brought back in line with
    // what remains.
    if (!child->Doc().OnOpenDocument(path)) {
        // Not a document: no window and no recent entry, so no later save can
        // write an empty sheet over the file.
        ::SendMessageA(m_mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child->Hwnd()), 0);
        UpdateMenu();
        return nullptr;
    }
    // Only a successful open enters the recent list, and the list is written to the registry at
    // once.
    m_recent.Add(path);
    RebuildRecentMenu();
    SaveRecentFiles();
    UpdateMenu();
    return child;
}

// Each round starts again from the client's first window, since destroying one changes the list.
// Windows that are not documents are stepped over. Each document is activated before it is asked,
// and the first refusal stops the loop with the remaining documents still open. It returns true
// once no document remains.
bool CMainFrame::CloseAll()
{
    for (;;) {
        HWND w = ::GetWindow(m_mdiClient, GW_CHILD);
        while (w != nullptr && CChildFrame::FromHwnd(w) == nullptr)
            w = ::GetWindow(w, GW_HWNDNEXT);
        if (w == nullptr)
            return true;
        CChildFrame* c = CChildFrame::FromHwnd(w);
        ::SendMessageA(m_mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(w), 0);
        if (!c->CanClose())
            return false;
        ::SendMessageA(m_mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(w), 0);
    }
}

// False when no document is active or the command table does not know the id. The const_cast is
// there because Update takes a non-const UI from this const method.
bool CMainFrame::TableCommandState(UINT id, CCmdState& state) const
{
    CChildFrame* child = ActiveChild();
    if (child == nullptr || !CDesignerCommands::Instance().Has(id))
        return false;
    CDesignerContext ctx{child->View(), const_cast<CWin32Ui&>(m_ui), &child->Doc()};
    return CDesignerCommands::Instance().Update(id, ctx, state);
}

BOOL CMainFrame::IsCommandEnabled(UINT id) const
{
    // The command table's handlers come first: they work on the active
    // document's sheet.
    CCmdState state;
    if (TableCommandState(id, state))
        return state.enabled;
    const bool doc = ActiveChild() != nullptr;
    // These frame commands work without a document. The recent-file default enables an entry only
    // within the list's current count: with 2 files, kFileMruFirst and the next id are on, and the
    // third is grey.
    switch (id) {
    case kFileNew:
    case kFileOpen:
    case kFilePrintSetup:
    case kAppAbout:
    case kAppExit:
    case kViewToolbar:
    case kViewStatusBar:
        return TRUE;
    // Save, the clipboard and "运行模板" are the command table's (the view's
    // own commands); without a document they are greyed like every command
    // nobody handles.
    case kFileClose:
    case kFileSaveAs:
    case kNextPane:
    case kPrevPane:
    case 57649:
    case 57650:
    case 57651:
        return doc;
    default:
        return id >= kFileMruFirst && id <= kFileMruLast && static_cast<int>(id - kFileMruFirst) < m_recent.GetCount();
    }
}

// Order: disabled commands stop at once. Commands from the table run on the active document. Any
// other command first makes the view forget its selection state, then the frame's own switch and
// finally the recent-file entries are tried. FALSE sends the command on to DefFrameProcA.
BOOL CMainFrame::OnCommand(UINT id)
{
    if (!IsCommandEnabled(id))
        return id >= kFirstMdiChild;   // the window menu's own entries go to the MDI client
    CChildFrame* child = ActiveChild();
    if (child != nullptr && CDesignerCommands::Instance().Has(id)) {
        CDesignerContext ctx{child->View(), m_ui, &child->Doc()};
        CDesignerCommands::Instance().Run(id, ctx);
        return TRUE;
    }
    if (child != nullptr)
        child->View().ForgetSelectionState();
    switch (id) {
    case kFileNew:
        NewDocument();
        return TRUE;
    case kFileOpen: {
        const CString path = m_ui.AskOpenPath();
        if (!path.IsEmpty())
            OpenDocument(path);
        return TRUE;
    }
    // child is never null here, because IsCommandEnabled enables Close only with an active
    // document.
    case kFileClose:
        ::SendMessageA(child->Hwnd(), WM_CLOSE, 0, 0);
        return TRUE;
    case kFileSaveAs:
        child->Control().GridSetFocus();
        // Only a completed Save As adds the new path to the recent list; the registry copy is
        // written when the frame is destroyed.
        if (child->Doc().DoSaveAs()) {
            m_recent.Add(child->Doc().GetPathName());
            RebuildRecentMenu();
        }
        return TRUE;
    case kFilePrintSetup: {
        PRINTDLGA pd = {};
        pd.lStructSize = sizeof(pd);
        pd.hwndOwner = m_hwnd;
        pd.Flags = PD_PRINTSETUP;
        // The chosen printer's settings are freed, not kept, so this dialog changes nothing later.
        if (::PrintDlgA(&pd)) {
            if (pd.hDevMode != nullptr)
                ::GlobalFree(pd.hDevMode);
            if (pd.hDevNames != nullptr)
                ::GlobalFree(pd.hDevNames);
        }
        return TRUE;
    }
    case kAppAbout:
        ::DialogBoxParamA(m_instance, MAKEINTRESOURCEA(100), m_hwnd, AboutProc, 0);
        return TRUE;
    case kAppExit:
        ::SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
        return TRUE;
    case kViewToolbar:
        // The toggles only flip the flags and re-run the layout. WM_INITMENUPOPUP shows their
        // check marks from the same flags.
        m_showToolbars = !m_showToolbars;
        LayOut();
        return TRUE;
    case kViewStatusBar:
        m_showStatus = !m_showStatus;
        LayOut();
        return TRUE;
    case kNextPane:
    case kPrevPane:
        ::SendMessageA(m_mdiClient, WM_MDINEXT, 0, id == kPrevPane ? 1 : 0);
        return TRUE;
    case 57649:
        ::SendMessageA(m_mdiClient, WM_MDIICONARRANGE, 0, 0);
        return TRUE;
    case 57650:
        ::SendMessageA(m_mdiClient, WM_MDICASCADE, 0, 0);
        return TRUE;
    case 57651:
        ::SendMessageA(m_mdiClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
        return TRUE;
    default:
        break;
    }
    if (id >= kFileMruFirst && id <= kFileMruLast) {
        const int index = static_cast<int>(id - kFileMruFirst);
        const CString path = m_recent[index];
        // An entry whose file no longer opens is removed from the list and the menu.
        if (OpenDocument(path) == nullptr) {
            m_recent.Remove(index);
            RebuildRecentMenu();
        }
        return TRUE;
    }
    return FALSE;
}

// Runs when the message queue is idle. A toolbar message is sent only when a button's enabled or
// checked state actually changed. The boxes follow whether a document is active, and status parts
// 1 to 3 show the lock-key texts.
void CMainFrame::OnIdle()
{
    for (const Bar& b : m_bars) {
        const int n = static_cast<int>(::SendMessageA(b.hwnd, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            TBBUTTON button = {};
            if (!::SendMessageA(b.hwnd, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)) ||
                (button.fsStyle & BTNS_SEP) != 0)
                continue;
            const BOOL on = IsCommandEnabled(static_cast<UINT>(button.idCommand));
            const BOOL was = (button.fsState & TBSTATE_ENABLED) != 0;
            if (on != was)
                ::SendMessageA(b.hwnd, TB_ENABLEBUTTON, button.idCommand, MAKELONG(on, 0));
            CCmdState state;
            // Check marks come only from the command table; commands outside it are shown
            // unchecked.
            const BOOL checked = TableCommandState(static_cast<UINT>(button.idCommand), state) && state.checked;
            if (checked != ((button.fsState & TBSTATE_CHECKED) != 0))
                ::SendMessageA(b.hwnd, TB_CHECKBUTTON, button.idCommand, MAKELONG(checked, 0));
        }
    }
    const bool doc = ActiveChild() != nullptr;
    for (HWND box : {m_fontName, m_fontSize, m_lineStyle, m_rowRef, m_colRef})
        if (box != nullptr && (::IsWindowEnabled(box) != FALSE) != doc)
            ::EnableWindow(box, doc);
    if (m_status != nullptr) {
        const struct {
            int part, vk;
            UINT text;
        } keys[] = {{1, VK_CAPITAL, 0xE002}, {2, VK_NUMLOCK, 0xE003}, {3, VK_SCROLL, 0xE004}};
        for (const auto& k : keys) {
            // The low bit of GetKeyState is the key's toggle state. Empty text clears the part
            // while the lock is off.
            const CString text = (::GetKeyState(k.vk) & 1) != 0 ? LoadResourceString(k.text) : CString();
            ::SendMessageA(m_status, SB_SETTEXTA, k.part, reinterpret_cast<LPARAM>(text.GetString()));
        }
    }
}

// For keyboard messages only, in this order: the active document's grid control, then the MDI
// system keys for the documents, then the frame's accelerators. TRUE means the message was
// consumed and must not be dispatched.
BOOL CMainFrame::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
        CChildFrame* child = ActiveChild();
        if (child != nullptr && child->Control().PreTranslateMessage(msg))
            return TRUE;
        if (m_mdiClient != nullptr && ::TranslateMDISysAccel(m_mdiClient, msg))
            return TRUE;
        if (m_accel != nullptr && ::TranslateAcceleratorA(m_hwnd, m_accel, msg))
            return TRUE;
    }
    return FALSE;
}

// A name that is not listed leaves the box blank.
void CMainFrame::SelectFontName(const CString& name)
{
    SelectExact(m_fontName, name);
}

void CMainFrame::SelectFontSize(const CString& size)
{
    SelectExact(m_fontSize, size);
}

void CMainFrame::SelectFirstInsertReferences()
{
    if (m_rowRef != nullptr)
        ::SendMessageA(m_rowRef, CB_SETCURSEL, 0, 0);
    if (m_colRef != nullptr)
        ::SendMessageA(m_colRef, CB_SETCURSEL, 0, 0);
}

namespace {

// The recent list is stored under HKEY_CURRENT_USER, one value per slot, named by
// CRecentFileList::ValueName.
const char kRecentKey[] = "Software\\Local AppWizard-Generated Applications\\KivoDesigner\\Recent File List";

}  // namespace

void CMainFrame::LoadRecentFiles()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kRecentKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    std::vector<CString> paths;
    // Up to GetSize slots are read. Missing values, values that are not strings and empty strings
    // are skipped, and the terminator is written by hand in case the stored value lacks one.
    for (int i = 0; i < m_recent.GetSize(); ++i) {
        char value[MAX_PATH * 2] = {0};
        DWORD size = sizeof(value) - 1, type = 0;
        if (::RegQueryValueExA(key, CRecentFileList::ValueName(i), nullptr, &type, reinterpret_cast<BYTE*>(value),
                               &size) == ERROR_SUCCESS &&
            type == REG_SZ && size > 0 && size < sizeof(value)) {
            value[size] = '\0';
            if (value[0] != '\0')
                paths.push_back(CString(value));
        }
    }
    ::RegCloseKey(key);
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        m_recent.Add(*it);
}

// Slots up to the current count are written, with the terminator included in the length. The rest,
// up to GetSize, are deleted, so a shorter list leaves no stale values behind.
void CMainFrame::SaveRecentFiles()
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kRecentKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                          &key, nullptr) != ERROR_SUCCESS)
        return;
    for (int i = 0; i < m_recent.GetSize(); ++i) {
        const CString name = CRecentFileList::ValueName(i);
        if (i < m_recent.GetCount())
            ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(m_recent[i].GetString()),
                             static_cast<DWORD>(m_recent[i].GetLength() + 1));
        else
            ::RegDeleteValueA(key, name);
    }
    ::RegCloseKey(key);
}

// Done for both menus, since either can be on the frame later. A File menu without any recent-file
// id is left alone. Otherwise every recent id is deleted and the entries are inserted where the
// first one stood. With no entries, a grey placeholder keeps kFileMruFirst, so the next rebuild
// finds the place again.
void CMainFrame::RebuildRecentMenu()
{
    for (HMENU menu : {m_menuNoDoc, m_menuDoc}) {
        // The File menu is the pop-up holding the recent entries (or their
        // placeholder), wherever a maximised document's system menu put it.
        HMENU file = PopupHoldingCommand(menu, kFileMruFirst, kFileMruLast);
        if (file == nullptr)
            continue;
        // Find the place: the first recent entry or the placeholder.
        int place = -1;
        const int n = ::GetMenuItemCount(file);
        for (int i = 0; i < n; ++i) {
            const UINT id = ::GetMenuItemID(file, i);
            if (id >= kFileMruFirst && id <= kFileMruLast) {
                place = i;
                break;
            }
        }
        if (place < 0)
            continue;
        for (UINT id = kFileMruFirst; id <= kFileMruLast; ++id)
            ::DeleteMenu(file, id, MF_BYCOMMAND);
        if (m_recent.GetCount() == 0) {
            ::InsertMenuA(file, static_cast<UINT>(place), MF_BYPOSITION | MF_STRING | MF_GRAYED, kFileMruFirst,
                          "Recent File");
            continue;
        }
        for (int i = 0; i < m_recent.GetCount(); ++i)
            ::InsertMenuA(file, static_cast<UINT>(place + i), MF_BYPOSITION | MF_STRING,
                          kFileMruFirst + static_cast<UINT>(i), m_recent.MenuText(i));
    }
    // Redraws the bar so a change to the visible menu shows at once.
    if (m_hwnd != nullptr)
        ::DrawMenuBar(m_hwnd);
}

// ---- Editing commands: the frame's toolbar state ----

int CMainFrame::ToolbarChecked(UINT id) const
{
    // The first bar holding the command decides: 1 for checked, 0 for unchecked, and -1 when no
    // bar has the button.
    for (const Bar& b : m_bars) {
        if (::SendMessageA(b.hwnd, TB_COMMANDTOINDEX, id, 0) < 0)
            continue;
        return ::SendMessageA(b.hwnd, TB_ISBUTTONCHECKED, id, 0) != 0 ? 1 : 0;
    }
    return -1;
}

// Returns the selected entry's item data, which is the style number, or -1 when there is no box or
// no selection.
int CMainFrame::LineStyleIndex() const
{
    if (m_lineStyle == nullptr)
        return -1;
    const LRESULT sel = ::SendMessageA(m_lineStyle, CB_GETCURSEL, 0, 0);
    if (sel == CB_ERR)
        return -1;
    return static_cast<int>(::SendMessageA(m_lineStyle, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
}

void CMainFrame::SetLineColor(COLORREF color)
{
    m_lineColor = color;
    // Invalidating the box redraws its samples in the new colour.
    if (m_lineStyle != nullptr)
        ::InvalidateRect(m_lineStyle, nullptr, TRUE);
}

// Empty when the box is missing or has no selection; the font-size getter below works the same
// way.
CString CMainFrame::ChosenFontName() const
{
    return m_fontName != nullptr ? BoxText(m_fontName) : CString();
}

CString CMainFrame::ChosenFontSize() const
{
    return m_fontSize != nullptr ? BoxText(m_fontSize) : CString();
}
