/*
 * Keeps one process-wide hook set; setting copies it in whole, and until then pfnFillAutoBinds is
 * null.
 */
#include "grid/GridDataFillHooks.h"

namespace {

GridDataFillHooks g_fillHooks;

}  // namespace

void SetGridDataFillHooks(const GridDataFillHooks& hooks)
{
    g_fillHooks = hooks;
}

const GridDataFillHooks& GetGridDataFillHooks()
{
    return g_fillHooks;
}
