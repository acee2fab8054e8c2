// The settings page against a store on a scratch data folder: what each card
// shows for the stored state, and what each control changes and writes.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QtTest>

#include "screens/settings/enum_selector.h"
#include "screens/settings/settings_page.h"
#include "screens/settings/switch_row.h"
#include "screens/settings/toggle_switch.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/segmented_buttons.h"
#include "screens/widgets/snack_bar.h"
#include "screens/widgets/wheel_guard.h"
#include "tests/export/recording_launcher.h"
#include "tests/ui/containers/runtime_dir.h"
#include "tests/ui/containers/ui_store.h"
#include "tests/ui/wheel_turn.h"

using namespace boxvane;
using namespace boxvane::screens;

namespace {

// Starts from the initial options and lets edit change single fields. The parameter is a plain
// function pointer, so a lambda passed here cannot capture anything.
PackOptions withFields(void (*edit)(PackOptions::Fields&)) {
  PackOptions::Fields f = PackOptions::initial().fields();
  edit(f);
  return PackOptions(f);
}

}  // namespace

// Runs each test on a new store and a new page, which init builds and cleanup removes. Controls
// are found by object name and operated as a user would, and results are read from the store, the
// written files or the page itself. The private section holds the fixture and short lookups; the
// private slots are the tests.
class SettingsPageTest : public QObject {
  Q_OBJECT

 private:
  // *store_ is the fixture, which also gives access to the stored files through profile(). A
  // second dereference, as in (*store_)->, reaches the application store behind it.
  std::unique_ptr<testing::UiStore> store_;
  store::InlineExecutor background_;
  exports::testing::RecordingLauncher launcher_;
  // The page holds on to the store, the executor and the launcher. It is declared last so that it
  // is destroyed before them.
  std::unique_ptr<SettingsPage> page_;

  void openPage(AppPlatform platform = AppPlatform::windows) {
    // The old page goes first, so two pages are never attached to the store at once when a test
    // reopens it.
    page_.reset();
    // Passing the platform in lets one machine check what the page shows on the others.
    page_ = std::make_unique<SettingsPage>(**store_,
                                           SettingsServices{platform, &background_, &launcher_});
    page_->resize(900, 1200);
  }

  template <typename W>
  W* find(const char* name) {
    // A wrong name gives a warning and null. The helpers below use the result directly, so pass
    // names that exist on the open page.
    W* widget = page_->findChild<W*>(name);
    if (!widget) qWarning("no widget %s", name);
    return widget;
  }
  QString text(const char* name) { return find<QLabel>(name)->text(); }
  QSlider* slider(const char* name) { return find<QSlider>(name); }
  SwitchRow* switchRow(const char* name) { return find<SwitchRow>(name); }
  SegmentedButtons* segments(const char* name) { return find<SegmentedButtons>(name); }
  QString fact(const char* row) {
    // Each row has its own label called factValue, so the search has to start at the row and not
    // at the page.
    return find<QWidget>(row)->findChild<QLabel*>("factValue")->text();
  }
  void choose(const char* selector, int index) {
    QComboBox* field = find<EnumSelector>(selector)->field();
    field->setCurrentIndex(index);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the test emits
    // it to stand for the user.
    emit field->activated(index);
  }
  // The text is empty when no message is showing, which lets a test check that an action stayed
  // silent.
  QString snackText() { return SnackBarHost::of(page_.get())->currentText(); }
  const PackOptions& options() { return (*store_)->options(); }

 private slots:
  void initTestCase() { testing::prepareRuntimeDir(); }

  void init() {
    store_ = std::make_unique<testing::UiStore>();
    // The launcher lives as long as the test object, so its records have to be cleared before each
    // test.
    launcher_.launches.clear();
    openPage();
  }

  void cleanup() {
    // The page refers to the store and has to be gone before the store is.
    page_.reset();
    store_.reset();
  }

