/*
 * Holds the built-in container types in a compile-time table and turns its rows into ContainerSpec
 * values on request. Nothing is cached: builtInPresets converts the whole table in order, while
 * presetById scans it and converts only the row that matches. The caller therefore owns what it
 * gets and can change its copy without touching the presets.
 */
#include <array>

#include "model/container_spec.h"

namespace boxvane {
namespace {

// Rows are filled by position, so the field order here fixes the column order of the table.
struct PresetRow {
  std::string_view id;
  std::string_view name;
  // Eight neighbouring doubles: two swapped values would still compile. The row "iso_20gp" reads
  // 5898 long, 2352 wide, 2393 high, a door of 2340 by 2280, payload 28000, tare 2200 and freight
  // 2800.
  double length, width, height, doorWidth, doorHeight, payload, tare, freight;
  ContainerType type;
  std::string_view note;
};

using CT = ContainerType;

// Inner sizes and doors in millimetres, masses in kilograms; 0 door: no door limit.
constexpr std::array<PresetRow, 17> kPresets{{
    {"iso_20gp", "20'GP 标准干货箱", 5898, 2352, 2393, 2340, 2280, 28000, 2200, 2800, CT::sea,
     "20 英尺标准箱，载重约 28 吨"},
    {"iso_40gp", "40'GP 标准干货箱", 12032, 2352, 2393, 2340, 2280, 26700, 3800, 4200, CT::sea,
     "40 英尺标准箱"},
    {"iso_40hq", "40'HQ 高柜", 12032, 2352, 2698, 2340, 2585, 26500, 3900, 4500, CT::sea,
     "40 英尺高柜，内高约 2.7 米"},
    {"iso_45hq", "45'HQ 高柜", 13556, 2352, 2698, 2340, 2585, 27600, 4800, 5200, CT::sea,
     "45 英尺高柜"},
    {"iso_20rf", "20'RF 冷藏箱", 5435, 2286, 2265, 2260, 2160, 27400, 3020, 6500, CT::sea,
     "冷藏箱内壁较厚，内尺寸略小"},
    {"iso_40rh", "40'RH 冷藏高箱", 11583, 2286, 2505, 2260, 2400, 27700, 4600, 8500, CT::sea, ""},
    {"iso_40ot", "40'OT 开顶箱", 12032, 2352, 2330, 0, 0, 26500, 4200, 5800, CT::sea,
     "顶部敞开，可从上方吊装"},
    {"iso_40fr", "40'FR 框架箱", 12180, 2430, 1950, 0, 0, 30000, 5000, 6800, CT::sea,
     "无侧壁，适合超宽超高货物"},
    {"truck_42", "4.2 米厢式货车", 4200, 2000, 2000, 1950, 1900, 3000, 0, 0, CT::truck, ""},
    {"truck_68", "6.8 米厢式货车", 6800, 2400, 2500, 2350, 2400, 10000, 0, 0, CT::truck, ""},
    {"truck_96", "9.6 米厢式货车", 9600, 2350, 2500, 2300, 2400, 18000, 0, 0, CT::truck, ""},
    {"truck_13", "13 米半挂厢车", 13000, 2400, 2700, 2350, 2600, 30000, 0, 0, CT::truck, ""},
    {"truck_175", "17.5 米平板半挂", 17500, 3000, 2700, 0, 0, 35000, 0, 0, CT::truck,
     "平板车，无厢体限高"},
    {"rail_p64", "P64 型铁路棚车", 15466, 2850, 2750, 0, 0, 58000, 0, 0, CT::rail, ""},
    {"rail_c70", "C70 型敞车", 13000, 2892, 2050, 0, 0, 70000, 0, 0, CT::rail, "敞车，顶部敞开"},
    {"air_ake", "AKE 航空集装箱", 1560, 1534, 1630, 0, 0, 1588, 62, 0, CT::air,
     "宽体机下货舱常用"},
    {"air_pmc", "PMC 集装板", 3180, 2440, 1630, 0, 0, 4624, 115, 0, CT::air, "含网罩限高 1.63 米"},
}};

// Zeros pass through with the meaning they have in Fields, so a truck row with freight 0 has an
// unknown cost. The row's id is not empty, which keeps the constructor from making a new one, and
// presets thus have the same id in every run.
ContainerSpec specOf(const PresetRow& row) {
  return ContainerSpec({
      .id = std::string(row.id),
      .name = std::string(row.name),
      .innerLengthMm = row.length,
      .innerWidthMm = row.width,
      .innerHeightMm = row.height,
      .doorWidthMm = row.doorWidth,
      .doorHeightMm = row.doorHeight,
      .maxPayloadKg = row.payload,
      .tareWeightKg = row.tare,
      .freightCost = row.freight,
      .type = row.type,
      .builtIn = true,
      .note = std::string(row.note),
  });
}

}  // namespace

std::vector<ContainerSpec> builtInPresets() {
  std::vector<ContainerSpec> out;
  out.reserve(kPresets.size());
  for (const auto& row : kPresets) out.push_back(specOf(row));
  return out;
}

// The match is exact and case-sensitive: "iso_20gp" is found, "ISO_20GP" is not.
std::optional<ContainerSpec> presetById(std::string_view id) {
  for (const auto& row : kPresets) {
    if (row.id == id) return specOf(row);
  }
  // Ids made by newContainerId also end here, since no preset id starts with "ctn_".
  return std::nullopt;
}

}  // namespace boxvane
