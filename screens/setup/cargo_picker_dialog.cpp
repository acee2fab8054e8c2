/*
 * Lets the user tick library box types into and out of the job. A tick goes to the store, and the
 * store subscription runs refresh(), which writes names, subtitles and ticks back to the rows, so
 * the selection lives in the store and not in the check boxes. The rows are made anew when the
 * list of box ids has changed and are updated in place otherwise.
 */
#include "screens/setup/cargo_picker_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/cargo/cargo_editor_dialog.h"
#include "screens/cargo/glyph_icon.h"
#include "screens/setup/check_row.h"
#include "screens/setup/picker_frame.h"
#include "screens/setup/setup_texts.h"
#include "screens/widgets/buttons.h"
#include "store/app_store.h"

namespace boxvane::screens {
CargoPickerDialog::CargoPickerDialog(store::AppStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
  setObjectName(QStringLiteral("cargoPicker"));
  const PickerFrame frame = buildPickerFrame(*this, QStringLiteral("选择装柜货物"), 320);
  QPushButton* add = textButton(QStringLiteral("新增"), this);
  add->setObjectName(QStringLiteral("pickerAddCargo"));
  setLeadingGlyph(add, Glyph::add, GlyphOn::surface);
  connect(add, &QPushButton::clicked, this, &CargoPickerDialog::addCargo);
  frame.titleRow->addWidget(add);
  list_ = frame.list;
  listLayout_ = frame.listLayout;

  subscription_ = store_.subscribe([this] { refresh(); });
  // The first fill: rebuild() puts its rows into list_ and listLayout_, so both must be set before
  // this call.
  refresh();
}

CheckRow* CargoPickerDialog::row(const std::string& id) const {
  const auto it = rows_.find(id);
  return it == rows_.end() ? nullptr : it->second;
}

void CargoPickerDialog::addCargo() {
  const int count = static_cast<int>(store_.boxes().size());
  const auto box = openCargoEditor(this, std::nullopt, count);
  // Leaving the editor without a box changes nothing in the store.
  if (!box) return;
  store_.addBox(*box);
  store_.toggleBoxSelection(box->id());
}

void CargoPickerDialog::refresh() {
  std::vector<std::string> ids;
  for (const BoxType& box : store_.boxes()) ids.push_back(box.id());
  // The order of ids counts too: {a, b} against {b, a} rebuilds, while a new name or quantity
  // leaves the ids equal and only updates texts. After this step rows_ holds a row for each box,
  // which the at() below relies on.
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
  // takeAt() hands over the layout item but not its widget, so both are disposed of. A row's own
  // click may have led here, hence deleteLater(); hiding keeps the old row off the screen until
  // then.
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
    // The id is captured by value because the callback outlives this loop pass. Texts and tick
    // start blank and are set by refresh() right after.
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
