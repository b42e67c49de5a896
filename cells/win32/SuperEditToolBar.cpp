// The rich-text editor's floating format toolbar. CSuperEditToolBarDlg is the
// small popup (caption "工具栏") holding CSuperEditToolBar: the common toolbar
// control built from the button table of cells/FormatToolBarModel.h, a
// font-name box and a font-size box over the first two places, and two
// colour buttons whose drop-down arrows open the palette popup. Every click goes at once to the
// editor's selection; the editor sends message 1048 on every selection
// change and the buttons and boxes follow.
//
// The window does not take the activation on a click, so the focus stays in
// the editor; after a box selection, a palette choice or a cancelled palette
// the focus goes back to the editor.
#include "cells/win32/FormatWindows.h"

#include "cells/ColourPalette.h"
#include "cells/FormatToolBarModel.h"
#include "cells/RichFormatOps.h"
#include "cells/ToolBarImages.h"

#include <windows.h>
#include <commctrl.h>

#include <vector>

// Declared ahead because the toolbar keeps a pointer back to the popup that holds it as a member.
class CSuperEditToolBarDlg;

// The toolbar control with its two boxes and its colour buttons, a child of
// the popup.
class CSuperEditToolBar {
public:
    // The image list is freed only here: TB_SETIMAGELIST hands it to the toolbar control, but the
    // common control does not destroy it. Because this object is a member of the popup, this runs
    // after the popup's destructor body has destroyed any windows still alive.
    ~CSuperEditToolBar()
    {
        if (m_images != nullptr)
            ImageList_Destroy(m_images);
    }

    // Builds the toolbar, its boxes and colour buttons in the popup; its size
    // in size.
    bool Create(CSuperEditToolBarDlg* pDlg, HWND parent, SIZE& size);
    HWND Hwnd() const { return m_toolbar; }
    HWND FaceBox() const { return m_faceBox; }
    HWND SizeBox() const { return m_sizeBox; }
    int FaceWidth() const { return m_nFaceWidth; }

    // The buttons and boxes follow the selection's formats.
    void Update(const RichCharFormat& cf, const RichParaFormat& pf);
    // A colour button's current colour, shown in its image.
    void SetButtonColor(UINT id, COLORREF colour);
    COLORREF GetButtonColor(UINT id) const;
    // A box's list is open (the focus goes back to the editor when it closes).
    bool BoxDropped() const
    {
        // CB_GETDROPPEDSTATE is nonzero while a box's list is shown. The popup holds back
        // ReturnFocus while the user is still moving through an open list.
        return ::SendMessageA(m_faceBox, CB_GETDROPPEDSTATE, 0, 0) != 0 ||
               ::SendMessageA(m_sizeBox, CB_GETDROPPEDSTATE, 0, 0) != 0;
    }
    // Reads every entry of a box in its current order. The face box is sorted, so this order is
    // the only way to map a selection index back to a face name.
    static std::vector<CString> BoxEntries(HWND box);

private:
    // One per colour button: its command id, the marker colour passed to Retint for its image, and
    // the colour applied when its main part is clicked.
    struct ColourButton {
        UINT id;
        COLORREF marker;
        COLORREF colour;
    };

    static LRESULT CALLBACK ToolBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void FillFaces();
    void InstallImages();
    void ShowStrip();

    CSuperEditToolBarDlg* m_pDlg = nullptr;   // the popup holding the toolbar
    HWND m_toolbar = nullptr;
    HWND m_faceBox = nullptr;
    HWND m_sizeBox = nullptr;
    // The toolbar control's own window procedure. ToolBarProc replaces it and calls it for every
    // message.
    WNDPROC m_toolbarProc = nullptr;
    HIMAGELIST m_images = nullptr;
    // The images as loaded. Each retint starts again from these marker colours rather than from an
    // earlier tint.
    toolbarimages::Strip m_unpainted;
    // The images with the current button colours. ShowStrip converts these into the image list.
    toolbarimages::Strip m_current;
    std::vector<ColourButton> m_colours;
    // The widest face name measured in FillFaces, used as the face list's dropped width.
    int m_nFaceWidth = 0;
};

