/*
 * Runs the whole life of the Linux window in one call: engine, controller, view, plugins, event
 * loop, teardown. The first-frame callback receives its state through a struct on this function's
 * stack, which stays valid because the function does not return until the loop has ended and the
 * controller is destroyed.
 */
#include "runner/linux/start_up.h"

#include <cstdio>

#include "runner/common/app_bundle_paths.h"
#include "runner/common/generated_plugins.h"

namespace boxvane::runner {
namespace {

// Borrowed pointers only; what they refer to must outlive the callback's registration.
struct FrameContext {
  const EmbeddingApi* api;
  BoxvaneViewRef view;
  const StartUpOptions* options;
};

void showOnFirstFrame(void* data) {
  const auto* context = static_cast<const FrameContext*>(data);
  context->api->viewShowWindow(context->view);
  // Both hooks are optional, and calling an empty std::function would throw.
  if (context->options->shown) context->options->shown(context->view);
}

int failedController() {
  std::fprintf(stderr, "%s\n", kViewControllerFailure);
  return 1;
}

}  // namespace

int runStartUp(const EmbeddingApi& api, std::vector<std::string> arguments,
               const StartUpOptions& options) {
  AppBundlePaths paths = bundlePathsIn(options.dataFolder, '/');
  paths.entryArguments = std::move(arguments);
  // Declared beside `paths` in this scope, so both outlive the engineCreate call that takes the
  // properties.
  std::vector<const char*> argumentStore;
  const BoxvaneEngineProperties properties = engineProperties(paths, argumentStore);

  // The controller is made from the engine: a missing engine is its failure.
  BoxvaneEngineRef engine = api.engineCreate(&properties);
  if (!engine) return failedController();

  // The monitor is looked up with the unscaled origin, since the scale is not known before. At 1.5
  // the default origin 10, 10 becomes 15, 15.
  const double scale = scaleForDpi(
      api.getDpiForMonitor(api.monitorFromPoint(options.origin.x, options.origin.y)));
  const Point origin = scaled(options.origin, scale);
  const Size size = scaled(options.size, scale);

  BoxvaneViewControllerRef controller = api.viewControllerCreate(size.width, size.height, engine);
  if (!controller) return failedController();
  // From here on the engine is the one the controller reports, not the handle passed in.
  engine = api.viewControllerGetEngine(controller);
  BoxvaneViewRef view = api.viewControllerGetView(controller);
  if (!engine || !view) {
    api.viewControllerDestroy(controller);
    return 1;
  }
  registerGeneratedPlugins(api, engine);

  api.viewSetWindowTitle(view, kWindowTitle);
  api.viewMoveWindow(view, origin.x, origin.y);
  FrameContext context{&api, view, &options};
  // Set before the redraw is requested, so the frame it brings finds the callback in place.
  api.engineSetNextFrameCallback(engine, showOnFirstFrame, &context);
  api.viewControllerForceRedraw(controller);
  if (options.created) options.created(view);

  api.runEventLoop();
  api.viewControllerDestroy(controller);
  return 0;
}

}  // namespace boxvane::runner
