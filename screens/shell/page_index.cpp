/*
 * Changes the current page index and notifies listeners after storing it.
 */
#include "screens/shell/page_index.h"

namespace boxvane::screens {

void PageIndex::set(int index) {
  if (index < 0 || index >= kPageCount || index == value_) return;
  value_ = index;
  emit changed(index);
}

}  // namespace boxvane::screens
