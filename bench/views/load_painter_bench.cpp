// Time of one paint of a large load: the core's drawing list alone, and the
// full paint onto a 1280 x 720 image as a drag rotation repaints it.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "views/load_painter.h"
#include "views/scene_drawing.h"

namespace {

using namespace boxvane;
using namespace boxvane::views;

// 5,000 boxes of four types in a 40-foot high-cube, 50 deep, 10 across and
// 10 high, so that every box shows faces that must be sorted and filled.
std::shared_ptr<const ContainerLoad> largeLoad() {
  ContainerSpec::Fields spec;
  spec.id = "ctn_bench";
  spec.name = "40HQ";
  spec.innerLengthMm = 12032;
  spec.innerWidthMm = 2352;
  spec.innerHeightMm = 2698;
  std::vector<PlacedBox> placed;
  const std::uint32_t colours[] = {0xFF4A90D9, 0xFF4A90D9, 0xFFE53935, 0xFF43A047};
  int sequence = 0;
  for (int ix = 0; ix < 50; ++ix) {
    for (int iy = 0; iy < 10; ++iy) {
      for (int iz = 0; iz < 10; ++iz) {
        PlacedBox::Fields f;
        const int type = (ix / 5) % 4;
        f.boxId = "box_" + std::to_string(type);
        f.boxName = "货物";
        f.x = ix * 240.0, f.y = iy * 235.0, f.z = iz * 269.0;
        f.dx = 240, f.dy = 235, f.dz = 269;
        f.colorValue = colours[type];
        f.sequence = ++sequence;
        placed.emplace_back(std::move(f));
      }
    }
  }
  return std::make_shared<const ContainerLoad>(ContainerSpec(std::move(spec)), std::move(placed),
                                               std::vector<UnplacedEntry>{});
}

void BM_DrawSceneList(benchmark::State& state) {
  const auto load = largeLoad();
  const LoadScene scene(*load);
  SceneInputs in;
  for (auto _ : state) {
    in.yaw += 0.01;
    SceneDrawing d = drawScene(scene, in, 1280, 720);
    benchmark::DoNotOptimize(d.faces.data());
  }
  state.SetLabel("5000 boxes");
}
BENCHMARK(BM_DrawSceneList)->Unit(benchmark::kMillisecond);

void BM_PaintLoad(benchmark::State& state) {
  const auto load = largeLoad();
  const auto scene = std::make_shared<const LoadScene>(*load);
  QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
  SceneInputs in;
  in.visibleSequences = state.range(0) ? std::make_shared<const SequenceSet>() : nullptr;
  for (auto _ : state) {
    in.yaw += 0.01;  // a drag: only the projection changes
    image.fill(Qt::transparent);
    QPainter painter(&image);
    LoadPainter(load, scene, in).paint(painter, QSizeF(1280, 720));
  }
  state.SetLabel(state.range(0) ? "5000 boxes greyed, 1280x720" : "5000 boxes, 1280x720");
}
BENCHMARK(BM_PaintLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts need a GUI application
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