  // Scrolling the page over its sliders and drop-downs scrolls it and
  // changes no option (the support ratio once dropped from 60 % to 40 %).
  void wheelOverTheControlsScrollsThePage() {
    WheelGuard::install();
    // The lower height leaves the settings list longer than its window, so there is something to
    // scroll.
    page_->resize(900, 600);
    page_->show();
    auto* list = find<QScrollArea>("settingsList");
    // This has to be a copy: options() returns a reference, and comparing that with itself later
    // would prove nothing.
    const PackOptions before = options();
    QWidget* controls[] = {slider("supportRatio"), slider("gap"),
                           find<EnumSelector>("sortStrategy")->field(),
                           find<EnumSelector>("placementPolicy")->field()};
    for (QWidget* control : controls) {
      // Each control starts from the top of the list, so the scroll position left by the previous
      // one does not matter.
      list->verticalScrollBar()->setValue(0);
      list->ensureWidgetVisible(control);
      const int scrolled = list->verticalScrollBar()->value();
      // One turn up and two down leave the list one turn lower than before. Equal turns would
      // cancel out and look like a page that did not scroll.
      boxvane::testing::turnWheel(control, 120);  // up
      boxvane::testing::turnWheel(control);       // and down again
      boxvane::testing::turnWheel(control);
      QVERIFY2(list->verticalScrollBar()->value() != scrolled, qPrintable(control->objectName()));
    }
    QVERIFY(options() == before);
    QCOMPARE(text("supportRatioText"), QString("最小支撑率：60%"));
  }

  void initialOptionsAreShown() {
    auto* sort = find<EnumSelector>("sortStrategy");
    QCOMPARE(sort->field()->currentText(), QString("体积降序"));
    QCOMPARE(sort->description(), QString("大件先装，剩余空间再填小件"));
    QCOMPARE(sort->field()->count(), 7);
    auto* placement = find<EnumSelector>("placementPolicy");
    QCOMPARE(placement->field()->currentText(), QString("从里往外"));
    QCOMPARE(placement->description(), QString("先装满柜内侧，再向门口方向"));
    QCOMPARE(segments("computeLevel")->selected(), 0);
    QCOMPARE(segments("computeLevel")->segment(0)->text(), QString("快"));
    QCOMPARE(text("supportRatioText"), QString("最小支撑率：60%"));
    // The slider counts whole percent while the option stores a fraction, so 60 here stands for
    // 0.6.
    QCOMPARE(slider("supportRatio")->value(), 60);
    QVERIFY(slider("supportRatio")->isEnabled());
    for (const char* name : {"supportCheck", "stackClassCheck", "weightCheck", "doorCheck"}) {
      QVERIFY2(switchRow(name)->value(), name);
    }
    // Balance is the one switch that starts off.
    QVERIFY(!switchRow("balanceCentreOfGravity")->value());
    QCOMPARE(text("gapText"), QString("货物间隙：0 mm"));
    QCOMPARE(slider("gap")->value(), 0);
  }

  void storedValuesBetweenOrBeyondTheSteps() {
    (*store_)->setOptions(withFields([](PackOptions::Fields& f) {
      // The three values test different gaps between store and controls: a ratio between two
      // steps, a margin past the slider's end and a level without a segment.
      f.minSupportRatio = 0.75;
      f.marginMm = 150;
      f.computeLevel = 5;
    }));
    QCOMPARE(text("supportRatioText"), QString("最小支撑率：75%"));
    QCOMPARE(slider("supportRatio")->value(), 75);  // between the 70 and 80 steps
    QCOMPARE(text("gapText"), QString("货物间隙：150 mm"));
    QCOMPARE(slider("gap")->value(), slider("gap")->maximum());
    QCOMPARE(options().marginMm(), 150.0);  // only the display is clamped
    // Level 5 has no segment, so nothing is selected rather than the nearest choice.
    QCOMPARE(segments("computeLevel")->selected(), -1);

    slider("supportRatio")->setValue(73);
    // Moving a slider does store a stepped value: 73 becomes 70 percent and 97 becomes 95 mm. The
    // handle moves to the stepped value as well.
    QCOMPARE(options().minSupportRatio(), 0.7);
    QCOMPARE(slider("supportRatio")->value(), 70);
    slider("gap")->setValue(97);
    QCOMPARE(options().marginMm(), 95.0);
    QCOMPARE(text("gapText"), QString("货物间隙：95 mm"));
  }

  void supportSliderKeepsItsValueWhileTheCheckIsOff() {
    slider("supportRatio")->setValue(80);
    QCOMPARE(options().minSupportRatio(), 0.8);

    switchRow("supportCheck")->toggle()->click();
    // Turning the check off disables the slider but keeps the ratio, so turning it on again brings
    // back 80 percent.
    QVERIFY(!options().enableSupportCheck());
    QVERIFY(!slider("supportRatio")->isEnabled());
    QCOMPARE(slider("supportRatio")->value(), 80);
    QCOMPARE(options().minSupportRatio(), 0.8);

    switchRow("supportCheck")->toggle()->click();
    QVERIFY(options().enableSupportCheck());
    QVERIFY(slider("supportRatio")->isEnabled());
    QCOMPARE(slider("supportRatio")->value(), 80);
  }

