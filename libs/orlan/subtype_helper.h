#pragma once

#include <string_view>

#include "plotra/host/table.h"
#include "qvcore/com_ptr.h"
#include "qvcore/string.h"

namespace quor::Legacy10x {

/// Gives the stored values of one table the names of their subtypes and domain codes. Field names ignore case.
class SubtypeHelper {
 public:
  /// Without a table nothing has a name.
  explicit SubtypeHelper(ITable* table = nullptr);

  bool IsSubtypeField(std::wstring_view field_name) const;

  /// Whether the field is the subtype field, or has a domain of its own or in some subtype.
  bool HasSubtypeOrDomain(std::wstring_view field_name) const;

  /// The name for the value that `row` holds at `index`, as a value of the field `field_name`; empty when it has none.
  /// A subtype code that the table does not know is given as its number.
  String GetSubtypeValue(IRow* row, std::wstring_view field_name, LONG index) const;

  /// The subtypes of the table; null without a table or when it has none.
  ISubtypeInfo* Subtypes() const { return subtypes_; }

 private:
  ComPtr<IField> FieldNamed(std::wstring_view field_name) const;

  ComPtr<ITable> table_;
  ComPtr<ISubtypeInfo> subtypes_;
  String subtype_field_;
};

/// The same for an owner whose table changes.
class SubtypeHelperEx : public SubtypeHelper {
 public:
  /// Null lets go of the table.
  void CreateSubtypeHelper(ITable* table) { SubtypeHelper::operator=(SubtypeHelper{table}); }
};

}  // namespace quor::Legacy10x
