// The common widgets: theme contrast, snack bar timing and queueing, the
// modal seam and segmented buttons.

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>
#include <set>

#include "screens/widgets/flow_layout.h"
#include "screens/widgets/icons.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/segmented_buttons.h"
#include "screens/widgets/snack_bar.h"
#include "screens/widgets/system_theme.h"
#include "screens/widgets/theme.h"
#include "screens/widgets/wheel_guard.h"
#include "tests/ui/wheel_turn.h"

using namespace boxvane::screens;

namespace {

// Relative luminance from 0 for black to 1 for white. The three weights add up to 1, with green
// counting most and blue least.
double luminance(const QColor& c) {
  // Undoes the sRGB gamma for one channel in 0 to 1, because light adds up linearly only after
  // that. Very dark values take the straight-line branch.
  auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the arguments does not matter, as the lighter colour always goes on top. Equal
// colours give 1, and black on white gives 1.05 / 0.05 = 21.
double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A window whose snack bar host fires only when told.
struct SnackWindow {
  QWidget window;
  // The timer made last, owned by the host. It is null until the host asks the factory for one.
  ManualOneShotTimer* timer = nullptr;
  SnackBarHost* host = nullptr;

  SnackWindow() {
    window.resize(800, 600);
    host = SnackBarHost::of(&window);
    // The factory is set before any bar is shown, so no real timer is started. It captures this,
    // so the struct must stay where it is for as long as the host can show bars.
    host->setTimerFactory([this] {
      auto t = std::make_unique<ManualOneShotTimer>();
      timer = t.get();
      return t;
    });
  }
};

}  // namespace

// A failed check returns from its slot at once, so the remaining rows of a table are not reached.
// Where a message is given, it names the row that failed.
class WidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void themesKeepTextReadable() {
    // The colours are pointers to members, so a single table serves both themes: nine pairs,
    // eighteen checks.
    struct Pair {
      const char* what;
      QColor ThemeColours::*fore;
      QColor ThemeColours::*back;
      double minimum;
    };
    const Pair pairs[] = {
        {"text on page", &ThemeColours::text, &ThemeColours::background, 7.0},
        {"text on card", &ThemeColours::text, &ThemeColours::surface, 7.0},
        {"muted text on card", &ThemeColours::secondaryText, &ThemeColours::surface, 4.5},
        {"muted text on page", &ThemeColours::secondaryText, &ThemeColours::background, 4.5},
        {"label on filled button", &ThemeColours::onPrimary, &ThemeColours::primary, 4.5},
        {"selected chip", &ThemeColours::onPrimaryContainer, &ThemeColours::primaryContainer, 4.5},
        {"error text on card", &ThemeColours::error, &ThemeColours::surface, 4.5},
        {"snack bar", &ThemeColours::onInverseSurface, &ThemeColours::inverseSurface, 7.0},
        {"footer text", &ThemeColours::onErrorContainer, &ThemeColours::errorContainer, 4.5},
    };
    for (const bool dark : {false, true}) {
      const ThemeColours& c = themeColours(dark);
      for (const Pair& p : pairs) {
        const double ratio = contrast(c.*(p.fore), c.*(p.back));
        // The message carries the measured ratio, which shows how far a changed colour misses its
        // minimum.
        QVERIFY2(ratio >= p.minimum, qPrintable(QStringLiteral("%1 (%2): %3")
                                                    .arg(QLatin1String(p.what))
                                                    .arg(dark ? "dark" : "light")
                                                    .arg(ratio)));
      }
    }
  }

  void themesUseTheFixedColours() {
    // rgba() gives 0xAARRGGBB, so the leading FF also checks that the colour is opaque. Changing
    // one of these theme colours means changing its value here too.
    QCOMPARE(lightColours().background.rgba(), 0xFFF4F6FAu);
    QCOMPARE(darkColours().background.rgba(), 0xFF101418u);
    QCOMPARE(lightColours().cardOutline.rgba(), 0xFFE2E6EEu);
    QCOMPARE(darkColours().inputFill.rgba(), 0xFF1A1F26u);
    QCOMPARE(lightColours().primary.rgba(), kSeedColour);
    QVERIFY(!lightColours().dark);
    QVERIFY(darkColours().dark);
  }

