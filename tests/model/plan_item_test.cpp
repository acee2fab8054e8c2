// Cargo lines of a job: quantity defaults and the embedded box snapshot.

#include <gtest/gtest.h>

#include "model/plan_item.h"
#include "tests/model/fake_clock.h"

namespace boxvane {
namespace {

TEST(PlanItem, MissingCountsTakeTheirDefaults) {
  // An absent quantity or ratio means 1, while an absent priority means 0.
  const PlanItem item = planItemFromJson(Json::parse(R"({"box": {"id": "box_1", "name": "a"}})"));
  EXPECT_EQ(item.box().id(), "box_1");
  EXPECT_EQ(item.quantity(), 1);
  EXPECT_EQ(item.priority(), 0);
  EXPECT_EQ(item.volumeRatio(), 1);
}

TEST(PlanItem, RoundTripKeepsTheBoxSnapshotAndCounts) {
  testing::FakeClock clock;
  ScopedClock useClock(clock);
  // A negative priority is kept as given, not raised to 0.
  const PlanItem item(sampleBoxType(), 40, -2, 3);
  const Json written = toJson(item);
  std::string keys;
  for (const auto& [key, value] : written.items()) keys += key + ",";
  // The keys come in the order they were written, not sorted, so this pins the layout of the text.
  EXPECT_EQ(keys, "box,quantity,priority,volumeRatio,");
  EXPECT_EQ(planItemFromJson(Json::parse(written.dump())), item);
}

}  // namespace
}  // namespace boxvane
