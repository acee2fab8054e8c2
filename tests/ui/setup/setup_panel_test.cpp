// The setup panel on a real store: what each section shows for the store's
// state, and which store operation each control calls.

#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "screens/cargo/cargo_editor_dialog.h"
#include "screens/cargo/cargo_editor_form.h"
#include "screens/widgets/elided_label.h"
#include "screens/setup/candidate_section.h"
#include "screens/setup/cargo_line_row.h"
#include "screens/setup/cargo_section.h"
#include "screens/setup/compute_section.h"
#include "screens/setup/count_field_line.h"
#include "screens/setup/mode_section.h"
#include "screens/setup/quantity_box.h"
#include "screens/setup/quantity_dialog.h"
#include "screens/setup/setup_panel.h"
#include "screens/widgets/chip.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"
#include "tests/ui/cargo/ui_store.h"
#include "tests/ui/setup/panel_helpers.h"

using namespace boxvane;
using namespace boxvane::screens;
using namespace boxvane::testing;

// Operates the panel's controls as a user would and compares the store with what the sections then
// show. Most tests start from a store with one selected box type, put the panel on it, find
// widgets by object name or through the section accessors, and act on them. Store changes made by
// the test itself check the opposite direction, from store to panel. Modal dialogs are answered by
// a callback that has to be registered before the click that opens them. Computations go through a
// runner that only begins them, so a test decides when a run ends.
Q_DECLARE_METATYPE(boxvane::PackingMode)

namespace {

// A missing label ends the run with a fatal message from child, so no null check is needed here.
QString text(QWidget& top, const char* name) { return child<QLabel>(top, name)->text(); }

// A store with one box type selected (quantity 10) in the given mode.
struct OneLine {
  explicit OneLine(PackingMode mode = PackingMode::multiCargo)
      : store({makeBox("纸箱")}, optionsWithMode(mode)), id(store->boxes()[0].id()) {
    store->toggleBoxSelection(id);
  }
  // Looks the row up afresh on each call, so callers need not hold a pointer across a change that
  // might replace rows.
  CargoLineRow* line(SetupPanel& panel) const { return panel.cargoSection()->line(id); }
  // Must stay declared before id: members are initialised in declaration order, and id is read
  // from the store's first box type.
  UiStore store;
  std::string id;
};

// Call this before clicking the quantity box, since the click opens the dialog. The callback runs
// after this function has returned, so it captures its arguments by value; the button name is a
// bare pointer and must outlive it, as a string literal does.
void answerQuantity(QWidget* window, QString typed, const char* button) {
  presetNextModal(window, [typed, button](QDialog& d) {
    auto& dialog = static_cast<QuantityDialog&>(d);
    dialog.field()->setText(typed);
    press(dialog, button);
    return dialog.result();
  });
}

}  // namespace

