#pragma once
// The plan file: the plan's JSON object with a two-space indent.

#include <iosfwd>
#include <string>

#include "model/packing_plan.h"

namespace boxvane::exports {

// UTF-8 without a byte-order mark. Text that is not valid UTF-8 (a box name
// pasted from elsewhere) is written as U+FFFD instead of failing the export.
std::string planFileText(const PackingPlan& plan);
// The same bytes put straight on `out`, so that a large plan's text is never
// held whole.
void writePlanFile(std::ostream& out, const PackingPlan& plan);

}  // namespace boxvane::exports
