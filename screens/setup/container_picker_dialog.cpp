/*
 * Lets the user tick candidate container types under a title for each type. A tick goes to the
 * store and the rows are then set from the store's answer, both through the subscription and by a
 * direct refresh() after the toggle. refresh() calls rebuild() when the shown ids differ from the
 * library's, then sets texts and ticks on the rows by id.
 */
#include "screens/setup/container_picker_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/setup/check_row.h"
#include "screens/setup/picker_frame.h"
#include "screens/setup/setup_texts.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/meaning.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

ContainerPickerDialog::ContainerPickerDialog(store::AppStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
  setObjectName(QStringLiteral("containerPicker"));
  const PickerFrame frame = buildPickerFrame(*this, QStringLiteral("选择候选柜型"), 360);
  list_ = frame.list;
  listLayout_ = frame.listLayout;

  subscription_ = store_.subscribe([this] { refresh(); });
  // Fills the list for the first time; list_ and listLayout_ must be set by now, as rebuild() adds
  // its widgets to them.
  refresh();
}

// Gives null for an id that has no row.
CheckRow* ContainerPickerDialog::row(const std::string& id) const {
  const auto it = rows_.find(id);
  return it == rows_.end() ? nullptr : it->second;
}

QStringList ContainerPickerDialog::groupTitles() const {
  QStringList titles;
  // Goes by the object name that rebuild() gives the group titles, which keeps out the labels
  // inside the rows.
  for (const QLabel* label : list_->findChildren<QLabel*>(QStringLiteral("containerGroup"))) {
    titles << label->text();
  }
  return titles;
}

void ContainerPickerDialog::refresh() {
  std::vector<std::string> ids;
  for (const ContainerSpec& spec : store_.containerLibrary()) ids.push_back(spec.id());
  // Only a changed library rebuilds the list; a toggle just re-checks, so
  // the list keeps its scroll position.
  if (ids != shownIds_) rebuild();
  for (const ContainerSpec& spec : store_.containerLibrary()) {
    // at() throws for an unknown id, so rebuild() must leave a row for each container type of the
    // library.
    CheckRow* r = rows_.at(spec.id());
    r->setTexts(QString::fromStdString(spec.name()),
                QString::fromStdString(setup::containerPickerSubtitle(spec)));
    r->setChecked(store_.isCandidate(spec.id()));
  }
}

void ContainerPickerDialog::rebuild() {
  // The layout also holds spacings and a stretch. Those have no widget, so only the item itself is
  // deleted for them.
  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();  // a row may be the one being toggled
    }
    delete item;
  }
  rows_.clear();
  shownIds_.clear();
  const auto library = store_.containerLibrary();
  // Titles and rows go into one flat layout, each group's title just before its rows; the grouping
  // exists in the order alone.
  for (const auto& [type, specs] : setup::groupByType(library)) {
    auto* title = new QLabel(fromUtf8(setup::containerGroupTitle(type)), list_);
    title->setObjectName(QStringLiteral("containerGroup"));
    QFont font = title->font();
    font.setPixelSize(12);
    font.setBold(true);
    title->setFont(font);
    setTextMeaning(title, Meaning::primary);
    listLayout_->addSpacing(6);
    listLayout_->addWidget(title);
    for (const ContainerSpec& spec : specs) {
      const std::string id = spec.id();
      // The check box has flipped before this callback runs, so a refused toggle leaves it wrong.
      // With one candidate left, a click unticks the box, the store keeps the candidate, and
      // refresh() ticks it again. The id is captured by value as the callback outlives the loop.
      auto* r = new CheckRow({}, {}, false,
                             [this, id](bool) {
                               store_.toggleCandidateContainer(id);
                               // The last candidate stays: the store ignores
                               // the toggle without notifying.
                               refresh();
                             },
                             list_);
      r->setObjectName(QStringLiteral("containerRow_") + QString::fromStdString(id));
      listLayout_->addWidget(r);
      rows_[id] = r;
      shownIds_.push_back(id);
    }
  }
  // Takes up the spare height, so a short list stays at the top.
  listLayout_->addStretch(1);
}

}  // namespace boxvane::screens
