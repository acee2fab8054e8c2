#include "store/detached_executor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace boxvane::store {
namespace {

// Opening a file may take as long as the desktop's handler wants: the poster
// neither waits for the task nor, when it goes away, for its thread.
TEST(DetachedExecutor, RunsEachTaskOnAThreadNobodyWaitsFor) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto ran = std::make_shared<std::promise<std::thread::id>>();
  std::future<std::thread::id> ranOn = ran->get_future();
  auto postAndForget = std::async(std::launch::async, [&] {
    DetachedExecutor executor;
    executor.post([released, ran] {
      ran->set_value(std::this_thread::get_id());
      released.wait();
    });
  });  // the executor is gone by the end of this task
  const bool returned =
      postAndForget.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  ASSERT_EQ(ranOn.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_NE(ranOn.get(), std::this_thread::get_id());
  release->set_value();
  EXPECT_TRUE(returned) << "posting, or the executor's end, waited for the task";
}

}  // namespace
}  // namespace boxvane::store
