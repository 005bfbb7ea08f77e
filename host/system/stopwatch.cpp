#include "host/system/stopwatch.h"

#include <algorithm>

namespace quor::host {

HRESULT Stopwatch::Pause() {
  seconds_before_ = Elapsed();
  running_since_.reset();
  return S_OK;
}

HRESULT Stopwatch::Resume() {
  if (!running_since_) running_since_ = Clock::now();
  return S_OK;
}

HRESULT Stopwatch::StartTimer(LONG* handle) try {
  RETURN_IF_NULL(handle);
  auto timer = std::ranges::find_if(timer_starts_, [](const auto& start) { return !start; });
  if (timer == timer_starts_.end()) timer = timer_starts_.emplace(timer);
  *timer = Elapsed();
  return Answer(handle, timer - timer_starts_.begin());
}
CATCH_RETURN()

HRESULT Stopwatch::ReadTimer(LONG handle, double* seconds) {
  if (!HasIndex(timer_starts_, handle) || !timer_starts_[handle]) return E_INVALIDARG;
  RETURN_IF_FAILED(Answer(seconds, Elapsed() - *timer_starts_[handle]));
  timer_starts_[handle].reset();
  return S_OK;
}

double Stopwatch::Elapsed() const {
  if (!running_since_) return seconds_before_;
  return seconds_before_ + std::chrono::duration<double>{Clock::now() - *running_since_}.count();
}

}  // namespace quor::host
