/*
 * Builds the input widgets of the cargo editor and keeps draft_, the form's own copy, in step with
 * them. Each input is seeded from the draft and then writes its changes straight back through a
 * signal or a callback, so draft() needs no collecting step before saving. Texts go in unchecked;
 * parsing and refusing happen in cargo::saveCargoDraft(). The constructor adds the parts in the
 * order they appear on screen, and the placement rules start folded away.
 */
#include "screens/cargo/cargo_editor_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "screens/cargo/colour_swatches.h"
#include "screens/cargo/glyph_icon.h"
#include "screens/cargo/rule_editor.h"
#include "screens/cargo/rule_slider.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/meaning.h"

namespace boxvane::screens {
namespace {

using cargo::CargoDraft;

QLabel* sectionTitle(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

QString stackTitleText(int stackClass) {
  return QStringLiteral("堆码等级：%1").arg(stackClass);
}

}  // namespace

CargoEditorForm::CargoEditorForm(const CargoDraft& draft, QWidget* parent)
    : QWidget(parent), draft_(draft) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(10);

  QLineEdit* name = addTextField(column, QStringLiteral("货物名称 *"),
                                 QStringLiteral("例如：标准纸箱 60×40×40"), "cargoName",
                                 &CargoDraft::name, false);
  QLineEdit* remark = addTextField(column, QStringLiteral("备注"), QStringLiteral("选填"),
                                   "cargoRemark", &CargoDraft::remark, false);
  // The keyboard's action moves on to the next field.
  connect(name, &QLineEdit::returnPressed, remark, [remark] { remark->setFocus(); });

