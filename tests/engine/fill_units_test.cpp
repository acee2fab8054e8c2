// Expanding cargo lines into units, their order, and the choice of the block
// type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fill_steps.h"
#include "engine/unit_list.h"
#include "engine/unit_order.h"
#include "tests/engine/fill_test_support.h"

namespace boxvane::engine {
namespace {

using engine_test::makeBox;

// Item order of the units, one entry per unit.
std::vector<std::size_t> unitItems(const UnitList& units) {
  std::vector<std::size_t> order;
  // Writes each run out unit by unit, so a run of item 0 with count 2 becomes 0, 0. The expected
  // vectors can then show order and quantity together, without seqs.
  for (const auto& run : units.runs()) order.insert(order.end(), run.count, run.item);
  return order;
}

// Three lines whose keys disagree: "long" is longest and tallest, "flat" has
// the largest face, "heavy" is heaviest, "cube" the largest single volume.
std::vector<PlanItem> mixedItems() {
  // The arguments after the box are the quantity and the priority. Only "long" has two units,
  // which is what lets its total volume overtake the single "cube" when volumes are grouped.
  return {
      PlanItem(makeBox("long", {2000, 100, 900}, 5), 2, 0),
      PlanItem(makeBox("flat", {1200, 1000, 100}, 8), 1, 3),
      PlanItem(makeBox("heavy", {300, 300, 300}, 90), 1, 1),
      PlanItem(makeBox("cube", {700, 700, 700}, 20), 1, 0),
  };
}

struct OrderCase {
  const char* name;
  SortStrategy strategy;
  LoadPriority priority;
  // Item indexes into mixedItems(), one per unit, so 0 appears twice in each case.
  std::vector<std::size_t> expected;
};

// Base area goes by the largest face whichever way the box is listed: long 2000 x 900 = 1.8e6,
// flat 1.2e6, cube 4.9e5, heavy 9e4. Under custom the higher priority goes first, flat (3) then
// heavy (1); cube and long tie at 0, so the strategy decides and the larger single volume puts
// cube ahead. heavyFirst and inputOrder leave volumeDesc without effect, and priorityThenVolume
// under maxUtilization gives the plain volume order.
TEST(UnitOrder, StrategiesAndPriorities) {
  // Volumes: long 1.8e8 each (3.6e8 total), flat 1.2e8, heavy 2.7e7, cube 3.43e8.
  const OrderCase cases[] = {
      {"volume", SortStrategy::volumeDesc, LoadPriority::maxUtilization, {3, 0, 0, 1, 2}},
      {"grouped volume",
       SortStrategy::groupedVolume,
       LoadPriority::maxUtilization,
       {0, 0, 3, 1, 2}},
      {"base area", SortStrategy::baseAreaDesc, LoadPriority::maxUtilization, {0, 0, 1, 3, 2}},
      {"longest edge",
       SortStrategy::longestEdgeDesc,
       LoadPriority::maxUtilization,
       {0, 0, 1, 3, 2}},
      {"height", SortStrategy::heightDesc, LoadPriority::maxUtilization, {0, 0, 3, 2, 1}},
      {"weight", SortStrategy::weightDesc, LoadPriority::maxUtilization, {2, 3, 1, 0, 0}},
      {"priority then volume",
       SortStrategy::priorityThenVolume,
       LoadPriority::maxUtilization,
       {3, 0, 0, 1, 2}},
      {"heavy first overrides the strategy",
       SortStrategy::volumeDesc,
       LoadPriority::heavyFirst,
       {2, 3, 1, 0, 0}},
      {"input order", SortStrategy::volumeDesc, LoadPriority::inputOrder, {0, 0, 1, 2, 3}},
      {"custom: priority, then strategy",
       SortStrategy::volumeDesc,
       LoadPriority::custom,
       {1, 2, 3, 0, 0}},
  };
  const auto items = mixedItems();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PackOptions::Fields f;
    f.sortStrategy = c.strategy;
    f.loadPriority = c.priority;
    EXPECT_EQ(unitItems(expandUnits(items, PackOptions(f))), c.expected);
  }
}

TEST(UnitOrder, EqualKeysKeepExpansionOrder) {
  const BoxType box = makeBox("same", {500, 500, 500});
  const BoxType twin = makeBox("twin", {500, 500, 500});
  const std::vector<PlanItem> items{PlanItem(box, 2), PlanItem(twin, 1), PlanItem(box, 1)};
  const UnitList units = expandUnits(items, PackOptions());
  ASSERT_EQ(units.runs().size(), 3u);
  // A run reads item, first seq, count. Seqs count on across lines: item 0 takes 0 and 1, item 1
  // takes 2, item 2 takes 3.
  EXPECT_EQ(units.runs()[0], (UnitRun{0, 0, 2}));
  EXPECT_EQ(units.runs()[1], (UnitRun{1, 2, 1}));
  EXPECT_EQ(units.runs()[2], (UnitRun{2, 3, 1}));
  // groupedVolume adds up the units of one id across lines: "same" (3 boxes)
  // goes before "twin" (1 box) with both its lines.
  PackOptions::Fields grouped;
  grouped.sortStrategy = SortStrategy::groupedVolume;
  // Each box is 1.25e8 mm3, so "same" totals 3.75e8 against 1.25e8 for "twin". Inside the group
  // the lines keep their expansion order, 0 before 2.
  EXPECT_EQ(unitItems(expandUnits(items, PackOptions(grouped))),
            (std::vector<std::size_t>{0, 0, 2, 1}));
}

TEST(UnitOrder, ItemOrderIsTakenAsGivenAndEmptyLinesAddNothing) {
  std::vector<PlanItem> items = mixedItems();
  items.emplace_back(makeBox("none", {100, 100, 100}), 0);
  items.emplace_back(makeBox("negative", {100, 100, 100}), -3);
  // Items 5 and 4 have quantities of -3 and 0 and yield no run. Item 3 is missing from the given
  // order, so its unit is left out as well.
  const UnitList units = expandUnits(items, PackOptions(), std::vector<std::size_t>{2, 5, 0, 4, 1});
  EXPECT_EQ(unitItems(units), (std::vector<std::size_t>{2, 0, 0, 1}));
  // Seqs run in expansion order.
  EXPECT_EQ(units.runs()[1].firstSeq, 1);
  // With no order given all the lines are expanded: 2 + 1 + 1 + 1 units, and still nothing from
  // the two empty lines.
  EXPECT_EQ(unitItems(expandUnits(items, PackOptions())).size(), 5u);
}

TEST(UnitOrder, HugeQuantityStaysOneRun) {
  const std::vector<PlanItem> items{PlanItem(makeBox("many", {10, 10, 10}), 9999999)};
  const UnitList units = expandUnits(items, PackOptions());
  // The size is the sum of the run counts, so memory grows with the lines and not with the
  // quantity.
  EXPECT_EQ(units.size(), 9999999);
  EXPECT_EQ(units.runs().size(), 1u);
}

TEST(UnitList, RemovingTheBlockTakesTheFirstUnitsOfItsId) {
  const std::vector<PlanItem> items{PlanItem(makeBox("a", {1, 1, 1}), 3),
                                    PlanItem(makeBox("b", {1, 1, 1}), 2),
                                    PlanItem(makeBox("a", {1, 1, 1}), 4)};
  UnitList units;
  units.append(0, 0, 3);
  units.append(1, 3, 2);
  units.append(2, 5, 4);
  // Five units of "a" come off in list order: all three of item 0, then two of item 2, whose run
  // now starts at seq 5 + 2 = 7 with 2 left. The "b" run between them keeps its place and seqs.
  const UnitList rest = units.withoutFirstOf(items, "a", 5);
  EXPECT_EQ(rest.size(), 4);
  ASSERT_EQ(rest.runs().size(), 2u);
  EXPECT_EQ(rest.runs()[0], (UnitRun{1, 3, 2}));
  EXPECT_EQ(rest.runs()[1], (UnitRun{2, 7, 2}));
  // The source list is left as it was: 3 + 4 units of "a".
  EXPECT_EQ(units.countOf(items, "a"), 7);
}

struct PickCase {
  const char* name;
  std::vector<std::pair<std::string, int>> units;  // box id and count, in unit order
  bool fromFirstUnit;
  // Empty when no type qualifies. For an id spread over several lines, the item is the first of
  // those lines and the count covers them all.
  std::optional<std::pair<std::size_t, std::int64_t>> expected;  // item, count
};

// The dominant choice needs at least four units in total and two of the winning type. Starting
// from the first unit drops the total but still needs two of that unit's type, even when another
// type has more.
TEST(BlockChoice, DominantOrFirstType) {
  const PickCase cases[] = {
      {"B dominates A", {{"A", 3}, {"B", 5}}, false, {{1, 5}}},
      {"four singles: no type reaches 2", {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}}, false, {}},
      {"fewer than 4 units", {{"A", 2}, {"B", 1}}, false, {}},
      {"equal counts: first seen", {{"A", 2}, {"B", 2}}, false, {{0, 2}}},
      {"an id over several lines", {{"A", 2}, {"B", 3}, {"A", 2}}, false, {{0, 4}}},
      {"first unit", {{"A", 2}, {"B", 5}}, true, {{0, 2}}},
      {"first unit alone", {{"A", 1}, {"B", 5}}, true, {}},
      {"first unit needs no 4 units", {{"A", 2}, {"B", 1}}, true, {{0, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PlanItem> items;
    UnitList units;
    std::int64_t seq = 0;
    for (const auto& [id, count] : c.units) {
      items.emplace_back(makeBox(id, {100, 100, 100}), count);
      // Appended directly, not through expandUnits, so no sorting disturbs the order that "first
      // seen" and "first unit" depend on.
      units.append(items.size() - 1, seq, count);
      seq += count;
    }
    const auto pick = pickBlockType(units, items, c.fromFirstUnit);
    // Has to be an ASSERT: the expected value is dereferenced below whenever there is a pick.
    ASSERT_EQ(pick.has_value(), c.expected.has_value());
    if (pick) {
      EXPECT_EQ(pick->item, c.expected->first);
      EXPECT_EQ(pick->count, c.expected->second);
    }
  }
}

// A shared id is not enough: 1 kg or 1 mm of difference between two lines already rules out a
// single type.
TEST(BlockChoice, SingleTypeNeedsEqualDimensionsAndWeight) {
  const BoxType box = makeBox("s", {600, 400, 400}, 10);
  const BoxType heavier = makeBox("s", {600, 400, 400}, 11);
  const BoxType longer = makeBox("s", {601, 400, 400}, 10);
  struct Case {
    const char* name;
    std::vector<PlanItem> items;
    bool single;
  };
  const Case cases[] = {
      {"two lines of one type", {PlanItem(box, 2), PlanItem(box, 3)}, true},
      {"same id, heavier", {PlanItem(box, 2), PlanItem(heavier, 3)}, false},
      {"same id, longer", {PlanItem(box, 2), PlanItem(longer, 3)}, false},
      {"no units", {PlanItem(box, 0)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const UnitList units = expandUnits(c.items, PackOptions());
    EXPECT_EQ(singleTypeItem(units, c.items).has_value(), c.single);
  }
}

}  // namespace
}  // namespace boxvane::engine
