/*
 * Keeps one heap object per fiber in a Windows fiber-local slot, whose callback deletes it.
 */
#include "engine/thread_scratch.h"

#ifdef _WIN32
#include <windows.h>

#include <new>

namespace boxvane::engine::scratch_detail {
namespace {

void WINAPI release(void* held) { delete static_cast<Held*>(held); }

}  // namespace

unsigned long newSlot() {
  const DWORD slot = FlsAlloc(&release);
  if (slot == FLS_OUT_OF_INDEXES) throw std::bad_alloc();
  return slot;
}

Held* heldAt(unsigned long slot) { return static_cast<Held*>(FlsGetValue(slot)); }

void hold(unsigned long slot, std::unique_ptr<Held> held) {
  // Ownership is given up only once the slot has the pointer; if storing fails, held still deletes
  // the object.
  if (!FlsSetValue(slot, held.get())) throw std::bad_alloc();
  held.release();
}

}  // namespace boxvane::engine::scratch_detail
#endif
