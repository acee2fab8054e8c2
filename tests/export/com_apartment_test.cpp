// Windows only: every call into the shell runs with COM initialised for its
// thread, apartment-threaded, whatever the calling thread had.

#include <gtest/gtest.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <objbase.h>

#include <thread>

#include "export/com_apartment.h"

namespace boxvane::exports {
namespace {

// Inside a single-threaded apartment, asking for the multi-threaded one is
// refused with RPC_E_CHANGED_MODE.
HRESULT multiThreadedRequestInside() {
  HRESULT inside = E_FAIL;
  runInSingleThreadedApartment([&] {
    inside = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(inside)) CoUninitialize();
  });
  return inside;
}

TEST(ComApartment, ShellCallsRunInASingleThreadedApartment) {
  struct Case {
    const char* label;
    DWORD callerHas;  // COINIT_* the calling thread set up, or -1 for none
  };
  const Case cases[] = {
      {"a thread without COM", static_cast<DWORD>(-1)},
      {"a thread in the multi-threaded apartment", COINIT_MULTITHREADED},
      {"a thread in a single-threaded apartment", COINIT_APARTMENTTHREADED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HRESULT inside = S_OK;
    std::thread([&] {
      const bool own = c.callerHas != static_cast<DWORD>(-1) &&
                       SUCCEEDED(CoInitializeEx(nullptr, c.callerHas));
      inside = multiThreadedRequestInside();
      if (own) CoUninitialize();
    }).join();
    EXPECT_EQ(inside, RPC_E_CHANGED_MODE);
  }
}

TEST(ComApartment, ReleasesWhatItInitialised) {
  HRESULT after = E_FAIL;
  std::thread([&] {
    { const ComApartment apartment; }
    // Uninitialised again: the thread may choose the other apartment now.
    after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(after)) CoUninitialize();
  }).join();
  EXPECT_EQ(after, S_OK);
}

}  // namespace
}  // namespace boxvane::exports
#endif
