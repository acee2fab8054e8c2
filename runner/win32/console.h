#pragma once
// Diagnostics: the parent's console when there is one; under a debugger
// without one, a new console.

namespace boxvane::runner {

// `resyncLibrary` makes the app library's streams follow the new console.
void attachOrOpenConsole(void (*resyncLibrary)());

}  // namespace boxvane::runner
