#include "engine/deep/deep_modes.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/deep/deep_container.h"
#include "engine/deep/level3_start.h"
#include "engine/deep/mixed_fleet.h"
#include "engine/engine_limits.h"
#include "engine/fill_steps.h"
#include "engine/multi_container.h"
#include "engine/packing_modes.h"
#include "engine/plan_naming.h"
#include "engine/plan_score.h"
#include "engine/search_meter.h"

namespace boxvane::engine::deep {
namespace {

constexpr std::string_view kSeparator = kPlanNameSeparator;
// The level-3 fleet a multiCargo type starts from begins no further loop of
// trials after this share of the type's time (its budget rule). It is the
// fleet level 4 must never cost more than, and a large job's trials can take
// longer than the type's equal share, so it ends for good only after twice
// that share of the time left, and never past this share of it (the later
// types keep time for their own).
constexpr double kLevel3FleetShare = 0.2;
constexpr double kLevel3FleetMostShare = 0.6;
// A deep fleet with less time than this per container it seems to need is
// not begun (it could not beat the level-3 fleet); its time goes on to the
// pieces after it.
constexpr std::int64_t kLeastDeepContainerMs = 250;
// Until a fleet that takes everything is known, the level-3 fleet being
// searched (that of the type likely cheapest, which goes first) may run
// until this share of the time left: without it the answer would leave
// cargo behind, and a level-3 fleet cut before its first trial ends is
// time lost. Not so for the last type (or the only one), whose own deep
// fleet is then the one other way to a fleet and needs the time.
constexpr double kFirstFleetMostShare = 0.85;

// Tells the hooks of the searches' progress: one report per completion or
// level-3 trial, for the container type being searched (the types are
// searched one after another). Reports come from the pool's threads and are
// passed on one at a time.
//
// A stop is noticed here, at a step, and kept: the deep searches then end
// with their best load (their budget's `stop`), a level-3 part ends at its
// next trial by throwing SearchStopped (it has no result then), the pieces
// not begun are left out, and planDeep throws SearchStopped with the plan of
// what was found.
class StepReporter {
 public:
  // `msLeft` reads the time left of the computation.
  StepReporter(const SearchHooks& hooks, SearchMeter& meter,
               std::function<std::int64_t()> msLeft)
      : hooks_(hooks), meter_(meter), msLeft_(std::move(msLeft)) {}

  void startType(const ContainerSpec& container) {
    const std::lock_guard lock(mutex_);
    name_ = container.name();
    trials_ = 0;
    containers_ = 0;
  }
  void setContainers(int containers) {
    const std::lock_guard lock(mutex_);
    containers_ = containers;
    best_ = -1;
  }
  // The progress figures: the fullest load so far of the container being
  // searched, and the time left; reported at the meter's pace, which also
  // checks for a stop.
  void better(double percent) {
    const std::lock_guard lock(mutex_);
    if (percent <= best_) return;
    best_ = percent;
    meter_.setBestUtilisation(percent);
  }
  // For the deep searches: never throws for a stop, which it keeps.
  std::function<void()> step() {
    return [this] {
      const std::lock_guard lock(mutex_);
      meter_.setMsLeft(std::max<std::int64_t>(msLeft_(), 0));
      try {
        meter_.placed(0);
        if (!hooks_.onTrial) return;
        hooks_.onTrial(TrialReport{.container = name_,
                                   .trial = ++trials_,
                                   .bestContainers = containers_,
                                   .bestUnplaced = 0});
      } catch (const SearchStopped&) {
        stopped_.store(true, std::memory_order_relaxed);
      }
    };
  }
  // For a level-3 part: a step that ends it once a stop has been noticed.
  std::function<void()> trialStep() {
    return [this, step = step()] {
      step();
      if (stopped()) throw SearchStopped();
    };
  }
  const std::atomic<bool>* stopFlag() const { return &stopped_; }
  bool stopped() const { return stopped_.load(std::memory_order_relaxed); }

