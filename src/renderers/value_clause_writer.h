#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "duvane/date_format.h"
#include "plotra/host/table.h"

namespace quor::plotra {

/// Writes the where clauses that find unique values in a table. A clause is empty when one of its values cannot be
/// written for its field. Every name and value is followed by a blank, so blanks come doubled; hosts compare the text.
class ValueClauseWriter {
 public:
  using Values = std::span<const std::wstring_view>;

  ValueClauseWriter(ITable* table, String delimiter) : table_(table), delimiter_(std::move(delimiter)) {}

  /// E_FAIL for a field that the table lacks. Only a table whose fields were found is asked how it writes dates.
  HRESULT PrepareWhereFields(std::span<const String> names);

  String AnyOf(Values values) const;
  String NoneOf(Values values) const;

 private:
  struct Field {
    String name;
    quorFieldType type;
  };

  std::optional<String> FormatSqlValue(const Field& field, std::wstring_view value) const;
  std::optional<String> WriteTerm(const Field& field, std::wstring_view part) const;
  String WriteInLists(Values values) const;
  String WriteValueConditions(Values values) const;
  std::wstring_view CutPart(std::wstring_view& rest) const;

  ITable* table_;
  std::optional<DEWorkspaceDateFormatHelper> dates_;
  String delimiter_;
  std::vector<Field> fields_;
};

}  // namespace quor::plotra
