#pragma once
// The runner's start-up on Linux, in the order of the Windows runner's:
// paths from "data", arguments, the window at the scaled origin and size
// with the title "Tovrel", the view controller, plugins, shown on the first
// frame, the message loop, teardown.
//
// Here the toolkit owns the connection to the window system, so the app's
// root view is itself the top-level window: the runner creates it through
// the view controller and gives it its title, place and visibility through
// the interface, where the Windows runner embeds it in a window of its own.
// The toolkit is up once the engine exists, which is why the engine comes
// first: the monitor's DPI must be known before the window is sized.

#include <functional>
#include <string>
#include <vector>

#include "runner/common/embedding_api.h"
#include "runner/common/window_geometry.h"

namespace boxvane::runner {

struct StartUpOptions {
  // Relative folders are taken from the program's folder by the app library.
  std::string dataFolder = "data";
  Point origin = kWindowOrigin;
  Size size = kWindowSize;
  // Called with the view when it is set up, before the loop runs, and right
  // after it was shown, on the first frame.
  std::function<void(BoxvaneViewRef)> created;
  std::function<void(BoxvaneViewRef)> shown;
};

inline constexpr const char* kViewControllerFailure = "Failed to create view controller.";

// 0 when the window was closed; 1 when the view could not be made.
int runStartUp(const EmbeddingApi& api, std::vector<std::string> arguments,
               const StartUpOptions& options);

}  // namespace boxvane::runner
