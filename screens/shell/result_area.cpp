/*
 * Switches between a busy page, a hint page and a plan page according to what the store holds. The
 * first two are built once in the constructor; the plan page is built when a plan first appears,
 * refilled on later store changes and dropped when the plan is gone. All of this happens in
 * rebuild, which runs on each store notification and ends by emitting rebuilt. openPlanFile reads
 * a file on the io executor and hands the result to the store, not to the panel, so opened and
 * computed plans reach the screen by the same path.
 */
#include "screens/shell/result_area.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <algorithm>
#include <QVBoxLayout>

#include "export/plan_file_reader.h"
#include "screens/cargo/glyph_icon.h"
#include "screens/shell/result_panel.h"
#include "screens/widgets/background_task.h"
#include "screens/widgets/busy_indicator.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/file_chooser.h"
#include "screens/widgets/icons.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/snack_bar.h"
#include "storage/user_file.h"
#include "views/plan_texts.h"

namespace boxvane::screens {
namespace {

// The equal stretches above and below keep the spinner and its text in the middle at any height.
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

QString q(const std::string& text) { return QString::fromStdString(text); }

QWidget* emptyPage(QWidget* parent, const std::function<void()>& openPlan) {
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
    // Only the first line is set as a headline; the rest are muted.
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
  column->addSpacing(12);
  QPushButton* open = outlinedButton(QStringLiteral("打开方案…"), page);
  open->setObjectName(QStringLiteral("openPlanEmptyButton"));
  setLeadingGlyph(open, Glyph::folder, GlyphOn::surface);
  // The page is the context object, so the connection and its copy of the callback end with the
  // page.
  QObject::connect(open, &QPushButton::clicked, page, openPlan);
  column->addWidget(open, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

// Over a plan opened from a file: which file, and that it is only shown.
QWidget* openedPlanBar(QWidget* parent, QLabel** title) {
  // The title label is handed back through `title` because rebuild changes its text with each
  // plan. It is plain text, so a file name containing markup characters is shown as it is spelled.
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("openedPlanBar"));
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(0, 0, 0, 10);
  column->setSpacing(2);
  *title = new QLabel(bar);
  (*title)->setObjectName(QStringLiteral("openedPlanTitle"));
  QFont strong = (*title)->font();
  strong.setPixelSize(16);
  strong.setWeight(QFont::DemiBold);
  (*title)->setFont(strong);
  (*title)->setTextFormat(Qt::PlainText);
  column->addWidget(*title);
  auto* note = new QLabel(QStringLiteral("只读：从文件打开的方案不随任务重新计算；「清除结果」关闭它"), bar);
  note->setObjectName(QStringLiteral("openedPlanNote"));
  note->setWordWrap(true);
  setTextMeaning(note, Meaning::muted);
  column->addWidget(note);
  return bar;
}

}  // namespace

ResultArea::ResultArea(store::AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("resultArea"));
  pages_ = new QStackedLayout(this);
  busy_ = busyPage(this);
  empty_ = emptyPage(this, [this] { openPlanFile(); });
  pages_->addWidget(busy_);
  pages_->addWidget(empty_);
  // The subscription covers later changes; the direct call below picks the first page without
  // waiting for one.
  subscription_ = store_.subscribe([this] { rebuild(); });
  rebuild();
}

// A held plan wins over a running computation, so the busy page appears only while computing with
// no plan to show.
void ResultArea::rebuild() {
  const auto& plan = store_.plan();
  if (plan) {
    // panel_ stands for the whole plan page: the page, bar, title, scroll area and panel pointers
    // are set together here and cleared together below. Reusing the page keeps the panel's view
    // choices from one plan to the next.
    if (!panel_) {
      planPage_ = new QWidget(this);
      auto* column = new QVBoxLayout(planPage_);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(0);
      openedBar_ = openedPlanBar(planPage_, &openedTitle_);
      column->addWidget(openedBar_);
      // Scrolls when the window is too short for it, rather than forcing
      // the window to grow.
      scroll_ = new QScrollArea(planPage_);
      scroll_->setObjectName(QStringLiteral("resultScroll"));
      scroll_->setWidgetResizable(true);
      scroll_->setFrameShape(QFrame::NoFrame);
      scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      // Created without a parent, since setWidget on the next line makes the scroll area its
      // owner.
      panel_ = new ResultPanel(store_.dataFolder(), store_.ioExecutor());
      scroll_->setWidget(panel_);
      column->addWidget(scroll_, 1);
      pages_->addWidget(planPage_);
    }
    const auto& opened = store_.openedPlanFile();
    openedBar_->setVisible(opened.has_value());
    openedTitle_->setText(opened ? q(views::openedPlanTitle(*opened)) : QString());
    // The mode and the opened flag go in before the plan, because setInputs adopts the pending
    // values at the moment it takes a plan over.
    panel_->setJobMode(store_.options().mode());
    panel_->setOpenedPlan(opened.has_value());
    panel_->setInputs(*plan, store_.alternatives());
    // What the job's mode did, and what a deeper computation might do, say
    // nothing about a plan from a file.
    std::vector<std::string> selectedNames;
    for (const BoxType& box : store_.selectedBoxes()) selectedNames.push_back(box.name());
    panel_->setModeNote(opened ? QString()
                               : q(views::modeNoteText(store_.options().mode(), selectedNames)));
    // Level 4 is the one the suggestion recommends, so it is not offered to a job already set to
    // it.
    panel_->setSuggestsDeepLevel(!opened && store_.options().computeLevel() != 4);
    pages_->setCurrentWidget(planPage_);
    state_ = State::plan;
    // Emitted after the page is filled and current, so that a listener calling neededHeight
    // measures the new content.
    emit rebuilt();
    return;
  }
  if (panel_) {
    // A dropped plan takes the panel's choices with it.
    pages_->removeWidget(planPage_);
    // Deletion waits for the event loop, so a handler of the panel that is still running can
    // return first. The pointers are cleared at once, and panel() and neededHeight answer as
    // without a plan from here on.
    planPage_->deleteLater();
    planPage_ = nullptr;
    openedBar_ = nullptr;
    openedTitle_ = nullptr;
    scroll_ = nullptr;
    panel_ = nullptr;
  }
  state_ = store_.computing() ? State::busy : State::empty;
  pages_->setCurrentWidget(state_ == State::busy ? busy_ : empty_);
  emit rebuilt();
}

int ResultArea::headerHeight() const {
  // isHidden asks whether the bar itself was hidden. isVisible would also be false while a parent
  // is not on show, and the height would then be missed.
  return openedBar_ && !openedBar_->isHidden() ? openedBar_->sizeHint().height() : 0;
}

int ResultArea::neededHeight(int width) const {
  if (!panel_) return 0;
  // The panel's height can depend on its width because its rows wrap. The minimum size hint is a
  // lower bound: with 480 for the width, a minimum of 500 and a bar of 60, the result is 560.
  const int panel = panel_->hasHeightForWidth() ? panel_->heightForWidth(width)
                                                : panel_->minimumSizeHint().height();
  return headerHeight() + std::max(panel, panel_->minimumSizeHint().height());
}

void ResultArea::openPlanFile() {
  const auto folder = store_.dataFolder()->dataFolderPath();
  const QString path =
      chooseFileToOpen(this, QStringLiteral("打开方案"), folder ? q(*folder) : QDir::homePath(),
                       QStringLiteral("装柜方案 (*.json);;所有文件 (*)"));
  // An empty path means the file dialog was cancelled.
  if (path.isEmpty()) return;
  const std::string file = path.toStdString();
  // Runs off the UI thread and therefore captures only its own copy of the path, nothing of the
  // widget.
  std::function<exports::PlanReading()> work = [file] { return exports::readPlanFile(file); };
  std::function<void(exports::PlanReading)> done = [this, file](exports::PlanReading reading) {
    if (!reading.plan) {
      SnackBarHost::of(this)->show({QStringLiteral("无法打开方案：") + q(reading.problem), {}, {}, {}});
      return;
    }
    // Only the file's name goes along, for the title; the folder is not passed on.
    store_.showOpenedPlan(std::move(*reading.plan), storage::fileNameOf(file));
  };
  runInBackground(this, store_.ioExecutor(), std::move(work), std::move(done));
}

}  // namespace boxvane::screens
