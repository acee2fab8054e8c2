/*
 * Shows the job's cargo in one of two views: a note when the library is empty, or the content with
 * header, load priority and one line per selected box type. The constructor builds the widgets
 * once; refresh() then fills them from the store and must be called whenever the store's state
 * should show, as the section does not subscribe by itself. User choices go the other way, through
 * the priority box, the picker or a line, straight into the store. refreshLines() matches lines to
 * boxes by id, so a line widget lives on while its box type stays selected.
 */
#include "screens/setup/cargo_section.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/cargo/glyph_icon.h"
#include "screens/setup/cargo_line_row.h"
#include "screens/setup/cargo_picker_dialog.h"
#include "screens/setup/tinted_strip.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/modal_seam.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

QString fromUtf8(std::string_view text) {
  // A string_view need not end in a zero byte, so its length is passed along.
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// A pixelSize of 0 keeps the label's default font size.
QLabel* muted(const QString& text, QWidget* parent, int pixelSize = 0) {
  auto* label = new QLabel(text, parent);
  if (pixelSize > 0) {
    QFont small = label->font();
    small.setPixelSize(pixelSize);
    label->setFont(small);
  }
  setTextMeaning(label, Meaning::muted);
  return label;
}

// A centred icon with a line or two under it.
QWidget* centredNote(QWidget* parent, const char* objectName, Glyph glyph) {
  auto* note = new QWidget(parent);
  note->setObjectName(QString::fromLatin1(objectName));
  auto* column = new QVBoxLayout(note);
  // This is the upper half of the vertical centring. The caller adds its texts under the icon and
  // then a second stretch, without which the block would sink to the bottom.
  column->addStretch(1);
  QLabel* icon = glyphLabel(glyph, 40, note);
  setTextMeaning(icon, Meaning::muted);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  return note;
}

}  // namespace

CargoSection::CargoSection(store::AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("cargoSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  libraryEmpty_ = centredNote(this, "cargoLibraryEmpty", Glyph::boxes);
  // The cast holds because centredNote() installs a QVBoxLayout; another layout type there would
  // break it here and in buildContent().
  auto* emptyColumn = static_cast<QVBoxLayout*>(libraryEmpty_->layout());
  emptyColumn->addWidget(new QLabel(QStringLiteral("货物库为空"), libraryEmpty_), 0,
                         Qt::AlignHCenter);
  emptyColumn->addWidget(muted(QStringLiteral("请先到「货物库」添加货物"), libraryEmpty_), 0,
                         Qt::AlignHCenter);
  emptyColumn->addStretch(1);
  column->addWidget(libraryEmpty_, 1);

  content_ = buildContent();
  column->addWidget(content_, 1);
}

// Builds the widgets without the store's values: header, current priority and description stay
// blank or at their defaults until refresh().
QWidget* CargoSection::buildContent() {
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);

  auto* strip = new TintedStrip(content);
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(16, 4, 8, 4);
  header_ = new QLabel(strip);
  header_->setObjectName(QStringLiteral("cargoHeader"));
  QFont semiBold = header_->font();
  semiBold.setWeight(QFont::DemiBold);
  header_->setFont(semiBold);
  stripRow->addWidget(header_, 1);
  QPushButton* pick = textButton(QStringLiteral("选择"), strip);
  pick->setObjectName(QStringLiteral("pickCargo"));
  setLeadingGlyph(pick, Glyph::add, GlyphOn::surface);
  connect(pick, &QPushButton::clicked, this, &CargoSection::openPicker);
  stripRow->addWidget(pick);
  column->addWidget(strip);

  auto* priorityRow = new QHBoxLayout;
  priorityRow->setContentsMargins(16, 0, 16, 0);
  priorityRow->addWidget(muted(QStringLiteral("装柜优先级"), content), 1);
  priority_ = new QComboBox(content);
  priority_->setObjectName(QStringLiteral("loadPriority"));
  for (const auto& p : kLoadPriorities) {
    // Each entry carries its enum value as item data. The handler below and refresh() both go by
    // that value, so the entries can be reordered freely.
    priority_->addItem(fromUtf8(p.label), static_cast<int>(p.member));
  }
  // activated fires for a choice by the user and not for setCurrentIndex(), so refresh() can set
  // the box without writing to the store again.
  connect(priority_, &QComboBox::activated, this, [this](int index) {
    const auto chosen = static_cast<LoadPriority>(priority_->itemData(index).toInt());
    // Picking the entry already in force leaves the store untouched.
    if (chosen == store_.options().loadPriority()) return;
    PackOptions::Changes changes;
    changes.loadPriority = chosen;
    store_.setOptions(store_.options().copyWith(changes));
  });
  priorityRow->addWidget(priority_);
  column->addLayout(priorityRow);
  priorityDescription_ = muted({}, content, 12);
  priorityDescription_->setObjectName(QStringLiteral("priorityDescription"));
  priorityDescription_->setWordWrap(true);
  priorityDescription_->setContentsMargins(16, 0, 16, 0);
  column->addWidget(priorityDescription_);

  linesArea_ = new QWidget(content);
  linesArea_->setObjectName(QStringLiteral("cargoLines"));
  linesLayout_ = new QVBoxLayout(linesArea_);
  linesLayout_->setContentsMargins(0, 0, 0, 0);
  linesLayout_->setSpacing(0);
  // Lines are inserted at positions before this stretch, so it stays last and pushes them to the
  // top.
  linesLayout_->addStretch(1);
  column->addWidget(linesArea_, 1);

  noSelection_ = centredNote(content, "noSelection", Glyph::boxes);
  auto* noneColumn = static_cast<QVBoxLayout*>(noSelection_->layout());
  noneColumn->addWidget(muted(QStringLiteral("还没有选择货物"), noSelection_), 0,
                        Qt::AlignHCenter);
  QPushButton* pickEmpty = outlinedButton(QStringLiteral("选择货物"), noSelection_);
  pickEmpty->setObjectName(QStringLiteral("pickCargoEmpty"));
  setLeadingGlyph(pickEmpty, Glyph::add, GlyphOn::surface);
  connect(pickEmpty, &QPushButton::clicked, this, &CargoSection::openPicker);
  noneColumn->addWidget(pickEmpty, 0, Qt::AlignHCenter);
  noneColumn->addStretch(1);
  column->addWidget(noSelection_, 1);
  return content;
}

