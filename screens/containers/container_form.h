#pragma once
// What the container editor holds while it is open: the texts as typed and
// the type. Turning it into a record is the save steps: refuse an empty
// name or an incomplete inner size, read every other text as a number (0
// when it is not one) and convert centimetres to millimetres.

#include <optional>
#include <string>
#include <variant>

#include "model/container_spec.h"

namespace boxvane::screens {

inline constexpr const char* kNameMissing = "请填写箱型名称";
inline constexpr const char* kInnerSizeMissing = "请填写完整的内尺寸";

struct ContainerForm {
  std::string name;
  std::string innerLength;  // centimetres
  std::string innerWidth;
  std::string innerHeight;
  std::string doorWidth;
  std::string doorHeight;
  std::string freight;
  std::string maxPayload;  // kilograms
  std::string tare;
  ContainerType type = ContainerType::custom;

  bool operator==(const ContainerForm&) const = default;
};

// Empty for a new type; the container's values in centimetres and whole numbers
// when editing one.
ContainerForm formFor(const std::optional<ContainerSpec>& editing);

// The refusal text shown instead of saving.
struct Refusal {
  std::string text;
};

// The record to hand back, or why not. A new type gets a "ctn_<microseconds>"
// id; an edited one keeps its id and note. Saved records are never built in.
std::variant<ContainerSpec, Refusal> buildContainer(const ContainerForm& form,
                                                    const std::optional<ContainerSpec>& editing);

}  // namespace boxvane::screens
