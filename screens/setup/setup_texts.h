#pragma once
// Texts and number rules of the setup panel (UTF-8, no Qt).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/search_progress.h"
#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/job_enums.h"
#include "model/number_field.h"

namespace boxvane::screens::setup {

inline constexpr int kMaxSteppedQuantity = 999999;
inline constexpr int kMaxTypedQuantity = 9999999;
inline constexpr int kMaxVolumeRatio = 9999;
inline constexpr int kMaxPriority = 999;

// "共 N 种可用柜型"
std::string containerCountText(int count);
// "海运集装箱", "公路货车", ...: the picker's group titles.
std::string_view containerGroupTitle(ContainerType type);
// Groups in the order each type first occurs; each keeps library order.
std::vector<std::pair<ContainerType, std::vector<ContainerSpec>>> groupByType(
    const std::vector<ContainerSpec>& library);
// "12.03 × 2.35 × 2.69 m · 76.3 m³ · 限重 28600 kg · 运费 ¥2000"
std::string containerPickerSubtitle(const ContainerSpec& spec);

// "60×40×40 cm · 18 kg", then " · 有限制" for a restricted rule.
std::string cargoLineSubtitle(const BoxType& box);
// The line above, then " · 待装 Q 件" before the restriction mark.
std::string cargoPickerSubtitle(const BoxType& box, int quantity);

// The quantity box of a cargo line: "自动" over "各柜可装 ▾" while the
// container decides (single cargo, nothing typed), else q over "件 ▾".
bool quantityIsAutomatic(PackingMode mode, int quantity);
std::string quantityMainText(PackingMode mode, int quantity);
std::string quantityCaption(PackingMode mode, int quantity);

// The steppers never move a quantity the other way: "+" keeps a typed
// quantity above the stepping limit as it is, "−" lowers it by one.
int quantityAfterIncrease(int quantity);
int quantityAfterDecrease(int quantity);
// The quantity dialog's text: 0 when not an integer, clamped to 0..9999999.
int typedQuantity(std::string_view text);
// The ratio field: a whole number held to 1..9999; letters, fractions and
// negative numbers are refused naming "体积比"; empty is no value.
inline constexpr const char* kRatioFieldLabel = "体积比";
IntegerReading readVolumeRatio(std::string_view text);
// The priority field: a whole number held to 0..999, refused likewise
// naming "优先级".
inline constexpr const char* kPriorityFieldLabel = "优先级";
IntegerReading readPriority(std::string_view text);

// "自动算各柜可装量 · n 种柜型" or "待装 t 件 · n 种柜型".
std::string computeSummary(PackingMode mode, int totalQuantity, int candidateCount);
// The compute button names the job of the mode.
std::string_view computeLabel(PackingMode mode);

inline constexpr const char* kComputingLabel = "计算中…";
inline constexpr const char* kStopLabel = "停止";
// The compute button while it runs: "计算中…" until the first report, then
// how far it is: "计算中… 12/66 次试算" (trials done of planned) or
// "计算中… 已装 1234 件" (boxes placed); a search that keeps a best plan
// shows "计算中… 最佳 87.3%" and " · 剩余 12 秒" instead.
std::string computingLabel(const std::optional<engine::SearchProgress>& progress);

}  // namespace boxvane::screens::setup
