#pragma once

#include "plotra/host/system.h"
#include "qvcore/clone.h"

namespace quor::host {

class Uid final : public Object<Uid, IUID, IUIDValue, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_UID;

  HRESULT get_Value(VARIANT* value) override;
  HRESULT put_Value(VARIANT value) override;
  HRESULT Compare(IUID* other, VARIANT_BOOL* equal) override;

  HRESULT SetGuid(const GUID* guid, LONG subtype) override;
  HRESULT GetGuid(GUID* guid, LONG* subtype) override;

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  GUID guid_{};
  LONG subtype_ = 0;
};

}  // namespace quor::host
