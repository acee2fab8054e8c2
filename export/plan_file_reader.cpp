/*
 * Reads a plan file and hands out a plan only after its values have been checked. The text passes
 * through stages, each relying on the one before: JSON syntax, the outer shape, decoding into a
 * PackingPlan, then each container with its boxes and unplaced entries. The first problem found
 * ends the reading with a message for the user.
 */
#include "export/plan_file_reader.h"

#include <cmath>

#include "model/decode_text.h"
#include "model/job_document.h"
#include "model/json_text.h"
#include "model/record_checks.h"
#include "storage/user_file.h"

namespace boxvane::exports {
namespace {

// The engine's own tolerance: a box may touch a wall within half a millimetre.
constexpr double kToleranceMm = 0.5;

// Sets only the problem, so a plan decoded before a later check failed is not handed out.
PlanReading refused(std::string problem) {
  PlanReading reading;
  reading.problem = std::move(problem);
  return reading;
}

std::string loadName(std::size_t index, const ContainerLoad& load) {
  return "第 " + std::to_string(index + 1) + " 柜「" + load.container().name() + "」";
}

bool finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Returns the end of a sentence, which loadProblem puts behind the container's and the box's name;
// nullopt means no problem.
std::optional<std::string> boxProblem(const PlacedBox& box, const ContainerSpec& container) {
  // Comes first because comparisons with NaN are false: a NaN weight would pass the test for a
  // negative weight below.
  if (!finite({box.x(), box.y(), box.z(), box.dx(), box.dy(), box.dz(), box.weightKg()})) {
    return std::string("的位置或尺寸不是有效的数值");
  }
  if (!(box.dx() > 0 && box.dy() > 0 && box.dz() > 0)) return std::string("的尺寸必须大于 0");
  if (box.weightKg() < 0) return std::string("的重量不能为负数");
  // In a container 5900 mm long, a box at x 5000 with length 900.4 ends at 5900.4 and passes; with
  // 900.6 it is refused.
  const bool inside =
      box.x() >= -kToleranceMm && box.y() >= -kToleranceMm && box.z() >= -kToleranceMm &&
      box.x() + box.dx() <= container.innerLengthMm() + kToleranceMm &&
      box.y() + box.dy() <= container.innerWidthMm() + kToleranceMm &&
      box.z() + box.dz() <= container.innerHeightMm() + kToleranceMm;
  if (!inside) return std::string("超出柜内空间");
  return std::nullopt;
}

std::optional<std::string> loadProblem(std::size_t index, const ContainerLoad& load) {
  const std::string name = loadName(index, load);
  // Checked before the boxes, whose bounds are measured against this container.
  if (auto problem = containerValueProblem(load.container())) return name + "的" + *problem;
  const auto& placed = load.placed();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (auto problem = boxProblem(placed[i], load.container())) {
      return name + "第 " + std::to_string(i + 1) + " 件货物「" + placed[i].boxName() + "」" +
             *problem;
    }
  }
  for (const UnplacedEntry& entry : load.unplaced()) {
    const std::string what = name + "未装货物「" + entry.boxName() + "」";
    if (entry.requested() < 0 || entry.remainder() < 0) return what + "的数量不能为负数";
    if (entry.remainder() > entry.requested()) return what + "的未装数量大于需求数量";
  }
  return std::nullopt;
}

}  // namespace

PlanReading planFromFileText(std::string_view text) {
  Json value;
  try {
    value = json::parseText(text, "plan file");
  } catch (const DecodeError& e) {
    // A number beyond any double is named by its key; other failures are syntax.
    if (std::string_view(e.what()).ends_with("number out of range")) {
      return refused("文件内容有误：" + decodeProblemText(e.what()));
    }
    return refused("文件内容不是有效的 JSON");
  }
  if (!value.is_object()) return refused("这不是装柜方案文件");
  const Json* format = json::find(value, "format");
  // Tested ahead of the container list, so a job file gets the hint to the right command and not a
  // complaint about a missing list.
  if (format != nullptr && format->is_string() &&
      format->get_ref<const std::string&>() == kJobDocumentFormat) {
    return refused("这是装柜任务文件，请用「打开任务…」打开");
  }
  const Json* containers = json::find(value, "containers");
  if (containers == nullptr || !containers->is_array()) {
    return refused("这不是装柜方案文件：缺少柜子列表（containers）");
  }
  PlanReading reading;
  try {
    reading.plan = packingPlanFromJson(value);
  } catch (const DecodeError& e) {
    return refused("文件内容有误：" + decodeProblemText(e.what()));
  }
  if (reading.plan->computeMs() < 0) return refused("计算用时（computeMs）不能为负数");
  const auto& loads = reading.plan->containers();
  for (std::size_t i = 0; i < loads.size(); ++i) {
    if (auto problem = loadProblem(i, loads[i])) return refused(*problem);
  }
  return reading;
}

PlanReading readPlanFile(const std::string& utf8Path) {
  // The size limit is applied by the reader, and a file it refuses never reaches the parser.
  storage::UserFileRead read = storage::readUserFile(utf8Path, kMaxPlanFileBytes);
  if (!read.ok) return refused(read.problem);
  return planFromFileText(read.text);
}

}  // namespace boxvane::exports
