/*
 * Draws random names under the system's temporary folder and lets create_directory claim one, so
 * two processes that draw the same name cannot both get it. After 100 taken names it throws.
 */
#include "tests/support/scratch_folder.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace boxvane::testing {

namespace fs = std::filesystem;

std::filesystem::path makeScratchFolder(std::string_view prefix) {
  const fs::path base = fs::temp_directory_path();
  // Random names: several test programs run at once, each with its own counter.
  thread_local std::mt19937_64 names{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / (std::string(prefix) + std::to_string(names() % 1000000000));
    std::error_code ec;
    // False without an error means the folder already exists, so another name is drawn; a real
    // error ends the search at once.
    if (fs::create_directory(candidate, ec)) return candidate;
    if (ec) throw std::runtime_error("cannot make a scratch folder: " + ec.message());
  }
  throw std::runtime_error("cannot make a scratch folder in " + base.string());
}

}  // namespace boxvane::testing