// The popup: it takes the toolbar's commands and the editor's messages and
// opens the palette of an armed colour button.
class CSuperEditToolBarDlg {
public:
    CSuperEditToolBarDlg(CFormatToolBarSite* pSite) : m_pSite(pSite) {}
    // The user data is cleared first so that the messages of the destruction bypass Handle and
    // WM_NCDESTROY leaves the object alone. Destroying the popup also destroys its child toolbar
    // and boxes, and any palette it owns.
    ~CSuperEditToolBarDlg()
    {
        if (m_hwnd != nullptr && ::IsWindow(m_hwnd)) {
            ::SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, 0);
            ::DestroyWindow(m_hwnd);
        }
    }

    // Opens the popup with its toolbar. When the toolbar cannot be built it returns false and
    // leaves the popup window for the destructor to destroy.
    bool Create(HWND owner, POINT pos, bool bShow);
    HWND Hwnd() const { return m_hwnd; }

    // Window procedure of the popup class. It finds the object through GWLP_USERDATA, which is set
    // from the creation parameter at WM_NCCREATE.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // The left button came up on the toolbar (client point of the toolbar).
    void OnToolBarMouseUp(POINT client);

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnCommand(UINT id, UINT code, HWND from);

    CFormatToolBarSite* m_pSite;
    HWND m_hwnd = nullptr;
    CSuperEditToolBar m_toolbar;
    // Set by TBN_DROPDOWN and cleared by the next button-up on the toolbar, so a palette opens
    // only for a press and release on the same button.
    bool m_bArmed = false;
    // The colour button whose palette is open or about to open. It is kept after the button-up
    // until the palette ends, and is 0 when there is none.
    UINT m_nArmedId = 0;
};

namespace {

const char kToolBarWndClass[] = "KivoSEToolBarWnd";
// Child id of the toolbar control. OnCommand tells the boxes apart by their window, not by an id.
const UINT kToolBarId = 0xE800;
// Posted to itself when shown and when a palette ended: the bar puts itself
// above its owner once the editor has taken the focus. Wine raises an owner that becomes active without
// its owned windows, which would leave the bar under the grid, its clicks
// going to the cell below.
const UINT kRaiseMsg = WM_APP + 0x126;

// A linear search of the button table: the image index of a command id, or -1 for an id that is
// not in the table.
int ImageOf(UINT id)
{
    for (const formatbar::ButtonEntry& b : formatbar::Buttons()) {
        if (b.id == id)
            return b.image;
    }
    return -1;
}

// Called by EnumFontsA once per enumerated font; lParam carries the vector that collects the
// names.
BOOL CALLBACK AddFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM lParam)
{
    auto* faces = reinterpret_cast<std::vector<std::string>*>(lParam);
    // Names starting with '@' are the vertical-writing variants of faces. They are left out, and
    // so are empty names.
    if (lf->lfFaceName[0] != '\0' && lf->lfFaceName[0] != '@')
        faces->push_back(lf->lfFaceName);
    // Returning TRUE keeps the enumeration going to the last font.
    return TRUE;
}

}  // namespace

// The class is registered once per process. ERROR_CLASS_ALREADY_EXISTS also counts as success, and
// a failed registration leaves the flag false, so the next call tries again.
bool CSuperEditToolBarDlg::Create(HWND owner, POINT pos, bool bShow)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &CSuperEditToolBarDlg::Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kToolBarWndClass;
        registered = ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }
    // The common control classes must be registered before m_toolbar.Create makes the toolbar
    // control.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    // this travels as the creation parameter and is bound by Proc at WM_NCCREATE. The 100 by 40
    // size is provisional; the popup is resized to fit the toolbar below.
    m_hwnd = ::CreateWindowExA(WS_EX_TOOLWINDOW, kToolBarWndClass, "工具栏", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               pos.x, pos.y, 100, 40, owner, nullptr, ::GetModuleHandleA(nullptr), this);
    if (m_hwnd == nullptr)
        return false;

    SIZE size = {};
    // On failure m_hwnd stays set, so the destructor destroys the half-built popup when
    // CreateFormatToolBar drops the object.
    if (!m_toolbar.Create(this, m_hwnd, size))
        return false;

    // The window fits the toolbar.
    RECT frame = {0, 0, size.cx, size.cy};
    ::AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_TOOLWINDOW);
    ::SetWindowPos(m_hwnd, nullptr, pos.x, pos.y, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // SW_SHOWNOACTIVATE shows the popup without taking activation from the editor. The
    // WM_SHOWWINDOW it causes posts kRaiseMsg.
    if (bShow)
        ::ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    return true;
}

