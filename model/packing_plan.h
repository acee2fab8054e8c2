#pragma once
// The result of a computation: one load per container, each with its placed
// boxes in loading order and the cargo left over.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/box_identity.h"
#include "model/container_spec.h"
#include "model/date_time.h"
#include "model/json.h"
#include "model/orientation.h"

namespace boxvane {

inline constexpr std::string_view kReasonNoOrientation = "没有允许的摆放姿态";
inline constexpr std::string_view kReasonNoRoom = "空间不足";
inline constexpr std::string_view kReasonTooLarge = "尺寸超出集装箱";

// Lengths in millimetres; extents include the clearance. A placed box refers
// to its type's shared id and name instead of holding copies of them.
class PlacedBox {
 public:
  // Everything but the id and name.
  struct Place {
    double x = 0, y = 0, z = 0;     // corner nearest the far end, low-y side, floor
    double dx = 0, dy = 0, dz = 0;  // extent along x, y, z
    OrientationId orientation = OrientationId::A;
    std::uint32_t colorValue = 0xFF4A90D9;
    double weightKg = 0;
    int sequence = 0;  // loading step in its container, from 1
    int stackLevel = 0;
    int deepIndex = 0;
    int horzIndex = 0;

    bool operator==(const Place&) const = default;
  };

  // The whole record with its own id and name, for building one box by hand.
  struct Fields {
    std::string boxId{};
    std::string boxName{};
    double x = 0, y = 0, z = 0;
    double dx = 0, dy = 0, dz = 0;
    OrientationId orientation = OrientationId::A;
    std::uint32_t colorValue = 0xFF4A90D9;
    double weightKg = 0;
    int sequence = 0;
    int stackLevel = 0;
    int deepIndex = 0;
    int horzIndex = 0;

    bool operator==(const Fields&) const = default;
  };

  explicit PlacedBox(Fields fields);
  PlacedBox(BoxIdentity identity, const Place& place)
      : identity_(std::move(identity)), p_(place) {}

  // A copy of every field, names included.
  Fields fields() const;
  const Place& place() const { return p_; }
  const BoxIdentity& identity() const { return identity_; }
  // The same box (sharing its identity) with another place.
  PlacedBox withPlace(const Place& place) const { return PlacedBox(identity_, place); }

  const std::string& boxId() const { return identity_.id(); }
  const std::string& boxName() const { return identity_.name(); }
  double x() const { return p_.x; }
  double y() const { return p_.y; }
  double z() const { return p_.z; }
  double dx() const { return p_.dx; }
  double dy() const { return p_.dy; }
  double dz() const { return p_.dz; }
  OrientationId orientation() const { return p_.orientation; }
  std::uint32_t colorValue() const { return p_.colorValue; }
  double weightKg() const { return p_.weightKg; }
  int sequence() const { return p_.sequence; }
  int stackLevel() const { return p_.stackLevel; }
  int deepIndex() const { return p_.deepIndex; }
  int horzIndex() const { return p_.horzIndex; }
  double volumeMm3() const { return p_.dx * p_.dy * p_.dz; }

  bool operator==(const PlacedBox&) const = default;

 private:
  BoxIdentity identity_;
  Place p_;
};

class UnplacedEntry {
 public:
  UnplacedEntry(std::string boxId, std::string boxName, int requested, int remainder,
                std::string reason)
      : boxId_(std::move(boxId)), boxName_(std::move(boxName)), requested_(requested),
        remainder_(remainder), reason_(std::move(reason)) {}

  const std::string& boxId() const { return boxId_; }
  const std::string& boxName() const { return boxName_; }
  int requested() const { return requested_; }
  int remainder() const { return remainder_; }
  const std::string& reason() const { return reason_; }

  bool operator==(const UnplacedEntry&) const = default;

 private:
  std::string boxId_;
  std::string boxName_;
  int requested_;
  int remainder_;
  std::string reason_;
};

class ContainerLoad {
 public:
  ContainerLoad(ContainerSpec container, std::vector<PlacedBox> placed,
                std::vector<UnplacedEntry> unplaced)
      : container_(std::move(container)),
        placed_(std::move(placed)),
        unplaced_(std::move(unplaced)) {}

  const ContainerSpec& container() const { return container_; }
  const std::vector<PlacedBox>& placed() const { return placed_; }
  const std::vector<UnplacedEntry>& unplaced() const { return unplaced_; }

  // Sum of dx*dy*dz over placed boxes, cubic metres.
  double usedVolumeM3() const;
  // Used / inner volume x 100, one decimal; 0 when the inner volume is not positive.
  double utilization() const;
  double totalWeightKg() const;
  int unplacedCount() const;

  bool operator==(const ContainerLoad&) const = default;

 private:
  ContainerSpec container_;
  std::vector<PlacedBox> placed_;
  std::vector<UnplacedEntry> unplaced_;
};

class PackingPlan {
 public:
  struct Fields {
    std::string name = "装柜方案";
    std::optional<LocalDateTime> createdAt{};  // default: now
    std::int64_t computeMs = 0;
    std::vector<ContainerLoad> containers{};
    std::vector<PackingPlan> alternatives{};  // not part of the plan's JSON
  };

  PackingPlan() : PackingPlan(Fields{}) {}
  explicit PackingPlan(Fields fields);
  Fields fields() const;

  const std::string& name() const { return name_; }
  const LocalDateTime& createdAt() const { return createdAt_; }
  std::int64_t computeMs() const { return computeMs_; }
  const std::vector<ContainerLoad>& containers() const { return containers_; }
  const std::vector<PackingPlan>& alternatives() const { return alternatives_; }

  // Sum of used volumes / sum of inner volumes x 100, one decimal.
  double utilization() const;
  int unplacedCount() const;
  int placedCount() const;
  double totalWeightKg() const;

  bool operator==(const PackingPlan&) const = default;

 private:
  std::string name_;
  LocalDateTime createdAt_;
  std::int64_t computeMs_;
  std::vector<ContainerLoad> containers_;
  std::vector<PackingPlan> alternatives_;
};

// The decoders taking a pool share one identity among the boxes of a type
// (across every plan decoded with the same pool); the others use a pool of
// their own.
Json toJson(const PlacedBox& box);
PlacedBox placedBoxFromJson(const Json& value);
PlacedBox placedBoxFromJson(const Json& value, BoxIdentityPool& identities);
Json toJson(const UnplacedEntry& entry);
UnplacedEntry unplacedEntryFromJson(const Json& value);
Json toJson(const ContainerLoad& load);
ContainerLoad containerLoadFromJson(const Json& value);
ContainerLoad containerLoadFromJson(const Json& value, BoxIdentityPool& identities);
// Alternatives are not written.
Json toJson(const PackingPlan& plan);
PackingPlan packingPlanFromJson(const Json& value);
PackingPlan packingPlanFromJson(const Json& value, BoxIdentityPool& identities);
// For a reader that decodes the placed boxes on its own: `placed` gives the
// box of each object in a load's "placed" array (errors as placedBoxFromJson).
using PlacedBoxDecoder = std::function<PlacedBox(const Json&)>;
ContainerLoad containerLoadFromJson(const Json& value, const PlacedBoxDecoder& placed);
PackingPlan packingPlanFromJson(const Json& value, const PlacedBoxDecoder& placed);

}  // namespace boxvane
