#pragma once
// Windows only: COM for the calling thread, apartment-threaded, as the shell
// functions (ShellExecuteW) ask of every thread that calls them.

#include <functional>

namespace boxvane::exports {

// Initialises COM on this thread for its lifetime; a thread that already
// has COM in the multi-threaded apartment cannot join one and is not ready.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // This thread is in a single-threaded apartment now.
  bool ready() const { return ready_; }

 private:
  bool ready_ = false;
  bool owned_ = false;  // this object initialised COM and uninitialises it
};

// Runs `call` on this thread when it can join a single-threaded apartment,
// else on a thread of its own that can, waiting for it to return.
void runInSingleThreadedApartment(const std::function<void()>& call);

}  // namespace boxvane::exports
