// Cargo type records: the construction fills, the id rule and the tolerant
// JSON form.

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "model/box_type.h"
#include "tests/model/fake_clock.h"

namespace boxvane {
namespace {

// Runs each test on a clock that stands still, so ids and time stamps can be predicted. The order
// of the members matters: useClock is built from clock, so clock has to be declared first, and it
// is then destroyed last.
class BoxTypeTest : public ::testing::Test {
 protected:
  testing::FakeClock clock;
  ScopedClock useClock{clock};
};

TEST_F(BoxTypeTest, ConstructionFillsLoadSizesNetWeightIdAndTime) {
  // Only the load height is given, so load length and width must come from the real sizes and the
  // net weight from the gross weight.
  const BoxType box({.realLengthMm = 600, .realWidthMm = 400, .realHeightMm = 300,
                     .loadHeightMm = 310, .grossWeightKg = 18});
  EXPECT_EQ(box.loadLengthMm(), 600);
  EXPECT_EQ(box.loadWidthMm(), 400);
  EXPECT_EQ(box.loadHeightMm(), 310);
  EXPECT_EQ(box.netWeightKg(), 18);
  EXPECT_EQ(box.updatedAt(), clock.now);
  // rfind with position 0 tests for a prefix. The sequence number after it depends on how many ids
  // were made before, so it is not pinned.
  EXPECT_EQ(box.id().rfind("box_" + std::to_string(clock.epoch) + "_", 0), 0u) << box.id();
  EXPECT_DOUBLE_EQ(box.loadVolumeM3(), 0.6 * 0.4 * 0.31);
  EXPECT_EQ(box.loadDimension(BoxEdge::height), 310);
}

TEST_F(BoxTypeTest, CopyWithKeepsTheIdAndEveryField) {
  const BoxType original = sampleBoxType();
  BoxType::Fields f = original.fields();
  // The fields carry the id along, so building from them makes no new one; otherwise this
  // comparison would fail.
  EXPECT_EQ(BoxType(f), original);
  f.name = "改名";
  const BoxType renamed(f);
  EXPECT_EQ(renamed.id(), original.id());
  EXPECT_EQ(renamed.name(), "改名");
  EXPECT_EQ(renamed.stackClass(), original.stackClass());
}

TEST_F(BoxTypeTest, IdsInTheSameMicrosecondDifferBySequence) {
  const std::string first = newBoxTypeId();
  const std::string second = newBoxTypeId();
  EXPECT_NE(first, second);
  // Both ids share this prefix because the clock does not move between the calls; only the
  // sequence keeps them apart.
  const std::string prefix = "box_" + std::to_string(clock.epoch) + "_";
  EXPECT_EQ(first.rfind(prefix, 0), 0u) << first;
  EXPECT_EQ(second.rfind(prefix, 0), 0u) << second;
  // Holds as long as no other id is made between the two calls.
  EXPECT_EQ(std::stoull(second.substr(prefix.size())),
            std::stoull(first.substr(prefix.size())) + 1);
}

TEST_F(BoxTypeTest, IdsFromManyThreadsAreUnique) {
  constexpr int kThreads = 8;
  constexpr int kEach = 500;
  // Sized before the threads start, and each thread appends to its own list only, so the lists
  // need no lock and newBoxTypeId is the only thing shared in the loop.
  std::vector<std::vector<std::string>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&made, t] {
      for (int i = 0; i < kEach; ++i) made[t].push_back(newBoxTypeId());
    });
  }
  // All threads must have finished before their lists are read.
  for (auto& th : threads) th.join();
  std::set<std::string> unique;
  for (const auto& list : made) unique.insert(list.begin(), list.end());
  // A set drops duplicates, so a single repeated id would leave fewer than 4,000.
  EXPECT_EQ(unique.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST_F(BoxTypeTest, MinimalObjectTakesEveryDefault) {
  const BoxType box = boxTypeFromJson(Json::parse(R"({"id": "box_9", "name": "纸箱"})"));
  EXPECT_EQ(box.id(), "box_9");
  EXPECT_EQ(box.name(), "纸箱");
  EXPECT_EQ(box.description(), "");
  EXPECT_EQ(box.loadVolumeMm3(), 0);
  EXPECT_EQ(box.realLengthMm() + box.realWidthMm() + box.realHeightMm(), 0);
  EXPECT_EQ(box.rules(), OrientationRules());
  EXPECT_EQ(box.stackClass(), 100);
  EXPECT_EQ(box.colorValue(), 0xFF4A90D9u);
  EXPECT_EQ(box.lengthUnit(), LengthUnit::cm);
  EXPECT_EQ(box.weightUnit(), WeightUnit::kg);
  EXPECT_EQ(box.updatedAt(), clock.now);
  EXPECT_FALSE(box.hasRestrictedRule());
}

TEST_F(BoxTypeTest, MissingIdAndNameAreFilled) {
  // An empty object is accepted without an exception; the id is made up and the name gets a
  // placeholder.
  const BoxType box = boxTypeFromJson(Json::object());
  EXPECT_EQ(box.id().rfind("box_", 0), 0u);
  EXPECT_EQ(box.name(), "未命名");
}

TEST_F(BoxTypeTest, LoadSizesAndNetWeightDefaultToTheValuesAsRead) {
  // A given load size stands by itself: the width stays 310 beside a real width of 300.5, while
  // length, height and net weight are copied from their counterparts.
  const BoxType box = boxTypeFromJson(Json::parse(
      R"({"realLengthMm": 500, "realWidthMm": 300.5, "realHeightMm": 200,
          "loadWidthMm": 310, "grossWeightKg": 12.5})"));
  EXPECT_EQ(box.loadLengthMm(), 500);
  EXPECT_EQ(box.loadWidthMm(), 310);
  EXPECT_EQ(box.loadHeightMm(), 200);
  EXPECT_EQ(box.netWeightKg(), 12.5);
}

TEST_F(BoxTypeTest, UnitsAreReadBySymbol) {
  // Symbols must match exactly, including case. "inch", "pound", "M" and "KG" are not symbols, so
  // those cases expect the defaults cm and kg rather than an error.
  const struct {
    const char* length;
    const char* weight;
    LengthUnit lengthUnit;
    WeightUnit weightUnit;
  } cases[] = {
      {"in", "lb", LengthUnit::inch, WeightUnit::lb},
      {"inch", "pound", LengthUnit::cm, WeightUnit::kg},
      {"ft", "t", LengthUnit::ft, WeightUnit::t},
      {"mm", "g", LengthUnit::mm, WeightUnit::g},
      {"M", "KG", LengthUnit::cm, WeightUnit::kg},
      {"", "", LengthUnit::cm, WeightUnit::kg},
  };
  for (const auto& c : cases) {
    Json j = {{"lengthUnit", c.length}, {"weightUnit", c.weight}};
    const BoxType box = boxTypeFromJson(j);
    EXPECT_EQ(box.lengthUnit(), c.lengthUnit) << c.length;
    EXPECT_EQ(box.weightUnit(), c.weightUnit) << c.weight;
  }
}

TEST_F(BoxTypeTest, RulesAreRebuiltToSixInReadOrder) {
  // One rule is given and five are missing. The given one keeps its place in front and the rest
  // follow in letter order, which makes C, A, B, D, E, F.
  const BoxType box =
      boxTypeFromJson(Json::parse(R"({"rules": [{"id": "C", "allow": false}]})"));
  std::string order;
  for (const auto& rule : box.rules().inOrder()) order += memberName(rule.id);
  EXPECT_EQ(order, "CABDEF");
  EXPECT_TRUE(box.hasRestrictedRule());

  // Writing keeps that order too, so saving and loading does not reshuffle the rules.
  const Json json = toJson(box);
  std::string written;
  for (const auto& rule : json["rules"]) written += rule["id"].get<std::string>();
  EXPECT_EQ(written, "CABDEF");
}

TEST_F(BoxTypeTest, UnreadableTimeStampReadsAsNow) {
  // The first two have the right shape but name no real day, 30 February and month 13, so the
  // calendar has to be checked as well as the format.
  for (const char* stamp : {"2026-02-30T10:00:00.000", "2026-13-01T00:00:00", "now", ""}) {
    const BoxType box = boxTypeFromJson(Json{{"updatedAt", stamp}});
    EXPECT_EQ(box.updatedAt(), clock.now) << stamp;
  }
}

TEST_F(BoxTypeTest, RoundTripKeepsEveryField) {
  // Values that a careless round trip would lose: rules out of letter order, a load length and net
  // weight that differ from their defaults, a negative stack class, and a time with single
  // microseconds.
  std::vector<OrientationRule> rules{{.id = OrientationId::E, .maxPlaceVert = 2},
                                     {.id = OrientationId::A, .bottom = FaceMark::required}};
  const BoxType box({.id = "box_1_1",
                     .name = "长条箱",
                     .description = "易碎",
                     .realLengthMm = 1200.25,
                     .realWidthMm = 300,
                     .realHeightMm = 250,
                     .loadLengthMm = 1210.25,
                     .grossWeightKg = 7.5,
                     .netWeightKg = 7.125,
                     .price = 3.99,
                     .stackClass = -5,
                     .colorValue = 0xFFFFFFFF,
                     .rules = OrientationRules::fromList(rules),
                     .lengthUnit = LengthUnit::inch,
                     .weightUnit = WeightUnit::lb,
                     .updatedAt = LocalDateTime{2025, 12, 31, 23, 59, 59, 999001}});
  // Goes through text, not just the Json object, so the printing and parsing of the numbers is
  // covered as well.
  EXPECT_EQ(boxTypeFromJson(Json::parse(toJson(box).dump())), box);
}

TEST_F(BoxTypeTest, CompactTextPinsKeyOrderAndRealForms) {
  const BoxType box({.id = "box_1_2",
                     .name = "A",
                     .realLengthMm = 600,
                     .realWidthMm = 400,
                     .realHeightMm = 400.5,
                     .grossWeightKg = 18,
                     .stackClass = 80,
                     .colorValue = 0xFFE53935,
                     .updatedAt = LocalDateTime{2026, 3, 7, 9, 15, 5, 120000}});
  // The box is given no rules, yet six are written in letter order, each with every key at its
  // default.
  std::string rules;
  for (const char* id : {"A", "B", "C", "D", "E", "F"}) {
    if (!rules.empty()) rules += ",";
    rules += std::string(R"({"id":")") + id +
             R"(","allow":true,"supportStackClass":100,"maxPlaceDeep":9999999,)"
             R"("maxPlaceHorz":9999999,"maxPlaceVert":9999999,"bottom":0,"top":0,"head":0,)"
             R"("tail":0})";
  }
  // Sizes, weights and price are written as reals even when whole (600.0), the stack class and
  // colour as integers; 4293212469 is 0xFFE53935. The time shows 120,000 microseconds as three
  // digits, .120.
  const std::string expected =
      R"({"id":"box_1_2","name":"A","description":"","realLengthMm":600.0,"realWidthMm":400.0,)"
      R"("realHeightMm":400.5,"loadLengthMm":600.0,"loadWidthMm":400.0,"loadHeightMm":400.5,)"
      R"("grossWeightKg":18.0,"netWeightKg":18.0,"price":0.0,"stackClass":80,)"
      R"("colorValue":4293212469,"rules":[)" +
      rules + R"(],"lengthUnit":"cm","weightUnit":"kg","updatedAt":"2026-03-07T09:15:05.120"})";
  // Compares the exact text, so a change in key order or number format fails here even if it still
  // reads back as an equal box.
  EXPECT_EQ(toJson(box).dump(), expected);
}

TEST_F(BoxTypeTest, SampleIsUnrestrictedWithLoadSizesOfItsRealOnes) {
  const BoxType sample = sampleBoxType();
  EXPECT_EQ(sample.loadVolumeMm3(),
            sample.realLengthMm() * sample.realWidthMm() * sample.realHeightMm());
  EXPECT_EQ(sample.netWeightKg(), sample.grossWeightKg());
  EXPECT_FALSE(sample.hasRestrictedRule());
  // Each call makes a fresh box with its own id, so two samples can stand side by side.
  EXPECT_NE(sampleBoxType().id(), sample.id());
}

}  // namespace
}  // namespace boxvane
