#pragma once
// A job as a file the user saves and opens elsewhere: the kept job (mode,
// quantities, ratios, priorities, candidates) with the full records of its
// cargo types and of the candidate containers that are not unchanged
// built-in types, so that it opens on a machine whose libraries lack them.
//
// The file, UTF-8 JSON with a two-space indent, keys in this order:
//   {"format": "boxvane-job",      marks the file; anything else is refused
//    "version": 1,                 a newer version is refused, not guessed at
//    "job": {KeptJob},             as job.json keeps it; its maps and
//                                  candidate ids name only records below or
//                                  built-in container types
//    "cargo": [BoxType, ...],      the job's cargo lines, in their order; each
//                                  with its id
//    "containers": [ContainerSpec, ...]}  custom or edited candidates
// Opening it selects exactly the cargo listed, with the job's figures.

#include <string>
#include <string_view>
#include <vector>

#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/json.h"
#include "model/kept_job.h"

namespace boxvane {

inline constexpr std::string_view kJobDocumentFormat = "boxvane-job";
inline constexpr int kJobDocumentVersion = 1;

struct JobDocument {
  KeptJob job;
  std::vector<BoxType> cargo;            // the cargo lines, in order
  std::vector<ContainerSpec> containers;  // candidates that travel as records

  bool operator==(const JobDocument&) const = default;
};

// The whole file object, "format" and "version" first.
Json toJson(const JobDocument& document);

// The fields after "format" and "version" (the caller checks those): a value
// of the wrong JSON type throws DecodeError naming its key; so does a
// structure no saved job has (a cargo type without an id or listed twice, a
// figure for cargo the file does not carry, a candidate that is neither
// carried nor built in, a negative figure). Values are not judged here.
JobDocument jobDocumentFromJson(const Json& value);

}  // namespace boxvane
