#pragma once
// Keeps the mouse wheel from changing a value it only passes over. Sliders,
// drop-downs and spin fields take the wheel only while they have keyboard
// focus; otherwise the wheel goes on to the page under them, so scrolling a
// form never edits it. One filter on the application covers every such
// control, in pages and dialogs alike.

#include <QObject>

class QWidget;

namespace boxvane::screens {

class WheelGuard : public QObject {
  Q_OBJECT

 public:
  // Installs the guard on the running application once; later calls do
  // nothing. Call after the application object exists.
  static void install();

  // True for the controls the guard holds back: they change a value on a
  // wheel turn.
  static bool guards(const QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};

}  // namespace boxvane::screens
