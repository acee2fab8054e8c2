// `boxvane plan` at level 4: --effort gives the same answer on any thread
// count, and a bad effort is a usage error.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/boxvane_command.h"
#include "engine/worker.h"
#include "tests/engine/modes_test_support.h"

namespace boxvane::cli {
namespace {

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
  ASSERT_EQ(one.code, 0) << one.err;
  ASSERT_EQ(four.code, 0) << four.err;
  EXPECT_EQ(one.out, four.out);
  EXPECT_NE(one.out.find("\"plan\""), std::string::npos);
}

TEST(DeepCommand, ABadEffortIsAUsageError) {
  for (const char* bad : {"0", "11", "x", "-1", "2.5"}) {
    const CommandRun run = boxvane({"plan", "--effort", bad}, levelFourJob());
    EXPECT_EQ(run.code, 2) << bad;
    EXPECT_EQ(run.err, std::string("error: plan: --effort takes a whole number from 1 to 10, not '") +
                           bad + "'\n");
  }
  EXPECT_EQ(boxvane({"plan", "--effort"}).err, "error: plan: --effort needs a number from 1 to 10\n");
  EXPECT_NE(boxvane({"plan", "--help"}).out.find("--effort N"), std::string::npos);
}

}  // namespace
}  // namespace boxvane::cli
