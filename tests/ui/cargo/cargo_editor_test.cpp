// The cargo editor driven through its widgets: conversions on saving, the
// refusals, the rule presets and rows, the colour swatches and the size the
// dialog takes in its window.

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "screens/cargo/cargo_editor_dialog.h"
#include "screens/cargo/cargo_texts.h"
#include "screens/cargo/cargo_editor_form.h"
#include "screens/cargo/colour_swatches.h"
#include "screens/cargo/orientation_rule_row.h"
#include "screens/cargo/rule_editor.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"
#include "tests/ui/cargo/ui_store.h"
#include "views/cargo_colours.h"

using namespace boxvane;
using namespace boxvane::screens;

namespace {

// The name the form's field() looks up, and the UTF-8 text to put into that field.
struct Entry {
  const char* field;
  const char* text;
};

// Replaces the whole text of each field in the order given. QVERIFY2 returns from this helper
// only: a missing field marks the test as failed, but the calling test still runs on.
void type(CargoEditorDialog& dialog, std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) {
    QLineEdit* edit = dialog.form()->field(e.field);
    QVERIFY2(edit != nullptr, e.field);
    edit->setText(QString::fromUtf8(e.text));
  }
}

// Searches the whole tree below `parent`, not just its direct children. A missing name ends the
// program, because the callers use the pointer unchecked and QVERIFY cannot be used in a function
// that returns a value.
template <typename T>
T* child(QWidget& parent, const char* name) {
  T* found = parent.findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) qFatal("no child %s", name);
  return found;
}

// Looks for QAbstractButton, so push buttons and tool buttons are both found. click() does nothing
// on a disabled button, and the widget need not be shown.
void press(QWidget& parent, const char* name) { child<QAbstractButton>(parent, name)->click(); }

QString snackText(QWidget* widget) { return SnackBarHost::of(widget)->currentText(); }

}  // namespace

