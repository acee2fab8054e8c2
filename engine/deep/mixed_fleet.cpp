/*
 * Looks for a fleet of two container types that costs less than the best one-type fleet given. It
 * cuts one or two containers off the end of each fleet, bounds from below what another type would
 * cost for the cargo then left over, and has the caller's restFleet pack that cargo, lowest bound
 * first. Each success lowers the cost the later tries have to beat, which is also what ends the
 * loop early.
 */
#include "engine/deep/mixed_fleet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/deep/deep_container.h"

namespace boxvane::engine::deep {
namespace {

// One try: the first `kept` containers of fleet `from`, the rest in
// containers of type `to`; `bound` is the least it can cost.
struct Try {
  std::size_t from = 0;
  std::size_t kept = 0;
  std::size_t to = 0;
  double bound = 0;
};

// Strictly cheaper; a fleet's cost summed container by container may differ
// from the same count multiplied out in the last bits, which is no saving.
bool cheaper(const FreightCost& a, const FreightCost& b) {
  // The unplaced count decides first, whatever the fleets cost. With equal counts the saving must
  // exceed a billionth of the cost: at 10000 that is 0.00001. The floor of 1.0 keeps the margin
  // from vanishing for costs near zero.
  if (a.unplaced != b.unplaced) return a.unplaced < b.unplaced;
  return a.fleet < b.fleet - 1e-9 * std::max(1.0, std::fabs(b.fleet));
}

std::vector<PlacedBox> placedIn(std::span<const ContainerLoad> loads) {
  std::vector<PlacedBox> placed;
  for (const ContainerLoad& load : loads) {
    placed.insert(placed.end(), load.placed().begin(), load.placed().end());
  }
  return placed;
}

}  // namespace

std::int64_t fewestContainers(const ContainerSpec& container, std::span<const PlanItem> items) {
  double weight = 0;
  for (const PlanItem& item : items) {
    weight += item.box().grossWeightKg() * std::max(0, item.quantity());
  }
  // Starting at one means an empty item list still counts a container; a volume or payload of zero
  // sets no bound of its own.
  double fewest = 1;
  if (container.innerVolumeMm3() > 0) {
    // The small subtraction keeps rounding noise from adding a container: a ratio of 2.0000000001
    // stays 2, while 2.1 gives 3. A count too high would no longer be a lower bound, and tries
    // that could win would be dropped.
    fewest = std::max(fewest, std::ceil(cargoVolume(items) / container.innerVolumeMm3() - 1e-9));
  }
  if (container.maxPayloadKg() > 0) {
    fewest = std::max(fewest, std::ceil(weight / container.maxPayloadKg() - 1e-9));
  }
  // The cap keeps a huge ratio within what the integer cast can hold.
  return static_cast<std::int64_t>(std::min(fewest, 1e9));
}

std::optional<MixedFleet> cheapestMixedFleet(std::span<const FleetCandidate> fleets,
                                             std::span<const PlanItem> items,
                                             const PackOptions& options, std::int64_t untilMs,
                                             const PieceDeadline& deadline,
                                             const RestFleet& restFleet) {
  if (fleets.size() < 2) return std::nullopt;
  FreightCost best = fleets.front().cost;
  for (const FleetCandidate& fleet : fleets) {
    if (fleet.cost < best) best = fleet.cost;
  }

  std::vector<Try> tries;
  std::vector<std::vector<PlanItem>> rests;  // by try
  for (std::size_t a = 0; a < fleets.size(); ++a) {
    const std::vector<ContainerLoad>& loads = fleets[a].plan.containers();
    const double perKept = freightPerContainer(*fleets[a].container);
    // At least one container is kept: a fleet of three is tried with 2 and 1 kept, a fleet of two
    // with 1, and a single container gives no try.
    for (std::size_t short_by = 1; short_by <= 2 && short_by < loads.size(); ++short_by) {
      const std::size_t kept = loads.size() - short_by;
      const std::vector<PlanItem> rest =
          itemsLeft(items, placedIn(std::span(loads).first(kept)));
      if (!(cargoVolume(rest) > 0)) continue;
      for (std::size_t b = 0; b < fleets.size(); ++b) {
        if (b == a || *fleets[b].container == *fleets[a].container) continue;
        const std::int64_t fewest = fewestContainers(*fleets[b].container, rest);
        // Passing this test also guarantees that maxRest below is at least `fewest`, hence at
        // least one.
        if (static_cast<std::int64_t>(kept) + fewest > options.maxContainers()) continue;
        // Two kept at 3000 and at least one other at 1800 give a bound of 7800.
        tries.push_back(Try{.from = a,
                            .kept = kept,
                            .to = b,
                            .bound = static_cast<double>(kept) * perKept +
                                     static_cast<double>(fewest) *
                                         freightPerContainer(*fleets[b].container)});
        // Pushed together with its try, so one index serves both lists.
        rests.push_back(rest);
      }
    }
  }
  std::vector<std::size_t> order(tries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, so tries with equal bounds stay in candidate order and repeated runs search alike.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return tries[x].bound < tries[y].bound;
  });

  std::optional<MixedFleet> found;
  for (std::size_t n = 0; n < order.size(); ++n) {
    const Try& t = tries[order[n]];
    // Bounds ascend and `best` only gets cheaper, so once one try fails here the later ones would
    // too. The bound assumes nothing is left out; while `best` leaves boxes unplaced, every try
    // passes.
    if (!cheaper(FreightCost{.unplaced = 0, .fleet = t.bound}, best)) break;
    const std::vector<ContainerLoad>& from = fleets[t.from].plan.containers();
    const auto maxRest = static_cast<int>(options.maxContainers() - static_cast<int>(t.kept));
    // The piece count covers this try and those after it: with four tries the first asks for a
    // quarter share, the last for all that remains.
    const PackingPlan rest =
        restFleet(*fleets[t.to].container, rests[order[n]], maxRest,
                  deadline(untilMs, static_cast<std::int64_t>(order.size() - n)));
    // A container of the other type that takes nothing is no fleet to book.
    if (std::any_of(rest.containers().begin(), rest.containers().end(),
                    [](const ContainerLoad& load) { return load.placed().empty(); })) {
      continue;
    }
    // The other fields of the plan come from the rest's plan; only the container list is rebuilt,
    // kept containers first.
    PackingPlan::Fields fields = rest.fields();
    fields.containers.clear();
    for (std::size_t i = 0; i < t.kept; ++i) {
      // Leftovers are listed with the fleet's last container only.
      fields.containers.emplace_back(from[i].container(), from[i].placed(),
                                     std::vector<UnplacedEntry>{});
    }
    fields.containers.insert(fields.containers.end(), rest.containers().begin(),
                             rest.containers().end());
    PackingPlan plan(std::move(fields));
    // Costed anew from the whole plan, since the search may have used more containers than the
    // bound assumed or left boxes out.
    const FreightCost cost = freightCost(plan);
    if (!cheaper(cost, best)) continue;
    best = cost;
    found = MixedFleet{cost, std::move(plan)};
  }
  return found;
}

}  // namespace boxvane::engine::deep
