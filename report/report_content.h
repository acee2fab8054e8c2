#pragma once
// What the loading report says, worked out without Qt: the job's fleet and
// freight, the cargo left over, dates, and how rows and steps fall onto
// pages. The Qt side only lays these out and paints them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/job_enums.h"
#include "model/packing_plan.h"

namespace boxvane::report {

inline constexpr std::string_view kReportTitle = "装柜报告";
inline constexpr std::string_view kReportPrefix = "装柜报告";
inline constexpr std::string_view kReportDone = "报告已导出";
inline constexpr std::string_view kUnknownText = "未知";

enum class PaperSize { a4, letter };

struct ReportInput {
  PackingPlan plan;
  // The mode the plan was computed in, when known.
  std::optional<PackingMode> mode;
  PaperSize paper = PaperSize::a4;
  // Steps cut into the rows and layers a loader places.
  bool finerSteps = false;
};

struct FleetEntry {
  std::string containerName;
  int count = 0;
};

// Container types in the order of their first container, with counts.
std::vector<FleetEntry> fleetOf(const PackingPlan& plan);
// "40'HQ 高柜 × 2，20'GP 标准干货箱 × 1"; "无" for no container.
std::string fleetText(const PackingPlan& plan);
// The sum of the containers' freight costs with no decimals; kUnknownText
// when no container has one; with "（N 柜未知）" when only some have.
std::string freightText(const PackingPlan& plan);
// "多货多柜", or kUnknownText.
std::string modeText(const std::optional<PackingMode>& mode);
// "2026-03-07 09:15".
std::string dateText(const LocalDateTime& at);

struct LeftOver {
  std::string boxName;
  int count = 0;
  std::string reason;
};

// Unplaced cargo over all containers, one line per cargo type and reason,
// in the order first met, with the remainders summed.
std::vector<LeftOver> leftOvers(const PackingPlan& plan);

// Splits `count` items into pages: the first holds up to `firstPage`, each
// further one up to `perPage` (both at least 1). Gives [begin, end) pairs;
// none for no item.
std::vector<std::pair<int, int>> pageRanges(int count, int firstPage, int perPage);

}  // namespace boxvane::report