// Builds the parts in a fixed order: the toolbar, its image list, its buttons and size, then the
// two boxes over the places the buttons reserve, then their lists, then the colour buttons'
// images. The places are read only after TB_AUTOSIZE, so the boxes line up with the final layout.
bool CSuperEditToolBar::Create(CSuperEditToolBarDlg* pDlg, HWND parent, SIZE& size)
{
    m_pDlg = pDlg;
    // The face and size boxes lie over the toolbar as its siblings: the
    // toolbar clips them out of its painting, or every repaint of its
    // buttons would wipe them.
    m_toolbar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "KivoSEToolBar",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                                      CCS_NORESIZE | CCS_NOPARENTALIGN,
                                  0, 0, 100, 30, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kToolBarId)),
                                  ::GetModuleHandleA(nullptr), nullptr);
    if (m_toolbar == nullptr)
        return false;
    ::SetWindowLongPtrA(m_toolbar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The user data is set before the procedure is swapped, so ToolBarProc finds the object from
    // its first message. The old procedure is kept for CallWindowProcA.
    m_toolbarProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(m_toolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CSuperEditToolBar::ToolBarProc)));
    ::SendMessageA(m_toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(m_toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(formatbar::kImageSize, formatbar::kImageSize));
    // Runs after TB_SETBITMAPSIZE, so the image list is made at the size the toolbar expects.
    InstallImages();
    ::SendMessageA(m_toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);

    std::vector<TBBUTTON> buttons;
    for (const formatbar::ButtonEntry& b : formatbar::Buttons()) {
        TBBUTTON tb = {};
        tb.idCommand = static_cast<int>(b.id);
        tb.fsState = TBSTATE_ENABLED;
        // Entries with id 0 become plain separators. The font name and size entries become
        // separators whose iBitmap gives their width in pixels, which is the room each box covers.
        if (b.id == 0) {
            tb.fsStyle = TBSTYLE_SEP;
        } else if (b.id == formatbar::ID_FONTNAME || b.id == formatbar::ID_FONTSIZE) {
            tb.fsStyle = TBSTYLE_SEP;     // a place for the box
            tb.iBitmap = b.id == formatbar::ID_FONTNAME ? formatbar::kFontNameWidth : formatbar::kFontSizeWidth;
        } else {
            tb.iBitmap = b.image;
            tb.fsStyle = static_cast<BYTE>(b.check ? TBSTYLE_CHECK : TBSTYLE_BUTTON);
            // TBSTYLE_DROPDOWN together with TBSTYLE_EX_DRAWDDARROWS gives the two colour buttons
            // a separate arrow. The arrow sends TBN_DROPDOWN instead of a command.
            if (b.id == formatbar::ID_TEXTCOLOR || b.id == formatbar::ID_BACKCOLOR)
                tb.fsStyle |= TBSTYLE_DROPDOWN;
        }
        buttons.push_back(tb);
    }
    ::SendMessageA(m_toolbar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessageA(m_toolbar, TB_AUTOSIZE, 0, 0);
    ::SendMessageA(m_toolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
    // If TB_GETMAXSIZE reports no usable size, the toolbar is given 560 by 26 pixels.
    if (size.cx <= 0 || size.cy <= 0) {
        size.cx = 560;
        size.cy = 26;
    }
    ::SetWindowPos(m_toolbar, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    // The two boxes over their places, above the toolbar.
    HFONT font = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    RECT place = {};
    ::SendMessageA(m_toolbar, TB_GETRECT, formatbar::ID_FONTNAME, reinterpret_cast<LPARAM>(&place));
    // The height adds 268 pixels to the place's height, because a drop-down list combo box's
    // window height includes its list. The box is CBS_SORT, so its indices do not follow the
    // enumeration order.
    m_faceBox = ::CreateWindowExA(0, "COMBOBOX", "",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_SORT |
                                      CBS_HASSTRINGS,
                                  place.left, place.top + 1, place.right - place.left, 268 + (place.bottom - place.top),
                                  parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(formatbar::ID_FONTNAME)),
                                  ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(m_toolbar, TB_GETRECT, formatbar::ID_FONTSIZE, reinterpret_cast<LPARAM>(&place));
    // Unsorted, so its indices match formatbar::FontSizes(); OnCommand relies on this to read the
    // chosen size.
    m_sizeBox = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL,
                                  place.left, place.top + 1, place.right - place.left, 268 + (place.bottom - place.top),
                                  parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(formatbar::ID_SIZEBOX)),
                                  ::GetModuleHandleA(nullptr), nullptr);
    // HWND_TOP puts each box above the toolbar among the popup's children. A box that could not be
    // created is skipped.
    for (HWND box : {m_faceBox, m_sizeBox}) {
        if (box != nullptr) {
            ::SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            ::SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    // The faces are filled in before the initial selection. CB_SELECTSTRING picks the first entry
    // that begins with the given name, and selects nothing when no face matches.
    FillFaces();
    ::SendMessageA(m_faceBox, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("宋体"));
    for (const CString& s : formatbar::FontSizes())
        ::SendMessageA(m_sizeBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.GetString()));
    ::SendMessageA(m_sizeBox, CB_SETCURSEL, static_cast<WPARAM>(formatbar::FindExact(formatbar::FontSizes(), "9")), 0);

    // The colour buttons: black text, white background.
    m_colours.push_back({formatbar::ID_TEXTCOLOR, formatbar::kTextMarker, 0});
    // Both entries are added before SetButtonColor, which changes only a button already in
    // m_colours.
    m_colours.push_back({formatbar::ID_BACKCOLOR, formatbar::kBackMarker, 0xFFFFFF});
    SetButtonColor(formatbar::ID_TEXTCOLOR, 0);
    SetButtonColor(formatbar::ID_BACKCOLOR, 0xFFFFFF);

    return true;
}

// m_current starts as a copy of the unpainted strip. If ImageList_Create fails, m_images stays
// NULL, ShowStrip does nothing and the toolbar gets no images.
void CSuperEditToolBar::InstallImages()
{
    m_unpainted = toolbarimages::FormatImages();
    m_current = m_unpainted;
    m_images = ImageList_Create(formatbar::kImageSize, formatbar::kImageSize, ILC_COLOR24 | ILC_MASK,
                                formatbar::kImageCount, 0);
    ShowStrip();
    ::SendMessageA(m_toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images));
}

// Rebuilds the whole image list from m_current on each call, so a colour change replaces every
// image, not just one.
void CSuperEditToolBar::ShowStrip()
{
    if (m_images == nullptr)
        return;
    // The strip as a 32-bit bitmap with the key colour turned into the button
    // face, added masked by that colour.
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = m_current.nWidth;
    // A negative height makes the DIB top-down, so pixel i of the strip lands at out[i] in the
    // same row order.
    bi.bmiHeader.biHeight = -m_current.nHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP bmp = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (bmp == nullptr || bits == nullptr) {
        if (bmp != nullptr)
            ::DeleteObject(bmp);
        return;
    }
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    DWORD* out = static_cast<DWORD*>(bits);
    // A COLORREF is 0x00BBGGRR while a 32-bit DIB pixel is 0x00RRGGBB, so each pixel is swapped
    // into that order.
    for (size_t i = 0; i < m_current.pixels.size(); ++i) {
        COLORREF c = m_current.pixels[i];
        // Key-colour pixels become the face colour and are masked out by ImageList_AddMasked. A
        // real pixel equal to the face has the low bit of its blue byte flipped so it is not
        // masked too: a face of 0x00F0F0F0 gives 0x00F1F0F0.
        if (c == formatbar::kKeyColour)
            c = face;
        else if (c == face)
            c ^= 0x010000;        // a chosen colour equal to the face stays visible
        out[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    // Index -1 removes every image. AddMasked then adds the strip back, split into images of the
    // list's width.
    ImageList_Remove(m_images, -1);
    ImageList_AddMasked(m_images, bmp, face);
    ::DeleteObject(bmp);
}

// An id not in m_colours changes nothing. Otherwise the button's image in m_current is retinted
// from the unpainted strip with its marker and the new colour, and the toolbar is repainted at
// once.
void CSuperEditToolBar::SetButtonColor(UINT id, COLORREF colour)
{
    for (ColourButton& b : m_colours) {
        if (b.id != id)
            continue;
        b.colour = colour;
        toolbarimages::Retint(m_current, m_unpainted, ImageOf(id), b.marker, colour);
        ShowStrip();
        ::RedrawWindow(m_toolbar, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        return;
    }
}

// Returns 0, which is black, for an id that is not a colour button.
COLORREF CSuperEditToolBar::GetButtonColor(UINT id) const
{
    for (const ColourButton& b : m_colours) {
        if (b.id == id)
            return b.colour;
    }
    return 0;
}

// EnumFontsA with no face name gives one font per typeface, and the exact-match check keeps each
// name only once. Each new name is measured with a trailing "0" in ANSI_VAR_FONT, the boxes' font,
// and the widest result is kept.
void CSuperEditToolBar::FillFaces()
{
    std::vector<std::string> faces;
    HDC dc = ::GetDC(nullptr);
    ::EnumFontsA(dc, nullptr, reinterpret_cast<FONTENUMPROCA>(&AddFace), reinterpret_cast<LPARAM>(&faces));
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(ANSI_VAR_FONT));
    for (const std::string& face : faces) {
        if (::SendMessageA(m_faceBox, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(face.c_str())) != CB_ERR)
            continue;
        ::SendMessageA(m_faceBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
        const std::string measured = face + "0";
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, measured.c_str(), static_cast<int>(measured.size()), &size);
        m_nFaceWidth = size.cx > m_nFaceWidth ? size.cx : m_nFaceWidth;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
}

// Each buffer has room for the terminator. A failed length read, which is negative, leaves a
// one-character buffer and an empty entry.
std::vector<CString> CSuperEditToolBar::BoxEntries(HWND box)
{
    std::vector<CString> entries;
    const LRESULT n = ::SendMessageA(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        const LRESULT len = ::SendMessageA(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::string text(len > 0 ? static_cast<size_t>(len) + 1 : 1, '\0');
        ::SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
        entries.push_back(text.c_str());
    }
    return entries;
}

// UpdateFromFormats decides the button states and whether each box follows. The selection is set
// only when BoxSelection returns a different index. CB_SETCURSEL sends no CBN_SELCHANGE, so
// following the editor never sends a format back to it.
void CSuperEditToolBar::Update(const RichCharFormat& cf, const RichParaFormat& pf)
{
    const formatbar::ToolBarUpdate u = formatbar::UpdateFromFormats(cf, pf);
    for (const formatbar::ButtonState& b : u.buttons)
        ::SendMessageA(m_toolbar, TB_SETSTATE, b.id, MAKELPARAM(b.state, 0));
    if (u.bFace) {
        const int current = static_cast<int>(::SendMessageA(m_faceBox, CB_GETCURSEL, 0, 0));
        const int sel = formatbar::BoxSelection(BoxEntries(m_faceBox), u.strFace, current);
        if (sel != current)
            ::SendMessageA(m_faceBox, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
    }
    if (u.bSize) {
        const int current = static_cast<int>(::SendMessageA(m_sizeBox, CB_GETCURSEL, 0, 0));
        const int sel = formatbar::BoxSelection(formatbar::FontSizes(), u.strSize, current);
        if (sel != current)
            ::SendMessageA(m_sizeBox, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
    }
}

// Commands come from three senders, told apart here: the face box, the size box, and the toolbar
// buttons by id.
void CSuperEditToolBarDlg::OnCommand(UINT id, UINT code, HWND from)
{
    CRichFormatOps& ops = m_pSite->FormatOps();
    const HWND faceBox = m_toolbar.FaceBox();
    const HWND sizeBox = m_toolbar.SizeBox();
    if (from == faceBox && from != nullptr) {
        // Opening the face list widens it to the widest face name plus a vertical scroll bar.
        if (code == CBN_DROPDOWN) {
            ::SendMessageA(faceBox, CB_SETDROPPEDWIDTH,
                           static_cast<WPARAM>(m_toolbar.FaceWidth() + ::GetSystemMetrics(SM_CXVSCROLL)), 0);
        } else if (code == CBN_SELCHANGE) {
            // The face is read by index from the sorted box and passed by address in a sent
            // message. SendMessageA returns only after Handle has used it.
            const std::vector<CString> entries = CSuperEditToolBar::BoxEntries(faceBox);
            const LRESULT sel = ::SendMessageA(faceBox, CB_GETCURSEL, 0, 0);
            const CString face = sel >= 0 && static_cast<size_t>(sel) < entries.size() ? entries[sel] : CString();
            ::SendMessageA(m_hwnd, formatbar::MSG_SETFACE, reinterpret_cast<WPARAM>(&face), sel);
        } else if (code == CBN_CLOSEUP) {
            m_pSite->ReturnFocus();
        } else if (code == CBN_KILLFOCUS) {
            m_pSite->CheckFocus();
        }
        return;
    }
    if (from == sizeBox && from != nullptr) {
        if (code == CBN_SELCHANGE) {
            const LRESULT sel = ::SendMessageA(sizeBox, CB_GETCURSEL, 0, 0);
            const std::vector<CString>& sizes = formatbar::FontSizes();
            // A selection outside the list yields a size of 0.
            const int size =
                sel >= 0 && static_cast<size_t>(sel) < sizes.size() ? formatbar::SizeOfText(sizes[sel]) : 0;
            ::SendMessageA(m_hwnd, formatbar::MSG_SETSIZE, static_cast<WPARAM>(size), sel);
        } else if (code == CBN_CLOSEUP) {
            m_pSite->ReturnFocus();
        } else if (code == CBN_KILLFOCUS) {
            m_pSite->CheckFocus();
        }
        return;
    }
    // A click on the main part of a colour button applies the colour it shows. Its arrow does not
    // come here.
    if (id == formatbar::ID_TEXTCOLOR || id == formatbar::ID_BACKCOLOR) {
        formatbar::ApplyColour(id, m_toolbar.GetButtonColor(id), ops);
        m_pSite->ReturnFocus();
        return;
    }
    // The toolbar has already toggled a check button when WM_COMMAND arrives, so this reads the
    // new state. ReleasedBy lists the buttons that this state unchecks.
    const bool down = ::SendMessageA(m_toolbar.Hwnd(), TB_ISBUTTONCHECKED, id, 0) != 0;
    for (UINT other : formatbar::ReleasedBy(id, down))
        ::SendMessageA(m_toolbar.Hwnd(), TB_CHECKBUTTON, other, MAKELPARAM(FALSE, 0));
    formatbar::ApplyButton(id, down, ops);
}

// Called after every left button-up on the toolbar, and the arm is dropped each time. The palette
// opens only when TBN_DROPDOWN armed a button and the release lies inside that button, placed at
// its bottom-left corner in screen coordinates. The popup owns the palette, so the palette's end
// messages reach Handle.
void CSuperEditToolBarDlg::OnToolBarMouseUp(POINT client)
{
    if (!m_bArmed)
        return;
    m_bArmed = false;
    RECT button = {};
    if (!::SendMessageA(m_toolbar.Hwnd(), TB_GETRECT, m_nArmedId, reinterpret_cast<LPARAM>(&button)))
        return;
    if (!::PtInRect(&button, client))
        return;                                   // released elsewhere: nothing opens
    POINT corner = {button.left, button.bottom};
    ::ClientToScreen(m_toolbar.Hwnd(), &corner);
    const formatbar::PaletteRequest req = formatbar::PaletteFor(m_nArmedId);
    OpenColourPopup(corner, m_toolbar.GetButtonColor(m_nArmedId), m_hwnd, req.crDefault, req.pszDefaultText,
                    req.pszCustomText);
}

// Subclass procedure of the toolbar control. TBN_DROPDOWN is sent during the press, so by the
// forwarded button-up the popup already knows the armed button.
LRESULT CALLBACK CSuperEditToolBar::ToolBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CSuperEditToolBar* self = reinterpret_cast<CSuperEditToolBar*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self == nullptr || self->m_toolbarProc == nullptr)
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    // A quick second click on a button is a click of its own (the toolbar
    // would take it for a double click: no press, no drop-down arrow).
    if (msg == WM_LBUTTONDBLCLK)
        msg = WM_LBUTTONDOWN;
    const LRESULT result = ::CallWindowProcA(self->m_toolbarProc, hwnd, msg, wParam, lParam);
    if (msg == WM_LBUTTONUP) {
        // The coordinates are cast through short so that points left of or above the toolbar,
        // received while it holds the capture, stay negative.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        self->m_pDlg->OnToolBarMouseUp(pt);
    }
    return result;
}

// Messages before WM_NCCREATE, and any after WM_NCDESTROY or after the destructor cleared the user
// data, go to DefWindowProcA. WM_NCDESTROY resets m_hwnd so the destructor does not destroy the
// window again.
LRESULT CALLBACK CSuperEditToolBarDlg::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CSuperEditToolBarDlg* self = reinterpret_cast<CSuperEditToolBarDlg*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<CSuperEditToolBarDlg*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->m_hwnd = hwnd;
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (self == nullptr)
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->m_hwnd = nullptr;
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return self->Handle(msg, wParam, lParam);
}

LRESULT CSuperEditToolBarDlg::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;                     // clicks leave the focus in the editor
    // Each showing posts kRaiseMsg instead of raising at once, so the raise happens after the
    // editor has taken the focus.
    case WM_SHOWWINDOW:
        if (wParam)
            ::PostMessageA(m_hwnd, kRaiseMsg, 0, 0);
        break;
    case kRaiseMsg:
        // A hidden popup is not raised.
        if (::IsWindowVisible(m_hwnd))
            ::SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_NOTIFY: {
        const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
        // An arrow press only records the button here. TBDDRET_DEFAULT lets the toolbar draw the
        // press, and the palette opens at the button-up.
        if (hdr != nullptr && hdr->hwndFrom == m_toolbar.Hwnd() && hdr->code == static_cast<UINT>(TBN_DROPDOWN)) {
            m_bArmed = true;
            m_nArmedId = static_cast<UINT>(reinterpret_cast<const NMTOOLBARA*>(lParam)->iItem);
            return TBDDRET_DEFAULT;
        }
        break;
    }
    // OnCommand sends this to the popup itself. While the face list is open the focus stays in the
    // box, so moving through the list keeps applying faces.
    case formatbar::MSG_SETFACE: {
        const CString* face = reinterpret_cast<const CString*>(wParam);
        if (face != nullptr)
            m_pSite->FormatOps().SetFontName(*face);
        if (!m_toolbar.BoxDropped())
            m_pSite->ReturnFocus();
        return 0;
    }
    case formatbar::MSG_SETSIZE:
        m_pSite->FormatOps().SetFontSize(static_cast<int>(wParam));
        if (!m_toolbar.BoxDropped())
            m_pSite->ReturnFocus();
        return 0;
    // wParam and lParam are the editor's format structures and are used only during this sent
    // call. A zero in either one is ignored.
    case formatbar::MSG_UPDATE:
        if (wParam != 0 && lParam != 0)
            m_toolbar.Update(*reinterpret_cast<const RichCharFormat*>(wParam), *reinterpret_cast<const RichParaFormat*>(lParam));
        return 0;
    // A nonzero lParam means the default box was chosen. When no button is recorded, only the
    // focus returns and the bar is raised.
    case palette::MSG_SELENDOK:
        if (m_nArmedId != 0) {
            const UINT id = m_nArmedId;
            m_nArmedId = 0;
            // The default box stands for the button's default colour.
            const COLORREF colour = lParam != 0 ? formatbar::PaletteFor(id).crDefault : static_cast<COLORREF>(wParam);
            m_toolbar.SetButtonColor(id, colour);
            formatbar::ApplyColour(id, colour, m_pSite->FormatOps());
        }
        m_pSite->ReturnFocus();
        ::PostMessageA(m_hwnd, kRaiseMsg, 0, 0);   // the owner came back to the top with the focus
        return 0;
    // A cancelled palette leaves the button's colour and the selection unchanged.
    case palette::MSG_SELENDCANCEL:
        m_nArmedId = 0;
        m_pSite->ReturnFocus();
        ::PostMessageA(m_hwnd, kRaiseMsg, 0, 0);
        return 0;
    // WM_CLOSE is answered here, so DefWindowProcA never destroys the popup; the window and the
    // object both stay.
    case WM_CLOSE:
        ::ShowWindow(m_hwnd, SW_HIDE);            // closed by its box: hidden until shown again
        m_pSite->ReturnFocus();
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(m_hwnd, msg, wParam, lParam);
}

// Defined here, where the class is complete, so the header can declare FormatToolBarPtr with the
// class only forward-declared.
void FormatToolBarDeleter::operator()(CSuperEditToolBarDlg* p) const
{
    delete p;
}

// On failure the unique_ptr is destroyed on return, and its deleter removes any window that Create
// left.
FormatToolBarPtr CreateFormatToolBar(CFormatToolBarSite* pSite, HWND hwndOwner, POINT pos, bool bShow)
{
    FormatToolBarPtr p(new CSuperEditToolBarDlg(pSite));
    if (!p->Create(hwndOwner, pos, bShow))
        return nullptr;
    return p;
}

// Also returns NULL once the popup's window is destroyed, because WM_NCDESTROY resets m_hwnd.
HWND FormatToolBarHwnd(const CSuperEditToolBarDlg* p)
{
    return p != nullptr ? p->Hwnd() : nullptr;
}
