/*
 * Routes input through one path: a signal from the canvas or the bar changes camera_, then
 * rebuild() hands the canvas a fresh LoadPainter and updates the bar. Setters and palette changes
 * end in the same rebuild(), so the picture is derived from the current members. Tooltips run the
 * other way, with the canvas calling back into tipAt().
 */
#include "views/load_view_3d.h"

#include <QEvent>
#include <QVBoxLayout>

#include "views/load_canvas.h"
#include "views/view_controls_bar.h"
#include "views/view_fit.h"
#include "views/view_texts.h"
#include "views/view_theme.h"

namespace boxvane::views {

LoadView3D::LoadView3D(QWidget* parent)
    : QWidget(parent), icons_(IconFont::forApp()), canvas_(new LoadCanvas(this)),
      bar_(new ViewControlsBar(icons_, this)) {
  setObjectName("loadView3D");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(canvas_, 1);
  layout->addWidget(bar_);

  connect(canvas_, &LoadCanvas::gestureStarted, this, [this](QPointF p) {
    camera_.gestureStart({p.x(), p.y()});
    rebuild();
  });
  connect(canvas_, &LoadCanvas::gestureUpdated, this, [this](QPointF p, int pointers, double s) {
    camera_.gestureUpdate({p.x(), p.y()}, pointers, s);
    rebuild();
  });
  connect(canvas_, &LoadCanvas::gestureEnded, this, [this] {
    camera_.gestureEnd();
    rebuild();
  });
  connect(canvas_, &LoadCanvas::wheelScrolled, this, [this](double deltaY) {
    camera_.wheel(deltaY);
    rebuild();
  });
  connect(bar_, &ViewControlsBar::sliderMoved, this, [this](double value) {
    camera_.moveSlider(value, maxTopMm_);
    rebuild();
  });
  connect(bar_, &ViewControlsBar::rotateLeftClicked, this, [this] {
    camera_.rotateLeft();
    rebuild();
  });
  connect(bar_, &ViewControlsBar::rotateRightClicked, this, [this] {
    camera_.rotateRight();
    rebuild();
  });
  connect(bar_, &ViewControlsBar::resetClicked, this, [this] {
    camera_.reset();
    rebuild();
  });
  connect(bar_, &ViewControlsBar::fitClicked, this, &LoadView3D::fitToCanvas);
  connect(canvas_, &LoadCanvas::panned, this, [this](double dx, double dy) {
    camera_.panBy(dx, dy);
    rebuild();
  });
  canvas_->setTipAt([this](QPointF p) { return tipAt(p); });
  // Gives the canvas a painter and hides the bar before a load is set.
  rebuild();
}

void LoadView3D::setLoad(std::shared_ptr<const ContainerLoad> load) {
  if (load == load_) return;
  // load_ is replaced first because scene_ and maxTopMm_ are worked out from it, and both must be
  // ready before rebuild() uses them.
  load_ = std::move(load);
  // Geometry is prepared once per load; camera changes only re-project it.
  scene_ = load_ ? std::make_shared<const LoadScene>(*load_) : nullptr;
  maxTopMm_ = load_ ? maxTopMm(*load_) : 1;
  camera_.loadChanged();
  rebuild();
}

void LoadView3D::setVisibleSequences(std::shared_ptr<const SequenceSet> sequences) {
  // An unchanged set needs no check here: the canvas compares the new painter with the shown one
  // and skips the repaint.
  visibleSequences_ = std::move(sequences);
  rebuild();
}

void LoadView3D::setHideOthers(bool hideOthers) {
  hideOthers_ = hideOthers;
  rebuild();
}

void LoadView3D::changeEvent(QEvent* event) {
  // rebuild() reads the theme from the palette, so without this call the picture would keep its
  // old colours until the next change.
  if (event->type() == QEvent::PaletteChange) rebuild();
  QWidget::changeEvent(event);
}

void LoadView3D::fitToCanvas() {
  if (!scene_) return;
  const ViewFit fit = fitView(*scene_, camera_.yaw(), canvas_->width(), canvas_->height());
  camera_.frame(fit.zoom, fit.pan);
  rebuild();
}

QString LoadView3D::tipAt(QPointF point) const {
  if (!scene_ || !load_ || !canvas_->painter()) return {};
  // The scene is projected again with the inputs of the painter on the canvas and the canvas size,
  // so the hit test uses the same geometry as the picture.
  const SceneDrawing drawing =
      drawScene(*scene_, canvas_->painter()->inputs(), canvas_->width(), canvas_->height());
  const std::optional<int> sequence = boxAt(drawing, {point.x(), point.y()});
  if (!sequence) return {};
  for (const PlacedBox& box : load_->placed()) {
    // If boxes share a sequence number, the first in the plan's order supplies the text.
    if (box.sequence() == *sequence) return QString::fromStdString(boxTipText(box));
  }
  return {};
}

void LoadView3D::rebuild() {
  SceneInputs inputs;
  inputs.yaw = camera_.yaw();
  inputs.zoom = camera_.zoom();
  inputs.pan = camera_.pan();
  inputs.heightLimitMm = camera_.heightLimitMm();
  inputs.darkTheme = isDarkPalette(palette());
  inputs.visibleSequences = visibleSequences_;
  inputs.hideOthers = hideOthers_;
  canvas_->setPainter(LoadPainter(load_, scene_, std::move(inputs)));

  const bool hasBoxes = load_ && !load_->placed().empty();
  bar_->setVisible(hasBoxes);
  if (hasBoxes) bar_->showState(camera_.sliderValue(maxTopMm_), maxTopMm_, camera_.zoom());
}

}  // namespace boxvane::views
