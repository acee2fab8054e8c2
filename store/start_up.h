#pragma once
// Filling the store from the data folder at start-up, before the user
// interface is shown.

#include "storage/files.h"
#include "store/app_store.h"

namespace boxvane::store {

// Reads settings, the cargo library (seeded when empty and written back),
// the user's containers, the options, the theme and panel width, the
// selection and priorities (kept only where they name a loaded box type)
// and the usage log. Runs on the io thread; touches no store.
LoadedState readStartState(const storage::DataFolder& folder);

// Reads on the store's io executor, then installs the result on the UI
// thread: the store becomes loaded and notifies. Until then the shell shows
// its progress indicator.
void startUp(AppStore& store);

}  // namespace boxvane::store
