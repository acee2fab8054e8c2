#pragma once
// The view controller: owns the engine, runs it and holds the app's root
// window, the view that the runner embeds (Windows) or shows as its
// top-level window (Linux).

#include <memory>

#include <QWidget>

#include "screens/embedding/app_engine.h"
#include "screens/shell/page_index.h"

namespace boxvane::screens {

class AppRoot;

class AppViewController {
 public:
  // Takes the engine over even when it fails: none for a size that is not
  // positive. The view is hidden and sized in physical pixels.
  static std::unique_ptr<AppViewController> create(int width, int height,
                                                   std::unique_ptr<AppEngine> engine);
  ~AppViewController();
  AppViewController(const AppViewController&) = delete;
  AppViewController& operator=(const AppViewController&) = delete;

  AppEngine& engine() { return *engine_; }
  QWidget* view() const;

  // Schedules a frame; while the view is hidden it is drawn off screen.
  void forceRedraw();

 private:
  explicit AppViewController(std::unique_ptr<AppEngine> engine);

  std::unique_ptr<AppEngine> engine_;
  PageIndex page_;
  // Goes before the engine: it observes the engine's store.
  std::unique_ptr<AppRoot> root_;
};

// Physical pixels of the screen `widget` is on to the toolkit's logical
// pixels, and back.
QSize logicalSize(const QWidget& widget, QSize physical);
QPoint logicalPoint(const QWidget& widget, QPoint physical);

}  // namespace boxvane::screens
