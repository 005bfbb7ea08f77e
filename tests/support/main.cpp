#include "tests/support/test.h"

namespace quor::test {
namespace {

/// Ends every test by checking that no object of the library or of the host is left.
class LeakCheck : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& /*test*/) override {
    clean_start_ = Library().Call("DllCanUnloadNow") == S_OK;
    host_objects_ = g_moduleObjectCount;
  }

  void OnTestEnd(const testing::TestInfo& /*test*/) override {
    SetErrorInfo(0, nullptr);
    const HRESULT can_unload = Library().Call("DllCanUnloadNow");
    if (!clean_start_) return;  // the test that leaked has been blamed already
    EXPECT_EQ(can_unload, S_OK) << "objects of the library are still alive";
    EXPECT_LE(g_moduleObjectCount, host_objects_) << "objects of the host are still alive";
  }

  bool clean_start_ = true;
  LONG host_objects_ = 0;
};

}  // namespace
}  // namespace quor::test

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  quor::test::Library();
  testing::UnitTest::GetInstance()->listeners().Append(new quor::test::LeakCheck);
  return RUN_ALL_TESTS();
}
