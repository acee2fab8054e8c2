#pragma once
// The app's entry: toolkit, theme, store filled from the data folder, root
// window. The command-line arguments go to the toolkit only.

namespace boxvane::screens {

int runApp(int argc, char** argv);

}  // namespace boxvane::screens
