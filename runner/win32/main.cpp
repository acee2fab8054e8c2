// cargrim.exe: console, COM, arguments, the main window hosting the app's
// view from data\app.so, and the message loop.

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "runner/common/app_bundle_paths.h"
#include "runner/common/window_geometry.h"
#include "runner/win32/command_line.h"
#include "runner/win32/console.h"
#include "runner/win32/embedding_library.h"
#include "runner/win32/main_window.h"
#include "runner/win32/utf8.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace boxvane::runner;
  // The library is what a linked import would be: loaded before anything
  // else, so the console step can resynchronise its streams.
  std::string loadError;
  const auto api = loadEmbeddingLibrary(loadError);
  attachOrOpenConsole(api ? api->resyncOutputStreams : nullptr);
  if (!api) {
    std::fprintf(stderr, "%s\n", loadError.c_str());
    return 1;
  }

  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  AppBundlePaths paths = bundlePathsIn(kDataFolder, '\\');
  paths.entryArguments = commandLineArguments();

  MainWindow window(*api, std::move(paths));
  if (!window.Create(utf8ToWide(kWindowTitle), kWindowOrigin, kWindowSize)) return 1;
  window.SetEndLoopOnClose(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  return 0;
}
