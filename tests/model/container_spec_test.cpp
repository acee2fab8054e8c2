// Container type records and the built-in presets.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "model/container_spec.h"
#include "tests/model/fake_clock.h"

namespace boxvane {
namespace {

TEST(ContainerSpec, NameOnlyObjectTakesEveryDefault) {
  testing::FakeClock clock;
  // The fake clock has to be in force before decoding, because a missing id is made from the
  // current clock's epoch, here ctn_1772874905123456.
  ScopedClock useClock(clock);
  const ContainerSpec spec = containerSpecFromJson(Json::parse(R"({"name": "x"})"));
  EXPECT_EQ(spec.id(), "ctn_" + std::to_string(clock.epoch));
  EXPECT_EQ(spec.name(), "x");
  EXPECT_EQ(spec.innerVolumeMm3(), 0);
  // One sum checks three fields at once. It relies on none of them being negative, since opposite
  // values would cancel out.
  EXPECT_EQ(spec.doorWidthMm() + spec.doorHeightMm() + spec.maxPayloadKg(), 0);
  EXPECT_EQ(spec.tareWeightKg() + spec.freightCost(), 0);
  EXPECT_EQ(spec.type(), ContainerType::custom);
  EXPECT_FALSE(spec.builtIn());
  EXPECT_EQ(spec.note(), "");
  EXPECT_EQ(containerSpecFromJson(Json::object()).name(), "未命名");
}

TEST(ContainerSpec, TypeIsReadByExactMemberName) {
  const struct {
    const char* name;
    ContainerType type;
  } cases[] = {{"sea", ContainerType::sea},   {"truck", ContainerType::truck},
               {"rail", ContainerType::rail}, {"air", ContainerType::air},
               {"ship", ContainerType::custom}, {"Sea", ContainerType::custom}};
  // An unknown type name falls back to custom instead of failing, and case matters, so "Sea" is
  // not read as sea.
  for (const auto& c : cases) {
    EXPECT_EQ(containerSpecFromJson(Json{{"type", c.name}}).type(), c.type) << c.name;
  }
}

TEST(ContainerSpec, VolumesInCubicMillimetresAndMetres) {
  const ContainerSpec spec(
      {.id = "c", .innerLengthMm = 12032, .innerWidthMm = 2352, .innerHeightMm = 2698});
  // The product is 76,351,414,272, far beyond a 32-bit integer, so the expected value is computed
  // in doubles too. In cubic metres it is about 76.35.
  EXPECT_DOUBLE_EQ(spec.innerVolumeMm3(), 12032.0 * 2352.0 * 2698.0);
  EXPECT_DOUBLE_EQ(spec.innerVolumeM3(), 12.032 * 2.352 * 2.698);
}

TEST(ContainerPresets, EveryPresetRoundTripsAsBuiltIn) {
  const auto presets = builtInPresets();
  // Adding or removing a preset means changing this count, and perhaps the first and last ids
  // pinned in the next test.
  ASSERT_EQ(presets.size(), 17u);
  std::set<std::string> ids;
  for (const auto& preset : presets) {
    SCOPED_TRACE(preset.id());
    ids.insert(preset.id());
    EXPECT_TRUE(preset.builtIn());
    EXPECT_GT(preset.innerVolumeMm3(), 0);
    // The preset goes through text and not just the tree, so a number or string that changes in
    // writing or parsing would show up in the comparison.
    const ContainerSpec back = containerSpecFromJson(Json::parse(toJson(preset).dump()));
    EXPECT_EQ(back, preset);
    EXPECT_EQ(presetById(preset.id()), preset);
  }
  // The set drops duplicates, so equal sizes prove that the ids are unique. A repeated id would
  // make lookup by id ambiguous.
  EXPECT_EQ(ids.size(), presets.size());
}

TEST(ContainerPresets, OrderedByFamilyAndLookedUpById) {
  const auto presets = builtInPresets();
  EXPECT_EQ(presets.front().id(), "iso_20gp");
  EXPECT_EQ(presets.back().id(), "air_pmc");
  for (std::size_t i = 1; i < presets.size(); ++i) {
    // This compares enumerators, so it depends on their declaration order in ContainerType. Equal
    // neighbours are allowed because a family can hold several presets.
    EXPECT_LE(presets[i - 1].type(), presets[i].type()) << presets[i].id();
  }
  EXPECT_EQ(presetById("nope"), std::nullopt);
  EXPECT_EQ(presetById(""), std::nullopt);
  const auto hq = presetById("iso_40hq");
  // Stops the test here if the lookup is empty, since the next line dereferences the optional.
  ASSERT_TRUE(hq.has_value());
  EXPECT_EQ(hq->innerHeightMm(), 2698);
}

TEST(ContainerSpec, CompactTextPinsKeyOrder) {
  const ContainerSpec spec({.id = "ctn_1",
                            .name = "n",
                            .innerLengthMm = 100,
                            .innerWidthMm = 50.5,
                            .innerHeightMm = 20,
                            .type = ContainerType::rail,
                            .builtIn = true,
                            .note = "备注"});
  // Whole reals keep their ".0", fields left unset are written as zeros instead of being omitted,
  // and Chinese text stays as plain UTF-8 without escapes.
  EXPECT_EQ(toJson(spec).dump(),
            R"({"id":"ctn_1","name":"n","innerLengthMm":100.0,"innerWidthMm":50.5,)"
            R"("innerHeightMm":20.0,"doorWidthMm":0.0,"doorHeightMm":0.0,"maxPayloadKg":0.0,)"
            R"("tareWeightKg":0.0,"freightCost":0.0,"type":"rail","builtIn":true,"note":"备注"})");
}

}  // namespace
}  // namespace boxvane
