/*
 * Lists the boxes placed in one container, with a footer for those left over, or a centred text
 * when nothing is placed. setLoad() drives it all: it hands the load to the model, picks the page,
 * fits the narrow columns to their contents and fills the footer. The remaining accessors read
 * back what the model and widgets hold.
 */
#include "screens/shell/item_list.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "screens/shell/item_list_model.h"
#include "screens/shell/result_figures.h"
#include "screens/widgets/header_room.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/theme.h"
#include "views/view_texts.h"

namespace boxvane::screens {
namespace {

// The footer sits on the error container colour at 40 %.
class FooterLabel : public QLabel {
 public:
  explicit FooterLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setContentsMargins(12, 8, 12, 8);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QColor fill = coloursOf(this).errorContainer;
    fill.setAlphaF(0.4f);
    // The temporary painter ends with this statement, before QLabel starts its own on the same
    // widget; two cannot be active at once. Filling first keeps the text on top.
    QPainter(this).fillRect(rect(), fill);
    QLabel::paintEvent(event);
  }
};

constexpr int kNumberWidth = 40;
constexpr int kPositionWidth = 72;
constexpr int kOrientationWidth = 34;
constexpr int kLayerWidth = 30;

}  // namespace

ItemList::ItemList(QWidget* parent) : QWidget(parent), model_(new ItemListModel(this)) {
  setObjectName(QStringLiteral("itemList"));
  pages_ = new QStackedLayout(this);

  empty_ = new QLabel(QString::fromUtf8(views::kNoCargoText), this);
  empty_->setObjectName(QStringLiteral("itemListEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  setTextMeaning(empty_, Meaning::muted);
  // Pages are chosen by the order they are added: this one is 0 and the list is 1, which setLoad()
  // and emptyShown() rely on.
  pages_->addWidget(empty_);

  auto* listPage = new QWidget(this);
  auto* column = new QVBoxLayout(listPage);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  table_ = new QTreeView(listPage);
  table_->setObjectName(QStringLiteral("itemListTable"));
  // The header rounds its top corners along the card it sits in.
  table_->setProperty("inCard", true);
  table_->setModel(model_);
  table_->setRootIsDecorated(false);
  table_->setUniformRowHeights(true);
  table_->setIconSize(QSize(10, 10));
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setTextElideMode(Qt::ElideRight);
  QHeaderView* header = table_->header();
  header->setStretchLastSection(false);
  header->setSectionsMovable(false);
  // The floor for all columns must be no higher than the narrowest of them.
  header->setMinimumSectionSize(kLayerWidth);
  header->setSectionResizeMode(QHeaderView::Fixed);
  // The cargo name takes what the fixed columns leave, so widening one of those narrows this one.
  header->setSectionResizeMode(ItemListModel::cargo, QHeaderView::Stretch);
  header->resizeSection(ItemListModel::number, kNumberWidth);
  header->resizeSection(ItemListModel::position, kPositionWidth);
  header->resizeSection(ItemListModel::orientation, kOrientationWidth);
  header->resizeSection(ItemListModel::layer, kLayerWidth);
  column->addWidget(table_, 1);
  footer_ = new FooterLabel(listPage);
  footer_->setObjectName(QStringLiteral("itemListFooter"));
  footer_->setVisible(false);
  column->addWidget(footer_);
  pages_->addWidget(listPage);
}

ItemList::~ItemList() = default;

// Accepts null, which shows the empty page and clears the footer.
void ItemList::setLoad(std::shared_ptr<const ContainerLoad> load) {
  load_ = std::move(load);
  // The model gets a bare pointer, so load_ has to keep its share while the rows are in use.
  model_->setLoad(load_.get());
  const bool hasBoxes = load_ && !load_->placed().empty();
  pages_->setCurrentIndex(hasBoxes ? 1 : 0);
  if (hasBoxes) {
    // Positions of long containers run past the nominal 72 px; the column
    // widens just enough to show them whole.
    int widest = 0;
    const QFontMetrics metrics(table_->font());
    // Every row is measured, not just those in view, so scrolling never reveals a clipped
    // position.
    for (int row = 0; row < model_->rowCount(); ++row) {
      widest = std::max(widest, metrics.horizontalAdvance(cell(row, ItemListModel::position)));
    }
    QHeaderView* header = table_->header();
    // Computed from the constant, not the current width, so the column can shrink again. A widest
    // text of 90 px gives 102 if the header needs less; a later load with 50 px gives 62 and falls
    // back to 72.
    header->resizeSection(ItemListModel::position,
                          std::max({kPositionWidth, widest + 12,
                                    headerRoom(*header, ItemListModel::position)}));
    // The narrow columns keep their header whole ("姿态" is wider than its
    // one-letter figures in the header's bold face).
    header->resizeSection(ItemListModel::number,
                          std::max(kNumberWidth, headerRoom(*header, ItemListModel::number)));
    header->resizeSection(ItemListModel::orientation,
                          std::max(kOrientationWidth, headerRoom(*header, ItemListModel::orientation)));
    header->resizeSection(ItemListModel::layer,
                          std::max(kLayerWidth, headerRoom(*header, ItemListModel::layer)));
  }
  const bool anyLeft = load_ && !load_->unplaced().empty();
  // With nothing placed the footer stays hidden, even if boxes were left over, because the empty
  // page is the one showing.
  footer_->setVisible(hasBoxes && anyLeft);
  footer_->setText(anyLeft ? QString::fromStdString(unplacedText(load_->unplaced())) : QString());
}

int ItemList::rowCount() const { return model_->rowCount(); }

// Reads through the model's display role, so setLoad() measures the same text the table shows.
QString ItemList::cell(int row, int column) const {
  return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

QColor ItemList::swatch(int row) const {
  return model_->data(model_->index(row, ItemListModel::cargo), Qt::DecorationRole)
      .value<QColor>();
}

// isHidden() reports the footer's own flag, so the answer holds before the window is shown;
// isVisible() would also depend on the parents.
bool ItemList::footerShown() const { return !footer_->isHidden(); }
QString ItemList::footerText() const { return footer_->text(); }
bool ItemList::emptyShown() const { return pages_->currentIndex() == 0; }

}  // namespace boxvane::screens
