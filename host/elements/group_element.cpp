/*
 * Makes several elements act as one by passing calls on to the members. A group has no geometry of
 * its own: GeometryBounds derives an envelope from the members, get_Geometry answers it, and
 * putref_Geometry maps the members from it to a new one. Groups may nest, so many of these calls
 * recurse, and AddElement keeps the nesting free of cycles. Calls that change members stop at the
 * first failure and leave earlier members changed.
 */
#include "host/elements/group_element.h"

#include <algorithm>

#include "host/geometry/makers.h"

namespace quor::host {
namespace {

/// Whether `element` is `wanted`, or holds it at any depth.
bool Holds(IElement* element, IElement* wanted) {
  if (SameObject(element, wanted)) return true;
  const auto group = As<IGroupElement>(element);
  // Counts down from a count read once: 3 members are visited as 2, 1, 0.
  for (LONG i = Get(group, &IGroupElement::get_ElementCount); i-- > 0;) {
    if (Holds(Get(group, &IGroupElement::get_Element, i), wanted)) return true;
  }
  return false;
}

// A side without extent can't be stretched, so it keeps factor 1: 30 over 10 gives 3, but 30 over
// 0 gives 1.
double Ratio(double wanted, double present) { return present > 0 ? wanted / present : 1; }

/// Maps the element from one rectangle to another.
HRESULT Stretch(IElement* element, const WKSEnvelope& from, const WKSEnvelope& to) {
  const auto geometry = Get(element, &IElement::get_Geometry);
  const auto transform = As<IShapeTransform>(geometry);
  if (!transform) return S_OK;
  const auto corner = MakePoint(from.xmin, from.ymin);
  // Scaling about the lower left corner of `from` leaves that corner in place, so the move that
  // follows is just the distance between the corners. From 0..10 to 100..130, x = 5 scales by 3 to
  // 15 and moves to 115, the middle of the target.
  RETURN_IF_FAILED(transform->Scale(corner, Ratio(to.Width(), from.Width()), Ratio(to.Height(), from.Height())));
  RETURN_IF_FAILED(transform->Move(to.xmin - from.xmin, to.ymin - from.ymin));
  // A nested group answers a newly made envelope, so its members change only when the envelope is
  // handed back here.
  return element->putref_Geometry(geometry);
}

}  // namespace

HRESULT GroupElement::get_Geometry(IGeometry** geometry) try {
  return Answer(geometry, MakeEnvelope(GeometryBounds(), reference_));
}
CATCH_RETURN()

HRESULT GroupElement::putref_Geometry(IGeometry* geometry) try {
  RETURN_IF_NULL(geometry);
  // Measured once, before the loop, because each stretched member changes what GeometryBounds
  // would answer.
  const WKSEnvelope from = GeometryBounds();
  const WKSEnvelope to = Get(geometry, &IGeometry::QueryBounds);
  if (from.IsEmpty()) return S_OK;
  if (to.IsEmpty()) return E_INVALIDARG;
  for (const auto& member : members_) RETURN_IF_FAILED(Stretch(member, from, to));
  return S_OK;
}
CATCH_RETURN()

HRESULT GroupElement::QueryBounds(IDisplay* display, IEnvelope* bounds) {
  RETURN_IF_NULL(bounds);
  WKSEnvelope all;
  for (const auto& member : members_) {
    // `bounds` serves as scratch space for each member, and a member that can't answer is left out
    // of the union.
    if (SUCCEEDED(member->QueryBounds(display, bounds))) all.Union(Get(bounds, &IEnvelope::QueryWKS));
  }
  return all.IsEmpty() ? E_FAIL : bounds->SetFromWKS(&all);
}

HRESULT GroupElement::QueryOutline(IDisplay* display, IPolygon* outline) {
  RETURN_IF_NULL(outline);
  const auto bounds = Create<IEnvelope>(CLSID_Envelope);
  RETURN_IF_FAILED(QueryBounds(display, bounds));
  return outline->SetRectangle(bounds);
}

HRESULT GroupElement::HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) {
  const auto is_hit = [&](IElement* member) { return Get(member, &IElement::HitTest, x, y, tolerance) != 0; };
  return Answer(hit, std::ranges::any_of(members_, is_hit));
}

HRESULT GroupElement::Draw(IDisplay* display, ITrackCancel* cancel) {
  RETURN_IF_NULL(display);
  for (const auto& member : members_) {
    RETURN_IF_FAILED(member->Draw(display, cancel));
    // Asked after each member; a cancelled drawing still returns S_OK.
    if (cancel && cancel->Continue(nullptr) != S_OK) break;
  }
  return S_OK;
}

HRESULT GroupElement::Activate(IDisplay* display) {
  // A null display means deactivation.
  for (const auto& member : members_) RETURN_IF_FAILED(display ? member->Activate(display) : member->Deactivate());
  return Element::Activate(display);
}

HRESULT GroupElement::put_ReferenceScale(double scale) {
  for (const auto& member : members_) {
    if (const auto scaled = As<IElementReferenceScale>(member)) RETURN_IF_FAILED(scaled->put_ReferenceScale(scale));
  }
  return Element::put_ReferenceScale(scale);
}

HRESULT GroupElement::get_Element(LONG index, IElement** element) {
  return HasIndex(members_, index) ? Answer(element, members_[index]) : E_INVALIDARG;
}

HRESULT GroupElement::AddElement(IElement* element) try {
  RETURN_IF_NULL(element);
  // If A holds B, adding A to B would make the recursive calls endless; Holds(A, B) finds B, and A
  // is refused.
  if (Holds(element, this)) return E_INVALIDARG;
  members_.emplace_back(element);
  return S_OK;
}
CATCH_RETURN()

HRESULT GroupElement::DeleteElement(IElement* element) {
  const auto found = std::ranges::find_if(members_, [&](IElement* member) { return SameObject(member, element); });
  if (found == members_.end()) return E_INVALIDARG;
  members_.erase(found);
  return S_OK;
}

HRESULT GroupElement::Project(ISpatialReference* reference) {
  for (const auto& member : members_) {
    const auto located = As<IElementSpatialReference>(member);
    if (located) RETURN_IF_FAILED(located->putref_SpatialReference(reference));
  }
  return S_OK;
}

void GroupElement::WriteContent(StreamWriter& out) const {
  out.Count(members_.size());
  for (const auto& member : members_) out.Object(member);
}

void GroupElement::ReadContent(StreamReader& in) {
  members_.clear();
  in.List([&] {
    ComPtr<IElement> member;
    in.Object(member).Then([&] { return member ? AddElement(member) : E_FAIL; });
  });
}

WKSEnvelope GroupElement::GeometryBounds() const {
  WKSEnvelope all;
  for (const auto& member : members_) all.Union(Get(Get(member, &IElement::get_Geometry), &IGeometry::QueryBounds));
  return all;
}

}  // namespace quor::host
