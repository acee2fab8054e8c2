/*
 * Shows a modal form for one container type and turns what was typed into a record. The
 * constructor fills form_ from the edited record, or with defaults for a new one, and then builds
 * header, form and footer. Each input writes its change straight into form_, so save can pass
 * form_ to buildContainer as it stands. A refusal leaves the dialog open with a message; success
 * puts the record in saved_ and accepts.
 */
#include "screens/containers/container_editor_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/containers/card_parts.h"
#include "screens/containers/container_texts.h"
#include "screens/containers/dialog_geometry.h"
#include "screens/containers/glyph_icon.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/icons.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/snack_bar.h"

namespace boxvane::screens {
namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* sectionTitle(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  return label;
}

}  // namespace

// form_ is initialised from editing_, so editing_ must stay declared before it in the class:
// members are set up in declaration order. Whether editing_ holds a record also picks the titles,
// the icons and the save button's label.
ContainerEditorDialog::ContainerEditorDialog(std::optional<ContainerSpec> editing,
                                             QWidget* parent)
    : QDialog(parent), editing_(std::move(editing)), form_(formFor(editing_)) {
  setObjectName("containerEditor");
  setModal(true);
  setWindowTitle(editing_ ? "编辑箱型" : "新增箱型");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildHeader());
  layout->addWidget(new Divider(this));
  // Only the form has a stretch factor, so extra height goes to it and not to the header or
  // footer.
  layout->addWidget(buildForm(), 1);
  layout->addWidget(new Divider(this));
  layout->addWidget(buildFooter());
  // The label exists by now, so the volume of the starting values shows before the first edit.
  refreshVolume();
}

QWidget* ContainerEditorDialog::buildHeader() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(20, 14, 10, 14);
  row->setSpacing(10);
  QLabel* icon = glyphLabel(editing_ ? Glyph::edit : Glyph::add, 22, header);
  icon->setObjectName("editorIcon");
  setTextMeaning(icon, Meaning::primary);
  row->addWidget(icon);
  auto* title = sectionTitle(editing_ ? "编辑箱型" : "新增箱型", header);
  title->setObjectName("editorTitle");
  QFont font = title->font();
  font.setPixelSize(18);
  title->setFont(font);
  row->addWidget(title, 1);
  QToolButton* close = iconButton(Glyph::close, "关闭", header);
  close->setObjectName("editorClose");
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  row->addWidget(close);
  return header;
}

// Adds a caption and an input to column and ties the input to one string. The handler keeps a
// reference to text, so the caller must pass a string that lives as long as the dialog, such as a
// member of form_, and not a local one.
QLineEdit* ContainerEditorDialog::textField(const char* objectName, const QString& label,
                                            std::string& text, QWidget* parent,
                                            QVBoxLayout* column, bool number) {
  column->addWidget(new QLabel(label, parent));
  // The starting text is set before the handler is connected, so filling the field does not count
  // as an edit.
  auto* edit = new QLineEdit(qs(text), parent);
  edit->setObjectName(objectName);
  // Any text is accepted; the save steps decide what it means.
  if (number) edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  connect(edit, &QLineEdit::textChanged, this, [this, &text](const QString& value) {
    text = value.toStdString();
    refreshVolume();
  });
  column->addWidget(edit);
  return edit;
}

