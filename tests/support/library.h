// The loaded library, and what it says to the user.
#pragma once

#include <vector>

#include "host/registration.h"
#include "qvcore/object.h"
#include "qvcore/services.h"

namespace quor::test {

/// Registers the library and the host on the first call.
const host::Registration& Library();

/// While it lives, it takes the message boxes, the log, debugger output and opened links.
class RecordedServices : public HostServices {
 public:
  struct Message {
    String text;
    String caption;
  };

  RecordedServices() : previous_(SetServices(this)) {}
  ~RecordedServices() override { SetServices(previous_); }

  int ShowMessage(HWND owner, const String& text, const String& caption, UINT flags) override;
  bool WillLog(int /*level*/) override { return true; }
  void Log(const LogRecord& record) override { log.push_back(record); }
  void WriteDebugText(const String& text) override { debug_texts.push_back(text); }
  INT_PTR OpenDocument(const String& path) override;
  HRESULT OpenUrl(const String& url) override;

  int button = IDOK;
  INT_PTR shell_result = 33;
  std::vector<Message> messages;
  std::vector<LogRecord> log;
  StringArray debug_texts;
  StringArray documents;
  StringArray urls;

 private:
  HostServices* previous_;
};

}  // namespace quor::test
