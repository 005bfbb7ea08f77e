// A latch for tests that start and end threads together.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace quor::test {

/// Counts down once for each thread, and holds the threads that wait until the count is down to zero. It stands in
/// for std::latch, whose MinGW build notifies without the lock that its waiters check under, so that a waiter can
/// miss its wake-up and wait for ever.
class Latch {
 public:
  explicit Latch(std::ptrdiff_t count) : count_(count) {}
  Latch(const Latch&) = delete;
  Latch& operator=(const Latch&) = delete;

  void CountDown() {
    const std::lock_guard lock{mutex_};
    if (--count_ == 0) reached_.notify_all();
  }

  void Wait() {
    std::unique_lock lock{mutex_};
    reached_.wait(lock, [this] { return count_ <= 0; });
  }

  void ArriveAndWait() {
    CountDown();
    Wait();
  }

 private:
  std::mutex mutex_;
  std::condition_variable reached_;
  std::ptrdiff_t count_;
};

}  // namespace quor::test
