#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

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

// Waits for the program's end off every thread anyone waits for.
void collectInBackground(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the ended program stays a zombie until we quit.
  }
}

class PosixLauncher final : public ProcessLauncher {
 public:
  bool start(const std::string& program,
             const std::vector<std::string>& arguments) const override {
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
    collectInBackground(pid);
    return true;
  }
};

}  // namespace

const ProcessLauncher& systemLauncher() {
  // Never destroyed: a detached opening may still use it while the process ends.
  static const auto* launcher = new PosixLauncher;
  return *launcher;
}

}  // namespace boxvane::exports
