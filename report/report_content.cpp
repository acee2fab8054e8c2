/*
 * Turns a packing plan into the report's strings, lists and page decisions, keeping no state
 * between calls. fleetOf feeds both fleet texts, so they agree on order and on what counts as one
 * type. stepPicturesOf decides container by container whether steps are drawn, and firstLeftOut
 * and stepPicturesNote read its result. Indexes count from 0 in the data and from 1 in the texts,
 * so one is added wherever an index becomes a number.
 */
#include "report/report_content.h"

#include <algorithm>

#include "model/number_text.h"
#include "views/plan_texts.h"

namespace boxvane::report {

bool presentsAlternatives(const std::optional<PackingMode>& mode) {
  // No mode gives false here; only the overload below falls back on the plan itself.
  return mode && views::comparesContainerTypes(*mode);
}

bool presentsAlternatives(const ReportInput& input) {
  // A known mode decides alone, even if the containers happen to look like a comparison.
  return input.mode ? presentsAlternatives(input.mode) : views::looksLikeTypeComparison(input.plan);
}

std::string containerTitle(int index, int count, const std::string& name, bool alternatives) {
  return views::containerPagerText(index, count, name, alternatives);
}

std::string containerNumberText(int number, bool alternatives) {
  return alternatives ? "方案 " + std::to_string(number) : "第 " + std::to_string(number) + " 柜";
}

std::string typesText(const PackingPlan& plan) {
  std::string text;
  for (const FleetEntry& e : fleetOf(plan)) {
    if (!text.empty()) text += "，";
    text += e.containerName;
  }
  return text.empty() ? "无" : text;
}

std::vector<FleetEntry> fleetOf(const PackingPlan& plan) {
  std::vector<FleetEntry> fleet;
  for (const ContainerLoad& load : plan.containers()) {
    const std::string& name = load.container().name();
    // Types are told apart by name only, so containers of one name are counted together whatever
    // their sizes. Names A, B, A give A × 2, B × 1.
    const auto it = std::find_if(fleet.begin(), fleet.end(),
                                 [&](const FleetEntry& e) { return e.containerName == name; });
    if (it == fleet.end()) {
      fleet.push_back({name, 1});
    } else {
      ++it->count;
    }
  }
  return fleet;
}

std::string fleetText(const PackingPlan& plan) {
  std::string text;
  for (const FleetEntry& e : fleetOf(plan)) {
    if (!text.empty()) text += "，";
    text += e.containerName + " × " + std::to_string(e.count);
  }
  return text.empty() ? "无" : text;
}

std::string freightText(const PackingPlan& plan) {
  double sum = 0;
  int known = 0, unknown = 0;
  for (const ContainerLoad& load : plan.containers()) {
    const double cost = load.container().freightCost();
    // A cost of zero or less counts as unknown, not as free: 1200, 0 and 800 give a sum of 2000
    // with one container unknown.
    if (cost > 0) {
      sum += cost;
      ++known;
    } else {
      ++unknown;
    }
  }
  if (known == 0) return std::string(kUnknownText);
  std::string text = fixedText(sum, 0);
  if (unknown > 0) text += "（" + std::to_string(unknown) + " 柜未知）";
  return text;
}

std::string modeText(const std::optional<PackingMode>& mode) {
  return mode ? std::string(info(*mode).label) : std::string(kUnknownText);
}

std::string dateText(const LocalDateTime& at) {
  // Sixteen characters reach the minutes: "2026-03-07T09:15:30" becomes "2026-03-07T09:15", and
  // the separator at position 10 then turns into a space. The size test keeps a shorter text from
  // being written past its end.
  std::string text = at.toIso().substr(0, 16);
  if (text.size() > 10) text[10] = ' ';
  return text;
}

std::vector<LeftOver> leftOvers(const PackingPlan& plan) {
  // The id serves only for matching and is dropped from the result: two cargo types that share a
  // name stay on separate lines.
  struct Keyed {
    std::string boxId;
    LeftOver line;
  };
  std::vector<Keyed> lines;
  for (const ContainerLoad& load : plan.containers()) {
    for (const UnplacedEntry& e : load.unplaced()) {
      // An entry with nothing left over would otherwise add a line with a count of zero.
      if (e.remainder() <= 0) continue;
      const auto it = std::find_if(lines.begin(), lines.end(), [&](const Keyed& k) {
        return k.boxId == e.boxId() && k.line.reason == e.reason();
      });
      if (it == lines.end()) {
        lines.push_back({e.boxId(), {e.boxName(), e.remainder(), e.reason()}});
      } else {
        it->line.count += e.remainder();
      }
    }
  }
  std::vector<LeftOver> result;
  result.reserve(lines.size());
  for (Keyed& k : lines) result.push_back(std::move(k.line));
  return result;
}

std::vector<std::pair<int, int>> pageRanges(int count, int firstPage, int perPage) {
  // A capacity below 1 would never move `begin`, and the loop would not end.
  firstPage = std::max(1, firstPage);
  perPage = std::max(1, perPage);
  std::vector<std::pair<int, int>> ranges;
  int begin = 0;
  int capacity = firstPage;
  while (begin < count) {
    // With count 10, firstPage 4 and perPage 5 the ranges are [0, 4), [4, 9) and [9, 10).
    const int end = std::min(count, begin + capacity);
    ranges.emplace_back(begin, end);
    begin = end;
    capacity = perPage;
  }
  return ranges;
}

std::vector<StepPictures> stepPicturesOf(const PackingPlan& plan,
                                         const std::vector<int>& stepCounts, int maxPictures) {
  using Kind = StepPictures::Kind;
  const auto& loads = plan.containers();
  std::vector<StepPictures> result(loads.size());
  int used = 0;
  bool full = false;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    // A container beyond the end of `stepCounts` counts as having no steps.
    const int steps = i < stepCounts.size() ? stepCounts[i] : 0;
    if (steps <= 0) continue;  // Kind::none
    // The same boxes in the same places in the same order, in the same container.
    std::size_t same = i;
    for (std::size_t j = 0; j < i && same == i; ++j) {
      // Only drawn loads are compared, so a reference leads straight to pages that exist and never
      // to another reference. The search stops at the first match.
      if (result[j].kind == Kind::drawn && loads[j].container() == loads[i].container() &&
          loads[j].placed() == loads[i].placed()) {
        same = j;
      }
    }
    // A copy adds nothing to `used`, and it may still refer back after the limit has been reached.
    if (same != i) {
      result[i] = {Kind::sameAs, static_cast<int>(same)};
    } else if (!full && (used == 0 || used + steps <= maxPictures)) {
      result[i].kind = Kind::drawn;
      used += steps;
    } else {
      // Once one is left out, so are the later ones: the report draws the
      // steps of its first containers, not a scattered choice.
      full = true;
      result[i].kind = Kind::leftOut;
    }
  }
  return result;
}

