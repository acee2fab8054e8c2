#include <cmath>
#include <cstdio>
#include <iostream>

#include <QGuiApplication>
#include <QScreen>

#include "screens/embedding/platform.h"

namespace boxvane::screens::platform {

void* monitorFromPoint(int x, int y) {
  if (!QGuiApplication::instance()) return nullptr;
  if (QScreen* screen = QGuiApplication::screenAt({x, y})) return screen;
  return QGuiApplication::primaryScreen();
}

uint32_t dpiForMonitor(void* monitor) {
  if (!monitor) return 96;
  // The toolkit scales by the device pixel ratio, so that is the monitor's
  // scale; its logical DPI stays 96 however large the scale is.
  const double ratio = static_cast<QScreen*>(monitor)->devicePixelRatio();
  return static_cast<uint32_t>(std::lround(96 * ratio));
}

bool handleTopLevelMessage(uintptr_t, void*, uint32_t, uintptr_t, intptr_t, intptr_t*) {
  // The view is the top-level window here; its messages reach it directly.
  return false;
}

// Not embedded: the runner shows the view itself, as its top-level window.
bool prepareForEmbedding(uintptr_t) { return false; }

bool paintedOnScreen(uintptr_t) { return true; }

void resyncOutputStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::cout.clear();
  std::cerr.clear();
  std::ios::sync_with_stdio(true);
}

}  // namespace boxvane::screens::platform
