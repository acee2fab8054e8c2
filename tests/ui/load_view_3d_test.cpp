/*
 * Drives the 3D load view with synthetic clicks, wheel turns, drags and touches, then reads the
 * outcome from the camera, the canvas painter's inputs and the caption. Each test builds its own
 * ShownView, so camera state does not carry over from one to the next. Events are delivered before
 * the sending call returns, so checks can follow directly. The expected numbers build on the
 * starting camera: yaw -0.62, zoom 1.0, no pan and no height limit.
 */
#include "load_view_3d_test.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "views/load_canvas.h"
#include "views/load_view_3d.h"
#include "views/view_controls_bar.h"
#include "views/view_fit.h"
#include "views_fixtures.h"

namespace boxvane::views::uitest {
namespace {

// Finds a descendant widget by object name and type. qFatal ends the program when there is none,
// so callers can use the result without a null check.
template <typename T>
T* child(QWidget& root, const char* name) {
  T* found = root.findChild<T*>(name);
  if (!found) qFatal("no widget named %s", name);
  return found;
}

// Sends one wheel event to the middle of the widget. An angle of 120 is one notch of a common
// mouse wheel, and a positive value turns away from the user.
void wheel(QWidget* target, int angleY) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angleY), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

// Follows Qt's convention for mouse events: a move names no causing button, and buttons holds the
// state after the event. A release of the last button therefore has to pass Qt::NoButton.
void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// The size is set before the load and the window is shown last. The constructor does not wait for
// the window to appear, so tests that need it exposed wait themselves.
struct ShownView {
  LoadView3D view;
  explicit ShownView(std::shared_ptr<const ContainerLoad> load) {
    view.resize(800, 600);
    view.setLoad(std::move(load));
    view.show();
  }
};

}  // namespace

void LoadView3DTest::rotateButtonsTurnTheView() {
  ShownView s(fiveStepLoad());
  auto* right = child<QToolButton>(s.view, "rotateRightButton");
  auto* left = child<QToolButton>(s.view, "rotateLeftButton");
  QCOMPARE(right->toolTip(), QString("向右旋转"));
  QCOMPARE(left->toolTip(), QString("向左旋转"));
  for (int i = 0; i < 3; ++i) QTest::mouseClick(right, Qt::LeftButton);
  // Each click to the right adds 0.25, so three clicks give -0.62 + 0.75 = 0.13. The small
  // tolerance absorbs rounding from the repeated additions.
  QVERIFY(qAbs(s.view.camera().yaw() - 0.13) < 1e-12);
  QTest::mouseClick(left, Qt::LeftButton);
  QVERIFY(qAbs(s.view.camera().yaw() - (0.13 - 0.25)) < 1e-12);
  // The painter follows the camera.
  QCOMPARE(s.view.canvas()->painter()->inputs().yaw, s.view.camera().yaw());
}

void LoadView3DTest::resetRestoresTheInitialCamera() {
  ShownView s(fiveStepLoad());
  QTest::mouseClick(child<QToolButton>(s.view, "rotateRightButton"), Qt::LeftButton);
  wheel(s.view.canvas(), 120);
  // Step 5 of 20 on a load 2400 mm high sets a limit of 600 mm, so there is a filter for the reset
  // to remove.
  child<QSlider>(s.view, "heightSlider")->setValue(5);
  QVERIFY(s.view.camera().heightLimitMm());
  auto* reset = child<QToolButton>(s.view, "resetViewButton");
  QCOMPARE(reset->toolTip(), QString("重置视角"));
  QTest::mouseClick(reset, Qt::LeftButton);
  QCOMPARE(s.view.camera().yaw(), -0.62);
  QCOMPARE(s.view.camera().zoom(), 1.0);
  QVERIFY(!s.view.camera().heightLimitMm());
  QCOMPARE(child<QSlider>(s.view, "heightSlider")->value(), 20);
}

void LoadView3DTest::wheelZoomsAndClamps_data() {
  QTest::addColumn<int>("angle");
  QTest::addColumn<int>("steps");
  QTest::addColumn<double>("zoom");
  // Turning the wheel away from the user zooms in.
  QTest::newRow("in once") << 120 << 1 << 1.1;
  QTest::newRow("in twice") << 120 << 2 << 1.21;
  QTest::newRow("out once") << -120 << 1 << 0.9;
  QTest::newRow("out twice") << -120 << 2 << 0.81;
  // Unclamped, forty steps would reach about 45 inwards and about 0.015 outwards, far past the
  // limits of 4.0 and 0.4.
  QTest::newRow("in to the limit") << 120 << 40 << 4.0;
  QTest::newRow("out to the limit") << -120 << 40 << 0.4;
}

