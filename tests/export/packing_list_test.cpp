#include <gtest/gtest.h>

#include <string>

#include "export/packing_list.h"
#include "tests/export/fixtures.h"

namespace boxvane::exports {
namespace {

using testing::Box;
using testing::kBom;
using testing::load;
using testing::plan;

const std::string kHeader =
    "\"柜号\",\"柜型\",\"货物名称\",\"数量\",\"单件体积(m³)\",\"单件毛重(kg)\","
    "\"合计体积(m³)\",\"合计重量(kg)\"";

const Box kCarton{"box_a", "纸箱A", 600, 400, 400, 18};
const Box kCartonRenamed{"box_a", "纸箱A(改名)", 600, 400, 400, 18};
const Box kDrum{"box_b", "桶 \"B\"", 500, 500, 500, 10.5};

TEST(PackingListCsv, WritesOneRowPerCargoTypePerContainer) {
  struct Case {
    const char* name;
    PackingPlan plan;
    std::string rows;  // after the header
  };
  const Case cases[] = {
      {"a plan without containers holds the header alone", plan({}), ""},
      {"an empty container gives no row", plan({load("40HQ", {})}), ""},
      // A A A B B A: the later A joins the first row, which keeps the first
      // box's name; B follows in order of first appearance.
      {"types in order of their first box, counted over the whole container",
       plan({load("40HQ", {kCarton, kCarton, kCarton, kDrum, kDrum, kCartonRenamed})}),
       "\r\n\"1\",\"40HQ\",\"纸箱A\",\"4\",\"0.096\",\"18.00\",\"0.384\",\"72.00\""
       "\r\n\"1\",\"40HQ\",\"桶 \"\"B\"\"\",\"2\",\"0.125\",\"10.50\",\"0.250\",\"21.00\""},
      // The number is the container's place in the plan, empty ones included.
      {"containers numbered by their place in the plan",
       plan({load("40HQ", {kCarton}), load("20GP", {}), load("20GP", {kDrum})}),
       "\r\n\"1\",\"40HQ\",\"纸箱A\",\"1\",\"0.096\",\"18.00\",\"0.096\",\"18.00\""
       "\r\n\"3\",\"20GP\",\"桶 \"\"B\"\"\",\"1\",\"0.125\",\"10.50\",\"0.125\",\"10.50\""},
      {"a container name with a quote and a comma",
       plan({load("柜 \"甲\", 1", {kCarton})}),
       "\r\n\"1\",\"柜 \"\"甲\"\", 1\",\"纸箱A\",\"1\",\"0.096\",\"18.00\",\"0.096\",\"18.00\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(packingListCsv(c.plan), kBom + kHeader + c.rows);
  }
}

TEST(PackingListCsv, AveragesUnitFiguresOverMixedSizesOfOneType) {
  // One type id placed with two different extents (clearance can differ):
  // unit figures are the totals divided by the count, rounded afterwards.
  const Box small{"box_c", "C", 100, 100, 100, 1.005};
  const Box large{"box_c", "C", 200, 100, 100, 2};
  EXPECT_EQ(packingListCsv(plan({load("L", {small, large})})),
            kBom + kHeader +
                "\r\n\"1\",\"L\",\"C\",\"2\",\"0.002\",\"1.50\",\"0.003\",\"3.01\"");
}

}  // namespace
}  // namespace boxvane::exports
