#pragma once
// The job file the user saves and opens ("保存任务…", "打开任务…"); its
// form is JobDocument's (model/job_document.h). Opening checks it whole
// before anything uses it: the file must say it is a job file of a version
// this program knows, every value must have its JSON type, and every cargo
// type and container it carries must have values a real one has. Each
// refusal is one Chinese sentence naming what is wrong.

#include <optional>
#include <string>
#include <string_view>

#include "model/job_document.h"
#include "storage/files.h"

namespace boxvane::storage {

// Job files are small; a bigger file is not one.
inline constexpr std::uintmax_t kMaxJobFileBytes = 64ull * 1024 * 1024;

// Two-space indent, UTF-8 (text that is not, from a pasted name, as U+FFFD).
std::string jobDocumentText(const JobDocument& document);

struct JobDocumentReading {
  std::optional<JobDocument> document;
  std::string problem;  // when there is no document
};

JobDocumentReading jobDocumentFromText(std::string_view text);
JobDocumentReading readJobDocument(const std::string& utf8Path);
WriteResult writeJobDocument(const std::string& utf8Path, const JobDocument& document);

}  // namespace boxvane::storage
