/*
 * Declares an element made of other elements, which draws, hit-tests, moves and saves them as one
 * unit. The overrides reach the members through members_, the only state that the group adds to
 * Element.
 */
#pragma once

#include <vector>

#include "host/elements/element.h"

namespace quor::host {

class GroupElement final : public Object<GroupElement, Element, IGroupElement> {
 public:
  static constexpr CLSID kClassID = CLSID_GroupElement;

  HRESULT get_Geometry(IGeometry** geometry) override;
  /// Moves and stretches the members until they fill the envelope of `geometry`.
  HRESULT putref_Geometry(IGeometry* geometry) override;
  // Unlike GeometryBounds, asks each member for its bounds on the display; gives E_FAIL when none
  // has any.
  HRESULT QueryBounds(IDisplay* display, IEnvelope* bounds) override;
  HRESULT QueryOutline(IDisplay* display, IPolygon* outline) override;
  HRESULT HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) override;
  HRESULT Draw(IDisplay* display, ITrackCancel* cancel) override;
  HRESULT Activate(IDisplay* display) override;
  HRESULT put_ReferenceScale(double scale) override;

  HRESULT get_ElementCount(LONG* count) override { return Answer(count, members_.size()); }
  HRESULT get_Element(LONG index, IElement** element) override;
  HRESULT AddElement(IElement* element) override;
  HRESULT DeleteElement(IElement* element) override;

 private:
  HRESULT Project(ISpatialReference* reference) override;
  void WriteContent(StreamWriter& out) const override;
  void ReadContent(StreamReader& in) override;

  /// Around the members' bare geometries.
  WKSEnvelope GeometryBounds() const;

  // In drawing order, so later members cover earlier ones; the group shares ownership of them.
  std::vector<ComPtr<IElement>> members_;
};

}  // namespace quor::host
