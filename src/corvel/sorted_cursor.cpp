/*
 * Opens the cursor that a layer draws from, sorted if the renderer wants it and plain otherwise.
 * OpenSortedDrawCursor copies the layer's restricting selection, then lets CreateSortCursor set up
 * a table sort for the geography phase. Where the renderer divides its sort field by another
 * field, a SortCallBack compares the ratios. If no sorted feature cursor comes out of this, the
 * rows are searched in the usual way, unsorted.
 */
#include "corvel/sorted_cursor.h"

#include <optional>

#include "corvel/corvel.h"
#include "corvel/selection_sets.h"
#include "orlan/features.h"

namespace quor::plotra::corvel {
namespace {

/// Orders rows by the ratio of two fields. The sort asks about the values first, which are noted and called equal, and
/// then about the divisors. Until a pair of values has been noted, the noted values are empty, which count as 0.
class SortCallBack final : public Object<SortCallBack, ITableSortCallBack> {
 public:
  static constexpr const wchar_t* kClassName = L"SortCallBack";

  SortCallBack(LONG value_index, LONG normalization_index)
      : value_index_(value_index), normalization_index_(normalization_index) {}

  HRESULT Compare(VARIANT first, VARIANT second, LONG field_index, LONG /*sort_position*/, LONG* result) override try {
    // Equal is the answer unless a ratio can be compared, and it makes the sort go on to the next
    // field.
    RETURN_IF_FAILED(Answer(result, 0));
    if (field_index == value_index_) {
      first_value_ = ToDouble(first);
      second_value_ = ToDouble(second);
    } else if (field_index == normalization_index_ && first_value_ && second_value_) {
      // A null divisor is treated as 0, and a 0 on either side leaves the rows equal instead of
      // dividing by it. With values 12 and 10 and divisors 4 and 5, the ratios are 3 and 2, so the
      // result is 1.
      const double first_divisor = ToDouble(first).value_or(0);
      const double second_divisor = ToDouble(second).value_or(0);
      if (first_divisor == 0 || second_divisor == 0) return S_OK;
      *result = *first_value_ / first_divisor > *second_value_ / second_divisor ? 1 : -1;
    }
    return S_OK;
  }
  CATCH_RETURN()

 private:
  LONG value_index_;
  LONG normalization_index_;
  std::optional<double> first_value_ = 0.0;
  std::optional<double> second_value_ = 0.0;
};

/// Null when the host has no sort.
ComPtr<ITableSort> CreateSortCursor(IFeatureSortRenderer* renderer, IFeatureClass* queried_class, IQueryFilter* filter,
                                    ISelectionSet* restriction) {
  auto sort = Create<ITableSort>(CLSID_TableSort);
  if (!sort) return nullptr;
  sort->putref_Table(As<ITable>(queried_class));
  sort->putref_QueryFilter(filter);

  const String value_field = Get(renderer, &IFeatureSortRenderer::get_SortField);
  const String divisor_field = Get(renderer, &IFeatureSortRenderer::get_SortNormalizationField);
  const auto normalization = Get(renderer, &IFeatureSortRenderer::get_SortNormalizationType);
  // Sorting by the value alone is set up first, and it stands if there is no divisor field to add.
  sort->put_Fields(BString{value_field});
  sort->put_Ascending(BString{value_field}, VARIANT_FALSE);
  sort->putref_SelectionSet(restriction);

  LONG divisor_index = kNoField;
  if (normalization == quorDataNormalization::ByField && GetFieldIndex(queried_class, divisor_field, divisor_index)) {
    // The value has to come before the divisor, because SortCallBack notes the values on the first
    // question and needs them for the second.
    sort->put_Fields(BString{value_field + L"," + divisor_field});
    sort->put_Ascending(BString{divisor_field}, VARIANT_FALSE);
    LONG value_index = kNoField;
    GetFieldIndex(queried_class, value_field, value_index);
    sort->putref_Compare(Make<SortCallBack>(value_index, divisor_index));
  }
  return sort;
}

}  // namespace

HRESULT OpenSortedDrawCursor(Corvel& layer, IQueryFilter* filter, ComPtr<IFeatureCursor>& cursor,
                             IFeatureClass* queried_class, quorDrawPhase phase, ITrackCancel* cancel) {
  cursor.Reset();
  ComPtr<ISelectionSet> restriction;
  RETURN_IF_FAILED(layer.definition.CopySelectionForDraw(restriction));

  const auto renderer = As<IFeatureSortRenderer>(layer.symbology.Renderer());
  // Phases other than geography skip the sort, whatever the renderer asks for.
  const bool sorted = Get(renderer, &IFeatureSortRenderer::get_SortFeatures) && phase == quorDrawPhase::Geography;
  if (const auto sort = sorted ? CreateSortCursor(renderer, queried_class, filter, restriction) : nullptr) {
    PassOn(sort, &ITableSortOptions::put_SortOption, VARIANT_TRUE);
    sort->Sort(cancel);
    ComPtr<ICursor> rows;
    const HRESULT result = sort->get_Rows(rows.Put());
    cursor = As<IFeatureCursor>(rows);
    // A sort that yields no feature cursor is not an error here: control falls through to the
    // plain search.
    if (cursor) return result;
  }
  // The cursor recycles its row object, so a caller must not hold on to a feature after fetching
  // the next.
  return restriction ? SearchFeatures(restriction, filter, VARIANT_TRUE, cursor.Put())
                     : queried_class->Search(filter, VARIANT_TRUE, cursor.Put());
}

}  // namespace quor::plotra::corvel