// QtTest runs the private slots as tests, and a slot with a `_data` twin once for each row of it.
// Every test builds its own widgets, so no test depends on the one before.
class CargoEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::makeRuntimeFolder(); }

  void savesConvertedDimensions() {
    CargoEditorDialog dialog(std::nullopt, 0);
    type(dialog, {{"cargoName", "标准纸箱"},
                  {"cargoLength", "60"},
                  {"cargoWidth", "40"},
                  {"cargoHeight", "40"},
                  {"cargoMargin", "0.5"},
                  {"cargoGross", "18"}});
    press(dialog, "cargoEditorSave");
    // The dialog is never run with exec(): the click alone sets the result. This check also guards
    // the next line, since a refused save would leave no box to dereference.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const BoxType& box = *dialog.savedBox();
    // Entries are centimetres and the box keeps millimetres. The margin is added to each side's
    // loading size: (60 + 0.5) * 10 = 605, while the real length stays 60 * 10 = 600.
    QCOMPARE(box.loadLengthMm(), 605.0);
    QCOMPARE(box.loadWidthMm(), 405.0);
    QCOMPARE(box.loadHeightMm(), 405.0);
    QCOMPARE(box.realLengthMm(), 600.0);
    // The net weight was left blank, so it takes the gross weight.
    QCOMPARE(box.netWeightKg(), 18.0);
    QCOMPARE(box.stackClass(), 80);
  }

  void editingShowsOuterSizeAndKeepsTheStoredLoadingSize() {
    BoxType::Fields f = testing::makeBox("箱", 60.25, 40, 40, 18.25).fields();
    // The real length is 602.5 mm, so the margin is 10 mm here and 0 on the other two sides. No
    // single number describes that, which is why the margin field is expected to be empty below.
    f.loadLengthMm = 612.5;  // a margin along the length only
    f.price = 12;
    const BoxType box(f);
    CargoEditorDialog dialog(box, 0);
    const struct {
      const char* field;
      const char* shown;
    } kShown[] = {{"cargoName", "箱"},     {"cargoLength", "60.3"}, {"cargoWidth", "40"},
                  {"cargoHeight", "40"},   {"cargoGross", "18.3"},  {"cargoNet", "18.3"},
                  {"cargoPrice", "12.0"},  {"cargoMargin", ""}};
    // Sizes and weights show at most one decimal, so 60.25 becomes 60.3 and 40 stays 40, while the
    // price keeps its decimal as 12.0.
    for (const auto& row : kShown) {
      QCOMPARE(dialog.form()->field(row.field)->text(), QString::fromUtf8(row.shown));
    }
    QCOMPARE(dialog.windowTitle(), QStringLiteral("编辑货物"));
    QCOMPARE(child<QPushButton>(dialog, "cargoEditorSave")->text(), QStringLiteral("保存"));
    press(dialog, "cargoEditorSave");
    const BoxType& saved = *dialog.savedBox();
    QCOMPARE(saved.id(), box.id());
    // Working the size out again from the shown 60.3 would give 603. With no size field touched,
    // the stored 612.5 must come back.
    QCOMPARE(saved.loadLengthMm(), 612.5);
    QCOMPARE(saved.loadWidthMm(), 400.0);
    // The weight, unlike the sizes, is taken from the field as shown: 18.25 went in and 18.3 comes
    // out.
    QCOMPARE(saved.grossWeightKg(), 18.3);
  }

  // The column names and types must match the QFETCH calls in refusals(). A name of spaces counts
  // as missing, and a height of 0 is a number but gets the message for incomplete sizes, not the
  // one for letters.
  void refusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank name") << "   " << "40" << "请填写货物名称";
    QTest::newRow("height of letters") << "箱" << "abc" << "「高」请输入数字";
    QTest::newRow("zero height") << "箱" << "0" << "请填写完整的长 / 宽 / 高";
  }
  void refusals() {
    QFETCH(QString, name);
    QFETCH(QString, height);
    QFETCH(QString, message);
    CargoEditorDialog dialog(std::nullopt, 0);
    // Needs to be on show: isVisible() below proves that a refusal does not close the dialog, and
    // the geometry of the message is compared with that of the buttons.
    dialog.show();
    type(dialog, {{"cargoLength", "60"}, {"cargoWidth", "40"}});
    dialog.form()->field("cargoName")->setText(name);
    dialog.form()->field("cargoHeight")->setText(height);
    // Pressed again and again: one message on show, none waiting.
    for (int i = 0; i < 3; ++i) press(dialog, "cargoEditorSave");
    QCOMPARE(snackText(&dialog), message);
    QCOMPARE(SnackBarHost::of(&dialog)->queued(), 0);
    QVERIFY(dialog.isVisible());
    // The message never covers the buttons that correct or cancel.
    const QRect bar = SnackBarHost::of(&dialog)->current()->geometry();
    for (const char* button : {"cargoEditorSave", "cargoEditorCancel"}) {
      QWidget* w = child<QWidget>(dialog, button);
      // A button's own position is relative to its direct parent, so it is mapped to the dialog
      // before the two rectangles are compared.
      QVERIFY2(!bar.intersects(QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size())), button);
    }
    QVERIFY(!dialog.savedBox());
    // Entries stay as typed.
    QCOMPARE(dialog.form()->field("cargoHeight")->text(), height);
    SnackBarHost::of(&dialog)->dismiss();
  }

  void closingGivesNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("close icon") << "cargoEditorClose";
    QTest::newRow("cancel") << "cargoEditorCancel";
  }
  void closingGivesNothing() {
    QFETCH(QString, button);
    CargoEditorDialog dialog(std::nullopt, 0);
    dialog.show();
    // All that saving needs is filled in, so the missing box below comes from the button pressed
    // and not from a refusal.
    type(dialog, {{"cargoName", "x"}, {"cargoLength", "1"}, {"cargoWidth", "1"},
                  {"cargoHeight", "1"}});
    press(dialog, button.toLatin1().constData());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.savedBox());
    QCOMPARE(child<QToolButton>(dialog, "cargoEditorClose")->toolTip(), QStringLiteral("关闭"));
  }

  void presetsReplaceTheWholeRuleSet() {
    CargoEditorDialog dialog(testing::makeBox("箱"), 0);
    press(dialog, "rulesToggle");
    QVERIFY(dialog.form()->rulesExpanded());
    QCOMPARE(child<QPushButton>(dialog, "rulesToggle")->text(), QStringLiteral("收起摆放规则"));

    press(dialog, "presetUpright");
    const OrientationRules& upright = dialog.form()->draft().rules;
    for (const auto& o : kOrientations) {
      // Only the id and the permission differ from a default rule, so the comparison also catches
      // a limit that the preset should have reset.
      OrientationRule expected;
      expected.id = o.member;
      expected.allow = isUpright(o.member);
      QCOMPARE(upright.rule(o.member), expected);
    }
    auto* editor = child<RuleEditor>(dialog, "ruleEditor");
    // The rows have to follow the preset as well as the draft: A is upright and stays usable, B
    // and D are not and are switched off.
    QVERIFY(!editor->row(OrientationId::B)->controls()->isEnabled());
    QVERIFY(editor->row(OrientationId::A)->controls()->isEnabled());
    QVERIFY(!editor->row(OrientationId::D)->allowBox()->isChecked());

    press(dialog, "presetNoStack");
    for (const auto& rule : dialog.form()->draft().rules.inOrder()) {
      // The upright preset had just forbidden some orientations. They are allowed again here, so a
      // preset starts from scratch and does not merge with what was set before.
      QVERIFY(rule.allow);
      QCOMPARE(rule.supportStackClass, 0);
    }
    QCOMPARE(child<QLabel>(*editor->row(OrientationId::E), "ruleSupportText")->text(),
             QStringLiteral("承重 0"));

    press(dialog, "presetAll");
    // The preset for everything equals a default-made rule set.
    QCOMPARE(dialog.form()->draft().rules, OrientationRules());
    press(dialog, "rulesToggle");
    QCOMPARE(child<QPushButton>(dialog, "rulesToggle")->text(),
             QStringLiteral("展开摆放规则（六姿态）"));
  }

  void ruleRowHandsBackEachChange() {
    OrientationRule start;
    start.id = OrientationId::C;
    start.maxPlaceDeep = 4;  // not editable here; must survive
    // Declared before the row, so that it outlives the callback that writes into it.
    std::vector<OrientationRule> handed;
    OrientationRuleRow row(start, [&](const OrientationRule& r) { handed.push_back(r); });
    QComboBox* layers = row.maxLayersBox();
    QCOMPARE(layers->currentText(), QStringLiteral("不限"));

    const int two = layers->findText(QStringLiteral("2 层"));
    layers->setCurrentIndex(two);
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the user.
    // The row listens to that signal, so the test sends it by hand.
    emit layers->activated(two);
    QCOMPARE(handed.back().maxPlaceVert, 2);
    const int unlimited = layers->findText(QStringLiteral("不限"));
    layers->setCurrentIndex(unlimited);
    emit layers->activated(unlimited);
    QCOMPARE(handed.back().maxPlaceVert, kNoLimit);

    row.supportSlider()->setValue(9);
    // One step of the slider is 5 classes: 9 * 5 = 45.
    QCOMPARE(handed.back().supportStackClass, 45);
    row.allowBox()->setChecked(false);
    QVERIFY(!handed.back().allow);
    QVERIFY(!row.controls()->isEnabled());
    QVERIFY(row.controls()->graphicsEffect() != nullptr);
    QCOMPARE(handed.back().maxPlaceDeep, 4);
    // One call for each change: two layers, unlimited, slider, permission. Had setCurrentIndex()
    // also reported, there would be more than four.
    QCOMPARE(handed.size(), std::size_t{4});
  }

  // Every rule row says what its letter means, and the whole row fits the
  // widest editor without cutting the label.
  void ruleRowsExplainTheirLetter() {
    CargoEditorDialog dialog(testing::makeBox("箱"), 0);
    dialog.resize(640, 760);
    dialog.show();
    press(dialog, "rulesToggle");
    // Lets the layout settle after the rules unfold; before that the widths measured below would
    // be stale.
    QApplication::processEvents();
    auto* editor = child<RuleEditor>(dialog, "ruleEditor");
    for (const auto& o : kOrientations) {
      OrientationRuleRow* row = editor->row(o.member);
      auto* label = child<QLabel>(*row, "ruleShortLabel");
      auto* hint = child<QLabel>(*row, "ruleHint");
      // The label is a view with its own length, so the size is passed along and no terminating
      // zero is relied on.
      QCOMPARE(label->text(), QString::fromUtf8(o.shortLabel.data(), int(o.shortLabel.size())));
      QCOMPARE(hint->text(), QString::fromStdString(cargo::orientationHint(o.member)));
      QVERIFY(row->findChild<QWidget*>(QStringLiteral("orientationSketch")) != nullptr);
      // The size hint is the width the text asks for; a narrower label would cut it.
      QVERIFY2(hint->width() >= hint->sizeHint().width(), o.name.data());
    }
  }

  void oddStoredLayerLimitIsShownAsItIs() {
    OrientationRule start;
    start.maxPlaceVert = 12;
    // An empty callback will do, as this test changes nothing in the row.
    OrientationRuleRow row(start, {});
    QCOMPARE(row.maxLayersBox()->currentText(), QStringLiteral("12 层"));
    QCOMPARE(row.rule().maxPlaceVert, 12);
  }

  void stackClassBetweenStepsIsKeptUntilMoved() {
    BoxType::Fields f = testing::makeBox("箱").fields();
    // The slider moves in steps of 5, so 37 lies between step 7 (35) and step 8 (40). Saving
    // without touching it must not round the stored value.
    f.stackClass = 37;
    CargoEditorDialog dialog(BoxType(f), 0);
    QCOMPARE(child<QLabel>(dialog, "stackClassTitle")->text(), QStringLiteral("堆码等级：37"));
    press(dialog, "cargoEditorSave");
    QCOMPARE(dialog.savedBox()->stackClass(), 37);

    CargoEditorDialog moved(BoxType(f), 0);
    // Once moved, the slider decides: 8 * 5 = 40.
    child<QSlider>(moved, "stackClassSlider")->setValue(8);
    QCOMPARE(child<QLabel>(moved, "stackClassTitle")->text(), QStringLiteral("堆码等级：40"));
    press(moved, "cargoEditorSave");
    QCOMPARE(moved.savedBox()->stackClass(), 40);
  }

  void swatchesChooseTheColour_data() {
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<int>("colorIndex");
    QTest::addColumn<uint>("colour");
    QTest::newRow("automatic, editing") << "swatchAuto" << 0 << 0xFFE53935u;
    QTest::newRow("automatic, fourth in the library") << "swatchAuto" << 3 << 0xFF43A047u;
    // Index 25 runs past the 24 palette colours: 25 % 24 = 1 picks the entry and 25 / 24 = 1 picks
    // its variant, so the colour differs from that of the second cargo.
    QTest::newRow("automatic, 26th in the library")
        << "swatchAuto" << 25 << views::paletteVariant(views::kCargoPalette[1], 1);
    // A palette swatch gives its own colour; the position in the library matters to the automatic
    // one only.
    QTest::newRow("palette entry") << "swatch9" << 0 << views::kCargoPalette[9];
  }
  void swatchesChooseTheColour() {
    QFETCH(QString, swatch);
    QFETCH(int, colorIndex);
    QFETCH(uint, colour);
    BoxType::Fields f = testing::makeBox("箱").fields();
    f.colorValue = 0xFF123456;
    CargoEditorDialog dialog(BoxType(f), colorIndex);
    auto* swatches = child<ColourSwatches>(dialog, "colourSwatches");
    // The automatic swatch and 24 palette colours.
    QCOMPARE(swatches->swatches().size(), std::size_t{25});
    // A colour from outside the palette selects no swatch.
    for (const ColourSwatch* s : swatches->swatches()) QVERIFY(!s->selected());
    auto* chosen = child<ColourSwatch>(dialog, swatch.toLatin1().constData());
    chosen->click();
    QVERIFY(chosen->selected());
    press(dialog, "cargoEditorSave");
    QCOMPARE(dialog.savedBox()->colorValue(), colour);
  }

  void newCargoStartsOnAutomatic() {
    // Without a box the dialog is in its adding mode, which shows in the title and in the text of
    // the save button.
    CargoEditorDialog dialog(std::nullopt, 0);
    QVERIFY(child<ColourSwatch>(dialog, "swatchAuto")->selected());
    QCOMPARE(child<ColourSwatch>(dialog, "swatchAuto")->toolTip(), QStringLiteral("自动分配"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("新增货物"));
    QCOMPARE(child<QPushButton>(dialog, "cargoEditorSave")->text(), QStringLiteral("添加"));
  }

  // The dialog is at most 640 x 760. The wider windows leave 160 across and 96 down, as in 760 -
  // 160 = 600 and 600 - 96 = 504. The two narrowest leave 24 and 32, as in 300 - 24 = 276 and 400
  // - 32 = 368.
  void fitsIntoItsWindow_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("dialog");
    QTest::newRow("large window") << QSize(1400, 1000) << QSize(640, 760);
    QTest::newRow("default window") << QSize(1280, 720) << QSize(640, 624);
    QTest::newRow("wide, low") << QSize(760, 600) << QSize(600, 504);
    QTest::newRow("narrow") << QSize(700, 500) << QSize(640, 468);
    QTest::newRow("tiny") << QSize(300, 400) << QSize(276, 368);
  }
  void fitsIntoItsWindow() {
    QFETCH(QSize, window);
    QFETCH(QSize, dialog);
    QWidget host;
    host.resize(window);
    CargoEditorDialog editor(std::nullopt, 0, &host);
    // Both are checked: the dialog opens at its largest size and cannot be dragged beyond it.
    QCOMPARE(editor.maximumSize(), dialog);
    QCOMPARE(editor.size(), dialog);
    // Opened from the cargo picker, a small dialog of that window, it is
    // sized by the window all the same.
    QDialog picker(&host);
    picker.resize(420, 360);
    CargoEditorDialog fromPicker(std::nullopt, 0, &picker);
    QCOMPARE(fromPicker.maximumSize(), dialog);
    QCOMPARE(fromPicker.size(), dialog);
  }

  void openThroughTheSeam() {
    QWidget host;
    presetNextModal(&host, [](QDialog& d) {
      // The cast is unchecked; it holds because the next modal opened on this host is the cargo
      // editor.
      auto& editor = static_cast<CargoEditorDialog&>(d);
      type(editor, {{"cargoName", "新箱"}, {"cargoLength", "10"}, {"cargoWidth", "10"},
                    {"cargoHeight", "10"}});
      press(editor, "cargoEditorSave");
      return editor.result();
    });
    const auto box = openCargoEditor(&host, std::nullopt, 3);
    QVERIFY(box.has_value());
    QCOMPARE(QString::fromStdString(box->name()), QStringLiteral("新箱"));
    // Position 3 is the fourth automatic colour, the same as in the swatch test.
    QCOMPARE(box->colorValue(), 0xFF43A047u);

    // When the dialog is declined, the opener gives back nothing, not the box it was handed.
    presetNextConfirmation(&host, false);
    QVERIFY(!openCargoEditor(&host, *box).has_value());
  }
};

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in a source file, not in a header.
QTEST_MAIN(CargoEditorTest)
#include "cargo_editor_test.moc"
