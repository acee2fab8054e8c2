#include "screens/settings/segment_selection.h"

#include <QButtonGroup>
#include <QPushButton>

#include "screens/widgets/segmented_buttons.h"

namespace boxvane::screens {

void showSegment(SegmentedButtons* segments, int index) {
  if (index >= 0 && index < segments->count()) {
    segments->setSelected(index);
    return;
  }
  // An exclusive group refuses to uncheck its last checked button.
  auto* group = segments->findChild<QButtonGroup*>();
  if (group) group->setExclusive(false);
  for (int i = 0; i < segments->count(); ++i) segments->segment(i)->setChecked(false);
  if (group) group->setExclusive(true);
}

}  // namespace boxvane::screens
