/*
 * Groups rows by the text of their field values, or of one computed number, and counts each group.
 * The constructor chooses between fields and an expression. Properties must be set before
 * InitializeCursor, which resolves the fields and opens a cursor on a filter built from them.
 * QueryUniqueValues then turns each row into parts, texts and a joined key, describes a group at
 * its first row, and sorts the groups at the end.
 */
#include "orlan/unique_values.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "orlan/coded_values.h"
#include "orlan/data_exclusion.h"
#include "orlan/value_key.h"
#include "qvcore/clone.h"

namespace quor::GenerateUniqueValuesUtil {
namespace {

/// Orders nulls first, then numbers and dates by size, then texts.
struct SortKey {
  // The defaulted comparison follows the order of these ranks and of the members below, so
  // reordering either changes the sort.
  enum class Rank { Null, Number, Text };

  explicit SortKey(const VARIANT& value) {
    if (value.vt == VT_BSTR) {
      rank = Rank::Text;
      text = String{value.bstrVal};
    } else if (const auto real = ToDouble(value); real && !std::isnan(*real)) {
      // NaN does not get here and keeps the rank of a null; being unordered, it would break the
      // sort.
      rank = Rank::Number;
      number = *real;
    }
  }
  auto operator<=>(const SortKey&) const = default;

  Rank rank = Rank::Null;
  double number = 0;
  std::wstring text;
};

struct Found {
  UniqueValue record;
  std::vector<SortKey> order;
};

bool MakeTexts(const std::vector<Variant>& parts, StringArray& texts) {
  texts.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    // The array is reused from row to row and AppendValueText only appends, so the old text must
    // go first.
    texts[i].clear();
    if (!AppendValueText(parts[i], texts[i])) return false;
  }
  return true;
}

}  // namespace

GenerateUniqueValues::GenerateUniqueValues(ITable* table, IStringArray* fields, IQueryFilter* filter,
                                           ITrackCancel* cancel, bool keeps_partial_result)
    : table_(table),
      fields_(TextsOf(fields)),
      filter_(filter),
      cancel_(cancel),
      keeps_partial_result_(keeps_partial_result) {}

GenerateUniqueValues::GenerateUniqueValues(ITable* table, String expression, IQueryFilter* filter,
                                           IPropertySet* context, ITrackCancel* cancel, bool keeps_partial_result)
    : table_(table),
      expression_(std::move(expression)),
      context_(context),
      filter_(filter),
      cancel_(cancel),
      keeps_partial_result_(keeps_partial_result) {}

HRESULT GenerateUniqueValues::InitializeCursor() {
  RETURN_IF_NULL(table_);
  if (fields_.empty() && expression_.empty()) return E_INVALIDARG;
  // Compiling comes first because it fills fields_ with the names that the expression uses. The
  // indices and the filter's field list are made from them.
  if (!expression_.empty()) RETURN_IF_FAILED(CompileExpression());
  field_indices_.resize(fields_.size());
  if (!GetFieldIndices(table_, fields_, field_indices_)) return E_FAIL;

  ComPtr<IQueryFilter> filter;
  RETURN_IF_FAILED(MakeFilter(filter));
  if (properties_.selection) return properties_.selection->Search(filter, VARIANT_TRUE, cursor_.Put());
  return table_->Search(filter, VARIANT_TRUE, cursor_.Put());
}

HRESULT GenerateUniqueValues::CompileExpression() {
  RETURN_IF_FAILED(QvCreateInstance(CLSID_ValueExpression, evaluator_));
  RETURN_IF_FAILED(evaluator_->put_Expression(BString{expression_}));
  const auto details = As<IValueExpression2>(evaluator_);
  const auto fields = Get(details, &IValueExpression2::GetFieldNames, table_);
  if (!fields) return E_FAIL;
  fields_ = TextsOf(fields);
  return details->putref_Context(context_);
}