  void widgetsReadTheirThemeFromThePalette() {
    for (const bool dark : {false, true}) {
      QWidget widget;
      // Only the palette is set, with no theme applied to the application, so the dark flag and
      // the colours below have to be found through the widget's palette alone.
      widget.setPalette(paletteOf(themeColours(dark)));
      QCOMPARE(coloursOf(&widget).dark, dark);
      QCOMPARE(meaningColour(&widget, Meaning::error), themeColours(dark).error);
      QCOMPARE(meaningColour(&widget, Meaning::muted), themeColours(dark).secondaryText);
    }
  }

  void systemThemeFollowsThePlatformPalette() {
    QCOMPARE(SystemTheme::paletteIsDark(paletteOf(darkColours())), true);
    QCOMPARE(SystemTheme::paletteIsDark(paletteOf(lightColours())), false);
  }

  void snackBarLastsFourSeconds() {
    SnackWindow w;
    w.window.show();
    // The four fields are the message, a detail line, the action's label and what the action runs.
    // Leaving the last three empty gives a plain message.
    w.host->show({QStringLiteral("已保存"), {}, {}, {}});
    QVERIFY(w.host->current());
    QCOMPARE(w.host->currentText(), QStringLiteral("已保存"));
    // The interval is compared with the constant and the constant with 4000, so both a wrong timer
    // and a changed constant fail. fire() then stands in for the wait.
    QCOMPARE(w.timer->interval(), kSnackBarMs);
    QCOMPARE(kSnackBarMs, 4000);
    w.timer->fire();
    QVERIFY(!w.host->current());
  }

  void snackBarsQueueButRefusalsReplace() {
    SnackWindow w;
    w.window.show();
    w.host->show({QStringLiteral("一"), {}, {}, {}});
    w.host->show({QStringLiteral("二"), {}, {}, {}});
    QCOMPARE(w.host->currentText(), QStringLiteral("一"));
    // queued() counts the bars still waiting, not the one on screen: two were shown, so one is
    // queued.
    QCOMPARE(w.host->queued(), 1);
    w.timer->fire();
    QCOMPARE(w.host->currentText(), QStringLiteral("二"));

    // Three refusals in a row, as from repeated clicks, leave a single bar: each takes the place
    // of the one before, and none waits in the queue. One firing afterwards must therefore leave
    // nothing.
    for (int i = 0; i < 3; ++i)
      w.host->showReplacing({QStringLiteral("请填写货物名称"), {}, {}, {}});
    QCOMPARE(w.host->currentText(), QStringLiteral("请填写货物名称"));
    QCOMPARE(w.host->queued(), 0);
    w.timer->fire();
    QVERIFY(!w.host->current());
  }

