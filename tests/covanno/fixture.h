#pragma once

#include "host/data/filter.h"
#include "host/elements/makers.h"
#include "orlan/pass_on.h"
#include "plotra/host/text_symbol.h"
#include "qvcore/enumerator.h"
#include "tests/support/annotation.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"
#include "tests/support/registered_class.h"

namespace quor::test {

using Horizontal = quorTextHorizontalAlignment;
using Vertical = quorTextVerticalAlignment;

/// A point of a symbol covers two map units.
inline const host::View kHalfScale{200, 100, {0, 0, 400, 200}};

inline ComPtr<ICoverageAnnotationLayer2> Tables(IUnknown* layer) { return As<ICoverageAnnotationLayer2>(layer); }

inline AnnotationRecord RecordAt(LONG level, LONG symbol_id, std::string_view text = "text") {
  AnnotationRecord record = MakeRecord(text, {{50, 50}});
  record.level = level;
  record.symbol_id = symbol_id;
  return record;
}

inline std::vector<LONG> SymbolIds(IUnknown* layer) {
  std::vector<LONG> ids(Get(Tables(layer), &ICoverageAnnotationLayer2::get_SymbolCount));
  for (LONG i = 0; HasIndex(ids, i); ++i) Tables(layer)->get_SymbolId(i, &ids[i]);
  return ids;
}

inline std::vector<LONG> Levels(IUnknown* layer) {
  std::vector<LONG> levels(Get(Tables(layer), &ICoverageAnnotationLayer2::get_LevelCount));
  for (LONG i = 0; HasIndex(levels, i); ++i) Tables(layer)->get_Level(i, &levels[i]);
  return levels;
}

inline ComPtr<ITextSymbol> SymbolOf(IUnknown* layer, LONG id) {
  return Get(Tables(layer), &ICoverageAnnotationLayer2::get_Symbol, id);
}

inline ComPtr<ITextSymbol> TextSymbol(COLORREF rgb, double size = 10) {
  return As<ITextSymbol>(host::MakeTextSymbol(rgb, size));
}

inline std::vector<DisplayCall> DrawCalls(ILayer* layer, const host::View& view = kHalfScale) {
  const auto display = Make<RecordingDisplay>(view);
  EXPECT_OK(layer->Draw(quorDrawPhase::Geography, display, nullptr));
  return display->Drawn();
}

inline StringArray DrawnTexts(ILayer* layer) {
  StringArray texts;
  for (const DisplayCall& call : DrawCalls(layer)) texts.push_back(call.text);
  return texts;
}

inline std::vector<ComPtr<IElement>> ElementsOf(IUnknown* layer, const host::View& view = kHalfScale,
                                                VARIANT_BOOL element_properties = VARIANT_FALSE) {
  ComPtr<IEnumElement> elements;
  EXPECT_OK(Tables(layer)->GetElements(nullptr, Make<RecordingDisplay>(view), element_properties, elements.Put()));
  return Drain(elements);
}

inline String TextOf(IUnknown* element) { return Get(As<ITextElement>(element), &ITextElement::get_Text); }

inline ComPtr<ITextSymbol> SymbolOf(IUnknown* element) {
  return Get(As<ITextElement>(element), &ITextElement::get_Symbol);
}

inline ComPtr<ILeaderCallout> CalloutOf(IUnknown* symbol) {
  return As<ILeaderCallout>(Get(As<ITextSymbolFormat>(symbol), &ITextSymbolFormat::get_Background));
}

inline std::vector<WKSPoint> PointsOf(IGeometry* geometry) {
  const WKSShape shape = host::ShapeOf(geometry);
  return {shape.points, shape.points + shape.point_count};
}

/// How a symbol places its text.
struct Style {
  explicit Style(IUnknown* object)
      : symbol(As<ITextSymbol>(object)),
        size(Get(symbol, &ITextSymbol::get_Size)),
        angle(Get(symbol, &ITextSymbol::get_Angle)),
        x(Get(As<ITextSymbolOffsets>(symbol), &ITextSymbolOffsets::get_XOffset)),
        y(Get(As<ITextSymbolOffsets>(symbol), &ITextSymbolOffsets::get_YOffset)),
        vertical(Get(symbol, &ITextSymbol::get_VerticalAlignment)),
        horizontal(Get(symbol, &ITextSymbol::get_HorizontalAlignment)) {}

