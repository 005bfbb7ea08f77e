#pragma once

#include "plotra/host/table.h"
#include "plotra/layer.h"
#include "qvcore/property.h"

namespace quor::plotra {

/// A row of a layer's feature class that is never stored. It turns what a user enters into what the class would hold.
class ScratchRow {
 public:
  explicit ScratchRow(ILayer* layer);

  /// Null when the layer has no feature class; nothing else may be called then.
  IRow* Row() const { return row_; }
  /// Null when the class has no subtypes.
  ISubtypeInfo* Subtypes() const { return subtypes_; }

  bool IsSubtypeField(LONG index) const;
  /// The domain of a field for the subtype that the row has now, or null.
  ComPtr<IDomain> DomainOf(IField* field) const;
  /// The domain that the subtype the row has now gives the field, or null.
  ComPtr<IDomain> SubtypeDomainOf(const String& field_name) const;

  /// Whether the row took the value. A text may name a subtype, a coded value or null.
  bool Put(LONG index, const VARIANT& value, bool take_subtype_defaults);

 private:
  bool PutSubtype(const VARIANT& value, bool take_defaults);
  LONG SubtypeCodeOf(const String& text) const;
  Variant Interpret(IField* field, String text) const;

  ComPtr<ITable> table_;
  ComPtr<IRow> row_;
  ComPtr<ISubtypeInfo> subtypes_;
};

}  // namespace quor::plotra