QWidget* ContainerEditorDialog::buildForm() {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("editorForm");
  // Lets the body take the width of the scroll area, so the fields grow with the dialog.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(6);

  // Puts the given fields side by side in equal shares. The list carries pointers to strings of
  // form_, so textField binds its reference to the member itself and not to an entry of the list,
  // which is gone after the call.
  const auto row = [&](std::initializer_list<std::tuple<const char*, const char*, std::string*>>
                           fields) {
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    for (const auto& [name, label, text] : fields) {
      auto* cell = new QVBoxLayout;
      cell->setSpacing(4);
      textField(name, label, *text, body, cell, true);
      line->addLayout(cell, 1);
    }
    column->addLayout(line);
  };

  textField("containerName", "箱型名称 *", form_.name, body, column, false);

  column->addWidget(new QLabel("类型", body));
  auto* type = new QComboBox(body);
  type->setObjectName("containerType");
  for (const auto& t : kContainerTypes) {
    type->addItem(qs(t.label), static_cast<int>(t.member));
  }
  // Items were added in table order, so this picks the right one only while kContainerTypes
  // follows the enum's values from 0. It runs before connect, so the initial choice does not reach
  // the handler.
  type->setCurrentIndex(static_cast<int>(form_.type));
  connect(type, &QComboBox::currentIndexChanged, this, [this, type](int index) {
    // The combo box reports -1 when nothing is selected; form_ then keeps its last type.
    if (index < 0) return;
    form_.type = static_cast<ContainerType>(type->itemData(index).toInt());
    refreshVolume();
  });
  column->addWidget(type);

  column->addSpacing(8);
  column->addWidget(sectionTitle("内部尺寸（厘米）", body));
  row({{"innerLength", "内长", &form_.innerLength},
       {"innerWidth", "内宽", &form_.innerWidth},
       {"innerHeight", "内高", &form_.innerHeight}});
  // Starts empty; refreshVolume supplies the text.
  volumeLine_ = mutedNote({}, body, 0);
  volumeLine_->setObjectName("volumeLine");
  column->addWidget(volumeLine_);

  column->addSpacing(8);
  column->addWidget(sectionTitle("门框尺寸（厘米，留空表示不限）", body));
  row({{"doorWidth", "门宽", &form_.doorWidth}, {"doorHeight", "门高", &form_.doorHeight}});
  column->addWidget(mutedNote("用于限制大件货物能否进柜；平板车、开顶箱可留空", body, 0));

  column->addSpacing(8);
  column->addWidget(sectionTitle("运费（元 / 柜，可留空）", body));
  row({{"freightCost", "单柜运费", &form_.freight}});
  column->addWidget(
      mutedNote("「多货多柜」方式用它比较哪种柜型组合最省运费；留空则改按容积估算", body, 0));

  column->addSpacing(8);
  column->addWidget(sectionTitle("载重（千克，留空表示不限）", body));
  row({{"maxPayload", "最大载重", &form_.maxPayload}, {"tareWeight", "皮重", &form_.tare}});
  // Takes up spare height at the bottom, so the fields stay together at the top of a tall dialog.
  column->addStretch(1);

  scroll->setWidget(body);
  return scroll;
}

QWidget* ContainerEditorDialog::buildFooter() {
  auto* footer = new QWidget(this);
  keepClearOfSnackBars(footer);
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(20, 12, 20, 12);
  row->addStretch(1);
  QPushButton* cancel = textButton(kCancelLabel, footer);
  cancel->setObjectName("editorCancel");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  row->addWidget(cancel);
  QPushButton* save = filledButton(editing_ ? "保存" : "添加", footer);
  save->setObjectName("editorSave");
  setLeadingGlyph(save, editing_ ? Glyph::save : Glyph::add, ButtonInk::onPrimary);
  // As the dialog's default button, it is also triggered by Enter in a text field.
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, &ContainerEditorDialog::save);
  row->addWidget(save);
  return footer;
}

// Builds from the current texts at each attempt, so after a refusal the user can correct the field
// and press save again. saved_ is untouched until a build succeeds.
void ContainerEditorDialog::save() {
  auto outcome = buildContainer(form_, editing_);
  if (auto* refusal = std::get_if<Refusal>(&outcome)) {
    SnackBarHost::of(this)->showReplacing({qs(refusal->text), {}, {}, {}});
    return;
  }
  // Stored before accept, so a caller that continues when the dialog ends finds the record in
  // saved().
  saved_ = std::get<ContainerSpec>(std::move(outcome));
  accept();
}

void ContainerEditorDialog::refreshVolume() {
  // volumeLine_ is null until buildForm creates the label, while the name field's handler, which
  // also calls this, is connected earlier.
  if (volumeLine_ == nullptr) return;
  volumeLine_->setText(qs(volumeLine(form_.innerLength, form_.innerWidth, form_.innerHeight)));
}

void ContainerEditorDialog::showEvent(QShowEvent* event) {
  // Done at each show and before the base handler, so the dialog follows the window's present size
  // and place.
  fitToWindow();
  QDialog::showEvent(event);
}

// Centres the dialog over the top-level window of its parent, or in the available area of the
// primary screen when it has no parent. If neither gives an area, size and position are left as
// they are.
void ContainerEditorDialog::fitToWindow() {
  const QWidget* window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  QRect area;
  if (window != nullptr) {
    area = window->geometry();
  } else if (const QScreen* screen = QApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isEmpty()) return;
  const DialogSize size = fitDialog(area.width(), area.height(), kContainerEditorLimits);
  resize(size.width, size.height);
  // For an area 1000 px wide that starts at 0, center() is at 499, so a dialog 600 px wide starts
  // at 199.
  move(area.center() - QPoint(size.width / 2, size.height / 2));
}

}  // namespace boxvane::screens
