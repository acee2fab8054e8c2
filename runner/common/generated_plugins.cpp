/*
 * Walks a compile-time table of names and functions, asking the engine for a registrar under each
 * name; with zero entries the loop makes no calls.
 */
#include "runner/common/generated_plugins.h"

#include <array>

namespace boxvane::runner {
namespace {

struct NativePlugin {
  const char* name;
  void (*registerWith)(BoxvanePluginRegistrarRef registrar);
};

// Empty: the build lists no native plugins.
constexpr std::array<NativePlugin, 0> kPlugins{};

}  // namespace

void registerGeneratedPlugins(const EmbeddingApi& api, BoxvaneEngineRef engine) {
  for (const NativePlugin& plugin : kPlugins) {
    plugin.registerWith(api.engineGetPluginRegistrar(engine, plugin.name));
  }
}

}  // namespace boxvane::runner
