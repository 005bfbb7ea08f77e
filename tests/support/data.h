// One-line builders for small tables, feature classes and shapefiles. They throw when the host refuses.
//
//     const auto towns = MakeFeatureClass(L"towns", {{L"NAME"}, {L"POP", quorFieldType::Integer}},
//                                         {{MakePoint(1, 2), L"Ash", 120}, {MakePoint(3, 4), L"Elm", nullptr}});
#pragma once

#include <vector>

#include "host/data/data.h"
#include "host/geometry/makers.h"
#include "plotra/host/relationship.h"
#include "qvcore/object.h"
#include "qvcore/property.h"
#include "tests/support/temp_folder.h"

namespace quor::test {

using host::AddPart;
using host::CodedDomain;
using host::FieldSpec;
using host::Literal;
using host::MakeEnvelope;
using host::MakeMultipoint;
using host::MakePoint;
using host::MakePolygon;
using host::MakePolyline;
using host::MakeSpatialReference;
using host::RangeDomain;
using host::TableSpec;

/// The values of a row in field order, without the object ID: a feature's geometry comes first. Those left off the end
/// are null.
using RowValues = std::vector<Literal>;
using RowList = std::vector<RowValues>;

/// Where Debian's libmagics++-data keeps its shapefiles, such as "10m/ne_10m_land.shp".
inline const String kSampleData = L"/usr/share/magics/";

/// An upright rectangle as a polygon.
ComPtr<IPolygon> MakeBox(double xmin, double ymin, double xmax, double ymax, ISpatialReference* reference = nullptr);

/// A database: a file, or without a path one in memory.
ComPtr<IWorkspace> MakeWorkspace(const String& path = {});
ComPtr<IDataset> MakeFeatureDataset(IWorkspace* workspace, const String& name, ISpatialReference* reference = nullptr);

/// Its fields are OBJECTID, from 1, and those of `spec`. A null workspace stands for a new one in memory.
ComPtr<ITable> MakeTable(IWorkspace* workspace, TableSpec spec, const RowList& rows = {});
ComPtr<ITable> MakeTable(const String& name, std::vector<FieldSpec> fields, const RowList& rows = {});

/// As MakeTable, with Shape as the second field. Where `spec` has no shape type or spatial reference it takes the first
/// geometry's; without one, the class holds points.
ComPtr<IFeatureClass> MakeFeatureClass(IWorkspace* workspace, TableSpec spec, const RowList& rows = {});
ComPtr<IFeatureClass> MakeFeatureClass(const String& name, std::vector<FieldSpec> fields, const RowList& rows = {});

/// Inserts a row, under `id` when that is given, and answers its ID.
ObjectID AddRow(IUnknown* table, const RowValues& values, const Literal& id = nullptr);
/// Appends a field to a table of a database.
void AddField(IUnknown* table, const FieldSpec& field);

/// Writes `path`, a .shp file, with its .shx, its .dbf and, when the first geometry has a spatial reference, its .prj.
void WriteShapefile(const String& path, const std::vector<FieldSpec>& fields, const RowList& rows);
/// Writes the .sbn file of that shapefile.
void WriteBinIndex(const String& path);
/// Writes and opens a shapefile. Its fields are FID, from 0, Shape, and `fields`.
ComPtr<IFeatureClass> MakeShapefile(const String& path, const std::vector<FieldSpec>& fields, const RowList& rows);
ComPtr<IFeatureClass> OpenShapefile(const String& path);

ComPtr<IQueryFilter> Where(const String& clause);
ComPtr<ISpatialQueryFilter> Meeting(IGeometry* area, quorSpatialRelation relation = quorSpatialRelation::Intersects);

ComPtr<IFeature> FeatureOf(IUnknown* table, ObjectID id);
/// The value of a field of a row, by the field's name.
Variant ValueOf(IUnknown* row, const String& field);
ComPtr<ISelectionSet> SelectionOf(IUnknown* table, const std::vector<ObjectID>& ids);
/// The IDs of a selection set, or of the rows that a cursor has left, or of the rows of a table that pass `filter`.
std::vector<ObjectID> IdsOf(IUnknown* source, IQueryFilter* filter = nullptr);

ComPtr<IName> NameOf(IUnknown* dataset);
ComPtr<IName> MakeFileName(const String& path);

/// A memory relationship class, called "origin_destination" after the two tables.
ComPtr<IRelationshipClass> MakeRelationship(IUnknown* origin, const String& origin_key, IUnknown* destination,
                                            const String& destination_key);
/// The origin of `relationship` joined with its destination.
ComPtr<ITable> MakeJoin(IRelationshipClass* relationship, quorJoinOption option = quorJoinOption::Outer);

/// A set of two IDs that cannot be listed, so that it cannot be carried over to another class.
class SealedSet final : public Object<SealedSet, ISelectionSet> {
 public:
  HRESULT get_Count(LONGLONG* count) override { return Answer(count, LONGLONG{2}); }
  HRESULT EnumerateIds(IEnumIDs**) override { return E_NOTIMPL; }

  HRESULT get_Target(ITable**) override { return E_NOTIMPL; }
  HRESULT Add(ObjectID) override { return E_NOTIMPL; }
  HRESULT AddIds(LONGLONG, const ObjectID*) override { return E_NOTIMPL; }
  HRESULT Combine(ISelectionSet*, quorSetOperation, ISelectionSet**) override { return E_NOTIMPL; }
  HRESULT Search(IQueryFilter*, VARIANT_BOOL, ICursor**) override { return E_NOTIMPL; }
  HRESULT Select(IQueryFilter*, quorSelectionType, quorSelectionOption, IWorkspace*, ISelectionSet**) override {
    return E_NOTIMPL;
  }
  HRESULT RemoveIds(LONGLONG, const ObjectID*) override { return E_NOTIMPL; }
};

}  // namespace quor::test
