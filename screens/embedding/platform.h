#pragma once
// What the embedding interface does differently per platform: monitors and
// their DPI, messages of the runner's top-level window, the view's native
// window and the standard streams. The Windows side is plain Win32, so it
// builds without Qt as well (the runner's cross build compiles it).

#include <cstdint>

namespace boxvane::screens::platform {

// The monitor nearest a point in physical pixels. Linux: a QScreen, none
// before the toolkit is up.
void* monitorFromPoint(int x, int y);
// 96 is 100 %; 96 for none.
uint32_t dpiForMonitor(void* monitor);
// Passes on what Windows sends only to top-level windows and the view must
// see too. Returns whether the message was consumed (never, so far).
bool handleTopLevelMessage(uintptr_t viewWindow, void* window, uint32_t message,
                           uintptr_t wparam, intptr_t lparam, intptr_t* result);
// Makes the view's native window fit for being a child of the runner's.
// True when the view must be shown now: a child appears with its parent.
bool prepareForEmbedding(uintptr_t viewWindow);
// Whether the window system would paint the view: false while the runner's
// window, its parent, is still hidden.
bool paintedOnScreen(uintptr_t viewWindow);
void resyncOutputStreams();

}  // namespace boxvane::screens::platform
