/*
 * Treats a list of geometries as one geometry by doing to the members what is asked of the bag.
 * Members are brought to the bag's spatial reference: AddGeometry projects a newcomer into it, and
 * Project and putref_SpatialReference pass a new one on. A bag may hold bags, and IsOrHolds keeps
 * it from being added inside itself.
 */
#include "host/geometry/bag.h"

#include "host/geometry/relations.h"

namespace quor::host {
namespace {

constexpr SHORT kStreamVersions[] = {1};

bool IsOrHolds(IGeometry* geometry, IGeometry* wanted) {
  if (SameObject(geometry, wanted)) return true;
  // Bags alone are searched; another kind of collection counts as a leaf.
  if (!Is<IGeometryBag>(geometry)) return false;
  const auto members = As<IGeometryCollection>(geometry);
  for (LONG i = 0; i < Get(members, &IGeometryCollection::get_GeometryCount); ++i) {
    if (IsOrHolds(Get(members, &IGeometryCollection::get_Geometry, i), wanted)) return true;
  }
  return false;
}

}  // namespace

HRESULT GeometryBag::putref_SpatialReference(ISpatialReference* reference) {
  reference_ = reference;
  return ForEachMember(&IGeometry::putref_SpatialReference, reference);
}

// Judged by the shapes found inside, not by members_.size().
HRESULT GeometryBag::get_IsEmpty(VARIANT_BOOL* empty) try { return Answer(empty, Shapes{this}.Count() == 0); }
CATCH_RETURN()

HRESULT GeometryBag::SetEmpty() {
  members_.clear();
  return S_OK;
}

HRESULT GeometryBag::Project(ISpatialReference* reference) {
  // A null reference leaves the bag's own in place but still goes to the members.
  if (reference) reference_ = reference;
  return ForEachMember(&IGeometry::Project, reference);
}

HRESULT GeometryBag::QueryBounds(WKSEnvelope* bounds) {
  WKSEnvelope all;
  for (const ComPtr<IGeometry>& member : members_) all.Union(BoundsIn(member, reference_));
  return Answer(bounds, all);
}

HRESULT GeometryBag::get_Geometry(LONG index, IGeometry** geometry) {
  return HasIndex(members_, index) ? Answer(geometry, members_[static_cast<size_t>(index)]) : E_INVALIDARG;
}

HRESULT GeometryBag::AddGeometry(IGeometry* geometry, const VARIANT* before, const VARIANT* after) try {
  RETURN_IF_NULL(geometry);
  const std::optional<LONG> place = InsertionPlace(static_cast<LONG>(members_.size()), before, after);
  if (!place || IsOrHolds(geometry, this)) return E_INVALIDARG;
  // Projects the caller's object itself, so the checks come first and leave a refused geometry
  // unchanged.
  RETURN_IF_FAILED(geometry->Project(reference_));
  members_.emplace(members_.begin() + *place, geometry);
  return S_OK;
}
CATCH_RETURN()

HRESULT GeometryBag::Clone(IClone** clone) try {
  const auto copy = Make<GeometryBag>();
  copy->reference_ = reference_;
  for (const ComPtr<IGeometry>& member : members_) {
    // Members are cloned, not shared, so a change to the copy spares the original.
    RETURN_IF_FAILED(CloneAsInterface(member, copy->members_.emplace_back().Put()));
  }
  return Answer(clone, copy);
}
CATCH_RETURN()

HRESULT GeometryBag::Save(IStream* stream, BOOL clear_dirty) {
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  out.Object(reference_).Count(members_.size());
  for (const ComPtr<IGeometry>& member : members_) out.Object(member);
  return out.Result();
}

HRESULT GeometryBag::Load(IStream* stream) try {
  // Read into a local list first, so that a failed load keeps the old members.
  std::vector<ComPtr<IGeometry>> members;
  StreamReader in{stream, kStreamVersions};
  in.Object(reference_).List([&] {
    in.Object(members.emplace_back());
    in.Check(members.back() ? S_OK : E_FAIL);
  });
  if (in.Ok()) members_ = std::move(members);
  return in.Result();
}
CATCH_RETURN()

Points GeometryBag::ListedPoints() {
  // Emptied first, or repeated calls would pile up points.
  listed_points_.clear();
  for (const WKSShape& shape : Shapes{this}) {
    listed_points_.insert(listed_points_.end(), shape.points, shape.points + shape.point_count);
  }
  return listed_points_;
}

}  // namespace quor::host
