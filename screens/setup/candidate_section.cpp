/*
 * Shows the candidate containers as a wrapping row of chips and opens the picker to change them.
 * Chips are not edited in place: a close button only toggles the container in the store, and
 * refresh() then rebuilds the whole row from the store's list. The constructor makes no chips, so
 * refresh() has to run before the section shows the candidates.
 */
#include "screens/setup/candidate_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/widgets/elided_label.h"
#include "screens/cargo/glyph_icon.h"
#include "screens/setup/container_picker_dialog.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/flow_layout.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/theme.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

constexpr int kMaxChipWidth = 220;

}  // namespace

CandidateChip::CandidateChip(const QString& name, bool removable, std::function<void()> onRemove,
                             QWidget* parent)
    : QWidget(parent), name_(name) {
  setObjectName(QStringLiteral("candidateChip"));
  setMaximumWidth(kMaxChipWidth);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 3, removable ? 2 : 10, 3);
  row->setSpacing(2);
  label_ = new ElidedLabel(name, 1, this);
  QFont small = label_->font();
  small.setPixelSize(12);
  label_->setFont(small);
  row->addWidget(label_, 1);
  // Stays null on a chip that can't be removed; removable() reads its answer from this.
  close_ = nullptr;
  if (removable) {
    close_ = iconButton(Glyph::close, QStringLiteral("移除"), this);
    close_->setObjectName(QStringLiteral("removeCandidate"));
    setGlyph(close_, Glyph::close, 14);
    connect(close_, &QToolButton::clicked, this, std::move(onRemove));
    row->addWidget(close_);
  }
}

bool CandidateChip::removable() const { return close_ != nullptr; }

QSize CandidateChip::sizeHint() const {
  const QSize inner = layout()->sizeHint();
  // A long name asks for no more than 220 px and is elided inside the label; the 28 px minimum
  // keeps chips without a close button from being lower.
  return {std::min(inner.width(), kMaxChipWidth), std::max(inner.height(), 28)};
}

void CandidateChip::paintEvent(QPaintEvent*) {
  const ThemeColours& colours = coloursOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.outline, 1));
  painter.setBrush(colours.surface);
  // The half-pixel inset centres the 1 px outline on whole pixels, which keeps it sharp and inside
  // the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

CandidateSection::CandidateSection(store::AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("candidateSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 10, 16, 12);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("候选柜型（可多选）"), this);
  setTextMeaning(title, Meaning::muted);
  header->addWidget(title, 1);
  QPushButton* pick = textButton(QStringLiteral("选择"), this);
  pick->setObjectName(QStringLiteral("pickContainers"));
  setLeadingGlyph(pick, Glyph::add, GlyphOn::surface);
  connect(pick, &QPushButton::clicked, this, &CandidateSection::openPicker);
  header->addWidget(pick);
  column->addLayout(header);

  chipHolder_ = new QWidget(this);
  auto* flow = new FlowLayout(chipHolder_, 6);
  flow->setContentsMargins(0, 0, 0, 0);
  column->addWidget(chipHolder_);
  none_ = new QLabel(QStringLiteral("尚未选择柜型"), this);
  none_->setObjectName(QStringLiteral("noCandidates"));
  setTextMeaning(none_, Meaning::error);
  column->addWidget(none_);
}

void CandidateSection::refresh() {
  for (CandidateChip* chip : chips_) {
    // Deletion waits for the event loop, so the old chip leaves the layout and the screen now and
    // does not show beside its replacement.
    chipHolder_->layout()->removeWidget(chip);
    chip->hide();
    chip->deleteLater();  // its own close button may be the caller
  }
  chips_.clear();
  const auto candidates = store_.candidateContainers();
  // Decided for the whole row: with two candidates both chips can be closed, and after one goes
  // the rebuilt last chip cannot.
  const bool removable = candidates.size() >= 2;
  for (const ContainerSpec& spec : candidates) {
    // The click comes long after this loop, so the handler keeps its own copy of the id and not a
    // reference to the spec.
    const std::string id = spec.id();
    auto* chip = new CandidateChip(QString::fromStdString(spec.name()), removable,
                                   [this, id] { store_.toggleCandidateContainer(id); },
                                   chipHolder_);
    chipHolder_->layout()->addWidget(chip);
    chips_.push_back(chip);
  }
  chipHolder_->setVisible(!candidates.empty());
  none_->setVisible(candidates.empty());
}

void CandidateSection::openPicker() {
  ContainerPickerDialog dialog(store_, this);
  execModal(dialog);
}

}  // namespace boxvane::screens
