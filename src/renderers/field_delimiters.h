#pragma once

#include "plotra/host/table.h"
#include "qvcore/string.h"

namespace quor::plotra {

/// What a workspace wants before and after the field names of a where clause.
class FieldDelimiters {
 public:
  /// E_INVALIDARG for a table that is no dataset; E_FAIL when its workspace knows no SQL syntax.
  HRESULT Read(ITable* table);

  String Enclose(const String& field_name) const;

 private:
  String prefix_;
  String suffix_;
};

}  // namespace quor::plotra
