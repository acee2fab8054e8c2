#pragma once
// The plan command's optional outputs beyond its answer: the loading report
// as PDF (--report FILE.pdf, with --paper a4|letter and --finer-steps) and a
// "weight" object in the answer (--with-weight). Without them the answer is
// exactly what it was.

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_io.h"
#include "engine/answer_writer.h"
#include "model/packing_plan.h"

namespace boxvane::cli {

extern const char* const kPlanOutputsHelp;

struct PlanOutputs {
  std::optional<std::string> reportPath;
  std::string paper = "a4";
  bool finerSteps = false;
  bool withWeight = false;
  bool any() const { return reportPath || withWeight; }
};

// Takes these options out of `args`, leaving the others in their order.
// Throws CliFailure for a missing or bad value.
PlanOutputs takePlanOutputs(std::vector<std::string>& args);

// Writes the report when asked, and adds the weight object after the
// answer's other members when asked. `jobText` gives the mode for the report.
void applyPlanOutputs(const PlanOutputs& outputs, const std::string& jobText,
                      const PackingPlan& plan, CliIo& io, engine::AnswerLayout& answer);

}  // namespace boxvane::cli