  void snackBarActionRunsAndCloses() {
    SnackWindow w;
    w.window.show();
    int opened = 0;
    // The 200 extra characters make the path too long for the label, so the detail has to be
    // wrapped and cut.
    const QString longPath = QStringLiteral("/home/user/Documents/Boxvane/") + QString(200, 'x');
    w.host->show(
        {QStringLiteral("方案已保存"), longPath, QStringLiteral("打开"), [&opened] { ++opened; }});
    auto* detail = w.host->current()->findChild<QLabel*>(QStringLiteral("snackBarDetail"));
    QVERIFY(detail);
    // One line break at most means two lines at most. The text must then end in U+2026, the
    // ellipsis that marks the cut.
    QVERIFY(detail->text().count(QLatin1Char('\n')) <= 1);
    QVERIFY(detail->text().endsWith(QChar(0x2026)));
    auto* action = w.host->current()->findChild<QPushButton*>(QStringLiteral("snackBarAction"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("打开"));
    // The timer is not fired here, so the bar can only have been closed by the click.
    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(opened, 1);
    QVERIFY(!w.host->current());
  }

  void snackBarFloatsAboveTheBottomInset() {
    SnackWindow w;
    w.window.show();
    w.host->setBottomInset(80);
    w.host->show({QStringLiteral("已保存"), {}, {}, {}});
    const QRect bar = w.host->current()->geometry();
    // The window is 600 high, so with an inset of 80 the bar has to end above y = 520.
    QVERIFY(bar.bottom() < w.window.height() - 80);
    QCOMPARE(bar.center().x(), w.window.rect().center().x());
  }

  // A bar that would cover a marked control (a dialog's buttons, the
  // compute button) floats above it; unmarked controls do not move it.
  void snackBarKeepsClearOfMarkedControls() {
    const struct {
      const char* what;
      QRect control;
      bool marked;
      bool stack;  // a second marked control right above the first
    } cases[] = {
        {"footer button", {560, 540, 120, 46}, true, false},
        {"unmarked", {340, 540, 120, 46}, false, false},
        {"off to the side", {10, 540, 80, 46}, true, false},
        {"two in a column", {300, 530, 200, 60}, true, true},
    };
    for (const auto& c : cases) {
      SnackWindow w;
      auto* control = new QPushButton(QStringLiteral("保存"), &w.window);
      control->setGeometry(c.control);
      if (c.marked) keepClearOfSnackBars(control);
      QPushButton* above = nullptr;
      if (c.stack) {
        above = new QPushButton(QStringLiteral("计算"), &w.window);
        // The first control starts at y = 530 and is 60 high, so this one is moved up by 90 to y =
        // 440. That leaves a gap of 30 px between them; a bar taller than the gap has to rise
        // above both controls and not just the first.
        above->setGeometry(c.control.translated(0, -c.control.height() - 30));
        keepClearOfSnackBars(above);
      }
      w.window.show();
      w.host->show({QStringLiteral("请填写货物名称"), {}, {}, {}});
      const QRect bar = w.host->current()->geometry();
      // For a marked control the right side is false, so any overlap fails. The unmarked row is
      // decided by the resting position checked below.
      QVERIFY2(bar.intersects(control->geometry()) == (!c.marked && bar.intersects(c.control)),
               c.what);
      if (c.marked) QVERIFY2(!bar.intersects(control->geometry()), c.what);
      if (above) QVERIFY2(!bar.intersects(above->geometry()), c.what);
      // QRect::bottom() is the last row inside the rectangle, hence the extra 1: in a window 600
      // high, a margin of 16 puts it at 583.
      if (!c.marked) QCOMPARE(bar.bottom(), w.window.height() - 16 - 1);
      // Rising above the controls must not push the bar out of the top of the window.
      QVERIFY(bar.top() >= 0);
    }
  }

  void modalSeamAnswersWithoutBlocking() {
    QWidget window;
    const struct {
      bool preset;
      bool expected;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
      // The answer is stored for this window before the question is asked, and each confirmation
      // uses up one.
      presetNextConfirmation(&window, c.preset);
      QCOMPARE(confirmAction(&window, QStringLiteral("删除货物"), QStringLiteral("确定？"),
                             QStringLiteral("删除"), true),
               c.expected);
    }
    // Two presets were set and two questions asked, so none may be left to answer a later dialog
    // by mistake.
    QCOMPARE(pendingModalPresets(&window), 0);
  }

  void modalSeamSeesTheDialog() {
    QWidget window;
    QString seenTitle;
    // The handler is given the dialog itself, and what it returns becomes the result. It can
    // therefore inspect the title and buttons before answering.
    presetNextModal(&window, [&seenTitle](QDialog& dialog) {
      seenTitle = dialog.windowTitle();
      auto* accept = dialog.findChild<QPushButton*>(QStringLiteral("confirmAccept"));
      // Accepts only if the button exists and carries the label passed in, so a missing button or
      // a wrong label turns up as a failed confirmation below.
      return accept && accept->text() == QStringLiteral("恢复默认") ? QDialog::Accepted
                                                                    : QDialog::Rejected;
    });
    QVERIFY(confirmAction(&window, QStringLiteral("恢复默认规格"), QStringLiteral("确定吗？"),
                          QStringLiteral("恢复默认")));
    QCOMPARE(seenTitle, QStringLiteral("恢复默认规格"));
  }

  void flowLayoutWrapsAndCentres() {
    // Three 100-px items with 8-px gaps: one line needs 316 px.
    const struct {
      int width;
      int lines;
    } cases[] = {{400, 1}, {316, 1}, {315, 2}, {150, 3}};
    // At 315 the third item no longer fits, so it wraps. At 150 even two do not fit, as they need
    // 208, and each item gets a line of its own.
    for (const auto& c : cases) {
      QWidget host;
      auto* flow = new FlowLayout(&host, 8, true);
      std::vector<QWidget*> items;
      for (int i = 0; i < 3; ++i) {
        auto* item = new QWidget(&host);
        item->setFixedSize(100, 30);
        flow->addWidget(item);
        items.push_back(item);
      }
      // Lines are 30 high with 8 between them: 30 for one line, 68 for two and 106 for three.
      QCOMPARE(flow->heightForWidth(c.width), c.lines * 30 + (c.lines - 1) * 8);
      flow->setGeometry(QRect(0, 0, c.width, 200));
      // Items on the same line share a top edge, so the number of different tops is the number of
      // lines.
      std::set<int> rows;
      for (QWidget* item : items) rows.insert(item->geometry().top());
      QCOMPARE(static_cast<int>(rows.size()), c.lines);
      if (c.lines == 1) {
        // Centred: the free space is split on both sides.
        QCOMPARE(items.front()->geometry().left(), (c.width - 316) / 2);
      }
    }
  }

  void iconsAlwaysSaySomething() {
    const IconFont& icons = IconFont::instance();
    for (const Glyph glyph : {Glyph::plan, Glyph::cargo, Glyph::container, Glyph::settings,
                              Glyph::chevronLeft, Glyph::clearResult}) {
      // This comes first because at(0) below needs a character. U+E000 to U+F8FF is the private
      // use area, where icon fonts keep their glyphs, so a code in that range means the real icon
      // is used.
      QVERIFY(!icons.text(glyph).isEmpty());
      // Either the font's glyph or a stand-in in an ordinary text face.
      QCOMPARE(icons.hasGlyph(glyph), icons.text(glyph).at(0).unicode() >= 0xE000 &&
                                          icons.text(glyph).at(0).unicode() < 0xF900);
    }
  }

  // A control the wheel passes over keeps its value and the page scrolls;
  // once it has the keyboard focus the wheel changes it.
  void wheelChangesOnlyAFocusedControl() {
    WheelGuard::install();
    WheelGuard::install();  // a second call adds no second filter
    // Hides the control's type so that one loop can test all four. value() casts without a check,
    // which holds because it is only handed the widget built by make() in the same row.
    struct Case {
      const char* what;
      std::function<QWidget*(QWidget*)> make;
      std::function<double(QWidget*)> value;
    };
    const Case cases[] = {
        {"slider",
         [](QWidget* p) {
           auto* s = new QSlider(Qt::Horizontal, p);
           s->setRange(0, 10);
           // Each control starts away from both ends of its range, so a turn in either direction
           // can change it.
           s->setValue(5);
           return s;
         },
         [](QWidget* w) { return double(static_cast<QSlider*>(w)->value()); }},
        {"drop-down",
         [](QWidget* p) {
           auto* c = new QComboBox(p);
           c->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
           c->setCurrentIndex(1);
           return c;
         },
         [](QWidget* w) { return double(static_cast<QComboBox*>(w)->currentIndex()); }},
        {"spin field",
         [](QWidget* p) {
           auto* s = new QSpinBox(p);
           s->setRange(0, 100);
           s->setValue(50);
           return s;
         },
         [](QWidget* w) { return double(static_cast<QSpinBox*>(w)->value()); }},
        {"decimal spin field",
         [](QWidget* p) {
           auto* s = new QDoubleSpinBox(p);
           s->setRange(0, 100);
           s->setValue(50);
           return s;
         },
         [](QWidget* w) { return static_cast<QDoubleSpinBox*>(w)->value(); }},
    };
    for (const Case& c : cases) {
      QScrollArea scroll;
      scroll.resize(300, 200);
      // Has no parent here; setWidget() below hands it to the scroll area, which deletes it with
      // everything on it.
      auto* page = new QWidget;
      auto* column = new QVBoxLayout(page);
      // Activation focuses the first control of a window; this field takes it.
      auto* field = new QLineEdit(page);
      column->addWidget(field);
      column->addSpacing(60);
      QWidget* control = c.make(page);
      column->addWidget(control);
      // Makes the page far taller than the 200 px view. Without it there would be nothing to
      // scroll, and the check on the scroll bar would fail.
      column->addSpacing(1000);
      scroll.setWidget(page);
      scroll.show();
      scroll.activateWindow();
      // A widget has the keyboard focus only while its window is active, so the focus steps below
      // depend on this wait.
      QVERIFY(QTest::qWaitForWindowActive(&scroll));
      // StrongFocus is given by tab or click but not by the wheel. With WheelFocus the turn itself
      // could focus the control, and the unfocused case could not be kept apart.
      QCOMPARE(control->focusPolicy(), Qt::StrongFocus);
      field->setFocus();
      const double before = c.value(control);

      boxvane::testing::turnWheel(control);
      QVERIFY2(c.value(control) == before, c.what);
      QVERIFY2(scroll.verticalScrollBar()->value() > 0, c.what);
      QVERIFY2(!control->hasFocus(), c.what);

      control->setFocus();
      // The first turn has already moved the page, so the second is compared with this position
      // and not with 0.
      const int scrolled = scroll.verticalScrollBar()->value();
      boxvane::testing::turnWheel(control);
      QVERIFY2(c.value(control) != before, c.what);
      QCOMPARE(scroll.verticalScrollBar()->value(), scrolled);
    }
  }

  // Drop-downs draw their arrow in both themes (a styled drop-down once lost it).
  void dropDownsShowAnArrow() {
    for (const bool dark : {false, true}) {
      const ThemeColours& colours = themeColours(dark);
      QWidget host;
      host.setPalette(paletteOf(colours));
      // The style sheet is set on the host, and the drop-down takes it over as a child. The arrow
      // must survive this styling.
      host.setStyleSheet(styleSheetOf(colours));
      auto* combo = new QComboBox(&host);
      combo->addItem(QStringLiteral("最大空间利用率"));
      combo->setGeometry(0, 0, 200, 38);
      host.resize(200, 38);
      // Checked apart from the drawing, so that a missing picture is not mistaken for one that is
      // there but not drawn.
      QFile arrow(QStringLiteral(":/boxvane/arrow_down_%1.png").arg(dark ? "dark" : "light"));
      QVERIFY(arrow.exists());
      const QImage picture = combo->grab().toImage();
      // The arrow sits in the right-hand 24 px; anything there that is not the
      // field's fill or outline is the arrow.
      int arrowPixels = 0;
      // With a picture of 200 by 38 this scans x from 176 to 195 and y from 8 to 29, leaving out
      // the strips at the edges where the outline runs.
      for (int x = picture.width() - 24; x < picture.width() - 4; ++x) {
        for (int y = 8; y < picture.height() - 8; ++y) {
          const QColor pixel = picture.pixelColor(x, y);
          // Only pixels that differ clearly in lightness from the fill count, whether lighter or
          // darker, so the same test serves both themes.
          if (std::abs(pixel.lightness() - colours.inputFill.lightness()) > 60) ++arrowPixels;
        }
      }
      // A low number on purpose: it asks whether an arrow is there, not what shape it has.
      QVERIFY2(arrowPixels >= 10, dark ? "dark" : "light");
    }
  }

  // The plan page's icon traced as an outline was a tangle of lines; in the
  // normal state it is drawn filled, in either theme's muted colour.
  void planIconDrawsAsAnIconInBothStates() {
    const IconFont& icons = IconFont::instance();
    // Paints one icon on a transparent image with a margin of 8 px on each side, so comparing two
    // images compares the icon's pixels alone.
    const auto draw = [&icons](Glyph glyph, const QColor& colour, bool outlined) {
      QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      icons.paint(painter, QRectF(8, 8, 24, 24), glyph, colour, outlined);
      return image;
    };
    for (const bool dark : {false, true}) {
      const QColor muted = themeColours(dark).secondaryText;
      // Asking for the outline must make no difference for this icon, so both pictures have to
      // match pixel by pixel.
      QCOMPARE(draw(Glyph::plan, muted, true), draw(Glyph::plan, muted, false));
      QVERIFY(!IconFont::outlinesWell(Glyph::plan));
      // The other destinations keep their traced outline.
      for (const Glyph glyph : {Glyph::cargo, Glyph::container, Glyph::settings}) {
        QVERIFY(IconFont::outlinesWell(glyph));
        // Guards the other direction: were the outline flag ignored for every icon, the comparison
        // above would still pass but this one would fail.
        QVERIFY(draw(glyph, muted, true) != draw(glyph, muted, false));
      }
    }
  }

  void segmentedButtonsKeepOneSelected() {
    SegmentedButtons segments(
        {QStringLiteral("3D"), QStringLiteral("清单"), QStringLiteral("步骤")});
    // The segments are found by the group's object name plus their index, so the name has to be
    // set before the lookup below.
    segments.setObjectName(QStringLiteral("modes"));
    QSignalSpy spy(&segments, &SegmentedButtons::chosen);
    QCOMPARE(segments.selected(), 0);
    auto* list = segments.findChild<QPushButton*>(QStringLiteral("modes_1"));
    QVERIFY(list);
    QTest::mouseClick(list, Qt::LeftButton);
    QCOMPARE(segments.selected(), 1);
    QCOMPARE(spy.count(), 1);
    QTest::mouseClick(list, Qt::LeftButton);  // clicking the selected one keeps it
    QCOMPARE(segments.selected(), 1);
    // Selecting from code moves the selection without emitting chosen, so the count stays at the
    // two clicks.
    segments.setSelected(2);
    QCOMPARE(segments.selected(), 2);
    QCOMPARE(spy.count(), 2);  // the second click on "清单" still reports it
  }
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
