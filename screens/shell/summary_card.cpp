/*
 * Builds one card of three stacked lines and keeps them current through setters. The value line is
 * custom painted: setters store strings and ask for a repaint, and the size is settled only when
 * painting. The note keeps its full string beside the cut one it displays, so it can be cut again
 * at each new width. Neither line asks the layout for room according to its text, so long content
 * shrinks or is cut instead of widening the card.
 */
#include "screens/shell/summary_card.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/widgets/theme.h"

namespace boxvane::screens {
namespace {

constexpr int kValuePx = 22;
constexpr int kUnitPx = 12;

}  // namespace

// Value and unit on one baseline, scaled down as a whole when too wide.
class SummaryCard::ValueLine : public QWidget {
 public:
  ValueLine(const QString& unit, QWidget* parent) : QWidget(parent), unit_(unit) {
    setFixedHeight(30);
    setMinimumWidth(20);
  }
  void setValue(const QString& value) {
    value_ = value;
    update();
  }
  const QString& value() const { return value_; }
  void setUnit(const QString& unit) {
    unit_ = unit;
    update();
  }
  const QString& unit() const { return unit_; }

 protected:
  // Scales the painter, not the fonts, so value, gap and unit shrink together. With width 100 and
  // a natural width of 150, scale is 0.667 and the text fills the 100 pixels exactly; shorter text
  // keeps scale 1 and is never enlarged.
  void paintEvent(QPaintEvent*) override {
    QFont big = font();
    big.setPixelSize(kValuePx);
    big.setBold(true);
    QFont small = font();
    small.setPixelSize(kUnitPx);
    const QFontMetricsF bigMetrics(big);
    const QFontMetricsF smallMetrics(small);
    const double gap = 3;
    const double natural =
        bigMetrics.horizontalAdvance(value_) + gap + smallMetrics.horizontalAdvance(unit_);
    const double scale = natural > width() ? width() / natural : 1.0;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.scale(scale, scale);
    // The painter is already scaled, so the height is converted to its units before centring.
    // Height 30 at scale 0.667 gives 45; with ascent 20 and descent 5 the baseline is 30, which
    // lands 20 pixels down.
    const double baseline = (height() / scale + bigMetrics.ascent() - bigMetrics.descent()) / 2;
    const ThemeColours& c = coloursOf(this);
    p.setFont(big);
    p.setPen(c.text);
    p.drawText(QPointF(0, baseline), value_);
    p.setFont(small);
    p.setPen(c.secondaryText);
    p.drawText(QPointF(bigMetrics.horizontalAdvance(value_) + gap, baseline), unit_);
  }

 private:
  QString unit_;
  QString value_;
};

namespace {

// One line cut with "…" at its width, the whole text in its tooltip. Not
// wrapped: a second line would make the card row taller and take that room
// from the 3D view in a small window.
class NoteLabel : public QLabel {
 public:
  using QLabel::QLabel;
  void setWholeText(const QString& text) {
    whole_ = text;
    setToolTip(text);
    fit();
  }
  const QString& wholeText() const { return whole_; }

 protected:
  // Cuts again from the whole text, so a widened label regains words it had lost.
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    fit();
  }

 private:
  void fit() {
    setText(fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width()));
  }

  QString whole_;
};

// Valid only because the constructor puts a NoteLabel in note_; the header can name only QLabel,
// as NoteLabel is local to this source. Any other label there would make the cast undefined
// behaviour.
NoteLabel* asNote(QLabel* label) { return static_cast<NoteLabel*>(label); }

}  // namespace

SummaryCard::SummaryCard(Glyph glyph, const QString& label, const QString& unit, QWidget* parent)
    : Card(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(2);
  auto* head = new QHBoxLayout;
  head->setSpacing(6);
  QLabel* icon = glyphLabel(glyph, 16, this);
  setTextMeaning(icon, Meaning::primary);
  name_ = new QLabel(label, this);
  name_->setObjectName(QStringLiteral("summaryLabel"));
  setTextMeaning(name_, Meaning::muted);
  QFont small = name_->font();
  small.setPixelSize(12);
  name_->setFont(small);
  head->addWidget(icon);
  head->addWidget(name_, 1);
  column->addLayout(head);
  value_ = new ValueLine(unit, this);
  value_->setObjectName(QStringLiteral("summaryValue"));
  column->addWidget(value_);
  note_ = new NoteLabel(this);
  note_->setObjectName(QStringLiteral("summaryNote"));
  note_->setFont(small);
  // Cut rather than wrapped or widening the card, so the four cards keep
  // equal widths and one height.
  note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  note_->setVisible(false);
  column->addWidget(note_);
  // Takes up spare height below the lines, so a card without a note keeps its label and value at
  // the top.
  column->addStretch(1);
}

void SummaryCard::setValue(const QString& value) { value_->setValue(value); }

// The text may be set while the label is hidden and its width not yet settled; the resize that
// follows cuts it again.
void SummaryCard::setNote(const QString& note, Meaning meaning) {
  asNote(note_)->setWholeText(note);
  setTextMeaning(note_, meaning);
  note_->setVisible(!note.isEmpty());
}

void SummaryCard::setLabel(const QString& label, const QString& unit) {
  name_->setText(label);
  value_->setUnit(unit);
}

QString SummaryCard::value() const { return value_->value(); }
QString SummaryCard::label() const { return name_->text(); }
QString SummaryCard::unit() const { return value_->unit(); }
QString SummaryCard::note() const { return asNote(note_)->wholeText(); }
QString SummaryCard::shownNote() const { return note_->text(); }
// Asks whether the label itself was hidden, not whether it is on screen, so the answer also holds
// before the window is shown.
bool SummaryCard::noteShown() const { return !note_->isHidden(); }

}  // namespace boxvane::screens
