#pragma once
// One object for each thread, where a `thread_local` with a destructor would do on other toolchains.
//
// MinGW's runtime keeps `thread_local` variables in storage that it may free before their destructors have run, so a
// thread that ends can destroy an object in freed memory. The objects here live on the heap and are found through the
// system's own per-thread slot: on Windows a fiber-local one, whose callback the system runs as any thread ends,
// whoever started it and whatever the runtime has freed by then; elsewhere a key of POSIX threads.
// What the thread that ends the process holds may be destroyed after the program's static objects, or not at all.

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/windows_api.h"

#ifndef _WIN32
#include <pthread.h>
#endif

namespace quor {
namespace per_thread {

/// The objects of one thread, in the order that they were made.
class Objects {
 public:
  void* Find(std::size_t id) const { return id < slots_.size() ? slots_[id].object : nullptr; }

  void Add(std::size_t id, void* object, void (*destroy)(void*)) {
    if (id >= slots_.size()) slots_.resize(id + 1);
    made_.reserve(made_.size() + 1);  // so that nothing can throw once the slot holds the object
    slots_[id] = {object, destroy};
    made_.push_back(id);
  }

  /// Destroys the newest first, each once. One that a destructor asks for after its own end is made again, and
  /// ends too, up to a few rounds, after which what is left stays undestroyed rather than loop for ever.
  void DestroyAll() {
    for (int round = 0; round < kRounds && !made_.empty(); ++round) {
      const std::vector<std::size_t> ending = std::exchange(made_, {});
      for (auto id = ending.rbegin(); id != ending.rend(); ++id) {
        const Slot slot = std::exchange(slots_[*id], Slot{});
        slot.destroy(slot.object);
      }
    }
  }

 private:
  struct Slot {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };

  static constexpr int kRounds = 4;

  std::vector<Slot> slots_;        // by holder
  std::vector<std::size_t> made_;  // holders, oldest first
};

inline std::size_t NextId() {
  static std::atomic<std::size_t> last{0};
  return ++last;
}

#ifdef _WIN32

inline void WINAPI EndThread(void* objects);

inline DWORD Slot() {
  static const DWORD slot = [] {
    const DWORD allocated = FlsAlloc(&EndThread);
    if (allocated == FLS_OUT_OF_INDEXES) throw std::bad_alloc{};
    return allocated;
  }();
  return slot;
}

inline Objects* Current() { return static_cast<Objects*>(FlsGetValue(Slot())); }
inline void SetCurrent(Objects* objects) { FlsSetValue(Slot(), objects); }

inline void WINAPI EndThread(void* objects) {
  SetCurrent(static_cast<Objects*>(objects));  // for destructors that ask for another object of the thread
  static_cast<Objects*>(objects)->DestroyAll();
  SetCurrent(nullptr);
  delete static_cast<Objects*>(objects);
}

#else

inline void EndThread(void* objects);

inline pthread_key_t Key() {
  static const pthread_key_t key = [] {
    pthread_key_t created{};
    if (pthread_key_create(&created, &EndThread) != 0) throw std::bad_alloc{};
    return created;
  }();
  return key;
}

inline Objects* Current() { return static_cast<Objects*>(pthread_getspecific(Key())); }
inline void SetCurrent(Objects* objects) { pthread_setspecific(Key(), objects); }

inline void EndThread(void* objects) {
  SetCurrent(static_cast<Objects*>(objects));  // for destructors that ask for another object of the thread
  static_cast<Objects*>(objects)->DestroyAll();
  SetCurrent(nullptr);
  delete static_cast<Objects*>(objects);
}

#endif

inline Objects& OfThisThread() {
  if (Objects* objects = Current()) return *objects;
  auto made = std::make_unique<Objects>();
  SetCurrent(made.get());
  if (Current() != made.get()) throw std::bad_alloc{};
  return *made.release();
}

}  // namespace per_thread

/// A `T` for each thread that asks, made by its first `Get` there and destroyed once when the thread ends, the newest
/// first. Declare it `static`; it is constant-initialised and has nothing to destroy itself. The destructor of `T` is
/// code of the module that asked, so keep the holder out of a library that can be unloaded.
template <class T>
class PerThread {
 public:
  constexpr PerThread() = default;
  PerThread(const PerThread&) = delete;
  PerThread& operator=(const PerThread&) = delete;

  T& Get() const {
    per_thread::Objects& objects = per_thread::OfThisThread();
    const std::size_t id = Id();
    if (void* found = objects.Find(id)) return *static_cast<T*>(found);
    auto made = std::make_unique<T>();  // which may ask for others of the thread
    T& object = *made;
    per_thread::OfThisThread().Add(id, made.get(), [](void* ending) { delete static_cast<T*>(ending); });
    static_cast<void>(made.release());
    return object;
  }

 private:
  std::size_t Id() const {
    std::size_t id = id_.load(std::memory_order_acquire);
    if (id == 0) {
      const std::size_t fresh = per_thread::NextId();
      if (id_.compare_exchange_strong(id, fresh, std::memory_order_acq_rel)) id = fresh;  // else `id` is the other's
    }
    return id - 1;
  }

  mutable std::atomic<std::size_t> id_{0};  // one more than the holder's place in each thread's objects
};

}  // namespace quor
