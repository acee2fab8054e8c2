#include "engine/worker.h"

#include <exception>
#include <utility>

#include "engine/answer_writer.h"
#include "engine/plan_job.h"
#include "model/clock.h"
#include "model/json_text.h"

namespace boxvane::engine {
namespace {

Json parseObject(std::string_view text, std::string_view what) {
  Json value = json::parseText(text, what);
  if (!value.is_object()) throw DecodeError(std::string(what) + ": expected an object");
  return value;
}

}  // namespace

std::string buildJobMessage(std::span<const ContainerSpec> candidates,
                            std::span<const PlanItem> items, const PackOptions& options) {
  Json job = Json::object();
  Json& candidateArray = job["candidates"] = Json::array();
  for (const auto& spec : candidates) candidateArray.push_back(toJson(spec));
  Json& itemArray = job["items"] = Json::array();
  for (const auto& item : items) itemArray.push_back(toJson(item));
  job["options"] = toJson(options);
  return job.dump();
}

Job decodeJob(std::string_view jobText) {
  const Json job = parseObject(jobText, "job");
  // Tolerant like every record: a missing list is empty (the engine answers
  // with an empty plan) and missing options take the per-key defaults.
  const Json* options = json::find(job, "options");
  Job decoded{
      .candidates = json::readObjectList(job, "candidates", containerSpecFromJson),
      .items = json::readObjectList(job, "items", planItemFromJson),
      .options = options == nullptr ? PackOptions()
                                    : json::decodeNested(*options, "options", packOptionsFromJson),
  };
  return decoded;
}

Json answerJson(const PackingPlan& plan) {
  Json answer = Json::object();
  answer["plan"] = toJson(plan);
  Json& alternatives = answer["alternatives"] = Json::array();
  for (const auto& alternative : plan.alternatives()) alternatives.push_back(toJson(alternative));
  return answer;
}

PackingPlan planOfJob(std::string_view jobText, const SearchHooks& hooks,
                      const EngineTuning& tuning) {
  // At level 4 the time limit holds from here: reading a large job takes a
  // noticeable part of it.
  const Stopwatch watch;
  const Job job = decodeJob(jobText);
  EngineTuning spent = tuning;
  spent.deepSpentMs = watch.elapsedMs();
  return Plan(job.candidates, job.items, job.options, hooks, spent);
}

std::string runWorkerJob(std::string_view jobText, const SearchHooks& hooks,
                         const EngineTuning& tuning) {
  // The plan object leaves the alternatives out; they travel beside it.
  return answerText(planOfJob(jobText, hooks, tuning));
}

std::optional<std::string> stoppedAnswer(const SearchStopped& stop) {
  if (!stop.best()) return std::nullopt;
  return answerText(*stop.best());
}

PlanAnswer readAnswer(std::string_view answerText) {
  const Json answer = json::parseText(answerText, "answer");
  // One pool for the plan and its alternatives: the boxes of a type in all of
  // them share one name.
  BoxIdentityPool identities;
  return planAnswerOf(answer, [&](const Json& v) { return packingPlanFromJson(v, identities); });
}

PlanAnswer planAnswerOf(const Json& answer, const std::function<PackingPlan(const Json&)>& decodePlan) {
  const Json* plan = json::find(answer, "plan");
  if (plan == nullptr || !plan->is_object()) {
    return {.plan = json::decodeNested(answer, "answer", decodePlan), .alternatives = {}};
  }
  PackingPlan decoded = json::decodeNested(*plan, "plan", decodePlan);
  return {.plan = std::move(decoded),
          .alternatives = json::readObjectList(answer, "alternatives", decodePlan)};
}

std::jthread startWorker(std::string jobText, std::function<void(WorkerOutcome)> onDone) {
  return std::jthread([job = std::move(jobText), done = std::move(onDone)] {
    WorkerOutcome outcome;
    try {
      outcome = {.ok = true, .text = runWorkerJob(job)};
    } catch (const SearchStopped& stop) {
      outcome = {.ok = false, .text = stoppedAnswer(stop).value_or(""), .stopped = true};
    } catch (const std::exception& e) {
      outcome = {.ok = false, .text = json::plainMessage(e)};
    } catch (...) {
      outcome = {.ok = false, .text = "unknown failure"};
    }
    done(std::move(outcome));
  });
}

}  // namespace boxvane::engine
