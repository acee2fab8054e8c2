#pragma once
// A seam for tests: the faults a disk can give the data folder's reads and
// writes, so that a full disk or a file the program may not read can be
// shown on every platform and whoever runs the tests. The program itself
// runs without one.

#include <cstddef>
#include <filesystem>

namespace boxvane::storage {

class DiskFaults {
 public:
  virtual ~DiskFaults() = default;
  // How many of `wanted` bytes the disk takes now; fewer means it is full
  // after them and the write fails there.
  virtual std::size_t acceptWrite(std::size_t wanted) const { return wanted; }
  // True when reading `file` is to fail as a file without read permission does.
  virtual bool readDenied(const std::filesystem::path& /*file*/) const { return false; }
};

}  // namespace boxvane::storage
