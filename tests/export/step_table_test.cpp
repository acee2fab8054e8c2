/*
 * Pins the CSV text of the loading-step table byte for byte. Each test places boxes in a
 * container, lets stepTableCsv turn that container into text, and compares it with the byte order
 * mark, the fixed header and the expected rows joined together. Rows start with \r\n instead of
 * ending with it, so an empty container gives the header alone and no line end follows the last
 * row.
 */
#include <gtest/gtest.h>

#include <string>

#include "export/step_table.h"
#include "tests/export/fixtures.h"

namespace boxvane::exports {
namespace {

using testing::Box;
using testing::kBom;
using testing::load;

const std::string kHeader =
    "\"装柜步骤\",\"货物名称\",\"装柜方向\",\"深度方向(cm)\",\"宽度方向(cm)\",\"高度方向(cm)\","
    "\"深度件数\",\"宽度件数\",\"高度件数\",\"本步装柜(件)\",\"已经装柜(件)\",\"本步重量(kg)\"";

// Works on its own copy, so one const carton can be placed at many positions.
Box at(Box box, double x, double y, double z) {
  box.x = x;
  box.y = y;
  box.z = z;
  return box;
}

TEST(StepTableCsv, WritesOneRowPerLoadingStep) {
  const Box carton{"box_a", "纸箱 \"A\"", 600, 400, 400, 18};
  // Chosen for rounding: 400.05 mm is 40.005 cm and must print as 40.01, just as the drum's 0.125
  // kg must print as 0.13.
  Box turned{"box_a", "纸箱 \"A\"", 400.05, 600, 400, 18, OrientationId::E};
  const Box drum{"box_b", "桶", 605.5, 605.5, 900, 0.125, OrientationId::F};
  struct Case {
    const char* name;
    ContainerLoad load;
    std::string rows;
  };
  const Case cases[] = {
      {"an empty container holds the header alone", load("40HQ", {}), ""},
      // Four cartons in a 2 x 2 x 1 block, one turned carton, one drum.
      {"steps with their block, running total and comma-holding label",
       load("40HQ", {at(carton, 0, 0, 0), at(carton, 600, 0, 0), at(carton, 0, 400, 0),
                     at(carton, 600.2, 400, 0), at(turned, 1200, 0, 0), at(drum, 1600, 0, 0)}),
       "\r\n\"1\",\"纸箱 \"\"A\"\"\",\"立放,正向\",\"60.00\",\"40.00\",\"40.00\","
       "\"2\",\"2\",\"1\",\"4\",\"4\",\"72.00\""
       "\r\n\"2\",\"纸箱 \"\"A\"\"\",\"侧放,横向\",\"40.01\",\"60.00\",\"40.00\","
       "\"1\",\"1\",\"1\",\"1\",\"5\",\"18.00\""
       "\r\n\"3\",\"桶\",\"卧放,横向\",\"60.55\",\"60.55\",\"90.00\","
       "\"1\",\"1\",\"1\",\"1\",\"6\",\"0.13\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stepTableCsv(c.load), kBom + kHeader + c.rows);
  }
}

// Step numbers and the running total restart per container: the second one counts 1, 2 although
// three boxes were loaded before it.
TEST(StepTableCsv, SecondContainerHoldsOnlyItsOwnStepsFromOne) {
  const Box carton{"box_a", "A", 600, 400, 400, 18};
  const Box drum{"box_b", "B", 500, 500, 500, 10};
  const PackingPlan plan = testing::plan(
      {load("first", {carton, carton, drum}), load("second", {drum, carton})});
  EXPECT_EQ(stepTableCsv(plan.containers()[1]),
            kBom + kHeader +
                "\r\n\"1\",\"B\",\"立放,正向\",\"50.00\",\"50.00\",\"50.00\","
                "\"1\",\"1\",\"1\",\"1\",\"1\",\"10.00\""
                "\r\n\"2\",\"A\",\"立放,正向\",\"60.00\",\"40.00\",\"40.00\","
                "\"1\",\"1\",\"1\",\"1\",\"2\",\"18.00\"");
}

}  // namespace
}  // namespace boxvane::exports
