#pragma once

#include "qvcore/string.h"

namespace quor {

/// Gathers failures and publishes them as the thread's COM error information.
class ErrorCollectionHelper {
 public:
  explicit ErrorCollectionHelper(String source = {}) : source_(std::move(source)) {}

  void AddError(const String& message, REFIID iid = IID_IErrorInfo);

  /// Publishes the messages, one to a line, under the source. With none added it takes over the description that a
  /// callee has left on the thread.
  void SetErrorInfo() const;

 private:
  String source_;
  StringArray messages_;
  IID iid_{};
};

/// Publishes `message` and answers `code`: `return FailWith(E_FAIL, L"...");`
HRESULT FailWith(HRESULT code, const String& message);

/// Takes the thread's error information and answers its description; empty when there is none.
String TakeErrorDescription();

}  // namespace quor
