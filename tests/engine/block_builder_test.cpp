// The uniform block: its size, orientations, layers, loading order, the
// partial block and the cases where there is none.

#include "engine/block_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/engine_limits.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine {
namespace {

using engine_test::BoxDims;
using engine_test::ContainerDims;
using engine_test::makeBox;
using engine_test::makeContainer;
using engine_test::onlyOrientations;
using engine_test::preset;
using O = OrientationId;

PackOptions options(PackOptions::Fields f = {}) { return PackOptions(f); }

void expectValidBlock(const std::vector<PlacedBox>& block, const ContainerSpec& container,
                      const PackOptions& opts, const BoxType& box) {
  const std::vector<BoxType> types{box};
  const auto problems = engine_test::validateLoad(ContainerLoad(container, block, {}), opts, types,
                                                  {.exactCounters = false});
  EXPECT_TRUE(problems.empty()) << problems.front();
}

struct SizeCase {
  const char* name;
  BoxType box;
  ContainerSpec container;
  PackOptions::Fields fields;
  std::int64_t wanted;
  std::map<OrientationId, int> expected;  // boxes per orientation; empty: no block
};

// 600 x 400 x 400 in a 20'GP (5898 x 2352 x 2393): upright lengthwise (A) rows
// hold 9 boxes and are 400 wide, upright crosswise (C) rows hold 14 and are
// 600 wide. Per layer 1 x A + 3 x C = 51 boxes in 2200 mm beats 5 x A (45) and
// 1 x C + 4 x A (50); five 400 mm layers fit.
std::vector<SizeCase> sizeCases() {
  const ContainerSpec gp20 = preset("iso_20gp");
  const BoxType ac = makeBox("ac", {600, 400, 400}, 10, 100, onlyOrientations({O::A, O::C}));
  const BoxType all = makeBox("all", {600, 400, 400});
  OrientationRule floorOnly;
  floorOnly.maxPlaceVert = 1;
  const BoxType flat =
      makeBox("flat", {600, 400, 400}, 10, 100, onlyOrientations({O::A, O::C}, floorOnly));
  const BoxType heavy =
      makeBox("heavy", {600, 400, 400}, 1000, 100, onlyOrientations({O::A, O::C}));
  const BoxType wide = makeBox("wide", {1000, 2400, 500}, 10, 100, onlyOrientations({O::A}));
  const ContainerSpec wideDoor =
      makeContainer({.length = 5000, .width = 2500, .height = 2000, .doorWidth = 2340});
  const BoxType proud = makeBox("proud", {600, 400, 400}, 10, 120, onlyOrientations({O::A, O::C}));
  return {
      {"mixed columns, five layers", ac, gp20, {}, 1000, {{O::A, 45}, {O::C, 210}}},
      // All six orientations: later orientations win the ties, so B and E
      // take the 400 mm layer and F the 600 mm layer (5 x 14 = 70); a 600
      // layer cannot rest on the 400 layer (its F rows overhang B's shorter
      // rows), so one 600 layer goes underneath four 400 layers: 70 + 204.
      {"all orientations", all, gp20, {}, 1000, {{O::B, 36}, {O::E, 168}, {O::F, 70}}},
      // The five-layer stack breaks the floor-only rule and is rebuilt with one.
      {"floor only rebuild", flat, gp20, {}, 1000, {{O::A, 9}, {O::C, 42}}},
      // 26 700 kg / 1000 kg: the payload holds 26 boxes.
      {"payload limit",
       heavy,
       makeContainer({.length = 5898, .width = 2352, .height = 2393, .payloadKg = 26700}),
       {},
       1000,
       {{O::A, 6}, {O::C, 20}}},
      {"payload unchecked",
       heavy,
       makeContainer({.length = 5898, .width = 2352, .height = 2393, .payloadKg = 26700}),
       {.enableWeightCheck = false},
       1000,
       {{O::A, 45}, {O::C, 210}}},
      {"too wide for the door", wide, wideDoor, {}, 100, {}},
      {"door unchecked", wide, wideDoor, {.enableDoorCheck = false}, 100, {{O::A, 20}}},
      // Stack class 120 on rules carrying 100: a single layer.
      {"stack class", proud, gp20, {}, 1000, {{O::A, 9}, {O::C, 42}}},
      {"stack class unchecked",
       proud,
       gp20,
       {.enableStackClassCheck = false},
       1000,
       {{O::A, 45}, {O::C, 210}}},
      {"nothing wanted", ac, gp20, {}, 0, {}},
      {"flat box", makeBox("zero", {600, 400, 0}), gp20, {}, 10, {}},
      {"container too long",
       ac,
       makeContainer({.length = 100001, .width = 2352, .height = 2393}),
       {},
       10,
       {}},
      {"empty container",
       ac,
       makeContainer({.length = 0, .width = 2352, .height = 2393}),
       {},
       10,
       {}},
      {"no orientation fits", makeBox("big", {3000, 3000, 3000}), gp20, {}, 10, {}},
  };
}

TEST(BlockBuilder, BlockSizeAndOrientations) {
  for (const auto& c : sizeCases()) {
    SCOPED_TRACE(c.name);
    const PackOptions opts = options(c.fields);
    const auto block = buildBlock(c.box, c.container, opts, c.wanted);
    EXPECT_EQ(engine_test::countByOrientation(block), c.expected);
    expectValidBlock(block, c.container, opts, c.box);
  }
}

TEST(BlockBuilder, FloorOnlyBlockStandsOnTheFloor) {
  OrientationRule floorOnly;
  floorOnly.maxPlaceVert = 1;
  const BoxType box =
      makeBox("flat", {600, 400, 400}, 10, 100, engine_test::everyOrientation(floorOnly));
  const auto block = buildBlock(box, preset("iso_20gp"), options(), 1000);
  ASSERT_FALSE(block.empty());
  for (const auto& b : block) {
    EXPECT_EQ(b.z(), 0);
    EXPECT_EQ(b.stackLevel(), 0);
  }
}

// Loading order of the A/C block: the A column at y = 0 goes first, all five
// layers of it from the far end, then each C column likewise.
TEST(BlockBuilder, LoadingOrderTakesColumnsOneAtATime) {
  const BoxType box = makeBox("ac", {600, 400, 400}, 10, 100, onlyOrientations({O::A, O::C}));
  const auto block = buildBlock(box, preset("iso_20gp"), options(), 1000);
  ASSERT_EQ(block.size(), 255u);
  struct Expected {
    int sequence;
    double x, y, z;
    OrientationId orientation;
    int stackLevel, deepIndex, horzIndex;
  };
  const Expected expected[] = {
      {1, 0, 0, 0, O::A, 0, 0, 0},      {9, 4800, 0, 0, O::A, 0, 8, 0},
      {10, 0, 0, 400, O::A, 1, 0, 0},   {45, 4800, 0, 1600, O::A, 4, 8, 0},
      {46, 0, 400, 0, O::C, 0, 0, 0},   {60, 0, 400, 400, O::C, 1, 0, 0},
      {116, 0, 1000, 0, O::C, 0, 0, 1}, {255, 5200, 1600, 1600, O::C, 4, 13, 2},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.sequence);
    const PlacedBox& b = block[e.sequence - 1];
    EXPECT_EQ(b.sequence(), e.sequence);
    EXPECT_EQ(b.x(), e.x);
    EXPECT_EQ(b.y(), e.y);
    EXPECT_EQ(b.z(), e.z);
    EXPECT_EQ(b.orientation(), e.orientation);
    EXPECT_EQ(b.stackLevel(), e.stackLevel);
    EXPECT_EQ(b.deepIndex(), e.deepIndex);
    EXPECT_EQ(b.horzIndex(), e.horzIndex);
  }
  EXPECT_EQ(block[0].dx(), 600);
  EXPECT_EQ(block[0].dy(), 400);
  EXPECT_EQ(block[45].dx(), 400);
  EXPECT_EQ(block[45].dy(), 600);
}

