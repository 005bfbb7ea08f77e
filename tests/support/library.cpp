#include "tests/support/library.h"

namespace quor::test {

const host::Registration& Library() {
  // Never destroyed: the library's own statics may be gone by the time this one would be.
  static const auto* registration = new host::Registration;
  return *registration;
}

int RecordedServices::ShowMessage(HWND /*owner*/, const String& text, const String& caption, UINT /*flags*/) {
  messages.push_back({text, caption});
  return button;
}

INT_PTR RecordedServices::OpenDocument(const String& path) {
  documents.push_back(path);
  return shell_result;
}

HRESULT RecordedServices::OpenUrl(const String& url) {
  urls.push_back(url);
  return S_OK;
}

}  // namespace quor::test
