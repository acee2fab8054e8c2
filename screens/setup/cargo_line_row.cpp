/*
 * Shows one cargo line of the plan and lets the user change its quantity, volume ratio, priority
 * and specification. The row knows its box only by id and reads the values from the store each
 * time. Edits go to the store, and refresh() brings the shown texts back in line with it. The two
 * number fields are the exception: refresh() fills them when they appear and then leaves them
 * alone, so that typing is not overwritten. settle() puts the stored number back when the user
 * leaves a field.
 */
#include "screens/setup/cargo_line_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/cargo/cargo_editor_dialog.h"
#include "screens/cargo/colour_dot.h"
#include "screens/widgets/elided_label.h"
#include "screens/setup/count_field_line.h"
#include "screens/setup/quantity_box.h"
#include "screens/setup/quantity_dialog.h"
#include "screens/setup/setup_texts.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"
#include "screens/widgets/theme.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

constexpr int kLineButtonPx = 32;

// Gives null when no box has this id any more; each caller then does nothing.
const BoxType* findBox(const store::AppStore& store, const std::string& id) {
  for (const BoxType& box : store.boxes()) {
    if (box.id() == id) return &box;
  }
  return nullptr;
}

QToolButton* stepButton(const QString& symbol, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setProperty("variant", QStringLiteral("icon"));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setText(symbol);
  button->setToolTip(tip);
  return button;
}

}  // namespace

// Builds the widgets with empty texts; the row shows its cargo only after refresh().
CargoLineRow::CargoLineRow(store::AppStore& store, std::string boxId, QWidget* parent)
    : QWidget(parent), store_(store), boxId_(std::move(boxId)) {
  setObjectName(QStringLiteral("cargoLine"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 8, 8);
  column->setSpacing(6);

  auto* first = new QHBoxLayout;
  first->setSpacing(4);
  dot_ = new ColourDot(0, 10, 3, this);
  first->addWidget(dot_);
  first->addSpacing(6);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  name_ = new ElidedLabel({}, 1, this);
  name_->setObjectName(QStringLiteral("lineName"));
  // Cut with an ellipsis rather than widening the line: the controls at the
  // right must stay whole at the panel's narrowest width.
  size_ = new ElidedLabel({}, 1, this);
  size_->setObjectName(QStringLiteral("lineSize"));
  QFont small = size_->font();
  small.setPixelSize(11);
  size_->setFont(small);
  size_->setMeaning(Meaning::muted);
  texts->addWidget(name_);
  texts->addWidget(size_);
  first->addLayout(texts, 1);

  QToolButton* edit = iconButton(Glyph::edit, QStringLiteral("编辑货物规格"), this);
  edit->setObjectName(QStringLiteral("editCargo"));
  connect(edit, &QToolButton::clicked, this, &CargoLineRow::editCargo);
  decrease_ = stepButton(QStringLiteral("−"), QStringLiteral("减少 1 件"), this);
  decrease_->setObjectName(QStringLiteral("decreaseQuantity"));
  connect(decrease_, &QToolButton::clicked, this, [this] {
    // The quantity is read from the store at the click, not from the shown text, so quick repeated
    // clicks each start from the current number.
    store_.setQuantity(boxId_, setup::quantityAfterDecrease(quantity()));
  });
  quantity_ = new QuantityBox(this);
  connect(quantity_, &QuantityBox::clicked, this, &CargoLineRow::askQuantity);
  QToolButton* increase = iconButton(Glyph::add, QStringLiteral("增加 1 件"), this);
  increase->setObjectName(QStringLiteral("increaseQuantity"));
  connect(increase, &QToolButton::clicked, this, [this] {
    store_.setQuantity(boxId_, setup::quantityAfterIncrease(quantity()));
  });
  QToolButton* remove = iconButton(Glyph::close, QStringLiteral("移出本方案"), this);
  remove->setObjectName(QStringLiteral("removeLine"));
  connect(remove, &QToolButton::clicked, this, [this] { store_.toggleBoxSelection(boxId_); });
  // Compact square buttons leave the name the room it needs at the panel's
  // default width.
  for (QToolButton* b : {edit, decrease_, increase, remove}) b->setFixedSize(kLineButtonPx, kLineButtonPx);
  // The list type is spelled out because the pointers differ in type and none could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{edit, decrease_, quantity_, increase, remove}) {
    first->addWidget(w);
  }
  column->addLayout(first);

  ratioLine_ = new CountFieldLine(QStringLiteral("体积比"), QStringLiteral("按此比例分摊柜内容积"),
                                  setup::readVolumeRatio, this);
  ratioLine_->setObjectName(QStringLiteral("ratioLine"));
  ratioLine_->field()->setObjectName(QStringLiteral("ratioField"));
  connect(ratioLine_, &CountFieldLine::typed, this, [this](std::optional<long long> ratio) {
    // An emptied field waits for the new number.
    if (ratio) store_.setVolumeRatio(boxId_, static_cast<int>(*ratio));
  });
  connect(ratioLine_, &CountFieldLine::left, this, [this](const QString& refusal) {
    // Runs on leaving with or without a refusal, so a field left empty gets its stored ratio back.
    settle(ratioLine_, store_.volumeRatioOf(boxId_), refusal);
  });
  column->addWidget(ratioLine_);

  priorityLine_ = new CountFieldLine(QStringLiteral("优先级"), QStringLiteral("数值越大越先装入"),
                                     setup::readPriority, this);
  priorityLine_->setObjectName(QStringLiteral("priorityLine"));
  priorityLine_->field()->setObjectName(QStringLiteral("priorityField"));
  connect(priorityLine_, &CountFieldLine::typed, this, [this](std::optional<long long> priority) {
    // An emptied field means no priority.
    store_.setPriority(boxId_, static_cast<int>(priority.value_or(0)));
  });
  connect(priorityLine_, &CountFieldLine::left, this, [this](const QString& refusal) {
    // Unlike the ratio, an empty priority is a valid entry that is already stored as 0, so the
    // field is rewritten only after a refusal.
    if (!refusal.isEmpty()) settle(priorityLine_, store_.priorityOf(boxId_), refusal);
  });
  // Kept while being typed in (see refresh); leaving the field settles it.
  connect(priorityLine_->field(), &QLineEdit::editingFinished, this, &CargoLineRow::refresh);
  column->addWidget(priorityLine_);
  // refresh() takes a hidden line as one that still has to be filled, so both must start hidden.
  ratioLine_->hide();
  priorityLine_->hide();
}

