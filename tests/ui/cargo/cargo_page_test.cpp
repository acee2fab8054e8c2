// The cargo library page on a real store: empty state, grid columns, card
// texts, adding, editing, copying, deleting and restoring the samples.

#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "screens/cargo/cargo_card.h"
#include "screens/cargo/cargo_editor_dialog.h"
#include "screens/cargo/cargo_editor_form.h"
#include "screens/cargo/cargo_grid_layout.h"
#include "screens/cargo/cargo_library_page.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"
#include "tests/ui/cargo/ui_store.h"
#include "views/cargo_colours.h"

using namespace boxvane;
using namespace boxvane::screens;
using testing::makeBox;
using testing::UiStore;

namespace {

// Searches the whole tree below the parent by object name. A missing child ends the run, so
// callers can use the result without a null check.
template <typename T>
T* child(QWidget& parent, const char* name) {
  T* found = parent.findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) qFatal("no child %s", name);
  return found;
}

// Looks entries up by object name, so a change to the visible menu text doesn't break the tests
// that trigger them.
QAction* menuEntry(CargoCard* card, const char* name) {
  for (QAction* action : card->menu()->actions()) {
    if (action->objectName() == QLatin1String(name)) return action;
  }
  qFatal("no menu entry %s", name);
}

// The next editor fills in a small box type and saves it.
void presetNewCargo(QWidget* window, const char* name) {
  // Has to be called before the click that opens the dialog. The lambda keeps only the name
  // pointer, so the text must still exist when the dialog runs; callers pass literals.
  presetNextModal(window, [name](QDialog& d) {
    // The cast is unchecked: the next modal on this window must be the cargo editor.
    auto& editor = static_cast<CargoEditorDialog&>(d);
    editor.form()->field("cargoName")->setText(QString::fromUtf8(name));
    for (const char* f : {"cargoLength", "cargoWidth", "cargoHeight"}) {
      editor.form()->field(f)->setText(QStringLiteral("30"));
    }
    editor.trySave();
    // Hands back the result the dialog holds after trySave instead of assuming that the save was
    // accepted.
    return editor.result();
  });
}

// The names count from 0, "箱0", "箱1" and so on, and the copy and delete tests compare against
// them.
std::vector<BoxType> boxes(int count) {
  std::vector<BoxType> list;
  for (int i = 0; i < count; ++i) list.push_back(makeBox("箱" + std::to_string(i)));
  return list;
}

}  // namespace

