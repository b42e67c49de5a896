/*
 * A drop-down cell whose editor checks several items. Attributes set its starting item, separator
 * and auto drop-down. The "selectall", "cancelall" and "invertselect" properties queue one
 * command, which the next opening of the editor carries to the checks. When editing ends, the
 * checked texts, indexes and count are taken back from the editor and answered through
 * GetControlProperty. The pending command and the checked texts are stored in a record level of
 * their own after the combo level.
 */
#include "cells/GridCellCheckCombo.h"

#include "base/CArchive.h"
#include "base/NumberText.h"
#include "cells/DropDownEditorHooks.h"
#include "cells/DropDownSelection.h"
#include "grid/CellRecordIO.h"
#include "grid/GridCtrl.h"

IMPLEMENT_DYNCREATE(CGridCellCheckCombo, CGridCellCombo)

void CGridCellCheckCombo::ApplyControlText()
{
    ApplyStyleAttributes();
    // Without the attribute, no item is selected on opening.
    if (m_element.FindAttribute("setcurrentitem") >= 0)
        m_nInitIndex = AToI(m_element.GetAttribute("setcurrentitem"));
    else
        m_nInitIndex = -1;
    ReadDataSource();
    // A missing "leavetype" or "itemspliter" is written into the element with its default, and the
    // member keeps its value.
    if (m_element.FindAttribute("leavetype") >= 0)
        m_nLeaveType = AToI(m_element.GetAttribute("leavetype"));
    else
        m_element.SetAttribute("leavetype", "1");
    if (m_element.FindAttribute("itemspliter") >= 0)
        m_strSeparator = m_element.GetAttribute("itemspliter");
    else
        m_element.SetAttribute("itemspliter", ",");
    ReadFlagAttribute("autodropdown", m_bAutoDropDown);
}

BOOL CGridCellCheckCombo::SetControlProperty(LPCTSTR szKey, LPCTSTR szValue)
{
    const CString key = szKey != nullptr ? szKey : "";
    // These keys only queue a command and ignore szValue; a later key replaces an earlier one
    // before the editor opens.
    if (key == "selectall") {
        m_nPendingCommand = DDSC_SELECTALL;
        return TRUE;
    }
    if (key == "cancelall") {
        m_nPendingCommand = DDSC_CANCELALL;
        return TRUE;
    }
    if (key == "invertselect") {
        m_nPendingCommand = DDSC_INVERT;
        return TRUE;
    }
    return CGridCellCombo::SetControlProperty(szKey, szValue);
}

CString CGridCellCheckCombo::GetControlProperty(LPCTSTR szKey)
{
    const CString key = szKey != nullptr ? szKey : "";
    // Answers with what the last finished edit or the record left, not with the open editor's
    // checks.
    if (key == "getcurrentitem")
        return m_strCheckedItems;
    if (key == "getcurrentindex")
        return m_strCheckedIndexes;
    if (key == "getcheckcount") {
        CString answer;
        answer.Format("%d", m_nCheckedCount);
        return answer;
    }
    return CGridCellCombo::GetControlProperty(szKey);
}

// --- editing ----------------------------------------------------------------------------------

BOOL CGridCellCheckCombo::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    // A second Edit while the editor is open opens nothing and still answers TRUE.
    if (IsEditing() && m_pEditor != nullptr)
        return TRUE;
    const DropDownEditorHooks& hooks = GetDropDownEditorHooks();
    // Passes whether the create hook is installed; without it no editor opens.
    if (!MayOpenEditor(nChar, hooks.pfnCreateCombo != nullptr))
        return FALSE;
    DropDownEditorRequest request;
    FillEditorRequest(request, rect, nID, nRow, nCol, nChar);
    request.dwStyle = m_dwStyle;
    request.items = m_items;
    request.strText = GetText() != nullptr ? GetText() : "";
    request.nListHeight = GetEffectiveListHeight();
    request.bAutoDropDown = m_bAutoDropDown;
    request.bMultiCheck = TRUE;
    request.strSeparator = m_strSeparator;
    request.bMatch = m_bMatch;
    // The command is cleared only once the editor opened, so a failed opening keeps it for the
    // next Edit.
    request.nSelectionCommand = m_nPendingCommand;
    if (!OpenEditor(hooks.pfnCreateCombo, request))
        return FALSE;
    // The command has been handed to the checks.
    m_nPendingCommand = DDSC_NONE;
    return TRUE;
}

