/*
 * Builds containers, loads and plans from plain numbers and feeds them to a store for the tests. A
 * spec from container() goes into load() together with the placed boxes, and plan() gathers
 * finished loads under a fixed date. ShellStore takes such a plan through the same three store
 * calls a computation makes.
 */
#include "tests/ui/shell/shell_fixtures.h"

namespace boxvane::screens::testing {

ContainerSpec container(const std::string& name, double lengthMm, double widthMm,
                        double heightMm, double payloadKg) {
  ContainerSpec::Fields f;
  f.id = "ctn_" + name;
  f.name = name;
  f.innerLengthMm = lengthMm;
  f.innerWidthMm = widthMm;
  f.innerHeightMm = heightMm;
  f.maxPayloadKg = payloadKg;
  return ContainerSpec(f);
}

ContainerLoad load(const ContainerSpec& spec, const std::vector<BoxAt>& boxes,
                   std::vector<UnplacedEntry> unplaced) {
  std::vector<PlacedBox> placed;
  for (const BoxAt& b : boxes) {
    PlacedBox::Fields f;
    f.boxId = b.id;
    f.boxName = b.name;
    f.x = b.x;
    f.y = b.y;
    f.z = b.z;
    f.dx = b.dx;
    f.dy = b.dy;
    f.dz = b.dz;
    f.weightKg = b.weightKg;
    f.sequence = b.sequence;
    f.stackLevel = b.stackLevel;
    f.orientation = b.orientation;
    f.colorValue = b.colour;
    placed.emplace_back(f);
  }
  return ContainerLoad(spec, std::move(placed), std::move(unplaced));
}

PackingPlan plan(const std::string& name, std::vector<ContainerLoad> containers,
                 int createdSecond) {
  PackingPlan::Fields f;
  f.name = name;
  // Only the second varies, so createdSecond 0 and 1 give two plans a known order in time.
  f.createdAt = LocalDateTime{2026, 3, 7, 9, 15, createdSecond, 0};
  f.containers = std::move(containers);
  return PackingPlan(f);
}

ContainerLoad simpleLoad(const std::string& name, int boxes) {
  std::vector<BoxAt> placed;
  for (int i = 0; i < boxes; ++i) {
    // The boxes stand in one row along x: i = 2 gives x = 2000 and sequence 3. With an inner
    // length of 5898, five fit; a sixth would end at 6000.
    placed.push_back({"box_a", "纸箱", 1000.0 * i, 0, 0, 1000, 1000, 1000, 100, i + 1});
  }
  return load(container(name, 5898, 2352, 2393, 28000), placed);
}

// The store is declared last in the struct, so the folder and both executors exist before it and
// outlive it.
ShellStore::ShellStore()
    : store(std::make_unique<store::AppStore>(files.folder, io, ui)) {}

void ShellStore::load(double setupPanelWidth) {
  store::LoadedState state;
  state.setupPanelWidth = setupPanelWidth;
  store->finishLoading(std::move(state));
}

void ShellStore::givePlan(const PackingPlan& p, std::vector<PackingPlan> alternatives) {
  store->beginComputation();
  store->takeOverPlan(p, std::move(alternatives));
  store->endComputation();
}

}  // namespace boxvane::screens::testing
