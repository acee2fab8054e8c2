/*
 * Runs one editing session of a box type, modal from openCargoEditor() to the returned record. The
 * constructor turns the box type into a draft, gives it to the form inside a scroll area and puts
 * header and footer around it. Saving has cargo::saveCargoDraft() check the form's draft: a
 * refusal is shown and the dialog stays open, while a finished record is kept in saved_ and the
 * dialog closes as accepted. The close and cancel buttons reject, which leaves saved_ empty.
 */
#include "screens/cargo/cargo_editor_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/cargo/cargo_editor_form.h"
#include "screens/cargo/editor_geometry.h"
#include "screens/cargo/glyph_icon.h"
#include "screens/cargo/thin_divider.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"

namespace boxvane::screens {
CargoEditorDialog::CargoEditorDialog(const std::optional<BoxType>& box, int colorIndex,
                                     QWidget* parent)
    : QDialog(parent), colorIndex_(colorIndex) {
  setObjectName(QStringLiteral("cargoEditor"));
  const bool adding = !box.has_value();
  // Kept beside the draft, which has no id of its own; it stays empty for a new box type.
  if (box) editedId_ = box->id();
  const QString title = adding ? QStringLiteral("新增货物") : QStringLiteral("编辑货物");
  setWindowTitle(title);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(20, 12, 12, 12);
  header->setSpacing(10);
  header->addWidget(glyphLabel(adding ? Glyph::add : Glyph::edit, 22, this));
  auto* heading = new QLabel(title, this);
  QFont bold = heading->font();
  bold.setPixelSize(18);
  bold.setBold(true);
  heading->setFont(bold);
  header->addWidget(heading, 1);
  QToolButton* close = iconButton(Glyph::close, QStringLiteral("关闭"), this);
  close->setObjectName(QStringLiteral("cargoEditorClose"));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  column->addLayout(header);
  column->addWidget(new ThinDivider(this));

  auto* scroll = new QScrollArea(this);
  // Lets the form take the viewport's width; at its own preferred width it could be cut off, as
  // the horizontal bar is switched off.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  form_ = new CargoEditorForm(box ? cargo::draftOf(*box) : cargo::newCargoDraft(), scroll);
  // The scroll area takes ownership of the form; form_ is just a pointer for reading the draft.
  scroll->setWidget(form_);
  column->addWidget(scroll, 1);
  column->addWidget(new ThinDivider(this));

  auto* footer = new QHBoxLayout;
  footer->setContentsMargins(20, 10, 20, 12);
  QPushButton* cancel = textButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("cargoEditorCancel"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  QPushButton* save = filledButton(adding ? QStringLiteral("添加") : QStringLiteral("保存"), this);
  save->setObjectName(QStringLiteral("cargoEditorSave"));
  setLeadingGlyph(save, adding ? Glyph::add : Glyph::save, GlyphOn::primary);
  connect(save, &QPushButton::clicked, this, &CargoEditorDialog::trySave);
  footer->addStretch(1);
  footer->addWidget(cancel);
  footer->addWidget(save);
  keepClearOfSnackBars(cancel);
  keepClearOfSnackBars(save);
  column->addLayout(footer);

  fitIntoWindow();
}

void CargoEditorDialog::trySave() {
  auto result = cargo::saveCargoDraft(form_->draft(), editedId_, colorIndex_);
  if (const auto* refusal = std::get_if<cargo::CargoRefusal>(&result)) {
    // Replacing, so that pressing save again and again does not queue up.
    SnackBarHost::of(this)->showReplacing({QString::fromStdString(refusal->message), {}, {}, {}});
    return;
  }
  // Stored before accept(), because openCargoEditor() reads it as soon as the modal run returns.
  saved_ = std::get<BoxType>(std::move(result));
  accept();
}

// Called once, while the dialog is built, so a later resize of the main window is not followed.
void CargoEditorDialog::fitIntoWindow() {
  QSize window;
  if (parentWidget() != nullptr) {
    // Sized by the program's main window, also when opened from another
    // dialog (the cargo picker), so it looks the same from everywhere.
    QWidget* main = parentWidget()->window();
    while (main->parentWidget() != nullptr) main = main->parentWidget()->window();
    window = main->size();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window = screen->availableSize();
  }
  // With neither a parent nor a screen, window is still the invalid default of -1 by -1; the lower
  // bound of 1 below keeps the dialog's size positive whatever comes back.
  const cargo::EditorSize size = cargo::cargoEditorSize(window.width(), window.height());
  setMaximumSize(std::max(size.width, 1), std::max(size.height, 1));
  resize(std::max(size.width, 1), std::max(size.height, 1));
}

std::optional<BoxType> openCargoEditor(QWidget* parent, const std::optional<BoxType>& box,
                                       int colorIndex) {
  CargoEditorDialog dialog(box, colorIndex, parent);
  if (execModal(dialog) != QDialog::Accepted) return std::nullopt;
  // Returned by value, as the dialog and the record inside it end with this function.
  return dialog.savedBox();
}

}  // namespace boxvane::screens
