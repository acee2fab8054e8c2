// The setup panel's dialogs: the container picker, the cargo picker and the
// quantity dialog, each on a real store.

#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "screens/cargo/cargo_editor_dialog.h"
#include "screens/cargo/cargo_editor_form.h"
#include "screens/setup/cargo_picker_dialog.h"
#include "screens/setup/check_row.h"
#include "screens/setup/container_picker_dialog.h"
#include "screens/setup/quantity_dialog.h"
#include "screens/setup/setup_panel.h"
#include "screens/widgets/modal_seam.h"
#include "tests/ui/cargo/ui_store.h"
#include "tests/ui/setup/panel_helpers.h"

using namespace boxvane;
using namespace boxvane::screens;
using namespace boxvane::testing;

// Drives the pickers and the quantity dialog through their rows, fields and buttons, and checks
// both the store and what the dialog shows afterwards. The tests build their own store and dialog
// on the stack, so no test depends on another. Picker rows are looked up by id, and toggling one
// changes the store at once, before the dialog is closed. Where a button opens a second, modal
// dialog, the answer is registered with presetNextModal before the button is pressed.
class SetupDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { makeRuntimeFolder(); }
  // QtTest calls this after every test function, so deletions left pending by one test do not run
  // into the next.
  void cleanup() { flushDeletions(); }

  void containerPickerGroupsTheLibrary() {
    UiStore store;
    ContainerPickerDialog picker(*store);
    QCOMPARE(picker.windowTitle(), QStringLiteral("选择候选柜型"));
    const QStringList groups = picker.groupTitles();
    QCOMPARE(groups.first(), QStringLiteral("海运集装箱"));
    // A set drops duplicates: titles A, B, A would give sizes 3 and 2 and fail here.
    QCOMPARE(groups.size(), QSet<QString>(groups.begin(), groups.end()).size());  // each once
    CheckRow* hq = picker.row("iso_40hq");
    // A failed QVERIFY returns from the test, so the lines below do not run on a null row.
    QVERIFY(hq != nullptr);
    QVERIFY(hq->isChecked());
    QVERIFY(hq->subtitle().contains(QStringLiteral(" m · ")));
    QVERIFY(hq->subtitle().contains(QStringLiteral(" m³")));
  }

  void containerPickerToggles() {
    UiStore store;
    ContainerPickerDialog picker(*store);
    // This container must not be a candidate at the start, since one toggle has to add it.
    // iso_20gp below is the opposite case: it starts as a candidate and the toggle removes it.
    const std::string other = store->containerLibrary().back().id();
    picker.row(other)->toggle();
    QVERIFY(store->isCandidate(other));
    QVERIFY(picker.row(other)->isChecked());
    picker.row("iso_20gp")->toggle();
    QVERIFY(!store->isCandidate("iso_20gp"));
    QVERIFY(!picker.row("iso_20gp")->isChecked());
  }

  void theLastCandidateStaysChecked() {
    UiStore store;
    // Removing these two from the starting candidates leaves iso_40hq as the only one, set up
    // before the picker reads the store.
    store->toggleCandidateContainer("iso_20gp");
    store->toggleCandidateContainer("iso_40gp");
    ContainerPickerDialog picker(*store);
    CheckRow* last = picker.row("iso_40hq");
    last->toggle();
    QVERIFY(store->isCandidate("iso_40hq"));
    // The row that was clicked must show the check again, because the store kept the candidate;
    // otherwise row and store would disagree.
    QVERIFY(last->isChecked());
    press(picker, "pickerDone");
    QCOMPARE(picker.result(), int(QDialog::Accepted));
  }

  void cargoPickerSelects() {
    UiStore store({makeBox("甲"), makeBox("乙")});
    const std::string id = store->boxes()[1].id();
    CargoPickerDialog picker(*store);
    CheckRow* row = picker.row(id);
    QCOMPARE(row->subtitle(), QStringLiteral("60×40×40 cm · 18 kg · 待装 0 件"));
    row->toggle();
    QVERIFY(store->isSelected(id));
    // Selecting gives the box type a quantity of 10 without one being typed, and the row's
    // subtitle follows from 0 to 10.
    QCOMPARE(store->quantityOf(id), 10);
    QVERIFY(picker.row(id)->isChecked());
    QCOMPARE(picker.row(id)->subtitle(), QStringLiteral("60×40×40 cm · 18 kg · 待装 10 件"));
  }

  void addingInThePickerPutsTheCargoIntoTheJob() {
    UiStore store({makeBox("甲")});
    CargoPickerDialog picker(*store);
    // Registered before the press below, because the press opens the editor modally and returns
    // only when it has been answered.
    presetNextModal(&picker, [](QDialog& d) {
      auto& editor = static_cast<CargoEditorDialog&>(d);
      editor.form()->field("cargoName")->setText(QStringLiteral("新货"));
      for (const char* f : {"cargoLength", "cargoWidth", "cargoHeight"}) {
        editor.form()->field(f)->setText(QStringLiteral("20"));
      }
      editor.trySave();
      return editor.result();
    });
    press(picker, "pickerAddCargo");
    // The new type is appended to the library, so it is found at index 1, and it is selected
    // without a further click in the picker.
    QCOMPARE(store->boxes().size(), std::size_t{2});
    const BoxType& added = store->boxes()[1];
    QVERIFY(store->isSelected(added.id()));
    QCOMPARE(store->quantityOf(added.id()), 10);
    QCOMPARE(added.colorValue(), 0xFFFB8C00u);  // automatic, second in the library
    QVERIFY(picker.row(added.id())->isChecked());
  }

  void pickerOpensFromTheEmptySelection() {
    UiStore store({makeBox("甲")});
    SetupPanel panel(*store);
    QVERIFY(shown(panel, "noSelection"));
    bool opened = false;
    presetNextModal(&panel, [&](QDialog& d) {
      // Recorded here and checked after the press: QVERIFY contains a plain return, which a
      // callback returning int cannot hold.
      opened = d.objectName() == QLatin1String("cargoPicker");
      static_cast<CargoPickerDialog&>(d).row(store->boxes()[0].id())->toggle();
      return int(QDialog::Accepted);
    });
    press(panel, "pickCargoEmpty");
    QVERIFY(opened);
    QVERIFY(!shown(panel, "noSelection"));
  }

  void quantityDialog() {
    QuantityDialog filled(QStringLiteral("纸箱"), 12);
    QCOMPARE(filled.windowTitle(), QStringLiteral("纸箱 · 数量"));
    QCOMPARE(filled.field()->text(), QStringLiteral("12"));
    // A quantity of 0 is shown as an empty field, so that the placeholder can explain what empty
    // means.
    QuantityDialog empty(QStringLiteral("纸箱"), 0);
    QVERIFY(empty.field()->text().isEmpty());
    QCOMPARE(empty.field()->placeholderText(), QStringLiteral("输入 0 或留空表示不装"));
    // Only digits get in.
    QTest::keyClicks(empty.field(), QStringLiteral("-1.5a"));
    // The minus, the point and the letter are dropped one by one, leaving 1 and 5, which read as
    // 15.
    QCOMPARE(empty.field()->text(), QStringLiteral("15"));
    QTest::keyClick(empty.field(), Qt::Key_Return);
    QCOMPARE(empty.value(), std::optional<int>(15));
    QCOMPARE(empty.result(), int(QDialog::Accepted));

    QuantityDialog dismissed(QStringLiteral("纸箱"), 3);
    dismissed.show();
    dismissed.reject();
    // Dismissal gives an empty optional, not the initial 3, so a caller can tell it from an
    // entered number.
    QVERIFY(!dismissed.value());
  }
};

QTEST_MAIN(SetupDialogsTest)
#include "setup_dialogs_test.moc"
