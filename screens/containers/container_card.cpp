/*
 * Lays out one library entry as a row of bar, text column and menu button, and turns a chosen menu
 * item into the actionChosen signal. The constructor builds all of it once from entry_, and
 * nothing here updates the widgets later, so changed data needs a new card.
 */
#include "screens/containers/container_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/containers/card_parts.h"
#include "screens/containers/container_texts.h"
#include "screens/widgets/elided_label.h"
#include "screens/widgets/meaning.h"

namespace boxvane::screens {
namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const char* actionLabel(CardAction action) {
  switch (action) {
    case CardAction::edit: return kEditSpecAction;
    case CardAction::reset: return kResetAction;
    case CardAction::remove: return kDeleteAction;
  }
  // Reached only by a value outside the enum, as each named action returns above.
  return kEditSpecAction;
}

}  // namespace

ContainerCard::ContainerCard(CardEntry entry, QWidget* parent)
    : Card(parent), entry_(std::move(entry)) {
  // Refers to the member, since the entry parameter has already been moved from.
  const ContainerSpec& spec = entry_.spec;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 8, 12);
  row->setSpacing(12);

  auto* bar = new TypeBar(QColor::fromRgba(info(spec.type()).color), this);
  bar->setObjectName("typeBar");
  row->addWidget(bar, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(8);
  auto* name = new ElidedLabel(qs(spec.name()), 1, this);
  name->setObjectName("cardName");
  QFont semiBold = name->font();
  semiBold.setWeight(QFont::DemiBold);
  name->setFont(semiBold);
  nameRow->addWidget(name);
  if (entry_.modified) {
    auto* badge = new Badge(kModifiedBadge, this);
    badge->setObjectName("modifiedBadge");
    nameRow->addWidget(badge);
  }
  nameRow->addStretch(1);
  texts->addLayout(nameRow);

  auto* size = new QLabel(qs(sizeLine(spec)), this);
  size->setObjectName("cardSize");
  texts->addWidget(size);
  // When doorLine gives nothing, no label is created and the card is one line shorter.
  if (const auto door = doorLine(spec)) {
    auto* doorLabel = new QLabel(qs(*door), this);
    doorLabel->setObjectName("cardDoor");
    QFont small = doorLabel->font();
    small.setPixelSize(12);
    doorLabel->setFont(small);
    setTextMeaning(doorLabel, Meaning::muted);
    texts->addWidget(doorLabel);
  }
  row->addLayout(texts, 1);

  auto* more = new QToolButton(this);
  more->setObjectName("cardMenu");
  more->setProperty("variant", "icon");
  more->setText("⋮");
  more->setToolTip(kMoreActionsTip);
  more->setCursor(Qt::PointingHandCursor);
  menu_ = new QMenu(more);
  // An untouched preset offers edit only, a modified one edit and reset, and the user's own entry
  // edit and remove.
  for (const CardAction action : cardActions(entry_.builtIn, entry_.modified)) {
    QAction* item = menu_->addAction(actionLabel(action));
    item->setData(static_cast<int>(action));
    // Each handler keeps its own copy of the action, since the loop variable ends with its pass.
    connect(item, &QAction::triggered, this, [this, action] { emit actionChosen(action); });
  }
  // Asks for the menu's top-left corner at the button's lower-left corner. popup returns at once;
  // the choice arrives later through triggered.
  connect(more, &QToolButton::clicked, this,
          [this, more] { menu_->popup(more->mapToGlobal(QPoint(0, more->height()))); });
  row->addWidget(more, 0, Qt::AlignVCenter);
}

}  // namespace boxvane::screens
