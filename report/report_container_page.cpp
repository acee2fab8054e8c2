/*
 * Paints one container's part of the report from top to bottom: title, large picture, key figures,
 * balance marker, cargo table and the cargo that did not fit. The current position is held by the
 * ReportPage and shared by all blocks, so the order of calls is the order on paper. Blocks drawn
 * straight through the painter, the picture and the balance marker, must advance the page by their
 * own height afterwards, or the next block would be painted over them.
 */
#include <algorithm>
#include <memory>

#include "export/cargo_totals.h"
#include "model/number_text.h"
#include "model/weight_distribution.h"
#include "report/load_picture.h"
#include "report/report_document.h"
#include "report/report_sections.h"
#include "views/balance_marker.h"
#include "views/cargo_colours.h"
#include "views/view_texts.h"
#include "views/weight_texts.h"

namespace boxvane::report {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

std::string sizeText(const ContainerSpec& c) {
  return fixedText(c.innerLengthMm(), 0) + " × " + fixedText(c.innerWidthMm(), 0) + " × " +
         fixedText(c.innerHeightMm(), 0) + " mm";
}

// The colour each cargo type is drawn in, in the order of the packing list
// (first appearance in the placed list), as the item list colours them.
std::vector<views::Argb> typeColours(const ContainerLoad& load) {
  // The two lists grow together, so one index means the same type in both. The linear search keeps
  // the order of first appearance, and only the first box of a type supplies its colour.
  std::vector<std::string> ids;
  std::vector<views::Argb> own;
  for (const PlacedBox& box : load.placed()) {
    if (std::find(ids.begin(), ids.end(), box.boxId()) == ids.end()) {
      ids.push_back(box.boxId());
      own.push_back(box.colorValue());
    }
  }
  return views::assignCargoColours(own);
}

void paintBalance(ReportPage& page, const ContainerLoad& load) {
  const WeightDistribution w = weightDistribution(load);
  // Up to six lines beside the marker.
  double height = 62;
  // Room for six lines, 6 × 14 + 6 = 90, is asked for before the painter and y() are read, so that
  // marker and text use the position that holds after this call.
  page.ensureRoom(6 * 14 + 6);
  QPainter& p = page.painter();
  const QRectF marker(page.body().left(), page.y(), 150, 56);
  const ReportColours& c = page.colours();
  views::paintBalanceMarker(p, marker, load.container().innerLengthMm(),
                            load.container().innerWidthMm(), w,
                            {c.muted, c.primary, c.primary, c.error});
  const double textLeft = marker.right() + 14;
  double y = page.y() + 2;
  // Paints one line of 14 and moves the local y down. The page's own position stays put until the
  // advance at the end, so the calls below must come in reading order.
  const auto text = [&](const QString& s, bool bold, QColor colour) {
    p.setFont(reportFont(9.5, bold));
    p.setPen(colour);
    p.drawText(QRectF(textLeft, y, page.body().right() - textLeft, 14),
               Qt::AlignLeft | Qt::AlignVCenter, s);
    y += 14;
  };
  text(q(views::centreText(w)), false, c.text);
  // Without weight there is no centre and offBalance() is false, so neither a warning nor the
  // balanced text follows and the first line stands alone.
  if (w.centre) {
    text(QStringLiteral("X / Y / Z：%1 / %2 / %3 mm")
             .arg(q(fixedText(w.centre->xMm, 0)), q(fixedText(w.centre->yMm, 0)),
                  q(fixedText(w.centre->zMm, 0))),
         false, c.muted);
    text(q(views::sharesText(w)), false, c.text);
  }
  if (w.offBalance()) {
    for (const std::string& r : views::offBalanceReasons(w)) {
      text(q(std::string(kOffBalanceWarning)) + QStringLiteral("：") + q(r), true, c.error);
    }
  } else if (w.centre) {
    text(q(views::kBalancedText), true, c.muted);
  }
  // The taller of marker and text decides. One line gives 2 + 14 + 6 = 22, so 62 stays; four lines
  // give 2 + 56 + 6 = 64 and win.
  height = std::max(height, y - page.y() + 6);
  page.advance(height);
}

}  // namespace

