#include "engine/balance.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <queue>
#include <tuple>
#include <vector>

#include "engine/box_relations.h"

namespace boxvane::engine {
namespace {

namespace rel = relations;

// Rounds of moves, and rearrangements checked against the rules, per load:
// a handful of moves takes a load as far as it goes, and each check looks
// at every pair of boxes.
constexpr int kMaxRounds = 24;
constexpr int kMaxChecks = 32;
// A move must bring the centre nearer by more than this (squared share of
// the floor), so that rounding never takes a move that changes nothing.
constexpr double kMinGain = 1e-12;

Cuboid spaceOf(const PlacedBox& b) { return Cuboid{b.x(), b.y(), b.z(), b.dx(), b.dy(), b.dz()}; }

// b lies in front of c (toward the door) across the way c comes in.
bool inPathOf(const Cuboid& b, const Cuboid& c) {
  return b.x >= c.x + c.dx - kTolerance && rel::overlaps(c.y, c.dy, b.y, b.dy) &&
         rel::overlaps(c.z, c.dz, b.z, b.dz);
}

// A part of the length that no box crosses, from the end of the slab
// behind it (so the gaps between stacks travel with the slab in front).
struct Slab {
  double start = 0, end = 0;
  std::vector<std::size_t> boxes;  // indexes into the load's placed boxes
  double kg = 0;
  double momentX = 0;  // sum of weight x (box centre - start)
  double momentY = 0;  // sum of weight x box centre across
  double length() const { return end - start; }
};

std::vector<Slab> slabsOf(const std::vector<PlacedBox>& placed) {
  std::vector<std::size_t> byX(placed.size());
  std::iota(byX.begin(), byX.end(), std::size_t{0});
  std::stable_sort(byX.begin(), byX.end(),
                   [&](std::size_t a, std::size_t b) { return placed[a].x() < placed[b].x(); });
  std::vector<Slab> slabs;
  for (const std::size_t i : byX) {
    const PlacedBox& b = placed[i];
    if (slabs.empty() || b.x() >= slabs.back().end - kTolerance) {
      Slab next;
      next.start = slabs.empty() ? b.x() : slabs.back().end;
      next.end = b.x() + b.dx();
      slabs.push_back(std::move(next));
    }
    Slab& s = slabs.back();
    s.end = std::max(s.end, b.x() + b.dx());
    s.boxes.push_back(i);
  }
  for (Slab& s : slabs) {
    for (const std::size_t i : s.boxes) {
      const PlacedBox& b = placed[i];
      s.kg += b.weightKg();
      s.momentX += b.weightKg() * (b.x() + b.dx() / 2 - s.start);
      s.momentY += b.weightKg() * (b.y() + b.dy() / 2);
    }
  }
  return slabs;
}

// Where the slabs go: `order` from the closed end, each perhaps mirrored.
struct Arrangement {
  std::vector<std::size_t> order;
  std::vector<char> mirrorX, mirrorY;  // by slab
};

enum class MoveKind { swap, mirrorX, mirrorY };
struct Move {
  MoveKind kind;
  std::size_t a = 0, b = 0;  // positions in the order (swap) or a slab (mirrors)
};

Arrangement applied(Arrangement arrangement, const Move& move) {
  switch (move.kind) {
    case MoveKind::swap:
      std::swap(arrangement.order[move.a], arrangement.order[move.b]);
      break;
    case MoveKind::mirrorX:
      arrangement.mirrorX[move.a] = !arrangement.mirrorX[move.a];
      break;
    case MoveKind::mirrorY:
      arrangement.mirrorY[move.a] = !arrangement.mirrorY[move.a];
      break;
  }
  return arrangement;
}

class Balancer {
 public:
  Balancer(const ContainerLoad& load, std::span<const PlanItem> items)
      : load_(load), items_(items), slabs_(slabsOf(load.placed())) {
    for (const Slab& s : slabs_) totalKg_ += s.kg;
  }

