#include "screens/shell/result_area.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "screens/shell/result_panel.h"
#include "screens/widgets/busy_indicator.h"
#include "screens/widgets/icons.h"
#include "screens/widgets/meaning.h"
#include "views/plan_texts.h"

namespace boxvane::screens {
namespace {

QWidget* busyPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("resultBusy"));
  auto* column = new QVBoxLayout(page);
  column->addStretch(1);
  column->addWidget(new BusyIndicator(40, page), 0, Qt::AlignHCenter);
  column->addSpacing(12);
  auto* text = new QLabel(QStringLiteral("正在计算装载方案…"), page);
  text->setObjectName(QStringLiteral("resultBusyText"));
  setTextMeaning(text, Meaning::muted);
  column->addWidget(text, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

QWidget* emptyPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("resultEmpty"));
  auto* column = new QVBoxLayout(page);
  column->setSpacing(6);
  column->addStretch(1);
  QLabel* icon = glyphLabel(Glyph::plan, 56, page);
  setTextMeaning(icon, Meaning::primary);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  column->addSpacing(8);
  const char* const lines[] = {
      "配置好柜型与货物数量后开始计算",
      "将自动给出装载位置、装箱顺序与空间利用率",
      "「装柜步骤」页支持分步回放，逐步查看每一步装了哪些货",
  };
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    auto* line = new QLabel(QString::fromUtf8(lines[i]), page);
    line->setObjectName(QStringLiteral("resultEmptyLine_%1").arg(i));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    if (i == 0) {
      QFont strong = line->font();
      strong.setPixelSize(16);
      strong.setWeight(QFont::DemiBold);
      line->setFont(strong);
    } else {
      setTextMeaning(line, Meaning::muted);
    }
    column->addWidget(line);
  }
  column->addStretch(1);
  return page;
}

}  // namespace

ResultArea::ResultArea(store::AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("resultArea"));
  pages_ = new QStackedLayout(this);
  busy_ = busyPage(this);
  empty_ = emptyPage(this);
  pages_->addWidget(busy_);
  pages_->addWidget(empty_);
  subscription_ = store_.subscribe([this] { rebuild(); });
  rebuild();
}

void ResultArea::rebuild() {
  const auto& plan = store_.plan();
  if (plan) {
    if (!panel_) {
      // Scrolls when the window is too short for it, rather than forcing
      // the window to grow.
      scroll_ = new QScrollArea(this);
      scroll_->setObjectName(QStringLiteral("resultScroll"));
      scroll_->setWidgetResizable(true);
      scroll_->setFrameShape(QFrame::NoFrame);
      scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      panel_ = new ResultPanel(store_.dataFolder(), store_.ioExecutor());
      scroll_->setWidget(panel_);
      pages_->addWidget(scroll_);
    }
    panel_->setJobMode(store_.options().mode());
    panel_->setInputs(*plan, store_.alternatives());
    std::vector<std::string> selectedNames;
    for (const BoxType& box : store_.selectedBoxes()) selectedNames.push_back(box.name());
    panel_->setModeNote(QString::fromStdString(
        views::modeNoteText(store_.options().mode(), selectedNames)));
    panel_->setSuggestsDeepLevel(store_.options().computeLevel() != 4);
    pages_->setCurrentWidget(scroll_);
    state_ = State::plan;
    return;
  }
  if (panel_) {
    // A dropped plan takes the panel's choices with it.
    pages_->removeWidget(scroll_);
    scroll_->deleteLater();
    scroll_ = nullptr;
    panel_ = nullptr;
  }
  state_ = store_.computing() ? State::busy : State::empty;
  pages_->setCurrentWidget(state_ == State::busy ? busy_ : empty_);
}

}  // namespace boxvane::screens
