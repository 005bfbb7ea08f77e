// Class IDs as objects.
#pragma once

#include <optional>

#include "plotra/host/system.h"
#include "qvcore/com_ptr.h"

namespace quor {

/// Null when the host cannot make one.
inline ComPtr<IUID> MakeUID(REFCLSID class_id) {
  auto uid = Create<IUID>(CLSID_UID);
  if (const auto value = As<IUIDValue>(uid)) value->SetGuid(&class_id, 0);
  return uid;
}

/// Nothing for null, and for an object that does not tell.
inline std::optional<CLSID> ClassIDIn(IUID* uid) {
  CLSID class_id{};
  const auto value = As<IUIDValue>(uid);
  if (!value || FAILED(value->GetGuid(&class_id, nullptr))) return std::nullopt;
  return class_id;
}

}  // namespace quor