// A cube of 500 in 2500 x 2000 x 2000: 5 per row, 4 columns, 20 per layer,
// 4 layers. Wanted 5: two layers (40 places), the 5 nearest the far end by
// x, then y, then z.
TEST(BlockBuilder, PartialBlockKeepsTheFrontmostPlaces) {
  const BoxType cube = makeBox("cube", {500, 500, 500});
  const ContainerSpec container = makeContainer({.length = 2500, .width = 2000, .height = 2000});
  const auto block = buildBlock(cube, container, options(), 5);
  struct Place {
    double x, y, z;
  };
  const Place expected[] = {{0, 0, 0}, {0, 0, 500}, {0, 500, 0}, {0, 500, 500}, {0, 1000, 0}};
  ASSERT_EQ(block.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(block[i].sequence(), i + 1);
    EXPECT_EQ(block[i].x(), expected[i].x);
    EXPECT_EQ(block[i].y(), expected[i].y);
    EXPECT_EQ(block[i].z(), expected[i].z);
    // All orientations of a cube tie; the last one takes the columns.
    EXPECT_EQ(block[i].orientation(), O::F);
  }
  EXPECT_EQ(buildBlock(cube, container, options(), 80).size(), 80u);
  EXPECT_EQ(buildBlock(cube, container, options(), 500).size(), 80u);
}

