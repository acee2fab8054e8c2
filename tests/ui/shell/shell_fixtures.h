#pragma once
// Plans and a store for the shell tests: the store runs inline over a scratch
// data folder, plans are built box by box.

#include <memory>
#include <string>
#include <vector>

#include "model/packing_plan.h"
#include "store/app_store.h"
#include "tests/storage/test_folder.h"

namespace boxvane::screens::testing {

ContainerSpec container(const std::string& name, double lengthMm, double widthMm,
                        double heightMm, double payloadKg = 0);

struct BoxAt {
  std::string id;
  std::string name;
  double x, y, z, dx, dy, dz;
  double weightKg = 10;
  int sequence = 1;
  int stackLevel = 0;
  OrientationId orientation = OrientationId::A;
  std::uint32_t colour = 0xFF4A90D9;
};

ContainerLoad load(const ContainerSpec& spec, const std::vector<BoxAt>& boxes,
                   std::vector<UnplacedEntry> unplaced = {});
PackingPlan plan(const std::string& name, std::vector<ContainerLoad> containers,
                 int createdSecond = 0);
// A 20-ft box with `boxes` boxes of 1 m³, 100 kg each, in sequence.
ContainerLoad simpleLoad(const std::string& name, int boxes);

struct ShellStore {
  boxvane::testing::ProfileFolder files;
  store::InlineExecutor io;
  store::InlineExecutor ui;
  std::unique_ptr<store::AppStore> store;

  ShellStore();
  // Marks the store loaded, with the stored panel width.
  void load(double setupPanelWidth = 400);
  // As a finished computation hands a plan over: take over, then notify.
  void givePlan(const PackingPlan& plan, std::vector<PackingPlan> alternatives = {});
};

}  // namespace boxvane::screens::testing
