#pragma once
// A file that cannot be imported at all, with the message the user sees.

#include <stdexcept>
#include <string>

namespace boxvane::import {

class ImportError : public std::runtime_error {
 public:
  explicit ImportError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace boxvane::import
