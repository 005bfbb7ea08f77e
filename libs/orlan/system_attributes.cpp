/*
 * Compares a field's name, ignoring case, with a comma-separated list taken at binding from the
 * layer or, for a fabric, from the extension of its feature class.
 */
#include "orlan/system_attributes.h"

#include <algorithm>

#include "plotra/corvel.h"
#include "qvcore/property.h"

namespace quor {

bool SystemAttributes::IsSystemField(LONG index) const {
  if (!feature_class_) return false;
  const auto field = Get(Get(feature_class_, &IClass::get_Fields), &IFields::get_Field, index);
  const String name = Get(field, &IField::get_Name);
  // A missing field would read as an empty name, which a blank entry could equal, so the field
  // itself is tested too.
  return field && std::ranges::any_of(names_, [&](const String& listed) { return EqualsNoCase(Trim(listed), name); });
}

void SystemAttributes::Bind(IUnknown* layer, ISystemFields* source) {
  feature_class_ = source ? Get(As<ICorvel>(layer), &ICorvel::get_FeatureClass) : nullptr;
  names_ = Split(Get(source, &ISystemFields::get_SystemFields), L",");
}

void FabricSystemAttributes::Init(ILayer* layer) {
  const auto feature_class = Get(As<ICorvel>(layer), &ICorvel::get_FeatureClass);
  Bind(layer, As<IFabricClassExtension>(Get(feature_class, &IClass::get_Extension)));
}

}  // namespace quor