  ContainerLoad run() {
    const ContainerSpec& c = load_.container();
    if (slabs_.empty() || !(totalKg_ > 0) || !(c.innerLengthMm() > 0) ||
        !(c.innerWidthMm() > 0)) {
      return load_;
    }
    Arrangement current;
    current.order.resize(slabs_.size());
    std::iota(current.order.begin(), current.order.end(), std::size_t{0});
    current.mirrorX.assign(slabs_.size(), 0);
    current.mirrorY.assign(slabs_.size(), 0);
    double best = offset(current);
    std::optional<std::vector<PlacedBox>> kept;
    int checks = 0;
    for (int round = 0; round < kMaxRounds && checks < kMaxChecks; ++round) {
      // Every move that brings the centre nearer, the best first.
      std::vector<std::pair<double, Move>> better;
      for (const Move& move : movesOf(current)) {
        const double value = offset(applied(current, move));
        if (value < best - kMinGain) better.emplace_back(value, move);
      }
      std::stable_sort(better.begin(), better.end(),
                       [](const auto& p, const auto& q) { return p.first < q.first; });
      bool moved = false;
      for (const auto& [value, move] : better) {
        if (checks++ >= kMaxChecks) break;
        const Arrangement next = applied(current, move);
        if (auto boxes = loadable(next)) {
          current = next;
          best = value;
          kept = std::move(boxes);
          moved = true;
          break;
        }
      }
      if (!moved) break;
    }
    if (!kept) return load_;
    return ContainerLoad(c, std::move(*kept), load_.unplaced());
  }

 private:
  std::vector<Move> movesOf(const Arrangement& a) const {
    std::vector<Move> moves;
    const std::size_t n = a.order.size();
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = i + 1; j < n; ++j) moves.push_back({MoveKind::swap, i, j});
    }
    for (std::size_t s = 0; s < n; ++s) {
      moves.push_back({MoveKind::mirrorX, s, 0});
      moves.push_back({MoveKind::mirrorY, s, 0});
    }
    return moves;
  }

  // The squared distance of the centre from the middle, in shares of the floor.
  double offset(const Arrangement& a) const {
    const ContainerSpec& c = load_.container();
    double at = slabs_.front().start;
    double momentX = 0, momentY = 0;
    for (const std::size_t k : a.order) {
      const Slab& s = slabs_[k];
      momentX += s.kg * at + (a.mirrorX[k] ? s.kg * s.length() - s.momentX : s.momentX);
      momentY += a.mirrorY[k] ? s.kg * c.innerWidthMm() - s.momentY : s.momentY;
      at += s.length();
    }
    const double dx = (momentX / totalKg_) / c.innerLengthMm() - 0.5;
    const double dy = (momentY / totalKg_) / c.innerWidthMm() - 0.5;
    return dx * dx + dy * dy;
  }

  const BoxType* typeOf(const std::string& boxId) const {
    for (const PlanItem& item : items_) {
      if (item.box().id() == boxId) return &item.box();
    }
    return nullptr;
  }

  // The boxes where the arrangement puts them, in an order a loader can
  // follow, with their indexes; nothing when no such order keeps every
  // orientation's limits.
  std::optional<std::vector<PlacedBox>> loadable(const Arrangement& a) const {
    const std::vector<PlacedBox>& placed = load_.placed();
    const ContainerSpec& c = load_.container();
    std::vector<PlacedBox::Fields> moved(placed.size(), PlacedBox::Fields{});
    std::vector<std::size_t> rank(placed.size(), 0);  // the slab's place from the back
    double at = slabs_.front().start;
    for (std::size_t r = 0; r < a.order.size(); ++r) {
      const std::size_t k = a.order[r];
      const Slab& s = slabs_[k];
      for (const std::size_t i : s.boxes) {
        PlacedBox::Fields f = placed[i].fields();
        f.x = a.mirrorX[k] ? at + (s.end - (f.x + f.dx)) : at + (f.x - s.start);
        if (a.mirrorY[k]) f.y = c.innerWidthMm() - f.y - f.dy;
        if (f.x < -kTolerance || f.x + f.dx > c.innerLengthMm() + kTolerance || f.y < -kTolerance ||
            f.y + f.dy > c.innerWidthMm() + kTolerance) {
          return std::nullopt;
        }
        moved[i] = std::move(f);
        rank[i] = r;
      }
      at += s.length();
    }
    const std::optional<std::vector<std::size_t>> order = loadingOrder(moved, rank);
    if (!order) return std::nullopt;
    return numbered(moved, *order);
  }

