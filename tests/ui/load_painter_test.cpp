/*
 * Paints container loads into an off-screen image and checks single pixels or counts of inked
 * pixels. render and projected share the image size and the scene inputs, so a point given in
 * container millimetres can be found again as a pixel. The last test leaves the image aside: it
 * compares two painters directly and then counts how often a canvas paints when one replaces the
 * other. Box coordinates in the tests rely on the load that fiveStepLoad builds.
 */
#include "load_painter_test.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include "views/load_canvas.h"
#include "views/load_painter.h"
#include "views/projection.h"
#include "views/view_texts.h"
#include "views_fixtures.h"

namespace boxvane::views::uitest {
namespace {

constexpr int kW = 800, kH = 600;

// The returned image keeps its transparent background, so an alpha above zero marks a painted
// pixel, which inkIn and the corner check rely on. The white copy serves the saved snapshot alone.
QImage render(const std::shared_ptr<const ContainerLoad>& load, SceneInputs inputs,
              const char* snapshotName) {
  QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  LoadPainter(load, std::make_shared<const LoadScene>(*load), std::move(inputs))
      .paint(painter, QSizeF(kW, kH));
  // Painting on the image has to end before the image is drawn into the white copy.
  painter.end();
  QImage onWhite(image.size(), QImage::Format_ARGB32);
  onWhite.fill(Qt::white);
  // The temporary painter is destroyed at the end of this statement, so the copy is complete when
  // it is saved.
  QPainter(&onWhite).drawImage(0, 0, image);
  saveSnapshot(onWhite, snapshotName);
  return image;
}

// Repeats the painter's projection for a point in millimetres: the same fit scale times zoom,
// centred in the same 800 by 600 image. Pan is not taken into account, so callers have to leave it
// at its default. The result is cut to whole pixels, so aim at the middle of a face and not at its
// border.
QPoint projected(const ContainerLoad& load, SceneInputs in, double x, double y, double z) {
  const auto& c = load.container();
  const double l = c.innerLengthMm(), w = c.innerWidthMm(), h = c.innerHeightMm();
  const ViewProjection p(l, w, h, in.yaw, fitScale(l, w, h, kW, kH) * in.zoom,
                         {kW / 2.0, kH / 2.0});
  const Point2 pt = p.projectPoint(x, y, z);
  return {static_cast<int>(pt.x), static_cast<int>(pt.y)};
}

// QRect::bottom() and right() name the last row and column inside the area, hence the <= in both
// loops. The area has to lie within the image.
int inkIn(const QImage& image, const QRect& area) {
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) ++ink;
    }
  }
  return ink;
}

std::shared_ptr<const SequenceSet> setOf(std::initializer_list<int> s) {
  return std::make_shared<const SequenceSet>(s);
}

}  // namespace

void LoadPainterTest::paintsBoxFacesInTheirShades() {
  const auto load = fiveStepLoad();
  const SceneInputs in;
  const QImage image = render(load, in, "five_steps");
  // The middle of the top face of the upper box of step 1 (type a, red).
  const QPoint top = projected(*load, in, 500, 600, 2400);
  QCOMPARE(QColor::fromRgba(image.pixel(top)).rgba(), shade(0xFFE53935, kTopShade));
  // The middle of the door-side face (+x) of the last step's lower box.
  const QPoint side = projected(*load, in, 5000, 600, 600);
  QCOMPARE(QColor::fromRgba(image.pixel(side)).rgba(), shade(0xFFE53935, kSideXShade));
  // The +y face of step 2 (type b, green), seen from the default yaw.
  const QPoint front = projected(*load, in, 1500, 1200, 600);
  QCOMPARE(QColor::fromRgba(image.pixel(front)).rgba(), shade(0xFF43A047, kSideYShade));
  // Far from the container nothing is drawn.
  QCOMPARE(qAlpha(image.pixel(5, 5)), 0);
}

void LoadPainterTest::drawsTheDoorLabelAboveTheDoor() {
  const auto load = fiveStepLoad();
  const SceneInputs in;
  const QImage image = render(load, in, "door_label");
  const QPoint anchor = projected(*load, in, 6000, 1200, 2400);
  // The label sits in the 20 px above the door's top edge, centred on it.
  QVERIFY(inkIn(image, QRect(anchor.x() - 12, anchor.y() - 20, 24, 15)) > 20);
}

void LoadPainterTest::showsOnlyTheEmptyTextWithoutBoxes() {
  const auto empty = makeLoad(6000, 2400, 2400, {});
  const QImage image = render(empty, {}, "empty");
  const QRect centre(kW / 2 - 60, kH / 2 - 12, 120, 24);
  QVERIFY(inkIn(image, centre) > 50);
  // No container edges: nothing outside the text.
  QCOMPARE(inkIn(image, image.rect()), inkIn(image, centre));
  int darkest = 255;
  for (int y = centre.top(); y <= centre.bottom(); ++y) {
    for (int x = centre.left(); x <= centre.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) > 0) darkest = std::min(darkest, qAlpha(p));
    }
  }
  QVERIFY(darkest <= 0x88);  // the empty-state colour is translucent
}

