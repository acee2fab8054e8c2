/*
 * Reshapes the model's weight figures into JSON. weightJson writes the limits once, then calls
 * loadWeight for each container in plan order; that takes its numbers from weightDistribution and
 * does no weighing itself.
 */
#include "cli/weight_answer.h"

#include "model/weight_distribution.h"

namespace boxvane::cli {
namespace {

Json point(double x, double y, double z) {
  Json p = Json::object();
  p["x"] = x;
  p["y"] = y;
  p["z"] = z;
  return p;
}

Json loadWeight(const ContainerLoad& load) {
  const WeightDistribution d = weightDistribution(load);
  Json entry = Json::object();
  entry["container"] = load.container().name();
  entry["totalKg"] = d.totalKg;
  if (d.centre) {
    entry["centreOfGravityMm"] = point(d.centre->xMm, d.centre->yMm, d.centre->zMm);
    entry["centreOfGravityPercent"] =
        point(d.centre->xPercent, d.centre->yPercent, d.centre->zPercent);
  } else {
    // With no centre both keys are still written, as null, so every entry has the same members.
    entry["centreOfGravityMm"] = nullptr;
    entry["centreOfGravityPercent"] = nullptr;
  }
  Json shares = Json::object();
  shares["back"] = d.backShare;
  shares["front"] = d.frontShare;
  shares["left"] = d.leftShare;
  shares["right"] = d.rightShare;
  entry["shares"] = shares;
  entry["offBalance"] = d.offBalance();
  // The flags are tested independently, so one entry can carry several warnings; with none the
  // array stays empty but present.
  Json warnings = Json::array();
  if (d.lengthImbalance) warnings.push_back("lengthImbalance");
  if (d.crossOffset) warnings.push_back("crossOffset");
  if (d.tooHigh) warnings.push_back("tooHigh");
  entry["warnings"] = warnings;
  return entry;
}

}  // namespace

Json weightJson(const PackingPlan& plan) {
  Json limits = Json::object();
  // Taken from the model's constants, so the answer follows if they change.
  limits["maxLengthHalfShare"] = kMaxLengthHalfShare;
  limits["maxCrossOffsetShare"] = kMaxCrossOffsetShare;
  limits["maxHeightShare"] = kMaxHeightShare;
  Json containers = Json::array();
  for (const ContainerLoad& load : plan.containers()) containers.push_back(loadWeight(load));
  Json weight = Json::object();
  weight["limits"] = limits;
  weight["containers"] = containers;
  return weight;
}

}  // namespace boxvane::cli
