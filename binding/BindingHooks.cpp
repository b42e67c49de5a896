/*
 * Hands the grid's fill hooks a function that fills a bind list's automatic binds through the list
 * itself.
 */
#include "binding/BindingHooks.h"

#include "grid/GridDataFillHooks.h"
#include "model/BindInfoList.h"

namespace {

int FillAutoBinds(CBindInfoList& binds)
{
    return binds.FillAutoBinds();
}

}  // namespace

void InstallBindingHooks()
{
    GridDataFillHooks hooks;
    hooks.pfnFillAutoBinds = &FillAutoBinds;
    SetGridDataFillHooks(hooks);
}
