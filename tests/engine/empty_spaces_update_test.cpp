// The empty room kept up to date box by box: after every box carved in, its
// spaces and the front of their sizes are what a room made afresh from the
// same boxes holds. Loads come from the fill itself (boxes side by side and
// stacked, so floors gain carriers) and from hand-made cases where a box
// takes the only space that covered others.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/empty_spaces.h"
#include "engine/fill_steps.h"
#include "engine/placement.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::makeBox;
using engine_test::makeContainer;

// Carves `boxes` one by one into the empty container's room; after each,
// checks the room against one made afresh from the boxes so far.
void expectKeptAsAfresh(const ContainerSpec& container, const std::vector<Cuboid>& boxes,
                        double shortestEdge, double supportRatio, const std::string& what) {
  EmptySpaces kept(container, {}, shortestEdge, supportRatio);
  std::vector<GeometryBox> sofar;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    kept.carve(boxes[i]);
    GeometryBox g;
    g.space = boxes[i];
    sofar.push_back(g);
    const EmptySpaces afresh(container, sofar, shortestEdge, supportRatio);
    ASSERT_EQ(kept.size(), afresh.size()) << what << " after box " << i;
    ASSERT_EQ(kept.front(), kept.frontFromScratch()) << what << " after box " << i;
    ASSERT_EQ(kept.front(), afresh.front()) << what << " after box " << i;
  }
}

TEST(EmptySpacesUpdate, KeptFrontEqualsAfreshOnHandMadeCases) {
  struct Case {
    std::string what;
    std::vector<Cuboid> boxes;
    double supportRatio;
  };
  // 1000 x 600 x 500.
  const std::vector<Case> cases{
      // The whole room is the only space, then a corner box splits it: the
      // front loses the room and takes its three pieces.
      {"corner box", {{0, 0, 0, 200, 200, 200}}, 0},
      // A box in the middle splits every piece again; the longest piece is
      // taken by a box along its whole length, so what it covered comes
      // back from the other spaces.
      {"middle then along",
       {{400, 200, 0, 200, 200, 200}, {0, 0, 0, 1000, 200, 100}, {0, 400, 0, 1000, 200, 100}},
       0},
      // Floors that gain carriers: a shelf, then boxes beside it at the same
      // height widen what the space above can carry.
      {"carriers join",
       {{0, 0, 0, 300, 300, 300}, {300, 0, 0, 300, 300, 300}, {0, 300, 0, 300, 300, 300},
        {600, 0, 0, 400, 600, 300}},
       0.6},
      // Equal spaces from two boxes: the front keeps the size once.
      {"equal spaces", {{0, 0, 0, 1000, 100, 500}, {0, 500, 0, 1000, 100, 500}}, 0},
      // A box on top of another: the space above it shrinks, the floor
      // beside stays on the container's.
      {"stack", {{0, 0, 0, 500, 600, 250}, {0, 0, 250, 250, 600, 250}}, 1.0},
  };
  const ContainerSpec container = makeContainer({1000, 600, 500});
  for (const Case& c : cases) {
    expectKeptAsAfresh(container, c.boxes, 50, c.supportRatio, c.what);
  }
}

// Loads the fill makes, carved in in the order stored, with the shortest
// edge asked for now small (every space kept) and now large (thin pieces
// dropped).
TEST(EmptySpacesUpdate, KeptFrontEqualsAfreshOnFilledLoads) {
  engine_test::Random random(20261221);
  for (int job = 0; job < 16; ++job) {
    PackOptions::Fields f;
    f.placementPolicy = random.pick(
        {PlacementPolicy::backFirst, PlacementPolicy::bottomBackLeft, PlacementPolicy::tightest});
    f.enableSupportCheck = random.chance(75);
    f.minSupportRatio = random.pick({0.6, 1.0, 0.3});
    const PackOptions opts(f);
    const ContainerSpec container =
        makeContainer({double(random.between(8, 16) * 100), double(random.between(6, 10) * 100),
                       double(random.between(6, 10) * 100)});
    std::vector<PlanItem> items;
    for (int i = 0; i < 40; ++i) {
      const engine_test::BoxDims dims{double(random.between(10, 40) * 10 + random.between(0, 9)),
                                      double(random.between(10, 40) * 10),
                                      double(random.between(10, 30) * 10)};
      items.emplace_back(makeBox("t" + std::to_string(i), dims));
    }
    ContainerPackState state(container, opts);
    UnitList units;
    for (std::size_t i = 0; i < items.size(); ++i) units.append(i, 0);
    placeUnits(state, units, items);
    std::vector<Cuboid> boxes;
    for (const GeometryBox& g : state.geometry().boxes()) boxes.push_back(g.space);
    ASSERT_GT(boxes.size(), 5u) << "job " << job;
    const double ratio = opts.enableSupportCheck() ? opts.minSupportRatio() : 0;
    const double shortest = random.pick({10.0, 100.0, 250.0});
    expectKeptAsAfresh(container, boxes, shortest, ratio,
                       "job " + std::to_string(job) + " shortest " + std::to_string(shortest));
  }
}

}  // namespace
}  // namespace boxvane::engine
