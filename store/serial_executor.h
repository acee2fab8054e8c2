#pragma once
// One background thread that runs tasks in the order they were posted, so
// the writes of one file land in the order they were started.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "store/executor.h"

namespace boxvane::store {

class SerialExecutor final : public Executor {
 public:
  SerialExecutor();
  // Runs every task already posted, then stops the thread: state changed
  // just before the program ends still reaches the disk.
  ~SerialExecutor() override;
  SerialExecutor(const SerialExecutor&) = delete;
  SerialExecutor& operator=(const SerialExecutor&) = delete;

  void post(std::function<void()> task) override;

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;  // last, so it starts after the members it uses
};

}  // namespace boxvane::store
