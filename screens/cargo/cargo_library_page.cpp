/*
 * Shows the boxes of the store as a grid of cards, or an invitation to add the first one when
 * there are none. Data runs in a circle: buttons and card actions change the store, the store
 * notifies, and rebuild() makes the cards anew from store_.boxes(). The action methods therefore
 * never touch the cards themselves. Editing, importing and deleting first go through a dialog, and
 * leaving that dialog without confirming leaves the store as it was.
 */
#include "screens/cargo/cargo_library_page.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/cargo/cargo_card.h"
#include "screens/cargo/cargo_editor_dialog.h"
#include "screens/cargo/cargo_import_dialog.h"
#include "screens/cargo/cargo_grid_layout.h"
#include "screens/cargo/cargo_texts.h"
#include "screens/cargo/glyph_icon.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

// Outer padding in pixels, shared by the app bar and the grid so that their edges relate.
constexpr int kPadding = 16;

// Hands the button back through addButton, because the page connects it; nothing is connected
// here.
QWidget* emptyState(QWidget* parent, QPushButton** addButton) {
  auto* empty = new QWidget(parent);
  empty->setObjectName(QStringLiteral("cargoEmpty"));
  auto* column = new QVBoxLayout(empty);
  column->addStretch(1);
  QLabel* icon = glyphLabel(Glyph::boxes, 64, empty);
  setTextMeaning(icon, Meaning::muted);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  auto* text = new QLabel(QStringLiteral("还没有货物"), empty);
  setTextMeaning(text, Meaning::muted);
  column->addWidget(text, 0, Qt::AlignHCenter);
  *addButton = filledButton(QStringLiteral("添加货物"), empty);
  (*addButton)->setObjectName(QStringLiteral("addFirstCargo"));
  setLeadingGlyph(*addButton, Glyph::add, GlyphOn::primary);
  column->addSpacing(8);
  column->addWidget(*addButton, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return empty;
}

}  // namespace

CargoLibraryPage::CargoLibraryPage(store::AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("cargoLibraryPage"));
  setProperty("page", true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* appBar = new QHBoxLayout;
  appBar->setContentsMargins(kPadding + 4, 10, kPadding, 10);
  appBar->setSpacing(8);
  auto* title = new QLabel(QStringLiteral("货物库"), this);
  QFont big = title->font();
  big.setPixelSize(20);
  big.setWeight(QFont::DemiBold);
  title->setFont(big);
  appBar->addWidget(title, 1);
  QToolButton* restore = iconButton(Glyph::restore, QStringLiteral("恢复内置示例货物"), this);
  restore->setObjectName(QStringLiteral("restoreSamples"));
  // No rebuild() here: the grid follows through the subscription.
  connect(restore, &QToolButton::clicked, this, [this] {
    store_.restoreSampleBoxes();
    SnackBarHost::of(this)->show({QStringLiteral("已恢复内置示例货物"), {}, {}, {}});
  });
  appBar->addWidget(restore);
  QPushButton* importButton = outlinedButton(QStringLiteral("导入货物…"), this);
  importButton->setObjectName(QStringLiteral("importCargo"));
  setLeadingGlyph(importButton, Glyph::table, GlyphOn::surface);
  connect(importButton, &QPushButton::clicked, this, &CargoLibraryPage::chooseImportFile);
  appBar->addWidget(importButton);
  QPushButton* add = filledButton(QStringLiteral("新增"), this);
  add->setObjectName(QStringLiteral("addCargo"));
  setLeadingGlyph(add, Glyph::add, GlyphOn::primary);
  connect(add, &QPushButton::clicked, this, &CargoLibraryPage::addCargo);
  appBar->addWidget(add);
  column->addLayout(appBar);

  QPushButton* addFirst = nullptr;
  empty_ = emptyState(this, &addFirst);
  connect(addFirst, &QPushButton::clicked, this, &CargoLibraryPage::addCargo);
  column->addWidget(empty_, 1);

  scroll_ = new QScrollArea(this);
  // The holder follows the width of the viewport, so the grid is laid out anew to fit it and the
  // page scrolls only vertically.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridHolder_ = new QWidget(scroll_);
  gridHolder_->setObjectName(QStringLiteral("cargoGrid"));
  grid_ = new CargoGridLayout(gridHolder_);
  grid_->setContentsMargins(kPadding, 4, kPadding, kPadding);
  scroll_->setWidget(gridHolder_);
  column->addWidget(scroll_, 1);

  // Comes after the widgets, which rebuild() uses. The direct call fills the page the first time,
  // without waiting for a notification.
  subscription_ = store_.subscribe([this] { rebuild(); });
  rebuild();
}

// Throws away all cards and makes one per box, in store order, instead of working out what
// changed.
void CargoLibraryPage::rebuild() {
  // Old cards go later: one of them may be running the action that changed
  // the store.
  for (CargoCard* card : cards_) {
    grid_->removeWidget(card);
    // Deletion waits for the event loop, so without hiding, the old cards could still be seen
    // among the new ones.
    card->hide();
    card->deleteLater();
  }
  // Emptied at once, so cards() does not hand out widgets that are about to be deleted.
  cards_.clear();

  const std::vector<BoxType>& boxes = store_.boxes();
  empty_->setVisible(boxes.empty());
  scroll_->setVisible(!boxes.empty());
  for (const BoxType& box : boxes) {
    // Each action captures its own copy of the box. A reference into store_.boxes() could dangle
    // as soon as the store changes, even while the action is still running.
    CargoCard::Actions actions{
        [this, box] { editCargo(box); },
        [this, box] { store_.addBox(cargo::copyOfCargo(box)); },
        [this, box] { deleteCargo(box); },
    };
    auto* card = new CargoCard(box, std::move(actions), gridHolder_);
    grid_->addWidget(card);
    cards_.push_back(card);
  }
}

// No box is passed, which asks the editor for a new one; without a result nothing is added.
void CargoLibraryPage::addCargo() {
  const int count = static_cast<int>(store_.boxes().size());
  if (auto box = openCargoEditor(this, std::nullopt, count)) store_.addBox(*box);
}

void CargoLibraryPage::chooseImportFile() {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("导入货物"), QDir::homePath(),
      QStringLiteral("表格文件 (*.xlsx *.xlsm *.csv *.txt *.tsv);;所有文件 (*)"));
  // The path is empty when the file dialog was cancelled. toStdString() yields UTF-8, the encoding
  // importFrom() expects.
  if (!path.isEmpty()) importFrom(path.toStdString());
}

void CargoLibraryPage::importFrom(const std::string& path) {
  // There is a message only after an accepted import, so cancelling shows no snack bar.
  if (auto message = runCargoImport(this, store_, path)) {
    SnackBarHost::of(this)->show({*message, {}, {}, {}});
  }
}

void CargoLibraryPage::editCargo(const BoxType& box) {
  if (auto edited = openCargoEditor(this, box)) store_.replaceBox(*edited);
}

void CargoLibraryPage::deleteCargo(const BoxType& box) {
  const QString text =
      QStringLiteral("确定删除「%1」吗？").arg(QString::fromStdString(box.name()));
  if (confirmAction(this, QStringLiteral("删除货物"), text, QStringLiteral("删除"), true)) {
    // Deletes by id, since names can repeat: copying one box twice gives two equal names.
    store_.deleteBox(box.id());
  }
}

}  // namespace boxvane::screens
