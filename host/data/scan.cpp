#include "host/data/scan.h"

#include "qvcore/clone.h"

namespace quor::host::data {
namespace {

/// What is done with a shape after its bounds have passed.
struct ShapeSteps {
  /// What the shape must meet, in the coordinates of the data.
  ComPtr<IGeometryRelation> area;
  /// When set, this takes the shape's envelope and is tested in its place.
  ComPtr<IEnvelope> envelope;
  ComPtr<ISpatialReference> projection;
};

class ShapeReader final : public RowReader {
 public:
  ShapeReader(std::unique_ptr<RowReader> source, SharedSchema schema, ShapeSteps steps)
      : source_(std::move(source)), schema_(std::move(schema)), steps_(std::move(steps)) {}

  HRESULT Next(Record& record) override {
    for (;;) {
      if (const HRESULT result = source_->Next(record); result != S_OK) return result;
      IGeometry* shape = record.Shape(*schema_);
      if (!shape) return S_OK;
      VARIANT_BOOL meets = VARIANT_TRUE;
      if (steps_.envelope) RETURN_IF_FAILED(shape->QueryEnvelope(steps_.envelope));
      if (steps_.area) RETURN_IF_FAILED(steps_.area->RelationTest(steps_.envelope ? steps_.envelope : shape, &meets));
      if (meets) return steps_.projection ? shape->Project(steps_.projection) : S_OK;
    }
  }

 private:
  std::unique_ptr<RowReader> source_;
  SharedSchema schema_;
  ShapeSteps steps_;
};

bool Agree(ISpatialReference* a, ISpatialReference* b) {
  return a == b || Get(As<ISpatialReferenceMatch>(a), &ISpatialReferenceMatch::IsSameAs, b, VARIANT_FALSE);
}

HRESULT PlanSpatialTest(const Schema& schema, ISpatialQueryFilter* filter, Query& query, ShapeSteps& steps) {
  const auto area = CloneOf(Get(filter, &ISpatialQueryFilter::get_Geometry));
  if (!area) return S_OK;
  const String field = Get(filter, &ISpatialQueryFilter::get_GeometryField);
  if (!schema.HasShapes() || (!field.empty() && schema.Resolve(field) != schema.ShapeIndex())) {
    return UnknownField(field);
  }
  RETURN_IF_FAILED(area->Project(schema.Spec().spatial_reference));
  RETURN_IF_FAILED(area->QueryBounds(&query.window.emplace()));

  switch (Get(filter, &ISpatialQueryFilter::get_SpatialRelation)) {
    case quorSpatialRelation::IndexIntersects: return S_OK;
    case quorSpatialRelation::EnvelopeIntersects:
      if (Is<IEnvelope>(area)) return S_OK;
      RETURN_IF_FAILED(QvCreateInstance(CLSID_Envelope, steps.envelope));
      [[fallthrough]];
    case quorSpatialRelation::Intersects:
      query.Fetch(schema.ShapeIndex());
      return area->QueryInterface(IID_IGeometryRelation, steps.area.PutVoid());
  }
  return E_INVALIDARG;
}

ComPtr<ISpatialReference> ProjectionOf(const Schema& schema, IQueryFilter* filter) {
  const BString field{schema.Field(schema.ShapeIndex()).name};
  const auto wanted = Get(filter, &IQueryFilter::get_FieldSpatialReference, field);
  return wanted && !Agree(wanted, schema.Spec().spatial_reference) ? wanted : nullptr;
}

}  // namespace

HRESULT StartScan(RowStore& store, IQueryFilter* filter, const ScanOptions& options, Scan& scan) {
  const Schema& schema = *store.GetSchema();
  Query query{.ids = options.ids};
  const String fields = options.fields ? *options.fields : Get(filter, &IQueryFilter::get_FieldList);
  RETURN_IF_FAILED(schema.MarkFields(fields, query.fetch));
  query.Fetch(schema.IdIndex());
  if (query.Fetches(schema.ShapeIndex()) && schema.AnnotationIndex() != kNoField) query.Fetch(schema.AnnotationIndex());

  ShapeSteps steps;
  if (query.Fetches(schema.ShapeIndex())) steps.projection = ProjectionOf(schema, filter);
  if (options.test_rows) {
    query.where = Get(filter, &IQueryFilter::get_WhereClause);
    RETURN_IF_FAILED(PlanSpatialTest(schema, As<ISpatialQueryFilter>(filter), query, steps));
  }
  RETURN_IF_FAILED(store.Read(query, scan.reader));
  scan.schema = store.GetSchema();
  scan.fetched = std::move(query.fetch);
  if (steps.area || steps.projection) {
    scan.reader = std::make_unique<ShapeReader>(std::move(scan.reader), scan.schema, std::move(steps));
  }
  return S_OK;
}

HRESULT FindIds(RowStore& store, IQueryFilter* filter, SharedIds among, std::vector<ObjectID>& ids, size_t limit) {
  const Schema& schema = *store.GetSchema();
  Scan scan;
  RETURN_IF_FAILED(StartScan(store, filter, {std::move(among), schema.Field(schema.IdIndex()).name}, scan));
  return ForEachRecord(*scan.reader, schema, [&](const Record& record) {
    ids.push_back(record.Id());
    return ids.size() < limit ? S_OK : S_FALSE;
  });
}

}  // namespace quor::host::data