void LoadPainterTest::heightFilterHidesTallerBoxes() {
  const auto load = fiveStepLoad();
  SceneInputs in;
  // The limit equals the top of the lower box. That box must still be drawn, so a box ending
  // exactly at the limit passes the filter.
  in.heightLimitMm = 1200;
  const QImage image = render(load, in, "height_filter");
  // The upper box of step 1 is gone: its top face area shows the container.
  const QPoint upperTop = projected(*load, in, 500, 600, 2400);
  QVERIFY(QColor::fromRgba(image.pixel(upperTop)).rgba() != shade(0xFFE53935, kTopShade));
  const QPoint lowerTop = projected(*load, in, 500, 600, 1200);
  QCOMPARE(QColor::fromRgba(image.pixel(lowerTop)).rgba(), shade(0xFFE53935, kTopShade));
}

void LoadPainterTest::greysBoxesOutsideTheVisibleSet() {
  const auto load = fiveStepLoad();
  SceneInputs in;
  in.visibleSequences = setOf({1, 2});
  // With hideOthers off, boxes outside the set stay in the picture in the grey of the light scene
  // colours, still shaded by face.
  in.hideOthers = false;
  const QImage image = render(load, in, "greyed");
  const QPoint shown = projected(*load, in, 500, 600, 2400);
  QCOMPARE(QColor::fromRgba(image.pixel(shown)).rgba(), shade(0xFFE53935, kTopShade));
  const QPoint greyed = projected(*load, in, 4500, 600, 2400);
  QCOMPARE(QColor::fromRgba(image.pixel(greyed)).rgba(),
           shade(kLightSceneColours.greyedBox, kTopShade));
}

// The number in each row selects a case in the switch of the test below; 0 matches no case and
// leaves both painters alike.
void LoadPainterTest::repaintsOnlyWhenInputsChange_data() {
  QTest::addColumn<int>("change");
  QTest::addColumn<bool>("differs");
  QTest::newRow("nothing") << 0 << false;
  QTest::newRow("yaw") << 1 << true;
  QTest::newRow("zoom") << 2 << true;
  QTest::newRow("height limit") << 3 << true;
  QTest::newRow("dark theme") << 4 << true;
  QTest::newRow("hide others") << 5 << true;
  QTest::newRow("set members") << 6 << true;
  // Sets are compared by content, so {2, 1} in a new object equals {1, 2}. The load is compared by
  // identity, so even an exact copy counts as a change.
  QTest::newRow("equal set, new object") << 7 << false;
  QTest::newRow("equal load, new object") << 8 << true;
}

void LoadPainterTest::repaintsOnlyWhenInputsChange() {
  QFETCH(int, change);
  QFETCH(bool, differs);
  const auto load = fiveStepLoad();
  const auto scene = std::make_shared<const LoadScene>(*load);
  SceneInputs base;
  base.visibleSequences = setOf({1, 2});
  SceneInputs next = base;
  auto nextLoad = load;
  switch (change) {
    case 1: next.yaw += 0.001; break;
    case 2: next.zoom = 1.1; break;
    case 3: next.heightLimitMm = 1000; break;
    case 4: next.darkTheme = true; break;
    case 5: next.hideOthers = true; break;
    case 6: next.visibleSequences = setOf({1, 2, 3}); break;
    case 7: next.visibleSequences = setOf({2, 1}); break;
    case 8: nextLoad = std::make_shared<const ContainerLoad>(*load); break;
    default: break;
  }
  // Both painters share one scene, so a difference can come from the load or the inputs alone.
  const LoadPainter before(load, scene, base);
  const LoadPainter after(nextLoad, scene, next);
  QCOMPARE(after.differsFrom(before), differs);

  LoadCanvas canvas;
  canvas.resize(400, 300);
  canvas.setPainter(before);
  canvas.show();
  QVERIFY(QTest::qWaitForWindowExposed(&canvas));
  // This grab settles the first picture, so that the count read next is a firm starting point.
  canvas.grab();
  const int painted = canvas.paintCount();
  QVERIFY(painted >= 1);
  canvas.setPainter(after);
  canvas.grab();
  // grab renders the canvas each time, yet the count may rise only for a painter that differs. An
  // equal painter has to reuse the picture already made.
  QCOMPARE(canvas.paintCount(), painted + (differs ? 1 : 0));
}

}  // namespace boxvane::views::uitest