// `index` counts from 0 and must be a valid position in the plan's containers.
void paintContainer(ReportPage& page, const ReportInput& input, int index) {
  const auto& loads = input.plan.containers();
  const ContainerLoad& load = loads[static_cast<std::size_t>(index)];
  const ContainerSpec& c = load.container();
  page.line(q(containerTitle(index, static_cast<int>(loads.size()), c.name(),
                            presentsAlternatives(input))),
            15, true);
  page.advance(2);

  // The large picture: the full width, about 40 % of the page.
  const QSizeF pictureSize(page.body().width(), page.body().height() * 0.40);
  // loadPicture takes shared ownership, while the load here is a plain reference into the plan, so
  // it gets a copy.
  const auto shared = std::make_shared<const ContainerLoad>(load);
  const QImage picture = loadPicture(shared, pictureSize, kPictureDpi);
  // The target rectangle has the picture's size in points, so the resolution changes the sharpness
  // and not the space taken.
  page.painter().drawImage(QRectF(QPointF(page.body().left(), page.y()), pictureSize), picture);
  page.painter().setPen(QPen(page.colours().rule, 0.5));
  page.painter().drawRect(QRectF(QPointF(page.body().left(), page.y()), pictureSize));
  page.advance(pictureSize.height() + 10);

  // A payload of zero or less means no known limit: the weight is then shown alone, which also
  // avoids dividing by zero. Otherwise 12000 kg of 24000 kg gives 50.0 %.
  const double payload = c.maxPayloadKg();
  page.facts({
      {QStringLiteral("内尺寸"), q(sizeText(c))},
      {QStringLiteral("已装"), QString::number(load.placed().size()) + QStringLiteral(" 件")},
      {QStringLiteral("体积利用率"), q(fixedText(load.utilization(), 1) + "%（" +
                                      fixedText(load.usedVolumeM3(), 2) + " / " +
                                      fixedText(c.innerVolumeM3(), 2) + " m³）")},
      {QStringLiteral("重量"),
       q(fixedText(load.totalWeightKg(), 1) +
         (payload > 0 ? " / " + fixedText(payload, 0) + " kg（" +
                            fixedText(load.totalWeightKg() * 100 / payload, 1) + "%）"
                      : std::string(" kg")))},
      {QStringLiteral("本柜余"), QString::number(load.unplacedCount()) + QStringLiteral(" 件")},
      {QStringLiteral("运费"),
       c.freightCost() > 0 ? q(fixedText(c.freightCost(), 0)) : q(std::string(kUnknownText))},
  });
  paintBalance(page, load);
  page.advance(4);

  page.line(QStringLiteral("货物清单"), 11, true);
  ReportTable table(page, {{QStringLiteral("货物名称"), 0.40},
                           {QStringLiteral("数量"), 0.12, true},
                           {QStringLiteral("单件毛重(kg)"), 0.16, true},
                           {QStringLiteral("合计体积(m³)"), 0.16, true},
                           {QStringLiteral("合计重量(kg)"), 0.16, true}});
  // Matched with `totals` by index below, so typeColours and totalsByType must list the types in
  // the same order.
  const std::vector<views::Argb> colours = typeColours(load);
  const auto totals = exports::totalsByType(load);
  for (std::size_t i = 0; i < totals.size(); ++i) {
    const exports::CargoTotals& t = totals[i];
    // The count divides the weight, so an entry must stand for at least one box. Volumes turn from
    // mm³ into m³ by 1e9.
    table.row({q(t.boxName), QString::number(t.count), q(fixedText(t.weightKg / t.count, 2)),
               q(fixedText(t.volumeMm3 / 1e9, 3)), q(fixedText(t.weightKg, 2))},
              i < colours.size() ? QColor::fromRgba(colours[i]) : QColor());
  }
  if (totals.empty()) {
    page.line(QString::fromUtf8(views::kNoCargoText), 9.5, false, page.colours().muted);
  } else {
    // These sums come from the load and not from the rounded rows, so the last digit can differ:
    // two rows of 0.0004 m³ each show 0.000 but together give 0.001. The unit weight stays blank
    // because it does not add up.
    table.row({QStringLiteral("合计"), QString::number(load.placed().size()), QString(),
               q(fixedText(load.usedVolumeM3(), 3)), q(fixedText(load.totalWeightKg(), 2))},
              {}, true);
  }
  for (const UnplacedEntry& e : load.unplaced()) {
    // arg() applies only to the literal holding %1, before the joining, so a percent sign in a
    // cargo name or reason is never taken for a placeholder.
    page.line(QStringLiteral("未装入：") + q(e.boxName()) + QStringLiteral(" %1 件（").arg(e.remainder()) +
                  q(e.reason()) + QStringLiteral("）"),
              9, false, page.colours().error);
  }
}

}  // namespace boxvane::report
