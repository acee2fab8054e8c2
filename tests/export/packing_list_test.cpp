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
    std::string rows;    // after the header
    std::string totals;  // after the rows
  };
  const Case cases[] = {
      {"a plan without containers holds the header and zero totals", plan({}), "",
       "\r\n\"合计\",\"共 0 柜\",\"\",\"0\",\"\",\"\",\"0.000\",\"0.00\""},
      {"an empty container gives no row", plan({load("40HQ", {})}), "",
       "\r\n\"合计\",\"共 1 柜\",\"\",\"0\",\"\",\"\",\"0.000\",\"0.00\""},
      // A A A B B A: the later A joins the first row, which keeps the first
      // box's name; B follows in order of first appearance.
      {"types in order of their first box, counted over the whole container",
       plan({load("40HQ", {kCarton, kCarton, kCarton, kDrum, kDrum, kCartonRenamed})}),
       "\r\n\"1\",\"40HQ\",\"纸箱A\",\"4\",\"0.096\",\"18.00\",\"0.384\",\"72.00\""
       "\r\n\"1\",\"40HQ\",\"桶 \"\"B\"\"\",\"2\",\"0.125\",\"10.50\",\"0.250\",\"21.00\"",
       "\r\n\"合计\",\"共 1 柜\",\"\",\"6\",\"\",\"\",\"0.634\",\"93.00\""},
      // The number is the container's place in the plan, empty ones included.
      {"containers numbered by their place in the plan",
       plan({load("40HQ", {kCarton}), load("20GP", {}), load("20GP", {kDrum})}),
       "\r\n\"1\",\"40HQ\",\"纸箱A\",\"1\",\"0.096\",\"18.00\",\"0.096\",\"18.00\""
       "\r\n\"3\",\"20GP\",\"桶 \"\"B\"\"\",\"1\",\"0.125\",\"10.50\",\"0.125\",\"10.50\"",
       "\r\n\"合计\",\"共 3 柜\",\"\",\"2\",\"\",\"\",\"0.221\",\"28.50\""},
      {"a container name with a quote and a comma",
       plan({load("柜 \"甲\", 1", {kCarton})}),
       "\r\n\"1\",\"柜 \"\"甲\"\", 1\",\"纸箱A\",\"1\",\"0.096\",\"18.00\",\"0.096\",\"18.00\"",
       "\r\n\"合计\",\"共 1 柜\",\"\",\"1\",\"\",\"\",\"0.096\",\"18.00\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(packingListCsv(c.plan), kBom + kHeader + c.rows + c.totals);
  }
}

TEST(PackingListCsv, AveragesUnitFiguresOverMixedSizesOfOneType) {
  // One type id placed with two different extents (clearance can differ):
  // unit figures are the totals divided by the count, rounded afterwards.
  const Box small{"box_c", "C", 100, 100, 100, 1.005};
  const Box large{"box_c", "C", 200, 100, 100, 2};
  EXPECT_EQ(packingListCsv(plan({load("L", {small, large})})),
            kBom + kHeader +
                "\r\n\"1\",\"L\",\"C\",\"2\",\"0.002\",\"1.50\",\"0.003\",\"3.01\"" +
                "\r\n\"合计\",\"共 1 柜\",\"\",\"2\",\"\",\"\",\"0.003\",\"3.01\"");
}

// The container `name` holding `boxes`, with cargo it could not take.
ContainerLoad loadWithLeftovers(const std::string& name, const std::vector<Box>& boxes,
                                std::vector<UnplacedEntry> unplaced) {
  const ContainerLoad placed = load(name, boxes);
  return ContainerLoad(placed.container(), placed.placed(), std::move(unplaced));
}

// The rows a reader of the list knows stay as they were; the totals and the
// unplaced cargo follow them, the names quoted like every other field.
TEST(PackingListCsv, EndsWithTotalsAndTheCargoLeftOut) {
  const Box crate{"box_c", "木箱, 大 \"C\"", 1000, 1000, 500, 120};
  const PackingPlan fleet = plan({
      load("40HQ", {kCarton, kCarton}),
      loadWithLeftovers("40HQ", {crate},
                        {UnplacedEntry("box_c", "木箱, 大 \"C\"", 9, 7, "空间不足"),
                         UnplacedEntry("box_d", "长管", 2, 2, "尺寸超出集装箱"),
                         UnplacedEntry("box_e", "已全装", 3, 0, "空间不足")}),
  });
  EXPECT_EQ(packingListCsv(fleet),
            kBom + kHeader +
                "\r\n\"1\",\"40HQ\",\"纸箱A\",\"2\",\"0.096\",\"18.00\",\"0.192\",\"36.00\""
                "\r\n\"2\",\"40HQ\",\"木箱, 大 \"\"C\"\"\",\"1\",\"0.500\",\"120.00\",\"0.500\","
                "\"120.00\""
                "\r\n\"合计\",\"共 2 柜\",\"\",\"3\",\"\",\"\",\"0.692\",\"156.00\""
                "\r\n"
                "\r\n\"柜号\",\"柜型\",\"未装入货物\",\"数量\",\"原因\""
                "\r\n\"2\",\"40HQ\",\"木箱, 大 \"\"C\"\"\",\"7\",\"空间不足\""
                "\r\n\"2\",\"40HQ\",\"长管\",\"2\",\"尺寸超出集装箱\"");

  // Alternatives of one type each are never added up: each gets its totals.
  const PackingPlan compared = plan({
      load("20GP", {kCarton}),
      loadWithLeftovers("40GP", {kDrum, kDrum}, {UnplacedEntry("box_b", "桶 \"B\"", 3, 1, "空间不足")}),
  });
  EXPECT_EQ(packingListCsv(compared, PlanContainers::alternatives),
            kBom + kHeader +
                "\r\n\"1\",\"20GP\",\"纸箱A\",\"1\",\"0.096\",\"18.00\",\"0.096\",\"18.00\""
                "\r\n\"2\",\"40GP\",\"桶 \"\"B\"\"\",\"2\",\"0.125\",\"10.50\",\"0.250\",\"21.00\""
                "\r\n\"方案 1 合计\",\"20GP\",\"\",\"1\",\"\",\"\",\"0.096\",\"18.00\""
                "\r\n\"方案 2 合计\",\"40GP\",\"\",\"2\",\"\",\"\",\"0.250\",\"21.00\""
                "\r\n"
                "\r\n\"柜号\",\"柜型\",\"未装入货物\",\"数量\",\"原因\""
                "\r\n\"2\",\"40GP\",\"桶 \"\"B\"\"\",\"1\",\"空间不足\"");
}

// Totals add the figures as written, so a spreadsheet's sum of the column
// gives the same digits: three rows of 0.0004 m³ and 1.004 kg each are
// written 0.000 and 1.00, and total 0.000 and 3.00 (not 0.001 and 3.01).
TEST(PackingListCsv, TotalsAddUpTheWrittenFigures) {
  const Box small{"box_s", "小件", 100, 100, 40, 1.004};
  const std::string csv =
      packingListCsv(plan({load("A", {small}), load("B", {small}), load("C", {small})}));
  const std::string totals = "\r\n\"合计\",\"共 3 柜\",\"\",\"3\",\"\",\"\",\"0.000\",\"3.00\"";
  ASSERT_GE(csv.size(), totals.size());
  EXPECT_EQ(csv.substr(csv.size() - totals.size()), totals);
}

}  // namespace
}  // namespace boxvane::exports
