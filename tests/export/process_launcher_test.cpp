#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "export/process_launcher.h"
#include "tests/export/test_folder.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace boxvane::exports {
namespace {

#ifndef _WIN32
// The launcher does not wait for the program, so the test does, a while.
bool appears(const std::filesystem::path& file) {
  for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return std::filesystem::exists(file);
}

// If anything between us and the program were a shell, the name would be
// split, globbed or have its $(...) run; touch would then create other files.
TEST(SystemLauncher, PassesEachArgumentVerbatimWithoutAShell) {
  const testing::ScratchDirectory scratch;
  const std::string name = "a b \"q\" 'r'; touch injected & $(touch injected) `touch x` *.csv";
  const std::filesystem::path target = scratch.path() / name;
  ASSERT_TRUE(systemLauncher().start("touch", {target.string()}));
  ASSERT_TRUE(appears(target));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(SystemLauncher, ReportsWhetherTheProgramStarted) {
  struct Case {
    const char* program;
    bool started;
  };
  const Case cases[] = {
      {"true", true},
      {"false", true},  // it ran; how it ended is not waited for
      {"boxvane-no-such-program", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(systemLauncher().start(c.program, {}), c.started);
  }
}

// A viewer that stays open: cat on a pipe nobody writes to yet. A launcher
// that waited for it would hang here (and the test would say so).
TEST(SystemLauncher, NeverWaitsForTheProgramToEnd) {
  const testing::ScratchDirectory scratch;
  const std::filesystem::path pipe = scratch.path() / "viewer";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  auto started = std::async(std::launch::async,
                            [&] { return systemLauncher().start("cat", {pipe.string()}); });
  const bool returned = started.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  // Let the viewer end either way: it reads an empty pipe and quits.
  const int writer = ::open(pipe.c_str(), O_WRONLY);
  if (writer >= 0) ::close(writer);
  ASSERT_TRUE(returned) << "start() waited for the program";
  EXPECT_TRUE(started.get());
}
#endif

}  // namespace
}  // namespace boxvane::exports
