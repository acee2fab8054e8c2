#pragma once
// One 3D picture of a load for the report, painted by the views' own load
// painter into an image at print resolution.

#include <memory>

#include <QImage>
#include <QSizeF>

#include "model/packing_plan.h"
#include "views/scene_drawing.h"

namespace boxvane::report {

// `size` in points (1/72 inch), `dpi` the image's resolution; a white
// background, the light theme's colours.
QImage loadPicture(const std::shared_ptr<const ContainerLoad>& load, const QSizeF& size,
                   double dpi, const views::SceneInputs& inputs = {});

// The boxes of `load` up to and including sequence `lastSequence`, for the
// picture of a step.
std::shared_ptr<const ContainerLoad> loadUpTo(const ContainerLoad& load, int lastSequence);

}  // namespace boxvane::report
