#pragma once
// Shows which segment of a segmented button holds the stored value,
// including none at all when the value matches no segment.

namespace boxvane::screens {

class SegmentedButtons;

// index -1 (or any index without a segment) clears the selection.
void showSegment(SegmentedButtons* segments, int index);

}  // namespace boxvane::screens
