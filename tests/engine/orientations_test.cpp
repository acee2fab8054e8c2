// Oriented sizes, the face test, usable orientations and the reason given
// for cargo that could not be loaded.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/orientations.h"
#include "model/packing_plan.h"
#include "tests/engine/placement_fixtures.h"

namespace boxvane::engine {
namespace {

using engine_test::allRules;
using engine_test::makeBox;
using engine_test::makeContainer;
using engine_test::rulesWith;
using O = OrientationId;

// Checks how the six orientations turn a box into an occupied size, which of them the box's rules
// leave usable, and how a box that stayed out is explained. An orientation assigns the length,
// width and height edges to dx, dy and dz; marks are judged by where those edges end up, and the
// margin is added at both ends of each. An orientation is usable when it is allowed, has a size
// and passes its marks, and the reason for a refusal builds on that and on the empty container.
TEST(OrientedSizeTest, AddsTwiceTheMarginToTheEdgesOfEachOrientation) {
  struct Case {
    engine_test::BoxDims dims;
    OrientationId o;
    double margin;
    std::optional<OrientedSize> want;
  };
  // With edges 600, 400 and 300, B puts length, height and width along dx, dy and dz, which gives
  // 600, 300, 400. A margin of 5 adds 10 to every edge, so 600 becomes 610.
  const Case cases[] = {
      {{600, 400, 400}, O::A, 5, OrientedSize{610, 410, 410}},
      {{600, 400, 400}, O::C, 5, OrientedSize{410, 610, 410}},
      // Three different edges show which one goes where.
      {{600, 400, 300}, O::B, 0, OrientedSize{600, 300, 400}},
      {{600, 400, 300}, O::D, 0, OrientedSize{400, 300, 600}},
      {{600, 400, 300}, O::E, 0, OrientedSize{300, 600, 400}},
      {{600, 400, 300}, O::F, 0, OrientedSize{300, 400, 600}},
      // A flat box needs a clearance to occupy any space.
      {{600, 400, 0}, O::A, 0, std::nullopt},
      {{600, 400, 0}, O::A, 1, OrientedSize{602, 402, 2}},
      {{600, 400, 0}, O::B, 1, OrientedSize{602, 2, 402}},
      {{600, 400, 0}, O::F, 1, OrientedSize{2, 402, 602}},
  };
  for (const Case& c : cases) {
    const BoxType box = makeBox("b", c.dims);
    EXPECT_EQ(orientedSize(box, c.o, c.margin), c.want)
        << memberName(c.o) << " margin " << c.margin << " box " << c.dims.length << "x"
        << c.dims.width << "x" << c.dims.height;
  }
}

TEST(OrientedSizeTest, ZeroHeightHasNoOrientationWithoutMarginAndAllSixWithOne) {
  const BoxType flat = makeBox("flat", {600, 400, 0});
  EXPECT_TRUE(usableOrientations(flat, 0).empty());
  const auto usable = usableOrientations(flat, 1);
  ASSERT_EQ(usable.size(), 6u);
  for (const UsableOrientation& u : usable) {
    // The height edge is 2 mm wherever the orientation puts it.
    const OrientationInfo& row = info(u.id);
    // The axis is looked up in the orientation's own table row; a height edge that runs neither
    // along the depth nor across must stand along dz.
    const double heightEdge = row.depth == BoxEdge::height    ? u.size.dx
                              : row.across == BoxEdge::height ? u.size.dy
                                                              : u.size.dz;
    EXPECT_EQ(heightEdge, 2) << memberName(u.id);
  }
}

TEST(FaceTest, MarksRestrictTheOrientationOfTheirOwnRule) {
  struct Case {
    OrientationId o;
    OrientationRule rule;
    bool want;
  };
  // Bottom and top marks depend on whether the height edge stands upright, as in A and C; head and
  // tail marks depend on whether the length edge runs along the depth, as in A and B. One failed
  // mark is enough: in the last case A passes its bottom mark and is still refused for its head.
  const Case cases[] = {
      {O::A, {.bottom = FaceMark::required}, true},
      {O::B, {.bottom = FaceMark::required}, false},  // B lies on its side
      {O::C, {.top = FaceMark::required}, true},
      {O::D, {.top = FaceMark::forbidden}, true},
      {O::A, {.top = FaceMark::forbidden}, false},
      {O::A, {.head = FaceMark::forbidden}, false},  // A runs lengthwise
      {O::C, {.head = FaceMark::forbidden}, true},   // C does not
      {O::B, {.tail = FaceMark::required}, true},
      {O::E, {.tail = FaceMark::required}, false},
      {O::F, {}, true},
      {O::A, {.bottom = FaceMark::required, .head = FaceMark::forbidden}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(passesFaceTest(c.o, c.rule), c.want) << memberName(c.o);
  }
}

// Keeps the order of its input, so comparing the result with a written list checks the order as
// well.
std::vector<OrientationId> idsOf(const std::vector<UsableOrientation>& usable) {
  std::vector<OrientationId> ids;
  for (const auto& u : usable) ids.push_back(u.id);
  return ids;
}

TEST(UsableOrientationsTest, KeepsAllowedOrientationsPassingTheFaceTestInOrder) {
  struct Case {
    const char* name;
    OrientationRules rules;
    std::vector<OrientationId> want;
  };
  // A rule acts on the orientation it names and leaves the other five alone. The same forbidden
  // head removes A, whose length runs along the depth, but not C, whose length lies across.
  const Case cases[] = {
      {"defaults", {}, {O::A, O::B, O::C, O::D, O::E, O::F}},
      {"none allowed", allRules(false), {}},
      {"B needs its bottom down", rulesWith({{.id = O::B, .bottom = FaceMark::required}}),
       {O::A, O::C, O::D, O::E, O::F}},
      {"A head forbidden", rulesWith({{.id = O::A, .head = FaceMark::forbidden}}),
       {O::B, O::C, O::D, O::E, O::F}},
      {"C head forbidden", rulesWith({{.id = O::C, .head = FaceMark::forbidden}}),
       {O::A, O::B, O::C, O::D, O::E, O::F}},
      {"upright preset", rulesForPreset(RulePreset::upright), {O::A, O::C}},
  };
  for (const Case& c : cases) {
    const BoxType box = makeBox("b", {600, 400, 300}, 10, 100, c.rules);
    EXPECT_EQ(idsOf(usableOrientations(box, 0)), c.want) << c.name;
    // The set form has to agree with the list on how many orientations are left, down to none.
    const UsableOrientationSet set(box, 0);
    EXPECT_EQ(set.size(), c.want.size()) << c.name;
  }
}

TEST(UnplaceableReasonTest, TellsNoOrientationFromTooLargeFromNoRoom) {
  struct Case {
    const char* name;
    engine_test::BoxDims dims;
    OrientationRules rules;
    std::string_view want;
  };
  // The container is 1000 x 800 x 600.
  const Case cases[] = {
      {"nothing allowed", {100, 100, 100}, allRules(false), kReasonNoOrientation},
      {"fits an empty container", {900, 700, 500}, {}, kReasonNoRoom},
      {"1 mm too long every way", {1001, 1001, 1001}, {}, kReasonTooLarge},
      {"0.5 mm over still fits", {1000.5, 800.5, 600.5}, {}, kReasonNoRoom},
      {"0.6 mm over", {1000.6, 800.6, 600.6}, {}, kReasonTooLarge},
      // 900 high fits only lying down, which the upright rules do not allow.
      {"only lying fits, upright only", {500, 500, 900}, rulesForPreset(RulePreset::upright),
       kReasonTooLarge},
      {"only lying fits, lying allowed", {500, 500, 900}, {}, kReasonNoRoom},
  };
  const ContainerSpec container = engine_test::makeContainer({1000, 800, 600});
  for (const Case& c : cases) {
    const BoxType box = makeBox("b", c.dims, 10, 100, c.rules);
    EXPECT_EQ(unplaceableReason(box, container), c.want) << c.name;
  }
}

TEST(UnplaceableReasonTest, IgnoresDoorAndClearance) {
  // The door would refuse it, a clearance would make it too long: neither counts.
  const ContainerSpec container =
      makeContainer({.length = 1000, .width = 800, .height = 600, .doorWidth = 100,
                     .doorHeight = 100, .payloadKg = 1});
  // The box fills the inside exactly and weighs 500 kg against a payload of 1 kg, so weight does
  // not change the reason either.
  const BoxType box = makeBox("b", {1000, 800, 600}, 500);
  EXPECT_EQ(unplaceableReason(box, container), kReasonNoRoom);
}

}  // namespace
}  // namespace boxvane::engine
