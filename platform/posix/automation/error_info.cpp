/*
 * Holds the last error object of each thread in a slot that SetErrorInfo fills and GetErrorInfo
 * empties. The same object is written through ICreateErrorInfo and read through IErrorInfo, so a
 * caller queries for the second before setting it.
 */
#include <string>

#include "platform/per_thread.h"
#include "platform/posix/com/object.h"
#include "platform/posix/system/text.h"

using namespace quor::posix;

namespace {

class ErrorInfo final : public Object<IErrorInfo, ICreateErrorInfo> {
 public:
  HRESULT GetGUID(GUID* guid) override { return Answer(guid, guid_); }
  HRESULT GetSource(BSTR* source) override { return Get(source, source_); }
  HRESULT GetDescription(BSTR* description) override { return Get(description, description_); }
  HRESULT GetHelpFile(BSTR* file) override { return Get(file, help_file_); }
  HRESULT GetHelpContext(DWORD* context) override { return Answer(context, help_context_); }

  HRESULT SetGUID(REFGUID guid) override { return Answer(&guid_, guid); }
  HRESULT SetSource(LPOLESTR source) override { return Set(source_, source); }
  HRESULT SetDescription(LPOLESTR description) override { return Set(description_, description); }
  HRESULT SetHelpFile(LPOLESTR file) override { return Set(help_file_, file); }
  HRESULT SetHelpContext(DWORD context) override { return Answer(&help_context_, context); }

 private:
  // The casts pick the right base, since the result is a bare `void*` and the two interfaces lie
  // at different addresses. IUnknown has to give the same pointer each time, because COM compares
  // objects by it.
  void* Find(REFIID iid) override {
    if (iid == IID_IUnknown || iid == IID_IErrorInfo) return static_cast<IErrorInfo*>(this);
    return iid == IID_ICreateErrorInfo ? static_cast<ICreateErrorInfo*>(this) : nullptr;
  }

  // A text that was never set, or set empty, is answered with a null BSTR.
  static HRESULT Get(BSTR* out, const std::wstring& text) {
    return text.empty() ? Answer(out, nullptr) : AnswerBstr(out, text);
  }

  static HRESULT Set(std::wstring& field, const wchar_t* text) {
    return UnlessOutOfMemory(E_OUTOFMEMORY, [&] { return Answer(&field, std::wstring{View(text)}); });
  }

  GUID guid_{};
  std::wstring source_;
  std::wstring description_;
  std::wstring help_file_;
  DWORD help_context_ = 0;
};

// Drops a reference still held when its thread ends.
quor::PerThread<Reference<IErrorInfo>> current_error;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info) { return Create<ErrorInfo>(IID_ICreateErrorInfo, info); }

HRESULT SetErrorInfo(ULONG, IErrorInfo* info) {
  // Replaces the previous error of the thread and gives up the reference to it.
  current_error.Get() = Share(info);
  return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** info) {
  // Checked before the slot is emptied, so a bad call does not lose the error.
  if (!info) return E_INVALIDARG;
  *info = current_error.Get().release();
  // The reference went to the caller with `release`, so a second call finds nothing.
  return *info ? S_OK : S_FALSE;
}
