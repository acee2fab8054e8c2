/*
 * Keeps a scrolling list of container cards in step with the store. An action chosen on a card
 * reaches carryOut, and both add buttons reach addContainer; each opens a modal dialog and then
 * calls the store. The store's notification leads to rebuild, which throws away the whole list
 * body and makes a new one, so no handler edits the cards itself. Because a body can be replaced
 * at such a moment, cards are found again by object name and pointers kept across a dialog or a
 * timer are guarded.
 */
#include "screens/containers/container_library_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "screens/containers/container_card.h"
#include "screens/containers/container_texts.h"
#include "screens/containers/glyph_icon.h"
#include "screens/containers/group_header.h"
#include "screens/containers/open_container_editor.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/card.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"

namespace boxvane::screens {
namespace {

// The size is passed along because a string_view need not end in a null character.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ContainerLibraryPage::ContainerLibraryPage(store::AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName("containerLibraryPage");
  setProperty("page", true);
  // A QWidget subclass does not paint its style sheet background unless this attribute is set.
  setAttribute(Qt::WA_StyledBackground, true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildAppBar());
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("containerList");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  column->addWidget(scroll_, 1);
  // Needs scroll_ to exist, since rebuild reads its scroll bar at once. The first list is built
  // here rather than by waiting for a notification.
  rebuild();
  subscription_ = store_.subscribe([this] { rebuild(); });
}

QWidget* ContainerLibraryPage::buildAppBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(20, 12, 20, 12);
  auto* title = new QLabel(kContainerPageTitle, bar);
  title->setObjectName("pageTitle");
  QFont font = title->font();
  font.setPixelSize(20);
  font.setWeight(QFont::DemiBold);
  title->setFont(font);
  // The stretch gives the title all spare width, which pushes the add button to the right edge.
  row->addWidget(title, 1);
  QPushButton* add = filledButton(kAddContainerLabel, bar);
  add->setObjectName("addContainer");
  setLeadingGlyph(add, Glyph::add, ButtonInk::onPrimary);
  connect(add, &QPushButton::clicked, this, &ContainerLibraryPage::addContainer);
  row->addWidget(add);
  return bar;
}

void ContainerLibraryPage::rebuild() {
  // Read before the old body is taken out, because the scroll bar's range follows the body it
  // shows.
  const int scrolled = scroll_->verticalScrollBar()->value();
  // The old list goes later: a card's menu action may be what changed the
  // store, and it is still running.
  if (QWidget* old = scroll_->takeWidget()) {
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
  }
  // The body is created without a parent; setWidget makes the scroll area its owner.
  scroll_->setWidget(buildBody());
  // The bar clamps the value to the range it has at this moment, so a position past the end of a
  // shorter list is cut back.
  scroll_->verticalScrollBar()->setValue(scrolled);
  revealAdded();
}

// Called both by rebuild and by addContainer, so it works whether the store notifies during the
// add or later. Whichever call first finds the card clears revealId_, and a further call returns
// at once. While the card is absent the id stays set.
void ContainerLibraryPage::revealAdded() {
  if (revealId_.empty()) return;
  // The name must match the one buildBody gives. The "ownCard_" prefix keeps preset cards out of
  // the search.
  auto* card = scroll_->widget()->findChild<QWidget*>(qs("ownCard_" + revealId_));
  if (card == nullptr) return;  // not in the list yet: the next rebuild shows it
  // Cleared so that later rebuilds keep the user's scroll position instead of jumping back to this
  // card.
  revealId_.clear();
  // Once the new list is laid out, scroll the added type into view: the
  // list may have been scrolled far down, away from "我的箱型".
  const QPointer<QWidget> target(card);
  // With the page as context the call is dropped if the page is destroyed first. The card needs
  // its own guard, as another rebuild may have destroyed it by then.
  QTimer::singleShot(0, this, [this, target] {
    if (target) scroll_->ensureWidgetVisible(target, 0, 8);
  });
}

