#pragma once
// The fields a sheet column can be mapped to.

#include <array>
#include <optional>
#include <string_view>

namespace boxvane::import {

enum class ImportField {
  name,
  description,
  length,
  width,
  height,
  size,
  lengthUnit,
  grossWeight,
  weightUnit,
  quantity,
  stackClass,
  uprightOnly,
  color,
};

struct ImportFieldInfo {
  ImportField field;
  std::string_view key;    // for `--map key=column`
  std::string_view label;  // in the dialog and in row problems
  bool required;
};

inline constexpr std::array<ImportFieldInfo, 13> kImportFields{{
    {ImportField::name, "name", "名称", true},
    {ImportField::description, "description", "备注", false},
    {ImportField::length, "length", "长度", true},
    {ImportField::width, "width", "宽度", true},
    {ImportField::height, "height", "高度", true},
    // Length, width and height in one cell ("60×40×40 cm"); it gives the
    // sizes whose own column is not mapped.
    {ImportField::size, "size", "尺寸", false},
    {ImportField::lengthUnit, "lengthUnit", "尺寸单位", false},
    {ImportField::grossWeight, "grossWeight", "毛重", false},
    {ImportField::weightUnit, "weightUnit", "重量单位", false},
    {ImportField::quantity, "quantity", "数量", false},
    {ImportField::stackClass, "stackClass", "堆码等级", false},
    {ImportField::uprightOnly, "uprightOnly", "仅正放", false},
    {ImportField::color, "color", "颜色", false},
}};
inline constexpr std::size_t kImportFieldCount = kImportFields.size();

constexpr std::size_t indexOf(ImportField f) { return static_cast<std::size_t>(f); }
constexpr const ImportFieldInfo& info(ImportField f) { return kImportFields[indexOf(f)]; }

std::optional<ImportField> importFieldByKey(std::string_view key);

}  // namespace boxvane::import