  void eachControlChangesOnlyItsOwnOption() {
    PackOptions::Fields start = PackOptions::initial().fields();
    // No control in the cases below sets these two fields. A control that rebuilt the options from
    // their defaults would lose them and fail the comparison.
    start.maxContainers = 7;
    start.timeBudgetMs = 1234;
    using Fields = PackOptions::Fields;
    // Each case pairs an action on the page with the one field it should change. The rest of the
    // expected options is the common start.
    const struct {
      const char* what;
      std::function<void(SettingsPageTest&)> act;
      std::function<void(Fields&)> expect;
    } cases[] = {
        {"sort", [](auto& t) { t.choose("sortStrategy", 5); },
         [](Fields& f) { f.sortStrategy = SortStrategy::weightDesc; }},
        {"placement", [](auto& t) { t.choose("placementPolicy", 2); },
         [](Fields& f) { f.placementPolicy = PlacementPolicy::tightest; }},
        {"level", [](auto& t) { t.segments("computeLevel")->segment(2)->click(); },
         [](Fields& f) { f.computeLevel = 3; }},
        {"support", [](auto& t) { t.slider("supportRatio")->setValue(30); },
         [](Fields& f) { f.minSupportRatio = 0.3; }},
        {"support check", [](auto& t) { t.switchRow("supportCheck")->toggle()->click(); },
         [](Fields& f) { f.enableSupportCheck = false; }},
        {"stack check", [](auto& t) { t.switchRow("stackClassCheck")->toggle()->click(); },
         [](Fields& f) { f.enableStackClassCheck = false; }},
        {"weight check", [](auto& t) { t.switchRow("weightCheck")->toggle()->click(); },
         [](Fields& f) { f.enableWeightCheck = false; }},
        {"door check", [](auto& t) { t.switchRow("doorCheck")->toggle()->click(); },
         [](Fields& f) { f.enableDoorCheck = false; }},
        {"gap", [](auto& t) { t.slider("gap")->setValue(25); },
         [](Fields& f) { f.marginMm = 25; }},
        {"balance",
         [](auto& t) { t.switchRow("balanceCentreOfGravity")->toggle()->click(); },
         [](Fields& f) { f.balanceCentreOfGravity = true; }},
    };
    for (const auto& c : cases) {
      (*store_)->setOptions(PackOptions(start));
      c.act(*this);
      Fields expected = start;
      c.expect(expected);
      // Comparing all fields catches a control that changes a second option along with its own.
      QVERIFY2(options().fields() == expected, c.what);
      // The change must also have reached the file, with exactly the text that the expected
      // options produce.
      const auto written = store_->profile().get("options.json");
      QVERIFY2(written && *written == toJson(PackOptions(expected)).dump(), c.what);
    }
  }

  // Level 4 ("深度") brings its own note and the "最长计算时间" choice,
  // which sets the time limit and nothing else.
  void theDeepLevelShowsItsTimeLimit() {
    page_->resize(900, 600);
    // isVisible is true only when the parents are shown too, so the page has to be on screen for
    // the checks of the time limit line.
    page_->show();
    QCOMPARE(segments("computeLevel")->count(), 4);
    QCOMPARE(segments("computeLevel")->segment(3)->text(), QString("深度"));
    QVERIFY(!find<QWidget>("timeLimitLine")->isVisible());
    QCOMPARE(text("computeLevelNote"), QString("强度越高搜索越充分、利用率越好，但耗时更长"));

    PackOptions::Fields start = PackOptions::initial().fields();
    start.maxContainers = 7;
    (*store_)->setOptions(PackOptions(start));
    segments("computeLevel")->segment(3)->click();
    // Segments count from 0 and levels from 1, so segment 3 stores level 4.
    QCOMPARE(options().computeLevel(), 4);
    QVERIFY(find<QWidget>("timeLimitLine")->isVisible());
    QVERIFY(text("computeLevelNote").contains("最长计算时间"));
    QCOMPARE(segments("timeLimit")->selected(), 1);  // the stored 20000 ms: "20 秒"

    const struct {
      int segment;
      int ms;
    } limits[] = {{0, 5000}, {2, 60000}, {3, 180000}, {1, 20000}};
    for (const auto& l : limits) {
      segments("timeLimit")->segment(l.segment)->click();
      PackOptions::Fields expected = start;
      expected.computeLevel = 4;
      expected.timeBudgetMs = l.ms;
      QVERIFY(options().fields() == expected);
      QCOMPARE(segments("timeLimit")->selected(), l.segment);
    }

    // A limit that is none of the choices selects none; back at level 3 the
    // choice goes away and the limit stays as stored.
    (*store_)->setOptions(options().withTimeBudgetMs(12345));
    QCOMPARE(segments("timeLimit")->selected(), -1);
    segments("computeLevel")->segment(2)->click();
    QVERIFY(!find<QWidget>("timeLimitLine")->isVisible());
    // The unusual limit survives the change of level, so leaving the deep level must not reset it.
    QCOMPARE(options().timeBudgetMs(), 12345);
    QCOMPARE(text("computeLevelNote"), QString("强度越高搜索越充分、利用率越好，但耗时更长"));
  }

