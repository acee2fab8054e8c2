#pragma once
// A launcher that only writes down what it was asked to start.

#include <string>
#include <vector>

#include "export/process_launcher.h"

namespace boxvane::exports::testing {

struct Launch {
  std::string program;
  std::vector<std::string> arguments;
  bool operator==(const Launch&) const = default;
};

class RecordingLauncher final : public ProcessLauncher {
 public:
  explicit RecordingLauncher(bool succeeds = true) : succeeds_(succeeds) {}
  bool start(const std::string& program,
             const std::vector<std::string>& arguments) const override {
    launches.push_back({program, arguments});
    return succeeds_;
  }
  // Written by the const start(): recording is the fake's whole purpose.
  mutable std::vector<Launch> launches;

 private:
  bool succeeds_;
};

}  // namespace boxvane::exports::testing
