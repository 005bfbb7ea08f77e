// What a decorated line is made of.
#pragma once

#include <vector>

#include "host/symbols/symbol.h"

namespace quor::host {

/// How a line reaches its markers. They stand `offset` map units to the left of `path`.
struct COM_INTERFACE(IDecorator, IUnknown, "3F6C1B52-8E0D-4A77-B1C9-5D24E7A90F38") {
  virtual HRESULT Paint(const Canvas& canvas, Points path, double offset) = 0;
  /// See Canvas::AddBounds.
  virtual HRESULT AddBounds(const Canvas& canvas, Points path, double offset, IPolygon* scratch,
                            WKSEnvelope& bounds) = 0;
};

// A dash pattern whose marks and gaps are multiples of one interval. With an interval of 2, a mark
// of 3 and a gap of 1 come out 6 and 2 long. The pattern only holds numbers; DecoratedLineSymbol
// turns them into a pen.
class LineTemplate final : public Object<LineTemplate, ILineTemplate, QVClone> {
 public:
  static constexpr const CLSID& kClassID = CLSID_LineTemplate;
  static constexpr const wchar_t* kClassName = L"LineTemplate";

  HRESULT get_PatternElementCount(LONG* count) override { return Answer(count, pattern_.size()); }
  HRESULT GetPatternElement(LONG index, double* mark, double* gap) override;
  HRESULT AddPatternElement(double mark, double gap) override;
  HRESULT get_Interval(double* interval) override { return Answer(interval, interval_); }
  HRESULT put_Interval(double interval) override { return Store(interval_, interval); }

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  struct Dash {
    double mark = 0;
    double gap = 0;
  };

  std::vector<Dash> pattern_;
  // At zero, as here at the start, the pattern has no effect and the line is stroked solid.
  double interval_ = 0;
};

// One marker at one place on a path. Hosts set it up through IDecorationElement, while lines draw
// it through IDecorator. Drawing and measuring change spot_ and the marker's angle for a moment,
// so two threads must not use one element, or elements that share a marker, at the same time.
class DecorationElement final : public Object<DecorationElement, IDecorationElement, IDecorator, QVClone> {
 public:
  static constexpr const CLSID& kClassID = CLSID_DecorationElement;
  static constexpr const wchar_t* kClassName = L"DecorationElement";

  // A share of the path's length: 0 is the start and 1 the end, or the other way round after
  // put_OptionC.
  HRESULT put_ValueA(double position) override { return Store(position_, position); }
  HRESULT putref_MarkerSymbol(IMarkerSymbol* marker) override { return Store(marker_, marker); }
  // When off, the marker keeps its own angle and ignores both the line's direction and the map's
  // rotation.
  HRESULT put_OptionA(VARIANT_BOOL follows_line) override { return Store(follows_line_, follows_line); }
  // Adds half a turn, so a marker that points along the line points back instead. It works with
  // put_OptionA off as well.
  HRESULT put_OptionB(VARIANT_BOOL flipped) override { return Store(flipped_, flipped); }
  HRESULT put_OptionC(VARIANT_BOOL from_end) override { return Store(from_end_, from_end); }

  HRESULT Paint(const Canvas& canvas, Points path, double offset) override;
  HRESULT AddBounds(const Canvas& canvas, Points path, double offset, IPolygon* scratch, WKSEnvelope& bounds) override;

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  /// Runs `action` while `spot_` is at the marker's place and the marker is turned as it stands there.
  template <class Action>
  HRESULT AtPlace(const Canvas& canvas, Points path, double offset, Action action);

  // While this is null, painting and measuring succeed without doing anything.
  ComPtr<IMarkerSymbol> marker_;
  double position_ = 0;
  bool follows_line_ = true;
  bool flipped_ = false;
  bool from_end_ = false;
  // Working storage for AtPlace, not part of the saved state. It holds whatever place was used
  // last.
  ComPtr<IPoint> spot_;
};

// A list of elements that acts as a single IDecorator, so a line needs just one call for each part
// of its shape. Later elements are painted over earlier ones.
class LineDecoration final : public Object<LineDecoration, ILineDecoration, IDecorator, QVClone> {
 public:
  static constexpr const CLSID& kClassID = CLSID_LineDecoration;
  static constexpr const wchar_t* kClassName = L"LineDecoration";

  HRESULT AddElement(IDecorationElement* element) override;

  HRESULT Paint(const Canvas& canvas, Points path, double offset) override;
  HRESULT AddBounds(const Canvas& canvas, Points path, double offset, IPolygon* scratch, WKSEnvelope& bounds) override;

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  // AddElement is the one way in, also for Load, so no entry is null.
  std::vector<ComPtr<IDecorator>> elements_;
};

}  // namespace quor::host
