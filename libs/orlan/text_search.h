// Looking for a text in some fields of a layer.
#pragma once

#include <optional>
#include <vector>

#include "orlan/features.h"
#include "plotra/host/table.h"
#include "plotra/layer.h"
#include "qvcore/property.h"

namespace quor {

/// The list of a VARIANT that holds one text, or an array of them.
StringArray SearchFieldsIn(const VARIANT& fields);

/// A text field matches when it equals the text or, with `contains`, holds it in any letter case. A number or a date
/// matches when the text spells its value. Other fields never match.
class TextSearch {
 public:
  /// `text` is as the user typed it. Each of `fields` is a field's name or, failing that, its alias.
  TextSearch(ILayer* layer, String text, bool contains, const StringArray& fields);

  /// Finds the rows that match in any of the fields. Empty when no field can match.
  String WhereClause() const;

  /// The index of the field at `position` of the list when `row` matches in it, else kNoField.
  LONG GetImportantField(IRow* row, LONG position) const;

 private:
  enum class Kind { Unsearchable, Text, Number, Date };

  struct Field {
    LONG index = kNoField;
    String name;
    Kind kind = Kind::Unsearchable;
  };

  Field Describe(IFields* fields, LONG index) const;
  String ClauseFor(const Field& field) const;
  String LikePattern() const;
  bool Matches(Kind kind, const VARIANT& value) const;

  ComPtr<ITable> table_;
  String text_;
  bool contains_;
  std::optional<double> number_;
  std::optional<DATE> date_;
  std::vector<Field> fields_;
};

/// TextSearch::WhereClause for a text whose apostrophes are doubled already. An exact match holds "=".
String CreateSearchExp(ILayer* layer, const String& escaped_text, bool contains, const VARIANT& fields);

/// A clause that no row passes. It holds no "=", so it stays as it is when a comparison is put in the place of one.
inline String CreateNullSearchExp() { return L"1 < 0"; }

}  // namespace quor
