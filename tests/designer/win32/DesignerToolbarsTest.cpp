// The designer's toolbars as a user sees them: every button shows a picture
// of its own (the pictures the program carries, found on the screen in the
// buttons), every button can be reached in a frame 1024 pixels wide, and the
// font-name box draws Chinese face names in a font that has their glyphs.
#include "designer/win32/DesignerDriver.h"
#include "designer/win32/ScreenPicture.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace designerwine;

namespace {

class DesignerToolbars : public DesignerProgramBase {};

// A bitmap as rows of 0x00RRGGBB, top row first.
struct Strip {
    int width = 0, height = 0;
    std::vector<DWORD> bits;
    DWORD At(int x, int y) const { return bits[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

bool ReadStrip(HMODULE module, UINT id, Strip& strip)
{
    HBITMAP bmp = static_cast<HBITMAP>(
        ::LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bmp == nullptr)
        return false;
    BITMAP info = {};
    ::GetObjectA(bmp, sizeof(info), &info);
    strip.width = info.bmWidth;
    strip.height = info.bmHeight;
    BITMAPINFOHEADER bi = {};
    bi.biSize = sizeof(bi);
    bi.biWidth = strip.width;
    bi.biHeight = -strip.height;
    bi.biPlanes = 1;
    bi.biBitCount = 32;
    strip.bits.assign(static_cast<size_t>(strip.width) * strip.height, 0);
    HDC dc = ::GetDC(nullptr);
    const int rows = ::GetDIBits(dc, bmp, 0, static_cast<UINT>(strip.height), strip.bits.data(),
                                 reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(bmp);
    return rows == strip.height;
}

const DWORD kSilver = 0xC0C0C0;   // the pictures' transparent colour

// The picture at index in a strip, as a key for comparing pictures.
std::vector<DWORD> Cell(const Strip& s, int index)
{
    std::vector<DWORD> cell;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < 16; ++x)
            cell.push_back(s.At(index * 16 + x, y));
    return cell;
}

// Whether the picture stands somewhere in the captured button: every pixel of
// it that is not transparent shows as it is.
bool Shows(const screencapture::Picture& button, const Strip& s, int index)
{
    for (int oy = 0; oy + s.height <= button.height; ++oy)
        for (int ox = 0; ox + 16 <= button.width; ++ox) {
            bool all = true;
            for (int y = 0; y < s.height && all; ++y)
                for (int x = 0; x < 16 && all; ++x) {
                    const DWORD want = s.At(index * 16 + x, y);
                    if (want != kSilver)
                        all = (button.bits[static_cast<size_t>(oy + y) * button.width + ox + x] & 0xFFFFFF) == want;
                }
            if (all)
                return true;
        }
    return false;
}

// Starts the designer with its first document and the pointer out of the way.
void StartWithDocument(Designer& d)
{
    ASSERT_TRUE(d.started);
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    d.Foreground();
    RECT frame;
    ::GetWindowRect(d.Frame(), &frame);
    PointerTo(POINT{frame.right - 40, frame.bottom - 60});
}

TEST_F(DesignerToolbars, EveryButtonShowsAPictureOfItsOwn)
{
    Designer d;
    StartWithDocument(d);
    ::SetWindowPos(d.Frame(), nullptr, 0, 0, 1280, 768, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(800);
    HMODULE exe = ::LoadLibraryExA(WinePath(KIVO_DESIGNER_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, exe);

    // Every picture the program carries differs from every other one.
    std::map<std::vector<DWORD>, std::string> seen;
    std::map<UINT, Strip> strips;
    const std::vector<HWND> bars = Children(d.Frame(), TOOLBARCLASSNAMEA);
    ASSERT_EQ(6u, bars.size());
    int shown = 0, checked = 0;
    for (HWND tb : bars) {
        const UINT resource = static_cast<UINT>(::GetWindowLongPtrA(tb, GWLP_USERDATA));
        Strip& strip = strips[resource];
        ASSERT_TRUE(ReadStrip(exe, resource, strip)) << resource;
        const int n = static_cast<int>(::SendMessageA(tb, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            TBBUTTON b = {};
            ASSERT_TRUE(RemoteButton(d, tb, i, b));
            if (b.idCommand == 0)
                continue;   // a separator
            SCOPED_TRACE(b.idCommand);
            ASSERT_GE(b.iBitmap, 0);
            ASSERT_LE((b.iBitmap + 1) * 16, strip.width);
            const std::vector<DWORD> cell = Cell(strip, b.iBitmap);
            int ink = 0;
            for (DWORD px : cell)
                ink += px != kSilver ? 1 : 0;
            EXPECT_GT(ink, 16);
            const auto same = seen.find(cell);
            EXPECT_TRUE(same == seen.end()) << "the same picture as " << same->second;
            seen[cell] = std::to_string(b.idCommand);
            // A button (not a box's place) that is enabled shows its picture.
            if ((b.fsStyle & BTNS_SEP) != 0 || (b.fsState & TBSTATE_ENABLED) == 0)
                continue;
            RECT rc;
            ASSERT_TRUE(RemoteItemRect(d, tb, i, rc));
            ::MapWindowPoints(tb, nullptr, reinterpret_cast<POINT*>(&rc), 2);
            ++checked;
            if (Shows(screencapture::Capture(rc), strip, b.iBitmap))
                ++shown;
            else
                ADD_FAILURE() << "the button does not show its picture";
        }
    }
    EXPECT_GT(checked, 20);   // the enabled ones with a new document
    EXPECT_EQ(checked, shown);
    SaveShotIfAsked("KIVO_TOOLBAR_SHOT", d.Frame());
    ::FreeLibrary(exe);
    EXPECT_EQ(0, d.Close());
}

// In a frame 1024 pixels wide every button and box of every toolbar lies
// inside the frame's client area and inside its bar: none is cut off at the
// right edge.
TEST_F(DesignerToolbars, EveryButtonIsInsideAFrame1024Wide)
{
    Designer d;
    StartWithDocument(d);
    ::SetWindowPos(d.Frame(), nullptr, 0, 0, 1024, 768, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(800);
    RECT client;
    ::GetClientRect(d.Frame(), &client);
    ::MapWindowPoints(d.Frame(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    const std::vector<HWND> bars = Children(d.Frame(), TOOLBARCLASSNAMEA);
    ASSERT_EQ(6u, bars.size());
    int buttons = 0;
    for (HWND tb : bars) {
        RECT host;
        ::GetWindowRect(::GetParent(tb), &host);
        const UINT resource = static_cast<UINT>(::GetWindowLongPtrA(tb, GWLP_USERDATA));
        const int n = static_cast<int>(::SendMessageA(tb, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            TBBUTTON b = {};
            RECT rc;
            ASSERT_TRUE(RemoteButton(d, tb, i, b));
            ASSERT_TRUE(RemoteItemRect(d, tb, i, rc));
            if (b.idCommand == 0)
                continue;
            ::MapWindowPoints(tb, nullptr, reinterpret_cast<POINT*>(&rc), 2);
            SCOPED_TRACE(std::to_string(resource) + ": " + std::to_string(b.idCommand));
            RECT inside;
            ::IntersectRect(&inside, &rc, &client);
            EXPECT_TRUE(::EqualRect(&inside, &rc)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
            ::IntersectRect(&inside, &rc, &host);
            EXPECT_TRUE(::EqualRect(&inside, &rc)) << "beyond its bar";
            ++buttons;
        }
        for (HWND box : Children(tb, "ComboBox")) {
            if (!::IsWindowVisible(box))
                continue;
            RECT rc, inside;
            ::GetWindowRect(box, &rc);
            ::IntersectRect(&inside, &rc, &client);
            EXPECT_TRUE(::EqualRect(&inside, &rc)) << "box " << ::GetDlgCtrlID(box);
        }
    }
    EXPECT_GT(buttons, 90);
    // The documents start below the last row of bars.
    for (HWND h = ::GetWindow(d.Frame(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        if (ClassOf(h) == "MDIClient") {
            RECT docs;
            ::GetWindowRect(h, &docs);
            for (HWND tb : bars) {
                RECT host;
                ::GetWindowRect(::GetParent(tb), &host);
                EXPECT_LE(host.bottom, docs.top);
            }
        }
    SaveShotIfAsked("KIVO_TOOLBAR_1024_SHOT", d.Frame());
    EXPECT_EQ(0, d.Close());
}

// The pixels darker than mid grey: the ink of text.
std::vector<bool> Ink(const screencapture::Picture& p)
{
    std::vector<bool> ink;
    for (DWORD px : p.bits)
        ink.push_back(((px & 0xFF) + ((px >> 8) & 0xFF) + ((px >> 16) & 0xFF)) < 3 * 128);
    return ink;
}

// A text drawn black on white by the test itself in a font, as the screen
// shows it (drawn into a window of its own and captured).
screencapture::Picture Drawn(const std::wstring& text, HFONT font, int width, int height)
{
    HWND w = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, width,
                               height, nullptr, nullptr, nullptr, nullptr);
    Pump(100);
    HDC dc = ::GetDC(w);
    RECT rc = {0, 0, width, height};
    ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutW(dc, 2, 2, text.c_str(), static_cast<int>(text.size()));
    ::SelectObject(dc, old);
    ::ReleaseDC(w, dc);
    ::GdiFlush();
    Pump(200);
    RECT on;
    ::GetWindowRect(w, &on);
    const screencapture::Picture p = screencapture::Capture(on);
    ::DestroyWindow(w);
    return p;
}

// The ink of what was drawn, trimmed to its bounding box; whether the same
// ink stands somewhere in the picture (dark where it is dark, light where it
// is light).
bool Contains(const screencapture::Picture& where, const screencapture::Picture& drawn)
{
    const std::vector<bool> a = Ink(where), b = Ink(drawn);
    int left = drawn.width, top = drawn.height, right = -1, bottom = -1;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if (b[static_cast<size_t>(y) * drawn.width + x]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return false;
    for (int oy = 0; oy + (bottom - top) < where.height; ++oy)
        for (int ox = 0; ox + (right - left) < where.width; ++ox) {
            bool same = true;
            for (int y = top; y <= bottom && same; ++y)
                for (int x = left; x <= right && same; ++x)
                    same = b[static_cast<size_t>(y) * drawn.width + x] ==
                           a[static_cast<size_t>(oy + y - top) * where.width + ox + x - left];
            if (same)
                return true;
        }
    return false;
}

// The font-name box lists Chinese face names too (or gets one, where no
// installed face has a Chinese name); the one it shows is drawn
// with the glyphs of a Chinese font (as the test draws the name in one), not
// as the empty boxes of a font without them.
TEST_F(DesignerToolbars, TheFontBoxDrawsChineseFaceNames)
{
    Designer d;
    StartWithDocument(d);
    HWND box = ChildById(d.Frame(), 5420);
    ASSERT_NE(nullptr, box);
    // The first entry whose name is written in Chinese, read as the box
    // keeps it (in UTF-16: the system carries an entry's text across
    // processes into a buffer of ours).
    const int n = static_cast<int>(::SendMessageA(box, CB_GETCOUNT, 0, 0));
    int chinese = -1;
    std::wstring wideName;
    for (int i = 0; i < n && chinese < 0; ++i) {
        const LRESULT length = ::SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length <= 0)
            continue;
        std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
        if (::SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data())) <= 0)
            continue;
        for (const wchar_t* p = text.data(); *p != L'\0'; ++p)
            if (*p >= 0x2E80)
                chinese = i;
        if (chinese == i)
            wideName = text.data();
    }
    std::string name;
    if (chinese >= 0) {
        char narrow[LF_FACESIZE * 4] = {0};
        ::WideCharToMultiByte(936, 0, wideName.c_str(), -1, narrow, sizeof(narrow) - 1, nullptr, nullptr);
        name = narrow;
    }
    if (chinese < 0) {
        // No installed face has a Chinese name here: the box gets one as
        // the enumeration would give it.
        name = "\xCB\xCE\xCC\xE5";   // "宋体"
        chinese = static_cast<int>(
            ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
    }
    ASSERT_GE(chinese, 0) << "no Chinese face name among " << n;
    ::SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(chinese), 0);
    ::InvalidateRect(box, nullptr, TRUE);
    Pump(500);
    RECT rc;
    ::GetClientRect(box, &rc);
    ::MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    const screencapture::Picture shown = screencapture::Capture(rc);
    SaveShotIfAsked("KIVO_FONT_BOX_SHOT", box);

    wchar_t wide[LF_FACESIZE * 2] = {0};
    ::MultiByteToWideChar(936, 0, name.c_str(), -1, wide, LF_FACESIZE * 2);
    // The name in the 10-point Chinese font of the toolbar's boxes.
    LOGFONTA lf = {};
    HDC screen = ::GetDC(nullptr);
    lf.lfHeight = -::MulDiv(10, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    lf.lfCharSet = GB2312_CHARSET;
    std::strcpy(lf.lfFaceName, "\xCB\xCE\xCC\xE5");
    HFONT cjk = ::CreateFontIndirectA(&lf);
    const screencapture::Picture glyphs = Drawn(wide, cjk, 200, 30);
    ::DeleteObject(cjk);
    const screencapture::Picture boxes =
        Drawn(wide, static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT)), 200, 30);
    EXPECT_FALSE(Contains(shown, boxes)) << name << " is drawn as boxes";
    EXPECT_TRUE(Contains(shown, glyphs)) << name << " is not drawn in a Chinese font";
    EXPECT_EQ(0, d.Close());
}

}  // namespace
