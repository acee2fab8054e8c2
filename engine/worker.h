#pragma once
// The hand-off between the app and its background worker. Only two JSON
// texts cross: the job message and the worker's answer, so each side owns
// what it decodes and nothing is shared.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/engine_tuning.h"
#include "engine/search_progress.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

struct Job {
  std::vector<ContainerSpec> candidates;
  std::vector<PlanItem> items;
  PackOptions options;
};

// {"candidates", "items", "options"} as one compact JSON text.
std::string buildJobMessage(std::span<const ContainerSpec> candidates,
                            std::span<const PlanItem> items, const PackOptions& options);

// Throws DecodeError naming the key (or the JSON syntax error's place) when
// the text is not a job: each of the three keys must be present; the records
// inside are read tolerantly.
Job decodeJob(std::string_view jobText);

// The answer object {"plan", "alternatives"}; the plan keeps no alternatives.
Json answerJson(const PackingPlan& plan);

// The plan the worker's entry answers with (alternatives included), for a
// caller that writes the answer itself. Throws as runWorkerJob.
PackingPlan planOfJob(std::string_view jobText, const SearchHooks& hooks = {},
                      const EngineTuning& tuning = {});

// The worker's entry: job text in, compact answer text out. Throws
// DecodeError or CapacityError, and SearchStopped when the hooks' token
// stopped the run.
std::string runWorkerJob(std::string_view jobText, const SearchHooks& hooks = {},
                         const EngineTuning& tuning = {});

// The answer text of the best plan a stopped run found, when it kept one.
std::optional<std::string> stoppedAnswer(const SearchStopped& stop);

struct PlanAnswer {
  PackingPlan plan;
  std::vector<PackingPlan> alternatives;
};

// An object whose "plan" is an object gives that plan and the plans under
// "alternatives"; anything else is read as a bare plan without alternatives.
// Throws DecodeError.
PlanAnswer readAnswer(std::string_view answerText);

// The same split of an answer already parsed, each plan read by `decodePlan`.
PlanAnswer planAnswerOf(const Json& answer, const std::function<PackingPlan(const Json&)>& decodePlan);

// What comes back from a background run: the answer text, or the failure's
// description when ok is false. A stopped run is not ok; its text is the
// answer of the best plan found before the stop, or empty.
struct WorkerOutcome {
  bool ok = false;
  std::string text;
  bool stopped = false;
};

// Runs runWorkerJob on a thread of its own and calls onDone there with the
// outcome; onDone must hand it over to the thread that owns the caller's
// state. The returned thread joins when destroyed.
std::jthread startWorker(std::string jobText, std::function<void(WorkerOutcome)> onDone);

}  // namespace boxvane::engine
