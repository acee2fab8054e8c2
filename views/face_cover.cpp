#include "views/face_cover.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "model/rounding.h"
#include "views/load_scene.h"

namespace boxvane::views {
namespace {

// Planes are matched to the micrometre; a near miss only costs a paint.
constexpr double kPlaneUnitsPerMm = 1000;
// Spans must reach the face's edges to within this (mm).
constexpr double kSpanSlackMm = 1e-3;

using PlaneIndex = std::unordered_map<std::int64_t, std::vector<int>>;

std::int64_t planeKey(double mm) { return nearestWhole(mm * kPlaneUnitsPerMm); }

struct Span {
  double low, high;
};

bool spans(Span outer, Span inner) {
  return outer.low <= inner.low + kSpanSlackMm && outer.high >= inner.high - kSpanSlackMm;
}

// The face of a box on one side: its plane and its spans along the two axes
// the face lies in.
struct FaceQuery {
  double plane;
  Span first, second;
};

FaceQuery queryOf(const SceneBox& b, BoxSide side) {
  const Span x{b.lowX, b.highX}, y{b.lowY, b.highY}, z{b.lowZ, b.highZ};
  switch (side) {
    case BoxSide::yLow: return {b.lowY, x, z};
    case BoxSide::yHigh: return {b.highY, x, z};
    case BoxSide::xHigh: return {b.highX, y, z};
    case BoxSide::xLow: return {b.lowX, y, z};
    case BoxSide::zHigh: return {b.highZ, x, y};
  }
  return {};
}

}  // namespace

std::vector<std::array<int, kPaintedSides>> findFaceCovers(const std::vector<SceneBox>& boxes) {
  // A face at a box's high side is covered by boxes starting at that plane,
  // and the other way round.
  PlaneIndex lowX, highX, lowY, highY, lowZ;
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
    const SceneBox& b = boxes[i];
    lowX[planeKey(b.lowX)].push_back(i);
    highX[planeKey(b.highX)].push_back(i);
    lowY[planeKey(b.lowY)].push_back(i);
    highY[planeKey(b.highY)].push_back(i);
    lowZ[planeKey(b.lowZ)].push_back(i);
  }
  struct SideRule {
    BoxSide side;
    const PlaneIndex* touching;
  };
  const SideRule rules[kPaintedSides] = {{BoxSide::yLow, &highY},
                                         {BoxSide::yHigh, &lowY},
                                         {BoxSide::xHigh, &lowX},
                                         {BoxSide::xLow, &highX},
                                         {BoxSide::zHigh, &lowZ}};

  std::vector<std::array<int, kPaintedSides>> covers(boxes.size());
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
    for (int s = 0; s < kPaintedSides; ++s) {
      covers[i][s] = -1;
      const FaceQuery face = queryOf(boxes[i], rules[s].side);
      const auto found = rules[s].touching->find(planeKey(face.plane));
      if (found == rules[s].touching->end()) continue;
      for (int j : found->second) {
        if (j == i) continue;
        // The candidate's spans along the axes the face lies in.
        const FaceQuery other = queryOf(boxes[j], rules[s].side);
        if (spans(other.first, face.first) && spans(other.second, face.second)) {
          covers[i][s] = j;
          break;
        }
      }
    }
  }
  return covers;
}

}  // namespace boxvane::views
