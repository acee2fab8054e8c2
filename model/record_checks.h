#pragma once
// Values no real cargo type or container has, checked on records that come
// from a file the user opens (a job file, a plan file): the editors refuse
// these as they are typed, a file can still carry them. Each problem names
// the field as the editors label it.

#include <optional>
#include <string>

#include "model/box_type.h"
#include "model/container_spec.h"

namespace boxvane {

// Lengths stop at 100 m and weights at 1,000 t, as in the editors.
inline constexpr double kMaxPlausibleLengthMm = 100000;
inline constexpr double kMaxPlausibleWeightKg = 1000000;

// "长度 必须大于 0", "净重 不能大于毛重", ...; nothing for a plausible record.
std::optional<std::string> cargoValueProblem(const BoxType& box);
std::optional<std::string> containerValueProblem(const ContainerSpec& spec);

}  // namespace boxvane
