/*
 * Separates the options for extra outputs from the plan command's other arguments, then acts on
 * them once a plan exists. takePlanOutputs checks the options and leaves the rest in the argument
 * list. applyPlanOutputs takes the resulting PlanOutputs, hands the report to the writer held in
 * CliIo, and appends the weight object to the answer layout. The first must run before the second,
 * which relies on its checks.
 */
#include "cli/plan_outputs.h"

#include "cli/weight_answer.h"
#include "model/job_enums.h"
#include "model/packing_plan.h"

namespace boxvane::cli {

const char* const kPlanOutputsHelp =
    "\n"
    "more outputs (the answer is unchanged unless --with-weight is given):\n"
    "  --report FILE.pdf      also write the loading report of the plan as PDF\n"
    "  --paper a4|letter      the report's paper size (default a4)\n"
    "  --finer-steps          cut the report's loading steps into walls, layers\n"
    "                         and rows of at most about 30 boxes\n"
    "  --with-weight          add a \"weight\" object to the answer: each container's\n"
    "                         centre of gravity, weight shares and warnings\n";

PlanOutputs takePlanOutputs(std::vector<std::string>& args) {
  PlanOutputs outputs;
  std::vector<std::string> rest;
  bool paperGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--report" || arg == "--paper") {
      if (i + 1 >= args.size()) {
        throw CliFailure("plan: " + arg + " needs " +
                             (arg == "--report" ? "a file name" : "'a4' or 'letter'"),
                         kExitUsage);
      }
      // Stepping i here consumes the value, so it never lands in `rest`. `arg` still refers to the
      // option itself, because `args` is not changed inside the loop.
      const std::string& value = args[++i];
      if (arg == "--report") {
        outputs.reportPath = value;
      } else if (value == "a4" || value == "letter") {
        outputs.paper = value;
        paperGiven = true;
      } else {
        throw CliFailure("plan: --paper takes 'a4' or 'letter', not '" + value + "'", kExitUsage);
      }
    } else if (arg == "--finer-steps") {
      outputs.finerSteps = true;
    } else if (arg == "--with-weight") {
      outputs.withWeight = true;
    } else {
      rest.push_back(arg);
    }
  }
  // Checked after the loop so that order does not matter: `--paper letter --report x.pdf` passes.
  // paperGiven is needed because outputs.paper already holds "a4" by default and cannot show
  // whether the option was typed.
  if ((paperGiven || outputs.finerSteps) && !outputs.reportPath) {
    throw CliFailure(std::string("plan: ") + (paperGiven ? "--paper" : "--finer-steps") +
                         " is for the report: give --report FILE.pdf too",
                     kExitUsage);
  }
  // Replaced only after every check has passed; a throw above leaves the caller's list as it was.
  args = std::move(rest);
  return outputs;
}

void applyPlanOutputs(const PlanOutputs& outputs, const std::string& jobText,
                      const PackingPlan& computed, CliIo& io, engine::AnswerLayout& answer) {
  // Paper and finer steps need no test here, since takePlanOutputs refuses them without a report.
  if (!outputs.any()) return;
  // The plan as the answer carries it: its alternatives beside it, not in it.
  PackingPlan::Fields fields = computed.fields();
  fields.alternatives.clear();
  const PackingPlan plan(std::move(fields));
  if (outputs.reportPath) {
    if (!io.writeReport) {
      throw CliFailure("plan: --report needs the report, which this build of boxvane lacks "
                       "(it was built without Qt)");
    }
    ReportRequest request;
    request.path = *outputs.reportPath;
    request.letter = outputs.paper == "letter";
    request.finerSteps = outputs.finerSteps;
    // The job's mode names the plan on the cover; an unknown one stays unnamed.
    const Json job = Json::parse(jobText, nullptr, false);
    // The parse runs with exceptions off, so malformed text gives a discarded value that fails
    // is_object(). Each contains() must come before its lookup, because operator[] on a const
    // object requires the key to exist.
    if (job.is_object() && job.contains("options") && job["options"].is_object() &&
        job["options"].contains("mode") && job["options"]["mode"].is_string()) {
      request.modeName = job["options"]["mode"].get<std::string>();
    }
    io.writeReport(plan, request);
  }
  // Comes after the report, so a report that throws leaves the layout without a weight member.
  if (outputs.withWeight) answer.extra.emplace_back("weight", weightJson(plan));
}

}  // namespace boxvane::cli
