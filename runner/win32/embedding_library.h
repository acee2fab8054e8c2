#pragma once
// data\app.so beside the program, loaded with LoadLibraryW and resolved
// with GetProcAddress.

#include <optional>
#include <string>

#include "runner/common/embedding_api.h"

namespace boxvane::runner {

// None, with the reason in `error`. The library stays loaded until the
// process ends.
std::optional<EmbeddingApi> loadEmbeddingLibrary(std::string& error);

}  // namespace boxvane::runner
