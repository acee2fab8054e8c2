#include "screens/shell/plan_page.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>

#include "screens/cargo/glyph_icon.h"
#include "screens/shell/panel_splitter.h"
#include "screens/shell/panel_width.h"
#include "screens/setup/setup_panel.h"
#include "screens/shell/result_area.h"
#include "screens/widgets/busy_indicator.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/card.h"

namespace boxvane::screens {
namespace {

constexpr int kBodyPadding = 12;
// Room inside the result card around what it holds.
constexpr int kResultCardMargin = 14;
// Without a plan the result card only holds the hint; it keeps this much.
constexpr int kStackedHintMinHeight = 260;

QWidget* progressPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("startupProgress"));
  auto* column = new QVBoxLayout(page);
  column->addStretch(1);
  column->addWidget(new BusyIndicator(40, page), 0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

}  // namespace

PlanPage::PlanPage(store::AppStore& store, SetupPanelMaker makeSetupPanel, QWidget* parent)
    : QWidget(parent),
      store_(store),
      makeSetupPanel_(std::move(makeSetupPanel)),
      panelWidth_(store.setupPanelWidth()) {
  setObjectName(QStringLiteral("planPage"));
  setProperty("page", true);
  setAttribute(Qt::WA_StyledBackground, true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* appBar = new QWidget(this);
  appBar->setObjectName(QStringLiteral("planAppBar"));
  appBar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(appBar);
  barRow->setContentsMargins(20, 0, 12, 0);
  auto* title = new QLabel(QStringLiteral("装柜方案"), appBar);
  title->setObjectName(QStringLiteral("planPageTitle"));
  QFont titleFont = title->font();
  titleFont.setPixelSize(20);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  barRow->addWidget(title);
  barRow->addStretch(1);
  clear_ = iconButton(Glyph::clearResult, QStringLiteral("清除结果"), appBar);
  clear_->setObjectName(QStringLiteral("clearResultButton"));
  connect(clear_, &QToolButton::clicked, this, [this] { store_.clearResult(); });
  barRow->addWidget(clear_);
  // Last, so it keeps its place when "清除结果" comes and goes.
  openPlan_ = textButton(QStringLiteral("打开方案…"), appBar);
  openPlan_->setObjectName(QStringLiteral("openPlanButton"));
  setLeadingGlyph(openPlan_, Glyph::folder, GlyphOn::surface);
  connect(openPlan_, &QPushButton::clicked, this, [this] {
    if (resultArea_) resultArea_->openPlanFile();
  });
  barRow->addWidget(openPlan_);
  column->addWidget(appBar);

  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("planBody"));
  body_->installEventFilter(this);
  bodyPages_ = new QStackedLayout(body_);
  bodyPages_->addWidget(progressPage(body_));
  // One scroll area for the page: it only scrolls in the stacked layout,
  // where the setup panel takes its full height above the result.
  scroll_ = new QScrollArea(body_);
  scroll_->setObjectName(QStringLiteral("planScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  content_ = new QWidget(scroll_);
  content_->setObjectName(QStringLiteral("planContent"));
  content_->setAutoFillBackground(false);
  contentLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, content_);
  contentLayout_->setContentsMargins(kBodyPadding, 0, kBodyPadding, kBodyPadding);
  contentLayout_->setSpacing(0);
  setupCard_ = new Card(content_);
  setupCard_->setObjectName(QStringLiteral("setupCard"));
  auto* setupSlot = new QVBoxLayout(setupCard_);
  setupSlot->setContentsMargins(0, 0, 0, 0);
  splitter_ = new PanelSplitter([this](double dx) { dragBy(dx); }, [this] { dragEnded(); },
                                content_);
  resultCard_ = new Card(content_);
  resultCard_->setObjectName(QStringLiteral("resultCard"));
  auto* resultSlot = new QVBoxLayout(resultCard_);
  resultSlot->setContentsMargins(kResultCardMargin, kResultCardMargin, kResultCardMargin,
                                 kResultCardMargin);
  contentLayout_->addWidget(setupCard_);
  contentLayout_->addWidget(splitter_);
  contentLayout_->addWidget(resultCard_, 1);
  scroll_->setWidget(content_);
  bodyPages_->addWidget(scroll_);
  column->addWidget(body_, 1);

  subscription_ = store_.subscribe([this] { rebuild(); });
  rebuild();
}

void PlanPage::rebuild() {
  clear_->setVisible(store_.plan().has_value());
  // A plan arriving or going changes what the result card needs.
  if (built_) arrange();
  if (!store_.loaded()) {
    bodyPages_->setCurrentIndex(0);
    return;
  }
  if (!built_) {
    built_ = true;
    // The stored width arrives with loading; a page made before that showed
    // the default until now.
    if (!dragged_) panelWidth_ = store_.setupPanelWidth();
    if (makeSetupPanel_) {
      setupPanel_ = makeSetupPanel_(store_, setupCard_);
      setupCard_->layout()->addWidget(setupPanel_);
    }
    resultArea_ = new ResultArea(store_, resultCard_);
    connect(resultArea_, &ResultArea::rebuilt, this, &PlanPage::arrange);
    resultCard_->layout()->addWidget(resultArea_);
    bodyPages_->setCurrentIndex(1);
    arrange();
  }
}

bool PlanPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body_ && event->type() == QEvent::Resize) arrange();
  return QWidget::eventFilter(watched, event);
}

void PlanPage::arrange() {
  const int width = body_->width();
  const int height = body_->height();
  sideBySide_ = width >= kSideBySideMinBodyWidth;
  // Side by side the setup panel scrolls inside its card, beside the result;
  // stacked, the page scrolls once over the whole setup and the result.
  auto* panel = qobject_cast<SetupPanel*>(setupPanel_);
  if (sideBySide_) {
    contentLayout_->setDirection(QBoxLayout::LeftToRight);
    contentLayout_->setSpacing(0);
    splitter_->setVisible(true);
    if (panel) panel->setScrollsItself(true);
    setupCard_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setupCard_->setFixedWidth(static_cast<int>(std::lround(panelWidth_)));
    resultCard_->setMinimumHeight(0);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  } else {
    contentLayout_->setDirection(QBoxLayout::TopToBottom);
    contentLayout_->setSpacing(10);
    splitter_->setVisible(false);
    if (panel) panel->setScrollsItself(false);
    setupCard_->setMinimumWidth(0);
    setupCard_->setMaximumWidth(QWIDGETSIZE_MAX);
    setupCard_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The page scrolls, so the result card takes the whole height the plan
    // needs in the face in use, its 3D view's least height included, and
    // never scrolls inside as well. Its width leaves room for the page's
    // scroll bar.
    const int inner = width - 2 * kBodyPadding - 2 * kResultCardMargin -
                      scroll_->verticalScrollBar()->sizeHint().width();
    const int least = store_.plan() && resultArea_
                          ? resultArea_->neededHeight(inner) + 2 * kResultCardMargin
                          : kStackedHintMinHeight;
    resultCard_->setMinimumHeight(std::max(least, height - 2 * kBodyPadding));
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
}

void PlanPage::dragBy(double dx) {
  dragged_ = true;
  panelWidth_ = draggedPanelWidth(panelWidth_, dx, body_->width());
  setupCard_->setFixedWidth(static_cast<int>(std::lround(panelWidth_)));
  contentLayout_->activate();
}

void PlanPage::dragEnded() { store_.setSetupPanelWidth(panelWidth_); }

}  // namespace boxvane::screens