// Clearance is added on both sides and the block works in whole millimetres.
TEST(BlockBuilder, ClearanceWidensEveryCell) {
  const BoxType box = makeBox("ac", {600, 400, 400}, 10, 100, onlyOrientations({O::A}));
  const auto block = buildBlock(box, makeContainer({.length = 1220, .width = 410, .height = 410}),
                                options({.marginMm = 5}), 10);
  ASSERT_EQ(block.size(), 2u);
  EXPECT_EQ(block[1].x(), 610);
  EXPECT_EQ(block[1].dx(), 610);
  EXPECT_EQ(block[1].dy(), 410);
  EXPECT_EQ(block[1].dz(), 410);
}

struct CapacityCase {
  const char* name;
  std::int64_t wanted;
  std::int64_t expectedBoxes;  // -1: the computation fails
};

// 10 mm cubes in a 40'HQ: some 76 million places. Only what is wanted is
// laid out, and more than the limit fails before any cell is made.
TEST(BlockBuilder, PlacedLimitOfOneComputation) {
  const BoxType cube = makeBox("tiny", {10, 10, 10}, 0);
  const ContainerSpec hq = preset("iso_40hq");
  const CapacityCase cases[] = {
      {"a few", 10, 10},
      {"at the limit", kMaxPlacedBoxes, kMaxPlacedBoxes},
      {"one past the limit", kMaxPlacedBoxes + 1, -1},
      {"tens of millions", 9999999, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.expectedBoxes < 0) {
      EXPECT_THROW(buildBlock(cube, hq, options(), c.wanted), CapacityError);
    } else {
      EXPECT_EQ(buildBlock(cube, hq, options(), c.wanted).size(),
                static_cast<std::size_t>(c.expectedBoxes));
    }
  }
  try {
    buildBlock(cube, hq, options(), 9999999);
    ADD_FAILURE() << "no CapacityError";
  } catch (const CapacityError& e) {
    EXPECT_STREQ(e.what(), "单次计算最多摆放 200000 件货物，请减少数量或使用更大的货物尺寸");
  }
}

TEST(BlockBuilder, SmallBlockUnderTheLimitIsLaidOut) {
  const BoxType box = makeBox("b", {600, 400, 400});
  EXPECT_NO_THROW(buildBlock(box, preset("iso_20gp"), options(), 9999999, 274));
  EXPECT_THROW(buildBlock(box, preset("iso_20gp"), options(), 9999999, 273), CapacityError);
}

}  // namespace
}  // namespace boxvane::engine
