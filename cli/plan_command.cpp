#include "cli/plan_command.h"

#include <optional>
#include <ostream>

#include "cli/answer_times.h"
#include "cli/file_text.h"
#include "cli/progress_line.h"
#include "engine/engine_limits.h"
#include "engine/worker.h"

namespace boxvane::cli {

const char* const kPlanHelp =
    "usage: boxvane plan [JOB.json | -] [-o ANSWER.json] [--pretty]\n"
    "\n"
    "Computes the loading plan of a job message {\"candidates\", \"items\", \"options\"}\n"
    "and writes the answer {\"plan\", \"alternatives\"}.\n"
    "\n"
    "  JOB.json          the job file; '-' or nothing reads standard input\n"
    "  -o ANSWER.json    write the answer to this file instead of standard output\n"
    "  --pretty          indent the answer by two spaces\n"
    "  -h, --help        show this help\n";

namespace {

struct PlanArgs {
  std::optional<std::string> job;  // nothing or "-": standard input
  std::optional<std::string> output;
  bool pretty = false;
  // Fixed createdAt and computeMs, for answers compared as text.
  bool normalizeTimes = false;
  bool help = false;
};

PlanArgs parsePlanArgs(std::span<const std::string> args) {
  PlanArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
    } else if (arg == "--pretty") {
      parsed.pretty = true;
    } else if (arg == "--normalize-times") {
      parsed.normalizeTimes = true;
    } else if (arg == "-o" || arg == "--output") {
      if (i + 1 >= args.size()) throw CliFailure("plan: " + arg + " needs a file name", kExitUsage);
      parsed.output = args[++i];
    } else if (arg.size() > 1 && arg.front() == '-') {
      throw CliFailure("plan: unknown option '" + arg + "'", kExitUsage);
    } else if (parsed.job) {
      throw CliFailure("plan: more than one job file given", kExitUsage);
    } else {
      parsed.job = arg;
    }
  }
  return parsed;
}

bool fromStdin(const PlanArgs& args) { return !args.job || *args.job == "-"; }

std::string computeAnswer(const std::string& jobText, const std::string& source, CliIo& io) {
  try {
    if (!io.errIsTerminal) return engine::runWorkerJob(jobText);
    ProgressLine progress(io.err);
    return engine::runWorkerJob(jobText, progress.hooks());
  } catch (const DecodeError& e) {
    throw CliFailure(source + ": " + e.what());
  } catch (const engine::CapacityError&) {
    throw CliFailure(source + ": items: the job would place more than " +
                     std::to_string(engine::kMaxPlacedBoxes) +
                     " boxes, the most one computation may place");
  }
}

std::string formatAnswer(const std::string& answerText, const PlanArgs& args) {
  if (!args.pretty && !args.normalizeTimes) return answerText + "\n";
  Json answer = Json::parse(answerText);
  if (args.normalizeTimes) normalizeAnswerTimes(answer);
  return (args.pretty ? answer.dump(2) : answer.dump()) + "\n";
}

}  // namespace

int runPlanCommand(std::span<const std::string> rawArgs, CliIo& io) {
  const PlanArgs args = parsePlanArgs(rawArgs);
  if (args.help) {
    io.out << kPlanHelp;
    return kExitOk;
  }
  const std::string source = fromStdin(args) ? "<stdin>" : *args.job;
  const std::string jobText =
      fromStdin(args) ? readStreamText(io.in, source) : readFileText(*args.job);
  const std::string answer = formatAnswer(computeAnswer(jobText, source, io), args);
  if (args.output) {
    writeFileText(*args.output, answer);
  } else {
    io.out << answer << std::flush;
    if (!io.out) throw CliFailure("cannot write the answer to standard output");
  }
  return kExitOk;
}

}  // namespace boxvane::cli
