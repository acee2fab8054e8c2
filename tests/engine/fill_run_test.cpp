// One fill run: the single-type shortcut, the dominant block, the skip rule,
// the unplaced cargo and the load score.

#include "engine/fill_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/block_builder.h"
#include "engine/engine_limits.h"
#include "engine/fill_steps.h"
#include "engine/unit_order.h"
#include "engine/load_score.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine {
namespace {

using engine_test::typesOf;
using engine_test::makeBox;
using engine_test::makeContainer;
using engine_test::preset;

// Checks a load against the rules of the plan validator, which gets the box types from the same
// items the fill was given. Problems are reported as a non-fatal failure, so the calling test goes
// on.
void expectValid(const ContainerLoad& load, const PackOptions& options,
                 const std::vector<PlanItem>& items) {
  const auto problems =
      engine_test::validateLoad(load, options, typesOf(items), {.exactCounters = false});
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// Box ids in the order the load holds its placed boxes, repeats kept, so a test can compare the
// loading order and not just the counts.
std::vector<std::string> idsOf(const ContainerLoad& load) {
  std::vector<std::string> ids;
  for (const auto& b : load.placed()) ids.push_back(b.boxId());
  return ids;
}

// With one item whose whole quantity fits, the load must equal what buildBlock gives for the same
// box, container and options, box by box and in the same order.
TEST(FillRun, SingleItemThatFitsIsExactlyItsBlock) {
  const BoxType box = makeBox("ten", {600, 400, 400});
  const std::vector<PlanItem> items{PlanItem(box, 10)};
  const ContainerSpec gp20 = preset("iso_20gp");
  const ContainerLoad load = fillContainer(gp20, items, PackOptions());
  EXPECT_EQ(load.placed(), buildBlock(box, gp20, PackOptions(), 10));
  // Fatal on a mismatch, because the loop below indexes ten entries. Sequence numbers start at 1,
  // not 0.
  ASSERT_EQ(load.placed().size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(load.placed()[i].sequence(), i + 1);
  EXPECT_TRUE(load.unplaced().empty());
  expectValid(load, PackOptions(), items);
}

// A (3 boxes) is larger and sorts first, but B (5 boxes) dominates: B's
// block is laid first, then A's units one by one.
TEST(FillRun, DominantTypeIsLaidFirst) {
  // One A is larger than one B (0.125 against 0.096 cubic metres), but B leads in count, 5 to 3,
  // and in total volume, 0.48 to 0.375.
  const std::vector<PlanItem> items{PlanItem(makeBox("A", {500, 500, 500}), 3),
                                    PlanItem(makeBox("B", {600, 400, 400}), 5)};
  const ContainerLoad load = fillContainer(preset("iso_20gp"), items, PackOptions());
  EXPECT_EQ(idsOf(load), (std::vector<std::string>{"B", "B", "B", "B", "B", "A", "A", "A"}));
  EXPECT_TRUE(load.unplaced().empty());
  expectValid(load, PackOptions(), items);
  FillSwitches noBlock;
  // With the block switched off the same cargo comes out A first, which shows that the B-first
  // order above comes from the block and not from the sorting.
  noBlock.block = false;
  EXPECT_EQ(idsOf(fillContainer(preset("iso_20gp"), items, PackOptions(), noBlock)),
            (std::vector<std::string>{"A", "A", "A", "B", "B", "B", "B", "B"}));
}

// Four ids with one unit apiece, all of the same size: no type dominates, so the load must be the
// same whether the block is switched on or off.
TEST(FillRun, FourSinglesHaveNoBlock) {
  std::vector<PlanItem> items;
  for (const char* id : {"p", "q", "r", "s"}) items.emplace_back(makeBox(id, {800, 600, 500}), 1);
  const ContainerSpec gp20 = preset("iso_20gp");
  FillSwitches noBlock;
  noBlock.block = false;
  const ContainerLoad load = fillContainer(gp20, items, PackOptions());
  EXPECT_EQ(load, fillContainer(gp20, items, PackOptions(), noBlock));
  EXPECT_EQ(load.placed().size(), 4u);
}

// X (big) does not fit; the next X unit, a small one, is put aside untried;
// Y is tried and placed; the X unit after Y is tried again and fits.
TEST(FillRun, SkipRuleAfterAFailure) {
  // Both boxes carry the id X though their sizes differ and they sit in separate items, so the
  // skip after a failure cannot rest on the item index or the dimensions.
  const BoxType xBig = makeBox("X", {3000, 3000, 3000});
  const BoxType xSmall = makeBox("X", {500, 500, 500});
  const BoxType y = makeBox("Y", {400, 400, 400});
  const std::vector<PlanItem> items{PlanItem(xBig, 1), PlanItem(xSmall, 1), PlanItem(y, 1),
                                    PlanItem(xSmall, 1)};
  PackOptions::Fields f;
  // The case depends on the units being met as listed: big X, small X, Y, small X. Another order
  // could put a small X ahead of the failure.
  f.loadPriority = LoadPriority::inputOrder;
  const PackOptions options(f);
  const ContainerSpec container = makeContainer({.length = 2000, .width = 2000, .height = 2000});
  // The fill itself skips the small X after the big one failed ...
  ContainerPackState state(container, options);
  const UnitList aside = placeUnits(state, expandUnits(items, options), items);
  // Placed are Y and the last small X; aside are the big X, which failed, and the small X right
  // after it.
  EXPECT_EQ(state.placedCount(), 2u);
  EXPECT_EQ(aside.size(), 2);
  // ... and the gap-filling pass after it finds the skipped box its place.
  const ContainerLoad load = fillContainer(container, items, options);
  // The skipped X comes last, since the gap pass runs after the fill. What remains is the big X,
  // whose 3000 mm edges exceed the 2000 mm container whichever way it is turned.
  EXPECT_EQ(idsOf(load), (std::vector<std::string>{"Y", "X", "X"}));
  ASSERT_EQ(load.unplaced().size(), 1u);
  EXPECT_EQ(load.unplaced()[0],
            UnplacedEntry("X", xBig.name(), 1, 1, std::string(kReasonTooLarge)));
}

// A job with the number of boxes it must place and the leftovers it must report. The leftovers are
// compared as a list, so their order counts too.
struct LeftoverCase {
  const char* name;
  std::vector<PlanItem> items;
  ContainerSpec container;
  std::size_t placed;
  std::vector<UnplacedEntry> unplaced;
};

TEST(FillRun, UnplacedCargoWithRequestedRemainderAndReason) {
  const ContainerSpec cube2m = makeContainer({.length = 2000, .width = 2000, .height = 2000});
  const BoxType metre = makeBox("m", {1000, 1000, 1000});
  // Its 2500 mm edge is longer than the 2000 mm cube, so turning does not help. The next box is
  // small enough, but all its orientations are forbidden, which must give a different reason.
  const BoxType huge = makeBox("huge", {2500, 500, 500});
  const BoxType banned = makeBox("banned", {100, 100, 100}, 10, 100, engine_test::allRules(false));
  const BoxType heavy = makeBox("heavy", {600, 400, 400}, 1000);
  // All 100 heavy boxes take up 9.6 of about 33 cubic metres, so it is the weight that stops the
  // load at 26, leaving 74.
  const ContainerSpec payload =
      makeContainer({.length = 5898, .width = 2352, .height = 2393, .payloadKg = 26700});
  const std::string noRoom(kReasonNoRoom);
  const LeftoverCase cases[] = {
      {"8 of 30 fit",
       {PlanItem(metre, 30)},
       cube2m,
       8,
       {UnplacedEntry("m", metre.name(), 30, 22, noRoom)}},
      {"requested is the first line's quantity",
       {PlanItem(metre, 6), PlanItem(metre, 4)},
       cube2m,
       8,
       {UnplacedEntry("m", metre.name(), 6, 2, noRoom)}},
      {"three reasons",
       {PlanItem(metre, 9), PlanItem(huge, 2), PlanItem(banned, 3)},
       cube2m,
       8,
       {UnplacedEntry("m", metre.name(), 9, 1, noRoom),
        UnplacedEntry("huge", huge.name(), 2, 2, std::string(kReasonTooLarge)),
        UnplacedEntry("banned", banned.name(), 3, 3, std::string(kReasonNoOrientation))}},
      // 26 700 kg carries 26 boxes of 1000 kg; the reason ignores the payload.
      {"payload",
       {PlanItem(heavy, 100)},
       payload,
       26,
       {UnplacedEntry("heavy", heavy.name(), 100, 74, noRoom)}},
      {"nothing to load", {PlanItem(metre, 0)}, cube2m, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ContainerLoad load = fillContainer(c.container, c.items, PackOptions());
    EXPECT_EQ(load.placed().size(), c.placed);
    EXPECT_EQ(load.unplaced(), c.unplaced);
    expectValid(load, PackOptions(), c.items);
  }
}

// The boxes weigh nothing, so space sets the limit. However few are placed, placed and left over
// must still add up to the quantity requested.
TEST(FillRun, HugeQuantitiesStayCheap) {
  const BoxType box = makeBox("many", {600, 400, 400}, 0);
  const std::vector<PlanItem> items{PlanItem(box, 9999999)};
  const ContainerLoad load = fillContainer(preset("iso_20gp"), items, PackOptions());
  ASSERT_EQ(load.unplaced().size(), 1u);
  EXPECT_EQ(load.unplaced()[0].requested(), 9999999);
  EXPECT_EQ(load.unplaced()[0].remainder() + static_cast<int>(load.placed().size()), 9999999);
}

// The cargo is about 10 cubic metres and weightless, far less than the container holds, so it is
// the count of placed boxes that goes over the limit. That ends in an exception, not in a load
// with leftovers.
TEST(FillRun, TooManyPlacedBoxesFailTheComputation) {
  const std::vector<PlanItem> items{PlanItem(makeBox("tiny", {10, 10, 10}, 0), 9999999)};
  EXPECT_THROW(fillContainer(preset("iso_40hq"), items, PackOptions()), CapacityError);
}

// The expected score is written as its parts: minus 1,000,000 per box, 1000 per rounded percent
// left empty, and up to 999 for the depth reached. A lower score is better, and the smaller parts
// together stay below 1,000,000, so they cannot outweigh one box more.
struct ScoreCase {
  const char* name;
  ContainerSpec container;
  std::vector<PlacedBox> placed;
  std::int64_t score;
};

// Sets the position along the length and the three extents; the other fields keep their defaults.
PlacedBox boxAt(double x, double dx, double dy, double dz) {
  PlacedBox::Fields f;
  f.x = x;
  f.dx = dx;
  f.dy = dy;
  f.dz = dz;
  return PlacedBox(f);
}

TEST(LoadScore, MoreBoxesThenFullerThenNearerTheFarEnd) {
  const ContainerSpec cube2m = makeContainer({.length = 2000, .width = 2000, .height = 2000});
  // The box at x = 1000 ends at 2000, the full length, so its depth part is the whole 999. In the
  // container without volume the fill counts as 0 % and the depth as 0, leaving 100,000 beside the
  // box's own part.
  const ScoreCase cases[] = {
      {"empty", cube2m, {}, 100000},
      // 12.5 % full: round(87.5) = 88; depth 1000 / 2000 * 999 = 499.5 -> 500.
      {"one metre cube", cube2m, {boxAt(0, 1000, 1000, 1000)}, -1000000 + 88000 + 500},
      {"reaching the door", cube2m, {boxAt(1000, 1000, 1000, 1000)}, -1000000 + 88000 + 999},
      {"no volume",
       makeContainer({.length = 0, .width = 0, .height = 0}),
       {boxAt(0, 1, 1, 1)},
       -1000000 + 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(loadScore(ContainerLoad(c.container, c.placed, {})), c.score);
  }
}

}  // namespace
}  // namespace boxvane::engine
