/*
 * Keeps the installed preview hooks in one file-local copy: setting replaces the whole copy, and
 * getting reads it by reference.
 */
#include "grid/GridPreviewHooks.h"

namespace {

GridPreviewHooks g_previewHooks;

}  // namespace

void SetGridPreviewHooks(const GridPreviewHooks& hooks)
{
    g_previewHooks = hooks;
}

const GridPreviewHooks& GetGridPreviewHooks()
{
    return g_previewHooks;
}
