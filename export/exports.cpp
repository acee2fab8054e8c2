/*
 * Turns a plan or a load into one new file in the data folder and an outcome for the window. Each
 * export pairs an ExportKind with a callback. Those that build their content whole go through
 * runBuiltExport, which hands the finished bytes to runExport, while the plan file goes to
 * runExport directly and is streamed. runExport picks a free name, runs the write and translates
 * its result. The callbacks run before the export returns, so they may capture their arguments by
 * reference.
 */
#include "export/exports.h"

#include <exception>
#include <functional>
#include <ostream>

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
  // Without the dot, which exportFileName adds.
  std::string_view extension;
  std::string_view successMessage;
};

constexpr ExportKind kPackingList{kPackingListPrefix, "csv", kPackingListDone};
constexpr ExportKind kStepTable{kStepTablePrefix, "csv", kStepTableDone};
constexpr ExportKind kPackingListXlsx{kPackingListPrefix, "xlsx", kPackingListDone};
constexpr ExportKind kPlanFile{kPlanFilePrefix, "json", kPlanFileDone};

ExportOutcome failure(std::string message) {
  ExportOutcome outcome;
  // The window needs a text to show, so failure({}) falls back to the general one.
  outcome.message = message.empty() ? std::string(kFailedWithoutReason) : std::move(message);
  return outcome;
}

// `write` puts the content into the free file name it is given.
ExportOutcome runExport(const storage::DataFolder& folder, const ExportKind& kind,
                        const std::function<storage::WriteResult(const std::string&)>& write) {
  if (folder.platform() == AppPlatform::web) return failure(std::string(kBrowserDownloadFailed));
  // Nothing here may escape into the window: any failure becomes a message.
  try {
    const storage::WriteResult written = write(
        freeName(folder, exportFileName(kind.prefix, kind.extension)));
    // The write's own reason is passed on here, unlike the text of an exception, which is dropped
    // below.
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

// Content built whole before it is written.
ExportOutcome runBuiltExport(const storage::DataFolder& folder, const ExportKind& kind,
                             const std::function<std::string()>& buildContent) {
  // Tested before the build as well as in runExport, so no content is made that could not be
  // written.
  if (folder.platform() == AppPlatform::web) return failure(std::string(kBrowserDownloadFailed));
  try {
    // Built outside runExport's try, hence the catch here; a workbook that cannot be made ends in
    // it before any file is started.
    const std::string content = buildContent();
    return runExport(folder, kind,
                     [&](const std::string& name) { return folder.writeBytes(name, content); });
  } catch (const std::exception&) {
    return failure({});
  }
}

}  // namespace

ExportOutcome exportPackingList(const storage::DataFolder& folder, const PackingPlan& plan,
                                PlanContainers containers) {
  return runBuiltExport(folder, kPackingList, [&] { return packingListCsv(plan, containers); });
}

ExportOutcome exportStepTable(const storage::DataFolder& folder, const ContainerLoad& load) {
  return runBuiltExport(folder, kStepTable, [&] { return stepTableCsv(load); });
}

ExportOutcome exportPackingListXlsx(const storage::DataFolder& folder, const PackingPlan& plan) {
  return runBuiltExport(folder, kPackingListXlsx, [&] { return packingListXlsx(plan); });
}

ExportOutcome exportPlanFile(const storage::DataFolder& folder, const PackingPlan& plan) {
  // Streamed into the file: a large plan's text is never held whole.
  return runExport(folder, kPlanFile, [&](const std::string& name) {
    return folder.writeStreamed(name, [&](std::ostream& out) { writePlanFile(out, plan); });
  });
}

ExportOutcome exportBytes(const storage::DataFolder& folder, std::string_view prefix,
                          std::string_view extension, std::string_view successMessage,
                          const std::function<std::string()>& buildBytes) {
  // The views are used only during this call, so the caller's texts need not outlive it.
  return runBuiltExport(folder, ExportKind{prefix, extension, successMessage}, buildBytes);
}

}  // namespace boxvane::exports