void LoadView3DTest::wheelZoomsAndClamps() {
  QFETCH(int, angle);
  QFETCH(int, steps);
  QFETCH(double, zoom);
  ShownView s(fiveStepLoad());
  for (int i = 0; i < steps; ++i) wheel(s.view.canvas(), angle);
  QVERIFY2(qAbs(s.view.camera().zoom() - zoom) < 1e-12,
           qPrintable(QString::number(s.view.camera().zoom())));
  QCOMPARE(s.view.canvas()->painter()->inputs().zoom, s.view.camera().zoom());
}

void LoadView3DTest::dragTurnsByHorizontalMovement() {
  ShownView s(fiveStepLoad());
  LoadCanvas* canvas = s.view.canvas();
  mouse(canvas, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
  mouse(canvas, QEvent::MouseMove, {160, 180}, Qt::LeftButton);
  mouse(canvas, QEvent::MouseMove, {200, 40}, Qt::LeftButton);
  mouse(canvas, QEvent::MouseButtonRelease, {200, 40}, Qt::NoButton);
  // Only the horizontal path counts: from x = 100 to x = 200 at 0.009 per pixel adds 0.9 and gives
  // 0.28. The vertical movement in both steps has no effect.
  QVERIFY(qAbs(s.view.camera().yaw() - (-0.62 + 100 * 0.009)) < 1e-12);
  // The release has to clear the remembered point, or the next move would be measured from the old
  // drag.
  QVERIFY(!s.view.camera().lastFocalPoint());
  // Moving without a pressed button does nothing.
  mouse(canvas, QEvent::MouseMove, {400, 40}, Qt::NoButton);
  QVERIFY(qAbs(s.view.camera().yaw() - (-0.62 + 100 * 0.009)) < 1e-12);
}

void LoadView3DTest::pinchZoomsFromTheGestureStart() {
  ShownView s(fiveStepLoad());
  QVERIFY(QTest::qWaitForWindowExposed(&s.view));
  LoadCanvas* canvas = s.view.canvas();
  QPointingDevice* screen = QTest::createTouchDevice();
  const QPoint centre(200, 200);
  // Each touchEvent statement sends one event for both fingers, because the temporary sequence
  // commits when it is destroyed at the semicolon. Splitting a statement would send the fingers
  // separately. The zoom factor is endSpread divided by startSpread.
  const auto pinch = [&](int startSpread, int endSpread) {
    QTest::touchEvent(canvas, screen)
        .press(0, centre - QPoint(startSpread, 0))
        .press(1, centre + QPoint(startSpread, 0));
    QTest::touchEvent(canvas, screen)
        .move(0, centre - QPoint(endSpread, 0))
        .move(1, centre + QPoint(endSpread, 0));
    QTest::touchEvent(canvas, screen)
        .release(0, centre - QPoint(endSpread, 0))
        .release(1, centre + QPoint(endSpread, 0));
  };
  pinch(10, 100);  // scale 10
  // Ten times the starting zoom of 1.0 is held at the upper limit of 4.0.
  QVERIFY2(qAbs(s.view.camera().zoom() - 4.0) < 1e-9,
           qPrintable(QString::number(s.view.camera().zoom())));
  pinch(100, 50);  // a new pinch starts from the zoom in force
  // The factor 50 / 100 applies to the clamped zoom: 4.0 × 0.5 = 2.0. Starting from an unclamped
  // 10 would give 5 and end at 4.0 again.
  QVERIFY(qAbs(s.view.camera().zoom() - 2.0) < 1e-9);
  QVERIFY(qAbs(s.view.camera().yaw() - (-0.62)) < 1e-12);
  QVERIFY(!s.view.camera().lastFocalPoint());

  // One finger turns the view like a mouse drag.
  QTest::touchEvent(canvas, screen).press(0, centre);
  QTest::touchEvent(canvas, screen).move(0, centre + QPoint(50, 30));
  QTest::touchEvent(canvas, screen).release(0, centre + QPoint(50, 30));
  // The 50 pixels sideways add 0.45 to the yaw, and the 30 pixels down add nothing.
  QVERIFY(qAbs(s.view.camera().yaw() - (-0.62 + 50 * 0.009)) < 1e-9);
}

void LoadView3DTest::sliderRightEndRemovesTheFilter() {
  ShownView s(fiveStepLoad());  // highest top 2400 mm
  auto* slider = child<QSlider>(s.view, "heightSlider");
  QCOMPARE(slider->maximum(), 20);
  QCOMPARE(slider->value(), 20);
  // The slider divides the highest top into 20 steps, so step 10 stands for 2400 × 10 / 20 = 1200
  // mm.
  slider->setValue(10);
  QCOMPARE(s.view.camera().heightLimitMm().value_or(-1), 1200.0);
  QCOMPARE(s.view.canvas()->painter()->inputs().heightLimitMm.value_or(-1), 1200.0);
  QCOMPARE(child<QLabel>(s.view, "viewCaption")->text(),
           QString("显示 1.20 m 以下 · 缩放 1.0× · 拖动旋转"));
  slider->setValue(20);
  // The right end means no limit at all, not a limit of 2400 mm; the caption then names the
  // highest top instead.
  QVERIFY(!s.view.camera().heightLimitMm());
  QCOMPARE(child<QLabel>(s.view, "viewCaption")->text(),
           QString("显示 2.40 m 以下 · 缩放 1.0× · 拖动旋转"));
  slider->setValue(0);
  // The left end is a real limit of 0 mm. The fallback of -1 tells it apart from having no limit.
  QCOMPARE(s.view.camera().heightLimitMm().value_or(-1), 0.0);
}

void LoadView3DTest::captionShowsHeightAndZoom() {
  ShownView s(fiveStepLoad());
  auto* caption = child<QLabel>(s.view, "viewCaption");
  QCOMPARE(caption->text(), QString("显示 2.40 m 以下 · 缩放 1.0× · 拖动旋转"));
  wheel(s.view.canvas(), 120);
  wheel(s.view.canvas(), 120);
  // The zoom is 1.21 here and the caption rounds it to one decimal.
  QCOMPARE(caption->text(), QString("显示 2.40 m 以下 · 缩放 1.2× · 拖动旋转"));
}

void LoadView3DTest::emptyLoadHasNoControlsBar() {
  ShownView s(makeLoad(6000, 2400, 2400, {}));
  // isHidden asks whether the bar itself was hidden, so the answer does not depend on the window
  // being on screen.
  QVERIFY(s.view.controlsBar()->isHidden());
  s.view.setLoad(fiveStepLoad());
  QVERIFY(!s.view.controlsBar()->isHidden());
}

void LoadView3DTest::flatLoadKeepsTheSliderUsable() {
  // Boxes of no height: the highest top is 0, so the slider has no range.
  ShownView s(makeLoad(6000, 2400, 2400, {{"a", 0, 0, 0, 500, 500, 0}}));
  auto* slider = child<QSlider>(s.view, "heightSlider");
  QCOMPARE(slider->value(), 20);
  QCOMPARE(child<QLabel>(s.view, "viewCaption")->text(),
           QString("显示 0.00 m 以下 · 缩放 1.0× · 拖动旋转"));
  slider->setValue(3);
  // With a highest top of 0, every step would mean 0 mm, so moving the slider must not create a
  // limit.
  QVERIFY(!s.view.camera().heightLimitMm());
}

void LoadView3DTest::newLoadDropsTheFilterOnly() {
  ShownView s(fiveStepLoad());
  QTest::mouseClick(child<QToolButton>(s.view, "rotateRightButton"), Qt::LeftButton);
  wheel(s.view.canvas(), 120);
  child<QSlider>(s.view, "heightSlider")->setValue(10);
  s.view.setLoad(fiveStepLoad());  // equal content, another object
  // The limit belongs to the old load's height and goes with it, even though the new load has
  // equal content. Yaw, at -0.62 + 0.25 = -0.37, and zoom stay.
  QVERIFY(!s.view.camera().heightLimitMm());
  QVERIFY(qAbs(s.view.camera().yaw() - (-0.37)) < 1e-12);
  QVERIFY(qAbs(s.view.camera().zoom() - 1.1) < 1e-12);
}

void LoadView3DTest::rightOrMiddleDragPans() {
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    ShownView s(fiveStepLoad());
    LoadCanvas* canvas = s.view.canvas();
    const double yaw = s.view.camera().yaw();
    // The shared mouse helper presses the left button, so this test needs its own sender for the
    // button under test.
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
      QMouseEvent event(type, at, canvas->mapToGlobal(at),
                        type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
      QApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, {100, 100}, button);
    send(QEvent::MouseMove, {130, 90}, button);
    send(QEvent::MouseMove, {150, 120}, button);
    send(QEvent::MouseButtonRelease, {150, 120}, Qt::NoButton);
    // The steps add up: (30, -10) and then (20, 30) make (50, 20), the full way from press to
    // release.
    QCOMPARE(s.view.camera().pan(), (Point2{50, 20}));
    QCOMPARE(s.view.camera().yaw(), yaw);  // panning turns nothing
    QCOMPARE(canvas->painter()->inputs().pan, (Point2{50, 20}));
    // A later move without the button held pans no more.
    send(QEvent::MouseMove, {300, 300}, Qt::NoButton);
    QCOMPARE(s.view.camera().pan(), (Point2{50, 20}));
  }
}

