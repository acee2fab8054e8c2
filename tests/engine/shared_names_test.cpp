// A box type's id and name are held once, however many boxes carry them: the
// engine's placed boxes share their type's texts in every mode and level, and
// an answer read back shares one per type across the plan and alternatives.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/plan_job.h"
#include "engine/worker.h"
#include "tests/engine/modes_test_support.h"

namespace boxvane::engine {
namespace {

using modes_test::box;
using modes_test::builtIn;
using modes_test::options;

// The main plan comes first, then its alternatives in order. The pointers are borrowed, so the
// plan passed in must outlive the list.
std::vector<const PackingPlan*> plansOf(const PackingPlan& plan) {
  std::vector<const PackingPlan*> plans = {&plan};
  for (const auto& alternative : plan.alternatives()) plans.push_back(&alternative);
  return plans;
}

// The distinct name storages the placed boxes of each box id use.
std::map<std::string, std::set<const std::string*>> nameStorages(
    const std::vector<const PackingPlan*>& plans) {
  // The sets hold addresses, not texts: two strings with equal text at two places count as two,
  // which is what the tests look for. Taking the address needs boxName() to return a reference to
  // the string the box really uses.
  std::map<std::string, std::set<const std::string*>> storages;
  for (const PackingPlan* plan : plans) {
    for (const auto& load : plan->containers()) {
      for (const auto& placed : load.placed()) storages[placed.boxId()].insert(&placed.boxName());
    }
  }
  return storages;
}

// Runs the planner in four modes, with levels 1 to 4 spread over them, and compares addresses
// across the plan and its alternatives.
TEST(SharedNames, EveryPlacedBoxOfATypeUsesItsTypesOwnName) {
  const std::vector<PlanItem> items = {PlanItem(box("a", 500, 400, 300), 120),
                                       PlanItem(box("b", 600, 500, 450), 60)};
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  const struct {
    PackingMode mode;
    int level;
  } cases[] = {
      {PackingMode::multiCargo, 1},  {PackingMode::multiCargo, 3}, {PackingMode::singleCargo, 2},
      {PackingMode::maxLoad, 1},     {PackingMode::volumeRatio, 2}, {PackingMode::maxLoad, 4},
      {PackingMode::multiCargo, 4},
  };
  for (const auto& c : cases) {
    const PackingPlan plan =
        Plan(candidates, items, options(c.mode, {.computeLevel = c.level}), {},
             {.threads = 1, .deepEffort = 1});
    const auto storages = nameStorages(plansOf(plan));
    // Guards the loop below, which skips types without a placed box: a plan that placed nothing
    // would otherwise pass without a single comparison.
    ASSERT_FALSE(storages.empty()) << memberName(c.mode) << " level " << c.level;
    for (const auto& item : items) {
      const auto found = storages.find(item.box().id());
      if (found == storages.end()) continue;
      // The expected set holds one address, that of the name inside `items`. A single placed box
      // carrying its own copy adds a second address, or replaces this one, and fails even though
      // the text is equal.
      EXPECT_EQ(found->second, std::set<const std::string*>{&item.box().name()})
          << memberName(c.mode) << " level " << c.level << ", " << item.box().id();
    }
  }
}

// Here the plan has been through a job message and an answer, so its names are not compared with
// the strings in `items`. What must hold is one string per id over all the plans of the answer.
TEST(SharedNames, AnAnswerReadBackHoldsOneNamePerType) {
  const std::vector<PlanItem> items = {PlanItem(box("a", 1000, 1000, 1000), 30),
                                       PlanItem(box("b", 500, 500, 500), 20)};
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  const PlanAnswer answer = readAnswer(
      runWorkerJob(buildJobMessage(candidates, items, options(PackingMode::multiCargo))));
  // Without an alternative there would be no second plan to share a name with, and the check
  // across plans would show nothing.
  ASSERT_FALSE(answer.alternatives.empty());
  std::vector<const PackingPlan*> plans = {&answer.plan};
  for (const auto& alternative : answer.alternatives) plans.push_back(&alternative);
  const auto storages = nameStorages(plans);
  // Both types must have been placed somewhere, or the loop below would leave one of them out.
  ASSERT_EQ(storages.size(), 2u);
  for (const auto& [id, names] : storages) EXPECT_EQ(names.size(), 1u) << id;
}

TEST(SharedNames, BoxesCompareByTheirTextsNotByWhereTheyAreHeld) {
  const PlacedBox::Fields fields{.boxId = "a", .boxName = "箱\"1\"", .x = 5, .sequence = 2};
  const PlacedBox own(fields);
  // The same texts given anew, with the place taken over from `own`, so the two boxes differ at
  // most in where their texts are held. The two unequal cases below then change the name alone and
  // the id alone.
  const PlacedBox shared(BoxIdentity("a", "箱\"1\""), own.place());
  EXPECT_EQ(own, shared);
  EXPECT_EQ(shared.fields(), fields);
  EXPECT_NE(own, PlacedBox(BoxIdentity("a", "箱\"2\""), own.place()));
  EXPECT_NE(own, PlacedBox(BoxIdentity("b", "箱\"1\""), own.place()));
  PlacedBox::Place moved = own.place();
  moved.sequence = 3;
  const PlacedBox next = own.withPlace(moved);
  // Moving a box must keep the very string it had, hence the comparison of addresses; only the
  // place changes, here the sequence from 2 to 3.
  EXPECT_EQ(&next.boxName(), &own.boxName());
  EXPECT_EQ(next.sequence(), 3);
  EXPECT_EQ(BoxIdentity(), BoxIdentity("", ""));
  EXPECT_EQ(BoxIdentity().name(), "");
}

}  // namespace
}  // namespace boxvane::engine