std::string sameStepsText(int containerNumber, bool alternatives) {
  // A space between a number and the next word, as after "第 3 柜" none.
  const std::string n =
      containerNumberText(containerNumber, alternatives) + (alternatives ? " " : "");
  return "装柜步骤与" + n + "相同，见" + n + "的步骤页";
}

std::string leftOutStepsText(int firstLeftOutNumber, bool alternatives) {
  if (alternatives) {
    return "本方案的装柜步骤图从略：报告较长，从" +
           containerNumberText(firstLeftOutNumber, true) + " 起不再画步骤图";
  }
  return "本柜的装柜步骤图从略：方案较大，报告从第 " + std::to_string(firstLeftOutNumber) +
         " 柜起不再画步骤图";
}

int firstLeftOut(const std::vector<StepPictures>& pictures) {
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].kind == StepPictures::Kind::leftOut) return static_cast<int>(i);
  }
  return -1;
}

std::string stepPicturesNote(const std::vector<StepPictures>& pictures, bool alternatives) {
  const int first = firstLeftOut(pictures);
  if (first < 0) return {};
  int leftOut = 0;
  // Each comparison adds 0 or 1, which counts the containers left out.
  for (const StepPictures& p : pictures) leftOut += p.kind == StepPictures::Kind::leftOut;
  if (alternatives) {
    return "报告较长：从" + containerNumberText(first + 1, true) + " 起不再画装柜步骤图（" +
           std::to_string(leftOut) + " 种从略）";
  }
  return "方案较大：从第 " + std::to_string(first + 1) + " 柜起不再画装柜步骤图（" +
         std::to_string(leftOut) + " 柜从略）";
}

}  // namespace boxvane::report