  void choosingAnEntryShowsItsDescription() {
    choose("sortStrategy", 5);
    QCOMPARE(options().sortStrategy(), SortStrategy::weightDesc);
    QCOMPARE(find<EnumSelector>("sortStrategy")->description(), QString("重货在下，重心更稳"));
  }

  void darkThemeIsKeptAcrossARestart() {
    QCOMPARE(segments("themeMode")->selected(), 0);  // 跟随系统
    QCOMPARE(segments("themeMode")->segment(2)->text(), QString("深色"));
    segments("themeMode")->segment(2)->click();
    QCOMPARE((*store_)->themeMode(), storage::ThemeMode::dark);

    // The page has to be closed before the store restarts, as it refers to the store. The new page
    // then shows what was read back from the stored files.
    page_.reset();
    store_->restart();
    openPage();
    QCOMPARE((*store_)->themeMode(), storage::ThemeMode::dark);
    QCOMPARE(segments("themeMode")->selected(), 2);
  }

  void clearingTheLibraryAsksFirst_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("取消") << false;
    QTest::newRow("清空") << true;
  }
  void clearingTheLibraryAsksFirst() {
    QFETCH(bool, confirm);
    // The id is copied because a confirmed clearing destroys the box it comes from.
    const std::string boxId = (*store_)->boxes().at(0).id();
    (*store_)->toggleBoxSelection(boxId);
    QStringList asked;
    // The answer has to be prepared before the click, since the dialog runs inside it. The
    // callback notes the texts shown and then decides how the dialog closes.
    presetNextModal(page_.get(), [&](QDialog& dialog) {
      for (auto* label : dialog.findChildren<QLabel*>()) asked << label->text();
      asked << dialog.findChild<QPushButton*>("confirmAccept")->text();
      return confirm ? QDialog::Accepted : QDialog::Rejected;
    });
    find<QPushButton>("clearLibrary")->click();
    // The texts must match in both rows, so the question is asked whichever answer follows.
    QCOMPARE(asked, (QStringList{"清空货物库", "将删除全部货物，此操作不可撤销。", "清空"}));
    QCOMPARE((*store_)->boxes().empty(), confirm);
    // A box that is cleared loses its selection too, while cancelling leaves both the box and its
    // selection as they were.
    QCOMPARE((*store_)->isSelected(boxId), !confirm);
    QCOMPARE(snackText(), QString());
  }

  void restoringTheSampleCargo() {
    (*store_)->clearAllBoxes();
    find<QPushButton>("restoreSamples")->click();
    // The library was emptied first, so the one box found here can only come from the restore.
    QCOMPARE((*store_)->boxes().size(), std::size_t{1});
    QCOMPARE(snackText(), QString("已恢复内置示例货物"));
  }

  void openingTheDataFolderGoesThroughTheLauncher() {
    find<QPushButton>("openDataFolder")->click();
    QCOMPARE(launcher_.launches.size(), std::size_t{1});
    // The launcher is handed the folder's path itself as the program.
    QCOMPARE(QString::fromStdString(launcher_.launches[0].program),
             QString::fromStdString(store_->profile().dataDir().string()));
  }

  void platformFacts_data() {
    // The platform travels as an int, which needs no metatype registration, and the test casts it
    // back.
    QTest::addColumn<int>("platform");
    QTest::addColumn<QString>("storage");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("runForm");
    QTest::addColumn<QString>("files");
    QTest::addColumn<bool>("opensFolder");
    // The folder the program really uses, not a description of it (the
    // data folder's path is filled in by the test).
    const QString desktop = "货物与方案保存在 %1";
    const QString mobile = "货物与方案保存在应用文档目录，可通过系统「文件」应用访问";
    QTest::newRow("windows") << int(AppPlatform::windows) << desktop << "Windows" << "桌面端"
                             << "支持" << true;
    QTest::newRow("linux") << int(AppPlatform::linux) << desktop << "Linux" << "桌面端" << "支持"
                           << true;
    QTest::newRow("ios") << int(AppPlatform::ios) << mobile << "iOS" << "移动端" << "支持"
                         << false;
    QTest::newRow("web") << int(AppPlatform::web)
                         << "货物与方案保存在浏览器本地存储（localStorage）" << "Web" << "Web"
                         << "不支持" << false;
  }
  void theDesktopBuildDescribesThePlatformItRunsOn() {
    // No services are passed here, so the page has to work out the platform by itself. The
    // expected run form is the desktop one, so this test needs a desktop host.
    page_ = std::make_unique<SettingsPage>(**store_);
    QCOMPARE(fact("platformFact"), QString::fromUtf8(info(hostPlatform()).label.data()));
    QCOMPARE(fact("runFormFact"), QString("桌面端"));
    QCOMPARE(text("storageText"),
             "货物与方案保存在 " + QString::fromStdString(store_->profile().dataDir().string()));
  }

  void platformFacts() {
    QFETCH(int, platform);
    QFETCH(QString, storage);
    QFETCH(QString, label);
    QFETCH(QString, runForm);
    QFETCH(QString, files);
    QFETCH(bool, opensFolder);
    openPage(static_cast<AppPlatform>(platform));
    // Only the desktop rows contain the placeholder; the other texts are compared as they stand.
    QCOMPARE(text("storageText"),
             storage.contains("%1")
                 ? storage.arg(QString::fromStdString(store_->profile().dataDir().string()))
                 : storage);
    // The version is written out here and has to be changed together with the program's.
    QCOMPARE(fact("versionFact"), QString("1.0.4"));
    QCOMPARE(fact("platformFact"), label);
    QCOMPARE(fact("runFormFact"), runForm);
    QCOMPARE(fact("fileAccessFact"), files);
    // This calls findChild directly because the button is expected to be missing on some
    // platforms, where find would log a warning.
    QCOMPARE(page_->findChild<QPushButton*>("openDataFolder") != nullptr, opensFolder);
    QVERIFY(page_->findChild<QPushButton*>("restoreSamples"));
    QVERIFY(page_->findChild<QPushButton*>("clearLibrary"));
    QCOMPARE(text("productName"), QString("Tovrel Boxvane"));
  }

  void privacyCardFollowsTheUsageLog() {
    auto* clear = find<QPushButton>("clearUsageLog");
    QVERIFY(!switchRow("usageLogSwitch")->value());
    // The page is not shown in this test, so isHidden is asked instead of isVisible, which would
    // be false in any case.
    QVERIFY(clear->isHidden());

    switchRow("usageLogSwitch")->toggle()->click();
    QVERIFY((*store_)->isUsageLogEnabled());
    QVERIFY(!clear->isHidden());

    (*store_)->recordEvent("plan_computed", Json::object());
    QCOMPARE((*store_)->usageLog().events().size(), std::size_t{1});
    clear->click();
    QVERIFY((*store_)->usageLog().events().empty());
    // Clearing empties the log but leaves recording switched on.
    QVERIFY((*store_)->isUsageLogEnabled());
    QCOMPARE(snackText(), QString("已清空本地统计记录"));

    (*store_)->recordEvent("plan_computed", Json::object());
    switchRow("usageLogSwitch")->toggle()->click();
    QVERIFY(!(*store_)->isUsageLogEnabled());
    QVERIFY(clear->isHidden());
    // An event was recorded just before, so the empty list shows that switching off also deletes
    // what was stored. A missing file gives an empty text and fails the comparison.
    QCOMPARE(store_->profile().get("telemetry.json").value_or(""),
             std::string(R"({"enabled":false,"events":[]})"));
  }
};

// Supplies main with an application object for the widgets. The test class is defined in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
