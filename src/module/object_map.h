#pragma once

#include <span>

#include "qvcore/class_factory.h"

namespace quor::plotra {

/// The creatable classes, in the order in which they are registered.
std::span<const ObjectMapEntry> ObjectMap();

/// The class factory of `class_id` as `iid`, or CLASS_E_CLASSNOTAVAILABLE.
HRESULT FindClassObject(REFCLSID class_id, REFIID iid, void** out);

}  // namespace quor::plotra
