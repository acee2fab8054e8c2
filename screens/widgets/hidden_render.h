#pragma once
// Drawing a window that is not shown yet. QWidget::render delivers the
// resize events that a hidden tree still has pending while it draws; a
// widget that builds children in its resize event (the shell swaps rail and
// bottom bar there) would then create them in the middle of the paint, and
// such children never paint. Laying the tree out and delivering those events
// first keeps the draw free of structural changes.

#include <QImage>

class QWidget;

namespace boxvane::screens {

// Activates the layouts and sends every pending resize event, parents first.
void settleHiddenTree(QWidget& root);

// settleHiddenTree, then the whole widget drawn into an image.
QImage renderHidden(QWidget& root);

}  // namespace boxvane::screens
