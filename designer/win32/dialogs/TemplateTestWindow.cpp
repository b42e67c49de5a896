// The template load test's window: a sheet of its own filling the window,
// the template loaded into it and timed, and the times shown once the
// window has opened (maximised).
#include "designer/win32/dialogs/DatabaseWindows.h"

#include "control/KivoGuids.gen.h"
#include "designer/GridControlWnd.gen.h"
#include "designer/dialogs/TemplateTestDlg.h"
#include "platform/MessageBox.h"

#include <cstring>

namespace {

// Private message posted from the WM_SIZE handler, so the result box appears only after the
// maximise has been handled and the grid resized, not from inside OnInitDialog.
const UINT kShowResult = WM_APP + 31;

// Reads UTC time with millisecond resolution; only the span between two readings is passed to
// LoadTestText.
CClockTime Now()
{
    SYSTEMTIME t;
    ::GetSystemTime(&t);
    return {t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

class CTemplateTestWindow : public CDialogWindow {
public:
    explicit CTemplateTestWindow(CTemplateTestDlg& model) : CDialogWindow(kDlgTemplateTest), m_model(model) {}

protected:
    BOOL OnInitDialog() override
    {
        CLSID id;
        std::memcpy(&id, kGuid_KivoSheet.bytes, sizeof(id));
        RECT rc;
        ::GetClientRect(Hwnd(), &rc);
        ::InflateRect(&rc, -10, -10);
        // If the sheet control can't be created, the window still opens, empty, with no load,
        // timing or result.
        if (!m_grid.Create(id, Hwnd(), rc, kIdcTemplateTestGrid))
            return TRUE;
        // With no path nothing is loaded and m_showResult stays false, so no result box is ever
        // shown.
        if (m_model.m_strPath.IsEmpty())
            return TRUE;
        // The timing covers only the GridOpenTemplate call, whose return code is stored in the
        // model as m_nLoadResult.
        const CClockTime start = Now();
        m_model.m_nLoadResult = m_grid.GridOpenTemplate(m_model.m_strPath, m_model.m_strPassword);
        const CClockTime end = Now();
        m_model.m_strResult = LoadTestText(start, end);
        // Must be set before ShowWindow, because maximising sends the WM_SIZE that checks this
        // flag.
        m_showResult = true;
        ::ShowWindow(Hwnd(), SW_MAXIMIZE);
        return TRUE;
    }
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE) {
            RECT rc;
            ::GetClientRect(Hwnd(), &rc);
            ::InflateRect(&rc, -10, -10);
            // WM_SIZE can arrive before Create has run or after it failed, so the grid is moved
            // only when it has a window.
            if (m_grid.GetSafeHwnd() != nullptr)
                m_grid.MoveWindow(rc);
            // Clearing the flag makes the box appear once, not on every later resize.
            if (m_showResult) {
                m_showResult = false;
                ::PostMessageA(Hwnd(), kShowResult, 0, 0);
            }
            return FALSE;
        }
        if (message == kShowResult) {
            PlatformMessageBox(Hwnd(), m_model.m_strResult.GetString(), "模板加载测试", MB_OK);
            return TRUE;
        }
        if (message == WM_DESTROY)
            m_grid.Destroy();
        (void)wParam;
        (void)lParam;
        return FALSE;
    }

private:
    CTemplateTestDlg& m_model;
    CGridControlWnd m_grid;
    bool m_showResult = false;
};

}  // namespace

int RunTemplateTestWindow(HWND owner, CDesignerDialog& model)
{
    // The cast is unchecked: the model must really be a CTemplateTestDlg. IDOK is returned however
    // the window was closed.
    CTemplateTestWindow window(static_cast<CTemplateTestDlg&>(model));
    window.DoModal(owner);
    return IDOK;
}
