#include "screens/setup/cargo_picker_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/cargo/cargo_editor_dialog.h"
#include "screens/cargo/glyph_icon.h"
#include "screens/setup/check_row.h"
#include "screens/setup/setup_texts.h"
#include "screens/widgets/buttons.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

constexpr int kListWidth = 420;

}  // namespace

CargoPickerDialog::CargoPickerDialog(store::AppStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
  setObjectName(QStringLiteral("cargoPicker"));
  setWindowTitle(QStringLiteral("选择装柜货物"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 12);

  auto* titleRow = new QHBoxLayout;
  auto* heading = new QLabel(QStringLiteral("选择装柜货物"), this);
  QFont bold = heading->font();
  bold.setPixelSize(18);
  bold.setBold(true);
  heading->setFont(bold);
  titleRow->addWidget(heading, 1);
  QPushButton* add = textButton(QStringLiteral("新增"), this);
  add->setObjectName(QStringLiteral("pickerAddCargo"));
  setLeadingGlyph(add, Glyph::add, GlyphOn::surface);
  connect(add, &QPushButton::clicked, this, &CargoPickerDialog::addCargo);
  titleRow->addWidget(add);
  column->addLayout(titleRow);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedWidth(kListWidth);
  scroll->setMinimumHeight(320);
  list_ = new QWidget(scroll);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(2);
  scroll->setWidget(list_);
  column->addWidget(scroll, 1);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  QPushButton* done = textButton(QStringLiteral("完成"), this);
  done->setObjectName(QStringLiteral("pickerDone"));
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
  actions->addWidget(done);
  column->addLayout(actions);

  subscription_ = store_.subscribe([this] { refresh(); });
  refresh();
}

CheckRow* CargoPickerDialog::row(const std::string& id) const {
  const auto it = rows_.find(id);
  return it == rows_.end() ? nullptr : it->second;
}

void CargoPickerDialog::addCargo() {
  const int count = static_cast<int>(store_.boxes().size());
  const auto box = openCargoEditor(this, std::nullopt, count);
  if (!box) return;
  store_.addBox(*box);
  store_.toggleBoxSelection(box->id());
}

void CargoPickerDialog::refresh() {
  std::vector<std::string> ids;
  for (const BoxType& box : store_.boxes()) ids.push_back(box.id());
  if (ids != shownIds_) rebuild();
  for (const BoxType& box : store_.boxes()) {
    CheckRow* r = rows_.at(box.id());
    r->setTexts(QString::fromStdString(box.name()),
                QString::fromStdString(
                    setup::cargoPickerSubtitle(box, store_.quantityOf(box.id()))));
    r->setChecked(store_.isSelected(box.id()));
  }
}

void CargoPickerDialog::rebuild() {
  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  rows_.clear();
  shownIds_.clear();
  for (const BoxType& box : store_.boxes()) {
    const std::string id = box.id();
    auto* r = new CheckRow({}, {}, false, [this, id](bool) { store_.toggleBoxSelection(id); },
                           list_);
    r->setObjectName(QStringLiteral("cargoRow_") + QString::fromStdString(id));
    listLayout_->addWidget(r);
    rows_[id] = r;
    shownIds_.push_back(id);
  }
  listLayout_->addStretch(1);
}

}  // namespace boxvane::screens