 private:
  const SearchHooks& hooks_;
  SearchMeter& meter_;
  std::function<std::int64_t()> msLeft_;
  std::mutex mutex_;
  std::atomic<bool> stopped_{false};
  std::string name_;
  int trials_ = 0;
  int containers_ = 0;
  double best_ = -1;
};

std::int64_t answerReserveMs(std::span<const PlanItem> items) {
  double boxes = 0;
  for (const PlanItem& item : items) boxes += std::max(0, item.quantity());
  // No load holds more than this.
  boxes = std::min(boxes, static_cast<double>(kMaxPlacedBoxes));
  return kAnswerReserveMs + static_cast<std::int64_t>(boxes * kAnswerReserveMsPerBox);
}

// How the time is shared out. The limit holds for the whole computation; a
// piece of work (a candidate type, a container of a fleet) gets an equal
// share of what is left when it starts, so time one piece does not use goes
// to the pieces after it; the level-3 fleet of a multiCargo type may run
// past its type's share (kLevel3FleetMostShare), the pieces after it then
// sharing less.
class TimeShare {
 public:
  TimeShare(const PackOptions& options, const EngineTuning& tuning,
            std::span<const PlanItem> items, CancelToken cancel)
      : effort_(tuning.deepEffort),
        limitMs_(options.timeBudgetMs() - tuning.deepSpentMs),
        endMs_(std::max<std::int64_t>(limitMs_ - answerReserveMs(items), 1)),
        cancel_(std::move(cancel)) {}

  const Stopwatch& watch() const { return watch_; }
  int effort() const { return effort_; }
  // The deadline of the next of `pieces` pieces of work that share the
  // time until `untilMs`.
  std::int64_t deadline(std::int64_t untilMs, std::int64_t pieces) const {
    const std::int64_t now = watch_.elapsedMs();
    const std::int64_t left = std::max<std::int64_t>(untilMs - now, 0);
    return now + left / std::max<std::int64_t>(pieces, 1);
  }
  // The moment `share` of the time until `untilMs` is spent.
  std::int64_t partOfRest(std::int64_t untilMs, double share) const {
    const std::int64_t now = watch_.elapsedMs();
    return now + static_cast<std::int64_t>(
                     static_cast<double>(std::max<std::int64_t>(untilMs - now, 0)) * share);
  }
  std::int64_t endMs() const { return endMs_; }
  // The time limit on `watch`.
  std::int64_t limitMs() const { return limitMs_; }
  const CancelToken& cancel() const { return cancel_; }
  // Whether the time until `untilMs` is spent (never with an effort).
  bool over(std::int64_t untilMs) const { return effort_ == 0 && watch_.elapsedMs() >= untilMs; }
  DeepBudget budget(std::int64_t deadlineMs, StepReporter& reporter) const {
    return DeepBudget{.watch = &watch_,
                      .deadlineMs = deadlineMs,
                      .effort = effort_,
                      .stop = reporter.stopFlag(),
                      .cancel = cancel_,
                      .onBetter = [&reporter](double percent) { reporter.better(percent); },
                      .onStep = reporter.step()};
  }

