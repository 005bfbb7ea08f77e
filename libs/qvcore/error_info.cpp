#include "qvcore/error_info.h"

#include <new>

#include "qvcore/property.h"

namespace quor {

HRESULT CaughtResult() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

void ErrorCollectionHelper::AddError(const String& message, REFIID iid) {
  messages_.push_back(message);
  iid_ = iid;
}

void ErrorCollectionHelper::SetErrorInfo() const {
  ComPtr<ICreateErrorInfo> info;
  if (FAILED(CreateErrorInfo(info.Put()))) return;
  info->SetGUID(iid_);
  info->SetSource(BString{source_});
  info->SetDescription(BString{messages_.empty() ? TakeErrorDescription() : Join(messages_, L"\n")});
  ::SetErrorInfo(0, As<IErrorInfo>(info));
}

HRESULT FailWith(HRESULT code, const String& message) {
  ErrorCollectionHelper errors;
  errors.AddError(message);
  errors.SetErrorInfo();
  return code;
}

String TakeErrorDescription() {
  ComPtr<IErrorInfo> info;
  GetErrorInfo(0, info.Put());
  return Get(info, &IErrorInfo::GetDescription);
}

}  // namespace quor
