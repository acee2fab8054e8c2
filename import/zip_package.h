#pragma once
// The archive of an xlsx file, read through libzip from bytes in memory.
// Entries are streamed in chunks and cut off at a limit, so that a small
// file that inflates to gigabytes (by accident or on purpose) is refused
// instead of filling the memory.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct zip;

namespace boxvane::import {

class ZipPackage {
 public:
  // Throws ImportError when the bytes are no readable zip archive.
  explicit ZipPackage(std::string bytes);
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  bool has(const std::string& name) const;
  // Hands the entry's bytes to `sink` chunk by chunk. Throws ImportError when
  // the entry is missing (with `what` naming it), encrypted, damaged, or
  // larger than `limit` bytes once inflated (with `tooLarge` as message).
  void stream(const std::string& name, std::size_t limit, const std::string& tooLarge,
              const std::function<void(std::string_view)>& sink) const;
  // The whole entry.
  std::string read(const std::string& name, std::size_t limit, const std::string& tooLarge) const;

 private:
  std::string bytes_;
  ::zip* archive_ = nullptr;
};

}  // namespace boxvane::import
