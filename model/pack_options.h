#pragma once
// The algorithm options of a job.

#include <optional>

#include "model/job_enums.h"
#include "model/json.h"

namespace boxvane {

class PackOptions {
 public:
  // Defaults are the per-key defaults used when a stored object lacks a key.
  struct Fields {
    PackingMode mode = PackingMode::multiCargo;
    SortStrategy sortStrategy = SortStrategy::volumeDesc;
    LoadPriority loadPriority = LoadPriority::maxUtilization;
    PlacementPolicy placementPolicy = PlacementPolicy::bottomBackLeft;
    double minSupportRatio = 0.6;
    bool enableSupportCheck = true;
    bool enableStackClassCheck = true;
    bool enableWeightCheck = true;
    bool enableDoorCheck = true;
    double marginMm = 0;
    int maxContainers = 99;
    int computeLevel = 1;  // 1 fast, 2 standard, 3 fine, 4 deep (a search under a hard time limit)
    int timeBudgetMs = 20000;
    // "重心均衡": among plans of equal score the one whose centres of gravity
    // lie nearest the middle, and loads reordered toward the middle where
    // every rule still holds. Written only when on, so that options without
    // it keep their exact form.
    bool balanceCentreOfGravity = false;

    bool operator==(const Fields&) const = default;
  };

  // What copyWith may replace: everything but maxContainers and timeBudgetMs.
  struct Changes {
    std::optional<PackingMode> mode{};
    std::optional<SortStrategy> sortStrategy{};
    std::optional<LoadPriority> loadPriority{};
    std::optional<PlacementPolicy> placementPolicy{};
    std::optional<double> minSupportRatio{};
    std::optional<bool> enableSupportCheck{};
    std::optional<bool> enableStackClassCheck{};
    std::optional<bool> enableWeightCheck{};
    std::optional<bool> enableDoorCheck{};
    std::optional<double> marginMm{};
    std::optional<int> computeLevel{};
    std::optional<bool> balanceCentreOfGravity{};
  };

  PackOptions() = default;  // per-key defaults
  explicit PackOptions(Fields fields) : f_(fields) {}

  // Used when no options file exists: singleCargo, backFirst, ...
  static PackOptions initial();

  PackOptions copyWith(const Changes& changes) const;
  // The time limit is set on its own: at computing level 4 the user picks
  // it ("最长计算时间"); copyWith always carries it over.
  PackOptions withTimeBudgetMs(int timeBudgetMs) const;
  const Fields& fields() const { return f_; }

  PackingMode mode() const { return f_.mode; }
  SortStrategy sortStrategy() const { return f_.sortStrategy; }
  LoadPriority loadPriority() const { return f_.loadPriority; }
  PlacementPolicy placementPolicy() const { return f_.placementPolicy; }
  double minSupportRatio() const { return f_.minSupportRatio; }
  bool enableSupportCheck() const { return f_.enableSupportCheck; }
  bool enableStackClassCheck() const { return f_.enableStackClassCheck; }
  bool enableWeightCheck() const { return f_.enableWeightCheck; }
  bool enableDoorCheck() const { return f_.enableDoorCheck; }
  double marginMm() const { return f_.marginMm; }
  int maxContainers() const { return f_.maxContainers; }
  int computeLevel() const { return f_.computeLevel; }
  int timeBudgetMs() const { return f_.timeBudgetMs; }
  bool balanceCentreOfGravity() const { return f_.balanceCentreOfGravity; }

  bool operator==(const PackOptions&) const = default;

 private:
  Fields f_;
};

Json toJson(const PackOptions& options);
PackOptions packOptionsFromJson(const Json& value);

}  // namespace boxvane
