/*
 * Shows the theme mode as three segments and stores the one the user picks. The array of modes
 * serves both directions: a click turns a segment's index into a mode, and refresh() turns the
 * stored mode back into an index. Only the constructor calls refresh() here, so a mode changed
 * elsewhere shows after the next call.
 */
#include "screens/settings/appearance_section.h"

#include <array>

#include <QHBoxLayout>
#include <QLabel>

#include "screens/settings/segment_selection.h"
#include "screens/widgets/segmented_buttons.h"

namespace boxvane::screens {
namespace {

// In the order of the segments.
constexpr std::array<storage::ThemeMode, 3> kModes{
    storage::ThemeMode::system, storage::ThemeMode::light, storage::ThemeMode::dark};

// The light mode gives 1, for example. A mode missing from the array gives -1, which selects no
// segment.
int segmentOf(storage::ThemeMode mode) {
  for (std::size_t i = 0; i < kModes.size(); ++i) {
    if (kModes[i] == mode) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

AppearanceSection::AppearanceSection(store::AppStore& store, QWidget* parent)
    : SectionCard("外观", Glyph::darkMode, parent), store_(store) {
  setObjectName("appearanceSection");
  auto* line = new QWidget(this);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel("主题", line), 1);
  mode_ = new SegmentedButtons({"跟随系统", "浅色", "深色"}, line);
  mode_->setObjectName("themeMode");
  connect(mode_, &SegmentedButtons::chosen, this, [this](int i) {
    // The labels are listed apart from the modes, so the index is checked before use: a segment
    // without a matching mode is ignored instead of reading past the array.
    if (i >= 0 && i < static_cast<int>(kModes.size())) store_.setThemeMode(kModes[i]);
  });
  row->addWidget(mode_);
  addChild(line);
  refresh();
}

void AppearanceSection::refresh() { showSegment(mode_, segmentOf(store_.themeMode())); }

}  // namespace boxvane::screens