// Tests declare the store before the panel. Locals are destroyed in reverse order, so the panel
// goes first and never outlives the store it was built on.
class SetupPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { makeRuntimeFolder(); }
  void cleanup() { flushDeletions(); }

  void emptyLibraryShowsOnlyTheHint() {
    UiStore store;
    SetupPanel panel(*store);
    QVERIFY(shown(panel, "cargoLibraryEmpty"));
    QVERIFY(!shown(panel, "cargoHeader"));
    QVERIFY(!shown(panel, "loadPriority"));
    // Gathers all label texts under the hint, so the checks below do not depend on how many labels
    // there are or in what order.
    const QStringList texts = [&] {
      QStringList all;
      for (QLabel* l : child<QWidget>(panel, "cargoLibraryEmpty")->findChildren<QLabel*>()) {
        all << l->text();
      }
      return all;
    }();
    QVERIFY(texts.contains(QStringLiteral("货物库为空")));
    QVERIFY(texts.contains(QStringLiteral("请先到「货物库」添加货物")));
    QVERIFY(!panel.computeSection()->button()->isEnabled());
  }

  void switchingToSingleCargoShowsAutomatic() {
    OneLine job;
    SetupPanel panel(*job.store);
    QCOMPARE(job.line(panel)->quantityBox()->mainText(), QStringLiteral("10"));
    panel.modeSection()->chip(PackingMode::singleCargo)->click();
    QCOMPARE(job.store->mode(), PackingMode::singleCargo);
    // Fetched again after the mode change, so the check does not rest on a pointer from before it.
    QuantityBox* box = job.line(panel)->quantityBox();
    QCOMPARE(box->mainText(), QStringLiteral("自动"));
    QCOMPARE(box->caption(), QStringLiteral("各柜可装 ▾"));
    QVERIFY(!box->emphasised());
    QCOMPARE(text(panel, "computeSummary"), QStringLiteral("自动算各柜可装量 · 3 种柜型"));
    // The 10 shown in multi cargo does not appear as a typed quantity here, so there is nothing to
    // offer for clearing.
    QVERIFY(!shown(panel, "clearQuantities"));
    // A run is possible without any typed quantity in this mode, whereas in multi cargo a total of
    // 0 disables the button.
    QVERIFY(panel.computeSection()->button()->isEnabled());
    QCOMPARE(panel.computeSection()->button()->text(), QStringLiteral("对比各柜型装柜情况"));
  }

  void noneInMultiCargoDisablesCompute() {
    OneLine job;
    SetupPanel panel(*job.store);
    // The "none" button stores 0 whatever the field holds; an empty text is passed to show that
    // nothing needs typing.
    answerQuantity(&panel, {}, "quantityNone");
    job.line(panel)->quantityBox()->click();
    QCOMPARE(job.store->quantityOf(job.id), 0);
    QCOMPARE(job.line(panel)->quantityBox()->mainText(), QStringLiteral("0"));
    QCOMPARE(job.line(panel)->quantityBox()->caption(), QStringLiteral("件 ▾"));
    QCOMPARE(text(panel, "computeSummary"), QStringLiteral("待装 0 件 · 3 种柜型"));
    QVERIFY(!panel.computeSection()->button()->isEnabled());
    // At 0 there is nothing left to take away, so the minus button is disabled.
    QVERIFY(!child<QToolButton>(*job.line(panel), "decreaseQuantity")->isEnabled());
  }

  void quantityDialogClampsWhatIsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("too large") << "12345678" << 9999999;
    QTest::newRow("plain") << "25" << 25;
    // Confirming an empty field stores 0. It does not keep the earlier 10, which is what
    // dismissing the dialog does.
    QTest::newRow("empty") << "" << 0;
  }
  void quantityDialogClampsWhatIsTyped() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    OneLine job;
    SetupPanel panel(*job.store);
    answerQuantity(&panel, typed, "quantityOk");
    job.line(panel)->quantityBox()->click();
    QCOMPARE(job.store->quantityOf(job.id), stored);
  }

  void dismissingTheQuantityDialogChangesNothing() {
    OneLine job;
    SetupPanel panel(*job.store);
    // Answers the next dialog with a refusal, standing for the user closing it without a choice.
    presetNextConfirmation(&panel, false);
    job.line(panel)->quantityBox()->click();
    QCOMPARE(job.store->quantityOf(job.id), 10);
  }

  void steppers_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("after");
    QTest::newRow("up") << 10 << "increaseQuantity" << 11;
    QTest::newRow("down") << 10 << "decreaseQuantity" << 9;
    // The same limits as the plain step functions have, here checked through the buttons and the
    // store: 999999 stays, and a larger quantity is not lowered.
    QTest::newRow("up at the stepping limit") << 999999 << "increaseQuantity" << 999999;
    QTest::newRow("up above the stepping limit") << 9999999 << "increaseQuantity" << 9999999;
    // Stepping down to 0 does not remove the line; the test still reads its quantity box
    // afterwards.
    QTest::newRow("down to none") << 1 << "decreaseQuantity" << 0;
  }
  void steppers() {
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, after);
    OneLine job;
    job.store->setQuantity(job.id, start);
    SetupPanel panel(*job.store);
    // The temporary byte array lives until the end of this statement, which is long enough for
    // press to use its pointer.
    press(*job.line(panel), button.toLatin1().constData());
    QCOMPARE(job.store->quantityOf(job.id), after);
    QCOMPARE(job.line(panel)->quantityBox()->mainText(), QString::number(after));
  }

  void ratioFieldReadsAtLeastOne() {
    OneLine job(PackingMode::volumeRatio);
    SetupPanel panel(*job.store);
    CargoLineRow* line = job.line(panel);
    QVERIFY(line->ratioLine()->isVisibleTo(&panel));
    // The field reads 1 although the test has stored no ratio.
    QCOMPARE(line->ratioField()->text(), QStringLiteral("1"));
    QCOMPARE(text(panel, "cargoHeader"), QStringLiteral("装柜货物 · 体积比例方式"));

    line->ratioField()->clear();
    QTest::keyClicks(line->ratioField(), QStringLiteral("0"));
    // The typed 0 is raised to 1 in the store while the field keeps the user's text. The count
    // below shows that the 1 is a stored entry, not merely the value reported when none exists.
    QCOMPARE(job.store->volumeRatioOf(job.id), 1);
    QVERIFY(job.store->volumeRatios().count(job.id) == 1);
    QTest::keyClicks(line->ratioField(), QStringLiteral("5"));  // "05"
    QCOMPARE(job.store->volumeRatioOf(job.id), 5);
    QTest::keyClicks(line->ratioField(), QStringLiteral("00000"));
    // The keys are appended to "05", giving "0500000", or 500000, which is cut to the limit of
    // 9999.
    QCOMPARE(job.store->volumeRatioOf(job.id), 9999);

    // Not refilled from the store while on show.
    job.store->setVolumeRatio(job.id, 3);
    QCOMPARE(line->ratioField()->text(), QStringLiteral("0500000"));
    // The row is still the same object after the store changed. Replacing it would throw away the
    // text being typed.
    QCOMPARE(job.line(panel), line);
  }

  void ratioLineOnlyInVolumeRatio() {
    OneLine job(PackingMode::maxLoad);
    SetupPanel panel(*job.store);
    QVERIFY(!job.line(panel)->ratioLine()->isVisibleTo(&panel));
    QCOMPARE(text(panel, "cargoHeader"), QStringLiteral("装柜货物（可多选）"));
  }

  void lettersInAPriorityField_data() {
    // Passed as an int and cast back in the test, so LoadPriority needs no meta-type declaration
    // of its own.
    QTest::addColumn<int>("loadPriority");
    // Whether the priority line remains once the priority is cleared. Outside custom mode it is on
    // show only because a priority of 5 is stored, so it goes with it; in custom mode it stays.
    QTest::addColumn<bool>("lineStays");
    QTest::newRow("utilisation") << int(LoadPriority::maxUtilization) << false;
    QTest::newRow("custom") << int(LoadPriority::custom) << true;
  }
  // Letters are refused, not read as no priority: the stored 5 stays, the
  // field says why, and leaving it puts the 5 back.
  void lettersInAPriorityField() {
    QFETCH(int, loadPriority);
    QFETCH(bool, lineStays);
    OneLine job;
    PackOptions::Changes changes;
    changes.loadPriority = static_cast<LoadPriority>(loadPriority);
    job.store->setOptions(job.store->options().copyWith(changes));
    // Stored before the panel is built, so that the line is there and reads 5 from the start, in
    // both modes.
    job.store->setPriority(job.id, 5);
    SetupPanel panel(*job.store);
    // Keyboard focus goes only to visible widgets, and this test depends on the field gaining and
    // losing it.
    panel.show();
    CargoLineRow* line = job.line(panel);
    QVERIFY(line->priorityLine()->isVisibleTo(&panel));
    QCOMPARE(line->priorityField()->text(), QStringLiteral("5"));
    line->priorityField()->setFocus();
    // With the whole text selected, the first key replaces the 5; otherwise the field would hold
    // the old digit followed by the letters.
    line->priorityField()->selectAll();
    QTest::keyClicks(line->priorityField(), QStringLiteral("ab"));
    QCOMPARE(job.store->priorityOf(job.id), 5);
    QVERIFY(line->priorityLine()->refused());
    QCOMPARE(line->priorityLine()->note(), QStringLiteral("「优先级」请输入整数"));
    QCOMPARE(line->priorityField()->property("refused").toBool(), true);
    // Return ends the entry: the stored value replaces the refused text, the usual note comes
    // back, and a message at the bottom says what was restored, since the note no longer does.
    QTest::keyClick(line->priorityField(), Qt::Key_Return);
    QCOMPARE(line->priorityField()->text(), QStringLiteral("5"));
    QVERIFY(!line->priorityLine()->refused());
    QCOMPARE(line->priorityLine()->note(), QStringLiteral("数值越大越先装入"));
    QCOMPARE(SnackBarHost::of(line)->currentText(), QStringLiteral("「优先级」请输入整数，已恢复为 5"));
    QCOMPARE(job.store->priorityOf(job.id), 5);
    // Clearing the field is no priority, as before.
    line->priorityField()->selectAll();
    QTest::keyClick(line->priorityField(), Qt::Key_Backspace);
    QCOMPARE(job.store->priorityOf(job.id), 0);
    // Clearing removes the entry from the map; it does not leave a stored 0 behind.
    QVERIFY(job.store->priorities().empty());
    line->priorityField()->clearFocus();
    // Lets work queued by the loss of focus run before the line's visibility is checked.
    QApplication::processEvents();
    QCOMPARE(line->priorityLine()->isVisibleTo(&panel), lineStays);
  }

  // The same for the volume ratio, where a fraction and a minus are refused
  // too and an emptied field waits for the new number.
  void refusedVolumeRatios_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("kept");  // each keystroke that makes a whole number counts
    QTest::newRow("letters") << "abc" << "「体积比」请输入整数" << 3;
    // The 8 is stored by the first key; the x then makes the text invalid. So 8 is kept and
    // restored, not the 3 from before the entry.
    QTest::newRow("digits then a letter") << "8x" << "「体积比」请输入整数" << 8;
    // As with "8x", the 2 counts as soon as it is typed. The comma and the 5 are refused, and the
    // entry falls back to 2.
    QTest::newRow("fraction") << "2,5" << "「体积比」请输入整数" << 2;
    // The minus comes first, so no keystroke ever forms a valid number and the stored 3 survives.
    QTest::newRow("negative") << "-2" << "「体积比」不能为负数" << 3;
    // Emptying is not refused and brings no message, yet Return still puts the 3 back, because a
    // ratio cannot be absent the way a priority can.
    QTest::newRow("emptied") << "" << "" << 3;
  }
  void refusedVolumeRatios() {
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(int, kept);
    OneLine job(PackingMode::volumeRatio);
    job.store->setVolumeRatio(job.id, 3);
    SetupPanel panel(*job.store);
    panel.show();
    CargoLineRow* line = job.line(panel);
    QCOMPARE(line->ratioField()->text(), QStringLiteral("3"));
    line->ratioField()->setFocus();
    line->ratioField()->selectAll();
    // Typing an empty string sends no keys and would leave the old text in place, so the selected
    // text is deleted with Backspace.
    if (typed.isEmpty()) {
      QTest::keyClick(line->ratioField(), Qt::Key_Backspace);
    } else {
      QTest::keyClicks(line->ratioField(), typed);
    }
    QCOMPARE(job.store->volumeRatioOf(job.id), kept);
    QCOMPARE(line->ratioLine()->refused(), !refusal.isEmpty());
    if (!refusal.isEmpty()) QCOMPARE(line->ratioLine()->note(), refusal);
    QTest::keyClick(line->ratioField(), Qt::Key_Return);
    QCOMPARE(line->ratioField()->text(), QString::number(kept));
    QVERIFY(!line->ratioLine()->refused());
    // The message appears only after a refusal; restoring an emptied field stays silent.
    QCOMPARE(SnackBarHost::of(line)->current() != nullptr, !refusal.isEmpty());
    if (!refusal.isEmpty()) {
      QCOMPARE(SnackBarHost::of(line)->currentText(),
               refusal + QStringLiteral("，已恢复为 %1").arg(kept));
    }
    // A whole number after a refusal is taken at once.
    line->ratioField()->selectAll();
    QTest::keyClicks(line->ratioField(), QStringLiteral("7"));
    QCOMPARE(job.store->volumeRatioOf(job.id), 7);
    // The usual explanation is back, so the refusal leaves no trace once a valid number has been
    // typed.
    QCOMPARE(line->ratioLine()->note(), QStringLiteral("按此比例分摊柜内容积"));
  }

  void priorityFieldClampsAndAppearsWithCustom() {
    OneLine job;
    SetupPanel panel(*job.store);
    CargoLineRow* line = job.line(panel);
    QVERIFY(!line->priorityLine()->isVisibleTo(&panel));
    auto* priority = child<QComboBox>(panel, "loadPriority");
    const int custom = priority->findText(QStringLiteral("自定义优先级"));
    priority->setCurrentIndex(custom);
    // QComboBox emits activated only for a choice made by the user, so setting the index in code
    // has to be followed by the signal.
    emit priority->activated(custom);
    QCOMPARE(job.store->options().loadPriority(), LoadPriority::custom);
    QVERIFY(text(panel, "priorityDescription").startsWith(QStringLiteral("高优先级货物")));
    QVERIFY(line->priorityLine()->isVisibleTo(&panel));
    QCOMPARE(line->priorityField()->text(), QStringLiteral("0"));
    // Removes the 0 on show so that the typed text is exactly 1500. The store follows key by key
    // through 1, 15 and 150, and the last step is cut to 999.
    line->priorityField()->clear();
    QTest::keyClicks(line->priorityField(), QStringLiteral("1500"));
    QCOMPARE(job.store->priorityOf(job.id), 999);
  }

  void aSingleCandidateHasNoCloseIcon() {
    OneLine job;
    SetupPanel panel(*job.store);
    // Asks the section for its chips on each use, because removing a candidate can replace them
    // and leave an earlier list with dead pointers.
    auto chips = [&] { return panel.candidateSection()->chips(); };
    QCOMPARE(chips().size(), std::size_t{3});
    for (CandidateChip* c : chips()) QVERIFY(c->removable());
    child<QToolButton>(*chips()[0], "removeCandidate")->click();
    // Carries out pending deletions, so the next lookup finds only chips that still exist.
    flushDeletions();
    QCOMPARE(job.store->candidateIds().size(), std::size_t{2});
    child<QToolButton>(*chips()[0], "removeCandidate")->click();
    flushDeletions();
    QCOMPARE(chips().size(), std::size_t{1});
    QVERIFY(!chips()[0]->removable());
    // The button must not exist at all on the last chip; hiding it would not satisfy this check.
    QVERIFY(chips()[0]->findChild<QToolButton*>(QStringLiteral("removeCandidate")) == nullptr);
    QCOMPARE(text(panel, "computeSummary"), QStringLiteral("待装 10 件 · 1 种柜型"));
  }

  void modeSectionFollowsTheStore() {
    OneLine job;
    SetupPanel panel(*job.store);
    QCOMPARE(text(panel, "containerCount"), QStringLiteral("共 17 种可用柜型"));
    // Clicking a checked button normally unchecks it. For the current mode this must not happen,
    // or no mode would appear chosen.
    ChoiceChip* current = panel.modeSection()->chip(PackingMode::multiCargo);
    QVERIFY(current->isChecked());
    current->click();  // the current mode stays chosen
    QVERIFY(current->isChecked());
    QCOMPARE(job.store->mode(), PackingMode::multiCargo);
    panel.modeSection()->chip(PackingMode::maxLoad)->click();
    // Choosing another mode has to release the earlier chip, so that one mode is marked at a time.
    QVERIFY(!current->isChecked());
    QCOMPARE(panel.modeSection()->description()->text(),
             QStringLiteral("货物数量不足以装满集装箱时，在所选集装箱内尽量多装。"));
    QCOMPARE(panel.computeSection()->button()->text(), QStringLiteral("尽量多装计算"));
  }

  void clearingQuantitiesKeepsTheSelection() {
    OneLine job;
    SetupPanel panel(*job.store);
    QVERIFY(shown(panel, "clearQuantities"));
    press(panel, "clearQuantities");
    // The quantities are emptied but the selection stays, so the line remains and the clearing
    // button has nothing left to offer.
    QVERIFY(job.store->quantities().empty());
    QVERIFY(job.store->isSelected(job.id));
    QVERIFY(!shown(panel, "clearQuantities"));
  }

  void removingALineKeepsItsQuantity() {
    OneLine job;
    // 7 differs from the 10 that selecting gives, so the check at the end can tell a kept quantity
    // from a newly assigned one.
    job.store->setQuantity(job.id, 7);
    SetupPanel panel(*job.store);
    press(*job.line(panel), "removeLine");
    QVERIFY(!job.store->isSelected(job.id));
    QCOMPARE(job.store->quantityOf(job.id), 7);
    QCOMPARE(panel.cargoSection()->lineCount(), 0);
    QVERIFY(shown(panel, "noSelection"));
  }

  void editingALineReplacesTheBoxType() {
    OneLine job;
    // Again not the 10 given on selection, so a quantity lost through the edit would be noticed.
    job.store->setQuantity(job.id, 4);
    SetupPanel panel(*job.store);
    CargoLineRow* line = job.line(panel);
    presetNextModal(&panel, [](QDialog& d) {
      auto& editor = static_cast<CargoEditorDialog&>(d);
      editor.form()->field("cargoLength")->setText(QStringLiteral("80"));
      editor.trySave();
      return editor.result();
    });
    press(*line, "editCargo");
    // The form takes centimetres and the model holds millimetres: 80 becomes 800.
    QCOMPARE(job.store->boxes()[0].realLengthMm(), 800.0);
    QCOMPARE(job.store->quantityOf(job.id), 4);
    // The edit updates the existing row in place, so the size label below can be read from the
    // pointer taken before it.
    QCOMPARE(job.line(panel), line);
    QCOMPARE(child<ElidedLabel>(*line, "lineSize")->text(), QStringLiteral("80×40×40 cm · 18 kg"));
  }

  void computeButtonWhileComputing() {
    OneLine job;
    // Shared with the store, so the test can still read the counters after handing the runner
    // over.
    auto runner = std::make_shared<HeldComputation>();
    job.store->setComputeRunner(runner);
    SetupPanel panel(*job.store);
    QPushButton* button = panel.computeSection()->button();
    QCOMPARE(button->text(), QStringLiteral("计算最省运费的装柜方案"));
    button->click();
    // The click reaches the runner once. The runner begins the computation and returns, which
    // leaves the panel in its busy state for the checks that follow.
    QCOMPARE(runner->starts, 1);
    QCOMPARE(button->text(), QStringLiteral("计算中…"));
    QVERIFY(!button->isEnabled());
    QVERIFY(panel.computeSection()->spinning());
    // Everything else stays usable.
    press(*job.line(panel), "increaseQuantity");
    QCOMPARE(job.store->quantityOf(job.id), 11);

    // The held runner never finishes a run, so the test reports the failure and then ends the
    // computation itself. The error must remain visible after the end.
    job.store->failComputation("没有可装的货物");
    job.store->endComputation();
    QVERIFY(!panel.computeSection()->spinning());
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("计算最省运费的装柜方案"));
    QVERIFY(shown(panel, "computeError"));
    QCOMPARE(text(panel, "computeError"), QStringLiteral("计算失败：没有可装的货物"));

    // The error disappears as the new run begins, without waiting for its result.
    button->click();  // the next run clears the error
    QVERIFY(!shown(panel, "computeError"));
  }

  void computeButtonShowsProgressAndStopEndsTheRun() {
    OneLine job;
    auto runner = std::make_shared<HeldComputation>();
    job.store->setComputeRunner(runner);
    PackingPlan::Fields earlier;
    earlier.name = "上次方案";
    // Gives the store a plan before the run, so the end of the test can show that stopping leaves
    // it in place.
    job.store->takeOverPlan(PackingPlan(earlier), {});
    SetupPanel panel(*job.store);
    panel.resize(320, 640);
    panel.show();
    // The positions compared below are meaningful only after the window has been shown and laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* button = child<QPushButton>(panel, "computeButton");
    QVERIFY(!shown(panel, "stopButton"));

    button->click();
    QVERIFY(shown(panel, "stopButton"));
    auto* stop = child<QPushButton>(panel, "stopButton");
    QCOMPARE(stop->text(), QStringLiteral("停止"));
    QVERIFY(stop->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("计算中…"));

    engine::SearchProgress progress;
    progress.trialsDone = 3;
    progress.trialsPlanned = 14;
    job.store->reportProgress(progress);
    QCOMPARE(button->text(), QStringLiteral("计算中… 3/14 次试算"));
    // The measure decides which figures the label uses. The trial counts are still 3 and 14, but
    // the text now gives the boxes placed.
    progress.measure = engine::SearchProgress::Measure::boxes;
    progress.boxesPlaced = 1250;
    job.store->reportProgress(progress);
    QCOMPARE(button->text(), QStringLiteral("计算中… 已装 1250 件"));

    // Side by side in the panel's narrowest width, the label not cut.
    QApplication::processEvents();
    QCOMPARE(stop->geometry().top(), button->geometry().top());
    QCOMPARE(stop->height(), button->height());
    QVERIFY(button->geometry().right() < stop->geometry().left());
    QVERIFY(stop->geometry().right() <= panel.computeSection()->width());
    // Compares the width of the text in the button's own font with the button's width, which would
    // reveal a cut label.
    QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) < button->width());

    stop->click();
    // This runner's stop only counts calls, so the end of the run checked next does not come from
    // the runner but from handling the click.
    QCOMPARE(runner->stops, 1);
    QVERIFY(!job.store->computing());
    QVERIFY(!shown(panel, "stopButton"));
    QVERIFY(button->isEnabled());
    QVERIFY(!panel.computeSection()->spinning());
    QCOMPARE(button->text(), QStringLiteral("计算最省运费的装柜方案"));
    // Stopping is not a failure: the earlier plan is still the current one and no error text is
    // shown.
    QCOMPARE(QString::fromStdString(job.store->plan()->name()), QStringLiteral("上次方案"));
    QVERIFY(!shown(panel, "computeError"));
  }
};

// Creates the application object that widgets need, then runs the tests.
QTEST_MAIN(SetupPanelTest)
#include "setup_panel_test.moc"
