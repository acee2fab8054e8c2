#pragma once
// How the multi-container search ranks its trials, and what a multiCargo
// candidate costs.

#include <cstdint>
#include <span>

#include "model/container_spec.h"
#include "model/packing_plan.h"

namespace boxvane::engine {

// Lower is better: fewer boxes left over, then fewer containers, then loads
// kept toward the far end, then a fuller first container, then fuller
// containers overall.
std::int64_t planScore(std::span<const ContainerLoad> loads, const ContainerSpec& container);

// The cost of shipping a multiCargo candidate. Leftover cargo ranks behind any
// fleet that takes everything, whatever the freight rates are: comparing the
// two parts in turn keeps that true even when a fleet's freight reaches
// kLeftoverPenalty (rates quoted in a small currency unit easily do).
struct FreightCost {
  static constexpr double kLeftoverPenalty = 1'000'000;

  std::int64_t unplaced = 0;  // boxes left over
  double fleet = 0;           // containers x freight (or inner volume in m3 without freight)

  bool leavesCargo() const { return unplaced > 0; }
  // The single figure unplaced x 1 000 000 + fleet.
  double total() const { return static_cast<double>(unplaced) * kLeftoverPenalty + fleet; }
  // Ranking order: by unplaced, then by fleet cost.
  bool operator<(const FreightCost& other) const;
};

// Freight per container: its freightCost when positive, else its inner
// volume in cubic metres.
double freightPerContainer(const ContainerSpec& container);
FreightCost freightCost(const PackingPlan& plan, const ContainerSpec& container);
// The same for a fleet of several types: each container at its own type's rate.
FreightCost freightCost(const PackingPlan& plan);

}  // namespace boxvane::engine
