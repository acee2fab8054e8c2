/*
 * Checks how a usage log is turned into JSON text and back, first on plain strings and then
 * through a profile folder. Reading keeps what is usable and reports separately, through a damaged
 * flag, that something was wrong. Writing gives one compact form with a fixed key order, which
 * reads back as an equal log. The last test covers turning an event's epoch milliseconds into
 * local time.
 */
#include "usage/usage_file.h"

#include <gtest/gtest.h>
#include "tests/storage/test_folder.h"
#include "tests/support/utc_zone.h"

namespace boxvane::usage {
namespace {

using boxvane::testing::ProfileFolder;

// Props are compared as dumped text, so the order of their keys counts as well as their values.
struct Expected {
  std::string name;
  std::int64_t at;
  const char* props;  // JSON text
};

struct LoadCase {
  const char* label;
  const char* text;
  bool enabled;
  std::vector<Expected> events;
  bool damaged;
};

// Absent or null values and fractional times are not damage; a wrong type is, even when the event
// itself is kept with empty props. A bad event is skipped and reading goes on, but a time out of
// range ends it: in that case "c" has a name and would otherwise load with time 0, as an absent
// time does.
TEST(UsageFileLoad, TakesOverWhatItCan) {
  const LoadCase cases[] = {
      {"empty text", "", false, {}, false},
      {"not an object", "[]", false, {}, true},
      {"broken JSON", "{\"enabled\":tr", false, {}, true},
      {"enabled true", R"({"enabled":true})", true, {}, false},
      {"enabled as a string is off, and kept aside", R"({"enabled":"true"})", false, {}, true},
      {"a null enabled counts as absent", R"({"enabled":null})", false, {}, false},
      {"events not an array", R"({"enabled":true,"events":{}})", true, {}, true},
      {"real at is truncated",
       R"({"events":[{"name":"a","at":1.7e12},{"name":"b","at":-1.5}]})",
       false,
       {{"a", 1700000000000, "{}"}, {"b", -1, "{}"}},
       false},
      {"absent at is the epoch",
       R"({"events":[{"name":"a","props":{"n":1}}]})",
       false,
       {{"a", 0, R"({"n":1})"}},
       false},
      {"props that are not an object",
       R"({"events":[{"name":"a","at":5,"props":[1,2]}]})",
       false,
       {{"a", 5, "{}"}},
       true},
      {"props copied in order",
       R"({"events":[{"name":"a","at":5,"props":{"z":1,"mode":"maxLoad","x":null,"ok":true}}]})",
       false,
       {{"a", 5, R"({"z":1,"mode":"maxLoad","x":null,"ok":true})"}},
       false},
      {"without a name, a numeric name, not an object, a text at: skipped",
       R"({"events":[{"at":1},{"name":5},7,{"name":"t","at":"noon"},{"name":"kept","at":2}]})",
       false,
       {{"kept", 2, "{}"}},
       true},
      {"at beyond the representable range ends the load",
       R"({"events":[{"name":"a","at":1},{"name":"b","at":8640000000000001},{"name":"c"}]})",
       false,
       {{"a", 1, "{}"}},
       true},
      {"real at beyond the range", R"({"events":[{"name":"a","at":-9e15}]})", false, {}, true},
      {"the range's edge itself loads",
       R"({"events":[{"name":"a","at":-8640000000000000}]})",
       false,
       {{"a", -8640000000000000, "{}"}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const UsageLogRead read = usageLogFromText(c.text);
    EXPECT_EQ(read.log.enabled(), c.enabled);
    EXPECT_EQ(read.damaged, c.damaged);
    // Stops here on a wrong count, as the loop below indexes both lists by the expected size.
    ASSERT_EQ(read.log.events().size(), c.events.size());
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      EXPECT_EQ(read.log.events()[i].name(), c.events[i].name);
      EXPECT_EQ(read.log.events()[i].atEpochMs(), c.events[i].at);
      EXPECT_EQ(read.log.events()[i].props().dump(), c.events[i].props);
    }
  }
}

TEST(UsageFileLoad, AnOverfullFileIsNotTrimmedOnLoad) {
  Json events = Json::array();
  // 250 is more than the 200 events that recording keeps, so this shows that loading alone drops
  // none.
  for (int i = 0; i < 250; ++i) events.push_back({{"name", "e"}, {"at", i}});
  const Json file = {{"enabled", true}, {"events", events}};
  EXPECT_EQ(usageLogFromText(file.dump()).log.events().size(), 250u);
}

TEST(UsageFileSave, FixedKeyOrderCompact) {
  UsageEvent::Fields e;
  e.name = std::string(kPlanComputed);
  e.atEpochMs = 1766222105123;
  // These keys are not in alphabetical order, so the expected text also proves that props are
  // written in the order they were added.
  e.props["mode"] = "multiCargo";
  e.props["kinds"] = 2;
  e.props["utilization"] = 81.5;
  UsageLog::Fields f;
  f.enabled = true;
  f.events.emplace_back(e);
  const UsageLog log(f);
  const std::string text = usageFileText(log);
  EXPECT_EQ(text, R"({"enabled":true,"events":[{"name":"plan_computed","at":1766222105123,)"
                  R"("props":{"mode":"multiCargo","kinds":2,"utilization":81.5}}]})");
  EXPECT_EQ(usageLogFromText(text).log, log);
  EXPECT_EQ(usageFileText(UsageLog()), R"({"enabled":false,"events":[]})");
}

TEST(UsageFileFolder, MissingFileStaysMissingAndDamageIsKeptAside) {
  ProfileFolder p;
  // A missing file reads as the default log, and reading must not create it.
  EXPECT_EQ(loadUsageLog(*p.folder), UsageLog());
  EXPECT_FALSE(p.get("telemetry.json").has_value());

  // The bytes C0 AF are not valid UTF-8, so the whole text is refused: even the readable
  // "enabled":true is lost and the default log comes back. The content survives in a single file
  // set aside.
  p.put("telemetry.json", "{\"enabled\":true,\"events\":[\xC0\xAF]}");
  EXPECT_EQ(loadUsageLog(*p.folder), UsageLog());
  EXPECT_EQ(p.filesStartingWith("telemetry.json.unreadable-").size(), 1u);

  const UsageLog on = UsageLog().withEnabled(true);
  saveUsageLog(*p.folder, on);
  EXPECT_EQ(loadUsageLog(*p.folder), on);
}

// The case of -1 ms needs rounding down: it is the last millisecond before the epoch, 59.999 s,
// where rounding towards zero would land in the wrong second.
TEST(UsageEventTime, EpochMillisecondsInLocalTime) {
  // Local time follows the zone of the process; pinned to UTC here.
  const boxvane::testing::UtcZone utc;
  struct Case {
    std::int64_t ms;
    const char* iso;
  };
  const Case cases[] = {
      {1700000000000, "2023-11-14T22:13:20.000"},
      {1766222105123, "2025-12-20T09:15:05.123"},
      {0, "1970-01-01T00:00:00.000"},
      {-1, "1969-12-31T23:59:59.999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(localTimeFromEpochMs(c.ms).toIso(), c.iso) << c.ms;
  }
}

}  // namespace
}  // namespace boxvane::usage
