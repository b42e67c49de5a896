// The control's rich-text members (the SE family): a host locks one cell
// with SELockContent, works on its rich text through the other members and
// closes it with SEUnlockContent.
//
// Every member but the two lock members forwards to the locked cell's
// operation of the same name; without a locked cell (none locked, or the
// locked cell was deleted or moved) it answers its no-target value and does
// nothing. The member table marks the plain forwarders (forward=richtext)
// and the generated dispatch base builds them over DispatchRichTextCell; the
// ones here convert a colour or a text buffer on the way. No member redraws except SEUnlockContent, which invalidates the
// grid window. The text getters hand the cell a zeroed buffer (20480 bytes
// for the whole selection of SEParaGetContent, 2048 for the others) that it
// fills with at most the size less one byte.
#include "control/KivoSheetCtrl.h"

#include "grid/GridCtrl.h"

#include <vector>

namespace {

const int kLongTextBuffer = 20480;
const int kShortTextBuffer = 2048;

template <typename Fill>
LONG CopyText(CString& strOut, int nSize, Fill fill)
{
    std::vector<char> buffer(static_cast<size_t>(nSize), '\0');
    const LONG count = fill(buffer.data(), nSize);
    buffer[static_cast<size_t>(nSize) - 1] = '\0';
    strOut = CString(buffer.data());
    return count;
}

}  // namespace

CGridCellBase* CKivoSheetCtrl::DispatchRichTextCell()
{
    CGridCtrl* grid = Engine();
    return grid != nullptr ? grid->GetLockedRichTextCell() : nullptr;
}

BOOL CKivoSheetCtrl::DoSELockContent(LONG nRow, LONG nCol)
{
    CGridCtrl* grid = Engine();
    return grid != nullptr && grid->LockSuperEditContent(nRow, nCol) ? TRUE : FALSE;
}

BOOL CKivoSheetCtrl::DoSEUnlockContent()
{
    CGridCtrl* grid = Engine();
    if (grid == nullptr || !grid->UnlockSuperEditContent())
        return FALSE;
    if (grid->GetSafeHwnd() != nullptr)
        grid->Invalidate(TRUE);
    return TRUE;
}

BOOL CKivoSheetCtrl::DoSECharGetBgColor(LONG& clColor)
{
    CGridCellBase* cell = DispatchRichTextCell();
    if (cell == nullptr)
        return CKivoSheetDispatch::DoSECharGetBgColor(clColor);
    COLORREF colour = static_cast<COLORREF>(clColor);
    const LONG result = cell->SECharGetBgColor(&colour);
    clColor = static_cast<LONG>(colour);
    return result != 0 ? TRUE : FALSE;
}

BOOL CKivoSheetCtrl::DoSECharGetBgColorEx(LONG nStartChar, LONG nEndChar, LONG& clColor)
{
    CGridCellBase* cell = DispatchRichTextCell();
    if (cell == nullptr)
        return CKivoSheetDispatch::DoSECharGetBgColorEx(nStartChar, nEndChar, clColor);
    COLORREF colour = static_cast<COLORREF>(clColor);
    const LONG result = cell->SECharGetBgColorEx(nStartChar, nEndChar, &colour);
    clColor = static_cast<LONG>(colour);
    return result != 0 ? TRUE : FALSE;
}

LONG CKivoSheetCtrl::DoSEParaGetContentEx(LONG nStartPara, LONG nEndPara, CString& lpszBuffer)
{
    CGridCellBase* cell = DispatchRichTextCell();
    if (cell == nullptr)
        return CKivoSheetDispatch::DoSEParaGetContentEx(nStartPara, nEndPara, lpszBuffer);
    return CopyText(lpszBuffer, kShortTextBuffer, [&](LPTSTR buffer, int size) {
        return cell->SEParaGetContentEx(nStartPara, nEndPara, buffer, size);
    });
}

LONG CKivoSheetCtrl::DoSEParaGetContent(CString& lpszBuffer)
{
    CGridCellBase* cell = DispatchRichTextCell();
    if (cell == nullptr)
        return CKivoSheetDispatch::DoSEParaGetContent(lpszBuffer);
    return CopyText(lpszBuffer, kLongTextBuffer,
                    [&](LPTSTR buffer, int size) { return cell->SEParaGetContent(buffer, size); });
}

LONG CKivoSheetCtrl::DoSECharGetSelText(CString& lpszBuffer)
{
    CGridCellBase* cell = DispatchRichTextCell();
    if (cell == nullptr)
        return CKivoSheetDispatch::DoSECharGetSelText(lpszBuffer);
    return CopyText(lpszBuffer, kShortTextBuffer,
                    [&](LPTSTR buffer, int size) { return cell->SECharGetSelText(buffer, size); });
}

LONG CKivoSheetCtrl::DoSECharGetSelTextEx(LONG nStartChar, LONG nEndChar, CString& lpszBuffer)
{
    CGridCellBase* cell = DispatchRichTextCell();
    if (cell == nullptr)
        return CKivoSheetDispatch::DoSECharGetSelTextEx(nStartChar, nEndChar, lpszBuffer);
    return CopyText(lpszBuffer, kShortTextBuffer, [&](LPTSTR buffer, int size) {
        return cell->SECharGetSelTextEx(nStartChar, nEndChar, buffer, size);
    });
}

