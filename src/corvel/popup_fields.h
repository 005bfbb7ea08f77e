#pragma once

#include <optional>

#include "orlan/subtype_helper.h"
#include "plotra/host/field_info.h"
#include "qvcore/variant.h"

namespace quor::plotra::corvel {

class Corvel;

/// The fields of one feature, as its pop-up shows them.
class PopupFields {
 public:
  struct Item {
    String name;
    String value;
  };

  /// With `use_descriptions`, codes show as the names of their subtypes and domains.
  PopupFields(const Corvel& layer, IFeature* feature, bool use_descriptions);
  /// Over `fields`, which the caller has already taken from the feature.
  PopupFields(const Corvel& layer, IFeature* feature, IFields* fields, bool use_descriptions);

  /// The feature's own; null when it has none.
  IFields* Fields() const { return fields_; }

  /// Nothing for a field that is not there, or that `info` hides. `info` may be null.
  std::optional<Item> FormatPopupFieldValue(LONG index, IFieldInfo* info) const;

 private:
  String ValueText(IField* field, LONG index, IFieldInfo* info) const;

  IFeature* feature_;
  ComPtr<IFields> fields_;
  ComPtr<ITable> shown_;
  Legacy10x::SubtypeHelper subtypes_;
  bool use_descriptions_;
};

}  // namespace quor::plotra::corvel
