#include "screens/shell/app_pages.h"

#include "screens/shell/page_index.h"

namespace boxvane::screens {

SetupPanelMaker appSetupPanel() {
  // Filled in once the setup panel is built.
  return {};
}

ShellPages appPages(store::AppStore& store) {
  ShellPages pages;
  pages[kPlanPage] = [&store](QWidget* parent) {
    return new PlanPage(store, appSetupPanel(), parent);
  };
  // The cargo library, container library and settings pages join here.
  return pages;
}

}  // namespace boxvane::screens
