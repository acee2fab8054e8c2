/*
 * Checks how stored settings JSON becomes a Settings value and how that value is written back.
 * Reading is lenient: a value of the wrong type falls back to its default or is left out, without
 * an error. Each read case starts from default fields, applies its own edit and compares the
 * complete set, so a side effect on another key would show as well.
 */
#include "storage/settings.h"

#include <gtest/gtest.h>

#include "storage/library_files.h"

namespace boxvane::storage {
namespace {

// `expected` edits the defaults into what the case should read.
struct ReadCase {
  const char* label;
  const char* json;
  void (*expected)(Settings::Fields&);
};

// Leaves the fields alone, for cases where the stored value must be ignored or equals the default.
void defaults(Settings::Fields&) {}

// Each field has its own rule for odd values. The panel width is taken as it stands, while
// presetVer is cut toward zero, 2.9 to 2 and -1.5 to -1, and limited to the int range, so 1e40
// becomes 2147483647.
TEST(SettingsRead, KeysFollowTheirReadRules) {
  const ReadCase cases[] = {
      {"empty object gives every default", "{}", defaults},
      {"dark exactly", R"({"themeMode":"dark"})",
       [](Settings::Fields& f) { f.themeMode = ThemeMode::dark; }},
      {"light", R"({"themeMode":"light"})",
       [](Settings::Fields& f) { f.themeMode = ThemeMode::light; }},
      {"other letter case is system", R"({"themeMode":"Dark"})", defaults},
      {"theme of another type is system", R"({"themeMode":1})", defaults},
      {"width taken unchanged, no clamping", R"({"setupPanelWidth":1000})",
       [](Settings::Fields& f) { f.setupPanelWidth = 1000; }},
      {"real width", R"({"setupPanelWidth":512.5})",
       [](Settings::Fields& f) { f.setupPanelWidth = 512.5; }},
      {"width of another type is the default", R"({"setupPanelWidth":"500"})", defaults},
      {"priorities keep integers only", R"({"boxPriorities":{"a":3,"b":2.5,"c":"4"}})",
       [](Settings::Fields& f) {
         // 2.5 and the text "4" are dropped, not rounded or converted.
         f.boxPriorities = {{"a", 3}};
       }},
      {"priorities out of range", R"({"boxPriorities":{"a":0,"b":-4,"c":5000,"d":99999999999999}})",
       [](Settings::Fields& f) {
         // Values below 1 are dropped, but values above 999 are lowered to 999. The last one does
         // not fit in 32 bits and must still end at 999 instead of wrapping.
         f.boxPriorities = {{"c", 999}, {"d", 999}};
       }},
      {"priorities not an object", R"({"boxPriorities":[["a",3]]})", defaults},
      {"selected ids keep strings, in order, once",
       R"({"selectedBoxIds":["b",1,"a",null,"b","c"]})",
       [](Settings::Fields& f) {
         // The number and the null are skipped, and the second "b" is ignored, so "b" keeps its
         // first place.
         f.selectedBoxIds = {"b", "a", "c"};
       }},
      {"selected ids not an array", R"({"selectedBoxIds":"a"})", defaults},
      {"presetVer integer", R"({"presetVer":2})", [](Settings::Fields& f) { f.presetVer = 2; }},
      {"presetVer real truncated toward zero", R"({"presetVer":2.9})",
       [](Settings::Fields& f) { f.presetVer = 2; }},
      {"presetVer negative real", R"({"presetVer":-1.5})",
       [](Settings::Fields& f) { f.presetVer = -1; }},
      {"presetVer huge", R"({"presetVer":1e40})",
       [](Settings::Fields& f) { f.presetVer = 2147483647; }},
      {"presetVer string is 0", R"({"presetVer":"2"})", defaults},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Settings read = settingsFromJson(Json::parse(c.json));
    Settings::Fields expected;
    c.expected(expected);
    EXPECT_EQ(read.fields(), expected);
  }
}

// The width is not set here, so its default is written, and as 400.0 to keep it a real number. The
// ids are deliberately not in sorted order, which shows that writing keeps their sequence.
TEST(SettingsWrite, FixedKeyOrderAndARealWidth) {
  Settings::Fields f;
  f.themeMode = ThemeMode::light;
  f.selectedBoxIds = {"box_2", "box_1"};
  f.boxPriorities = {{"box_1", 7}};
  f.presetVer = kPresetVersion;
  const Settings settings(f);
  EXPECT_EQ(settingsFileText(settings),
            R"({"themeMode":"light","selectedBoxIds":["box_2","box_1"],)"
            R"("boxPriorities":{"box_1":7},"setupPanelWidth":400.0,"presetVer":2})");
  EXPECT_EQ(settingsFromJson(toJson(settings)), settings);
}

}  // namespace
}  // namespace boxvane::storage
