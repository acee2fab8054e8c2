/*
 * Renders a load off screen into an image, and cuts a load down to its first steps so that a
 * step's picture is the same drawing of a shorter load.
 */
#include "report/load_picture.h"

#include <QPainter>

#include "views/load_painter.h"
#include "views/load_scene.h"

namespace boxvane::report {

QImage loadPicture(const std::shared_ptr<const ContainerLoad>& load, const QSizeF& size,
                   double dpi, const views::SceneInputs& inputs) {
  const double ratio = dpi / 72.0;
  QImage image(qMax(1, qRound(size.width() * ratio)), qMax(1, qRound(size.height() * ratio)),
               QImage::Format_RGB32);
  // Set before the painter opens, so that painting stays in points: at 144 dpi the ratio is 2, and
  // a width of 100 points fills 200 pixels.
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  if (!load) return image;
  QPainter painter(&image);
  views::SceneInputs light = inputs;
  light.darkTheme = false;
  const views::LoadPainter loadPainter(load, std::make_shared<const views::LoadScene>(*load),
                                       std::move(light));
  loadPainter.paint(painter, size);
  return image;
}

std::shared_ptr<const ContainerLoad> loadUpTo(const ContainerLoad& load, int lastSequence) {
  std::vector<PlacedBox> placed;
  for (const PlacedBox& box : load.placed()) {
    if (box.sequence() <= lastSequence) placed.push_back(box);
  }
  // The cut load carries no unplaced entries, so its unplaced figures say nothing about the full
  // load.
  return std::make_shared<const ContainerLoad>(load.container(), std::move(placed),
                                               std::vector<UnplacedEntry>{});
}

}  // namespace boxvane::report
