// The worker hand-off: the job message, the worker entry, the answer and its
// reading rule, and the background run.

#include "engine/worker.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "engine/engine_limits.h"
#include "engine/plan_job.h"
#include "tests/engine/modes_test_support.h"

namespace boxvane::engine {
namespace {

using modes_test::box;
using modes_test::builtIn;
using modes_test::options;

// A cube one metre on each edge. The names and container counts expected below depend on how many
// fit a container.
const BoxType kCube = box("cube", 1000, 1000, 1000);

// The job most tests below start from. Thirty cubes need two 20'GP but only one 40'HQ: at roughly
// 5.9 by 2.35 by 2.39 m inside, a 20'GP takes 5 x 2 x 2 = 20 cubes. The answer therefore has one
// winner and one alternative. Tests that spoil the job rely on items[0] and candidates[1] being
// there.
std::string multiCargoJob() {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  const std::vector<PlanItem> items = {PlanItem(kCube, 30)};
  return buildJobMessage(candidates, items, options(PackingMode::multiCargo));
}

// Lists the keys in the order the object yields them. The tests compare that order too, which
// works only while Json keeps insertion order: sorted keys would put alternatives before plan.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Encodes and decodes one job and compares each record whole. The item's numbers 7, 2 and 3 differ
// from one another, so two fields swapped on the way would break the equality.
TEST(JobMessage, CarriesTheThreeRecordsInOrderAndDecodesBack) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_40hq"), builtIn("truck_42")};
  const std::vector<PlanItem> items = {PlanItem(kCube, 7, 2, 3)};
  const PackOptions opts = PackOptions::initial();
  const std::string text = buildJobMessage(candidates, items, opts);
  EXPECT_EQ(keysOf(Json::parse(text)),
            (std::vector<std::string>{"candidates", "items", "options"}));
  const Job job = decodeJob(text);
  EXPECT_EQ(job.candidates, candidates);
  EXPECT_EQ(job.items, items);
  EXPECT_EQ(job.options, opts);
}

TEST(WorkerEntry, AnswersThePlanWithItsAlternativesBeside) {
  const Json answer = Json::parse(runWorkerJob(multiCargoJob()));
  EXPECT_EQ(keysOf(answer), (std::vector<std::string>{"plan", "alternatives"}));
  EXPECT_FALSE(answer["plan"].contains("alternatives"));
  EXPECT_EQ(answer["plan"]["name"], "40'HQ 高柜 · 1 柜 · 最省");
  ASSERT_EQ(answer["alternatives"].size(), 1u);
  EXPECT_EQ(answer["alternatives"][0]["name"], "20'GP 标准干货箱 · 2 柜");
  EXPECT_EQ(answer["alternatives"][0]["containers"].size(), 2u);
}

// Solves the same job twice, once by calling Plan on the decoded records and once through the
// worker's text. The direct plan holds its alternatives inside itself, while the answer carries
// them beside the plan, so the plan read back must have none.
TEST(WorkerEntry, AnswerReadsBackAsTheEnginesPlan) {
  const modes_test::FrozenClock clock;
  const ScopedClock scoped(clock);
  const Job job = decodeJob(multiCargoJob());
  const PackingPlan direct = Plan(job.candidates, job.items, job.options);
  const PlanAnswer read = readAnswer(runWorkerJob(multiCargoJob()));
  EXPECT_EQ(read.plan.name(), direct.name());
  EXPECT_EQ(read.plan.containers(), direct.containers());
  EXPECT_TRUE(read.plan.alternatives().empty());
  ASSERT_EQ(read.alternatives.size(), direct.alternatives().size());
  EXPECT_EQ(read.alternatives[0].containers(), direct.alternatives()[0].containers());
}

TEST(WorkerEntry, OptionsWithoutKeysTakeThePerKeyDefaults) {
  // {} reads as multiCargo (not the initial singleCargo), so the plan is a
  // fleet named with its count.
  Json job = Json::parse(multiCargoJob());
  job["options"] = Json::object();
  const Json answer = Json::parse(runWorkerJob(job.dump()));
  EXPECT_EQ(answer["plan"]["name"], "40'HQ 高柜 · 1 柜 · 最省");
}

TEST(WorkerEntry, MissingTopLevelKeysTakeTheirDefaults) {
  // No options: the per-key defaults, as for an empty options object.
  Json job = Json::parse(multiCargoJob());
  job.erase("options");
  EXPECT_EQ(Json::parse(runWorkerJob(job.dump()))["plan"]["name"], "40'HQ 高柜 · 1 柜 · 最省");
  // No candidates or no items: the empty plan named by the mode.
  for (const char* key : {"candidates", "items"}) {
    // Parsed afresh on each pass, so only one of the two keys is missing at a time.
    Json partial = Json::parse(multiCargoJob());
    partial.erase(key);
    const Json answer = Json::parse(runWorkerJob(partial.dump()));
    EXPECT_EQ(answer["plan"]["name"], "多货多柜") << key;
    EXPECT_TRUE(answer["plan"]["containers"].empty()) << key;
  }
}

// Each case spoils one value of an otherwise valid job, so the error can come only from that key.
// The message must begin with the path to it, array index included, and 2.5 must be refused rather
// than cut to 2.
TEST(WorkerEntry, BadJobsFailNamingTheKey) {
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    std::string message;  // the start of the error's text
  };
  const std::vector<Case> cases = {
      {"quantity as text", [](Json& j) { j["items"][0]["quantity"] = "30"; },
       "items[0].quantity: expected an integer"},
      {"fractional compute level", [](Json& j) { j["options"]["computeLevel"] = 2.5; },
       "options.computeLevel: expected an integer"},
      {"length as text", [](Json& j) { j["candidates"][1]["innerLengthMm"] = "12m"; },
       "candidates[1].innerLengthMm: expected a number"},
      {"box not an object", [](Json& j) { j["items"][0]["box"] = 5; },
       "items[0].box: expected an object"},
      {"box missing", [](Json& j) { j["items"][0].erase("box"); }, "items[0].box: missing"},
      {"items not an array", [](Json& j) { j["items"] = Json::object(); },
       "items: expected an array"},
      {"options not an object", [](Json& j) { j["options"] = true; },
       "options: expected an object"},
      {"a check as text", [](Json& j) { j["options"]["enableDoorCheck"] = "yes"; },
       "options.enableDoorCheck: expected a boolean"},
  };
  for (const auto& c : cases) {
    Json job = Json::parse(multiCargoJob());
    c.spoil(job);
    try {
      runWorkerJob(job.dump());
      ADD_FAILURE() << c.what << ": no error";
    } catch (const DecodeError& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test;
      // a message that starts otherwise gives npos.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.what << ": " << e.what();
    }
  }
}

