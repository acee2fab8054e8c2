// `boxvane plan` at level 4: --effort gives the same answer on any thread
// count, and a bad effort is a usage error.

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/boxvane_command.h"
#include "cli/plan_command.h"
#include "engine/worker.h"
#include "tests/engine/modes_test_support.h"

namespace boxvane::cli {
namespace {

// Runs the command in-process on string streams and checks what it writes and returns. Jobs are
// built as engine messages and fed in as standard input; the exit code and both output texts come
// back together for comparison. The interrupt test wires its own streams instead, because its
// error stream must raise the stop flag that the command's cancel token watches.
struct CommandRun {
  int code = 0;
  std::string out;
  std::string err;
};

CommandRun boxvane(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  CliIo io{.in = in, .out = out, .err = err, .errIsTerminal = false};
  const int code = runBoxvane(args, io);
  return {code, out.str(), err.str()};
}

std::string levelFourJob() {
  const std::vector<ContainerSpec> candidates = {modes_test::builtIn("iso_20gp"),
                                                 modes_test::builtIn("iso_40hq")};
  const std::vector<PlanItem> items = {PlanItem(modes_test::box("a", 1200, 800, 900), 30),
                                       PlanItem(modes_test::box("b", 500, 450, 400), 40)};
  PackOptions::Fields f = modes_test::options(PackingMode::multiCargo).fields();
  f.computeLevel = 4;
  return engine::buildJobMessage(candidates, items, PackOptions(f));
}

TEST(DeepCommand, AnEffortGivesTheSameAnswerOnEveryThreadCount) {
  const std::string job = levelFourJob();
  const CommandRun one = boxvane({"plan", "--effort", "2", "--threads", "1", "--normalize-times"}, job);
  const CommandRun four =
      boxvane({"plan", "--effort", "2", "--threads", "4", "--normalize-times"}, job);
  // Both codes are checked before the texts are compared, since two runs failing alike would also
  // give equal output.
  ASSERT_EQ(one.code, 0) << one.err;
  ASSERT_EQ(four.code, 0) << four.err;
  EXPECT_EQ(one.out, four.out);
  EXPECT_NE(one.out.find("\"plan\""), std::string::npos);
}

// A terminal on which Ctrl-C is pressed as soon as the progress line shows
// a best utilisation: the search has its first load then.
class CtrlCAtFirstBest final : public std::stringbuf {
 public:
  explicit CtrlCAtFirstBest(engine::StopFlag& interrupted) : interrupted_(interrupted) {}

 protected:
  // The stream calls this on a flush, so text still unflushed raises no stop. The search covers
  // all text written so far, not just the latest line.
  int sync() override {
    if (str().find("best ") != std::string::npos) interrupted_.request();
    return 0;
  }

 private:
  engine::StopFlag& interrupted_;
};

// With a single candidate under maxLoad, the answer is expected to hold exactly one container. The
// 180 s budget leaves the interrupt ample time to come first.
std::string oneContainerJob() {
  const std::vector<ContainerSpec> candidates = {modes_test::builtIn("iso_40hq")};
  const std::vector<PlanItem> items = {PlanItem(modes_test::box("a", 1200, 800, 900), 40),
                                       PlanItem(modes_test::box("b", 500, 450, 400), 150),
                                       PlanItem(modes_test::box("c", 700, 300, 250), 150)};
  PackOptions::Fields f = modes_test::options(PackingMode::maxLoad).fields();
  f.computeLevel = 4;
  f.timeBudgetMs = 180'000;
  return engine::buildJobMessage(candidates, items, PackOptions(f));
}

TEST(DeepCommand, CtrlCWritesTheBestPlanFoundSoFar) {
  engine::StopFlag interrupted;
  CtrlCAtFirstBest terminal(interrupted);
  std::istringstream in(oneContainerJob());
  std::ostringstream out;
  std::ostream err(&terminal);
  CliIo io{.in = in,
           .out = out,
           .err = err,
           .errIsTerminal = true,
           .cancel = engine::CancelToken(interrupted)};
  const std::vector<std::string> args = {"plan", "-"};
  EXPECT_EQ(runBoxvane(args, io), kExitStopped);
  // Shows that the stop came from the progress text, not from some other cause of the same exit
  // code.
  ASSERT_TRUE(interrupted.requested()) << terminal.str();
  const std::string said = terminal.str();
  const std::string line = kStoppedEarly;
  // Guards the subtraction below: with a shorter text the unsigned difference would wrap and
  // substr would throw.
  ASSERT_GE(said.size(), line.size()) << said;
  EXPECT_EQ(said.substr(said.size() - line.size()), line);
  EXPECT_NE(said.find("searching: best "), std::string::npos) << said;
  EXPECT_EQ(said.find("trials"), std::string::npos) << "level 4 counts no trials: " << said;
  // Output after a stop must still parse as a whole answer with boxes placed.
  const engine::PlanAnswer answer = engine::readAnswer(out.str());
  ASSERT_EQ(answer.plan.containers().size(), 1u);
  EXPECT_GT(answer.plan.placedCount(), 0);
}

TEST(DeepCommand, ABadEffortIsAUsageError) {
  // 0 and 11 lie just outside the range, x is no number, -1 looks like an option but must be read
  // as the value, and 2.5 is not whole.
  for (const char* bad : {"0", "11", "x", "-1", "2.5"}) {
    const CommandRun run = boxvane({"plan", "--effort", bad}, levelFourJob());
    EXPECT_EQ(run.code, 2) << bad;
    EXPECT_EQ(run.err, std::string("error: plan: --effort takes a whole number from 1 to 10, not '") +
                           bad + "'\n");
  }
  // With nothing after the option there is no value to quote, so the message differs.
  EXPECT_EQ(boxvane({"plan", "--effort"}).err, "error: plan: --effort needs a number from 1 to 10\n");
  EXPECT_NE(boxvane({"plan", "--help"}).out.find("--effort N"), std::string::npos);
}

}  // namespace
}  // namespace boxvane::cli
