/*
 * Exercises the settings, packing options and usage log, both in memory and as saved files.
 * Operations run inline, so a file can be read straight after the call. Tests for changes that
 * should be ignored delete the file first and check that it does not come back. The usage tests
 * build on the same fixture and switch logging on themselves, as it starts switched off.
 */
#include <gtest/gtest.h>

#include "tests/store/store_fixture.h"
#include "usage/usage_file.h"

namespace boxvane::store {
namespace {

using testing::makeBox;
using testing::makePlan;
using testing::StoreFixture;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { f.startWithBoxes({makeBox("a", "A"), makeBox("b", "B")}); }
  AppStore& s() { return *f.store; }
  // Returns none for a missing file, so a test can tell "not written" from any saved content.
  std::optional<Json> saved(const std::string& name) {
    auto text = f.files.get(name);
    if (!text) return std::nullopt;
    return Json::parse(*text);
  }

  StoreFixture f;
};

TEST_F(SettingsTest, PanelWidthIsClampedAndAnUnchangedWidthWritesNothing) {
  struct Case {
    double width;
    double stored;
    bool writes;
  };
  // Each case starts from the width the last one stored, and the comparison uses the clamped
  // value. After 700 is stored as 620, 900 also clamps to 620 and counts as unchanged; 320 after
  // 100 does the same at the lower limit.
  const Case cases[] = {{700, 620, true},
                        {900, 620, false},
                        {100, 320, true},
                        {320, 320, false},
                        {455.5, 455.5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    std::filesystem::remove(f.files.file("settings.json"));
    const int before = f.notifications;
    s().setSetupPanelWidth(c.width);
    EXPECT_EQ(s().setupPanelWidth(), c.stored);
    EXPECT_EQ(f.notifications - before, c.writes ? 1 : 0);
    const auto file = saved("settings.json");
    ASSERT_EQ(file.has_value(), c.writes);
    if (file) {
      EXPECT_EQ((*file)["setupPanelWidth"], c.stored);
      // The comparison above would also accept the integer 620, so the number type is checked
      // separately.
      EXPECT_TRUE((*file)["setupPanelWidth"].is_number_float());
      EXPECT_EQ((*file)["presetVer"], 2);
    }
  }
}

TEST_F(SettingsTest, SingleCargoPutsQuantitiesAsideAndGivesThemBack) {
  // A new store starts in singleCargo, so the test first moves to a mode whose quantities can be
  // put aside.
  s().setMode(PackingMode::multiCargo);
  s().toggleBoxSelection("a");
  s().setQuantity("a", 40);
  s().setQuantity("b", 2);
  const auto quantities = s().quantities();
  s().takeOverPlan(makePlan("P"), {makePlan("Alt")});

  s().setMode(PackingMode::singleCargo);
  EXPECT_TRUE(s().quantities().empty());
  EXPECT_EQ(s().savedQuantities(), quantities);
  EXPECT_FALSE(s().plan().has_value());
  EXPECT_TRUE(s().alternatives().empty());
  EXPECT_EQ((*saved("options.json"))["mode"], "singleCargo");

  // This quantity belongs to singleCargo only. Leaving the mode discards it and brings back 40 for
  // a and 2 for b.
  s().setQuantity("a", 1);
  s().takeOverPlan(makePlan("Single"), {});
  s().setMode(PackingMode::multiCargo);
  EXPECT_EQ(s().quantities(), quantities);
  EXPECT_FALSE(s().savedQuantities().has_value());
  EXPECT_FALSE(s().plan().has_value());
  EXPECT_EQ((*saved("options.json"))["mode"], "multiCargo");
}

TEST_F(SettingsTest, ChangesBetweenOtherModesKeepQuantitiesAndPlan) {
  s().setMode(PackingMode::multiCargo);
  s().setQuantity("a", 4);
  s().takeOverPlan(makePlan("P"), {makePlan("Alt")});
  // Neither mode is singleCargo, so nothing is put aside and the plan and its alternative stay.
  s().setMode(PackingMode::maxLoad);
  EXPECT_EQ(s().quantityOf("a"), 4);
  EXPECT_TRUE(s().plan().has_value());
  EXPECT_EQ(s().alternatives().size(), 1u);
  EXPECT_EQ(s().mode(), PackingMode::maxLoad);
}

TEST_F(SettingsTest, SameModeDoesNothing) {
  const int before = f.notifications;
  std::filesystem::remove(f.files.file("options.json"));
  s().setMode(s().mode());
  EXPECT_EQ(f.notifications, before);
  EXPECT_FALSE(saved("options.json").has_value());
}

TEST_F(SettingsTest, OptionsAndThemeAreSaved) {
  PackOptions::Changes changes;
  // Only the field set here changes; the mode carried over by copyWith remains singleCargo.
  changes.sortStrategy = SortStrategy::weightDesc;
  s().setOptions(s().options().copyWith(changes));
  EXPECT_EQ((*saved("options.json"))["sortStrategy"], "weightDesc");
  EXPECT_EQ(s().mode(), PackingMode::singleCargo);
  s().setThemeMode(ThemeMode::dark);
  EXPECT_EQ((*saved("settings.json"))["themeMode"], "dark");
}

TEST_F(SettingsTest, SaveSettingsWritesTheWholeObjectInOrder) {
  s().toggleBoxSelection("b");
  s().setPriority("b", 12);
  s().saveSettings();
  // Comparing the raw text pins the key order and the 400.0 form, which parsed JSON would not
  // show.
  EXPECT_EQ(*f.files.get("settings.json"),
            R"({"themeMode":"system","selectedBoxIds":["b"],"boxPriorities":{"b":12},)"
            R"("setupPanelWidth":400.0,"presetVer":2})");
}

class UsageTest : public SettingsTest {
 protected:
  Json props() { return Json{{"mode", "multiCargo"}, {"kinds", 1}}; }
};

TEST_F(UsageTest, OffRecordsAndWritesNothing) {
  s().recordEvent("plan_computed", props());
  EXPECT_TRUE(s().usageLog().events().empty());
  EXPECT_FALSE(f.files.get("telemetry.json").has_value());
}

TEST_F(UsageTest, SwitchingOffEmptiesAndWritesTheEmptyLog) {
  s().setUsageLogEnabled(true);
  s().recordEvent("plan_computed", props());
  ASSERT_EQ(s().usageLog().events().size(), 1u);
  s().setUsageLogEnabled(false);
  EXPECT_EQ(*f.files.get("telemetry.json"), R"({"enabled":false,"events":[]})");
  // Switching on again must not bring back the event recorded before.
  s().setUsageLogEnabled(true);
  EXPECT_TRUE(s().usageLog().events().empty());
}

TEST_F(UsageTest, TwoHundredEventsStayTwoHundredWithTheNewOneLast) {
  // The clock counts microseconds and the event stores milliseconds, so 1766222105123456 becomes
  // 1766222105123 with the last three digits cut off.
  boxvane::testing::FixedClock clock(1766222105123456);
  ScopedClock scoped(clock);
  s().setUsageLogEnabled(true);
  for (int i = 0; i < 200; ++i) s().recordEvent("e" + std::to_string(i), props());
  const int before = f.notifications;
  // The log holds 200 events at most. This 201st pushes out e0, so e1 becomes the first.
  s().recordEvent("plan_computed", props());
  EXPECT_EQ(f.notifications, before) << "the computation notifies, not the recording";
  const auto& events = s().usageLog().events();
  ASSERT_EQ(events.size(), 200u);
  EXPECT_EQ(events.front().name(), "e1");
  EXPECT_EQ(events.back().name(), "plan_computed");
  EXPECT_EQ(events.back().atEpochMs(), 1766222105123);
  const Json file = *saved("telemetry.json");
  EXPECT_EQ(file["events"].size(), 200u);
  EXPECT_EQ(file["events"][199]["props"], props());
}

TEST_F(UsageTest, ClearKeepsTheSwitch) {
  s().setUsageLogEnabled(true);
  s().recordEvent("plan_computed", props());
  const int before = f.notifications;
  s().clearUsageLog();
  EXPECT_EQ(f.notifications, before + 1);
  EXPECT_TRUE(s().isUsageLogEnabled());
  // Only the events go; the saved switch stays true.
  EXPECT_EQ(*f.files.get("telemetry.json"), R"({"enabled":true,"events":[]})");
}

}  // namespace
}  // namespace boxvane::store
