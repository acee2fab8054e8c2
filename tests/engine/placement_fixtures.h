#pragma once
// Small builders for the engine tests: box types, containers and options
// with only the fields a test cares about.

#include <initializer_list>
#include <string>

#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/orientation_rule.h"
#include "model/pack_options.h"

namespace boxvane::engine_test {

struct BoxDims {
  double length = 600;
  double width = 400;
  double height = 400;
};

inline BoxType makeBox(const std::string& id, BoxDims dims, double grossKg = 10,
                       int stackClass = kDefaultStackClass, OrientationRules rules = {}) {
  BoxType::Fields f;
  f.id = id;
  f.name = "box " + id;
  f.realLengthMm = dims.length;
  f.realWidthMm = dims.width;
  f.realHeightMm = dims.height;
  f.grossWeightKg = grossKg;
  f.stackClass = stackClass;
  f.rules = std::move(rules);
  return BoxType(std::move(f));
}

// The default rule set with the given rules in place of their orientations'.
inline OrientationRules rulesWith(std::initializer_list<OrientationRule> rules) {
  return OrientationRules::fromList(rules);
}

// Every orientation allowed or not, the rest of the rule default.
inline OrientationRules allRules(bool allow) {
  std::vector<OrientationRule> rules;
  for (const auto& row : kOrientations) rules.push_back({.id = row.member, .allow = allow});
  return OrientationRules::fromList(rules);
}

struct ContainerDims {
  double length = 2000;
  double width = 2000;
  double height = 2000;
  double doorWidth = 0;
  double doorHeight = 0;
  double payloadKg = 0;
};

inline ContainerSpec makeContainer(ContainerDims d) {
  ContainerSpec::Fields f;
  f.id = "test_container";
  f.name = "test container";
  f.innerLengthMm = d.length;
  f.innerWidthMm = d.width;
  f.innerHeightMm = d.height;
  f.doorWidthMm = d.doorWidth;
  f.doorHeightMm = d.doorHeight;
  f.maxPayloadKg = d.payloadKg;
  return ContainerSpec(std::move(f));
}

inline PackOptions optionsFor(PlacementPolicy policy, PackOptions::Fields f = {}) {
  f.placementPolicy = policy;
  return PackOptions(f);
}

}  // namespace boxvane::engine_test
