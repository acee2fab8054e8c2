// The plan validator must catch each kind of broken load, or the random
// placement tests that rely on it prove nothing.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/packing_plan.h"
#include "tests/engine/placement_fixtures.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine_test {
namespace {

using O = OrientationId;

// Id, name, colour and weight match the type the tests build, so a cell breaks no rule by itself.
// The counters keep their defaults, and the caller sets those its neighbours call for.
PlacedBox::Fields cell(double x, double y, double z, int sequence) {
  return {.boxId = "b", .boxName = "box b", .x = x, .y = y, .z = z, .dx = 600, .dy = 400,
          .dz = 400, .orientation = O::A, .colorValue = kDefaultBoxColor, .weightKg = 10,
          .sequence = sequence};
}

// Four 600 x 400 x 400 boxes: a row of two on the floor, one beside, one on top.
std::vector<PlacedBox::Fields> validLoad() {
  auto a = cell(0, 0, 0, 1);
  // Starts at x = 600, where the first box ends, and so needs deep index 0 + 1.
  auto b = cell(600, 0, 0, 2);
  b.deepIndex = 1;
  auto c = cell(0, 400, 0, 3);
  c.horzIndex = 1;
  // Its whole 600 x 400 base rests on the first box, giving full support and level 0 + 1.
  auto d = cell(0, 0, 400, 4);
  d.stackLevel = 1;
  return {a, b, c, d};
}

// One way to spoil the valid load: apply edits the boxes, while container and rules change what
// they are checked against.
struct Fault {
  const char* name;
  std::function<void(std::vector<PlacedBox::Fields>&)> apply;
  ContainerDims container = {};
  OrientationRules rules = {};
};

TEST(PlanValidatorTest, AcceptsASoundLoad) {
  const std::vector<BoxType> types{makeBox("b", {600, 400, 400})};
  std::vector<PlacedBox> boxes;
  for (const auto& f : validLoad()) boxes.emplace_back(f);
  EXPECT_EQ(validateLoad(ContainerLoad(makeContainer({}), boxes, {}), PackOptions(), types),
            std::vector<std::string>{});
}

TEST(PlanValidatorTest, ReportsEachKindOfFault) {
  // The offsets lie just past the 0.5 tolerance: a box moved to 599.4 overlaps the first by 0.6.
  // At z = 401 the top box has a gap of 1 below it and no supporter; at x = 900 it shares 300 x
  // 400 of its 600 x 400 base, a ratio of 0.5.
  const Fault faults[] = {
      {"overlap of 0.6 mm", [](auto& l) { l[1].x = 599.4; }},
      {"outside the container", [](auto& l) { l[1].x = 1400.6; }},
      {"below the floor", [](auto& l) { l[2].z = -0.6; }},
      {"floating", [](auto& l) { l[3].z = 401; }},
      {"supported on too little", [](auto& l) { l[3].x = 900; }},
      {"sequence gap", [](auto& l) { l[2].sequence = 4; }},
      {"unknown type", [](auto& l) { l[0].boxId = "x"; }},
      {"extent not of the orientation", [](auto& l) { l[0].orientation = O::C; }},
      {"weight not the box's", [](auto& l) { l[0].weightKg = 11; }},
      {"counter not from the neighbours", [](auto& l) { l[1].deepIndex = 0; }},
      {"payload exceeded", [](auto&) {}, {.payloadKg = 39}},
      {"door too low", [](auto&) {}, {.doorHeight = 399}},
      {"disallowed orientation", [](auto&) {}, {}, rulesWith({{.id = O::A, .allow = false}})},
      {"face mark broken", [](auto&) {}, {},
       rulesWith({{.id = O::A, .head = FaceMark::forbidden}})},
  };
  for (const Fault& f : faults) {
    // Each fault starts from a fresh valid load, so edits do not add up from row to row.
    auto fields = validLoad();
    f.apply(fields);
    std::vector<PlacedBox> boxes;
    for (const auto& b : fields) boxes.emplace_back(b);
    const std::vector<BoxType> types{makeBox("b", {600, 400, 400}, 10, 100, f.rules)};
    const auto problems =
        validateLoad(ContainerLoad(makeContainer(f.container), boxes, {}), PackOptions(), types);
    // Any problem text will do, since one edit can break several rules: the box at 599.4 overlaps
    // the first and also loses it as a row neighbour, so its deep index no longer fits.
    EXPECT_FALSE(problems.empty()) << f.name;
  }
}

TEST(PlanValidatorTest, ChecksTheRulesOfTheOrientationUsed) {
  struct Case {
    const char* name;
    OrientationRule rule;
    int stackClass;
    ValidationRules validation;
  };
  // The valid load stays as it is and the rule tightens around it: the top box needs class 100
  // where 50 is carried, or an index of 1 meets a limit of 1. The two row cases turn exact
  // counters off to show that the limits apply without them.
  const Case cases[] = {
      {"stacked on a box carrying class 50", {.id = O::A, .supportStackClass = 50}, 100, {}},
      {"second layer under maxPlaceVert 1", {.id = O::A, .maxPlaceVert = 1}, 100, {}},
      {"second in a row under maxPlaceDeep 1", {.id = O::A, .maxPlaceDeep = 1}, 100,
       {.exactCounters = false}},
      {"second across under maxPlaceHorz 1", {.id = O::A, .maxPlaceHorz = 1}, 100,
       {.exactCounters = false}},
  };
  for (const Case& c : cases) {
    std::vector<PlacedBox> boxes;
    for (const auto& b : validLoad()) boxes.emplace_back(b);
    const std::vector<BoxType> types{
        makeBox("b", {600, 400, 400}, 10, c.stackClass, rulesWith({c.rule}))};
    const ContainerLoad load(makeContainer({}), boxes, {});
    EXPECT_FALSE(validateLoad(load, PackOptions(), types, c.validation).empty()) << c.name;
  }
}

}  // namespace
}  // namespace boxvane::engine_test
