/*
 * Finds a field by its exact key in kImportFields; unknown keys give nothing.
 */
#include "import/import_field.h"

namespace boxvane::import {

std::optional<ImportField> importFieldByKey(std::string_view key) {
  for (const auto& row : kImportFields) {
    if (row.key == key) return row.field;
  }
  return std::nullopt;
}

}  // namespace boxvane::import