QLineEdit* CargoLineRow::ratioField() const { return ratioLine_->field(); }
QLineEdit* CargoLineRow::priorityField() const { return priorityLine_->field(); }

// Shows the stored number again and, if the entry was refused, says why. With 3 stored, the
// message is the refusal followed by "，已恢复为 3". An empty refusal restores the number silently.
void CargoLineRow::settle(CountFieldLine* line, int stored, const QString& refusal) {
  line->setValue(stored);
  if (!refusal.isEmpty()) {
    SnackBarHost::of(this)->showReplacing(
        {refusal + QStringLiteral("，已恢复为 %1").arg(stored), {}, {}, {}});
  }
}

void CargoLineRow::setDividerAbove(bool divider) {
  // Skips the repaint when nothing changes.
  if (divider == dividerAbove_) return;
  dividerAbove_ = divider;
  update();
}

void CargoLineRow::paintEvent(QPaintEvent*) {
  if (!dividerAbove_) return;
  QPainter painter(this);
  // One pixel high and inset by 12 px at both ends: a row 300 px wide gets a line of 276 px.
  painter.fillRect(QRect(12, 0, width() - 24, 1), coloursOf(this).cardOutline);
}

int CargoLineRow::quantity() const { return store_.quantityOf(boxId_); }

void CargoLineRow::refresh() {
  const BoxType* box = findBox(store_, boxId_);
  if (box == nullptr) return;  // about to be removed by the section
  const PackingMode mode = store_.mode();
  const int q = quantity();

  dot_->setColour(box->colorValue());
  name_->setText(QString::fromStdString(box->name()));
  size_->setText(QString::fromStdString(setup::cargoLineSubtitle(*box)));
  // At 0 there is nothing left to take away, so the button is off.
  decrease_->setEnabled(q > 0);
  quantity_->setTexts(QString::fromStdString(setup::quantityMainText(mode, q)),
                      QString::fromStdString(setup::quantityCaption(mode, q)), q > 0);

  // A line that appears is filled from the store; one on show keeps its text.
  const bool showRatio = mode == PackingMode::volumeRatio;
  // Must be tested before setVisible() below, which clears the hidden state. isHidden() is the
  // line's own flag and stays right while the whole panel is off screen, where isVisible() would
  // be false and cause a refill.
  if (showRatio && ratioLine_->isHidden()) ratioLine_->setValue(store_.volumeRatioOf(boxId_));
  ratioLine_->setVisible(showRatio);

  // The priority line also stays while its field has the focus, so clearing
  // the field to type a new number does not take it away mid-entry.
  const bool showPriority = store_.options().loadPriority() == LoadPriority::custom ||
                            store_.priorityOf(boxId_) > 0 || priorityField()->hasFocus();
  if (showPriority && priorityLine_->isHidden()) {
    priorityLine_->setValue(store_.priorityOf(boxId_));
  }
  // Suppose the load order is not custom and the user clears a 5: the store then holds 0 and only
  // the focus keeps the line. Once the focus has moved on, the refresh after editingFinished hides
  // it; if a new number was typed, the line stays.
  priorityLine_->setVisible(showPriority);
}

void CargoLineRow::editCargo() {
  const BoxType* box = findBox(store_, boxId_);
  if (box == nullptr) return;
  // A cancelled editor returns nothing, and the store is left as it was.
  if (auto edited = openCargoEditor(this, *box)) store_.replaceBox(*edited);
}

void CargoLineRow::askQuantity() {
  const BoxType* box = findBox(store_, boxId_);
  if (box == nullptr) return;
  // The dialog gets its own copy of the name. Events still run while it is open, so box is not
  // used again afterwards and the write goes by id.
  QuantityDialog dialog(QString::fromStdString(box->name()), quantity(), this);
  execModal(dialog);
  // Without a value from the dialog the quantity stays unchanged.
  if (dialog.value()) store_.setQuantity(boxId_, *dialog.value());
}

}  // namespace boxvane::screens
