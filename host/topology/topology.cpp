#include "host/topology/topology.h"

#include <algorithm>

#include "host/data/table.h"
#include "plotra/host/system.h"
#include "qvcore/enumerator.h"
#include "qvcore/error_info.h"

namespace quor::host::topology {
namespace {

using data::CatalogEntry;

struct ErrorKind {
  quorGeometryType type;
  const wchar_t* role;
};

constexpr ErrorKind kErrorKinds[] = {{quorGeometryType::Point, L"point_errors"},
                                     {quorGeometryType::Polyline, L"line_errors"},
                                     {quorGeometryType::Polygon, L"area_errors"}};
constexpr const wchar_t* kDirtyAreas = L"dirty_areas";

/// By the topology's number, which a new name leaves alone.
String OwnClassName(const CatalogEntry& topology, const wchar_t* role) {
  return String::Format(L"plotra_topology_%ld_%s", topology.id, role);
}

HRESULT AddOwnClasses(data::DatabaseWorkspace& workspace, const CatalogEntry& topology) {
  const auto add = [&](const wchar_t* role, quorGeometryType type, std::vector<FieldSpec> fields) {
    ComPtr<data::Dataset> added;
    return workspace.AddTable({.name = OwnClassName(topology, role),
                               .fields = std::move(fields),
                               .shape_type = type,
                               .kind = quorFeatureKind::Auxiliary,
                               .feature_dataset = topology.name},
                              added);
  };
  const FieldSpec is_exception{.name = L"IsException", .type = quorFieldType::Integer, .default_value = LONG{0}};
  for (const ErrorKind& kind : kErrorKinds) RETURN_IF_FAILED(add(kind.role, kind.type, {is_exception}));
  return add(kDirtyAreas, quorGeometryType::Polygon, {});
}

HRESULT ReadDefinition(data::DatabaseWorkspace& workspace, const CatalogEntry& topology, Definition& definition) {
  std::vector<BYTE> bytes;
  RETURN_IF_FAILED(workspace.GetConnection().ReadDefinition(topology.id, bytes));
  Definition read;
  if (SUCCEEDED(read.Decode(bytes)) && read.IsSound()) return Store(definition, read);
  return FailWith(kDataErrorStorage, String::Format(L"The definition of %s is damaged.", topology.name));
}

class DirtyAreaEnumerator final : public Object<DirtyAreaEnumerator, IEnumDirtyArea> {
 public:
  explicit DirtyAreaEnumerator(IFeatureCursor* cursor) : cursor_(cursor) {}

  HRESULT Next(IFeature** area) override { return cursor_->NextFeature(area); }

