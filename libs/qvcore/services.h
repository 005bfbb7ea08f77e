// Everything by which the library reaches the user. There is one set of services for the process.
#pragma once

#include <span>
#include <string_view>

#include "qvcore/string.h"

namespace quor {

/// A table of resources, by kind and number.
class ResourceModule {
 public:
  /// Null when there is no such text.
  virtual const wchar_t* FindText(UINT id) const = 0;
  /// The bytes of a PNG picture, or none when there is no such image.
  virtual std::span<const BYTE> FindImage(UINT /*id*/) const { return {}; }

 protected:
  ~ResourceModule() = default;
};

struct LogRecord {
  int level;
  String source;
  LONG code;
  double seconds;  ///< negative when nothing was timed
  String text;
};

/// A host derives from this class to replace what it wants. The defaults call the system, and log nothing.
class HostServices {
 public:
  virtual ~HostServices() = default;

  /// Answers the button, as MessageBoxW does.
  virtual int ShowMessage(HWND owner, const String& text, const String& caption, UINT flags);
  virtual bool WillLog(int level);
  virtual void Log(const LogRecord& record);
  virtual void WriteDebugText(const String& text);
  /// Answers as ShellExecuteW does: above 32 is success.
  virtual INT_PTR OpenDocument(const String& path);
  virtual HRESULT OpenUrl(const String& url);
  /// Translated resources, or null. Asked once, when the library is loaded.
  virtual const ResourceModule* LocalizedResources(HMODULE module);
};

HostServices& Services();

/// Installs `services`, or the defaults for null, and answers the earlier ones. The caller keeps them alive.
HostServices* SetServices(HostServices* services);

class ServerLogger {
 public:
  /// The level at which layers and renderers report their drawing.
  static constexpr int kDrawLevel = 5;
  static constexpr double kNotTimed = -1.0;

  bool WillLog(int level) const { return Services().WillLog(level); }
  void LogMessage(int level, std::wstring_view source, LONG code, double seconds, std::wstring_view text) const;
  void LogMessage(int level, std::wstring_view source, LONG code, std::wstring_view text) const {
    LogMessage(level, source, code, kNotTimed, text);
  }
};

/// Reports an object ID that was needed in 32 bits and does not fit.
void LogOIDConversionError(ObjectID id);

/// The ID in 32 bits. One that does not fit is reported, and gives nothing.
inline std::optional<LONG> NarrowObjectID(ObjectID id) {
  if (id == static_cast<LONG>(id)) return static_cast<LONG>(id);
  LogOIDConversionError(id);
  return std::nullopt;
}

int QvMessageBox(HWND owner, const String& text, const String& caption, UINT flags);

/// Replaces each %NAME% by that variable's value.
String ExpandEnvironmentVariables(const String& text);

namespace QUORLocale {

inline const ResourceModule* LoadLocalizedRes(HMODULE module) { return Services().LocalizedResources(module); }

}  // namespace QUORLocale
}  // namespace quor
