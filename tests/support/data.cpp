/*
 * Makes the tables, feature classes, filters, joins and names that tests work on, and reads ids
 * and values back. Feature classes are built by way of MakeTable, and rows go in through one
 * Insert helper, which places the id in column 0 and the given values after it. Results of host
 * calls go through Require, so a refusal surfaces at the call that caused it and not later as a
 * null pointer.
 */
#include "tests/support/data.h"

#include "qvcore/error_info.h"
#include "tests/support/require.h"

namespace quor::test {
namespace {

// As gives null when the object lacks the interface; here that becomes an E_NOINTERFACE failure,
// so callers can use the result unchecked.
template <class I>
ComPtr<I> Required(IUnknown* object) {
  const auto found = As<I>(object);
  Require(found ? S_OK : E_NOINTERFACE);
  return found;
}

// Values fill the columns from index 1 on, in the order given: {x, y} lands in columns 1 and 2.
// Returns the id that the cursor reports.
ObjectID Insert(ITable* table, ICursor* cursor, const RowValues& values, const Literal& id) {
  const auto row = Get(table, &ITable::CreateRowObject);
  LONG index = 0;
  // With a null or empty id column 0 is left alone, and the table chooses the id.
  if (!IsNullOrEmpty(id)) Require(row->put_Value(index, id));
  for (const Literal& value : values) Require(row->put_Value(++index, value));
  Variant given;
  Require(cursor->InsertRow(row, given.Put()));
  // The id may come back as a 64-bit or a 32-bit integer, and the variant's type says which member
  // holds it.
  return given.vt == VT_I8 ? given.llVal : given.lVal;
}

}  // namespace

// Corners run clockwise from the lower left, without repeating the first: MakeBox(0, 0, 2, 1)
// gives (0,0), (0,1), (2,1), (2,0).
ComPtr<IPolygon> MakeBox(double xmin, double ymin, double xmax, double ymax, ISpatialReference* reference) {
  return MakePolygon({{xmin, ymin}, {xmin, ymax}, {xmax, ymax}, {xmax, ymin}}, reference);
}

ComPtr<IWorkspace> MakeWorkspace(const String& path) {
  ComPtr<IWorkspace> workspace;
  Require(host::CreateDatabase(path, workspace.Put()));
  return workspace;
}

ComPtr<IDataset> MakeFeatureDataset(IWorkspace* workspace, const String& name, ISpatialReference* reference) {
  ComPtr<IDataset> dataset;
  Require(host::CreateFeatureDataset(workspace, name, reference, dataset.Put()));
  return dataset;
}

ComPtr<ITable> MakeTable(IWorkspace* workspace, TableSpec spec, const RowList& rows) {
  ComPtr<ITable> table;
  // Without a workspace a new one is made as a temporary, which lets go of it when this statement
  // ends; from then on the table has to keep it alive.
  Require(host::CreateTable(workspace ? workspace : MakeWorkspace().Get(), std::move(spec), table.Put()));
  // One cursor serves all the rows, whereas AddRow opens a new one for each call.
  const auto cursor = Get(table, &ITable::Insert, VARIANT_TRUE);
  for (const RowValues& values : rows) Insert(table, cursor, values, nullptr);
  return table;
}

ComPtr<ITable> MakeTable(const String& name, std::vector<FieldSpec> fields, const RowList& rows) {
  return MakeTable(nullptr, {name, std::move(fields)}, rows);
}

// The shape is expected as the first value of a row. The first row that has an object there
// supplies the geometry type and spatial reference that the spec leaves open.
ComPtr<IFeatureClass> MakeFeatureClass(IWorkspace* workspace, TableSpec spec, const RowList& rows) {
  ComPtr<IGeometry> first;
  for (const RowValues& values : rows) {
    if (!first && !values.empty() && values.front().vt == VT_UNKNOWN) first = As<IGeometry>(values.front().punkVal);
  }
  if (spec.shape_type == quorGeometryType::Null) {
    // With no shape in the rows to go by, the class holds points.
    spec.shape_type = first ? Get(first, &IGeometry::get_GeometryType) : quorGeometryType::Point;
  }
  if (!spec.spatial_reference) spec.spatial_reference = Get(first, &IGeometry::get_SpatialReference);
  return As<IFeatureClass>(MakeTable(workspace, std::move(spec), rows));
}

ComPtr<IFeatureClass> MakeFeatureClass(const String& name, std::vector<FieldSpec> fields, const RowList& rows) {
  return MakeFeatureClass(nullptr, {name, std::move(fields)}, rows);
}

ObjectID AddRow(IUnknown* table, const RowValues& values, const Literal& id) {
  const auto target = Required<ITable>(table);
  return Insert(target, Get(target, &ITable::Insert, VARIANT_FALSE), values, id);
}

// The host makes the field object: a throwaway table with this one field is created, and its field
// is added to the target. It is taken from index 1 because the id is at 0.
void AddField(IUnknown* table, const FieldSpec& field) {
  const auto fields = Get(MakeTable(L"pattern", {field}), &IClass::get_Fields);
  Require(Required<IClass>(table)->AddField(Get(fields, &IFields::get_Field, 1)));
}

ComPtr<IFeatureClass> MakeShapefile(const String& path, const std::vector<FieldSpec>& fields, const RowList& rows) {
  WriteShapefile(path, fields, rows);
  return OpenShapefile(path);
}

ComPtr<IFeatureClass> OpenShapefile(const String& path) {
  ComPtr<IFeatureClass> opened;
  Require(host::OpenShapefile(path, opened.Put()));
  return opened;
}

ComPtr<IQueryFilter> Where(const String& clause) {
  const auto filter = Create<IQueryFilter>(CLSID_QueryFilter);
  Require(filter->put_WhereClause(BString{clause}));
  return filter;
}

ComPtr<ISpatialQueryFilter> Meeting(IGeometry* area, quorSpatialRelation relation) {
  const auto filter = Create<ISpatialQueryFilter>(CLSID_SpatialQueryFilter);
  Require(filter->putref_Geometry(area));
  Require(filter->put_SpatialRelation(relation));
  return filter;
}

ComPtr<IFeature> FeatureOf(IUnknown* table, ObjectID id) {
  ComPtr<IRow> row;
  Require(Required<ITable>(table)->GetRow(id, row.Put()));
  // A row of a plain table, which has no shape, fails here with E_NOINTERFACE.
  return Required<IFeature>(row);
}

Variant ValueOf(IUnknown* row, const String& field) {
  const auto source = Required<IRow>(row);
  Variant value;
  Require(source->get_Value(Get(Get(source, &IRow::get_Fields), &IFields::FindField, BString{field}), value.Put()));
  return value;
}

ComPtr<ISelectionSet> SelectionOf(IUnknown* table, const std::vector<ObjectID>& ids) {
  ComPtr<ISelectionSet> selection;
  // Starts from an empty selection, so that it ends up with the given ids and no others.
  Require(Required<ITable>(table)->Select(nullptr, quorSelectionType::IdSet, quorSelectionOption::Empty, nullptr,
                                          selection.Put()));
  Require(selection->AddIds(std::ssize(ids), ids.data()));
  return selection;
}

// Accepts a selection set, an open cursor or a table, tried in that order. The filter counts for a
// table alone; the other two are read as they stand, and a cursor is used up from its current
// position.
std::vector<ObjectID> IdsOf(IUnknown* source, IQueryFilter* filter) {
  std::vector<ObjectID> ids;
  if (const auto selection = As<ISelectionSet>(source)) {
    const auto enumerator = Get(selection, &ISelectionSet::EnumerateIds);
    for (ObjectID id = 0; enumerator->Next(&id) == S_OK;) ids.push_back(id);
    return ids;
  }
  auto cursor = As<ICursor>(source);
  if (!cursor) Require(Required<ITable>(source)->Search(filter, VARIANT_TRUE, cursor.Put()));
  // Declared outside the loop because a failing NextRow ends it just as the last row does; the
  // check afterwards keeps a broken read from passing as a short list.
  HRESULT result = S_OK;
  for (ComPtr<IRow> row; (result = cursor->NextRow(row.Put())) == S_OK;) ids.push_back(Get(row, &IRow::get_ObjectID));
  Require(result);
  return ids;
}

ComPtr<IName> NameOf(IUnknown* dataset) {
  return Required<IName>(Get(As<IDataset>(dataset), &IDataset::get_NameObject));
}

ComPtr<IName> MakeFileName(const String& path) {
  const auto name = Create<IFileName>(CLSID_FileName);
  Require(name->put_Path(BString{path}));
  return As<IName>(name);
}

// Names the relationship after both datasets, so towns and owners give towns_owners. The two
// labels are crossed: the destination's name comes first, then the origin's. The cardinality is
// one to one whatever the data holds.
ComPtr<IRelationshipClass> MakeRelationship(IUnknown* origin, const String& origin_key, IUnknown* destination,
                                            const String& destination_key) {
  const String origin_name = Get(As<IDataset>(origin), &IDataset::get_Name);
  const String destination_name = Get(As<IDataset>(destination), &IDataset::get_Name);
  ComPtr<IRelationshipClass> relationship;
  Require(Create<IMemoryRelationshipClassFactory>(CLSID_MemoryRelationshipClassFactory)
              ->Open(BString{origin_name + L'_' + destination_name}, As<IAliasedClass>(origin), BString{origin_key},
                     As<IAliasedClass>(destination), BString{destination_key}, BString{destination_name},
                     BString{origin_name}, quorCardinality::OneToOne, relationship.Put()));
  return relationship;
}

// Joins all fields. Outer sets the last flag to true, and any other option sets it to false.
ComPtr<ITable> MakeJoin(IRelationshipClass* relationship, quorJoinOption option) {
  ComPtr<IJoinedTable> joined;
  Require(Create<IJoinedTableFactory>(CLSID_JoinedTableFactory)
              ->Open(relationship, VARIANT_TRUE, nullptr, nullptr, BString{L"*"}, VARIANT_FALSE,
                     ToVariantBool(option == quorJoinOption::Outer), joined.Put()));
  return As<ITable>(joined);
}

}  // namespace quor::test
