/*
 * Holds a designer document's file state (path, title, modified mark), while the sheet itself is
 * read and written by the view's grid control. The open and save paths therefore return FALSE when
 * no view is set. Every change to the title or the mark ends in TitleChanged, which calls the
 * handler the frame installed. The static checks and reports take the UI and caption as arguments
 * and touch no document state.
 */
#include "designer/KivoSheetDesignerDoc.h"

#include "base/BoundedText.h"
#include "base/Cp936.h"
#include "base/WinConstants.h"
#include "designer/DesignerUi.h"
#include "designer/KivoSheetDesignerView.h"

const char* const CKivoSheetDesignerDoc::kDocName = "卡沃表格";
const char* const CKivoSheetDesignerDoc::kSaveFailed = "保存文件失败! 请确定文件是否被占用!";
const char* const CKivoSheetDesignerDoc::kDropPasswordPrompt =
    "当前模板设有密码, 另存为的文件将不带密码, 任何人都能打开. 是否继续另存为?";

namespace {

const char kCaption[] = "翠禾报表设计器";

}  // namespace

// Steps by cp936::NextChar, so only bytes that start a character are tested as separators; e.g.
// "C:\t\a.kvx" gives "a.kvx", and a path with no separator comes back whole.
CString FileTitleOfPath(const CString& path)
{
    const char* s = path.GetString();
    const int len = path.GetLength();
    int start = 0;
    for (int i = 0; i < len; i = cp936::NextChar(s, len, i)) {
        if (s[i] == '\\' || s[i] == '/')
            start = i + 1;
    }
    return path.Mid(start);
}

CKivoSheetDesignerDoc::CKivoSheetDesignerDoc(IDesignerUi& ui) : m_ui(ui) {}

void CKivoSheetDesignerDoc::SetView(CKivoSheetDesignerView* view)
{
    m_view = view;
    if (m_view != nullptr) {
        // Every change the view reports marks the document modified; the lambda holds this, so the
        // document must outlive the view's use of the handler.
        m_view->SetChangeHandler([this] { SetModifiedFlag(TRUE); });
        m_view->SetDocument(this);
    }
}

void CKivoSheetDesignerDoc::OnNewDocument(int number)
{
    m_path.Empty();
    // E.g. number 3 gives the name followed by "3"; with no path, the first save asks for one.
    m_title = CString(kDocName) + CString(std::to_string(number));
    m_modified = FALSE;
    TitleChanged();
}

void CKivoSheetDesignerDoc::SetPathName(const CString& path)
{
    m_path = path;
    m_title = FileTitleOfPath(path);
    // Writes the view's field directly, because the view's SetFilePath would call AdoptPath back.
    // Callers run TitleChanged themselves.
    if (m_view != nullptr)
        m_view->m_strFilePath = path;
}

void CKivoSheetDesignerDoc::AdoptPath(const CString& path)
{
    if (path.IsEmpty()) {
        m_path.Empty();
        if (m_view != nullptr)
            m_view->m_strFilePath.Empty();
    } else {
        SetPathName(path);
    }
    TitleChanged();
}

void CKivoSheetDesignerDoc::ExplainOpenResult(IDesignerUi& ui, LONG result, const char* caption)
{
    // The control says why a file it cannot read is damaged; for a wrong
    // magic or password and for a template too old it says nothing.
    if (result == -2)
        ui.MessageBox(CString("打开文件失败! 这不是卡沃模板文件, 或者文件需要密码."), CString(caption),
                      MB_OK | MB_ICONEXCLAMATION);
    else if (result == -3)
        ui.MessageBox(CString("打开文件失败! 模板文件的格式版本太旧."), CString(caption), MB_OK | MB_ICONEXCLAMATION);
}

