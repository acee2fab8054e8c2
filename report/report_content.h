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

// The comparison modes (singleCargo, volumeRatio, maxLoad) give one
// container of each candidate type: alternatives to choose from, not a fleet
// to book. The report then names them as the result panel does ("可选柜型 3
// 种", "方案 2 / 3 · 40'GP …") and adds nothing up across them.
bool presentsAlternatives(const std::optional<PackingMode>& mode);
// The same for the report's plan: without a mode (a plan opened from a
// file), its containers are alternatives when each is of another type, as
// the result panel shows them.
bool presentsAlternatives(const ReportInput& input);
// "第 2 / 3 柜 · name", or "方案 2 / 3 · name" (index from 0).
std::string containerTitle(int index, int count, const std::string& name, bool alternatives);
// "第 2 柜", or "方案 2" (number from 1).
std::string containerNumberText(int number, bool alternatives);
// "40'HQ 高柜，20'GP 标准干货箱" in the plan's order, each type once; "无"
// for no container.
std::string typesText(const PackingPlan& plan);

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

// Step pictures are what makes a report long and slow: a plan of 99
// containers would run to some 300 pages and minutes of drawing. A load
// that is an exact copy of an earlier one refers to that one's steps; the
// others get theirs while the report holds no more than this many step
// pictures (the first container with steps always gets them), and the rest
// say that theirs are left out.
inline constexpr int kMaxStepPictures = 96;  // sixteen pages of six

struct StepPictures {
  enum class Kind { drawn, sameAs, leftOut, none };  // none: a load without steps
  Kind kind = Kind::none;
  int sameAs = -1;  // with sameAs: the index of the container whose steps are drawn
};

// One entry per container; `stepCounts` holds the number of steps of each.
std::vector<StepPictures> stepPicturesOf(const PackingPlan& plan,
                                         const std::vector<int>& stepCounts,
                                         int maxPictures = kMaxStepPictures);
// "装柜步骤与第 3 柜相同，见第 3 柜的步骤页" (container numbers from 1).
std::string sameStepsText(int containerNumber, bool alternatives = false);
// "本柜的装柜步骤图从略：…" with the number (from 1) of the first container left out.
std::string leftOutStepsText(int firstLeftOutNumber, bool alternatives = false);
// The index of the first container whose steps are left out; -1 for none.
int firstLeftOut(const std::vector<StepPictures>& pictures);
// The line under those two that says where the steps left out are.
inline constexpr std::string_view kAllStepsElsewhere =
    "全部步骤见程序中的步骤回放或导出的装柜步骤表";
// The cover's line when some are left out; empty when none is.
std::string stepPicturesNote(const std::vector<StepPictures>& pictures,
                             bool alternatives = false);

}  // namespace boxvane::report
