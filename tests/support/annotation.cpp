/*
 * Builds annotation classes in the host and reads their records back. A record travels as raw
 * bytes: AddAnnotation wraps it in a record holder and hands that to a feature buffer, and
 * RecordOf takes the same way in reverse. Both sides therefore depend on the memory layout of
 * AnnotationRecord.
 */
#include "tests/support/annotation.h"

#include <algorithm>
#include <cstring>

#include "orlan/dataset_helpers.h"
#include "orlan/pass_on.h"
#include "plotra/class_ids.h"
#include "plotra/host/system.h"
#include "tests/support/require.h"

namespace quor::test {

// The text is cut to the size of the record's array and gets no terminator, so text_length tells
// where it ends. An empty point list throws from at().
AnnotationRecord MakeRecord(std::string_view text, const std::vector<WKSPoint>& points) {
  AnnotationRecord record{};
  record.level = record.symbol_id = record.piece_start[0] = record.piece_justification[0] = 1;
  record.spacing = AnnotationRecord::kAligned;
  record.text_height = 10;
  record.text_length = static_cast<LONG>(text.copy(record.text, std::size(record.text)));
  record.points[0] = points.at(0);
  // The first point is stored twice, ahead of the list and as its start: two points A, B become A,
  // A, B with a point_count of 3.
  std::ranges::copy(points, record.points + 1);
  record.point_count = static_cast<LONG>(points.size()) + 1;
  return record;
}

ComPtr<IFeatureClass> MakeAnnotationClass(IWorkspace* workspace, TableSpec spec,
                                          const std::vector<AnnotationRecord>& records) {
  // Overrides whatever kind the caller's spec had.
  spec.kind = quorFeatureKind::CoverageAnnotation;
  const auto feature_class = MakeFeatureClass(workspace, std::move(spec));
  for (const AnnotationRecord& record : records) AddAnnotation(feature_class, record);
  return feature_class;
}

ComPtr<IFeatureClass> MakeAnnotationClass(const std::vector<AnnotationRecord>& records, ISpatialReference* reference) {
  return MakeAnnotationClass(nullptr, {.name = L"annotation.towns", .spatial_reference = reference}, records);
}

void AddAnnotation(IFeatureClass* feature_class, const AnnotationRecord& record, IGeometry* shape) {
  const auto holder = Create<IRecordHolder>(CLSID_RecordHolder);
  Require(holder->ImportFromMemory(reinterpret_cast<const BYTE*>(&record), sizeof record));
  const auto feature = Get(feature_class, &IFeatureClass::CreateFeatureBuffer);
  Require(PassOn(feature, &IAnnotationFeatureRecord::putref_Record, holder));
  // Has to follow putref_Record, because the record brings a shape of its own that would otherwise
  // win.
  if (shape) Require(feature->putref_Shape(shape));
  Require(Get(feature_class, &IFeatureClass::Insert, VARIANT_FALSE)->InsertFeature(feature, nullptr));
}

AnnotationRecord RecordOf(IFeatureClass* feature_class, ObjectID id) {
  const auto holder =
      Get(As<IAnnotationFeatureRecord>(FeatureOf(feature_class, id)), &IAnnotationFeatureRecord::get_Record);
  const BYTE* bytes = nullptr;
  LONG size = 0;
  Require(PassOn(holder, &IRecordHolder::GetBuffer, &bytes, &size));
  AnnotationRecord record{};
  // Copies no more than either side holds; if the buffer is shorter, the remaining fields stay
  // zero.
  std::memcpy(&record, bytes, std::min<size_t>(size, sizeof record));
  return record;
}

ComPtr<ICorvel> AnnotationLayerOver(IFeatureClass* feature_class) {
  ComPtr<ICorvel> layer;
  Require(QvCreateInstance(CLSID_CoverageAnnotationLayer, layer));
  Require(layer->put_Name(BString{DatasetName(feature_class)}));
  Require(layer->putref_FeatureClass(feature_class));
  return layer;
}

}  // namespace quor::test