  double TopGap() const { return Get(As<ITextSymbolMetrics>(symbol), &ITextSymbolMetrics::GetTopGap, 0, nullptr); }
  double WidthOf(const String& text) const {
    double width = 0;
    double height = 0;
    symbol->GetTextSize(0, nullptr, BString{text}, &width, &height);
    return width;
  }

  ComPtr<ITextSymbol> symbol;
  double size;
  double angle;
  double x;
  double y;
  Vertical vertical;
  Horizontal horizontal;
};

/// A spatial filter of the host that lists how it is set up, such as "fields Shape".
class FilterSpy final : public host::data::Filter {
 public:
  FilterSpy() : Filter({.kind = host::data::FilterKind::Spatial}) {}

  HRESULT put_FieldList(BSTR fields) override {
    Note(L"fields", fields);
    return Filter::put_FieldList(fields);
  }
  HRESULT put_SpatialRelation(quorSpatialRelation relation) override {
    Note(L"relation", String::Format(L"%d", relation));
    return Filter::put_SpatialRelation(relation);
  }
  HRESULT putref_Geometry(IGeometry* geometry) override {
    Note(L"geometry", {});
    geometry_ = geometry;
    return Filter::putref_Geometry(geometry);
  }
  HRESULT put_GeometryField(BSTR name) override {
    Note(L"field", name);
    return Filter::put_GeometryField(name);
  }
  HRESULT putref_FieldSpatialReference(BSTR field, ISpatialReference* reference) override {
    Note(L"reference", field);
    return Filter::putref_FieldSpatialReference(field, reference);
  }

  const StringArray& Calls() const { return calls_; }
  /// The very object that it was given.
  IGeometry* Geometry() const { return geometry_; }

 private:
  void Note(const wchar_t* what, const String& value) {
    calls_.push_back(value.empty() ? String{what} : String{what} + L" " + value);
  }

  StringArray calls_;
  ComPtr<IGeometry> geometry_;
};

/// While it lives, every new spatial filter is a spy, and the first one is kept.
class FilterSpies {
 public:
  const FilterSpy* First() const { return made_.empty() ? nullptr : made_.front().Get(); }

 private:
  std::vector<ComPtr<FilterSpy>> made_;
  RegisteredClass registration_{CLSID_SpatialQueryFilter, [this] {
                                  made_.push_back(Make<FilterSpy>());
                                  return As<IUnknown>(made_.back());
                                }};
};

/// Stands before an object of the host while it lives: it answers `First` and `Rest` itself, leaves all else to the
/// object, and the object goes on counting its own references. What its methods note is listed in `calls`.
template <class First, class... Rest>
class StandIn : public First, public Rest... {
 public:
  explicit StandIn(ComPtr<IUnknown> object) : held_(std::move(object)), object_(dynamic_cast<Unknown&>(*held_)) {
    object_.SetOuter({static_cast<First*>(this)});
  }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;
  ~StandIn() { object_.SetOuter({}); }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    IUnknown* part = iid == IID_IUnknown || iid == IidOf<First>() ? static_cast<First*>(this) : nullptr;
    ((part = !part && iid == IidOf<Rest>() ? static_cast<Rest*>(this) : part), ...);
    if (!part) return object_.InternalQueryInterface(iid, out);
    *out = part;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return object_.InternalAddRef(); }
  ULONG Release() override { return object_.InternalRelease(); }

  StringArray calls;

 protected:
  /// The object's own interface, which holds no reference, so that the two do not keep each other.
  template <class I>
  I* Held() {
    I* inner = nullptr;
    EXPECT_OK(object_.InternalQueryInterface(IidOf<I>(), reinterpret_cast<void**>(&inner)));
    inner->Release();
    return inner;
  }
  HRESULT Note(const wchar_t* call, HRESULT result) {
    calls.push_back(call);
    return result;
  }

 private:
  ComPtr<IUnknown> held_;
  Unknown& object_;
};

MATCHER_P3(IsNear, x, y, tolerance, "") {
  *result_listener << "which is (" << arg.x << ", " << arg.y << ")";
  return std::hypot(arg.x - x, arg.y - y) <= tolerance;
}

inline auto IsAt(double x, double y) { return IsNear(x, y, 1e-6); }

}  // namespace quor::test