void LoadView3DTest::fitFramesTheLoadAtTheCurrentAngle() {
  ShownView s(fiveStepLoad());
  QVERIFY(QTest::qWaitForWindowExposed(&s.view));
  for (int i = 0; i < 3; ++i) QTest::mouseClick(child<QToolButton>(s.view, "rotateRightButton"),
                                                Qt::LeftButton);
  auto* fit = child<QToolButton>(s.view, "fitViewButton");
  QCOMPARE(fit->toolTip(), QString("完整显示"));
  QTest::mouseClick(fit, Qt::LeftButton);
  // The expected fit is computed from the painter's own load, the camera's current yaw and the
  // canvas size. The wait for exposure above lets the layout settle before that size is used.
  const LoadScene scene(*s.view.canvas()->painter()->load());
  const ViewFit expected =
      fitView(scene, s.view.camera().yaw(), s.view.canvas()->width(), s.view.canvas()->height());
  QCOMPARE(s.view.camera().zoom(), expected.zoom);
  QCOMPARE(s.view.camera().pan(), expected.pan);
  // Guards against a button that does nothing, which could pass if the fit happened to equal the
  // starting zoom.
  QVERIFY(s.view.camera().zoom() != 1.0);
  // Reset centres the picture again.
  QTest::mouseClick(child<QToolButton>(s.view, "resetViewButton"), Qt::LeftButton);
  QCOMPARE(s.view.camera().pan(), Point2{});
}

