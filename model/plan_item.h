#pragma once
// One cargo line of a job: a snapshot of the box type and its quantities.

#include "model/box_type.h"
#include "model/json.h"

namespace boxvane {

class PlanItem {
 public:
  explicit PlanItem(BoxType box, int quantity = 1, int priority = 0, int volumeRatio = 1)
      : box_(std::move(box)), quantity_(quantity), priority_(priority), volumeRatio_(volumeRatio) {}

  const BoxType& box() const { return box_; }
  int quantity() const { return quantity_; }
  int priority() const { return priority_; }  // larger loads earlier
  int volumeRatio() const { return volumeRatio_; }

  bool operator==(const PlanItem&) const = default;

 private:
  BoxType box_;
  int quantity_;
  int priority_;
  int volumeRatio_;
};

Json toJson(const PlanItem& item);
// "box" is required.
PlanItem planItemFromJson(const Json& value);

}  // namespace boxvane