 private:
  ComPtr<IFeatureCursor> cursor_;
};

}  // namespace

HRESULT Topology::Create(data::DatabaseWorkspace& workspace, const String& container, const String& name,
                         const Definition& definition, ComPtr<data::Dataset>& topology) {
  if (!definition.IsSound()) return E_INVALIDARG;
  std::vector<BYTE> bytes;
  RETURN_IF_FAILED(definition.Encode(bytes));
  return workspace.AddDataset({.name = name, .type = quorDatasetType::Topology, .container = container}, bytes,
                              topology, [&](const CatalogEntry& entry) { return AddOwnClasses(workspace, entry); });
}

HRESULT Topology::FindMembership(data::Workspace& workspace, const CatalogEntry& feature_class,
                                 data::Membership& membership) {
  auto* database = dynamic_cast<data::DatabaseWorkspace*>(&workspace);
  if (!database || feature_class.container.empty()) return S_OK;
  CatalogEntry container;
  RETURN_IF_FAILED(workspace.Find(feature_class.container, container));
  if (container.type == quorDatasetType::Topology) {
    const bool dirty = feature_class.name == OwnClassName(container, kDirtyAreas);
    membership = {.topology_id = container.id, .holds_errors = !dirty, .holds_dirty_areas = dirty};
    return S_OK;
  }

  std::vector<CatalogEntry> neighbours;
  RETURN_IF_FAILED(workspace.ListInside(container.name, neighbours));
  for (const CatalogEntry& entry : neighbours) {
    if (entry.type != quorDatasetType::Topology) continue;
    Definition definition;
    RETURN_IF_FAILED(ReadDefinition(*database, entry, definition));
    if (const MemberSpec* member = definition.FindMember(feature_class.id)) {
      membership = {
          .topology_id = entry.id, .first_integer = member->first_integer, .second_integer = member->second_integer};
    }
  }
  return S_OK;
}

Topology::Topology(data::DatabaseWorkspace& workspace, const CatalogEntry& entry) : workspace_(&workspace) {
  entry_ = entry;
}

HRESULT Topology::Open() {
  RETURN_IF_FAILED(AcquireLock(KeyOf(workspace_->Location(), entry_.id)));
  return Reload();
}

HRESULT Topology::Reload() { return ReadDefinition(*workspace_.Get(), entry_, definition_); }

HRESULT Topology::get_FeatureDataset(IDataset** dataset) try { return workspace_->OpenAs(entry_.container, dataset); }
CATCH_RETURN()

HRESULT Topology::get_SpatialReference(ISpatialReference** reference) {
  RETURN_IF_FAILED(Answer(reference, nullptr));
  ComPtr<IDataset> container;
  RETURN_IF_FAILED(get_FeatureDataset(container.Put()));
  return Answer(reference, Get(As<IGeoDataset>(container), &IGeoDataset::get_SpatialReference));
}

HRESULT Topology::get_Extent(IEnvelope** extent) {
  return AnswerExtent(Get(this, &IGeoDataset::get_SpatialReference), extent);
}

// A class that has been deleted drops out of the topology, and takes its rules along.

HRESULT Topology::ListMembers(std::vector<CatalogEntry>& members) {
  std::vector<CatalogEntry> neighbours;
  RETURN_IF_FAILED(workspace_->ListInside(entry_.container, neighbours));
  for (const MemberSpec& member : definition_.members) {
    const auto found = std::ranges::find(neighbours, member.class_id, &CatalogEntry::id);
    if (found != neighbours.end()) members.push_back(*found);
  }
  return S_OK;
}

HRESULT Topology::get_Rules(IEnumRule** rules) try {
  RETURN_IF_FAILED(Answer(rules, nullptr));
  std::vector<CatalogEntry> members;
  RETURN_IF_FAILED(ListMembers(members));
  const auto exists = [&](const RuleSpec::Side& side) {
    return std::ranges::count(members, side.class_id, &CatalogEntry::id) > 0;
  };
  std::vector<ComPtr<IRule>> copies;
  for (const RuleSpec& rule : definition_.rules) {
    if (exists(rule.origin) && exists(rule.destination)) copies.emplace_back(Make<Rule>(rule));
  }
  return AnswerEnumerator(rules, copies);
}
CATCH_RETURN()

bool Topology::MayTakePart(IFeatureClass* feature_class) {
  data::Table* table = data::Table::From(feature_class);
  if (!table || &table->Home() != &Home() || !EqualsNoCase(table->Entry().container, entry_.container)) return false;
  data::Membership membership{.topology_id = entry_.id};
  return SUCCEEDED(FindMembership(Home(), table->Entry(), membership)) && membership.topology_id == entry_.id;
}

HRESULT Topology::SetDefinition(IEnumFeatureClass* classes, IIntegerList* first_integers, IIntegerList* second_integers,
                                IEnumRule* rules, double cluster_tolerance, double secondary_tolerance) try {
  RETURN_IF_NULL(classes, first_integers, second_integers, rules);
  Definition definition{cluster_tolerance, secondary_tolerance, definition_.keyword};
  for (const auto& feature_class : Drain(classes)) {
    if (!MayTakePart(feature_class)) return E_INVALIDARG;
    const auto index = static_cast<LONG>(definition.members.size());
    MemberSpec& member = definition.members.emplace_back();
    RETURN_IF_FAILED(feature_class->get_ClassID(&member.class_id));
    RETURN_IF_FAILED(first_integers->get_Element(index, &member.first_integer));
    RETURN_IF_FAILED(second_integers->get_Element(index, &member.second_integer));
  }
  for (const auto& rule : Drain(rules)) {
    const auto* own = dynamic_cast<Rule*>(rule.Get());
    if (!own) return E_INVALIDARG;
    definition.rules.push_back(own->Spec());
  }
  if (!definition.IsSound()) return E_INVALIDARG;

  std::vector<BYTE> bytes;
  RETURN_IF_FAILED(definition.Encode(bytes));
  RETURN_IF_FAILED(workspace_->GetConnection().WriteDefinition(entry_.id, bytes));
  return Reload();
}
CATCH_RETURN()

HRESULT Topology::get_ErrorClass(quorGeometryType type, IFeatureClass** feature_class) try {
  RETURN_IF_FAILED(Answer(feature_class, nullptr));
  const auto* kind = std::ranges::find(kErrorKinds, type, &ErrorKind::type);
  if (kind == std::end(kErrorKinds)) return E_INVALIDARG;
  return workspace_->OpenAs(OwnClassName(entry_, kind->role), feature_class);
}
CATCH_RETURN()

HRESULT Topology::HasErrors(quorGeometryType type, VARIANT_BOOL* has_errors) {
  ComPtr<IFeatureClass> errors;
  RETURN_IF_FAILED(get_ErrorClass(type, errors.Put()));
  ComPtr<IFeatureCursor> cursor;
  RETURN_IF_FAILED(errors->Search(nullptr, VARIANT_TRUE, cursor.Put()));
  return Answer(has_errors, Get(cursor, &IFeatureCursor::NextFeature) != nullptr);
}

HRESULT Topology::GetErrorKinds(VARIANT_BOOL* points, VARIANT_BOOL* lines, VARIANT_BOOL* areas) {
  RETURN_IF_FAILED(HasErrors(quorGeometryType::Point, points));
  RETURN_IF_FAILED(HasErrors(quorGeometryType::Polyline, lines));
  return HasErrors(quorGeometryType::Polygon, areas);
}

HRESULT Topology::get_DirtyAreaClass(IFeatureClass** feature_class) try {
  return workspace_->OpenAs(OwnClassName(entry_, kDirtyAreas), feature_class);
}
CATCH_RETURN()

HRESULT Topology::Search(IEnvelope* envelope, quorSpatialRelation relation, IEnumDirtyArea** areas) try {
  RETURN_IF_FAILED(Answer(areas, nullptr));
  ComPtr<IFeatureClass> dirty_areas;
  RETURN_IF_FAILED(get_DirtyAreaClass(dirty_areas.Put()));
  ComPtr<ISpatialQueryFilter> filter;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_SpatialQueryFilter, filter));
  RETURN_IF_FAILED(filter->putref_Geometry(envelope));
  RETURN_IF_FAILED(filter->put_SpatialRelation(relation));
  ComPtr<IFeatureCursor> cursor;
  RETURN_IF_FAILED(dirty_areas->Search(filter, VARIANT_FALSE, cursor.Put()));
  return Answer(areas, Make<DirtyAreaEnumerator>(cursor));
}
CATCH_RETURN()

HRESULT Topology::ClassList::List(std::vector<CatalogEntry>& classes) const {
  std::vector<CatalogEntry> own;
  RETURN_IF_FAILED(topology_.ListMembers(classes));
  RETURN_IF_FAILED(topology_.workspace_->ListInside(topology_.entry_.name, own));
  classes.insert(classes.end(), own.begin(), own.end());
  return S_OK;
}

HRESULT Topology::ClassList::get_Class(LONG index, IFeatureClass** feature_class) try {
  RETURN_IF_FAILED(Answer(feature_class, nullptr));
  std::vector<CatalogEntry> classes;
  RETURN_IF_FAILED(List(classes));
  return HasIndex(classes, index) ? topology_.OpenMember(classes[index], feature_class) : kDataErrorNotFound;
}
CATCH_RETURN()

HRESULT Topology::ClassList::get_ClassCount(LONG* count) try {
  std::vector<CatalogEntry> classes;
  RETURN_IF_FAILED(List(classes));
  return Answer(count, classes.size());
}
CATCH_RETURN()

}  // namespace quor::host::topology
