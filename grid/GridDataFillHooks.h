// How the grid fills itself from its binds.
//
// The bind and connection lists are data the grid holds (model/), but the
// fill engine writes into a grid and belongs to the layer above it
// (binding/), so CGridCtrl::FillData reaches it through a hook that layer
// installs once at start-up (InstallBindingHooks(), binding/BindingHooks.h).
// Without the hook FillData opens the automatic connections and fills nothing.
#pragma once

class CBindInfoList;

struct GridDataFillHooks {
    // Fills the grid from every bind whose open type is 1; how many binds
    // filled from a recordset.
    int (*pfnFillAutoBinds)(CBindInfoList& binds) = nullptr;
};

void SetGridDataFillHooks(const GridDataFillHooks& hooks);
const GridDataFillHooks& GetGridDataFillHooks();
