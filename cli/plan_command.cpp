/*
 * Computes a loading plan from a job text and writes the answer. The arguments are split between
 * the extra outputs and this command's own options, the job is read whole, and computePlan runs
 * the engine and translates its exceptions. The extra outputs are then applied to the plan, its
 * times are normalised if asked, and the answer is streamed to a file or to the output stream. A
 * search stopped early with a usable plan still goes through all of these steps and differs only
 * in its closing message and exit code.
 */
#include "cli/plan_command.h"

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "cli/answer_times.h"
#include "cli/file_text.h"
#include "cli/plan_outputs.h"
#include "cli/progress_line.h"
#include "engine/answer_writer.h"
#include "engine/deep/deep_modes.h"
#include "engine/engine_limits.h"
#include "engine/engine_tuning.h"
#include "engine/geometry_kind.h"
#include "engine/worker.h"

namespace boxvane::cli {

const char* const kPlanHelp =
    "usage: boxvane plan [JOB.json | -] [-o ANSWER.json] [--pretty]\n"
    "                    [--geometry scan|index] [--threads N] [--effort N]\n"
    "\n"
    "Computes the loading plan of a job message {\"candidates\", \"items\", \"options\"}\n"
    "and writes the answer {\"plan\", \"alternatives\"}.\n"
    "\n"
    "  JOB.json          the job file; '-' or nothing reads standard input\n"
    "  -o ANSWER.json    write the answer to this file instead of standard output\n"
    "                    (beside it first, then renamed over it: a failed write\n"
    "                    keeps the previous file)\n"
    "  --pretty          indent the answer by two spaces\n"
    "  -h, --help        show this help\n"
    "\n"
    "On a terminal the search's progress is drawn on standard error. Ctrl-C stops\n"
    "it at its next check; nothing is written and the exit status is 130. At\n"
    "computing level 4 the best plan found so far is written instead, with a line\n"
    "saying the search stopped early (the exit status is 130 still).\n"
    "\n"
    "tuning options (the answer is the same; only the time to it changes):\n"
    "  --geometry scan|index  how placed boxes are looked up: 'index' (the default)\n"
    "                         keeps a spatial index, 'scan' tests every box in turn\n"
    "  --threads N            threads for the search's trials; 0 (the default) uses\n"
    "                         one per hardware thread, 1 runs the trials in turn\n"
    "                         (past the time budget the trials that count, and so\n"
    "                         the answer, can differ with timing)\n"
    "\n"
    "balance (\"balanceCentreOfGravity\": true in \"options\"; off when missing):\n"
    "  among plans of equal score the one whose centres of gravity lie nearest the\n"
    "  middle, each load then reordered toward the middle where every rule holds\n"
    "\n"
    "computing level 4 (\"computeLevel\": 4):\n"
    "  --effort N             a fixed amount of search instead of the time limit\n"
    "                         (1 to 10; each step about doubles the work), so the\n"
    "                         answer is the same on every run, machine and thread\n"
    "                         count\n";

namespace {

struct PlanArgs {
  std::optional<std::string> job;  // nothing or "-": standard input
  // Unset: the answer goes to the output stream.
  std::optional<std::string> output;
  bool pretty = false;
  // Fixed createdAt and computeMs, for answers compared as text.
  bool normalizeTimes = false;
  bool help = false;
  // The command uses every core unless told otherwise.
  engine::EngineTuning tuning{.threads = 0};
};

// What an option that takes a value needs, for its error; nullptr for others.
const char* valueNeeded(const std::string& option) {
  if (option == "-o" || option == "--output") return "a file name";
  if (option == "--geometry") return "'scan' or 'index'";
  if (option == "--threads") return "a number";
  if (option == "--effort") return "a number from 1 to 10";
  return nullptr;
}

engine::GeometryKind parseGeometry(const std::string& name) {
  if (const auto kind = engine::geometryKindFromName(name)) return *kind;
  throw CliFailure("plan: --geometry takes 'scan' or 'index', not '" + name + "'", kExitUsage);
}

int parseThreads(const std::string& text) {
  // Stands for text that is not a usable number; the range test below refuses it with the same
  // message as a number that is too large.
  int threads = -1;
  // Digits only and at most three of them, so std::stoi can neither throw nor overflow. "8" gives
  // 8 and "007" gives 7, while "", "-1" and "1000" leave the -1 in place and are refused.
  if (!text.empty() && text.size() <= 3 &&
      text.find_first_not_of("0123456789") == std::string::npos) {
    threads = std::stoi(text);
  }
  if (threads < 0 || threads > engine::kMaxThreads) {
    throw CliFailure("plan: --threads takes a whole number from 0 to " +
                         std::to_string(engine::kMaxThreads) + ", not '" + text + "'",
                     kExitUsage);
  }
  return threads;
}

int parseEffort(const std::string& text) {
  // Zero lies outside the accepted range, so it can mark unusable text: "10" passes, while "11"
  // fails the range test and "100" is never converted and fails as 0.
  int effort = 0;
  if (!text.empty() && text.size() <= 2 &&
      text.find_first_not_of("0123456789") == std::string::npos) {
    effort = std::stoi(text);
  }
  if (effort < 1 || effort > 10) {
    throw CliFailure("plan: --effort takes a whole number from 1 to 10, not '" + text + "'",
                     kExitUsage);
  }
  return effort;
}

PlanArgs parsePlanArgs(std::span<const std::string> args) {
  PlanArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The one check that a value follows, which lets the branches below read args[++i] without
    // testing. An option that takes a value must therefore be listed in valueNeeded too, or as the
    // last argument it would read past the end.
    if (const char* value = valueNeeded(arg); value != nullptr && i + 1 >= args.size()) {
      throw CliFailure("plan: " + arg + " needs " + value, kExitUsage);
    }
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
    } else if (arg == "--pretty") {
      parsed.pretty = true;
    } else if (arg == "--normalize-times") {
      parsed.normalizeTimes = true;
    } else if (arg == "-o" || arg == "--output") {
      // A repeated option replaces the earlier value; only a second job file is refused.
      parsed.output = args[++i];
    } else if (arg == "--geometry") {
      parsed.tuning.geometry = parseGeometry(args[++i]);
    } else if (arg == "--threads") {
      parsed.tuning.threads = parseThreads(args[++i]);
    } else if (arg == "--effort") {
      parsed.tuning.deepEffort = parseEffort(args[++i]);
    } else if (arg.size() > 1 && arg.front() == '-') {
      // The length test lets a lone "-" through to be kept as the job, which fromStdin then
      // recognises.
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

struct Computed {
  PackingPlan plan;
  // Stopped by Ctrl-C: the plan is the best one found so far.
  bool stoppedEarly = false;
};

bool keepsBestThroughAStop(const std::string& jobText) {
  // Decodes the job a second time just to learn its level. This is done only after a stop was
  // requested, so an ordinary run does not pay for it.
  return engine::decodeJob(jobText).options.computeLevel() == engine::deep::kDeepLevel;
}

Computed computePlan(const std::string& jobText, const std::string& source,
                     const engine::EngineTuning& tuning, CliIo& io) {
  try {
    // The progress line lives inside the lambda, so it is destroyed, on return or on a throw,
    // before anything else is written to err.
    const auto run = [&] {
      if (!io.errIsTerminal) return engine::planOfJob(jobText, {.cancel = io.cancel}, tuning);
      ProgressLine progress(io.err);
      return engine::planOfJob(jobText, progress.hooks(io.cancel), tuning);
    };
    PackingPlan plan = run();
    // Stopped after the search had ended: level 4 writes its plan, as it
    // would have been stopped with it; the other levels write nothing.
    if (io.cancel.stopRequested()) {
      // Thrown inside the try block, so the SearchStopped handler below sees it as it would a stop
      // raised by the engine.
      if (!keepsBestThroughAStop(jobText)) throw engine::SearchStopped();
      return {.plan = std::move(plan), .stoppedEarly = true};
    }
    return {.plan = std::move(plan)};
  } catch (const engine::SearchStopped& stopped) {
    // Level 4 keeps the best plan found so far; the other levels have none.
    if (stopped.best()) return {.plan = *stopped.best(), .stoppedEarly = true};
    // Passed on to runBoxvane, which prints the stopped message and returns the same exit code as
    // an early stop with a plan.
    throw;
  } catch (const DecodeError& e) {
    // The source is the job's path or "<stdin>", so the message says which input was wrong.
    throw CliFailure(source + ": " + e.what());
  } catch (const engine::CapacityError&) {
    throw CliFailure(source + ": items: the job would place more than " +
                     std::to_string(engine::kMaxPlacedBoxes) +
                     " boxes, the most one computation may place");
  }
}

}  // namespace

int runPlanCommand(std::span<const std::string> rawArgs, CliIo& io) {
  std::vector<std::string> remaining(rawArgs.begin(), rawArgs.end());
  // Must run before parsePlanArgs, which refuses every dashed option it does not list itself.
  const PlanOutputs outputs = takePlanOutputs(remaining);
  const PlanArgs args = parsePlanArgs(remaining);
  // Decided before any input is read, so --help does not wait on standard input.
  if (args.help) {
    io.out << kPlanHelp << kPlanOutputsHelp;
    return kExitOk;
  }
  const std::string source = fromStdin(args) ? "<stdin>" : *args.job;
  const std::string jobText =
      fromStdin(args) ? readStreamText(io.in, source) : readFileText(*args.job);
  Computed computed = computePlan(jobText, source, args.tuning, io);
  PackingPlan& plan = computed.plan;
  engine::AnswerLayout layout{.indent = args.pretty ? 2 : -1};
  // Runs before the times are normalised, so these outputs are given the plan with its computed
  // times. It also runs before the answer is written, so if it throws, no answer appears.
  applyPlanOutputs(outputs, jobText, plan, io, layout);
  if (args.normalizeTimes) plan = withNormalTimes(plan);
  // Streamed: the answer can be far larger than the plan it is written from
  // (every box carries its type's name).
  const auto writeAnswer = [&](std::ostream& out) {
    // Both destinations use this function, so the file and the output stream get the same bytes,
    // closing newline included.
    engine::writeAnswer(out, plan, layout);
    out << '\n';
  };
  if (args.output) {
    writeFileStreamed(*args.output, writeAnswer);
  } else {
    writeAnswer(io.out);
    // Flushed before the test, because a full disk or closed pipe may show only when the buffer is
    // emptied.
    io.out << std::flush;
    if (!io.out) throw CliFailure("cannot write the answer to standard output");
  }
  // Reported after the answer is out, so exit code 130 can come with a complete answer; the line
  // on err tells this case from a stop that wrote nothing.
  if (computed.stoppedEarly) {
    io.err << kStoppedEarly << std::flush;
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace boxvane::cli
