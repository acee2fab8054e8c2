#pragma once
// The plan's JSON form written straight to a stream: the same bytes as
// dumping toJson(plan), without building the tree (whose every placed box
// would hold its own copy of its type's name) or the whole text first.

#include "model/json_stream.h"
#include "model/packing_plan.h"

namespace boxvane {

// Alternatives are not written, as in toJson(plan).
void writePlanJson(JsonStreamWriter& out, const PackingPlan& plan);

}  // namespace boxvane
