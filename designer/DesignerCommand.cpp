/*
 * Command ids map to handlers in one table, built on first use and filled by each command family.
 * Run asks a command's update handler first and runs the command only when it is enabled. The
 * context reaches the grid through the view and marks changes through it.
 */
#include "designer/DesignerCommand.h"

#include "designer/GridControl.gen.h"
#include "designer/KivoSheetDesignerView.h"
#include "designer/commands/CommandFamilies.h"

IGridControl& CDesignerContext::Grid() const
{
    return view.Grid();
}

void CDesignerContext::Changed() const
{
    view.NotifyChanged();
}

void CDesignerContext::ChangedWhenStoredChanges(const std::function<void()>& edit) const
{
    // Takes the grid's whole stored form before the edit, so a change made by any dialog shows up
    // in the comparison.
    const CString before = Grid().GridSaveBase64String(CString());
    edit();
    if (Grid().GridSaveBase64String(CString()) != before)
        Changed();
}

CDesignerCommands& CDesignerCommands::Instance()
{
    // The table is built on the first call and is never deleted, so the returned reference stays
    // valid until the program exits.
    static CDesignerCommands* table = [] {
        auto* t = new CDesignerCommands;
        RegisterFileTableHelpCommands(*t);
        RegisterEditingCommands(*t);
        RegisterCellControlCommands(*t);
        RegisterDatabaseCommands(*t);
        return t;
    }();
    return *table;
}

void CDesignerCommands::Add(UINT id, Handler run, Updater update)
{
    // The duplicate id is recorded before its entry is overwritten, so AddedTwice can report it.
    if (m_entries.count(id) != 0)
        m_twice.push_back(id);
    m_entries[id] = Entry{std::move(run), std::move(update)};
}

bool CDesignerCommands::Has(UINT id) const
{
    return m_entries.count(id) != 0;
}

bool CDesignerCommands::Run(UINT id, CDesignerContext& ctx) const
{
    CCmdState state;
    if (!Update(id, ctx, state) || !state.enabled)
        return false;
    const Entry& e = m_entries.at(id);
    if (e.run)
        e.run(ctx);
    // Whatever the command did, the update handlers read the cells afresh.
    ctx.view.ForgetSelectionState();
    return true;
}

bool CDesignerCommands::Update(UINT id, CDesignerContext& ctx, CCmdState& state) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end()) {
        state.enabled = FALSE;
        state.checked = FALSE;
        return false;
    }
    // Resets the state to enabled and unchecked, so a command without an update handler is always
    // enabled.
    state = CCmdState();
    if (it->second.update)
        it->second.update(ctx, state);
    return true;
}
