// Algorithm options: two sets of defaults, exact enumeration names and the
// fields that copy-with never touches.

#include <string>

#include <gtest/gtest.h>

#include "model/pack_options.h"

namespace boxvane {
namespace {

// Two sets of defaults exist side by side. Keys missing from stored JSON take those of
// PackOptions(), while initial() differs from it in mode and placement policy. Changing one set
// must not silently change how stored options are read.
TEST(PackOptions, EmptyObjectDiffersFromTheInitialOptions) {
  const PackOptions fromEmpty = packOptionsFromJson(Json::object());
  EXPECT_EQ(fromEmpty, PackOptions());
  EXPECT_EQ(fromEmpty.mode(), PackingMode::multiCargo);
  EXPECT_EQ(fromEmpty.placementPolicy(), PlacementPolicy::bottomBackLeft);

  const PackOptions first = PackOptions::initial();
  EXPECT_EQ(first.mode(), PackingMode::singleCargo);
  EXPECT_EQ(first.placementPolicy(), PlacementPolicy::backFirst);
  // Apart from those two, the initial options are the per-key defaults.
  EXPECT_EQ(first.copyWith({.mode = PackingMode::multiCargo,
                            .placementPolicy = PlacementPolicy::bottomBackLeft}),
            PackOptions());
}

TEST(PackOptions, EnumerationNamesMatchExactly) {
  // Case and blanks count: " weightDesc" is not trimmed, and "Tightest" does not match "tightest".
  // A name that does not match is no error but gives the default of its key, so "MaxLoad" ends up
  // as multiCargo.
  const struct {
    const char* key;
    const char* value;
    std::string expected;
  } cases[] = {
      {"sortStrategy", "weightDesc", "weightDesc"},
      {"sortStrategy", "WeightDesc", "volumeDesc"},
      {"sortStrategy", "weightdesc", "volumeDesc"},
      {"sortStrategy", " weightDesc", "volumeDesc"},
      {"mode", "maxLoad", "maxLoad"},
      {"mode", "MaxLoad", "multiCargo"},
      {"loadPriority", "heavyFirst", "heavyFirst"},
      {"loadPriority", "HEAVYFIRST", "maxUtilization"},
      {"placementPolicy", "tightest", "tightest"},
      {"placementPolicy", "Tightest", "bottomBackLeft"},
  };
  for (const auto& c : cases) {
    // The name goes through the decoder and back out, so a fallback shows up as the default's name
    // in the written text.
    const Json written = toJson(packOptionsFromJson(Json{{c.key, c.value}}));
    EXPECT_EQ(written[c.key], c.expected) << c.key << "=" << c.value;
  }
}

// The loops run over the name tables themselves, so a member added to a table is tested without a
// new row. An unrecognised name would silently read as the default, and comparing with the table's
// member exposes that.
TEST(PackOptions, EveryMemberNameRoundTrips) {
  for (const auto& m : kPackingModes) {
    EXPECT_EQ(packOptionsFromJson(Json{{"mode", m.name}}).mode(), m.member) << m.name;
  }
  for (const auto& s : kSortStrategies) {
    EXPECT_EQ(packOptionsFromJson(Json{{"sortStrategy", s.name}}).sortStrategy(), s.member);
  }
  for (const auto& p : kLoadPriorities) {
    EXPECT_EQ(packOptionsFromJson(Json{{"loadPriority", p.name}}).loadPriority(), p.member);
  }
  for (const auto& p : kPlacementPolicies) {
    EXPECT_EQ(packOptionsFromJson(Json{{"placementPolicy", p.name}}).placementPolicy(), p.member);
  }
}

TEST(PackOptions, CopyWithKeepsMaxContainersAndTimeBudget) {
  // A budget of 1500 is not the default of 20000, so a copy that fell back to the default would be
  // noticed.
  const PackOptions stored = packOptionsFromJson(
      Json::parse(R"({"maxContainers": 5, "timeBudgetMs": 1500, "computeLevel": 1})"));
  // The change set names computeLevel only; the fields it leaves out must come from the stored
  // options, not from the defaults.
  const PackOptions changed = stored.copyWith({.computeLevel = 3});
  EXPECT_EQ(changed.computeLevel(), 3);
  EXPECT_EQ(changed.maxContainers(), 5);
  EXPECT_EQ(changed.timeBudgetMs(), 1500);
  // An empty change set gives back equal options.
  EXPECT_EQ(stored.copyWith({}), stored);
}

TEST(PackOptions, RoundTripKeepsEveryField) {
  // The four enumerations are all set away from their defaults, so one lost on the way would come
  // back different.
  const PackOptions options({.mode = PackingMode::volumeRatio,
                             .sortStrategy = SortStrategy::priorityThenVolume,
                             .loadPriority = LoadPriority::custom,
                             .placementPolicy = PlacementPolicy::tightest,
                             .minSupportRatio = 0.7,
                             .enableSupportCheck = false,
                             .enableStackClassCheck = false,
                             .enableWeightCheck = false,
                             .enableDoorCheck = false,
                             .marginMm = 15,
                             .maxContainers = 3,
                             .computeLevel = 2,
                             .timeBudgetMs = 500});
  const std::string text = toJson(options).dump();
  EXPECT_EQ(packOptionsFromJson(Json::parse(text)), options);
  // The full text pins the key order and the number forms: marginMm is a real and is written 15.0,
  // while the counts and the time budget stay whole. The balance switch is off, so its key does
  // not appear.
  EXPECT_EQ(text,
            R"({"mode":"volumeRatio","sortStrategy":"priorityThenVolume","loadPriority":"custom",)"
            R"("placementPolicy":"tightest","minSupportRatio":0.7,"enableSupportCheck":false,)"
            R"("enableStackClassCheck":false,"enableWeightCheck":false,"enableDoorCheck":false,)"
            R"("marginMm":15.0,"maxContainers":3,"computeLevel":2,"timeBudgetMs":500})");
}

TEST(PackOptions, BalanceIsOffUnlessStoredAndWrittenOnlyWhenOn) {
  // Options and job files from before the switch read as off.
  const PackOptions old = packOptionsFromJson(Json::parse(R"({"computeLevel": 2})"));
  EXPECT_FALSE(old.balanceCentreOfGravity());
  // An option that is off leaves no trace in the text, so options that never used it are written
  // without the key.
  EXPECT_EQ(toJson(old).dump().find("balance"), std::string::npos);
  const PackOptions on = old.copyWith({.balanceCentreOfGravity = true});
  EXPECT_TRUE(on.balanceCentreOfGravity());
  const std::string text = toJson(on).dump();
  // When on, the key is the last one, right after the time budget, here the default of 20000.
  EXPECT_NE(text.find(R"("timeBudgetMs":20000,"balanceCentreOfGravity":true})"), std::string::npos)
      << text;
  EXPECT_EQ(packOptionsFromJson(Json::parse(text)), on);
  // Carried over by changes of other fields and by the time limit.
  EXPECT_TRUE(on.copyWith({.computeLevel = 3}).withTimeBudgetMs(900).balanceCentreOfGravity());
  // An explicit false has to be told apart from a field that was not given: the line above leaves
  // the switch out and keeps it on, this one turns it off.
  EXPECT_FALSE(on.copyWith({.balanceCentreOfGravity = false}).balanceCentreOfGravity());
}

}  // namespace
}  // namespace boxvane