bool CKivoSheetDesignerDoc::MayOpen(IDesignerUi& ui, const CString& path, const char* caption)
{
    const CString problem = ui.OpenProblem(path);
    if (problem.IsEmpty())
        return true;
    ui.MessageBox(CString("打开文件失败! ") + problem, CString(caption), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CKivoSheetDesignerDoc::MaySaveAs(IDesignerUi& ui, const CKivoSheetDesignerDoc* self, const CString& path,
                                      const char* caption)
{
    if (path.IsEmpty() || !ui.ShownByAnotherDocument(path, self))
        return true;
    ui.MessageBox(CString("文件 ") + BoundText(FileTitleOfPath(path)) +
                      " 已在另一个窗口中打开, 不能保存到这个文件. 请先关闭那个窗口, 或者另选一个文件名.",
                  CString(caption), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CKivoSheetDesignerDoc::ReportSaveFailure(IDesignerUi& ui, const CString& path, const char* caption)
{
    const CString problem = ui.SaveProblem(path);
    ui.MessageBox(problem.IsEmpty() ? CString(kSaveFailed) : CString("保存文件失败! ") + problem, CString(caption),
                  MB_OK);
}

BOOL CKivoSheetDesignerDoc::OnOpenDocument(const CString& path)
{
    if (m_view == nullptr || !MayOpen(m_ui, path, kCaption))
        return FALSE;
    // The file is opened with an empty password, and 1 is the only success value; codes other than
    // -2 and -3 are left to the control's own message.
    const LONG result = m_view->Grid().GridOpenFile(path, CString());
    if (result != 1) {
        ExplainOpenResult(m_ui, result, kCaption);
        return FALSE;
    }
    SetPathName(path);
    m_view->SetPassword(CString());
    m_modified = FALSE;
    TitleChanged();
    return TRUE;
}

BOOL CKivoSheetDesignerDoc::OnSaveDocument(const CString& path)
{
    if (m_view == nullptr)
        return FALSE;
    return SaveTo(path, m_view->Password());
}

BOOL CKivoSheetDesignerDoc::SaveTo(const CString& path, const CString& password)
{
    if (m_view == nullptr)
        return FALSE;
    const LONG result = m_view->Grid().GridSaveFile(path, password);
    // Any result of zero or below is a failure; path, title and mark stay as they were.
    if (result <= 0) {
        ReportSaveFailure(m_ui, path, kCaption);
        return FALSE;
    }
    m_modified = FALSE;
    TitleChanged();
    return TRUE;
}

CString CKivoSheetDesignerDoc::AskPathToSave()
{
    CString suggested = m_title;
    // The extension is added only to an untitled name, since a file's title already carries its
    // own.
    if (m_path.IsEmpty())
        suggested += ".kvx";
    const CString path = m_ui.AskSavePath(suggested);
    return MaySaveAs(m_ui, this, path, kCaption) ? path : CString();
}

BOOL CKivoSheetDesignerDoc::DoFileSave()
{
    // A document with a path saves there without a dialog; an empty path means the dialog was
    // cancelled or the name refused.
    const CString path = m_path.IsEmpty() ? AskPathToSave() : m_path;
    if (path.IsEmpty() || !OnSaveDocument(path))
        return FALSE;
    SetPathName(path);
    TitleChanged();
    return TRUE;
}

BOOL CKivoSheetDesignerDoc::DoSaveAs()
{
    if (m_view == nullptr)
        return FALSE;
    // Asked only when the view holds a password; any answer but Yes cancels before the dialog.
    if (!m_view->Password().IsEmpty() &&
        m_ui.MessageBox(CString(kDropPasswordPrompt), CString(kCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    const CString path = AskPathToSave();
    // Saving comes before the password is cleared, so a failed or cancelled save leaves the
    // document protected and named as before.
    if (path.IsEmpty() || !SaveTo(path, CString()))
        return FALSE;
    m_view->SetPassword(CString());
    SetPathName(path);
    TitleChanged();
    return TRUE;
}

void CKivoSheetDesignerDoc::BecomeUntitled(int number)
{
    m_path.Empty();
    if (m_view != nullptr) {
        m_view->m_strFilePath.Empty();
        m_view->SetPassword(CString());
    }
    m_title = CString(kDocName) + CString(std::to_string(number));
    m_modified = TRUE;
    TitleChanged();
}

BOOL CKivoSheetDesignerDoc::SaveModified()
{
    if (!m_modified)
        return TRUE;
    const CString text = CString("是否保存对 ") + m_title + " 的修改?";
    // Yes returns the save's own result, so a failed or cancelled save keeps the document open;
    // Cancel or any other answer returns FALSE.
    switch (m_ui.MessageBox(text, CString(kCaption), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

void CKivoSheetDesignerDoc::SetModifiedFlag(BOOL modified)
{
    const BOOL was = m_modified;
    // Normalised to TRUE or FALSE, so any nonzero value compares equal to TRUE; the handler runs
    // only on an actual change.
    m_modified = modified ? TRUE : FALSE;
    if (was != m_modified)
        TitleChanged();
}

CString CKivoSheetDesignerDoc::GetCaption() const
{
    return m_modified ? m_title + "*" : m_title;
}

void CKivoSheetDesignerDoc::TitleChanged()
{
    // No handler is allowed; the context is passed back as given.
    if (m_onTitle != nullptr)
        m_onTitle(m_onTitleContext);
}
