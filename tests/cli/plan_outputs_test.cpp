// The plan command's report and weight options, driven in process: the
// answer is untouched unless the weight is asked for, the report writer gets
// the plan and the request, and bad uses are refused with one error line.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/boxvane_command.h"
#include "cli/plan_outputs.h"
#include "engine/worker.h"
#include "model/clock.h"
#include "tests/engine/modes_test_support.h"

namespace boxvane::cli {
namespace {

struct CommandRun {
  int code = 0;
  std::string out;
  std::string err;
};

// Runs the command on string streams and returns its exit code and both outputs. Without a writer
// the io carries an empty one, which stands for a build that cannot make reports.
CommandRun boxvane(std::vector<std::string> args, const std::string& input,
                   ReportWriter writer = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  CliIo io{.in = in, .out = out, .err = err, .writeReport = std::move(writer)};
  const int code = runBoxvane(args, io);
  return {code, out.str(), err.str()};
}

// Six cubes of 1000 mm offered a single 20-foot container in maxLoad mode; small enough that the
// weight test can reason about where they stand.
std::string jobText() {
  const std::vector<ContainerSpec> candidates = {modes_test::builtIn("iso_20gp")};
  const std::vector<PlanItem> items = {PlanItem(modes_test::box("cube", 1000, 1000, 1000), 6)};
  return engine::buildJobMessage(candidates, items, modes_test::options(PackingMode::maxLoad));
}

// Calls the engine directly on the same job and expects the command to print that text plus a
// newline. The frozen clock keeps anything derived from the time equal in both runs, so the
// comparison can be exact.
TEST(PlanOutputs, WithoutTheOptionsTheAnswerIsUnchanged) {
  const modes_test::FrozenClock clock;
  const ScopedClock scoped(clock);
  const std::string job = jobText();
  const CommandRun plain = boxvane({"plan"}, job);
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.out, engine::runWorkerJob(job) + "\n");
  EXPECT_EQ(plain.out.find("\"weight\""), std::string::npos);
}

// The weight figures are checked against the plan in the same answer, not against fixed numbers,
// so they stay right if the engine packs differently.
TEST(PlanOutputs, WithWeightAddsOneEntryPerContainer) {
  const modes_test::FrozenClock clock;
  const ScopedClock scoped(clock);
  const CommandRun run = boxvane({"plan", "--with-weight"}, jobText());
  ASSERT_EQ(run.code, 0) << run.err;
  const Json answer = Json::parse(run.out);
  ASSERT_TRUE(answer.contains("weight"));
  const Json& weight = answer["weight"];
  EXPECT_EQ(weight["limits"]["maxLengthHalfShare"], 0.6);
  ASSERT_EQ(weight["containers"].size(), answer["plan"]["containers"].size());
  const Json& first = weight["containers"][0];
  // The plan is read back from its JSON and its own total is compared with the reported one.
  EXPECT_DOUBLE_EQ(first["totalKg"].get<double>(),
                   packingPlanFromJson(answer["plan"]).containers()[0].totalWeightKg());
  EXPECT_TRUE(first["centreOfGravityMm"].is_object());
  // Shares are fractions of the whole, so back and front add up to 1; the tolerance only absorbs
  // floating-point rounding.
  EXPECT_NEAR(first["shares"]["back"].get<double>() + first["shares"]["front"].get<double>(), 1,
              1e-12);
  // Six 1 m cubes from the closed end of a 20' box: all in the back half.
  EXPECT_EQ(first["warnings"][0], "lengthImbalance");
  EXPECT_EQ(first["offBalance"], true);
  // The plan itself is the one without the option.
  const CommandRun plain = boxvane({"plan"}, jobText());
  // Only the "plan" members are compared, since the whole texts differ by the added weight member.
  EXPECT_EQ(answer["plan"], Json::parse(plain.out)["plan"]);
}

// The writer here is a lambda that records what it is handed, so no PDF is made. The mode name
// must come from the job, as no argument gives it.
TEST(PlanOutputs, TheReportWriterGetsThePlanAndTheRequest) {
  std::vector<ReportRequest> requests;
  std::size_t containers = 0;
  const CommandRun run = boxvane(
      {"plan", "--report", "out.pdf", "--paper", "letter", "--finer-steps"}, jobText(),
      [&](const PackingPlan& plan, const ReportRequest& request) {
        containers = plan.containers().size();
        // Copied, because the reference need not outlive the call.
        requests.push_back(request);
      });
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "out.pdf");
  EXPECT_TRUE(requests[0].letter);
  EXPECT_TRUE(requests[0].finerSteps);
  EXPECT_EQ(requests[0].modeName, "maxLoad");
  EXPECT_GE(containers, 1u);
  EXPECT_EQ(run.out.find("\"weight\""), std::string::npos);
}

// Each case pairs arguments with the exact error line and exit code. Mistakes in the arguments
// give the usage code. The last case is well formed but has no writer, so it gives the failure
// code instead.
TEST(PlanOutputs, BadUsesAreRefused) {
  const struct {
    std::vector<std::string> args;
    bool withWriter;
    int code;
    const char* error;
  } cases[] = {
      {{"plan", "--report"}, true, kExitUsage, "error: plan: --report needs a file name\n"},
      {{"plan", "--report", "a.pdf", "--paper", "a3"}, true, kExitUsage,
       "error: plan: --paper takes 'a4' or 'letter', not 'a3'\n"},
      {{"plan", "--paper", "a4"}, true, kExitUsage,
       "error: plan: --paper is for the report: give --report FILE.pdf too\n"},
      {{"plan", "--finer-steps"}, true, kExitUsage,
       "error: plan: --finer-steps is for the report: give --report FILE.pdf too\n"},
      {{"plan", "--report", "a.pdf"}, false, kExitFailure,
       "error: plan: --report needs the report, which this build of boxvane lacks (it was built "
       "without Qt)\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run =
        boxvane(c.args, jobText(),
                c.withWriter ? ReportWriter([](const PackingPlan&, const ReportRequest&) {})
                             : ReportWriter());
    EXPECT_EQ(run.code, c.code) << c.error;
    EXPECT_EQ(run.err, c.error);
    // A refused command must leave standard output empty, so a caller never takes a partial answer
    // for a result.
    EXPECT_EQ(run.out, "");
  }
}

// A CliFailure thrown by the writer becomes the error line, with "error: " put before its message.
// Standard output stays empty although the plan was already computed, so the answer must not be
// printed before the report succeeds.
TEST(PlanOutputs, AFailingWriterFailsTheCommand) {
  const CommandRun run = boxvane({"plan", "--report", "a.pdf"}, jobText(),
                                 [](const PackingPlan&, const ReportRequest&) {
                                   throw CliFailure("cannot write a.pdf: disk full");
                                 });
  EXPECT_EQ(run.code, kExitFailure);
  EXPECT_EQ(run.err, "error: cannot write a.pdf: disk full\n");
  EXPECT_EQ(run.out, "");
}

// Help is asked for with empty input, so it must not depend on a job being supplied.
TEST(PlanOutputs, HelpNamesTheOptions) {
  const CommandRun run = boxvane({"plan", "--help"}, "");
  for (const char* part : {"--report FILE.pdf", "--paper a4|letter", "--finer-steps", "--with-weight"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace boxvane::cli
