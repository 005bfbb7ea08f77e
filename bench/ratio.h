// Speed is stated as the ratio of two benchmarks that run in the same process.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace quor::bench {

/// A row of the closing table: `measured` may take at most `limit` times as long as `baseline`. Both are full
/// benchmark names, arguments included. Define one at namespace scope beside its benchmarks.
///
/// A row that measures the library's own cost also gives `instruction_limit`, the most that the ratio of the
/// instructions that both execute may be. Both benchmarks must then loop with Counted.
class Ratio {
 public:
  Ratio(std::string title, std::string measured, std::string baseline, double limit, double instruction_limit = 0);
};

/// True while the program runs under callgrind, which counts instructions. Instructions do not vary from one run to
/// the next, so benchmarks then run on smaller data.
bool CountingInstructions();

/// `count` items, or a hundredth of them while instructions are counted.
int64_t Scaled(int64_t count);

/// The loop of a benchmark that is also counted in instructions: `for (auto _ : Counted(state))`. Elsewhere it is the
/// state's own loop. Under callgrind the body runs once more before the loop, so that what happens only the first
/// time is left out, and the instructions of the last run are counted.
class Counted {
 public:
  explicit Counted(benchmark::State& state) : state_(state) {}

  class Iterator {
   public:
    Iterator(Counted& loop, benchmark::State::StateIterator inner, bool rehearsal)
        : loop_(loop), inner_(inner), rehearsal_(rehearsal) {}
    benchmark::State::StateIterator::Value operator*() const {
      loop_.Begin(rehearsal_);
      return *inner_;
    }
    Iterator& operator++() {
      if (rehearsal_) {
        rehearsal_ = false;
      } else {
        ++inner_;
      }
      return *this;
    }
    bool operator!=(const Iterator& end) const {
      if (rehearsal_ || inner_ != end.inner_) return true;
      loop_.End();
      return false;
    }

   private:
    Counted& loop_;
    benchmark::State::StateIterator inner_;
    bool rehearsal_;
  };

  Iterator begin() { return {*this, state_.begin(), CountingInstructions() && !state_.error_occurred()}; }
  Iterator end() { return {*this, state_.end(), false}; }

 private:
  // Under callgrind they count the run that follows a rehearsal and write its counts out under the name of the
  // benchmark; elsewhere they do nothing.
  void Begin(bool rehearsal);
  void End();

  benchmark::State& state_;
};

}  // namespace quor::bench