QWidget* ContainerLibraryPage::buildBody() {
  auto* body = new QWidget;
  body->setObjectName("containerListBody");
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 4, 20, 20);
  column->setSpacing(8);

  const LibraryListing listing = listLibrary(builtInPresets(), store_.userContainers());
  const int ownCount = static_cast<int>(listing.own.size());
  // The extra text appears only beside a count of 0; an empty string makes GroupHeader leave that
  // label out.
  auto* ownHeader = new GroupHeader(kMyContainersTitle, ownCount,
                                    ownCount == 0 ? kNoOwnContainersText : "", body);
  ownHeader->setObjectName("myContainersHeader");
  column->addWidget(ownHeader);

  // The outer lambda captures by reference because it is used only inside this function. The
  // connected one copies the entry, as it outlives the local listing the entry comes from.
  const auto addCard = [&](const CardEntry& entry, const QString& name) {
    auto* card = new ContainerCard(entry, body);
    card->setObjectName(name + qs(entry.spec.id()));
    connect(card, &ContainerCard::actionChosen, this,
            [this, entry](CardAction action) { carryOut(entry, action); });
    column->addWidget(card);
  };

  if (listing.own.empty()) column->addWidget(buildEmptyCard(body));
  for (const CardEntry& entry : listing.own) addCard(entry, "ownCard_");

  for (const PresetGroup& group : listing.groups) {
    auto* header = new GroupHeader(qs(groupTitle(group.type)),
                                   static_cast<int>(group.cards.size()), {}, body);
    header->setObjectName("presetGroup_" + qs(memberName(group.type)));
    column->addWidget(header);
    for (const CardEntry& entry : group.cards) addCard(entry, "presetCard_");
  }
  // Takes up the surplus height, so a list shorter than the viewport stays packed at the top.
  column->addStretch(1);
  return body;
}

QWidget* ContainerLibraryPage::buildEmptyCard(QWidget* parent) {
  auto* card = new Card(parent);
  card->setObjectName("noOwnContainersCard");
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(18, 16, 18, 16);
  column->setSpacing(12);
  auto* hint = new QLabel(kEmptyOwnContainersHint, card);
  hint->setWordWrap(true);
  setTextMeaning(hint, Meaning::muted);
  column->addWidget(hint);
  QPushButton* add = outlinedButton(kAddContainerLabel, card);
  add->setObjectName("addContainerEmpty");
  setLeadingGlyph(add, Glyph::add, ButtonInk::primary);
  connect(add, &QPushButton::clicked, this, &ContainerLibraryPage::addContainer);
  // The alignment keeps the button at its own width; without it the layout would stretch it across
  // the card.
  column->addWidget(add, 0, Qt::AlignLeft);
  return card;
}

void ContainerLibraryPage::addContainer() {
  // The dialog runs its own event loop, in which this page may be deleted. After it closes no
  // member may be touched until alive has been checked.
  const QPointer<ContainerLibraryPage> alive(this);
  const auto spec = openContainerEditor(this, std::nullopt);
  if (!spec || !alive) return;
  // Must be set before the store call: if the store notifies from inside addContainer, rebuild
  // already needs the id to reveal the card.
  revealId_ = spec->id();
  store_.addContainer(*spec);
  revealAdded();
}

// The entry is a copy and the page is watched: while a dialog is open the
// store may notify, which replaces the card, and the page may go with the
// window.
void ContainerLibraryPage::carryOut(CardEntry entry, CardAction action) {
  // Refers into the by-value entry, not into the card, so it stays valid after the card is gone.
  const ContainerSpec& spec = entry.spec;
  const QPointer<ContainerLibraryPage> alive(this);
  switch (action) {
    case CardAction::edit: {
      const auto edited = openContainerEditor(this, spec);
      if (!edited || !alive) return;
      store_.saveContainer(*edited);
      // Here spec is still the record from before the edit, so a built-in type is named by its
      // earlier name.
      const QString message = entry.builtIn ? qs(overwrittenText(spec.name())) : kSavedText;
      // Looked up from the page, since the card that started the action may have been replaced by
      // the save.
      SnackBarHost::of(this)->show({message, {}, {}, {}});
      return;
    }
    case CardAction::reset:
      // The order matters: alive is tested only after the dialog has closed, which is when it can
      // have become null.
      if (!confirmAction(this, kResetTitle, qs(resetQuestion(spec.name())), kResetAction) ||
          !alive) {
        return;
      }
      store_.resetContainer(spec.id());
      SnackBarHost::of(this)->show({kResetDone, {}, {}, {}});
      return;
    case CardAction::remove:
      if (!confirmAction(this, kDeleteTitle, qs(deleteQuestion(spec.name())), kDeleteAction,
                         true) ||
          !alive) {
        return;
      }
      store_.deleteContainer(spec.id());
      return;
  }
}

}  // namespace boxvane::screens