void CGridCellCheckCombo::TakeEditorState()
{
    const DropDownEditorHooks& hooks = GetDropDownEditorHooks();
    DropDownEditorState state;
    // With the editor gone or no hook, the earlier checked values stay.
    if (m_pEditor == nullptr || hooks.pfnGetState == nullptr || !hooks.pfnGetState(m_pEditor, &state))
        return;
    m_strCheckedItems = state.strSelectionText;
    m_strCheckedIndexes = state.strCheckedIndexes;
    m_nCheckedCount = state.nCheckedCount;
}

void CGridCellCheckCombo::EndEdit()
{
    m_bits.editing = 0;
    CWnd* pEditor = m_pEditor;
    if (pEditor == nullptr)
        return;
    TakeEditorState();
    // The editor's state is taken; the commit the end leads to may replace
    // or move this cell, so the cell lets go of the editor before it.
    m_pEditor = nullptr;
    const DropDownEditorHooks& hooks = GetDropDownEditorHooks();
    if (hooks.pfnEndEdit != nullptr)
        hooks.pfnEndEdit(pEditor);
}

// Takes the editor's choice but leaves m_pEditor and does not end the editor.
void CGridCellCheckCombo::OnEndEdit()
{
    m_bits.editing = 0;
    TakeEditorState();
}

BOOL CGridCellCheckCombo::DrawContent(CDC* pDC, int nRow, int nCol, CRect rect)
{
    // Drawn exactly as a plain combo cell.
    return CGridCellCombo::DrawContent(pDC, nRow, nCol, rect);
}

// --- the record ------------------------------------------------------------------------------------

int CGridCellCheckCombo::GetCheckLevelSize()
{
    // A writer without an archive only counts bytes. It must write the same items under the same
    // conditions as SerializeRecord, or the stored level size would not match what follows it.
    CCellRecordWriter counter(nullptr);
    if (m_nPendingCommand != DDSC_NONE)
        counter.Int(CELL_RECORD_CHECKCOMBO_COMMAND, m_nPendingCommand);
    if (!m_strCheckedItems.IsEmpty())
        counter.Text(CELL_RECORD_CHECKCOMBO_ITEMS, m_strCheckedItems);
    if (!m_strCheckedIndexes.IsEmpty())
        counter.Text(CELL_RECORD_CHECKCOMBO_INDEXES, m_strCheckedIndexes);
    return CellRecordLevelSize(CGridCellCombo::GetRecordSize(), counter.GetItemBytes());
}

int CGridCellCheckCombo::GetRecordSize()
{
    return GetCheckLevelSize();
}

void CGridCellCheckCombo::SerializeRecord(CArchive& ar, int* pnRunningSize)
{
    if (ar.IsStoring()) {
        // Order: this level's size, the combo level, this level's items, then its end tag; reading
        // expects the same order.
        ar << GetCheckLevelSize();
        CGridCellCombo::SerializeRecord(ar, nullptr);
        CCellRecordWriter writer(&ar);
        if (m_nPendingCommand != DDSC_NONE)
            writer.Int(CELL_RECORD_CHECKCOMBO_COMMAND, m_nPendingCommand);
        if (!m_strCheckedItems.IsEmpty())
            writer.Text(CELL_RECORD_CHECKCOMBO_ITEMS, m_strCheckedItems);
        if (!m_strCheckedIndexes.IsEmpty())
            writer.Text(CELL_RECORD_CHECKCOMBO_INDEXES, m_strCheckedIndexes);
        ar << CELL_RECORD_CHECKCOMBO_END;
        return;
    }
    CCellRecordReader rd(ar, pnRunningSize);
    CGridCellCombo::SerializeRecord(ar, rd.Counter());
    // A level holding no items ends here, and the members keep their values.
    if (rd.ReadEndOfEmptyLevel())
        return;
    int tag = 0;
    int length = 0;
    while (rd.NextItem(CELL_RECORD_CHECKCOMBO_END, tag, length)) {
        if (tag == CELL_RECORD_CHECKCOMBO_COMMAND) {
            int command = DDSC_NONE;
            // Only the commands there are; anything else leaves none pending.
            if (rd.ReadInt(command))
                m_nPendingCommand = (command >= DDSC_SELECTALL && command <= DDSC_INVERT) ? command : DDSC_NONE;
        } else if (tag == CELL_RECORD_CHECKCOMBO_ITEMS) {
            rd.ReadText(m_strCheckedItems);
        } else if (tag == CELL_RECORD_CHECKCOMBO_INDEXES) {
            rd.ReadText(m_strCheckedIndexes);
        } else {
            // Unknown items are passed over, so reading goes on to the end tag.
            rd.SkipItem();
        }
    }
    // The count is not stored: it follows from the indexes.
    m_nCheckedCount = static_cast<int>(CDropDownSelection::Split(m_strCheckedIndexes, m_strSeparator).size());
}
