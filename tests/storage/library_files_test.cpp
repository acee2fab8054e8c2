/*
 * Runs the load and save functions for boxes, containers, options and settings against real files
 * in a throwaway data folder. The usual path is to put a file there, load it, then look at both
 * the returned value and what now lies on disk. Damaged content must not stop a load: usable
 * entries or defaults are returned, and a copy whose name contains "unreadable" appears beside the
 * file. Boxes are also written back during loading, which is why their tests read the file again
 * afterwards.
 */
#include "storage/library_files.h"

#include <gtest/gtest.h>

#include "storage/seeding.h"
#include "tests/storage/test_folder.h"

namespace boxvane::storage {
namespace {

using testing::ProfileFolder;

// Spelled out here instead of being taken from the seeding code, so a changed sample name makes
// the tests fail.
const std::string kSampleName = "标准纸箱 60×40×40";

// The fixed update time makes separate calls with the same arguments serialise alike, which the
// byte comparison after the version upgrade needs.
BoxType box(const std::string& id, const std::string& name) {
  BoxType::Fields f;
  f.id = id;
  f.name = name;
  f.realLengthMm = 500;
  f.realWidthMm = 400;
  f.realHeightMm = 300;
  f.grossWeightKg = 12;
  f.updatedAt = LocalDateTime{2026, 1, 2, 3, 4, 5, 0};
  return BoxType(f);
}

// The version goes in before the items and the dump is compact, because one test compares this
// text with the written file byte for byte.
std::string envelope(int version, const Json& items) {
  Json e = Json::object();
  e["version"] = version;
  e["items"] = items;
  return e.dump();
}

Json threeBoxes() {
  return Json::array({toJson(box("a", "A")), toJson(box("b", "B")), toJson(box("c", "C"))});
}

// Keeps the order of the list, so comparing names also checks that loading does not reorder
// entries.
std::vector<std::string> namesOf(const std::vector<BoxType>& boxes) {
  std::vector<std::string> names;
  for (const auto& b : boxes) names.push_back(b.name());
  return names;
}

TEST(Seeding, FreshInstallationWritesOnlyBoxesWithTheSampleBox) {
  ProfileFolder p;
  const auto boxes = loadAndSeedBoxes(*p.folder);
  ASSERT_EQ(namesOf(boxes), std::vector<std::string>{kSampleName});
  const Json written = Json::parse(*p.get("boxes.json"));
  EXPECT_EQ(written["version"], 2);
  ASSERT_EQ(written["items"].size(), 1u);
  EXPECT_EQ(written["items"][0]["name"], kSampleName);
  // Each sample list gets a new id, so equal ids show that the returned list is the one that was
  // written and not a second one.
  EXPECT_EQ(written["items"][0]["id"], boxes[0].id());
  // An empty prefix matches every name, so this compares the complete content of the data folder.
  EXPECT_EQ(p.filesStartingWith(""), std::vector<std::string>{"boxes.json"});
}

TEST(Seeding, SampleListIsMadeAfreshEachTime) {
  const auto first = sampleCargoList();
  const auto second = sampleCargoList();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(first[0].id(), second[0].id());
}

// Only the version number may differ after loading: the items must come back with identical text,
// and an old version does not count as damage.
TEST(Seeding, VersionOneIsReadAndWrittenBackAsTwo) {
  ProfileFolder p;
  p.put("boxes.json", envelope(1, threeBoxes()));
  const auto boxes = loadAndSeedBoxes(*p.folder);
  EXPECT_EQ(namesOf(boxes), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(*p.get("boxes.json"), envelope(2, threeBoxes()));
  EXPECT_TRUE(p.filesStartingWith("boxes.json.unreadable").empty());
}

// What start-up makes of one boxes.json: the library it goes on with and
// whether the original was kept aside before the rewrite.
struct BoxesCase {
  const char* label;
  std::optional<std::string> content;  // none: no file
  std::vector<std::string> names;      // the loaded library
  bool copiedAside;
};

// The bad entry is the middle one, so the test sees that reading goes on past it and still returns
// C.
Json withBadEntry() {
  Json items = threeBoxes();
  items[1]["realLengthMm"] = "wide";
  return items;
}

TEST(LoadBoxes, DamageIsCopiedAsideAndTheRestLoads) {
  const std::vector<std::string> sample{kSampleName};
  // An empty or missing list is seeded without a copy, since nothing would be lost. Content that
  // cannot be used, even one entry out of three, calls for a copy. The byte FF never occurs in
  // UTF-8, so that case fails on its encoding.
  const BoxesCase cases[] = {
      {"no file", std::nullopt, sample, false},
      {"empty file", "", sample, false},
      {"empty items, seeded again", envelope(2, Json::array()), sample, false},
      {"absent items", R"({"version":2})", sample, false},
      {"all entries good", envelope(2, threeBoxes()), {"A", "B", "C"}, false},
      {"invalid UTF-8", "{\"version\":2,\"items\":[\xFF]}", sample, true},
      {"invalid JSON", R"({"version":2,"items":[)", sample, true},
      {"not an object", "[1,2,3]", sample, true},
      {"items not an array", R"({"version":2,"items":{"a":1}})", sample, true},
      {"one entry of the wrong type", envelope(2, withBadEntry()), {"A", "C"}, true},
      {"an entry that is not an object",
       envelope(2, Json::array({toJson(box("a", "A")), 7, toJson(box("c", "C"))})),
       {"A", "C"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new folder for each case keeps copies made by earlier cases out of the count.
    ProfileFolder p;
    if (c.content) p.put("boxes.json", *c.content);
    const auto boxes = loadAndSeedBoxes(*p.folder);
    EXPECT_EQ(namesOf(boxes), c.names);
    const auto copies = p.filesStartingWith("boxes.json.unreadable-");
    // Must stop on a wrong count, because copies[0] is read next.
    ASSERT_EQ(copies.size(), c.copiedAside ? 1u : 0u);
    if (c.copiedAside) {
      // The copy has to hold the original bytes, including the entries that did not load.
      EXPECT_EQ(p.get(copies[0]), c.content);
    }
    // The file now holds what was loaded: with one bad entry of three, two items remain.
    EXPECT_EQ(Json::parse(*p.get("boxes.json"))["items"].size(), c.names.size());
  }
}

ContainerSpec spec(const std::string& id, const std::string& name) {
  ContainerSpec::Fields f;
  f.id = id;
  f.name = name;
  f.innerLengthMm = 6000;
  f.innerWidthMm = 2300;
  f.innerHeightMm = 2300;
  return ContainerSpec(f);
}

TEST(Containers, SavedEnvelopeLoadsBackInOrder) {
  ProfileFolder p;
  const std::vector<ContainerSpec> list{spec("ctn_2", "Two"), spec("iso_40hq", "Edited")};
  saveContainers(*p.folder, list);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(p.get("containers.json")->rfind(R"({"version":2,"items":[{)", 0), 0u);
  EXPECT_EQ(loadContainers(*p.folder), list);
}

TEST(Containers, BadEntryIsSkippedAndTheFileKept) {
  ProfileFolder p;
  Json items = Json::array({toJson(spec("ctn_1", "One")), toJson(spec("ctn_2", "Two"))});
  // A boolean is not accepted as a number, so the first container is dropped while the second
  // still loads.
  items[0]["innerLengthMm"] = true;
  p.put("containers.json", envelope(2, items));
  const auto loaded = loadContainers(*p.folder);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].id(), "ctn_2");
  EXPECT_EQ(p.filesStartingWith("containers.json.unreadable-").size(), 1u);
}

struct OptionsCase {
  const char* label;
  std::optional<std::string> content;
  PackOptions expected;
  bool copiedAside;
};

// Separates two kinds of default. A missing or unusable file gives the initial options, while an
// object that merely lacks keys fills them from default-constructed fields. One value of the wrong
// type gives up the whole object, not just its key.
TEST(Options, MissingOrUnusableGiveTheInitialOptions) {
  PackOptions::Fields perKey;  // a stored object lacking keys takes these
  perKey.placementPolicy = PlacementPolicy::tightest;
  const OptionsCase cases[] = {
      {"no file", std::nullopt, PackOptions::initial(), false},
      {"not JSON", "mode=maxLoad", PackOptions::initial(), true},
      {"wrong type", R"({"maxContainers":"many"})", PackOptions::initial(), true},
      {"absent keys take per-key defaults", R"({"placementPolicy":"tightest"})",
       PackOptions(perKey), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ProfileFolder p;
    if (c.content) p.put("options.json", *c.content);
    EXPECT_EQ(loadOptions(*p.folder), c.expected);
    EXPECT_EQ(p.filesStartingWith("options.json.unreadable-").size(), c.copiedAside ? 1u : 0u);
  }
}

TEST(Options, SavedAloneWithoutEnvelope) {
  ProfileFolder p;
  PackOptions::Changes changes;
  changes.marginMm = 15.0;
  const PackOptions options = PackOptions::initial().copyWith(changes);
  saveOptions(*p.folder, options);
  // The options object is the whole file, with no version or items around it.
  EXPECT_EQ(*p.get("options.json"), toJson(options).dump());
  EXPECT_EQ(loadOptions(*p.folder), options);
}

// The steps share one folder and their order matters: the copy count of 1 holds because the
// missing file before it produced none.
TEST(LoadSettings, EmptyObjectWhenMissingOrDamaged) {
  ProfileFolder p;
  EXPECT_EQ(loadSettings(*p.folder), Json::object());
  // Valid JSON, but a string where an object is needed, so it is treated as damage.
  p.put("settings.json", "\"dark\"");
  EXPECT_EQ(loadSettings(*p.folder), Json::object());
  EXPECT_EQ(p.filesStartingWith("settings.json.unreadable-").size(), 1u);
  p.put("settings.json", R"({"themeMode":"dark"})");
  EXPECT_EQ(loadSettings(*p.folder)["themeMode"], "dark");
}

}  // namespace
}  // namespace boxvane::storage
