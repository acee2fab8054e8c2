/*
 * Supplies the makers that build the program's pages, one for each page index. Nothing is built
 * while the table is filled: a page comes into being when its maker is called, under the parent
 * passed to it.
 */
#include "screens/shell/app_pages.h"

#include "screens/cargo/cargo_library_page.h"
#include "screens/containers/container_library_page.h"
#include "screens/settings/settings_page.h"
#include "screens/setup/setup_panel.h"
#include "screens/shell/page_index.h"

namespace boxvane::screens {

SetupPanelMaker appSetupPanel() {
  return [](store::AppStore& store, QWidget* parent) { return new SetupPanel(store, parent); };
}

ShellPages appPages(store::AppStore& store) {
  ShellPages pages;
  // The makers hold the store by reference, so it must outlive them and the pages they build.
  pages[kPlanPage] = [&store](QWidget* parent) {
    return new PlanPage(store, appSetupPanel(), parent);
  };
  pages[kCargoPage] = [&store](QWidget* parent) { return new CargoLibraryPage(store, parent); };
  pages[kContainerPage] = [&store](QWidget* parent) {
    return new ContainerLibraryPage(store, parent);
  };
  pages[kSettingsPage] = [&store](QWidget* parent) {
    return new SettingsPage(store, SettingsServices{}, parent);
  };
  return pages;
}

}  // namespace boxvane::screens