  // Back to door: each box after the boxes it stands on and after those it
  // would have to pass; slab by slab from the back, and within a slab as
  // the load had them. Nothing when the boxes block one another in a ring.
  static std::optional<std::vector<std::size_t>> loadingOrder(
      const std::vector<PlacedBox::Fields>& boxes, const std::vector<std::size_t>& rank) {
    const std::size_t n = boxes.size();
    std::vector<Cuboid> spaces(n);
    for (std::size_t i = 0; i < n; ++i) {
      const auto& f = boxes[i];
      spaces[i] = Cuboid{f.x, f.y, f.z, f.dx, f.dy, f.dz};
    }
    std::vector<std::vector<std::size_t>> after(n);  // after[i]: boxes that must follow i
    std::vector<std::size_t> waiting(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) {
        if (i == j) continue;
        const bool stands = spaces[j].z > kTolerance && rel::carries(spaces[i], spaces[j]);
        if (stands || inPathOf(spaces[j], spaces[i])) {
          after[i].push_back(j);
          ++waiting[j];
        }
      }
    }
    using Key = std::tuple<std::size_t, int, std::size_t>;  // slab rank, old sequence, index
    std::priority_queue<Key, std::vector<Key>, std::greater<>> ready;
    for (std::size_t i = 0; i < n; ++i) {
      if (waiting[i] == 0) ready.emplace(rank[i], boxes[i].sequence, i);
    }
    std::vector<std::size_t> order;
    order.reserve(n);
    while (!ready.empty()) {
      const std::size_t i = std::get<2>(ready.top());
      ready.pop();
      order.push_back(i);
      for (const std::size_t j : after[i]) {
        if (--waiting[j] == 0) ready.emplace(rank[j], boxes[j].sequence, j);
      }
    }
    if (order.size() != n) return std::nullopt;
    return order;
  }

  // The boxes in loading order with sequence numbers and the stack level
  // and row indexes their earlier neighbours give; nothing when one breaks
  // its orientation's limits.
  std::optional<std::vector<PlacedBox>> numbered(std::vector<PlacedBox::Fields>& boxes,
                                                 const std::vector<std::size_t>& order) const {
    std::vector<PlacedBox> result;
    result.reserve(order.size());
    std::vector<Cuboid> loaded;
    loaded.reserve(order.size());
    for (std::size_t q = 0; q < order.size(); ++q) {
      PlacedBox::Fields f = std::move(boxes[order[q]]);
      const Cuboid c{f.x, f.y, f.z, f.dx, f.dy, f.dz};
      int level = 0, deep = 0, horz = 0;
      for (std::size_t p = 0; p < q; ++p) {
        const Cuboid& b = loaded[p];
        const PlacedBox& earlier = result[p];
        if (c.z > kTolerance && rel::carries(b, c)) {
          level = std::max(level, earlier.stackLevel() + 1);
        }
        if (rel::touchesBehind(b, c)) deep = std::max(deep, earlier.deepIndex() + 1);
        if (rel::touchesBeside(b, c)) horz = std::max(horz, earlier.horzIndex() + 1);
      }
      const BoxType* type = typeOf(f.boxId);
      if (type == nullptr) return std::nullopt;
      const OrientationRule& rule = type->rules().rule(f.orientation);
      if (level >= rule.maxPlaceVert || deep >= rule.maxPlaceDeep || horz >= rule.maxPlaceHorz) {
        return std::nullopt;
      }
      f.sequence = static_cast<int>(q) + 1;
      f.stackLevel = level;
      f.deepIndex = deep;
      f.horzIndex = horz;
      loaded.push_back(c);
      result.emplace_back(std::move(f));
    }
    return result;
  }

  const ContainerLoad& load_;
  std::span<const PlanItem> items_;
  std::vector<Slab> slabs_;
  double totalKg_ = 0;
};

}  // namespace

double balanceOffset(const ContainerLoad& load) {
  const ContainerSpec& c = load.container();
  if (!(c.innerLengthMm() > 0) || !(c.innerWidthMm() > 0)) return 0;
  double kg = 0, momentX = 0, momentY = 0;
  for (const PlacedBox& b : load.placed()) {
    kg += b.weightKg();
    momentX += b.weightKg() * (b.x() + b.dx() / 2);
    momentY += b.weightKg() * (b.y() + b.dy() / 2);
  }
  if (!(kg > 0)) return 0;
  return std::hypot(momentX / kg / c.innerLengthMm() - 0.5, momentY / kg / c.innerWidthMm() - 0.5);
}

double balanceOffset(std::span<const ContainerLoad> loads) {
  double sum = 0;
  for (const ContainerLoad& load : loads) sum += balanceOffset(load);
  return sum;
}

ContainerLoad balanceLoad(const ContainerLoad& load, std::span<const PlanItem> items) {
  return Balancer(load, items).run();
}

PackingPlan balancePlan(const PackingPlan& plan, std::span<const PlanItem> items) {
  PackingPlan::Fields fields = plan.fields();
  for (ContainerLoad& load : fields.containers) load = balanceLoad(load, items);
  for (PackingPlan& alternative : fields.alternatives) alternative = balancePlan(alternative, items);
  return PackingPlan(std::move(fields));
}

}  // namespace boxvane::engine
