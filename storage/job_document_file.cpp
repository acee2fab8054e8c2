/*
 * Converts a job document to indented JSON and back, leaving disk access to readUserFile and
 * writeUserFile. Reading is a chain of parsing, object test, format mark, version, typed decoding
 * and value checks, where each step relies on those before it. The first failure ends the chain
 * through refused(), so a result holds either a document or a problem, not both.
 */
#include "storage/job_document_file.h"

#include "model/decode_text.h"
#include "model/json_text.h"
#include "model/record_checks.h"
#include "storage/user_file.h"

namespace boxvane::storage {
namespace {

JobDocumentReading refused(std::string problem) {
  JobDocumentReading reading;
  reading.problem = std::move(problem);
  return reading;
}

// The plan file is the other JSON file users hold; say so rather than
// only "not a job file".
bool looksLikePlanFile(const Json& obj) {
  // A judgement by shape that only picks the wording of a refusal:
  // {"containers":[],"createdAt":"x"} counts as a plan, but not once it also has a string
  // "format".
  const Json* containers = json::find(obj, "containers");
  return containers != nullptr && containers->is_array() && json::find(obj, "format") == nullptr &&
         json::find(obj, "createdAt") != nullptr;
}

std::optional<std::string> versionProblem(const Json& obj) {
  const Json* version = json::find(obj, "version");
  if (version == nullptr) return "任务文件缺少版本号（version）";
  if (!version->is_number_integer()) return "任务文件的版本号（version）无效";
  // Compared as unsigned so that 18446744073709551615 is reported as too new; read as a signed
  // number it would turn into -1 and be called invalid.
  if (version->is_number_unsigned() &&
      version->get<std::uint64_t>() > static_cast<std::uint64_t>(kJobDocumentVersion)) {
    return "任务文件的版本为 " + version->dump() + "，比本程序能打开的版本 " +
           std::to_string(kJobDocumentVersion) + " 新，请先更新程序";
  }
  // What is left is negative or no greater than kJobDocumentVersion, so the signed read cannot
  // overflow. It refuses 0 and below.
  if (version->get<std::int64_t>() < 1) return "任务文件的版本号（version）无效";
  return std::nullopt;
}

// Stops at the first bad value, cargo before containers. Indexes count from zero, so the third
// cargo type is named cargo[2].
std::optional<std::string> valueProblem(const JobDocument& document) {
  for (std::size_t i = 0; i < document.cargo.size(); ++i) {
    const BoxType& box = document.cargo[i];
    if (auto problem = cargoValueProblem(box)) {
      return "货物「" + box.name() + "」（cargo[" + std::to_string(i) + "]）的" + *problem;
    }
  }
  for (std::size_t i = 0; i < document.containers.size(); ++i) {
    const ContainerSpec& spec = document.containers[i];
    if (auto problem = containerValueProblem(spec)) {
      return "柜型「" + spec.name() + "」（containers[" + std::to_string(i) + "]）的" + *problem;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string jobDocumentText(const JobDocument& document) {
  return toJson(document).dump(2, ' ', false, Json::error_handler_t::replace);
}

JobDocumentReading jobDocumentFromText(std::string_view text) {
  Json value;
  try {
    value = json::parseText(text, "job file");
  } catch (const DecodeError& e) {
    // A number beyond any double is named by its key; other failures are syntax.
    if (std::string_view(e.what()).ends_with("number out of range")) {
      return refused("文件内容有误：" + decodeProblemText(e.what()));
    }
    return refused("文件内容不是有效的 JSON");
  }
  if (!value.is_object()) return refused("这不是装柜任务文件");
  const Json* format = json::find(value, "format");
  // The string test must precede get_ref, which throws on any other type, and that exception is
  // not a DecodeError.
  if (format == nullptr || !format->is_string() ||
      format->get_ref<const std::string&>() != kJobDocumentFormat) {
    if (looksLikePlanFile(value)) return refused("这是装柜方案文件，请用「打开方案…」打开");
    return refused("这不是装柜任务文件");
  }
  // Comes before decoding, so a newer file with fields of another form is answered with the
  // version message instead of a decoding error.
  if (auto problem = versionProblem(value)) return refused(*problem);
  JobDocumentReading reading;
  try {
    reading.document = jobDocumentFromJson(value);
  } catch (const DecodeError& e) {
    return refused("文件内容有误：" + decodeProblemText(e.what()));
  }
  if (auto problem = valueProblem(*reading.document)) return refused(*problem);
  return reading;
}

JobDocumentReading readJobDocument(const std::string& utf8Path) {
  UserFileRead read = readUserFile(utf8Path, kMaxJobFileBytes);
  if (!read.ok) return refused(read.problem);
  return jobDocumentFromText(read.text);
}

WriteResult writeJobDocument(const std::string& utf8Path, const JobDocument& document) {
  return writeUserFile(utf8Path, jobDocumentText(document));
}

}  // namespace boxvane::storage
