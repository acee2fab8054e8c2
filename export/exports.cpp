#include "export/exports.h"

#include <exception>
#include <functional>

#include "export/file_name.h"
#include "export/free_name.h"
#include "export/open_with_system.h"
#include "export/packing_list.h"
#include "export/packing_list_xlsx.h"
#include "export/plan_file.h"
#include "export/step_table.h"

namespace boxvane::exports {
namespace {

struct ExportKind {
  std::string_view prefix;
  std::string_view extension;
  std::string_view successMessage;
  bool asBytes;  // CSV carries its own byte-order mark; the plan file is text
};

constexpr ExportKind kPackingList{kPackingListPrefix, "csv", kPackingListDone, true};
constexpr ExportKind kStepTable{kStepTablePrefix, "csv", kStepTableDone, true};
constexpr ExportKind kPackingListXlsx{kPackingListPrefix, "xlsx", kPackingListDone, true};
constexpr ExportKind kPlanFile{kPlanFilePrefix, "json", kPlanFileDone, false};

ExportOutcome failure(std::string message) {
  ExportOutcome outcome;
  outcome.message = message.empty() ? std::string(kFailedWithoutReason) : std::move(message);
  return outcome;
}

ExportOutcome runExport(const storage::DataFolder& folder, const ExportKind& kind,
                        const std::function<std::string()>& buildContent) {
  if (folder.platform() == AppPlatform::web) return failure(std::string(kBrowserDownloadFailed));
  // Nothing here may escape into the window: any failure becomes a message.
  try {
    const std::string content = buildContent();
    const std::string name = freeName(folder, exportFileName(kind.prefix, kind.extension));
    const storage::WriteResult written =
        kind.asBytes ? folder.writeBytes(name, content) : folder.writeText(name, content);
    if (!written.ok) return failure(written.message);
    ExportOutcome outcome;
    outcome.ok = true;
    outcome.message = std::string(kind.successMessage);
    outcome.path = written.path;
    outcome.offersOpen = isDesktop(folder.platform());
    return outcome;
  } catch (const std::exception&) {
    return failure({});
  }
}

}  // namespace

ExportOutcome exportPackingList(const storage::DataFolder& folder, const PackingPlan& plan,
                                PlanContainers containers) {
  return runExport(folder, kPackingList, [&] { return packingListCsv(plan, containers); });
}

ExportOutcome exportStepTable(const storage::DataFolder& folder, const ContainerLoad& load) {
  return runExport(folder, kStepTable, [&] { return stepTableCsv(load); });
}

ExportOutcome exportPackingListXlsx(const storage::DataFolder& folder, const PackingPlan& plan) {
  return runExport(folder, kPackingListXlsx, [&] { return packingListXlsx(plan); });
}

ExportOutcome exportPlanFile(const storage::DataFolder& folder, const PackingPlan& plan) {
  return runExport(folder, kPlanFile, [&] { return planFileText(plan); });
}

ExportOutcome exportBytes(const storage::DataFolder& folder, std::string_view prefix,
                          std::string_view extension, std::string_view successMessage,
                          const std::function<std::string()>& buildBytes) {
  return runExport(folder, ExportKind{prefix, extension, successMessage, true}, buildBytes);
}

}  // namespace boxvane::exports
