// The cargo import dialog on a real store and real fixture files: reading
// off the UI thread, the preview and its summary, remapping, another sheet,
// name clashes, quantities into the job, and a library that stays as it was
// until the import is confirmed.

#include <QtTest>

#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>

#include "screens/cargo/cargo_import_dialog.h"
#include "screens/cargo/cargo_library_page.h"
#include "screens/cargo/import_mapping_form.h"
#include "screens/cargo/name_clash_dialog.h"
#include "screens/widgets/header_room.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"
#include "screens/widgets/theme.h"
#include "storage/utf8.h"
#include "tests/ui/cargo/ui_store.h"
#include "tests/ui/header_fits.h"
#include "tests/ui/text_fits.h"

using namespace boxvane;
using namespace boxvane::screens;
using testing::makeBox;
using testing::UiStore;

namespace {

std::string fixture(const char* name) {
  return std::string(BOXVANE_IMPORT_FIXTURES) + "/" + name;
}

template <typename T>
T* child(QWidget& parent, const char* name) {
  T* found = parent.findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) qFatal("no child %s", name);
  return found;
}

// The file is read on another thread and its result reaches the dialog through the event loop, so
// events are processed while waiting. Gives up after 20 seconds and then returns false; returns at
// once when the reading is already over.
bool waitForReading(CargoImportDialog& dialog) {
  QElapsedTimer clock;
  clock.start();
  while (dialog.reading() && clock.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return !dialog.reading();
}

// The next import dialog: waits for the file, lets `act` look and change
// things, and answers with what `act` returns.
void presetImport(QWidget* window, std::function<int(CargoImportDialog&)> act) {
  // `act` is captured by value because the handler runs later, when the page opens its dialog and
  // this function has long returned.
  presetNextModal(window, [act](QDialog& d) {
    auto& dialog = static_cast<CargoImportDialog&>(d);
    // On a timeout `act` is not run and the dialog counts as cancelled, so the test fails on its
    // own checks and does not hang.
    if (!waitForReading(dialog)) return int(QDialog::Rejected);
    return act(dialog);
  });
}

// confirm() may leave the dialog open, for instance when the import is blocked or the question
// about names is cancelled. The result is then still Rejected.
int confirmed(CargoImportDialog& dialog) {
  dialog.confirm();
  return dialog.result();
}

// The library as it is on disk, to compare before and after; a missing file reads as empty text.
std::string boxesFile(UiStore& store) {
  return store->dataFolder()->readText("boxes.json").value_or("");
}

// Kept in library order, so comparing the lists also checks where the new types were put.
std::vector<std::string> names(const store::AppStore& s) {
  std::vector<std::string> out;
  for (const auto& b : s.boxes()) out.push_back(b.name());
  return out;
}

}  // namespace

class CargoImportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::makeRuntimeFolder(); }
  // Runs after every test, and after each row of a test with data.
  void cleanup() { testing::flushDeletions(); }

  void previewThenConfirmPutsTypesAndQuantitiesIn() {
    UiStore store({makeBox("样品")});
    CargoLibraryPage page(*store);
    page.resize(1280, 720);
    QString summary;
    int previewRows = 0;
    // The handler must be set before importFrom(), which runs it before returning. That is also
    // why it may capture locals by reference. It copies the texts out while the dialog is still
    // there to be asked.
    presetImport(&page, [&](CargoImportDialog& d) {
      summary = child<QLabel>(d, "importSummary")->text();
      previewRows = child<QTableView>(d, "importPreview")->model()->rowCount();
      return confirmed(d);
    });
    page.importFrom(fixture("cargo_zh.xlsx"));
    QCOMPARE(summary, QStringLiteral("导入 3 种货物，跳过 3 行"));
    // Skipped rows are shown in the preview too: 3 imported and 3 skipped.
    QCOMPARE(previewRows, 6);
    QCOMPARE(names(*store), (std::vector<std::string>{"样品", "标准纸箱 60×40×40", "冰箱", "电视机"}));
    // The new types follow the one already there in the order of the sheet, so the refrigerator is
    // third.
    const std::string fridge = store->boxes()[2].id();
    // The quantity from the sheet goes into the current job, and the type is selected with it.
    QCOMPARE(store->quantityOf(fridge), 12);
    QVERIFY(store->isSelected(fridge));
    QCOMPARE(SnackBarHost::of(&page)->currentText(),
             QStringLiteral("已导入 3 种货物，数量已放入当前任务"));
    // The page has refreshed itself: one old card and three new ones.
    QCOMPARE(page.cards().size(), std::size_t{4});
  }

  void cancellingLeavesTheLibraryAsItWas() {
    UiStore store({makeBox("样品")});
    const std::string before = boxesFile(store);
    CargoLibraryPage page(*store);
    presetImport(&page, [](CargoImportDialog&) { return int(QDialog::Rejected); });
    page.importFrom(fixture("cargo_zh.xlsx"));
    QCOMPARE(store->boxes().size(), std::size_t{1});
    // Compares the file as well as the memory: the preview must not have written anything.
    QCOMPARE(boxesFile(store), before);
    QVERIFY(store->quantities().empty());
  }

  void quantitiesStayOutWhenUnticked() {
    UiStore store;
    CargoLibraryPage page(*store);
    presetImport(&page, [](CargoImportDialog& d) {
      child<QCheckBox>(d, "importQuantities")->setChecked(false);
      return confirmed(d);
    });
    page.importFrom(fixture("cargo_zh.xlsx"));
    // The types still come in; only their quantities and the selection are held back.
    QCOMPARE(store->boxes().size(), std::size_t{3});
    QVERIFY(store->quantities().empty());
    QVERIFY(store->selectedIds().empty());
  }

  void remappingAColumnRechecksEveryRow() {
    UiStore store;
    CargoLibraryPage page(*store);
    QString blocked;
    bool confirmEnabled = true;
    QString afterUnit;
    presetImport(&page, [&](CargoImportDialog& d) {
      QComboBox* height = d.mappingForm()->box(import::ImportField::height);
      // Height is a required field, so leaving it without a column blocks the whole import, not
      // just single rows.
      height->setCurrentIndex(0);  // "（不导入）"
      blocked = child<QLabel>(d, "importStatus")->text();
      confirmEnabled = child<QPushButton>(d, "importConfirm")->isEnabled();
      // Height from the weight column: the bad "abc" row is fine now, the
      // "很重" row still is not.
      height->setCurrentIndex(height->findData(4));
      afterUnit = child<QLabel>(d, "importSummary")->text();
      return int(QDialog::Rejected);
    });
    page.importFrom(fixture("cargo_zh.xlsx"));
    QCOMPARE(blocked, QStringLiteral("请为 高度 选择列"));
    QVERIFY(!confirmEnabled);
    // The six rows are judged anew: one that was skipped for its height has become valid, so 3 and
    // 3 turn into 4 and 2.
    QCOMPARE(afterUnit, QStringLiteral("导入 4 种货物，跳过 2 行"));
  }

  // One "尺寸" column gives length, width and height: their labels lose the
  // required mark, and get it back once the size column is unmapped.
  void aSizeColumnCoversTheThreeSizes() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sizes.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("名称,尺寸,毛重\n纸箱,60×40×40 cm,12\n");
    // Closed before the dialog opens the file, so that the text is on disk and not in the buffer.
    file.close();
    UiStore store;
    QWidget frame;
    // Built directly and not through the page, so no handler is needed and the test can look at
    // the form step by step.
    CargoImportDialog dialog(*store, path.toStdString(), &frame);
    QVERIFY(waitForReading(dialog));
    ImportMappingForm* form = dialog.mappingForm();
    // Finds a label through its buddy, the combo box it belongs to. Without a match it returns an
    // empty text, which would also pass the check for a missing star; the exact comparisons
    // further down show that the labels are found.
    const auto labelOf = [form](import::ImportField field) {
      for (QLabel* l : form->findChildren<QLabel*>()) {
        if (l->buddy() == form->box(field)) return l->text();
      }
      return QString();
    };
    using F = import::ImportField;
    // Column 1, counted from 0, is the second one in the file, so the size column was recognised
    // by its heading.
    QVERIFY(form->box(F::size)->currentData().toInt() == 1);
    QCOMPARE(labelOf(F::name), QStringLiteral("名称 *"));
    for (F f : {F::length, F::width, F::height}) QVERIFY(!labelOf(f).contains(u'*'));
    QVERIFY(child<QPushButton>(dialog, "importConfirm")->isEnabled());
    // With the size column gone nothing supplies the three sizes: the stars return and the import
    // is blocked.
    form->box(F::size)->setCurrentIndex(0);  // "（不导入）"
    QCOMPARE(labelOf(F::length), QStringLiteral("长度 *"));
    QCOMPARE(labelOf(F::width), QStringLiteral("宽度 *"));
    QCOMPARE(labelOf(F::height), QStringLiteral("高度 *"));
    QVERIFY(!child<QPushButton>(dialog, "importConfirm")->isEnabled());
  }

  void anotherSheetIsReadOnRequest() {
    UiStore store;
    CargoLibraryPage page(*store);
    presetImport(&page, [](CargoImportDialog& d) {
      QComboBox* sheet = child<QComboBox>(d, "importSheet");
      // QVERIFY cannot be used in a lambda that returns a value. Rejecting leaves the library
      // empty, and the comparison of names below then fails.
      if (sheet->count() != 2) return int(QDialog::Rejected);
      sheet->setCurrentIndex(1);
      // Choosing a sheet is acted on only when the user does it, so the signal that
      // setCurrentIndex() leaves out is sent here. It starts a new reading, which has to be waited
      // for again.
      emit sheet->activated(1);
      if (!waitForReading(d)) return int(QDialog::Rejected);
      return confirmed(d);
    });
    page.importFrom(fixture("cargo_zh.xlsx"));
    QCOMPARE(names(*store), (std::vector<std::string>{"Pallet box", "Small carton"}));
    // The unit comes from the second sheet as well.
    QCOMPARE(store->boxes()[0].lengthUnit(), LengthUnit::inch);
  }

  // The old refrigerator is 400 mm high and the one in the sheet gives 1805, so the height of the
  // first box tells which of them is there. Replacing keeps its place in the library, and keeping
  // both puts the second one where the sheet has it. A choice of 0 stands for cancelling.
  void nameClashes_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("library");
    QTest::addColumn<double>("fridgeHeightMm");
    QTest::newRow("replace") << clashAnswer(cargo::NameClash::replace)
                             << QStringList{"冰箱", "标准纸箱 60×40×40", "电视机"} << 1805.0;
    QTest::newRow("keep both") << clashAnswer(cargo::NameClash::keepBoth)
                               << QStringList{"冰箱", "标准纸箱 60×40×40", "冰箱", "电视机"}
                               << 400.0;
    QTest::newRow("skip") << clashAnswer(cargo::NameClash::skip)
                          << QStringList{"冰箱", "标准纸箱 60×40×40", "电视机"} << 400.0;
    QTest::newRow("cancel") << 0 << QStringList{"冰箱"} << 400.0;
  }
  void nameClashes() {
    QFETCH(int, choice);
    QFETCH(QStringList, library);
    QFETCH(double, fridgeHeightMm);
    UiStore store({makeBox("冰箱")});
    // A copy, because the import may change the box in the library.
    const BoxType old = store->boxes()[0];
    CargoLibraryPage page(*store);
    presetImport(&page, [&](CargoImportDialog& d) {
      // The question is opened on the import dialog, while that dialog's own handler is still
      // running. So its answer is set from inside, before confirming.
      presetNextModal(&d, [choice](QDialog&) { return choice; });
      const int result = confirmed(d);
      // Cancelling the question leaves the preview open.
      return choice == 0 ? int(QDialog::Rejected) : result;
    });
    page.importFrom(fixture("cargo_zh.xlsx"));
    QStringList got;
    for (const auto& b : store->boxes()) got << QString::fromStdString(b.name());
    QCOMPARE(got, library);
    // The id survives in every case, also when the box is replaced, so whatever refers to it still
    // finds it.
    QCOMPARE(store->boxes()[0].id(), old.id());
    QCOMPARE(store->boxes()[0].realHeightMm(), fridgeHeightMm);
    if (choice == clashAnswer(cargo::NameClash::replace)) {
      QCOMPARE(store->boxes()[0].colorValue(), 0xFF1E88E5u);  // the sheet's own colour
      // The quantity from the sheet is filed under the old id, as no new type was made.
      QCOMPARE(store->quantityOf(old.id()), 12);
    }
  }

  void aFileThatCannotBeReadSaysWhy() {
    UiStore store;
    CargoLibraryPage page(*store);
    QString status;
    // Starts as true, so that the check below fails if the handler never got to look.
    bool confirmEnabled = true;
    presetImport(&page, [&](CargoImportDialog& d) {
      status = child<QLabel>(d, "importStatus")->text();
      confirmEnabled = child<QPushButton>(d, "importConfirm")->isEnabled();
      d.confirm();  // does nothing
      // Any result but Accepted closes the dialog as cancelled. Had confirm() accepted after all,
      // that would be passed on.
      return d.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    page.importFrom(fixture("password.xlsx"));
    QCOMPARE(status,
             QStringLiteral("无法导入：文件受密码保护：请在 Excel 中取消密码后另存为 .xlsx 再导入"));
    QVERIFY(!confirmEnabled);
    QVERIFY(store->boxes().empty());
  }

  void aHundredThousandRowsReadWithoutAStallAndAreRefusedClearly() {
    boxvane::testing::TempDir dir;
    std::string csv = "名称,长,宽,高\n";
    // The number makes every name different, so all 100000 rows count as separate types.
    for (int n = 0; n < 100000; ++n) csv += "箱 " + std::to_string(n) + ",60,40,40\n";
    const auto path = dir.path() / "big.csv";
    boxvane::testing::writeWholeFile(path, csv);
    UiStore store;
    CargoLibraryPage page(*store);
    QString status;
    QString summary;
    bool confirmEnabled = true;
    presetImport(&page, [&](CargoImportDialog& d) {
      status = child<QLabel>(d, "importStatus")->text();
      summary = child<QLabel>(d, "importSummary")->text();
      confirmEnabled = child<QPushButton>(d, "importConfirm")->isEnabled();
      // Confirms although the button is disabled: the empty library below shows that confirm()
      // itself refuses, not only the button.
      return confirmed(d);
    });
    page.importFrom(path.string());
    // The summary counts what could be read, while the status explains the refusal: 100000 is
    // above the limit of 1000.
    QCOMPARE(summary, QStringLiteral("导入 100000 种货物"));
    QCOMPARE(status, QStringLiteral("这个表格有 100000 种可导入的货物，一次最多导入 1000 种：请分成几个文件导入"));
    QVERIFY(!confirmEnabled);
    QVERIFY(store->boxes().empty());
  }

  void dialogFitsTheWindow_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("longTexts");
    QTest::newRow("1280x720 light") << QSize(1280, 720) << false << false;
    QTest::newRow("900x600 dark") << QSize(900, 600) << true << false;
    QTest::newRow("1280x720 dark, long texts") << QSize(1280, 720) << true << true;
    QTest::newRow("900x600 light, long texts") << QSize(900, 600) << false << true;
  }
  void dialogFitsTheWindow() {
    QFETCH(QSize, window);
    QFETCH(bool, dark);
    QFETCH(bool, longTexts);
    // In the program's own face, where the semi-bold titles are widest.
    const QFont before = qApp->font();
    applyAppFonts(*qApp);
    applyTheme(*qApp, dark);
    boxvane::testing::TempDir dir;
    std::string path = fixture("cargo_zh.xlsx");
    if (longTexts) {
      // A long file name, long cargo names and rows that are skipped.
      std::string csv = "名称,长,宽,高,重量\n";
      csv += "Heavy-duty-industrial-refrigeration-compressor-unit-model-XK9000,120,80,90,300\n";
      csv += "华东仓库出口用超大型双门对开门冷藏冷冻一体式商用冰箱（含包装与防震泡沫）,90,70,180,120\n";
      for (int n = 0; n < 40; ++n) csv += "纸箱 " + std::to_string(n) + ",60,40,40,12\n";
      csv += "坏行,abc,40,40,12\n";
      // The name has characters outside ASCII, and a narrow string is not taken as UTF-8 on every
      // platform, so the path is converted explicitly.
      const auto file = dir.path() / storage::pathFromUtf8(
          "出口货物清单_2026年第四季度_华东仓库_客户ABCDEFGHIJKLMNOPQRSTUVWXYZ_最终版本_已核对_"
          "请勿修改.csv");
      boxvane::testing::writeWholeFile(file, csv);
      path = storage::utf8FromPath(file);
    }
    UiStore store;
    QWidget frame;
    // The dialog takes its measure from this window, so the window gets its size first.
    frame.resize(window);
    frame.show();
    CargoImportDialog dialog(*store, path, &frame);
    dialog.show();
    QVERIFY(waitForReading(dialog));
    QCoreApplication::processEvents();
    // At least 24 pixels of the window stay free in each direction.
    QVERIFY(dialog.width() <= window.width() - 24);
    QVERIFY(dialog.height() <= window.height() - 24);
    const QRect inside(QPoint(0, 0), dialog.size());
    for (const char* name : {"importConfirm", "importCancel", "importSummary", "mapField_color",
                             "importWeightUnit", "importFileName"}) {
      QWidget* w = child<QWidget>(dialog, name);
      const QRect r(w->mapTo(&dialog, QPoint(0, 0)), w->size());
      // Lying inside the dialog is not enough, as a hidden widget may do so too; visibility is
      // checked separately.
      QVERIFY2(inside.contains(r), name);
      QVERIFY2(w->isVisible(), name);
    }
    if (!longTexts) {  // a CSV file has no sheets
      QWidget* sheet = child<QWidget>(dialog, "importSheet");
      QVERIFY(inside.contains(QRect(sheet->mapTo(&dialog, QPoint(0, 0)), sheet->size())));
      QVERIFY(sheet->isVisible());
    }
    if (longTexts) {
      // The two long names and the 40 cartons make 42; the row with letters for a length is
      // skipped.
      QCOMPARE(child<QLabel>(dialog, "importSummary")->text(),
               QStringLiteral("导入 42 种货物，跳过 1 行"));
    }
    const QStringList cut = boxvane::testing::cutLabels(dialog);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // At least four rows of the preview show, header included.
    auto* preview = child<QTableView>(dialog, "importPreview");
    // Five lines of 26 pixels, 130 in all: the header and four rows.
    QVERIFY(preview->height() >= 5 * 26);
    // Every column title shows whole, scrolled into sight where the table is
    // wider than the dialog.
    QHeaderView* header = preview->horizontalHeader();
    QCOMPARE(header->count(), 6);
    QStringList cutTitles;
    QList<int> looked;
    QScrollBar* across = preview->horizontalScrollBar();
    for (int section = 0; section < header->count(); ++section) {
      // First the plain widths: a section narrower than its title needs is reported with both
      // numbers.
      const int room = headerRoom(*header, section);
      if (header->sectionSize(section) < room) {
        cutTitles << QStringLiteral("section %1: %2 < %3")
                         .arg(section).arg(header->sectionSize(section)).arg(room);
      }
      // The section's middle, where its title is, in the middle of the view.
      across->setValue(header->sectionPosition(section) + header->sectionSize(section) / 2 -
                       preview->viewport()->width() / 2);
      QCoreApplication::processEvents();
      for (const QString& c : boxvane::testing::cutHeaderTitles(
               *header, headerSectionFont(header->font()), &looked)) {
        // A title can be in sight at several scroll positions, so it is listed only once.
        if (!cutTitles.contains(c)) cutTitles << c;
      }
    }
    QVERIFY2(cutTitles.isEmpty(), qPrintable(cutTitles.join(QLatin1Char('\n'))));
    for (int section = 0; section < header->count(); ++section) {
      // `looked` gathers the sections examined over all positions. Without this check a column
      // that never came into view would pass as not cut.
      QVERIFY2(looked.contains(section), qPrintable(QString::number(section)));
    }
    applyTheme(*qApp, false);
    qApp->setFont(before);
  }

  // Every line of the question shows, with the buttons under it, for many
  // long names too, some of them without a place to break.
  void theNameClashQuestionShowsWhole_data() {
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<bool>("dark");
    QTest::newRow("one short, light") << QStringList{"冰箱"} << false;
    QTest::newRow("many long, dark")
        << QStringList{"Heavy-duty-industrial-refrigeration-compressor-unit-model-XK9000",
                       "华东仓库出口用超大型双门对开门冷藏冷冻一体式商用冰箱（含包装与防震泡沫）",
                       "Standard export carton 600 x 400 x 400 mm double wall",
                       "木箱 B", "托盘货 1200×1000", "第六种货物", "第七种货物"}
        << true;
  }
  void theNameClashQuestionShowsWhole() {
    QFETCH(QStringList, taken);
    QFETCH(bool, dark);
    applyTheme(*qApp, dark);
    std::vector<std::string> names;
    for (const QString& n : taken) names.push_back(n.toStdString());
    for (const QSize window : {QSize(1280, 720), QSize(900, 600)}) {
      QWidget frame;
      frame.resize(window);
      frame.show();
      // Filled in advance: if the question is never asked, the list is not empty and the check
      // below fails.
      QStringList cut{QStringLiteral("not asked")};
      QString text;
      bool buttonsShow = false;
      presetNextModal(&frame, [&](QDialog& dialog) {
        // The handler measures widgets, so the dialog is first brought to its natural size and its
        // layout carried out.
        dialog.adjustSize();
        dialog.layout()->activate();
        cut = boxvane::testing::cutLabels(dialog);
        text = child<QLabel>(dialog, "clashText")->text();
        const QRect inside(QPoint(0, 0), dialog.size());
        const QLabel* body = child<QLabel>(dialog, "clashText");
        buttonsShow = dialog.width() <= window.width() && dialog.height() <= window.height();
        for (const char* name : {"clashCancel", "clashSkip", "clashKeepBoth", "clashReplace"}) {
          const QWidget* button = child<QWidget>(dialog, name);
          // Once a button fails, the value stays false for the rest. Each must lie inside the
          // dialog, start no higher than the end of the text, and be wide enough for its caption.
          buttonsShow = buttonsShow && inside.contains(button->geometry()) &&
                        button->geometry().top() >= body->geometry().bottom() &&
                        button->width() >= button->sizeHint().width();
        }
        return clashAnswer(cargo::NameClash::skip);
      });
      // The number that the handler answers with has to come back as the same choice.
      QCOMPARE(askNameClash(&frame, names), std::optional(cargo::NameClash::skip));
      QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
      QVERIFY(buttonsShow);
      QVERIFY(text.startsWith(QStringLiteral("货物库中已有 %1 种同名货物：").arg(taken.size())));
      if (taken.size() > 5) {
        // With seven names the count is still given in full, but the sixth is not listed and the
        // sentence ends with a word for "and others". A long name is cut after 23 characters,
        // followed by an ellipsis.
        QVERIFY2(text.contains(QStringLiteral("「Heavy-duty-industrial-r…」")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("「第六种货物」")) == false, qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" 等。")), qPrintable(text));
      }
    }
    applyTheme(*qApp, false);
  }
};

QTEST_MAIN(CargoImportTest)
#include "cargo_import_test.moc"
