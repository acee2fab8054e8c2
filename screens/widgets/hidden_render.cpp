/*
 * Brings a widget tree that was never shown to its final layout, then draws it into an image. The
 * walk goes from the root down: a widget gets its pending resize event and its layout is activated
 * before its children are visited, so they already have their new sizes.
 */
#include "screens/widgets/hidden_render.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

namespace boxvane::screens {
namespace {

void deliverPendingResize(QWidget& widget) {
  if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
    // Cleared first, so render() does not deliver the same resize again while it draws.
    widget.setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent event(widget.size(), QSize());
    QCoreApplication::sendEvent(&widget, &event);
  }
  if (QLayout* layout = widget.layout()) layout->activate();
  // The event may have replaced children: walk the list as it is now, and
  // skip any that a sibling's event deletes.
  QList<QPointer<QWidget>> children;
  for (QObject* child : widget.children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w && !w->isWindow()) children.append(w);
  }
  for (const QPointer<QWidget>& child : children) {
    if (child) deliverPendingResize(*child);
  }
}

}  // namespace

void settleHiddenTree(QWidget& root) {
  root.ensurePolished();
  if (QLayout* layout = root.layout()) layout->activate();
  deliverPendingResize(root);
}

QImage renderHidden(QWidget& root) {
  settleHiddenTree(root);
  // A 100 x 50 widget at a ratio of 2 gets 200 x 100 pixels; the ratio set on the image keeps the
  // drawing in widget coordinates.
  QImage frame(root.size() * root.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(root.devicePixelRatioF());
  frame.fill(Qt::transparent);
  root.render(&frame);
  return frame;
}

}  // namespace boxvane::screens
