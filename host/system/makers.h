// One-line makers of the host's general-purpose objects. They work without a Registration.
#pragma once

#include <initializer_list>
#include <utility>

#include "plotra/host/system.h"
#include "qvcore/property.h"

namespace quor::host {

ComPtr<IUID> MakeUID(REFCLSID class_id);

ComPtr<IStringArray> MakeStringArray(const StringArray& texts);
/// The texts of `array`; none when it is null.
StringArray TextsOf(IStringArray* array);

ComPtr<IPropertySet> MakePropertySet(std::initializer_list<std::pair<String, Variant>> properties = {});

/// The ends may come in either order, and be equal.
ComPtr<ITimeExtent> MakeTimeExtent(DATE start, DATE end);

}  // namespace quor::host
