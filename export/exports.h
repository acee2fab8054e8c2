#pragma once
// The three exports of a shown result: build the content, write one new file
// into the data folder, and say what happened.

#include <functional>
#include <string>
#include <string_view>

#include "export/packing_list.h"
#include "model/packing_plan.h"
#include "storage/files.h"

namespace boxvane::exports {

inline constexpr std::string_view kPackingListPrefix = "装箱单";
inline constexpr std::string_view kStepTablePrefix = "装柜步骤";
inline constexpr std::string_view kPlanFilePrefix = "装柜方案";

inline constexpr std::string_view kPackingListDone = "装箱单已导出";
inline constexpr std::string_view kStepTableDone = "装柜步骤表已导出";
inline constexpr std::string_view kPlanFileDone = "方案已保存";
inline constexpr std::string_view kFailedWithoutReason = "操作失败";
inline constexpr std::string_view kBrowserDownloadFailed = "浏览器下载失败";

// What the window shows for 4 seconds.
struct ExportOutcome {
  bool ok = false;
  std::string message;      // the success text, or the failure's text
  std::string path;         // full path of the written file, when ok
  bool offersOpen = false;  // show the "打开" action (a written file on a desktop)
};

ExportOutcome exportPackingList(const storage::DataFolder& folder, const PackingPlan& plan,
                                PlanContainers containers = PlanContainers::fleet);
ExportOutcome exportStepTable(const storage::DataFolder& folder, const ContainerLoad& load);
// The packing list as an Excel workbook, under the same prefix and message
// as the CSV.
ExportOutcome exportPackingListXlsx(const storage::DataFolder& folder, const PackingPlan& plan);
ExportOutcome exportPlanFile(const storage::DataFolder& folder, const PackingPlan& plan);

// Any further export (the PDF report): the same file naming, writing and
// outcome. `buildBytes` gives the file's bytes; what it throws becomes a
// failure.
ExportOutcome exportBytes(const storage::DataFolder& folder, std::string_view prefix,
                          std::string_view extension, std::string_view successMessage,
                          const std::function<std::string()>& buildBytes);

}  // namespace boxvane::exports
