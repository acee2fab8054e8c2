// One line per fill run of the first Bischoff–Ratcliff instances of every
// set, under each placement policy with the support check on and off: the
// boxes placed, the utilisation and a hash of every placement (position,
// size, orientation, box id, in plan order). Two builds that print the same
// lines fill alike: that is how a change meant only to make the fill
// cheaper is checked.
//
//   engine_fill_dump [--br-dir=PATH] [--br-first=N]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/placement_hash.h"
#include "bench/plans/br_instances.h"
#include "bench/whole_file.h"
#include "engine/fill_run.h"

namespace {

namespace fs = std::filesystem;
using namespace boxvane;


}  // namespace

int main(int argc, char** argv) {
  fs::path brDir = fs::path(BOXVANE_SOURCE_DIR) / ".." / "shared" / "bench" / "br";
  if (const char* env = std::getenv("BOXVANE_BR_DIR"); env != nullptr && *env != '\0') brDir = env;
  std::size_t first = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--br-dir=", 0) == 0) brDir = arg.substr(9);
    if (arg.rfind("--br-first=", 0) == 0) first = static_cast<std::size_t>(std::stoi(arg.substr(11)));
  }
  const PlacementPolicy policies[] = {PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst,
                                      PlacementPolicy::tightest};
  const char* policyNames[] = {"bottomBackLeft", "backFirst", "tightest"};
  for (int set = 1; set <= 10; ++set) {
    const std::string name = "BR" + std::to_string(set);
    std::vector<bench::BrInstance> instances;
    try {
      instances = bench::parseBrInstances(
          bench::readFile(brDir / ("br" + std::to_string(set) + ".txt")), name);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "skipping %s: %s\n", name.c_str(), e.what());
      continue;
    }
    if (instances.size() > first) {
      instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(first), instances.end());
    }
    for (const auto& instance : instances) {
      for (int p = 0; p < 3; ++p) {
        for (const bool support : {true, false}) {
          PackOptions::Fields f;
          f.mode = PackingMode::maxLoad;
          f.enableSupportCheck = support;
          f.placementPolicy = policies[p];
          const ContainerLoad load =
              engine::fillContainer(instance.container, instance.items, PackOptions(f));
          std::printf("%s #%d %s support %d: %zu boxes, %.4f %%, #%016llx\n", name.c_str(),
                      instance.number, policyNames[p], support ? 1 : 0, load.placed().size(),
                      load.utilization(),
                      static_cast<unsigned long long>(bench::placementHash(load.placed())));
        }
      }
    }
  }
  return 0;
}
