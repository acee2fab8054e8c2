#include "screens/embedding/app_view_controller.h"

#include <QScreen>
#include <QTimer>

#include "screens/embedding/platform.h"
#include "screens/shell/app_pages.h"
#include "screens/shell/app_root.h"
#include "screens/widgets/hidden_render.h"
#include "store/start_up.h"

namespace boxvane::screens {
namespace {

double pixelRatio(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

}  // namespace

QSize logicalSize(const QWidget& widget, QSize physical) {
  const double ratio = pixelRatio(widget);
  return {qRound(physical.width() / ratio), qRound(physical.height() / ratio)};
}

QPoint logicalPoint(const QWidget& widget, QPoint physical) {
  const double ratio = pixelRatio(widget);
  return {qRound(physical.x() / ratio), qRound(physical.y() / ratio)};
}

std::unique_ptr<AppViewController> AppViewController::create(int width, int height,
                                                             std::unique_ptr<AppEngine> engine) {
  if (!engine || width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<AppViewController> controller(new AppViewController(std::move(engine)));
  AppRoot& root = *controller->root_;
  root.resize(logicalSize(root, {width, height}));
  // The shell shows its progress indicator until the store is loaded.
  store::startUp(controller->engine_->store());
  return controller;
}

AppViewController::AppViewController(std::unique_ptr<AppEngine> engine)
    : engine_(std::move(engine)) {
  engine_->run();
  store::AppStore& store = engine_->store();
  root_ = std::make_unique<AppRoot>(store, page_, engine_->systemTheme(), appPages(store));
  engine_->frames().watch(root_.get());
}

AppViewController::~AppViewController() {
  engine_->frames().watch(nullptr);
  root_.reset();
}

QWidget* AppViewController::view() const { return root_.get(); }

void AppViewController::forceRedraw() {
  QTimer::singleShot(0, root_.get(), [root = root_.get()] {
    if (root->isVisible() && platform::paintedOnScreen(root->winId())) {
      root->update();
      return;
    }
    // Nothing paints a hidden window (or a child of one); draw it into an
    // image instead, which lays it out and sends it the same paint events.
    renderHidden(*root);
  });
}

}  // namespace boxvane::screens
