#pragma once
// Recognises a column header in Chinese or English ("名称", "品名", "长度(cm)",
// "L", "Gross Weight (lb)", "件数", ...) as a field, with the unit the header
// names, if any.

#include <optional>
#include <string_view>

#include "import/import_field.h"
#include "model/units.h"

namespace boxvane::import {

struct HeaderMatch {
  ImportField field;
  std::optional<LengthUnit> lengthUnit;  // "长(mm)"
  std::optional<WeightUnit> weightUnit;  // "毛重/lb"
};

std::optional<HeaderMatch> matchHeader(std::string_view header);

}  // namespace boxvane::import
