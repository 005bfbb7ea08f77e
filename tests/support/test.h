// What every test includes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "plotra/class_ids.h"
#include "tests/support/library.h"
#include "tests/support/streams.h"

#define EXPECT_HR(call, expected) EXPECT_PRED_FORMAT2(::quor::test::SameResult, call, expected)
#define ASSERT_HR(call, expected) ASSERT_PRED_FORMAT2(::quor::test::SameResult, call, expected)
#define EXPECT_OK(call) EXPECT_HR(call, S_OK)
#define ASSERT_OK(call) ASSERT_HR(call, S_OK)

namespace quor {

inline void PrintTo(const String& text, std::ostream* out) { *out << '"' << ToUtf8(text) << '"'; }

namespace test {

using testing::ElementsAre;
using testing::IsEmpty;

inline testing::AssertionResult SameResult(const char* call, const char* name, HRESULT actual, HRESULT expected) {
  if (actual == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << call << " gave " << ToUtf8(String::Format(L"0x%08X", actual)) << ", not "
                                     << name;
}

/// Saves `object` to a stream that fails at each byte in turn, and loads a new one of its class from each shorter
/// prefix of its bytes. Every attempt must answer an error.
inline void ExpectStreamFailuresReported(IUnknown* object, quorTelvarVersion version = quorTelvarVersionCurrent) {
  const Bytes bytes = Save(object, version);
  const CLSID class_id = Get(As<IPersist>(object), &IPersist::GetClassID);
  for (size_t size = 0; size < bytes.size(); ++size) {
    const auto full = Make<TestStream>(Bytes{}, version);
    full->FailAt(size);
    ASSERT_TRUE(FAILED(As<IPersistStream>(object)->Save(full, FALSE))) << "saving into " << size << " bytes";
    const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size));
    ASSERT_TRUE(FAILED(Load(Create<IUnknown>(class_id), prefix, version))) << "loading from " << size << " bytes";
  }
}

}  // namespace test
}  // namespace quor
