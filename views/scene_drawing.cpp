/*
 * Works out one frame of the 3D view as a list of faces in painting order. drawScene builds the
 * projection, then keptBoxes drops filtered boxes and sorts the rest far to near, typeShades
 * colours their types in that order, and the main loop emits the faces that are turned to the
 * viewer and not covered. Nearer boxes come later in the list, so a painter must keep its order.
 * Ranked entries point into scene.boxes(), and positions in that vector are the box indexes used
 * by faceCovers() and rankOf.
 */
#include "views/scene_drawing.h"

#include <algorithm>

#include "views/cargo_colours.h"

namespace boxvane::views {
namespace {

struct Shades {
  Argb top, sideX, sideY;
};

Shades shadesOf(Argb base) {
  return {shade(base, kTopShade), shade(base, kSideXShade), shade(base, kSideYShade)};
}

// The four corners go round the face's outline, so they can be filled as a quad as they stand.
// shade picks the member of Shades to fill with.
struct FaceRule {
  BoxSide side;
  std::array<int, 4> corners;  // indices into P0..P7
  Axis axis;
  int sign;
  Argb Shades::*shade;
};

// Painting order of the faces of one box; the bottom is never seen.
constexpr std::array<FaceRule, 5> kFaceRules{{
    {BoxSide::yLow, {0, 1, 5, 4}, Axis::y, -1, &Shades::sideY},
    {BoxSide::yHigh, {3, 2, 6, 7}, Axis::y, +1, &Shades::sideY},
    {BoxSide::xHigh, {1, 2, 6, 5}, Axis::x, +1, &Shades::sideX},
    {BoxSide::xLow, {0, 3, 7, 4}, Axis::x, -1, &Shades::sideX},
    {BoxSide::zHigh, {4, 5, 6, 7}, Axis::z, +1, &Shades::top},
}};

struct Ranked {
  double key;
  const SceneBox* box;
};

// Filters, then sorts by the depth of each box's centre. A set of visible sequences drops boxes
// only together with hideOthers; without it the others stay and are drawn greyed.
std::vector<Ranked> keptBoxes(const LoadScene& scene, const SceneInputs& in, double cosYaw,
                              double sinYaw) {
  const SequenceSet* visible = in.visibleSequences.get();
  std::vector<Ranked> kept;
  kept.reserve(scene.boxes().size());
  for (const SceneBox& box : scene.boxes()) {
    // With a limit of 1200 mm a top at 1200.005 stays and one at 1200.02 goes.
    if (in.heightLimitMm && box.topMm > *in.heightLimitMm + kHeightLimitToleranceMm) continue;
    if (visible && in.hideOthers && visible->count(box.sequence) == 0) continue;
    const double key = depthKey((box.lowX + box.highX) / 2, (box.lowY + box.highY) / 2,
                                (box.lowZ + box.highZ) / 2, cosYaw, sinYaw);
    kept.push_back({key, &box});
  }
  std::sort(kept.begin(), kept.end(),
            [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
  return kept;
}

// Display colour per type index, from the types in order of first appearance
// in the drawing order.
std::vector<Shades> typeShades(const LoadScene& scene, const std::vector<Ranked>& kept) {
  const std::size_t typeCount = scene.typeIds().size();
  std::vector<int> firstSeen;
  std::vector<Argb> ownColours;
  std::vector<bool> seen(typeCount, false);
  for (const Ranked& r : kept) {
    if (seen[r.box->typeIndex]) continue;
    seen[r.box->typeIndex] = true;
    firstSeen.push_back(r.box->typeIndex);
    ownColours.push_back(r.box->colorValue);
  }
  const std::vector<Argb> assigned = assignCargoColours(ownColours);
  // Types without a kept box keep a default entry, which is never read because only kept boxes are
  // looked up.
  std::vector<Shades> shades(typeCount);
  for (std::size_t i = 0; i < firstSeen.size(); ++i) shades[firstSeen[i]] = shadesOf(assigned[i]);
  return shades;
}

}  // namespace

bool sameSequences(const std::shared_ptr<const SequenceSet>& a,
                   const std::shared_ptr<const SequenceSet>& b) {
  if (a == b) return true;
  // Null stands for all boxes, so it differs from an empty set.
  if (!a || !b) return false;
  return *a == *b;
}

SceneDrawing drawScene(const LoadScene& scene, const SceneInputs& in, double width,
                       double height) {
  SceneDrawing out;
  out.colours = sceneColours(in.darkTheme);
  // The colours are set before this return because the empty text needs them too.
  if (scene.isEmpty()) return out;
  out.empty = false;

  const double l = scene.lengthMm(), w = scene.widthMm(), h = scene.heightMm();
  const ViewProjection proj(l, w, h, in.yaw, fitScale(l, w, h, width, height) * in.zoom,
                            {width / 2 + in.pan.x, height / 2 + in.pan.y});
  const double cosYaw = proj.cosYaw(), sinYaw = proj.sinYaw();

  // Same corner numbering as for the boxes below: 6, for example, is (l, w, h).
  for (int i = 0; i < 8; ++i) {
    const double x = (i == 1 || i == 2 || i == 5 || i == 6) ? l : 0;
    const double y = (i == 2 || i == 3 || i == 6 || i == 7) ? w : 0;
    out.containerCorners[i] = proj.projectPoint(x, y, i >= 4 ? h : 0);
  }
  out.doorAnchor = proj.projectPoint(l, w / 2, h);

  // In a parallel projection a side faces the viewer for all boxes or for none, so this is settled
  // once.
  std::array<bool, kFaceRules.size()> faceShown{};
  for (std::size_t f = 0; f < kFaceRules.size(); ++f) {
    faceShown[f] = isFaceVisible(kFaceRules[f].axis, kFaceRules[f].sign, cosYaw, sinYaw);
  }

  const std::vector<Ranked> kept = keptBoxes(scene, in, cosYaw, sinYaw);
  const std::vector<Shades> shades = typeShades(scene, kept);
  const Shades greyed = shadesOf(out.colours.greyedBox);
  const SequenceSet* visible = in.visibleSequences.get();
  const auto inSetOf = [visible](const SceneBox& box) {
    return !visible || visible->count(box.sequence) > 0;
  };

  // Drawing position of each kept box, -1 for boxes not drawn.
  const SceneBox* first = scene.boxes().data();
  std::vector<int> rankOf(scene.boxes().size(), -1);
  for (std::size_t k = 0; k < kept.size(); ++k) rankOf[kept[k].box - first] = static_cast<int>(k);
  // A face is left out when a box painted later lies flush on it: that box
  // paints over all of it. Only with the same edges, so no stroke shows
  // differently along the shared outline.
  const auto hidden = [&](int boxIndex, BoxSide side, bool inSet) {
    const int cover = scene.faceCovers()[boxIndex][static_cast<int>(side)];
    // A cover that was filtered out has rank -1, so it never hides anything. With box rank 4 and
    // cover rank 7 the face is dropped if both boxes are in the set or both are outside it.
    return cover >= 0 && rankOf[cover] > rankOf[boxIndex] &&
           inSetOf(scene.boxes()[cover]) == inSet;
  };

  // At most three faces per box: one of the x pair, one of the y pair and the top.
  out.faces.reserve(kept.size() * 3);
  for (const Ranked& r : kept) {
    const SceneBox& b = *r.box;
    const int boxIndex = static_cast<int>(r.box - first);
    const std::array<Point2, 8> p{
        proj.projectCentred(b.lowX, b.lowY, b.lowZ),
        proj.projectCentred(b.highX, b.lowY, b.lowZ),
        proj.projectCentred(b.highX, b.highY, b.lowZ),
        proj.projectCentred(b.lowX, b.highY, b.lowZ),
        proj.projectCentred(b.lowX, b.lowY, b.highZ),
        proj.projectCentred(b.highX, b.lowY, b.highZ),
        proj.projectCentred(b.highX, b.highY, b.highZ),
        proj.projectCentred(b.lowX, b.highY, b.highZ),
    };
    const bool inSet = inSetOf(b);
    const Shades& boxShades = inSet ? shades[b.typeIndex] : greyed;
    // With no set given, all boxes count as in it but keep thin edges.
    const EdgeStyle edge = inSet && visible ? EdgeStyle::highlighted : EdgeStyle::thin;
    for (std::size_t f = 0; f < kFaceRules.size(); ++f) {
      if (!faceShown[f]) continue;
      const FaceRule& rule = kFaceRules[f];
      if (hidden(boxIndex, rule.side, inSet)) continue;
      out.faces.push_back(DrawnFace{
          BoxFace{{p[rule.corners[0]], p[rule.corners[1]], p[rule.corners[2]],
                   p[rule.corners[3]]},
                  boxShades.*rule.shade, rule.axis, rule.sign},
          edge, b.sequence});
    }
  }
  return out;
}

}  // namespace boxvane::views
