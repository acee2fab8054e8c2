#pragma once
// The six axis-aligned orientations of a box, its edges and face marks.

#include <array>
#include <optional>
#include <string_view>

#include "model/enum_table.h"

namespace boxvane {

// An edge stands for a load dimension: length -> loadLengthMm,
// width -> loadWidthMm, height -> loadHeightMm.
enum class BoxEdge { length = 0, width = 1, height = 2 };

enum class OrientationId { A, B, C, D, E, F };

struct OrientationInfo {
  OrientationId member;
  std::string_view name;
  BoxEdge depth;     // along the container's length (x)
  BoxEdge across;    // along the container's width (y)
  BoxEdge vertical;  // up (z)
  std::string_view description;
  std::string_view shortLabel;
};

// The order A..F is the order orientations are listed and tried everywhere.
inline constexpr std::array<OrientationInfo, 6> kOrientations{{
    {OrientationId::A, "A", BoxEdge::length, BoxEdge::width, BoxEdge::height,
     "高→竖向，长→进深，宽→横向", "立放,正向"},
    {OrientationId::B, "B", BoxEdge::length, BoxEdge::height, BoxEdge::width,
     "宽→竖向，长→进深，高→横向", "侧放,正向"},
    {OrientationId::C, "C", BoxEdge::width, BoxEdge::length, BoxEdge::height,
     "高→竖向，长→横向，宽→进深", "立放,横向"},
    {OrientationId::D, "D", BoxEdge::width, BoxEdge::height, BoxEdge::length,
     "长→竖向，宽→进深，高→横向", "卧放,正向"},
    {OrientationId::E, "E", BoxEdge::height, BoxEdge::length, BoxEdge::width,
     "宽→竖向，长→横向，高→进深", "侧放,横向"},
    {OrientationId::F, "F", BoxEdge::height, BoxEdge::width, BoxEdge::length,
     "长→竖向，宽→横向，高→进深", "卧放,横向"},
}};

constexpr const OrientationInfo& info(OrientationId o) { return rowOf(kOrientations, o); }
constexpr std::string_view memberName(OrientationId o) { return info(o).name; }
constexpr std::optional<OrientationId> orientationFromName(std::string_view name) {
  return memberByName(kOrientations, name);
}

// Upright: the vertical edge is the height (A and C).
constexpr bool isUpright(OrientationId o) { return info(o).vertical == BoxEdge::height; }
// Lengthwise: the depth edge is the length (A and B).
constexpr bool isLengthwise(OrientationId o) { return info(o).depth == BoxEdge::length; }

enum class FaceMark { any = 0, required = 1, forbidden = 2 };

struct FaceMarkInfo {
  FaceMark member;
  std::string_view name;
  int code;
  std::string_view label;
};

inline constexpr std::array<FaceMarkInfo, 3> kFaceMarks{{
    {FaceMark::any, "any", 0, "无要求"},
    {FaceMark::required, "required", 1, "必须"},
    {FaceMark::forbidden, "forbidden", 2, "禁止"},
}};

constexpr const FaceMarkInfo& info(FaceMark m) { return rowOf(kFaceMarks, m); }
constexpr std::optional<FaceMark> faceMarkFromCode(long long code) {
  for (const auto& row : kFaceMarks) {
    if (row.code == code) return row.member;
  }
  return std::nullopt;
}

}  // namespace boxvane
