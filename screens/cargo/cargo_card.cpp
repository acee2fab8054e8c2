/*
 * Builds the summary of one box type once, in the constructor, as texts and chips taken from it at
 * that moment; a changed box type needs a new card, as no code here refreshes the labels. The
 * callbacks sit in actions_ and are reached by two paths: the menu entries run edit, copy or
 * remove, and a left click on the card runs edit as well. The chip row has an object name by which
 * chipTexts() finds it again.
 */
#include "screens/cargo/cargo_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/cargo/cargo_texts.h"
#include "screens/cargo/colour_dot.h"
#include "screens/widgets/elided_label.h"
#include "screens/cargo/small_chip.h"
#include "screens/widgets/flow_layout.h"
#include "screens/widgets/meaning.h"

namespace boxvane::screens {
namespace {

// Passes the length along because a string_view need not end in a zero byte.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

CargoCard::CargoCard(const BoxType& box, Actions actions, QWidget* parent)
    : Card(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("cargoCard"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 6, 12);
  row->setSpacing(12);

  row->addWidget(new ColourDot(box.colorValue(), 46, 10, this), 0, Qt::AlignTop);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  auto* name = new ElidedLabel(QString::fromStdString(box.name()), 1, this);
  name->setObjectName(QStringLiteral("cardName"));
  QFont semiBold = name->font();
  semiBold.setWeight(QFont::DemiBold);
  name->setFont(semiBold);
  middle->addWidget(name);
  auto* line = new QLabel(QString::fromStdString(cargo::loadSizeLine(box, " × ", 1)), this);
  line->setObjectName(QStringLiteral("cardSize"));
  setTextMeaning(line, Meaning::muted);
  middle->addWidget(line);

  auto* chips = new QWidget(this);
  chips->setObjectName(QStringLiteral("cardChips"));
  auto* flow = new FlowLayout(chips, 4);
  flow->setContentsMargins(0, 2, 0, 0);
  flow->addWidget(new SmallChip(QStringLiteral("堆码 %1").arg(box.stackClass()), chips));
  for (const OrientationRule& rule : box.rules().inOrder()) {
    if (rule.allow) flow->addWidget(new SmallChip(fromUtf8(memberName(rule.id)), chips));
  }
  if (box.hasRestrictedRule()) flow->addWidget(new SmallChip(QStringLiteral("有限制"), chips));
  middle->addWidget(chips);
  // The stretch takes the spare height of a tall card, so name, size and chips stay together at
  // the top.
  middle->addStretch(1);
  row->addLayout(middle, 1);

  auto* more = new QToolButton(this);
  more->setObjectName(QStringLiteral("cardMenu"));
  more->setProperty("variant", QStringLiteral("icon"));
  more->setText(QStringLiteral("⋮"));
  more->setPopupMode(QToolButton::InstantPopup);
  // The three dots already say "menu"; no arrow beside them.
  more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
  more->setAutoRaise(true);
  // The button owns the menu through this parent; setMenu() below does not take ownership.
  menu_ = new QMenu(more);
  const struct {
    const char* label;
    const char* objectName;
    std::function<void()> Actions::*action;
  } kEntries[] = {{"编辑", "cardEdit", &Actions::edit},
                  {"复制", "cardCopy", &Actions::copy},
                  {"删除", "cardDelete", &Actions::remove}};
  for (const auto& entry : kEntries) {
    QAction* action = menu_->addAction(QString::fromUtf8(entry.label));
    action->setObjectName(QString::fromLatin1(entry.objectName));
    // Copied out of the table because kEntries is gone once the constructor returns, before an
    // entry can be chosen.
    const auto member = entry.action;
    connect(action, &QAction::triggered, this, [this, member] {
      // An empty callback makes the entry do nothing; calling an empty std::function would throw.
      if (actions_.*member) (actions_.*member)();
    });
  }
  more->setMenu(menu_);
  row->addWidget(more, 0, Qt::AlignTop);
}

QStringList CargoCard::chipTexts() const {
  QStringList texts;
  const QWidget* chips = findChild<QWidget*>(QStringLiteral("cardChips"));
  // Children are listed in the order they were added, which gives the order on the card: stack
  // class, orientations, restriction.
  for (const SmallChip* chip : chips->findChildren<SmallChip*>()) texts << chip->text();
  return texts;
}

void CargoCard::mouseReleaseEvent(QMouseEvent* event) {
  // A left press dragged off the card and released there does not edit; that release goes to the
  // base class, like those of other buttons.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    if (actions_.edit) actions_.edit();
    return;
  }
  Card::mouseReleaseEvent(event);
}

}  // namespace boxvane::screens