  addSizeRow(column);
  addWeightRow(column);
  addStackClass(column);
  addColours(column);
  addRules(column);
  column->addStretch(1);
}

// Searches all descendants, so the margin field is found inside rulesPart_ as well; an unknown
// name, or that of a label or slider, gives null.
QLineEdit* CargoEditorForm::field(const char* objectName) const {
  return findChild<QLineEdit*>(QString::fromLatin1(objectName));
}

// `text` names the draft member the field is bound to: its value fills the field on opening and
// each change is written back to it. `number` is just a hint to the on-screen keyboard, so other
// characters can still be typed and it is left to saving to judge them.
QLineEdit* CargoEditorForm::addTextField(QBoxLayout* into, const QString& label,
                                         const QString& hint, const char* objectName,
                                         std::string CargoDraft::*text, bool number) {
  auto* box = new QVBoxLayout;
  box->setSpacing(3);
  auto* caption = new QLabel(label, this);
  QFont small = caption->font();
  small.setPixelSize(12);
  caption->setFont(small);
  setTextMeaning(caption, Meaning::muted);
  // Filled before the signal is connected, so opening does not count as a change.
  auto* edit = new QLineEdit(QString::fromStdString(draft_.*text), this);
  edit->setObjectName(QString::fromLatin1(objectName));
  edit->setPlaceholderText(hint);
  if (number) edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  caption->setBuddy(edit);
  // textChanged also fires when code calls setText(), so text set that way reaches the draft too;
  // textEdited would miss it.
  connect(edit, &QLineEdit::textChanged, this,
          [this, text](const QString& value) { draft_.*text = value.toStdString(); });
  box->addWidget(caption);
  box->addWidget(edit);
  into->addLayout(box, 1);
  return edit;
}

void CargoEditorForm::addSizeRow(QBoxLayout* into) {
  into->addWidget(sectionTitle(QStringLiteral("尺寸（厘米）"), this));
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  addTextField(row, QStringLiteral("长"), {}, "cargoLength", &CargoDraft::length, true);
  addTextField(row, QStringLiteral("宽"), {}, "cargoWidth", &CargoDraft::width, true);
  addTextField(row, QStringLiteral("高"), {}, "cargoHeight", &CargoDraft::height, true);
  into->addLayout(row);
}

void CargoEditorForm::addWeightRow(QBoxLayout* into) {
  into->addWidget(sectionTitle(QStringLiteral("重量与价格"), this));
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  addTextField(row, QStringLiteral("毛重 (kg)"), {}, "cargoGross", &CargoDraft::gross, true);
  addTextField(row, QStringLiteral("净重 (kg)"), {}, "cargoNet", &CargoDraft::net, true);
  addTextField(row, QStringLiteral("单价"), {}, "cargoPrice", &CargoDraft::price, true);
  into->addLayout(row);
}

void CargoEditorForm::addStackClass(QBoxLayout* into) {
  stackTitle_ = sectionTitle(stackTitleText(draft_.stackClass), this);
  stackTitle_->setObjectName(QStringLiteral("stackClassTitle"));
  into->addWidget(stackTitle_);
  into->addWidget(mutedNote(
      QStringLiteral("数值越大表示越耐压。放在下方的货物，其承重等级必须 ≥ 上方货物的堆码等级"),
      this));
  QSlider* slider = makeFiveStepSlider(this);
  slider->setObjectName(QStringLiteral("stackClassSlider"));
  // Set before connecting: a handler run now would replace the stored stack class with whatever
  // sliderValue() gives for this position. As it is, the draft keeps its class until the slider is
  // moved.
  slider->setValue(sliderPosition(draft_.stackClass));
  connect(slider, &QSlider::valueChanged, this, [this](int position) {
    draft_.stackClass = sliderValue(position);
    stackTitle_->setText(stackTitleText(draft_.stackClass));
  });
  into->addWidget(slider);
}

void CargoEditorForm::addColours(QBoxLayout* into) {
  into->addWidget(sectionTitle(QStringLiteral("显示颜色（可选）"), this));
  into->addWidget(mutedNote(QStringLiteral("装柜方案中货物按上下堆叠顺序自动配色；此处只决定货物库 "
                                           "/ 方案区里的标识色点，不选则自动分配"),
                            this));
  // An empty `colour` puts the draft back on automatic; the colour is then chosen on saving, from
  // the list index.
  auto* swatches = new ColourSwatches(
      draft_.color, [this](std::optional<std::uint32_t> colour) { draft_.color = colour; }, this);
  swatches->setObjectName(QStringLiteral("colourSwatches"));
  into->addWidget(swatches);
}

void CargoEditorForm::addRules(QBoxLayout* into) {
  // Created without a text; setRulesExpanded() at the end of this method gives it one.
  rulesToggle_ = outlinedButton({}, this);
  rulesToggle_->setObjectName(QStringLiteral("rulesToggle"));
  connect(rulesToggle_, &QPushButton::clicked, this,
          [this] { setRulesExpanded(!rulesExpanded_); });
  into->addWidget(rulesToggle_);

  rulesPart_ = new QWidget(this);
  rulesPart_->setObjectName(QStringLiteral("rulesPart"));
  auto* part = new QVBoxLayout(rulesPart_);
  part->setContentsMargins(0, 0, 0, 0);
  part->setSpacing(10);
  part->addWidget(new RuleEditor(
      draft_.rules, [this](const OrientationRules& rules) { draft_.rules = rules; }, rulesPart_));
  auto* marginRow = new QHBoxLayout;
  // The margin field belongs to the part that folds away, but its text is
  // kept and applied on saving either way.
  addTextField(marginRow, QStringLiteral("装载尺寸外扩 (cm)"), {}, "cargoMargin",
               &CargoDraft::margin, true);
  // The margin field was created with the form as its parent; adding the row to this layout moves
  // it under rulesPart_, which is why it folds away with the rest.
  part->addLayout(marginRow);
  part->addWidget(mutedNote(QStringLiteral("外扩会自动加到长宽高上，用于预留包装或装卸间隙"),
                            rulesPart_));
  into->addWidget(rulesPart_);
  // Has to come last, as it uses both the toggle and rulesPart_.
  setRulesExpanded(false);
}

void CargoEditorForm::setRulesExpanded(bool expanded) {
  rulesExpanded_ = expanded;
  rulesToggle_->setText(expanded ? QStringLiteral("收起摆放规则")
                                 : QStringLiteral("展开摆放规则（六姿态）"));
  setLeadingGlyph(rulesToggle_, expanded ? Glyph::expandLess : Glyph::expandMore,
                  GlyphOn::surface);
  // Folding just hides the widgets; their values and the draft stay as they are.
  rulesPart_->setVisible(expanded);
}

}  // namespace boxvane::screens
