/*
 * Walks a stream of whitespace-separated integers once from front to back, turning each problem
 * into a container and its plan items. The order of the reads is the format, so a value that is
 * not kept, such as the seed, must still be consumed for the later ones to land in the right
 * fields. One stream serves the whole text, and its place label moves on with each problem, so a
 * failed read tells where it happened.
 */
#include "bench/plans/br_instances.h"

#include <sstream>
#include <stdexcept>

#include "model/orientation.h"
#include "model/orientation_rule.h"

namespace boxvane::bench {
namespace {

constexpr double kMmPerCm = 10;

class IntStream {
 public:
  IntStream(std::string_view text, std::string where) : in_(std::string(text)), where_(where) {}
  // Spaces and line breaks are skipped alike, so the line layout does not matter. The end of the
  // text, a non-number and a number too large for long long all throw.
  long long next(const char* what) {
    long long v = 0;
    if (!(in_ >> v)) throw std::runtime_error(where_ + ": expected " + what);
    return v;
  }
  void setWhere(std::string where) { where_ = std::move(where); }

 private:
  std::istringstream in_;
  std::string where_;
};

// Gives each orientation the flag of the edge that stands vertical in it; flags {0, 0, 1} allow
// only those with edge 2 upright.
OrientationRules uprightRules(const bool verticalAllowed[3]) {
  std::vector<OrientationRule> rules;
  for (const auto& row : kOrientations) {
    rules.push_back({.id = row.member, .allow = verticalAllowed[static_cast<int>(row.vertical)]});
  }
  return OrientationRules::fromList(rules);
}

ContainerSpec brContainer(const std::string& name, long long l, long long w, long long h) {
  ContainerSpec::Fields f;
  f.id = "br_container";
  f.name = name;
  f.innerLengthMm = static_cast<double>(l) * kMmPerCm;
  f.innerWidthMm = static_cast<double>(w) * kMmPerCm;
  f.innerHeightMm = static_cast<double>(h) * kMmPerCm;
  return ContainerSpec(std::move(f));
}

}  // namespace

std::vector<BrInstance> parseBrInstances(std::string_view text, const std::string& setName) {
  IntStream in(text, setName);
  const long long problems = in.next("the number of problems");
  std::vector<BrInstance> instances;
  for (long long p = 0; p < problems; ++p) {
    in.setWhere(setName + " problem " + std::to_string(p + 1));
    // The problem number precedes the dimensions in the text, so a zero-sized container holds the
    // place until they are read.
    BrInstance instance{.number = static_cast<int>(in.next("the problem number")),
                        .container = brContainer(setName, 0, 0, 0),
                        .items = {}};
    in.next("the seed");
    const long long l = in.next("the container length");
    const long long w = in.next("the container width");
    const long long h = in.next("the container height");
    instance.container = brContainer(setName, l, w, h);
    const long long types = in.next("the number of box types");
    for (long long t = 0; t < types; ++t) {
      const long long id = in.next("the box type number");
      long long dims[3];
      bool vertical[3];
      // Each dimension is followed by its own flag: "60 0 40 0 30 1" becomes 600 x 400 x 300 mm
      // with only the last edge allowed upright.
      for (int e = 0; e < 3; ++e) {
        dims[e] = in.next("a box dimension");
        vertical[e] = in.next("an orientation flag") == 1;
      }
      const long long count = in.next("the box count");
      BoxType::Fields f;
      f.id = "br" + std::to_string(id);
      f.name = "BR " + std::to_string(id);
      f.realLengthMm = static_cast<double>(dims[0]) * kMmPerCm;
      f.realWidthMm = static_cast<double>(dims[1]) * kMmPerCm;
      f.realHeightMm = static_cast<double>(dims[2]) * kMmPerCm;
      f.rules = uprightRules(vertical);
      instance.items.emplace_back(BoxType(std::move(f)), static_cast<int>(count));
    }
    instances.push_back(std::move(instance));
  }
  return instances;
}

}  // namespace boxvane::bench
