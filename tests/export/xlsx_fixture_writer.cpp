// Writes the packing-list workbook of a fixed three-container plan to the
// path given, for check_packing_list_xlsx.py to read back.

#include <fstream>
#include <iostream>

#include "export/packing_list_xlsx.h"
#include "tests/export/fixtures.h"

using boxvane::exports::testing::Box;
using boxvane::exports::testing::load;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: xlsx_fixture_writer OUT.xlsx\n";
    return 2;
  }
  // Container 1: 3 x A, 2 x B, 1 x A (A is listed once with 4); one box of B
  // across the middle of the length. Container 2: one heavy box at the door.
  // Container 3: empty, with cargo left over.
  boxvane::ContainerLoad first = load(
      "40HQ", {Box{"box_a", "纸箱 \"A\"", 600, 400, 400, 18, boxvane::OrientationId::A, 0, 0, 0},
               Box{"box_a", "纸箱 \"A\"", 600, 400, 400, 18, boxvane::OrientationId::A, 600, 0, 0},
               Box{"box_a", "纸箱 \"A\"", 600, 400, 400, 18, boxvane::OrientationId::A, 1200, 0, 0},
               Box{"box_b", "木箱", 1000, 1000, 1000, 250.5, boxvane::OrientationId::A, 5500, 0, 0},
               Box{"box_b", "木箱", 1000, 1000, 1000, 250.5, boxvane::OrientationId::A, 1800, 0, 0},
               Box{"box_a", "纸箱 \"A\"", 600, 400, 400, 18, boxvane::OrientationId::A, 0, 400, 0}});
  boxvane::ContainerLoad second =
      load("20GP", {Box{"box_c", "机器", 2000, 2000, 2000, 3000, boxvane::OrientationId::A, 10032, 176, 0}});
  const boxvane::ContainerLoad third(
      load("20GP", {}).container(), {},
      {boxvane::UnplacedEntry("box_d", "长管", 4, 4, std::string(boxvane::kReasonTooLarge))});
  const boxvane::PackingPlan plan = boxvane::exports::testing::plan({first, second, third});
  std::ofstream out(argv[1], std::ios::binary);
  out << boxvane::exports::packingListXlsx(plan);
  return out.good() ? 0 : 1;
}
