/*
 * Keeps dash patterns and places markers along a line. A LineDecoration hands each path to its
 * elements in the order they were added, and stops at the first failure. Each DecorationElement
 * works out one place on the path, moves its point there, turns its marker and then paints or
 * measures it. Both actions run through AtPlace, so the measured bounds match the painted marker.
 */
#include "host/symbols/line_decoration.h"

namespace quor::host {
namespace {

constexpr double kHalfTurn = 180;

}  // namespace

HRESULT LineTemplate::GetPatternElement(LONG index, double* mark, double* gap) {
  RETURN_IF_NULL(mark, gap);
  // Checked before either output is written, so a bad index leaves both untouched.
  if (!HasIndex(pattern_, index)) return E_INVALIDARG;
  *mark = pattern_[index].mark;
  *gap = pattern_[index].gap;
  return S_OK;
}

HRESULT LineTemplate::AddPatternElement(double mark, double gap) try {
  pattern_.push_back({mark, gap});
  return S_OK;
}
CATCH_RETURN()

HRESULT LineTemplate::Load(IStream* stream) try {
  StreamReader in{stream, kSymbolStreamVersions};
  // Loading replaces the pattern; without this, the dashes read would be added to the old ones.
  pattern_.clear();
  in.Double(interval_).List([&] {
    Dash& dash = pattern_.emplace_back();
    in.Double(dash.mark).Double(dash.gap);
  });
  return in.Result();
}
CATCH_RETURN()

HRESULT LineTemplate::Save(IStream* stream, BOOL clear_dirty) {
  StreamWriter out{stream, kSymbolStreamVersions, clear_dirty};
  // The count goes ahead of the dashes because Load reads them back as a list.
  out.Double(interval_).Count(pattern_.size());
  for (const Dash& dash : pattern_) out.Double(dash.mark).Double(dash.gap);
  return out.Result();
}

template <class Action>
HRESULT DecorationElement::AtPlace(const Canvas& canvas, Points path, double offset, Action action) {
  if (!marker_) return S_OK;
  // The point is made on first use and then reused for each later place.
  if (!spot_) RETURN_IF_FAILED(QvCreateInstance(CLSID_Point, spot_));
  // position_ is a share of the length. On a path 200 long, 0.25 lies at 50 from the start; with
  // from_end_ set it becomes 0.75 and lies at 150.
  const Pose place = PoseAlong(path, LengthOf(path) * (from_end_ ? 1 - position_ : position_));
  const WKSPoint spot = place.Moved(0, offset);
  spot_->PutCoords(spot.x, spot.y);

  const double own_angle = Get(marker_, &IMarkerSymbol::get_Angle);
  // The path's angle is in map axes, so the map's rotation is added to get the angle on the page.
  // A marker with an angle of 5, on a line at 90 with the map turned by 10, ends at 105, or at 285
  // when flipped.
  const double line_angle = follows_line_ ? place.radians / kRadiansPerDegree + canvas.RotationDegrees() : 0;
  marker_->put_Angle(own_angle + line_angle + (flipped_ ? kHalfTurn : 0));
  // Puts the angle back on every way out, also when the action fails. Otherwise the turns would
  // add up: an angle of 30 on a line at 45 would start the next call from 75.
  const ScopeExit turn_back{[&] { marker_->put_Angle(own_angle); }};
  return action();
}

HRESULT DecorationElement::Paint(const Canvas& canvas, Points path, double offset) {
  return AtPlace(canvas, path, offset, [&] { return canvas.Paint(marker_, spot_); });
}

HRESULT DecorationElement::AddBounds(const Canvas& canvas, Points path, double offset, IPolygon* scratch,
                                     WKSEnvelope& bounds) {
  return AtPlace(canvas, path, offset, [&] { return canvas.AddBounds(marker_, spot_, scratch, bounds); });
}

HRESULT DecorationElement::Load(IStream* stream) {
  StreamReader in{stream, kSymbolStreamVersions};
  return in.Double(position_).Bool(follows_line_).Bool(flipped_).Bool(from_end_).Object(marker_).Result();
}

HRESULT DecorationElement::Save(IStream* stream, BOOL clear_dirty) {
  StreamWriter out{stream, kSymbolStreamVersions, clear_dirty};
  return out.Double(position_).Bool(follows_line_).Bool(flipped_).Bool(from_end_).Object(marker_).Result();
}

HRESULT LineDecoration::AddElement(IDecorationElement* element) try {
  RETURN_IF_NULL(element);
  const auto decorator = As<IDecorator>(element);
  // Elements are drawn through IDecorator, so one that lacks it is refused here and not skipped
  // later.
  if (!decorator) return E_INVALIDARG;
  elements_.push_back(decorator);
  return S_OK;
}
CATCH_RETURN()

HRESULT LineDecoration::Paint(const Canvas& canvas, Points path, double offset) {
  for (const auto& element : elements_) RETURN_IF_FAILED(element->Paint(canvas, path, offset));
  return S_OK;
}

HRESULT LineDecoration::AddBounds(const Canvas& canvas, Points path, double offset, IPolygon* scratch,
                                  WKSEnvelope& bounds) {
  for (const auto& element : elements_) RETURN_IF_FAILED(element->AddBounds(canvas, path, offset, scratch, bounds));
  return S_OK;
}

HRESULT LineDecoration::Load(IStream* stream) {
  StreamReader in{stream, kSymbolStreamVersions};
  elements_.clear();
  in.List([&] {
    ComPtr<IDecorationElement> element;
    // Going through AddElement applies the same check as for a host's elements. A null in the
    // stream makes the load fail.
    in.Object(element).Then([&] { return element ? AddElement(element) : E_FAIL; });
  });
  return in.Result();
}

HRESULT LineDecoration::Save(IStream* stream, BOOL clear_dirty) {
  StreamWriter out{stream, kSymbolStreamVersions, clear_dirty};
  out.Count(elements_.size());
  for (const auto& element : elements_) out.Object(element);
  return out.Result();
}

}  // namespace quor::host