// Gives null for a box type without a line, which refreshLines() takes as the sign to make one.
CargoLineRow* CargoSection::line(const std::string& boxId) const {
  const auto it = lines_.find(boxId);
  return it == lines_.end() ? nullptr : it->second;
}

void CargoSection::openPicker() {
  // The dialog lives on the stack for the length of the modal run and is destroyed on return. Its
  // changes reach the store while it is open, so there is no result to read here.
  CargoPickerDialog dialog(store_, this);
  execModal(dialog);
}

void CargoSection::refresh() {
  const bool libraryEmpty = store_.boxes().empty();
  libraryEmpty_->setVisible(libraryEmpty);
  content_->setVisible(!libraryEmpty);

  header_->setText(store_.mode() == PackingMode::volumeRatio
                       ? QStringLiteral("装柜货物 · 体积比例方式")
                       : QStringLiteral("装柜货物（可多选）"));
  const LoadPriority current = store_.options().loadPriority();
  // findData() gives -1 for a value not in the list, which would leave the box with no current
  // entry, so kLoadPriorities has to cover each priority the store can hold.
  priority_->setCurrentIndex(priority_->findData(static_cast<int>(current)));
  priorityDescription_->setText(fromUtf8(info(current).description));
  refreshLines();
}

void CargoSection::refreshLines() {
  // A local copy of the selection, so both loops below work on the same list.
  const std::vector<BoxType> selected = store_.selectedBoxes();
  // Lines of box types no longer selected go; their own remove button may
  // be the caller, so they are deleted later.
  for (auto it = lines_.begin(); it != lines_.end();) {
    const bool kept = std::any_of(selected.begin(), selected.end(),
                                  [&](const BoxType& b) { return b.id() == it->first; });
    if (kept) {
      ++it;
      continue;
    }
    linesLayout_->removeWidget(it->second);
    it->second->hide();
    it->second->deleteLater();
    // erase() returns the iterator after the removed entry, so the loop goes on from there; the
    // other map entries stay valid.
    it = lines_.erase(it);
  }
  // Library order, each line once; new lines are made where they belong.
  int position = 0;
  // Walks the selection and puts each line at its index. With lines A, C and a selection of A, B,
  // C: A is already at 0, B is new and goes in at 1, which shifts C to 2, where it is found in
  // place and left alone.
  for (const BoxType& box : selected) {
    CargoLineRow* row = line(box.id());
    if (row == nullptr) {
      row = new CargoLineRow(store_, box.id(), linesArea_);
      lines_[box.id()] = row;
    }
    // indexOf() gives -1 for a line just made, so new and misplaced lines take the same path.
    // Lines already in place are not moved.
    if (linesLayout_->indexOf(row) != position) {
      linesLayout_->removeWidget(row);
      linesLayout_->insertWidget(position, row);
    }
    // Set on each pass, since the first line may have changed: the top line has no divider.
    row->setDividerAbove(position > 0);
    row->refresh();
    ++position;
  }
  const bool none = selected.empty();
  linesArea_->setVisible(!none);
  noSelection_->setVisible(none);
}

}  // namespace boxvane::screens
