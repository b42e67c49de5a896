// Gives the grid its fill engine (grid/GridDataFillHooks.h), so that
// CGridCtrl::FillData fills the automatic binds. Call it once at start-up,
// before the first fill (calling it again does no harm).
#pragma once

void InstallBindingHooks();
