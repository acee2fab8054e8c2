#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "export/process_launcher.h"

#if defined(__APPLE__)
#include <crt_externs.h>
#define BOXVANE_ENVIRON (*_NSGetEnviron())
#else
extern char** environ;
#define BOXVANE_ENVIRON environ
#endif

namespace boxvane::exports {
namespace {

class PosixLauncher final : public ProcessLauncher {
 public:
  bool run(const std::string& program, const std::vector<std::string>& arguments) const override {
    if (program.empty()) return false;
    // posix_spawnp takes mutable strings; these copies keep the caller's
    // intact and live until the spawn has returned.
    std::vector<std::string> strings;
    strings.reserve(arguments.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(strings.size() + 1);
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), BOXVANE_ENVIRON) != 0) {
      return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

}  // namespace

const ProcessLauncher& systemLauncher() {
  static const PosixLauncher launcher;
  return launcher;
}

}  // namespace boxvane::exports
