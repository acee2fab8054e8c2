#pragma once
// The one place where the pages of the program are wired to the shell.

#include "screens/shell/plan_page.h"
#include "screens/shell/shell_pages.h"
#include "store/app_store.h"

namespace boxvane::screens {

// The setup panel of the plan page.
SetupPanelMaker appSetupPanel();
ShellPages appPages(store::AppStore& store);

}  // namespace boxvane::screens
