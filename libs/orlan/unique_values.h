#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "plotra/host/display.h"
#include "plotra/host/expression.h"
#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "qvcore/property.h"

namespace quor::GenerateUniqueValuesUtil {

struct UniqueValue {
  String value;  ///< the key that a unique-value renderer looks up
  String label;
  String description;
  LONGLONG count = 0;
  StringArray field_texts;  ///< the parts of the key, when they were asked for
};

/// Finds the distinct values of some fields of a table, or of an expression over them, and counts their rows.
class GenerateUniqueValues {
 public:
  struct Properties {
    String delimiter;
    /// The rows that are left out.
    String exclusion_clause;
    /// Null for all rows.
    ComPtr<ISelectionSet> selection;
    /// Whether labels show the names of coded values in place of the codes.
    bool labels_codes = false;
    LONG row_limit = std::numeric_limits<LONG>::max();
    bool lists_field_texts = false;
  };

  /// `filter` and `cancel` may be null. A cancelled query answers E_ABORT, or with `keeps_partial_result` what it has
  /// found so far.
  GenerateUniqueValues(ITable* table, IStringArray* fields, IQueryFilter* filter, ITrackCancel* cancel,
                       bool keeps_partial_result);
  /// The same for a value expression, which is evaluated in `context`, if any.
  GenerateUniqueValues(ITable* table, String expression, IQueryFilter* filter, IPropertySet* context,
                       ITrackCancel* cancel, bool keeps_partial_result);

  void InitAdditionalProperties(Properties properties) { properties_ = std::move(properties); }

  /// E_INVALIDARG without a field or an expression; E_FAIL for a field that the table lacks.
  HRESULT InitializeCursor();

  /// Reads the cursor and answers the values in ascending order, nulls first. Only the first `max_values` that turn
  /// up are kept, and `more_values` tells whether there were others; 0 keeps all.
  HRESULT QueryUniqueValues(LONG max_values, std::vector<UniqueValue>& values, bool& more_values);

 private:
  HRESULT CompileExpression();
  HRESULT MakeFilter(ComPtr<IQueryFilter>& filter) const;
  /// False for a row for which the expression gives no number.
  bool ReadParts(IRow* row, std::vector<Variant>& parts) const;
  UniqueValue Describe(IRow* row, const std::vector<Variant>& parts, const StringArray& texts) const;

  ComPtr<ITable> table_;
  StringArray fields_;
  String expression_;
  ComPtr<IPropertySet> context_;
  ComPtr<IQueryFilter> filter_;
  ComPtr<ITrackCancel> cancel_;
  bool keeps_partial_result_;
  Properties properties_;

  std::vector<LONG> field_indices_;
  ComPtr<IValueExpression> evaluator_;
  ComPtr<ICursor> cursor_;
};

}  // namespace quor::GenerateUniqueValuesUtil
