/*
 * Builds small records with fixed values and starts a store over a test folder. The dates are
 * constants, so equal arguments give equal records.
 */
#include "tests/store/store_fixture.h"

#include "storage/library_files.h"

namespace boxvane::store::testing {

BoxType makeBox(const std::string& id, const std::string& name) {
  BoxType::Fields f;
  f.id = id;
  f.name = name;
  f.realLengthMm = 600;
  f.realWidthMm = 400;
  f.realHeightMm = 400;
  f.grossWeightKg = 10;
  f.updatedAt = LocalDateTime{2026, 3, 7, 9, 15, 5, 0};
  return BoxType(f);
}

ContainerSpec makeContainer(const std::string& id, const std::string& name) {
  ContainerSpec::Fields f;
  f.id = id;
  f.name = name;
  f.innerLengthMm = 5000;
  f.innerWidthMm = 2000;
  f.innerHeightMm = 2000;
  return ContainerSpec(f);
}

PackingPlan makePlan(const std::string& name) {
  PackingPlan::Fields f;
  f.name = name;
  f.createdAt = LocalDateTime{2026, 3, 7, 9, 15, 5, 0};
  // One container without placed or unplaced boxes; the tests tell plans apart by name.
  f.containers.emplace_back(makeContainer("c", "C"), std::vector<PlacedBox>{},
                            std::vector<UnplacedEntry>{});
  return PackingPlan(f);
}

void StoreFixture::start() {
  store = std::make_unique<AppStore>(files.folder, io, ui);
  // Subscribing before startUp lets the count include the load's notification. The callback holds
  // this, so the fixture must stay where it is.
  subscription = store->subscribe([this] { ++notifications; });
  startUp(*store);
}

void StoreFixture::startWithBoxes(const std::vector<BoxType>& boxes) {
  // The file must exist before start(), or the store would seed its sample box.
  files.put("boxes.json", storage::boxesFileText(boxes));
  start();
}

}  // namespace boxvane::store::testing
