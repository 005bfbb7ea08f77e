#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "plotra/host/system.h"
#include "qvcore/object.h"

namespace quor::host {

class Stopwatch final : public Object<Stopwatch, IStopwatch, IDrawTimer> {
 public:
  static constexpr CLSID kClassID = CLSID_Stopwatch;

  HRESULT get_ElapsedSeconds(double* seconds) override { return Answer(seconds, Elapsed()); }

  HRESULT Pause() override;
  HRESULT Resume() override;
  HRESULT StartTimer(LONG* handle) override;
  HRESULT ReadTimer(LONG handle, double* seconds) override;

 private:
  using Clock = std::chrono::steady_clock;

  double Elapsed() const;

  double seconds_before_ = 0;  // on the clock at the last pause
  std::optional<Clock::time_point> running_since_ = Clock::now();
  std::vector<std::optional<double>> timer_starts_;  // by handle; a spent handle is used again
};

}  // namespace quor::host
