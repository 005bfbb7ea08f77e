// Reading features while they are drawn.
#pragma once

#include <span>

#include "plotra/feature_id_set.h"
#include "plotra/host/display.h"
#include "plotra/host/geometry.h"
#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "qvcore/property.h"
#include "qvcore/services.h"

namespace quor {

/// The index of a field that is not there, or has not been looked for.
inline constexpr LONG kNoField = -1;

/// The alpha of a feature that is not transparent at all.
inline constexpr short kOpaque = 255;

/// The feature's own geometry; null when it has none.
inline ComPtr<IGeometry> GetShape(IFeature* feature) { return Get(feature, &IFeature::get_Shape); }

/// The elements of a list of field names; none for null.
StringArray TextsOf(IStringArray* texts);

/// False, with kNoField, when the class is null or has no such field.
bool GetFieldIndex(IClass* table, const String& name, LONG& index);

/// Finds all of the fields, or answers false and leaves `indices` alone.
bool GetFieldIndices(IClass* table, std::span<const String> names, std::span<LONG> indices);

/// Finds a field and has `filter`, if there is one, fetch it. E_FAIL when the class has no such field.
HRESULT RequireField(IClass* table, IQueryFilter* filter, const String& name, LONG& index);

/// Has `filter`, if there is one, fetch the object IDs.
void AddObjectIDField(IClass* table, IQueryFilter* filter);

/// The alpha for the percentage of transparency in a field; kOpaque for kNoField and for a value that is no number.
short GetFeatureTransparency(IRow* feature, LONG field_index);

/// Keeps the failure of a database to decode a shape. Every other result of a cursor becomes S_OK.
constexpr HRESULT ReturnOnlyVQXGeometryError(HRESULT result) {
  return result >= kDataErrorGeometryFirst && result <= kDataErrorGeometryLast ? result : S_OK;
}

enum class Exclusion { Kept, Excluded, Untestable };

/// `excluded` may be null. A feature is untestable when it has no ID, or one beyond 32 bits, which is reported.
inline Exclusion ExclusionOf(IFeature* feature, IFeatureIDSet* excluded) {
  if (!excluded) return Exclusion::Kept;
  ObjectID id = 0;
  const auto narrow_id = SUCCEEDED(feature->get_ObjectID(&id)) ? NarrowObjectID(id) : std::nullopt;
  if (!narrow_id) return Exclusion::Untestable;
  return Get(excluded, &IFeatureIDSet::Contains, *narrow_id) ? Exclusion::Excluded : Exclusion::Kept;
}

/// Asks the tracker once. Null never cancels.
inline bool IsCancelled(ITrackCancel* cancel) {
  VARIANT_BOOL go_on = VARIANT_TRUE;
  return cancel && cancel->Continue(&go_on) != S_OK;
}

/// Calls `visit` for each feature until it answers false, the cursor ends or fails, or `cancel`, which may be null,
/// says to stop. Unreadable rows are passed over. Answers the result of the last fetch.
template <class Visit>
HRESULT ForEachFeature(IFeatureCursor* cursor, ITrackCancel* cancel, Visit visit) {
  for (ComPtr<IFeature> feature;;) {
    const HRESULT fetched = cursor->NextFeature(feature.Put());
    if (fetched == S_FALSE || IsCancelled(cancel)) return fetched;
    if (fetched == kDataErrorUnreadableRow) continue;
    if (FAILED(fetched) || !feature || !visit(feature.Get())) return fetched;
  }
}

}  // namespace quor