HRESULT GenerateUniqueValues::MakeFilter(ComPtr<IQueryFilter>& filter) const {
  // The changes go to a copy, so the caller's filter keeps its own field list and clause.
  RETURN_IF_FAILED(filter_ ? CloneAsInterface(filter_, filter.Put()) : QvCreateInstance(CLSID_QueryFilter, filter));
  // The name of a code can depend on the row's subtype.
  RETURN_IF_FAILED(filter->put_FieldList(BString{properties_.labels_codes ? String{L"*"} : Join(fields_, L",")}));
  const String clause = Get(filter, &IQueryFilter::get_WhereClause);
  return filter->put_WhereClause(BString{WithoutExcludedRows(clause, properties_.exclusion_clause)});
}

bool GenerateUniqueValues::ReadParts(IRow* row, std::vector<Variant>& parts) const {
  parts.clear();
  // With an expression the only part is its number; an infinite or NaN result drops the row.
  if (!evaluator_) {
    for (const LONG index : field_indices_) parts.push_back(Get(row, &IRow::get_Value, index));
    return true;
  }
  double number = 0;
  if (FAILED(evaluator_->Evaluate(As<IFeature>(row), &number)) || !std::isfinite(number)) return false;
  parts.emplace_back(number);
  return true;
}

UniqueValue GenerateUniqueValues::Describe(IRow* row, const std::vector<Variant>& parts,
                                           const StringArray& texts) const {
  StringArray labels = texts;
  if (properties_.labels_codes && !evaluator_) {
    const auto fields = Get(table_, &IClass::get_Fields);
    for (size_t i = 0; i < parts.size(); ++i) {
      const auto field = Get(fields, &IFields::get_Field, field_indices_[i]);
      // A code without a name shows its text. Only the first row of a group is described, so its
      // subtype decides the label for all of them.
      labels[i] = GetCodedValueName(table_, row, field, parts[i]).value_or(texts[i]);
    }
  }
  return {.value = Join(texts, properties_.delimiter),
          .label = Join(labels, properties_.delimiter),
          .field_texts = properties_.lists_field_texts ? texts : StringArray{}};
}

HRESULT GenerateUniqueValues::QueryUniqueValues(LONG max_values, std::vector<UniqueValue>& values, bool& more_values) {
  if (!cursor_) return E_UNEXPECTED;
  more_values = false;
  std::vector<Found> found;
  std::unordered_map<String, size_t> positions;
  std::vector<Variant> parts;
  StringArray texts;
  ComPtr<IRow> row;
  // Unreadable and unusable rows count towards the limit too.
  for (LONG rows = 0; rows < properties_.row_limit; ++rows) {
    if (IsCancelled(cancel_)) {
      if (!keeps_partial_result_) return E_ABORT;
      // What was found so far is still sorted and returned, with S_OK.
      break;
    }
    const HRESULT fetched = cursor_->NextRow(row.Put());
    if (fetched == kDataErrorUnreadableRow) continue;
    RETURN_IF_FAILED(fetched);
    if (!row) break;
    if (!ReadParts(row, parts) || !MakeTexts(parts, texts)) continue;

    String key = Join(texts, properties_.delimiter);
    auto position = positions.find(key);
    if (position == positions.end()) {
      // Past the maximum, new values are only noted, but reading goes on so that the kept ones get
      // full counts. With a maximum of 2, the rows A, B, C, A give A 2 and B 1, and more_values is
      // true.
      more_values = max_values > 0 && std::ssize(found) >= max_values;
      if (more_values) continue;
      // The map holds indices because growing the vector can move its elements. The size is taken
      // before push_back and so is the index of the new element.
      position = positions.emplace(std::move(key), found.size()).first;
      found.push_back({Describe(row, parts, texts), std::vector<SortKey>(parts.begin(), parts.end())});
    }
    // Describe leaves the count at 0, so the first row is counted here like the later ones.
    ++found[position->second].record.count;
  }

  // Parts compare as values, field by field, so 2 comes before 10. Groups that compare equal stay
  // in the order in which they turned up.
  std::ranges::stable_sort(found, [](const Found& a, const Found& b) { return a.order < b.order; });
  values.clear();
  for (Found& value : found) values.push_back(std::move(value.record));
  return S_OK;
}

}  // namespace quor::GenerateUniqueValuesUtil
