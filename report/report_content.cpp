#include "report/report_content.h"

#include <algorithm>

#include "model/number_text.h"

namespace boxvane::report {

std::vector<FleetEntry> fleetOf(const PackingPlan& plan) {
  std::vector<FleetEntry> fleet;
  for (const ContainerLoad& load : plan.containers()) {
    const std::string& name = load.container().name();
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
  std::string text = at.toIso().substr(0, 16);
  if (text.size() > 10) text[10] = ' ';
  return text;
}

std::vector<LeftOver> leftOvers(const PackingPlan& plan) {
  struct Keyed {
    std::string boxId;
    LeftOver line;
  };
  std::vector<Keyed> lines;
  for (const ContainerLoad& load : plan.containers()) {
    for (const UnplacedEntry& e : load.unplaced()) {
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
  firstPage = std::max(1, firstPage);
  perPage = std::max(1, perPage);
  std::vector<std::pair<int, int>> ranges;
  int begin = 0;
  int capacity = firstPage;
  while (begin < count) {
    const int end = std::min(count, begin + capacity);
    ranges.emplace_back(begin, end);
    begin = end;
    capacity = perPage;
  }
  return ranges;
}

}  // namespace boxvane::report
