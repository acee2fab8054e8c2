// The container library page and its editor, driven through their
// objectNames with the dialogs answered through the modal seam.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "screens/containers/card_parts.h"
#include "screens/containers/container_card.h"
#include "screens/containers/container_editor_dialog.h"
#include "screens/containers/container_library_page.h"
#include "screens/containers/group_header.h"
#include "screens/widgets/elided_label.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"
#include "tests/ui/containers/runtime_dir.h"
#include "tests/ui/containers/ui_store.h"

using namespace boxvane;
using namespace boxvane::screens;

namespace {

const QString kStandardBox = QStringLiteral("20'GP 标准干货箱");

QString fieldText(QDialog& dialog, const char* name) {
  auto* edit = dialog.findChild<QLineEdit*>(name);
  return edit ? edit->text() : QStringLiteral("<missing %1>").arg(name);
}

// The check returns from this helper alone, so after a missing field the calling handler runs on
// with the test already marked as failed. Clearing comes first because insert() adds at the cursor
// and would keep the value the dialog opened with.
void setField(QDialog& dialog, const char* name, const QString& text) {
  auto* edit = dialog.findChild<QLineEdit*>(name);
  QVERIFY2(edit, name);
  edit->clear();
  edit->insert(text);  // as typed: keyClicks only takes Latin-1
}

// An absent label and an empty one both compare equal to an empty string here. Where a label must
// not exist, the tests look for a null findChild() instead.
QString labelText(QWidget& parent, const char* name) {
  auto* label = parent.findChild<QLabel*>(name);
  return label ? label->text() : QString();
}

// The result read after the click is already settled: accepted when the dialog saved, still 0
// (rejected) when it refused and stayed open. Modal handlers return this number as their answer.
int clickSave(QDialog& dialog) {
  dialog.findChild<QPushButton*>("editorSave")->click();
  return dialog.result();
}

// The dialog's title and text, as a confirmation shows them.
QStringList dialogTexts(QDialog& dialog) {
  QStringList texts;
  for (auto* label : dialog.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

}  // namespace

// init() gives each test and data row a new store and page, so no edit carries over. Dialogs open
// inside the call that triggers them, so the answer has to be preset before choose() or the click
// on addContainer. Handlers record what they see and the comparison follows afterwards, because
// QCOMPARE leaves its function with a plain return, which a handler returning a number cannot
// hold.
class ContainerPageTest : public QObject {
  Q_OBJECT

 private:
  // Declared before page_, so it is destroyed after the page that was built on it; cleanup() keeps
  // the same order.
  std::unique_ptr<testing::UiStore> store_;
  std::unique_ptr<ContainerLibraryPage> page_;

  ContainerCard* card(const QString& name) {
    return page_->findChild<ContainerCard*>(name);
  }

  QStringList menuOf(const QString& cardName) {
    QStringList labels;
    if (ContainerCard* c = card(cardName)) {
      for (QAction* action : c->menu()->actions()) labels << action->text();
    }
    return labels;
  }

  void choose(const QString& cardName, const QString& label) {
    ContainerCard* c = card(cardName);
    QVERIFY2(c, qPrintable(cardName));
    for (QAction* action : c->menu()->actions()) {
      // Leaves the loop with the trigger: the action may open a dialog and change the page, so
      // neither the card nor its menu is used afterwards.
      if (action->text() == label) return action->trigger();
    }
    QFAIL(qPrintable("no menu entry " + label));
  }

  QString snackText() { return SnackBarHost::of(page_.get())->currentText(); }

  GroupHeader* header(const char* name) { return page_->findChild<GroupHeader*>(name); }

  void saveStandardBoxUnchanged() {
    presetNextModal(page_.get(), clickSave);
    choose("presetCard_iso_20gp", "编辑规格");
  }

 private slots:
  void initTestCase() { testing::prepareRuntimeDir(); }

  void init() {
    store_ = std::make_unique<testing::UiStore>();
    page_ = std::make_unique<ContainerLibraryPage>(**store_);
    page_->resize(900, 800);
  }

  void cleanup() {
    page_.reset();
    store_.reset();
  }

  // A type without presets gets no header, hence the null custom group. The counts add up to the
  // cards on the page, 8 + 5 + 2 + 2 = 17, so the placeholder for the empty own list is not a
  // ContainerCard.
  void listsPresetGroupsWithTitlesAndCounts() {
    const struct {
      const char* name;
      const char* title;
      const char* count;
    } groups[] = {{"presetGroup_sea", "海运集装箱", "8"},
                  {"presetGroup_truck", "公路货车", "5"},
                  {"presetGroup_rail", "铁路车厢", "2"},
                  {"presetGroup_air", "航空集装箱", "2"}};
    for (const auto& g : groups) {
      GroupHeader* h = header(g.name);
      QVERIFY2(h, g.name);
      QCOMPARE(h->title(), QString(g.title));
      QCOMPARE(h->countText(), QString(g.count));
    }
    QVERIFY(header("presetGroup_custom") == nullptr);
    QCOMPARE(page_->findChildren<ContainerCard*>().size(), 17);

    GroupHeader* own = header("myContainersHeader");
    QCOMPARE(own->title(), QString("我的箱型"));
    QCOMPARE(own->countText(), QString("0"));
    QCOMPARE(own->extra(), QString("还没有自定义箱型"));
    QVERIFY(page_->findChild<QWidget*>("noOwnContainersCard"));
  }

  void cardShowsSizesDoorAndPresetMenu() {
    ContainerCard* gp = card("presetCard_iso_20gp");
    QVERIFY(gp);
    QCOMPARE(gp->findChild<ElidedLabel*>("cardName")->text(), kStandardBox);
    // The volume comes from the exact sizes, not from the rounded metres in front of it: 5.898 ×
    // 2.352 × 2.393 is 33.196, shown as 33.2, while 5.90 × 2.35 × 2.39 would give 33.1.
    QCOMPARE(labelText(*gp, "cardSize"), QString("5.90 × 2.35 × 2.39 m · 33.2 m³ · 限重 28000 kg"));
    QCOMPARE(labelText(*gp, "cardDoor"), QString("门框 234 × 228 cm"));
    QVERIFY(gp->findChild<QWidget*>("modifiedBadge") == nullptr);
    QCOMPARE(gp->findChild<TypeBar*>("typeBar")->colour(), QColor::fromRgba(0xFF2E7DD1));
    QCOMPARE(menuOf("presetCard_iso_20gp"), QStringList{"编辑规格"});
    // The label itself must be absent, which labelText() could not tell from an empty one.
    QVERIFY(card("presetCard_iso_40ot")->findChild<QLabel*>("cardDoor") == nullptr);
  }

  void editorOpensWithTheStandardBoxValues() {
    QStringList seen;
    presetNextModal(page_.get(), [&](QDialog& dialog) {
      // These names stand in the order of the expected list below; a field added here needs its
      // text at the same place there.
      for (const char* name : {"containerName", "innerLength", "innerWidth", "innerHeight",
                               "doorWidth", "doorHeight", "freightCost", "maxPayload",
                               "tareWeight"}) {
        seen << fieldText(dialog, name);
      }
      seen << dialog.findChild<QComboBox*>("containerType")->currentText();
      seen << labelText(dialog, "volumeLine") << labelText(dialog, "editorTitle");
      seen << dialog.findChild<QPushButton*>("editorSave")->text();
      return QDialog::Rejected;
    });
    choose("presetCard_iso_20gp", "编辑规格");
    const QStringList expected{kStandardBox, "589.8", "235.2", "239.3", "234", "228", "2800",
                               "28000", "2200", "海运集装箱", "容积约 33.20 m³", "编辑箱型",
                               "保存"};
    QCOMPARE(seen, expected);
    QVERIFY((*store_)->userContainers().empty());
    QCOMPARE(snackText(), QString());
  }

  // Saving without a change still stores a user version under the preset's id. That id then has
  // two cards: the preset's, marked as modified and offering a reset, and the user's own, offering
  // a delete.
  void savingAPresetUnchangedMarksItModified() {
    saveStandardBoxUnchanged();

    const auto& user = (*store_)->userContainers();
    QCOMPARE(user.size(), std::size_t{1});
    auto expected = presetById("iso_20gp")->fields();
    expected.builtIn = false;
    QVERIFY(user[0].fields() == expected);

    QCOMPARE(snackText(), QString("已按新规格覆盖「20'GP 标准干货箱」"));
    QVERIFY(card("presetCard_iso_20gp")->findChild<Badge*>("modifiedBadge"));
    QCOMPARE(menuOf("presetCard_iso_20gp"), (QStringList{"编辑规格", "恢复默认"}));
    QVERIFY(card("ownCard_iso_20gp"));
    QCOMPARE(menuOf("ownCard_iso_20gp"), (QStringList{"编辑规格", "删除"}));
    QCOMPARE(header("myContainersHeader")->countText(), QString("1"));
    QCOMPARE(header("myContainersHeader")->extra(), QString());
    QVERIFY(page_->findChild<QWidget*>("noOwnContainersCard") == nullptr);
  }

  void resetAsksThenRemovesTheUsersVersion() {
    saveStandardBoxUnchanged();
    // Clears the message left by the save, so the text checked after the reset can only come from
    // the reset.
    SnackBarHost::of(page_.get())->dismiss();

    QStringList asked;
    presetNextModal(page_.get(), [&](QDialog& dialog) {
      asked = dialogTexts(dialog);
      return QDialog::Rejected;
    });
    choose("presetCard_iso_20gp", "恢复默认");
    QCOMPARE(asked, (QStringList{"恢复默认规格", "确定把「20'GP 标准干货箱」恢复为内置默认规格吗？"}));
    QCOMPARE((*store_)->userContainers().size(), std::size_t{1});

    presetNextConfirmation(page_.get(), true);
    choose("presetCard_iso_20gp", "恢复默认");
    QVERIFY((*store_)->userContainers().empty());
    QCOMPARE(snackText(), QString("已恢复默认规格"));
    QVERIFY(card("presetCard_iso_20gp")->findChild<Badge*>("modifiedBadge") == nullptr);
    QVERIFY(card("ownCard_iso_20gp") == nullptr);
    QCOMPARE(header("myContainersHeader")->countText(), QString("0"));
  }

  // Deleting the own entry of an edited preset takes the badge off the preset card, as a reset
  // does, and also removes the id from the candidates, without a message. After a refused question
  // both the entry and the candidate remain.
  void deletingTheOwnEntryAlsoDropsTheCandidate() {
    saveStandardBoxUnchanged();
    SnackBarHost::of(page_.get())->dismiss();
    QVERIFY((*store_)->isCandidate("iso_20gp"));

    QStringList asked;
    presetNextModal(page_.get(), [&](QDialog& dialog) {
      asked = dialogTexts(dialog);
      return QDialog::Rejected;
    });
    choose("ownCard_iso_20gp", "删除");
    QCOMPARE(asked, (QStringList{"删除箱型", "确定删除「20'GP 标准干货箱」吗？"}));
    QCOMPARE((*store_)->userContainers().size(), std::size_t{1});
    QVERIFY((*store_)->isCandidate("iso_20gp"));

    presetNextConfirmation(page_.get(), true);
    choose("ownCard_iso_20gp", "删除");
    QVERIFY((*store_)->userContainers().empty());
    QVERIFY(!(*store_)->isCandidate("iso_20gp"));
    QVERIFY(card("presetCard_iso_20gp")->findChild<Badge*>("modifiedBadge") == nullptr);
    QCOMPARE(snackText(), QString());
  }

  void addingANewTypeWithNameAndInnerSizeOnly() {
    QString volume;
    QStringList typeLabels;
    presetNextModal(page_.get(), [&](QDialog& dialog) {
      auto* type = dialog.findChild<QComboBox*>("containerType");
      for (int i = 0; i < type->count(); ++i) typeLabels << type->itemText(i);
      setField(dialog, "containerName", "特种车厢");
      setField(dialog, "innerLength", "600");
      setField(dialog, "innerWidth", "240");
      setField(dialog, "innerHeight", "260");
      // Read while the dialog is still open, since the line follows the typed fields: 6.00 × 2.40
      // × 2.60 m = 37.44 m³.
      volume = labelText(dialog, "volumeLine");
      return clickSave(dialog);
    });
    page_->findChild<QPushButton*>("addContainer")->click();

    QCOMPARE(typeLabels, (QStringList{"海运集装箱", "卡车", "火车车厢", "航空集装箱", "自定义"}));
    QCOMPARE(volume, QString("容积约 37.44 m³"));
    const auto& user = (*store_)->userContainers();
    QCOMPARE(user.size(), std::size_t{1});
    const ContainerSpec& spec = user[0];
    QVERIFY(spec.id().starts_with("ctn_") && spec.id().size() > 4);
    auto expected = spec.fields();  // the id cannot be foreseen; every other field can
    // Left at its defaults apart from the fields set below, so the comparison also proves that
    // untouched door, cost, payload and tare fields leave those defaults in place.
    ContainerSpec::Fields plain;
    plain.id = expected.id;
    plain.name = "特种车厢";
    plain.innerLengthMm = 6000;
    plain.innerWidthMm = 2400;
    plain.innerHeightMm = 2600;
    QVERIFY(expected == plain);
    QVERIFY(card(QString::fromStdString("ownCard_" + spec.id())));
    QCOMPARE(snackText(), QString());  // adding shows no message
  }

  // Added while the list is scrolled down to the presets, the new type is
  // scrolled into view under "我的箱型".
  void anAddedTypeIsScrolledIntoView() {
    page_->resize(900, 600);
    page_->show();
    QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
    auto* list = page_->findChild<QScrollArea*>();
    QVERIFY(list);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // Guards the premise: if the list were hardly scrolled, the card could be in view from the
    // start and the last check would prove nothing.
    QVERIFY(list->verticalScrollBar()->value() > 300);
    presetNextModal(page_.get(), [&](QDialog& dialog) {
      setField(dialog, "containerName", "特种车厢");
      setField(dialog, "innerLength", "600");
      setField(dialog, "innerWidth", "240");
      setField(dialog, "innerHeight", "260");
      return clickSave(dialog);
    });
    page_->findChild<QPushButton*>("addContainer")->click();
    const std::string id = (*store_)->userContainers().at(0).id();
    // Scrolling may need further turns of the event loop, so the block runs again until it holds
    // or times out. The card is looked up on each try, and contains() rejects one that is only
    // partly visible.
    QTRY_VERIFY([&] {
      ContainerCard* added = card(QString::fromStdString("ownCard_" + id));
      if (!added) return false;
      const QRect shown(added->mapTo(list->viewport(), QPoint(0, 0)), added->size());
      return list->viewport()->rect().contains(shown);
    }());
  }

  void editingAnOwnTypeSavesItWithTheChosenType() {
    ContainerSpec::Fields own;
    own.id = "ctn_42";
    own.name = "自有车厢";
    own.innerLengthMm = 6000;
    own.innerWidthMm = 2400;
    own.innerHeightMm = 2600;
    // The editor shows whole kilograms, so this opens as 26581 and is saved as 26581 although the
    // handler leaves the field alone.
    own.maxPayloadKg = 26580.5;
    own.note = "备注保留";
    (*store_)->addContainer(ContainerSpec(own));

    QString payload;
    presetNextModal(page_.get(), [&](QDialog& dialog) {
      payload = fieldText(dialog, "maxPayload");
      // Index 1 is the truck entry; the box lists sea, truck, rail, air and custom in that order.
      dialog.findChild<QComboBox*>("containerType")->setCurrentIndex(1);
      return clickSave(dialog);
    });
    choose("ownCard_ctn_42", "编辑规格");

    QCOMPARE(payload, QString("26581"));
    const ContainerSpec& saved = (*store_)->userContainers().at(0);
    QCOMPARE(saved.maxPayloadKg(), 26581.0);
    QCOMPARE(saved.type(), ContainerType::truck);
    QCOMPARE(QString::fromStdString(saved.note()), QString("备注保留"));
    QCOMPARE(snackText(), QString("已保存"));
  }

  void refusalsKeepTheDialogOpen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("zero height") << "箱" << "0" << "请填写完整的内尺寸";
    QTest::newRow("letters") << "箱" << "高" << "「内高」请输入数字";
    QTest::newRow("blank name") << "   " << "260" << "请填写箱型名称";
  }
  void refusalsKeepTheDialogOpen() {
    QFETCH(QString, name);
    QFETCH(QString, height);
    QFETCH(QString, refusal);
    QString shown;
    QString typed;
    // Starts as true so that the test fails if the handler does not run.
    bool savedSomething = true;
    presetNextModal(page_.get(), [&](QDialog& dialog) {
      setField(dialog, "containerName", name);
      setField(dialog, "innerLength", "600");
      setField(dialog, "innerWidth", "240");
      setField(dialog, "innerHeight", height);
      clickSave(dialog);
      clickSave(dialog);  // a repeated refusal replaces the first
      shown = SnackBarHost::of(&dialog)->currentText();
      // A second message waiting in the queue fails the test too: the repeated refusal has to
      // replace the first, not line up behind it.
      savedSomething = SnackBarHost::of(&dialog)->queued() != 0 ||
                       static_cast<ContainerEditorDialog&>(dialog).saved().has_value();
      typed = fieldText(dialog, "innerHeight");
      return QDialog::Rejected;
    });
    page_->findChild<QPushButton*>("addContainer")->click();
    QCOMPARE(shown, refusal);
    QCOMPARE(typed, height);
    QVERIFY(!savedSomething);
    QVERIFY((*store_)->userContainers().empty());
  }

  void cancelAndCloseReturnNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("cancel") << "editorCancel";
    QTest::newRow("close") << "editorClose";
  }
  void cancelAndCloseReturnNothing() {
    QFETCH(QString, button);
    presetNextModal(page_.get(), [&](QDialog& dialog) {
      // A changed value is in the field when the dialog closes, so an edit that slipped through
      // would leave a user version in the store.
      setField(dialog, "innerHeight", "100");
      dialog.findChild<QAbstractButton*>(button)->click();
      return dialog.result();
    });
    choose("presetCard_iso_20gp", "编辑规格");
    QVERIFY((*store_)->userContainers().empty());
  }

  void dialogKeepsItsDistanceFromTheWindow_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("dialog");
    // The size is capped at 520 × 640. At a window width of 720 the margins are 120 and 60 a side:
    // 720 - 240 = 480 and 700 - 120 = 580. At 600 they are 12 and 16: 600 - 24 = 576 is capped to
    // 520, and 560 - 32 = 528.
    QTest::newRow("large") << QSize(1400, 900) << QSize(520, 640);
    QTest::newRow("wide margins") << QSize(720, 700) << QSize(480, 580);
    QTest::newRow("narrow margins") << QSize(600, 560) << QSize(520, 528);
  }
  void dialogKeepsItsDistanceFromTheWindow() {
    QFETCH(QSize, window);
    QFETCH(QSize, dialog);
    QWidget host;
    host.resize(window);
    host.show();
    // Must be declared after host, its parent. Locals are destroyed in reverse order, so the
    // dialog leaves its parent first; the other way round the parent would delete an object that
    // lives on the stack.
    ContainerEditorDialog editor(std::nullopt, &host);
    editor.show();
    QCOMPARE(editor.size(), dialog);
    editor.reject();
  }
};

QTEST_MAIN(ContainerPageTest)
#include "container_page_test.moc"
