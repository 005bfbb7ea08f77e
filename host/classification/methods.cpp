/*
 * Holds what the classification methods share: taking in a histogram, running the arithmetic and
 * handing out the breaks. SetHistogramData must come before Classify, and Classify before
 * get_ClassBreaks, or the breaks are empty.
 */
#include "host/classification/methods.h"

#include <algorithm>
#include <cmath>

namespace quor::host {

HRESULT ClassificationMethod::SetHistogramData(VARIANT values, VARIANT frequencies) try {
  if (values.vt != (VT_ARRAY | VT_R8) || frequencies.vt != (VT_ARRAY | VT_I4)) return E_INVALIDARG;
  const SafeArray value_array{values};
  const SafeArray frequency_array{frequencies};
  const auto numbers = value_array.Elements<double>(VT_R8);
  const auto counts = frequency_array.Elements<LONG>(VT_I4);
  const bool finite = std::ranges::all_of(numbers, [](double number) { return std::isfinite(number); });
  // Equal neighbours pass, since is_sorted refuses only a descent. A refused call leaves the
  // former histogram and breaks in place.
  if (numbers.size() != counts.size() || !finite || !std::ranges::is_sorted(numbers)) return E_INVALIDARG;

  histogram_ = {{numbers.begin(), numbers.end()}, {counts.begin(), counts.end()}};
  breaks_.clear();
  return S_OK;
}
CATCH_RETURN()

HRESULT ClassificationMethod::Classify(LONG* class_count) try {
  RETURN_IF_NULL(class_count);
  breaks_ = histogram_.values.empty() ? Breaks{} : MakeBreaks(*class_count);
  // Breaks are class borders, so five of them answer four classes, which may differ from the count
  // asked for.
  return Answer(class_count, breaks_.empty() ? 0 : breaks_.size() - 1);
}
CATCH_RETURN()

HRESULT ClassificationMethod::get_ClassBreaks(VARIANT* breaks) try { return Answer(breaks, MakeVariantArray(breaks_)); }
CATCH_RETURN()

}  // namespace quor::host
