/*
 * Lets Windows split the command line, views the pieces as UTF-16 without copying, and has them
 * converted to owned UTF-8 strings.
 */
#include "runner/win32/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "runner/common/entry_arguments.h"
#include "runner/win32/utf8.h"

namespace boxvane::runner {

std::vector<std::string> commandLineArguments() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return {};
  std::vector<std::u16string_view> split;
  for (int i = 0; i < count; ++i) split.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  std::vector<std::string> arguments = entryArguments(split, wideToUtf8);
  // The views in `split` point into this block, so it is freed only after the conversion.
  LocalFree(argv);
  return arguments;
}

}  // namespace boxvane::runner
