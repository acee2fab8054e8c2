#pragma once
// Loading data/app.so beside the program and resolving its embedding
// interface.

#include <optional>
#include <string>

#include "runner/common/embedding_api.h"

namespace boxvane::runner {

// The folder of the running program, from /proc/self/exe.
std::string executableFolder();

// The interface of the library at `path`; none, with the reason in `error`,
// when it cannot be loaded or lacks a function. The library stays loaded
// for the rest of the process: the toolkit inside it registers exit
// handlers that must still find their code.
std::optional<EmbeddingApi> loadAppLibrary(const std::string& path, std::string& error);

}  // namespace boxvane::runner