TEST(WorkerEntry, TextThatIsNoJobObjectFails) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"candidates\": [", "job: invalid JSON: "},
      {"", "job: invalid JSON: "},
      {"[1, 2]", "job: expected an object"},
      {"\"text\"", "job: expected an object"},
  };
  for (const auto& [text, message] : cases) {
    try {
      runWorkerJob(text);
      ADD_FAILURE() << "'" << text << "': no error";
    } catch (const DecodeError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

TEST(ReadAnswer, AcceptsABarePlanAndAFullAnswer) {
  const std::string plan = R"({"name":"旧方案","createdAt":"2024-01-02T03:04:05.006",)"
                           R"("computeMs":12,"containers":[]})";
  struct Case {
    const char* what;
    std::string text;
    std::string name;
    std::size_t alternatives;
  };
  // An object under plan makes the text a full answer; otherwise the whole text is read as a bare
  // plan. In the last case plan is the string x, so the name N comes from the outer object.
  const std::vector<Case> cases = {
      {"bare plan", plan, "旧方案", 0},
      {"plan and alternatives", R"({"plan":)" + plan + R"(,"alternatives":[)" + plan + "]}",
       "旧方案", 1},
      {"plan without alternatives", R"({"plan":)" + plan + "}", "旧方案", 0},
      {"a plan key that is no object is a bare plan", R"({"plan":"x","name":"N"})", "N", 0},
  };
  for (const auto& c : cases) {
    const PlanAnswer answer = readAnswer(c.text);
    EXPECT_EQ(answer.plan.name(), c.name) << c.what;
    EXPECT_EQ(answer.alternatives.size(), c.alternatives) << c.what;
  }
  EXPECT_EQ(readAnswer(plan).plan.computeMs(), 12);
  EXPECT_THROW(readAnswer("{\"plan\":{\"computeMs\":\"x\"}}"), DecodeError);
  EXPECT_THROW(readAnswer("not json"), DecodeError);
}

// Runs a job through startWorker and returns what the callback received. The jthread joins at the
// end of the inner block, so the callback has returned before done, which it captures by
// reference, is destroyed. The promise takes one value: a second callback would throw, and with no
// callback get would wait forever.
WorkerOutcome runInBackground(std::string job) {
  std::promise<WorkerOutcome> done;
  auto result = done.get_future();
  {
    std::jthread worker = startWorker(
        std::move(job), [&](WorkerOutcome outcome) { done.set_value(std::move(outcome)); });
  }
  return result.get();
}

TEST(StartWorker, HandsTheAnswerOrTheFailureToTheCallback) {
  const modes_test::FrozenClock clock;
  const ScopedClock scoped(clock);
  const WorkerOutcome answered = runInBackground(multiCargoJob());
  EXPECT_TRUE(answered.ok);
  // The whole text is compared, times included, so both runs need the frozen clock.
  EXPECT_EQ(answered.text, runWorkerJob(multiCargoJob()));

  Json bad = Json::parse(multiCargoJob());
  bad["items"][0]["priority"] = "high";
  const WorkerOutcome failed = runInBackground(bad.dump());
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.text, "items[0].priority: expected an integer");

  Json huge = Json::parse(multiCargoJob());
  // Still an integer, so this is no type error: one box over the limit ends in the capacity
  // message, handed over as text with ok false rather than thrown.
  huge["items"][0]["quantity"] = kMaxPlacedBoxes + 1;
  const WorkerOutcome refused = runInBackground(huge.dump());
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.text, CapacityError().what());
}

}  // namespace
}  // namespace boxvane::engine
