/*
 * Cuts a decode failure message into key path and problem, and swaps the problem's opening words
 * for the matching table row's, while the path and any trailing detail pass through.
 */
#include "model/decode_text.h"

#include <array>

namespace boxvane {
namespace {

struct Problem {
  std::string_view english;
  std::string_view chinese;
  std::string_view joiner;  // before what follows the words (a name, a number)
};

// The English words must equal those the readers throw, or the message stays untranslated. No
// entry begins another, so the order of the rows does not matter.
constexpr std::array<Problem, 15> kProblems{{
    {"expected an object", "应为对象 {…}", "："},
    {"expected an array", "应为列表 […]", "："},
    {"expected a string", "应为文字", "："},
    {"expected a number", "应为数字", "："},
    {"expected an integer", "应为整数", "："},
    {"expected a boolean", "应为 true 或 false", "："},
    {"integer out of range", "整数超出范围", "："},
    {"number out of range", "数值超出范围", "："},
    {"missing", "缺失", "："},
    {"unknown mode", "是未知的装柜方式", "："},
    {"must not be negative", "不能为负数", "："},
    {"above", "不能大于", " "},
    {"listed twice", "重复出现", "："},
    {"names cargo not in the file", "所指的货物不在文件中", "："},
    {"names a container not in the file", "所指的柜型既不在文件中，也不是内置柜型", "："},
}};

}  // namespace

std::string decodeProblemText(std::string_view message) {
  // The last separator counts, so a path holding an id with ": " in it stays whole.
  const std::size_t colon = message.rfind(": ");
  if (colon == std::string_view::npos) return std::string(message);
  const std::string_view path = message.substr(0, colon);
  const std::string_view problem = message.substr(colon + 2);
  for (const Problem& p : kProblems) {
    if (problem.starts_with(p.english)) {
      std::string text = std::string(path) + " " + std::string(p.chinese);
      // What follows the problem's words (a quoted name, a limit) stays.
      std::string_view rest = problem.substr(p.english.size());
      // For "job.priorities.A: above 999" the rest is " 999"; its space goes and the row's joiner
      // takes its place, giving "job.priorities.A 不能大于 999".
      if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      if (!rest.empty()) text += std::string(p.joiner) + std::string(rest);
      return text;
    }
  }
  return std::string(message);
}

}  // namespace boxvane
