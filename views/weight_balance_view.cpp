/*
 * Shows one load's weight distribution as a painted marker, two lines of figures and a warning
 * label. setLoad is the single entry point: it computes the distribution once, and the texts, the
 * warning's visibility and the marker all draw on that stored result. The marker has no data of
 * its own and reads the owner's load and distribution whenever it paints.
 */
#include "views/weight_balance_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

#include "views/balance_marker.h"
#include "views/ui_fonts.h"
#include "views/view_theme.h"
#include "views/weight_texts.h"

namespace boxvane::views {
namespace {

constexpr int kLabelColumnPx = 32;  // as the usage bars' label column
constexpr int kMarkerWidthPx = 96;
constexpr int kMarkerHeightPx = 30;
constexpr int kFigurePx = 11;

// The warning takes the palette's BrightText role, so the palette in use has to set that role to a
// colour readable on the window.
QColor warningColour(const QPalette& palette) { return palette.color(QPalette::BrightText); }

}  // namespace

// Being a nested class, it may read the private members of its owner. The owner is also its Qt
// parent, so the back pointer stays valid for as long as the marker can be painted.
class WeightBalanceView::Marker : public QWidget {
 public:
  explicit Marker(WeightBalanceView* owner) : QWidget(owner), owner_(owner) {
    setObjectName(QStringLiteral("balanceMarker"));
    setFixedSize(kMarkerWidthPx, kMarkerHeightPx);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const ViewTheme theme = viewTheme(palette());
    const BalanceMarkerColours colours{theme.secondaryText, theme.primary, theme.primary,
                                       warningColour(palette())};
    const auto& load = owner_->load_;
    // Without a load both sizes are 0 and the distribution is a default one, so the painter
    // function has to cope with an empty container.
    const double l = load ? load->container().innerLengthMm() : 0;
    const double w = load ? load->container().innerWidthMm() : 0;
    paintBalanceMarker(painter, QRectF(rect()).adjusted(2, 2, -2, -2), l, w,
                       owner_->distribution_, colours);
  }

 private:
  WeightBalanceView* owner_;
};

WeightBalanceView::WeightBalanceView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("weightBalance"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);

  auto* label = new QLabel(QStringLiteral("重心"), this);
  label->setFixedWidth(kLabelColumnPx);
  label->setFont(uiFont(12));
  row->addWidget(label);

  marker_ = new Marker(this);
  row->addWidget(marker_);

  auto* figures = new QVBoxLayout;
  figures->setSpacing(0);
  centre_ = new QLabel(this);
  centre_->setObjectName(QStringLiteral("balanceCentre"));
  shares_ = new QLabel(this);
  shares_->setObjectName(QStringLiteral("balanceShares"));
  for (QLabel* text : {centre_, shares_}) {
    text->setFont(uiFont(kFigurePx));
    text->setMinimumWidth(0);
    // Ignored makes the layout disregard the text's width hint, so long figures cannot force the
    // row wider; they are clipped instead.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    figures->addWidget(text);
  }
  row->addLayout(figures, 1);

  // The length is passed along with the data, so the conversion does not depend on a terminating
  // zero.
  warning_ = new QLabel(QString::fromUtf8(kOffBalanceWarning.data(), kOffBalanceWarning.size()),
                        this);
  warning_->setObjectName(QStringLiteral("balanceWarning"));
  warning_->setFont(uiFont(12, QFont::DemiBold));
  warning_->setVisible(false);
  row->addWidget(warning_);
}

void WeightBalanceView::setLoad(std::shared_ptr<const ContainerLoad> load) {
  load_ = std::move(load);
  // A null load resets the distribution, so no figures of the previous container remain.
  distribution_ = load_ ? weightDistribution(*load_) : WeightDistribution{};

  const ViewTheme theme = viewTheme(palette());
  for (QLabel* text : {centre_, shares_}) {
    QPalette p = text->palette();
    p.setColor(QPalette::WindowText, theme.secondaryText);
    text->setPalette(p);
  }
  centre_->setText(QString::fromStdString(centreText(distribution_)));
  shares_->setText(QString::fromStdString(sharesText(distribution_)));
  // Without a centre of gravity the shares text is empty, and hiding its label leaves a single
  // line for the message in centre_.
  shares_->setVisible(distribution_.centre.has_value());

  QStringList reasons;
  for (const std::string& reason : offBalanceReasons(distribution_)) {
    reasons << QString::fromStdString(reason);
  }
  QPalette p = warning_->palette();
  p.setColor(QPalette::WindowText, warningColour(palette()));
  warning_->setPalette(p);
  // One reason per line; the list is empty when no limit is exceeded, which also clears an earlier
  // tooltip.
  warning_->setToolTip(reasons.join(QLatin1Char('\n')));
  warning_->setVisible(distribution_.offBalance());
  setToolTip(QString::fromStdString(centreMmText(distribution_)));
  // The marker caches nothing, but it repaints for the new data only when asked to.
  marker_->update();
}

QWidget* WeightBalanceView::marker() const { return marker_; }

// The shares line is included even while its label is hidden, so without a centre the result ends
// in a newline.
QString WeightBalanceView::figuresText() const {
  return centre_->text() + QLatin1Char('\n') + shares_->text();
}

}  // namespace boxvane::views
