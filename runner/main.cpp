// cargrim: starts the app's entry with the program's arguments.

#include "screens/shell/run_app.h"

int main(int argc, char** argv) { return boxvane::screens::runApp(argc, argv); }