void LoadView3DTest::tooltipNamesTheBoxUnderThePointer() {
  ShownView s(fiveStepLoad());
  QVERIFY(QTest::qWaitForWindowExposed(&s.view));
  LoadCanvas* canvas = s.view.canvas();
  const SceneInputs& in = canvas->painter()->inputs();
  // The projection leaves out zoom and pan because the view is still in its starting state, with
  // zoom 1.0 and no pan.
  const ViewProjection proj(6000, 2400, 2400, in.yaw,
                            fitScale(6000, 2400, 2400, canvas->width(), canvas->height()),
                            {canvas->width() / 2.0, canvas->height() / 2.0});
  // The top of the upper box of the third step: sequence 6, type "a".
  const Point2 top = proj.projectPoint(2500, 600, 2400);
  const QString tip = canvas->tipAt({top.x, top.y});
  QVERIFY2(tip.startsWith(QString::fromUtf8("货物 a\n尺寸 100 × 120 × 120 cm")), qPrintable(tip));
  QVERIFY2(tip.contains(QString::fromUtf8("位置 X 2000 · Y 0 · Z 1200 mm")), qPrintable(tip));
  QVERIFY2(tip.contains(QString::fromUtf8("装箱顺序 第 6 件")), qPrintable(tip));
  QVERIFY(tip.contains(QString::fromUtf8("重量 12.5 kg")));
  // A point near the canvas corner hits no box and must give an empty text.
  QVERIFY(canvas->tipAt({2, 2}).isEmpty());
}

}  // namespace boxvane::views::uitest
