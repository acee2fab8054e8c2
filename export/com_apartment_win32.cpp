/*
 * Enters and leaves a COM single-threaded apartment by object lifetime, and picks the thread a
 * call runs on.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <objbase.h>

#include <thread>

#include "export/com_apartment.h"

namespace boxvane::exports {

ComApartment::ComApartment() {
  const HRESULT result =
      CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // S_FALSE: already in a single-threaded apartment; it still needs its
  // matching uninitialise.
  owned_ = result == S_OK || result == S_FALSE;
  ready_ = owned_;
}

ComApartment::~ComApartment() {
  // A failed initialise gets no CoUninitialize, which would undo another owner's.
  if (owned_) CoUninitialize();
}

void runInSingleThreadedApartment(const std::function<void()>& call) {
  {
    const ComApartment apartment;
    if (apartment.ready()) {
      call();
      return;
    }
  }
  // The join keeps `call`, captured by reference, alive.
  std::thread([&call] {
    const ComApartment apartment;
    call();
  }).join();
}

}  // namespace boxvane::exports