// Each test builds its own store and a page on it, works the page like a user and then checks the
// store and the cards. A dialog's answer is always preset first, because the click that opens it
// also waits for it to finish.
class CargoPageTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first test.
  void initTestCase() { testing::makeRuntimeFolder(); }
  // Runs after each test, when its store and page are already gone, and delivers deletions that
  // were posted but not yet carried out, so they don't reach into the next test.
  void cleanup() { testing::flushDeletions(); }

  void emptyLibrary() {
    UiStore store;
    CargoLibraryPage page(*store);
    page.resize(900, 600);
    // isVisible is false for children of a page that was never shown, so the checks on the empty
    // state need this.
    page.show();
    QVERIFY(child<QWidget>(page, "cargoEmpty")->isVisible());
    QVERIFY(page.cards().empty());
    presetNewCargo(&page, "第一箱");
    press(page, "addFirstCargo");
    QCOMPARE(store->boxes().size(), std::size_t{1});
    // The library was empty, so the automatic colour index is 0.
    QCOMPARE(store->boxes()[0].colorValue(), views::kCargoPalette[0]);
    QVERIFY(!child<QWidget>(page, "cargoEmpty")->isVisible());
    QCOMPARE(page.cards().size(), std::size_t{1});
  }

  void gridColumnsFollowTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("aspect");
    QTest::newRow("wide") << 1200 << 3 << 2.1;
    QTest::newRow("medium") << 800 << 2 << 2.1;
    QTest::newRow("narrow") << 600 << 1 << 3.4;
  }
  void gridColumnsFollowTheWidth() {
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(double, aspect);
    UiStore store(boxes(4));
    CargoLibraryPage page(*store);
    page.resize(width, 2000);  // tall enough that no scroll bar takes width
    page.show();
    // The layout is applied through events, so the geometry is read only after they have run.
    QCoreApplication::processEvents();
    QCOMPARE(page.grid()->columns(), columns);
    const QRect first = page.cards()[0]->geometry();
    QVERIFY(qAbs(first.width() / aspect - first.height()) <= 1.0);
    const QRect second = page.cards()[1]->geometry();
    if (columns > 1) {
      QCOMPARE(second.y(), first.y());
      // QRect::right is x + width - 1, hence the extra 1: a card from 0 to 99 with its neighbour
      // at 110 gives 110 - 99 - 1 = 10. The same goes for bottom in the single column.
      QCOMPARE(second.x() - first.right() - 1, 10);
    } else {
      QCOMPARE(second.y() - first.bottom() - 1, 10);
    }
  }

  // The chips are the stack class, one letter per allowed orientation and "有限制" as soon as
  // something is restricted. Either a missing orientation or a layer limit on A alone is enough
  // for that last chip.
  void cardTexts_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("maxLayers");
    QTest::addColumn<QStringList>("chips");
    QTest::newRow("defaults") << int(RulePreset::all) << kNoLimit
                              << QStringList{"堆码 80", "A", "B", "C", "D", "E", "F"};
    QTest::newRow("upright only")
        << int(RulePreset::upright) << kNoLimit << QStringList{"堆码 80", "A", "C", "有限制"};
    QTest::newRow("two layers") << int(RulePreset::all) << 2
                                << QStringList{"堆码 80", "A", "B", "C", "D", "E", "F", "有限制"};
  }
  void cardTexts() {
    QFETCH(int, preset);
    QFETCH(int, maxLayers);
    QFETCH(QStringList, chips);
    BoxType::Fields f = makeBox("标准纸箱 60×40×40", 60, 40, 40, 18).fields();
    f.loadLengthMm = 605;
    OrientationRules rules = rulesForPreset(static_cast<RulePreset>(preset));
    // The rule is changed in a copy, so the full set of six has to be built again for the limit to
    // count.
    OrientationRule first = rules.rule(OrientationId::A);
    first.maxPlaceVert = maxLayers;
    f.rules = OrientationRules::fromList({first, rules.rule(OrientationId::B),
                                          rules.rule(OrientationId::C),
                                          rules.rule(OrientationId::D),
                                          rules.rule(OrientationId::E),
                                          rules.rule(OrientationId::F)});
    CargoCard card(BoxType(f), {});
    QCOMPARE(card.chipTexts(), chips);
    QCOMPARE(child<QLabel>(card, "cardSize")->text(),
             QStringLiteral("61 × 40 × 40 cm · 18.0 kg"));
    const QStringList entries{"编辑", "复制", "删除"};
    QStringList shown;
    for (QAction* a : card.menu()->actions()) shown << a->text();
    QCOMPARE(shown, entries);
  }

  // The number of boxes already in the library is the colour index: with 25 the 24 palette entries
  // are used up, and the new box gets entry 1 in its first variation.
  void addingPicksTheNextAutomaticColour_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<uint>("colour");
    QTest::newRow("three in the library") << 3 << 0xFF43A047u;
    QTest::newRow("25 in the library") << 25 << views::paletteVariant(views::kCargoPalette[1], 1);
  }
  void addingPicksTheNextAutomaticColour() {
    QFETCH(int, count);
    QFETCH(uint, colour);
    UiStore store(boxes(count));
    CargoLibraryPage page(*store);
    presetNewCargo(&page, "新箱");
    press(page, "addCargo");
    QCOMPARE(store->boxes().size(), std::size_t(count + 1));
    QCOMPARE(store->boxes().back().colorValue(), colour);
    QCOMPARE(page.cards().size(), std::size_t(count + 1));
  }

  void cancellingTheEditorChangesNothing() {
    UiStore store(boxes(1));
    CargoLibraryPage page(*store);
    // Answers the editor with a rejection, as if it had been cancelled.
    presetNextConfirmation(&page, false);
    press(page, "addCargo");
    QCOMPARE(store->boxes().size(), std::size_t{1});
  }

  void tappingACardEditsIt() {
    UiStore store(boxes(2));
    const std::string id = store->boxes()[1].id();
    CargoLibraryPage page(*store);
    page.resize(900, 600);
    page.show();
    presetNextModal(&page, [](QDialog& d) {
      auto& editor = static_cast<CargoEditorDialog&>(d);
      editor.form()->field("cargoName")->setText(QStringLiteral("改名"));
      editor.trySave();
      return editor.result();
    });
    CargoCard* card = page.cards()[1];
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(store->boxes().size(), std::size_t{2});
    // Same id at the same position: the edit replaced the box and did not add or move one.
    QCOMPARE(store->boxes()[1].id(), id);
    QCOMPARE(QString::fromStdString(store->boxes()[1].name()), QStringLiteral("改名"));
  }

  void copyIsIndependent() {
    UiStore store(boxes(1));
    // A copy and not a reference, because the store's list changes below and the original is
    // compared at the end.
    const BoxType original = store->boxes()[0];
    CargoLibraryPage page(*store);
    menuEntry(page.cards()[0], "cardCopy")->trigger();
    QCOMPARE(store->boxes().size(), std::size_t{2});
    const BoxType copy = store->boxes()[1];
    QCOMPARE(QString::fromStdString(copy.name()), QStringLiteral("箱0 副本"));
    QVERIFY(copy.id() != original.id());
    QCOMPARE(copy.loadLengthMm(), original.loadLengthMm());
    QCOMPARE(copy.colorValue(), original.colorValue());
    testing::flushDeletions();

    // Deleting the copy leaves the original as it was.
    presetNextConfirmation(&page, true);
    // The cards are fetched again, since the list now holds a second one for the copy.
    menuEntry(page.cards()[1], "cardDelete")->trigger();
    QCOMPARE(store->boxes().size(), std::size_t{1});
    QVERIFY(store->boxes()[0] == original);
  }

  void deleteAsksFirst() {
    UiStore store(boxes(1));
    CargoLibraryPage page(*store);
    QString title;
    QString shownTexts;
    // The texts are collected while the dialog is open, through references to the two locals
    // above. Rejecting must leave the box in place; the second round below confirms and removes
    // it.
    presetNextModal(&page, [&](QDialog& d) {
      title = d.windowTitle();
      for (const QLabel* l : d.findChildren<QLabel*>()) shownTexts += l->text();
      return int(QDialog::Rejected);
    });
    menuEntry(page.cards()[0], "cardDelete")->trigger();
    QCOMPARE(title, QStringLiteral("删除货物"));
    QVERIFY(shownTexts.contains(QStringLiteral("确定删除「箱0」吗？")));
    QCOMPARE(store->boxes().size(), std::size_t{1});

    presetNextConfirmation(&page, true);
    menuEntry(page.cards()[0], "cardDelete")->trigger();
    QVERIFY(store->boxes().empty());
    QVERIFY(page.cards().empty());
  }

  void restoringSamplesWhenPresent() {
    UiStore store({sampleBoxType()});
    CargoLibraryPage page(*store);
    page.show();
    QCOMPARE(child<QToolButton>(page, "restoreSamples")->toolTip(),
             QStringLiteral("恢复内置示例货物"));
    press(page, "restoreSamples");
    // The sample was already there, so restoring must not add it a second time.
    QCOMPARE(store->boxes().size(), std::size_t{1});
    QCOMPARE(SnackBarHost::of(&page)->currentText(), QStringLiteral("已恢复内置示例货物"));
    SnackBarHost::of(&page)->dismiss();
  }

  void restoringSamplesIntoAnEmptyLibrary() {
    UiStore store;
    CargoLibraryPage page(*store);
    press(page, "restoreSamples");
    // With nothing in the library, restoring brings back exactly one sample and the page shows a
    // card for it.
    QCOMPARE(store->boxes().size(), std::size_t{1});
    QCOMPARE(page.cards().size(), std::size_t{1});
    SnackBarHost::of(&page)->dismiss();
  }

 private:
  static void press(QWidget& page, const char* name) {
    // QAbstractButton covers both push buttons and tool buttons. click() works on a page that
    // isn't shown, but does nothing on a disabled button.
    child<QAbstractButton>(page, name)->click();
  }
};

// Creates the application object that the widgets need, unlike the logic tests' main.
QTEST_MAIN(CargoPageTest)
#include "cargo_page_test.moc"
