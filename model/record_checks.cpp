/*
 * Checks a cargo type or container against tables of limits and returns a message for the first
 * problem found, or nothing. Each table row goes through problemOf, and firstProblem stops at the
 * first row that fails, so row order decides which message the user sees. Rules comparing two
 * fields come after the table.
 */
#include "model/record_checks.h"

#include <cmath>

namespace boxvane {
namespace {

struct Limit {
  const char* field;
  double value;
  bool positive;  // must be above 0, else at least 0
  double most;
  const char* mostText;
};

// The finite test must come first: every comparison with NaN is false, so NaN would pass the
// others. The upper limit is inclusive, so a length of 100000 passes. Zero fails only where
// positive is set.
std::optional<std::string> problemOf(const Limit& limit) {
  const std::string field = limit.field;
  if (!std::isfinite(limit.value)) return field + " 不是有效的数值";
  if (limit.positive && !(limit.value > 0)) return field + " 必须大于 0";
  if (limit.value < 0) return field + " 不能为负数";
  if (limit.value > limit.most) return field + " 超过 " + limit.mostText;
  return std::nullopt;
}

// N is deduced from the array, so rows can be added to a table without updating a count.
template <std::size_t N>
std::optional<std::string> firstProblem(const Limit (&limits)[N]) {
  for (const Limit& limit : limits) {
    if (auto problem = problemOf(limit)) return problem;
  }
  return std::nullopt;
}

// Serves as the upper limit for money amounts, which have no practical maximum but must still be
// finite and not negative.
constexpr double kUnbounded = 1e300;

}  // namespace

std::optional<std::string> cargoValueProblem(const BoxType& box) {
  const double l = kMaxPlausibleLengthMm;
  const double w = kMaxPlausibleWeightKg;
  const Limit limits[] = {
      {"长度", box.realLengthMm(), true, l, "100 m"},
      {"宽度", box.realWidthMm(), true, l, "100 m"},
      {"高度", box.realHeightMm(), true, l, "100 m"},
      {"装载长度", box.loadLengthMm(), true, l, "100 m"},
      {"装载宽度", box.loadWidthMm(), true, l, "100 m"},
      {"装载高度", box.loadHeightMm(), true, l, "100 m"},
      {"毛重", box.grossWeightKg(), false, w, "1000 t"},
      {"净重", box.netWeightKg(), false, w, "1000 t"},
      {"单价", box.price(), false, kUnbounded, ""},
  };
  if (auto problem = firstProblem(limits)) return problem;
  // Both weights are known to be finite by now, so the comparison is meaningful. Equal weights are
  // accepted.
  if (box.netWeightKg() > box.grossWeightKg()) return std::string("净重 不能大于毛重");
  if (box.stackClass() < 0) return std::string("堆码等级 不能为负数");
  return std::nullopt;
}

// Inner dimensions must be above 0, while door sizes, payload, tare and freight may be 0.
std::optional<std::string> containerValueProblem(const ContainerSpec& spec) {
  const double l = kMaxPlausibleLengthMm;
  const double w = kMaxPlausibleWeightKg;
  const Limit limits[] = {
      {"内长", spec.innerLengthMm(), true, l, "100 m"},
      {"内宽", spec.innerWidthMm(), true, l, "100 m"},
      {"内高", spec.innerHeightMm(), true, l, "100 m"},
      {"门宽", spec.doorWidthMm(), false, l, "100 m"},
      {"门高", spec.doorHeightMm(), false, l, "100 m"},
      {"最大载重", spec.maxPayloadKg(), false, w, "1000 t"},
      {"皮重", spec.tareWeightKg(), false, w, "1000 t"},
      {"单柜运费", spec.freightCost(), false, kUnbounded, ""},
  };
  return firstProblem(limits);
}

}  // namespace boxvane
