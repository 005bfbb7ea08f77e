// Displays that tell what a layer did to them, and all that a test needs to draw.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "host/display/cancel_tracker.h"
#include "host/display/export_options.h"
#include "host/display/image_display.h"
#include "host/display/metafile_display.h"
#include "host/display/transparency_filter.h"
#include "host/symbols/makers.h"
#include "qvcore/clone.h"

namespace quor::test {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

/// One call that a display received, with copies of what it concerned at that moment.
struct DisplayCall {
  enum class Kind {
    SetSymbol,
    SetFilter,
    PushFilter,
    PopFilter,
    ReportPoints,
    // These draw.
    Point,
    Multipoint,
    Polyline,
    Polygon,
    Multipatch,
    Text,
  };
  static constexpr LONG kNoFilter = -1;

  Kind kind;
  ComPtr<ISymbol> symbol;  ///< The one in force.
  ComPtr<IGeometry> shape;
  String text;
  /// Of the filter that a PushFilter pushes; otherwise of the one last installed.
  LONG alpha = kNoFilter;
  LONG reported_points = 0;
  double reference_scale = 0;

  bool Draws() const { return kind >= Kind::Point; }
  COLORREF Color() const { return host::ColorOf(symbol); }
  WKSEnvelope Bounds() const { return Get(shape, &IGeometry::QueryBounds); }
};

/// A display of class `Base` that also records its calls.
template <class Base>
class Recording final : public Base {
 public:
  using Base::Base;
  using Kind = DisplayCall::Kind;

  /// The calls that drew, in order.
  std::vector<DisplayCall> Drawn() const {
    std::vector<DisplayCall> drawn = calls;
    std::erase_if(drawn, [](const DisplayCall& call) { return !call.Draws(); });
    return drawn;
  }
  std::vector<COLORREF> DrawnColors() const {
    std::vector<COLORREF> colors;
    for (const DisplayCall& call : Drawn()) colors.push_back(call.Color());
    return colors;
  }
  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const DisplayCall& call : calls) kinds.push_back(call.kind);
    return kinds;
  }

  HRESULT SetSymbol(ISymbol* symbol) override { return Record(Base::SetSymbol(symbol), Kind::SetSymbol); }
  HRESULT putref_Filter(IDisplayFilter* filter) override {
    alpha_ = AlphaOrNone(filter);
    return Record(Base::putref_Filter(filter), Kind::SetFilter);
  }
  HRESULT PushFilter(IDisplayFilter* filter) override {
    Record(S_OK, Kind::PushFilter);
    calls.back().alpha = AlphaOrNone(filter);
    return Base::PushFilter(filter);
  }
  HRESULT PopFilter() override { return Record(Base::PopFilter(), Kind::PopFilter); }
  HRESULT ReportPointsDrawn(LONG count) override {
    Record(S_OK, Kind::ReportPoints);
    calls.back().reported_points = count;
    return Base::ReportPointsDrawn(count);
  }
  HRESULT DrawPoint(IGeometry* shape) override { return Record(Base::DrawPoint(shape), Kind::Point, shape); }
  HRESULT DrawMultipoint(IGeometry* shape) override {
    return Record(Base::DrawMultipoint(shape), Kind::Multipoint, shape);
  }
  HRESULT DrawPolyline(IGeometry* shape) override { return Record(Base::DrawPolyline(shape), Kind::Polyline, shape); }
  HRESULT DrawPolygon(IGeometry* shape) override { return Record(Base::DrawPolygon(shape), Kind::Polygon, shape); }
  HRESULT DrawMultipatch(IGeometry* shape) override {
    return Record(Base::DrawMultipatch(shape), Kind::Multipatch, shape);
  }
  HRESULT DrawText(IGeometry* place, BSTR text) override {
    return Record(Base::DrawText(place, text), Kind::Text, place, text);
  }

  std::vector<DisplayCall> calls;
  /// Interfaces without methods that the display answers too, such as IID_IQueryAreaDisplay.
  std::vector<IID> marks;
  /// Interfaces that it pretends not to have.
  std::vector<IID> refused;

 private:
  IUnknown* FindInterface(REFIID iid) override {
    if (std::ranges::count(refused, iid) > 0) return nullptr;
    return Base::FindInterface(std::ranges::count(marks, iid) > 0 ? IID_IDisplay : iid);
  }

  static LONG AlphaOrNone(IDisplayFilter* filter) { return filter ? Base::AlphaOf(filter) : DisplayCall::kNoFilter; }

  HRESULT Record(HRESULT result, Kind kind, IGeometry* shape = nullptr, BSTR text = nullptr) {
    calls.push_back({.kind = kind,
                     .symbol = CloneOf(this->CurrentSymbol()),
                     .shape = CloneOf(shape),
                     .text = text,
                     .alpha = alpha_,
                     .reference_scale = Get(this->Transformation(), &IDisplayTransformation::get_ReferenceScale)});
    return result;
  }

  LONG alpha_ = DisplayCall::kNoFilter;
};

/// It has no device context: `Make<RecordingDisplay>(host::View{100, 50})`.
using RecordingDisplay = Recording<host::Display>;
using RecordingImage = Recording<host::ImageDisplay>;
using RecordingMetafile = Recording<host::MetafileDisplay>;

/// Only counts what it is given, so that a benchmark measures the layer alone.
class DiscardingDisplay final : public host::Display {
 public:
  using Display::Display;

  HRESULT SetSymbol(ISymbol* /*symbol*/) override { return S_OK; }
  HRESULT DrawText(IGeometry* place, BSTR /*text*/) override { return DrawShape(place); }

  std::size_t shapes = 0;

 private:
  HRESULT DrawShape(IGeometry* /*shape*/) override {
    ++shapes;
    return S_OK;
  }
};

/// A cancel tracker that says "go on" so many times, and then cancels.
class CancelAfter final : public host::CancelTracker {
 public:
  explicit CancelAfter(int times) : times_(times) {}

  HRESULT Continue(VARIANT_BOOL* go_on) override {
    if (++asked > times_) Cancel();
    return CancelTracker::Continue(go_on);
  }

  int asked = 0;

 private:
  int times_;
};

/// Has layers write export information while it lives: `const Exporting exporting{{.attributes = true}};`
class Exporting {
 public:
  explicit Exporting(const host::ExportSettings& settings)
      : earlier_(std::exchange(host::ExportSettings::OfThread(), settings)) {}
  Exporting(const Exporting&) = delete;
  Exporting& operator=(const Exporting&) = delete;
  ~Exporting() { host::ExportSettings::OfThread() = earlier_; }

 private:
  host::ExportSettings earlier_;
};

inline std::size_t CountPixels(const host::ImageDisplay* image, COLORREF color) {
  const std::uint32_t pixel = RGB(GetBValue(color), GetGValue(color), GetRValue(color));
  return static_cast<std::size_t>(std::ranges::count(image->Pixels(), pixel));
}

inline bool SamePixels(const host::ImageDisplay* a, const host::ImageDisplay* b) {
  return std::ranges::equal(a->Pixels(), b->Pixels());
}

}  // namespace quor::test
