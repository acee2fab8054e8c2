// The small rows of the settings page on their own: what they emit, and
// that the switch is painted from the theme.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include "model/job_enums.h"
#include "screens/settings/enum_selector.h"
#include "screens/settings/switch_row.h"
#include "screens/settings/toggle_switch.h"
#include "screens/widgets/theme.h"
#include "tests/ui/containers/runtime_dir.h"

using namespace boxvane;
using namespace boxvane::screens;

class SettingsWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::prepareRuntimeDir(); }

  void switchRowEmitsOnlyWhenTheUserSwitches() {
    SwitchRow row("支撑检查", "禁止悬空摆放");
    row.resize(400, 50);
    QSignalSpy toggled(&row, &SwitchRow::toggled);
    row.setValue(true);
    QVERIFY(row.value());
    QCOMPARE(toggled.count(), 0);

    // A tap anywhere on the row, away from the switch, switches too.
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(20, 25));
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), false);
    row.toggle()->click();
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(toggled.at(1).at(0).toBool(), true);
  }

  void switchIsPaintedInThePrimaryColourWhenOn_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void switchIsPaintedInThePrimaryColourWhenOn() {
    QFETCH(bool, dark);
    applyTheme(*qApp, dark);
    const ThemeColours& colours = themeColours(dark);
    ToggleSwitch toggle;
    // Left of the knob when on, right of it when off: only the track shows.
    const QPoint trackPoint(8, 12);
    for (const bool on : {true, false}) {
      toggle.setChecked(on);
      QImage image(toggle.size(), QImage::Format_ARGB32);
      image.fill(Qt::transparent);
      toggle.render(&image);
      const QPoint at = on ? trackPoint : QPoint(toggle.width() - 8, 12);
      const QColor expected = on ? colours.primary : colours.mutedSurface;
      QCOMPARE(image.pixelColor(at).rgb(), expected.rgb());
    }
  }

  void selectorShowsTheDescriptionOfTheCurrentMember() {
    EnumSelector* selector = enumSelector("摆放策略", kPlacementPolicies, nullptr);
    std::unique_ptr<EnumSelector> owned(selector);
    QSignalSpy chosen(selector, &EnumSelector::chosen);
    QCOMPARE(selector->field()->count(), 3);
    QCOMPARE(selector->field()->itemText(2), QString("最紧密贴合"));

    selector->setCurrent(1);
    QCOMPARE(selector->description(), QString("先装满柜内侧，再向门口方向"));
    QCOMPARE(chosen.count(), 0);

    emit selector->field()->activated(2);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 2);

    selector->setCurrent(7);  // no such member: nothing to describe
    QCOMPARE(selector->description(), QString());
  }
};

QTEST_MAIN(SettingsWidgetsTest)
#include "settings_widgets_test.moc"
