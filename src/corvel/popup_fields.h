#pragma once

#include <optional>

#include "orlan/subtype_helper.h"
#include "plotra/field_info_set.h"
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

  /// Over `fields`, which the caller has already taken from the feature. With `use_descriptions`, codes show as the
  /// names of their subtypes and domains.
  PopupFields(Corvel& layer, IFeature* feature, IFields* fields, bool use_descriptions);

  /// The field that `infos` lists at `index`, found by its name among the feature's fields as the feature gives them
  /// now. Nothing for a field that is not there, or that its info hides.
  std::optional<Item> FormatPopupFieldValue(LONG index, IFieldInfoSet* infos) const;
  /// The field at `index` of the fields given, with the layer's info for it.
  std::optional<Item> FormatPopupFieldValue(LONG index) const;

 private:
  std::optional<Item> Format(IField* field, LONG index, IFieldInfo* info) const;
  String ValueText(IField* field, const String& name, LONG index, IFieldInfo* info) const;

  Corvel& layer_;
  IFeature* feature_;
  ComPtr<IFields> fields_;
  /// Where the domains of a code are looked up: the class that the layer's table stands for. The layer itself has no
  /// subtypes, so in its place a code would lose the name that its subtype's domain gives it.
  ComPtr<ITable> shown_;
  Legacy10x::SubtypeHelper subtypes_;
  bool use_descriptions_;
};

}  // namespace quor::plotra::corvel
