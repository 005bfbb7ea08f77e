#include "platform/per_thread.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "tests/support/latch.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

/// What became of the objects that the threads made.
struct Ledger {
  std::mutex mutex;
  std::set<const void*> live;
  std::set<const void*> seen;  // every object that lived, by the address it had
  int made = 0;
  int ended = 0;
  int ended_unknown = 0;  // not live when its destructor ran: ended twice, or never made
  int used_broken = 0;    // used, or ended, after its memory was freed or its destructor had run
};

Ledger ledger;

/// An object whose destructor finds out whether its memory is still its own.
template <int kKind>
class Tracked {
 public:
  Tracked() {
    const std::lock_guard lock{ledger.mutex};
    ledger.live.insert(this);
    ledger.seen.insert(this);
    ++ledger.made;
  }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() {
    const std::lock_guard lock{ledger.mutex};
    ledger.used_broken += !IsWhole();
    ledger.ended_unknown += ledger.live.erase(this) == 0;
    ++ledger.ended;
    mark_ = 0;
  }

  void Use() {
    const std::lock_guard lock{ledger.mutex};
    ledger.used_broken += !IsWhole();
  }

 private:
  static constexpr std::uint64_t kWhole = 0x5AFE'C0DE'5AFE'C0DE;

  bool IsWhole() const { return mark_ == kWhole && payload_ == std::vector<int>(kPayload, kKind); }

  static constexpr int kPayload = 64;
  std::uint64_t mark_ = kWhole;  // first, where a heap that frees the memory writes its links
  std::vector<int> payload_ = std::vector<int>(kPayload, kKind);
};

template <class T>
T& OfThisThread() {
  static PerThread<T> held;
  return held.Get();
}

using Lender = Tracked<1>;

/// Uses the thread's lender as it ends, after the lender, made later, has ended.
struct Borrower : Tracked<2> {
  Borrower() = default;
  Borrower(const Borrower&) = delete;
  Borrower& operator=(const Borrower&) = delete;
  ~Borrower() { OfThisThread<Lender>().Use(); }
};

class PerThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::lock_guard lock{ledger.mutex};
    ledger.live.clear();
    ledger.seen.clear();
    ledger.made = ledger.ended = ledger.ended_unknown = ledger.used_broken = 0;
  }

  template <class Work>
  static void OnThreads(int count, const Work& work) {
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
  }

  static constexpr int kThreads = 8;
};

TEST_F(PerThreadTest, EndsEachObjectOfEveryThreadOnceWhileItIsWhole) {
  Latch all_made{kThreads};  // so that no thread's objects end before the others are made, and share their memory
  OnThreads(kThreads, [&all_made] {
    auto& first = OfThisThread<Tracked<3>>();
    auto& second = OfThisThread<Tracked<4>>();
    EXPECT_EQ(&OfThisThread<Tracked<3>>(), &first);
    EXPECT_EQ(&OfThisThread<Tracked<4>>(), &second);
    first.Use();
    second.Use();
    all_made.ArriveAndWait();
  });
  EXPECT_EQ(ledger.made, 2 * kThreads);
  EXPECT_EQ(ledger.seen.size(), 2u * kThreads) << "each thread has its own";
  EXPECT_EQ(ledger.ended, ledger.made);
  EXPECT_THAT(ledger.live, IsEmpty());
  EXPECT_EQ(ledger.ended_unknown, 0);
  EXPECT_EQ(ledger.used_broken, 0);
}

TEST_F(PerThreadTest, MakesAgainAnObjectThatAnEndingOneAsksForAfterItsEnd) {
  OnThreads(kThreads, [] {
    OfThisThread<Borrower>();
    OfThisThread<Lender>().Use();
  });
  EXPECT_EQ(ledger.made, 3 * kThreads) << "the borrower, its lender, and the lender again as the borrower ends";
  EXPECT_EQ(ledger.ended, ledger.made);
  EXPECT_THAT(ledger.live, IsEmpty());
  EXPECT_EQ(ledger.ended_unknown, 0);
  EXPECT_EQ(ledger.used_broken, 0);
}

}  // namespace
}  // namespace quor::test