 private:
  Stopwatch watch_;
  int effort_;
  std::int64_t limitMs_;
  std::int64_t endMs_;
  CancelToken cancel_;
};

// The loads that hold anything, in candidate order, within the placed limit.
std::vector<ContainerLoad> nonEmpty(std::vector<ContainerLoad> found) {
  std::vector<ContainerLoad> loads;
  std::int64_t placed = 0;
  for (ContainerLoad& load : found) {
    if (load.placed().empty()) continue;
    placed += static_cast<std::int64_t>(load.placed().size());
    requireWithinPlacedLimit(placed);
    loads.push_back(std::move(load));
  }
  return loads;
}

void sortByUtilisation(std::vector<ContainerLoad>& loads) {
  std::stable_sort(loads.begin(), loads.end(), [](const ContainerLoad& a, const ContainerLoad& b) {
    return a.utilization() > b.utilization();
  });
}

// One container of each candidate type in turn, each with an equal share of
// the time left.
template <class ItemsFor>
std::vector<ContainerLoad> searchEach(std::span<const ContainerSpec> candidates,
                                      const PackOptions& options, const TimeShare& time,
                                      StepReporter& reporter, GeometryKind geometry,
                                      WorkPool& pool, ItemsFor itemsFor) {
  std::vector<ContainerLoad> loads;
  // After a stop the types not searched yet are left out.
  for (std::size_t i = 0; i < candidates.size() && !reporter.stopped(); ++i) {
    reporter.startType(candidates[i]);
    reporter.setContainers(1);
    const std::vector<PlanItem> items = itemsFor(candidates[i]);
    const std::int64_t deadline =
        time.deadline(time.endMs(), static_cast<std::int64_t>(candidates.size() - i));
    try {
      loads.push_back(
          deepSearchContainer(candidates[i], items, options, time.budget(deadline, reporter),
                              geometry, pool));
    } catch (const SearchStopped&) {
      break;  // stopped in its level-3 start: this type has no load
    }
  }
  // Stopped before any load was found: nothing to hand back.
  if (reporter.stopped() && loads.empty()) throw SearchStopped();
  return loads;
}

// The least a fleet of the type can cost that has `loaded` containers and
// takes the items besides: no container holds more load volume than its
// own (2 % over, for the half millimetre boxes may overlap by at walls and
// at each other) nor, with the weight check on, more weight than its
// payload.
FreightCost leastFleetCost(const ContainerSpec& container, std::span<const PlanItem> items,
                           const PackOptions& options, std::size_t loaded) {
  double more = 0;
  if (cargoVolume(items) > 0) {
    more = 1;
    if (container.innerVolumeMm3() > 0) {
      more = std::max(more, std::ceil(cargoVolume(items) / (container.innerVolumeMm3() * 1.02)));
    }
    if (options.enableWeightCheck() && container.maxPayloadKg() > 0) {
      double kg = 0;
      for (const PlanItem& item : items) {
        kg += item.box().grossWeightKg() * std::max(0, item.quantity());
      }
      more = std::max(more, std::ceil(kg / (container.maxPayloadKg() + 1.0)));
    }
  }
  const double containers = std::min(static_cast<double>(loaded) + more, 1e9);
  return FreightCost{.unplaced = 0, .fleet = containers * freightPerContainer(container)};
}

// `a` ships for less than `b`, by more than the last bits a fleet's freight
// summed container by container and multiplied out may differ in.
bool clearlyCheaper(const FreightCost& a, const FreightCost& b) {
  if (a.unplaced != b.unplaced) return a.unplaced < b.unplaced;
  return a.fleet < b.fleet - 1e-9 * std::max(1.0, std::fabs(b.fleet));
}

// Told the least cost of a fleet being searched (leastFleetCost for the
// containers loaded and the cargo left), says whether it is no use going on.
using Hopeless = std::function<bool(const FreightCost& least)>;

// A fleet of one type, container after container, each a deep search with
// an equal share of the time left among the containers the cargo left
// still seems to need (its volume over 85 % of a container). When the time
// until `untilMs` is spent, or `hopeless` says so, no further container is
// begun: the fleet holds what was loaded, the rest of the cargo unplaced
// (but see `loadTheRest` below); none is begun when the time is too short
// for the containers the cargo seems to need.
PackingPlan deepFleet(const ContainerSpec& container, std::span<const PlanItem> items,
                      const PackOptions& options, const TimeShare& time, std::int64_t untilMs,
                      StepReporter& reporter, GeometryKind geometry, WorkPool& pool,
                      const Hopeless& hopeless = {}, bool loadTheRest = true) {
  std::vector<ContainerLoad> loads;
  std::vector<PlacedBox> all;
  std::vector<PlanItem> left(items.begin(), items.end());
  const double perContainer = std::max(container.innerVolumeMm3() * 0.85, 1.0);
  const auto needed = [&] {
    return static_cast<std::int64_t>(std::ceil(cargoVolume(left) / perContainer));
  };
  const bool enoughTime =
      time.effort() > 0 ||
      untilMs - time.watch().elapsedMs() >= kLeastDeepContainerMs * std::max<std::int64_t>(needed(), 1);
  // A stop leaves the fleet as far as it got, the rest of the cargo unplaced.
  while (enoughTime && cargoVolume(left) > 0 && static_cast<int>(loads.size()) < options.maxContainers() &&
         !reporter.stopped() && !time.over(untilMs) &&
         !(hopeless && hopeless(leastFleetCost(container, left, options, loads.size())))) {
    const std::int64_t deadline = time.deadline(untilMs, needed());
    reporter.setContainers(static_cast<int>(loads.size()) + 1);
    ContainerLoad load = deepSearchContainer(container, left, options,
                                             time.budget(deadline, reporter), geometry, pool,
                                             /*startFromLevel3=*/false);
    if (load.placed().empty()) break;
    all.insert(all.end(), load.placed().begin(), load.placed().end());
    requireWithinPlacedLimit(static_cast<std::int64_t>(all.size()));
    left = itemsLeft(items, all);
    loads.emplace_back(container, load.placed(), std::vector<UnplacedEntry>{});
  }
  // A fleet whose time ran out (or was too short to begin) with cargo left
  // puts the rest into further containers, each one greedy completion of
  // the deep search (which does not read the clock): a fleet that leaves
  // cargo behind for want of time is no answer while one more container
  // takes it. Only a rest that seems to need one container, as what the
  // last searched container could not take or a small job: a few quick
  // completions then, which the answer's reserve holds (a larger rest
  // would hold the answer past its limit).
  if (loadTheRest && time.effort() == 0 && (!enoughTime || time.over(untilMs)) && needed() <= 1) {
    while (cargoVolume(left) > 0 && static_cast<int>(loads.size()) < options.maxContainers() &&
           !reporter.stopped()) {
      reporter.setContainers(static_cast<int>(loads.size()) + 1);
      std::optional<ContainerLoad> load = greedyDeepLoad(container, left, options);
      if (!load || load->placed().empty()) break;
      all.insert(all.end(), load->placed().begin(), load->placed().end());
      requireWithinPlacedLimit(static_cast<std::int64_t>(all.size()));
      left = itemsLeft(items, all);
      loads.emplace_back(container, load->placed(), std::vector<UnplacedEntry>{});
    }
  }
  const UnitList rest = leftOver(items, all);
  if (!rest.empty()) {
    std::vector<UnplacedEntry> entries = unplacedEntries(rest, items, container);
    if (loads.empty()) {
      loads.emplace_back(container, std::vector<PlacedBox>{}, std::move(entries));
    } else {
      ContainerLoad last = loads.back();
      loads.back() = ContainerLoad(last.container(), last.placed(), std::move(entries));
    }
  }
  PackingPlan::Fields fields;
  fields.containers = std::move(loads);
  fields.computeMs = time.watch().elapsedMs();
  return PackingPlan(std::move(fields));
}

// Told the cost of a type's level-3 fleet (none when it was cut before a
// trial ended), gives the deadline of the type's deep fleet.
using DeepUntil = std::function<std::int64_t(const std::optional<FreightCost>& level3)>;

// The cheaper of a type's level-3 fleet (searched for a fifth of the time
// until `until` by the level-3 budget rule, and never past `level3Until`)
// and its deep fleet for the rest of the time until `until` (or the
// deadline `deepUntil` gives); the deep one is kept only when
// it is cheaper, or as cheap with a better plan score, so no fleet costs
// more than level 3's. With `enoughAtFewest` the deep fleet is not searched
// when the level-3 fleet already takes everything in the fewest containers
// the cargo can need. When the deadline cut the level-3 fleet short before
// any of its trials ended, the deep fleet alone.
//
// The deep fleet ends once it can no longer ship for as little as the
// type's level-3 fleet, which is kept then in any case. (It goes on while
// it cannot beat the cheapest fleet of another type: its first containers
// may still be the start of a mixed fleet that does.)
//
// A `rescue` is the type searched for want of any fleet that takes
// everything: its level-3 fleet is not given up for its pace.
FleetCandidate typeFleet(const ContainerSpec& container, std::span<const PlanItem> items,
                         const PackOptions& options, const TimeShare& time, std::int64_t until,
                         std::int64_t level3Until, StepReporter& reporter, GeometryKind geometry,
                         WorkPool& pool, bool enoughAtFewest, const DeepUntil& deepUntil = {},
                         bool rescue = false) {
  reporter.startType(container);
  Level3Limits limits{.cancel = time.cancel(), .onTrial = reporter.trialStep(), .paced = !rescue};
  if (time.effort() == 0) {
    const std::int64_t now = time.watch().elapsedMs();
    const auto share = static_cast<double>(std::max<std::int64_t>(until - now, 0));
    limits.watch = &time.watch();
    limits.budgetMs = now + static_cast<std::int64_t>(share * kLevel3FleetShare);
    limits.deadlineMs = level3Until;
  }
  // A rescue's level-3 trials run one at a time, so that the first ends as
  // soon as it can: side by side on a busy core each takes longer.
  WorkPool oneAtATime(1);
  std::optional<PackingPlan> level3 =
      level3Fleet(container, items, options, limits, geometry, rescue ? oneAtATime : pool);
  std::optional<FreightCost> level3Cost;
  if (level3) {
    const FreightCost cost = freightCost(*level3, container);
    if (enoughAtFewest && !cost.leavesCargo() &&
        static_cast<std::int64_t>(level3->containers().size()) <=
            fewestContainers(container, items)) {
      return FleetCandidate{cost, *std::move(level3), &container};
    }
    level3Cost = cost;
  }
  const Hopeless hopeless = [&](const FreightCost& least) {
    return level3Cost && clearlyCheaper(*level3Cost, least);
  };
  const std::int64_t deepUntilMs = deepUntil ? deepUntil(level3Cost) : until;
  // A mixed fleet's try (enoughAtFewest) that leaves cargo is merely not
  // taken, so its time is not stretched to load the rest.
  PackingPlan deep = deepFleet(container, items, options, time, deepUntilMs, reporter, geometry,
                               pool, hopeless, /*loadTheRest=*/!enoughAtFewest);
  const FreightCost deepCost = freightCost(deep, container);
  if (!level3) return FleetCandidate{deepCost, std::move(deep), &container};
  const FreightCost cost = *level3Cost;
  if (deepCost < cost ||
      (!(cost < deepCost) &&
       planScore(deep.containers(), container) < planScore(level3->containers(), container))) {
    return FleetCandidate{deepCost, std::move(deep), &container};
  }
  return FleetCandidate{cost, *std::move(level3), &container};
}

// The candidate types in the order their fleets are searched: the likely
// cheapest first, whose level-3 fleet is then the first incumbent. A fleet
// is likely to need as many containers as the cargo fills at 85 % each (the
// deep fleet's own estimate) or, with the weight check on, as its payload
// needs; on equal costs the candidate order stands.
std::vector<std::size_t> likelyCheapestFirst(std::span<const ContainerSpec> candidates,
                                             std::span<const PlanItem> items,
                                             const PackOptions& options) {
  double kg = 0;
  for (const PlanItem& item : items) kg += item.box().grossWeightKg() * std::max(0, item.quantity());
  std::vector<double> likely;
  for (const ContainerSpec& c : candidates) {
    double containers = std::ceil(cargoVolume(items) / std::max(c.innerVolumeMm3() * 0.85, 1.0));
    if (options.enableWeightCheck() && c.maxPayloadKg() > 0) {
      containers = std::max(containers, std::ceil(kg / c.maxPayloadKg()));
    }
    likely.push_back(std::max(containers, 1.0) * freightPerContainer(c));
  }
  std::vector<std::size_t> order(candidates.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return likely[a] < likely[b]; });
  return order;
}

// Moves the type quickest to search among order[k...] to position k, the
// others keeping their order: the one with the smallest container, whose
// fills try the fewest boxes each (a fill's cost grows with the boxes
// already in its container); the earlier on equal volumes.
void quickestFirstAt(std::vector<std::size_t>& order, std::size_t k,
                     std::span<const ContainerSpec> candidates) {
  std::size_t quickest = k;
  for (std::size_t j = k + 1; j < order.size(); ++j) {
    if (candidates[order[j]].innerVolumeMm3() < candidates[order[quickest]].innerVolumeMm3()) {
      quickest = j;
    }
  }
  const auto at = [&order](std::size_t n) {
    return order.begin() + static_cast<std::ptrdiff_t>(n);
  };
  std::rotate(at(k), at(quickest), at(quickest + 1));
}

// multiCargo: a fleet of each type in turn, then the fleets of several
// types (mixed_fleet.h). A mixed fleet comes first only when it is cheaper
// than every fleet of one type, which are its alternatives then.
//
// How the time is shared out: the types go likely cheapest first
// (likelyCheapestFirst). Each type is one piece of the time-share
// rule and the mixed fleets, with two types or more, one more; the mixed
// fleets' piece is shared again among their tries. Within its piece a type
// gives its level-3 fleet a fifth by the level-3 budget rule; that fleet
// ends for good only at twice its type's share of the time left (at most
// 60 %), and while no fleet that takes everything is known and other types
// are to come at 85 % of it, so that the first incumbent is not lost to a
// cut. Then its deep fleet gets an equal share of the time left among
// itself, the later types that may still ship for less on their own than
// the cheapest fleet known, and the mixed fleets; the other later types'
// deep fleets (a mixed fleet may yet start from one) and everything else
// get the time that is not used: it goes on to the pieces after it.
//
// A level-3 fleet whose first trials cannot end by its deadline at the
// pace they place boxes is given up early (level3_start.h), its time going
// on. When no fleet that takes everything is known after a type, the type
// quickest to search goes next, unpaced, its trials one at a time, until
// 85 % of the time left. A fleet of one type that runs out of time with a
// rest that seems to need one container more loads it by greedy
// completions (deepFleet).
PackingPlan deepMultiCargo(std::span<const ContainerSpec> candidates,
                           std::span<const PlanItem> items, const PackOptions& options,
                           const TimeShare& time, StepReporter& reporter,
                           GeometryKind geometry, WorkPool& pool) {
  const std::size_t mixedPieces = candidates.size() >= 2 ? 1 : 0;
  std::vector<std::size_t> order = likelyCheapestFirst(candidates, items, options);
  std::vector<std::optional<FleetCandidate>> byType(candidates.size());
  std::optional<FreightCost> cheapest;  // of the fleets found that take everything
  // After a stop the types not searched yet are left out, and so are the
  // mixed fleets.
  for (std::size_t k = 0; k < order.size() && !reporter.stopped(); ++k) {
    // No fleet that takes everything after a type's search (its level-3
    // fleet too slow for the time, on a large job or a busy machine): the
    // type quickest to search goes next (quickestFirstAt), its level-3
    // fleet not given up for its pace, its trials one at a time and free
    // to run until 85 % of the time left even when it is the last type, so
    // that the answer takes everything whenever that fleet can be had in
    // the time.
    const bool rescue = k > 0 && !cheapest;
    if (rescue) quickestFirstAt(order, k, candidates);
    const std::size_t i = order[k];
    const auto pieces = static_cast<std::int64_t>(candidates.size() - k + mixedPieces);
    const std::int64_t until = time.deadline(time.endMs(), pieces);
    const bool lastType = k + 1 == order.size();
    const double level3Share = (cheapest || lastType) && !rescue
                                   ? std::min(kLevel3FleetMostShare, 2.0 / double(pieces))
                                   : kFirstFleetMostShare;
    const std::int64_t level3Until = time.partOfRest(time.endMs(), level3Share);
    // The deep fleet shares the time left with the later types that may
    // still ship for less on their own than the cheapest fleet known, and
    // the mixed fleets.
    const DeepUntil deepUntil = [&](const std::optional<FreightCost>& level3) {
      std::optional<FreightCost> known = cheapest;
      if (level3 && !level3->leavesCargo() && (!known || *level3 < *known)) known = level3;
      std::int64_t deepPieces = 1 + static_cast<std::int64_t>(mixedPieces);
      for (std::size_t later = k + 1; later < order.size(); ++later) {
        if (!known || clearlyCheaper(leastFleetCost(candidates[order[later]], items, options, 0),
                                     *known)) {
          ++deepPieces;
        }
      }
      return time.deadline(time.endMs(), deepPieces);
    };
    try {
      byType[i] = typeFleet(candidates[i], items, options, time, until, level3Until, reporter,
                            geometry, pool, /*enoughAtFewest=*/false, deepUntil, rescue);
    } catch (const SearchStopped&) {
      break;  // stopped in its level-3 fleet: this type has no fleet
    }
    const FreightCost& cost = byType[i]->cost;
    if (!cost.leavesCargo() && (!cheapest || cost < *cheapest)) cheapest = cost;
  }
  // In candidate order, as at the other levels.
  std::vector<FleetCandidate> fleets;
  for (std::optional<FleetCandidate>& fleet : byType) {
    if (fleet) fleets.push_back(*std::move(fleet));
  }
  if (fleets.empty()) throw SearchStopped();  // stopped before any fleet was found
  std::optional<MixedFleet> mixed;
  try {
    if (!reporter.stopped()) {
      mixed = cheapestMixedFleet(
          fleets, items, options, time.endMs(),
          [&time](std::int64_t untilMs, std::int64_t pieces) {
            return time.deadline(untilMs, pieces);
          },
          [&](const ContainerSpec& container, std::span<const PlanItem> rest, int maxContainers,
              std::int64_t untilMs) {
            PackOptions::Fields fields = options.fields();
            fields.maxContainers = maxContainers;
            return typeFleet(container, rest, PackOptions(fields), time, untilMs,
                             time.partOfRest(untilMs, kLevel3FleetMostShare), reporter, geometry,
                             pool, /*enoughAtFewest=*/true)
                .plan;
          });
    }
  } catch (const SearchStopped&) {
    // Stopped in a try's level-3 fleet: the fleets of one type stand.
  }

  std::stable_sort(
      fleets.begin(), fleets.end(),
      [](const FleetCandidate& a, const FleetCandidate& b) { return a.cost < b.cost; });
  std::vector<PackingPlan> alternatives;
  if (mixed) {
    for (const FleetCandidate& fleet : fleets) {
      alternatives.push_back(named(fleet.plan, fleetName(fleet, false)));
    }
    const FleetCandidate first{mixed->cost, mixed->plan, &mixed->plan.containers().front().container()};
    return named(mixed->plan, fleetName(first, true), std::move(alternatives));
  }
  for (std::size_t i = 1; i < fleets.size(); ++i) {
    alternatives.push_back(named(fleets[i].plan, fleetName(fleets[i], false)));
  }
  return named(fleets.front().plan, fleetName(fleets.front(), true), std::move(alternatives));
}

// The plan of the job's mode.
PackingPlan planByMode(std::span<const ContainerSpec> candidates, std::span<const PlanItem> items,
                       const PackOptions& options, const TimeShare& time, StepReporter& reporter,
                       GeometryKind geometry, WorkPool& pool) {
  switch (options.mode()) {
    case PackingMode::singleCargo: {
      const PlanItem& cargo = *std::max_element(
          items.begin(), items.end(),
          [](const PlanItem& a, const PlanItem& b) { return a.quantity() < b.quantity(); });
      const bool unlimited = cargo.quantity() < 1;
      std::vector<ContainerLoad> loads = nonEmpty(
          searchEach(candidates, options, time, reporter, geometry, pool, [&](const ContainerSpec& c) {
            const int quantity = unlimited ? unlimitedQuantity(c, cargo.box()) : cargo.quantity();
            return std::vector<PlanItem>{
                PlanItem(cargo.box(), quantity, cargo.priority(), cargo.volumeRatio())};
          }));
      if (unlimited) {
        for (ContainerLoad& load : loads) load = ContainerLoad(load.container(), load.placed(), {});
      }
      std::stable_sort(loads.begin(), loads.end(),
                       [](const ContainerLoad& a, const ContainerLoad& b) {
                         return a.placed().size() > b.placed().size();
                       });
      return comparisonPlan("单货多柜" + std::string(kSeparator) + cargo.box().name(),
                            std::move(loads));
    }
    case PackingMode::volumeRatio: {
      std::vector<ContainerLoad> loads = nonEmpty(searchEach(
          candidates, options, time, reporter, geometry, pool,
          [&](const ContainerSpec& c) { return volumeRatioItems(c, items); }));
      sortByUtilisation(loads);
      return comparisonPlan("体积比例" + std::string(kSeparator) + "各柜混装", std::move(loads));
    }
    case PackingMode::maxLoad: {
      std::vector<ContainerLoad> loads =
          nonEmpty(searchEach(candidates, options, time, reporter, geometry, pool, [&](const ContainerSpec&) {
            return std::vector<PlanItem>(items.begin(), items.end());
          }));
      sortByUtilisation(loads);
      return comparisonPlan("尽量装载" + std::string(kSeparator) + "各柜对比", std::move(loads));
    }
    case PackingMode::multiCargo:
      break;
  }
  return deepMultiCargo(candidates, items, options, time, reporter, geometry, pool);
}

}  // namespace

PackingPlan planDeep(std::span<const ContainerSpec> candidates, std::span<const PlanItem> items,
                     const PackOptions& options, const SearchHooks& hooks,
                     const EngineTuning& tuning, WorkPool& pool, SearchMeter& meter) {
  const TimeShare time(options, tuning, items, hooks.cancel);
  StepReporter reporter(hooks, meter, [&time] {
    return time.effort() > 0 ? 0 : time.limitMs() - time.watch().elapsedMs();
  });
  PackingPlan plan = planByMode(candidates, items, options, time, reporter, tuning.geometry, pool);
  // Stopped: the searches ended early with their best, and what was not
  // searched yet is left out; this is the best plan found so far.
  if (reporter.stopped()) throw SearchStopped(std::move(plan));
  return plan;
}

}  // namespace boxvane::engine::deep
