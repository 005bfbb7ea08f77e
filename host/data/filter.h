/*
 * Keeps the settings of a query in one FilterState and serves them through COM properties; it
 * stores and returns them but runs no query. One Filter class stands for the plain, spatial and
 * time filters, and state_.kind decides which interfaces and which class ID it shows. NewFilter
 * gives each kind a class of its own with a fixed class ID and a default constructor that sets the
 * kind.
 */
#pragma once

#include "host/data/value_object.h"
#include "plotra/host/geometry.h"
#include "plotra/host/query.h"
#include "plotra/host/spatial_reference.h"
#include "plotra/host/system.h"

namespace quor::host::data {

/// Each kind answers the interfaces of the one before it, and one more.
enum class FilterKind { Plain, Spatial, Time };

struct FilterState {
  bool operator==(const FilterState&) const = default;

  // Compared with < in FindInterface, so the order of the enumerators matters: a Time filter also
  // answers as a Spatial one.
  FilterKind kind = FilterKind::Plain;
  // A new filter asks for all fields, so AddField changes nothing until put_FieldList has set a
  // narrower list.
  String fields = L"*";
  String where{};
  // Set together with projection by putref_FieldSpatialReference; one field at a time has a
  // projection, and a second call replaces the pair.
  String projected_field{};
  ComPtr<ISpatialReference> projection{};
  double resolution = 0;
  LONG search_option = 0;
  quorSpatialRelation relation = quorSpatialRelation::Intersects;
  ComPtr<IGeometry> geometry{};
  String geometry_field{};
  ComPtr<ITimeValue> time{};
  ComPtr<IUnknown> time_reference{};
};

/// A clone shares the geometry and the time of its original, which neither of them changes.
class Filter : public Object<Filter, ISpatialQueryFilter, IQueryFilterTime, IQueryFilterResolution,
                             ValueObject<Filter, FilterState>> {
 public:
  explicit Filter(const FilterState& state) { state_ = state; }

  HRESULT GetClassID(CLSID* class_id) override;

  HRESULT get_FieldList(BSTR* fields) override { return Answer(fields, state_.fields); }
  HRESULT put_FieldList(BSTR fields) override { return Store(state_.fields, fields); }
  HRESULT AddField(BSTR name) override;
  HRESULT get_WhereClause(BSTR* clause) override { return Answer(clause, state_.where); }
  HRESULT put_WhereClause(BSTR clause) override { return Store(state_.where, clause); }
  HRESULT get_FieldSpatialReference(BSTR field, ISpatialReference** reference) override;
  HRESULT putref_FieldSpatialReference(BSTR field, ISpatialReference* reference) override;

  HRESULT get_SearchOption(LONG* option) override { return Answer(option, state_.search_option); }
  HRESULT put_SearchOption(LONG option) override { return Store(state_.search_option, option); }
  HRESULT get_SpatialRelation(quorSpatialRelation* relation) override { return Answer(relation, state_.relation); }
  HRESULT put_SpatialRelation(quorSpatialRelation relation) override { return Store(state_.relation, relation); }
  HRESULT get_Geometry(IGeometry** geometry) override { return Answer(geometry, state_.geometry); }
  HRESULT putref_Geometry(IGeometry* geometry) override { return Store(state_.geometry, geometry); }
  HRESULT get_GeometryField(BSTR* name) override { return Answer(name, state_.geometry_field); }
  HRESULT put_GeometryField(BSTR name) override { return Store(state_.geometry_field, name); }

  HRESULT get_TimeValue(ITimeValue** time) override { return Answer(time, state_.time); }
  HRESULT putref_TimeValue(ITimeValue* time) override { return Store(state_.time, time); }
  HRESULT get_TimeReference(IUnknown** reference) override { return Answer(reference, state_.time_reference); }
  HRESULT putref_TimeReference(IUnknown* reference) override { return Store(state_.time_reference, reference); }

  // FindInterface denies this interface to no kind, so plain filters have a resolution too.
  HRESULT get_Resolution(double* resolution) override { return Answer(resolution, state_.resolution); }
  HRESULT put_Resolution(double resolution) override { return Store(state_.resolution, resolution); }

 private:
  IUnknown* FindInterface(REFIID iid) override;
};

// Returns a reference to the ID constant, so that kClassID can be bound to it at compile time.
constexpr const CLSID& ClassOf(FilterKind kind) {
  if (kind == FilterKind::Plain) return CLSID_QueryFilter;
  return kind == FilterKind::Spatial ? CLSID_SpatialQueryFilter : CLSID_TimeQueryFilter;
}

template <FilterKind kKind>
struct NewFilter final : Filter {
  static constexpr const CLSID& kClassID = ClassOf(kKind);

  // The kind goes into the state too, because GetClassID and FindInterface read it there; the
  // other settings keep their defaults.
  NewFilter() : Filter({.kind = kKind}) {}
};

}  // namespace quor::host::data
