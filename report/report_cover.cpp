/*
 * Paints the report's opening part: title, key facts, a table with one row per container and the
 * cargo left over. One flag from presentsAlternatives shapes all of it: a fleet's figures are
 * added up over the containers, while alternatives are shown side by side without sums. The texts
 * come from the functions of the report's content and the balance from weightDistribution.
 * Everything goes to the page in reading order, as each call continues where the last one stopped.
 */
#include "model/number_text.h"
#include "model/weight_distribution.h"
#include "report/report_sections.h"
#include "views/weight_texts.h"

namespace boxvane::report {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

QString loadRatioText(const ContainerLoad& load) {
  const double payload = load.container().maxPayloadKg();
  // Without a positive payload there is no ratio to give, and the dash also avoids a division by
  // zero. 18000 kg of 24000 kg gives 75.0%; an overloaded container shows more than 100%.
  if (payload <= 0) return QStringLiteral("—");
  return q(fixedText(load.totalWeightKg() * 100 / payload, 1) + "%");
}

}  // namespace

// `pictures` should be the result of stepPicturesOf for the same plan, since the note below takes
// its container numbers from the positions in it.
void paintCover(ReportPage& page, const ReportInput& input,
                const std::vector<StepPictures>& pictures) {
  const PackingPlan& plan = input.plan;
  const bool alternatives = presentsAlternatives(input);
  page.line(q(std::string(kReportTitle)), 22, true, page.colours().primary);
  page.line(q(plan.name()), 13, true);
  page.advance(8);

  const auto& loads = plan.containers();
  if (alternatives) {
    // Sums over alternatives would pass for a fleet's: each one's figures
    // are in its row below and on its page.
    page.facts({
        {QStringLiteral("装柜方式"), q(modeText(input.mode))},
        {QStringLiteral("生成时间"), q(dateText(plan.createdAt()))},
        {QStringLiteral("可选柜型"), QString::number(loads.size()) + QStringLiteral(" 种")},
        {QStringLiteral("柜型"), q(typesText(plan))},
    });
  } else {
    double usedM3 = 0;
    // Added up unrounded and rounded once for the text, so the rounding of single containers does
    // not pile up.
    for (const ContainerLoad& load : loads) usedM3 += load.usedVolumeM3();
    page.facts({
        {QStringLiteral("装柜方式"), q(modeText(input.mode))},
        {QStringLiteral("生成时间"), q(dateText(plan.createdAt()))},
        {QStringLiteral("用柜"), q(fleetText(plan))},
        {QStringLiteral("运费合计"), q(freightText(plan))},
        {QStringLiteral("柜数"), QString::number(loads.size()) + QStringLiteral(" 个")},
        {QStringLiteral("已装"), QString::number(plan.placedCount()) + QStringLiteral(" 件")},
        {QStringLiteral("合计体积"), q(fixedText(usedM3, 2) + " m³")},
        {QStringLiteral("合计重量"), q(fixedText(plan.totalWeightKg(), 1) + " kg")},
        {QStringLiteral("空间利用率"), q(fixedText(plan.utilization(), 1) + "%")},
        {QStringLiteral("未装入"), QString::number(plan.unplacedCount()) + QStringLiteral(" 件")},
    });
  }
  page.advance(10);

  page.line(alternatives ? QStringLiteral("各方案概况") : QStringLiteral("各柜概况"), 12, true);
  // The alternatives' freight goes in their rows, as the panel's chips show it.
  std::vector<ReportTable::Column> columns =
      alternatives
          ? std::vector<ReportTable::Column>{{QStringLiteral("方案"), 0.07},
                                      {QStringLiteral("柜型"), 0.23},
                                      {QStringLiteral("件数"), 0.08, true},
                                      {QStringLiteral("利用率"), 0.09, true},
                                      {QStringLiteral("重量(kg)"), 0.12, true},
                                      {QStringLiteral("载重率"), 0.09, true},
                                      {QStringLiteral("运费"), 0.10, true},
                                      {QStringLiteral("重心"), 0.22}}
          : std::vector<ReportTable::Column>{{QStringLiteral("柜号"), 0.07},
                                      {QStringLiteral("柜型"), 0.25},
                                      {QStringLiteral("件数"), 0.09, true},
                                      {QStringLiteral("利用率"), 0.10, true},
                                      {QStringLiteral("重量(kg)"), 0.13, true},
                                      {QStringLiteral("载重率"), 0.10, true},
                                      {QStringLiteral("重心"), 0.26}};
  // The widths of either set add up to 1.00. The alternatives' freight column takes its 0.10 from
  // the others, so a change to one width has to be made up in the rest of its set.
  ReportTable containers(page, std::move(columns));
  for (std::size_t i = 0; i < loads.size(); ++i) {
    const ContainerLoad& load = loads[i];
    const WeightDistribution w = weightDistribution(load);
    // The missing centre is tested first: a load without weight is not off balance either, and
    // would otherwise be called balanced.
    std::string balance = !w.centre ? views::kNoWeightText
                          : w.offBalance() ? std::string(kOffBalanceWarning)
                                           : views::kBalancedText;
    std::vector<QString> cells{QString::number(i + 1), q(load.container().name()),
                      QString::number(load.placed().size()),
                      q(fixedText(load.utilization(), 1) + "%"),
                      q(fixedText(load.totalWeightKg(), 1)), loadRatioText(load)};
    // Cells are matched to columns by position. The freight has to go in after the load ratio and
    // before the balance, making eight cells for alternatives and seven for a fleet.
    if (alternatives) {
      const double freight = load.container().freightCost();
      cells.push_back(freight > 0 ? q(fixedText(freight, 0)) : q(std::string(kUnknownText)));
    }
    cells.push_back(q(balance));
    containers.row(cells);
  }
  // The note is empty when no steps are left out, and then the gap and the pointer to the other
  // places are dropped as well.
  if (const std::string note = stepPicturesNote(pictures, alternatives); !note.empty()) {
    page.advance(4);
    page.line(q(note), 9, false, page.colours().muted);
    page.line(q(std::string(kAllStepsElsewhere)), 9, false, page.colours().muted);
  }
  page.advance(12);

  page.line(QStringLiteral("未装入货物"), 12, true);
  if (alternatives) {
    // What each alternative leaves out, on its own: they are not added up.
    bool any = false;
    for (const ContainerLoad& load : loads) any = any || load.unplacedCount() > 0;
    if (!any) {
      page.line(QStringLiteral("每种柜型均装入全部货物"), 9.5, false, page.colours().muted);
      // The left-over cargo is the last block of the cover, so returning early skips nothing but
      // its table.
      return;
    }
    // The first column repeats the row number of the table above, so that a reader can match the
    // two. A cargo that several alternatives leave out appears once for each.
    ReportTable table(page, {{QStringLiteral("方案"), 0.10},
                             {QStringLiteral("货物"), 0.40},
                             {QStringLiteral("件数"), 0.12, true},
                             {QStringLiteral("原因"), 0.38}});
    for (std::size_t i = 0; i < loads.size(); ++i) {
      for (const UnplacedEntry& e : loads[i].unplaced()) {
        // Skips entries with nothing left over, as leftOvers does for a fleet.
        if (e.remainder() <= 0) continue;
        table.row({QString::number(i + 1), q(e.boxName()), QString::number(e.remainder()),
                   q(e.reason())});
      }
    }
    // Keeps the merged list below, which adds up over containers, from being painted for
    // alternatives.
    return;
  }
  // Merged by cargo type and reason: 10 pieces left in one container and 4 in another for the same
  // reason become one row of 14.
  const std::vector<LeftOver> left = leftOvers(plan);
  if (left.empty()) {
    page.line(QStringLiteral("全部货物均已装入"), 9.5, false, page.colours().muted);
    return;
  }
  ReportTable table(page, {{QStringLiteral("货物"), 0.45},
                           {QStringLiteral("件数"), 0.15, true},
                           {QStringLiteral("原因"), 0.40}});
  for (const LeftOver& l : left) {
    table.row({q(l.boxName), QString::number(l.count), q(l.reason)});
  }
}

}  // namespace boxvane::report
