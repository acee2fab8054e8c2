#pragma once
// The native plugins of the app's build, registered on a running engine.

#include "runner/common/embedding_api.h"

namespace boxvane::runner {

// Hands each listed plugin its registrar. The app's build lists no native
// plugins: every screen, the engine and file handling are the app's own code.
void registerGeneratedPlugins(const EmbeddingApi& api, BoxvaneEngineRef engine);

}  // namespace boxvane::runner
