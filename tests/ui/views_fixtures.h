#pragma once
// Loads for the view widget tests.

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "model/packing_plan.h"

namespace boxvane::views::uitest {

struct Box {
  std::string boxId;
  double x, y, z, dx, dy, dz;
  std::uint32_t colour = 0xFF4A90D9;
  OrientationId orientation = OrientationId::A;
};

inline std::shared_ptr<const ContainerLoad> makeLoad(double l, double w, double h,
                                                     const std::vector<Box>& boxes) {
  ContainerSpec::Fields spec;
  spec.id = "ctn_ui";
  spec.name = "测试柜";
  spec.innerLengthMm = l;
  spec.innerWidthMm = w;
  spec.innerHeightMm = h;
  std::vector<PlacedBox> placed;
  int sequence = 0;
  for (const Box& b : boxes) {
    PlacedBox::Fields f;
    f.boxId = b.boxId;
    f.boxName = "货物 " + b.boxId;
    f.x = b.x, f.y = b.y, f.z = b.z;
    f.dx = b.dx, f.dy = b.dy, f.dz = b.dz;
    f.colorValue = b.colour;
    f.orientation = b.orientation;
    f.weightKg = 12.5;
    f.sequence = ++sequence;
    placed.emplace_back(std::move(f));
  }
  return std::make_shared<const ContainerLoad>(ContainerSpec(std::move(spec)), std::move(placed),
                                               std::vector<UnplacedEntry>{});
}

// Five steps in a 6000 x 2400 x 2400 container: types a, b, a, c, a along
// the floor, each step a column of two boxes 1200 mm high (top 2400).
inline std::shared_ptr<const ContainerLoad> fiveStepLoad() {
  std::vector<Box> boxes;
  const char* types[] = {"a", "b", "a", "c", "a"};
  const std::uint32_t colours[] = {0xFFE53935, 0xFF43A047, 0xFFE53935, 0xFF1E88E5, 0xFFE53935};
  for (int step = 0; step < 5; ++step) {
    for (int level = 0; level < 2; ++level) {
      boxes.push_back({types[step], step * 1000.0, 0, level * 1200.0, 1000, 1200, 1200,
                       colours[step]});
    }
  }
  return makeLoad(6000, 2400, 2400, boxes);
}

// Set BOXVANE_SNAPSHOT_DIR to look at what the tests render.
inline void saveSnapshot(const QImage& image, const char* name) {
  const QByteArray dir = qgetenv("BOXVANE_SNAPSHOT_DIR");
  if (!dir.isEmpty()) image.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

inline void saveSnapshot(QWidget& widget, const char* name) {
  if (!qEnvironmentVariableIsEmpty("BOXVANE_SNAPSHOT_DIR")) {
    saveSnapshot(widget.grab().toImage(), name);
  }
}

}  // namespace boxvane::views::uitest
