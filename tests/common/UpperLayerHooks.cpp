// Every test and benchmark program that links the layers above the grid
// installs their hooks before its first test, as a host does at start-up:
// the grid's preview windows and page set-up dialog (document/) and its fill
// engine (binding/).
#include "binding/BindingHooks.h"
#include "document/DocumentHooks.h"

namespace {

const bool g_upperLayerHooksInstalled = (InstallBindingHooks(), InstallDocumentHooks(), true);

}  // namespace
