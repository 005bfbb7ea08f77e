// What the tests of drawing share.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "orlan/legend.h"
#include "plotra/feature_id_set.h"
#include "plotra/layer_drawing.h"
#include "plotra/layer_plugins.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"

namespace quor::test {

// The spy below writes phases as numbers into its calls: geography is 1, annotation 2 and
// selection 4, so "draw 4: 2 3" is a selection being drawn.
inline constexpr auto kGeography = quorDrawPhase::Geography;
inline constexpr auto kAnnotation = quorDrawPhase::Annotation;
inline constexpr auto kSelection = quorDrawPhase::Selection;

/// Gives the layer a new simple renderer.
inline ComPtr<ISimpleRenderer> Symbolize(IGeoCorvel* layer, ISymbol* symbol) {
  // The renderer is returned so that a test can later read its symbol and see whether drawing has
  // altered it.
  auto renderer = Create<ISimpleRenderer>(CLSID_SimpleRenderer);
  renderer->putref_Symbol(symbol);
  EXPECT_OK(layer->putref_Renderer(As<IFeatureRenderer>(renderer)));
  return renderer;
}

/// The calls that drew when the layer drew a phase on a display without device context.
inline std::vector<DisplayCall> DrawnBy(ILayer* layer, quorDrawPhase phase = kGeography, const host::View& view = {}) {
  // Each call gets a new display, so nothing from an earlier draw is counted. A failed draw is
  // reported, but the calls made up to then are still returned.
  const auto display = Make<RecordingDisplay>(view);
  EXPECT_OK(layer->Draw(phase, display, nullptr));
  return display->Drawn();
}

/// The left edge of each shape.
inline std::vector<double> PlacesOf(const std::vector<DisplayCall>& drawn) {
  // The order of drawing is kept, which lets tests check what lies on top. For a point the left
  // edge is its x, so the three cities read as 10, 20 and 60.
  std::vector<double> places;
  for (const DisplayCall& call : drawn) places.push_back(call.Bounds().xmin);
  return places;
}

inline LONG FirstClassCount(IUnknown* layer) { return Get(GetLegendClass(layer), &IDynamicLegendClass::get_Count); }

/// A renderer of one symbol, which leaves the drawing to the layer and saves no bytes. It notes whether each save was
/// to clear its dirty flag.
class PlainRenderer final : public Object<PlainRenderer, IFeatureRenderer, AlwaysDirty> {
 public:
  HRESULT CanRender(IFeatureClass*, IDisplay*, VARIANT_BOOL* can) override { return Answer(can, true); }
  HRESULT PrepareFilter(IFeatureClass*, IQueryFilter*) override { return S_OK; }
  // Draws nothing itself, so what a test sees with this renderer was drawn by the layer with the
  // symbol from get_SymbolByFeature.
  HRESULT Draw(IFeatureCursor*, quorDrawPhase, IDisplay*, ITrackCancel*) override { return E_FAIL; }
  HRESULT get_SymbolByFeature(IFeature*, ISymbol** out) override { return Answer(out, symbol); }
  HRESULT get_RenderPhase(quorDrawPhase, VARIANT_BOOL* draws) override { return Answer(draws, true); }
  HRESULT putref_ExclusionSet(IFeatureIDSet*) override { return S_OK; }
  HRESULT Load(IStream*) override { return S_OK; }
  HRESULT Save(IStream*, BOOL clear_dirty) override {
    saves.push_back(clear_dirty);
    return S_OK;
  }

  // Null until a test sets it. The same object is handed out for each feature, so its reference
  // count shows who is holding it.
  ComPtr<ISymbol> symbol;
  std::vector<BOOL> saves;
};

/// A renderer, layer extension and masking controller in one, which lists the calls that it gets.
class DrawSpy final : public Object<DrawSpy, IFeatureRenderer, ILevelRenderer, IFeatureSortRenderer,
                                    ISelectionColorRenderer, ILayerExtensionDraw, ILevelMaskingController> {
 public:
  /// The calls since it was last asked, such as "draw 1: 2 3" for the features 2 and 3 in phase 1.
  StringArray Take() { return std::exchange(calls_, {}); }

  HRESULT CanRender(IFeatureClass*, IDisplay*, VARIANT_BOOL* can) override { return Answer(can, true); }
  HRESULT PrepareFilter(IFeatureClass*, IQueryFilter* prepared) override {
    // This is the layer's own filter, not a copy. It is stored before the hook runs, because a
    // hook may change it to make the coming search fail.
    filter = As<ISpatialQueryFilter>(prepared);
    return on_prepare();
  }
  // Reads the cursor to its end and notes the ids before the hook runs, so a draw that then fails
  // is still listed.
  HRESULT Draw(IFeatureCursor* cursor, quorDrawPhase phase, IDisplay*, ITrackCancel*) override {
    String call = String::Format(L"draw %d:", phase);
    for (const ObjectID id : IdsOf(cursor)) call += String::Format(L" %d", id);
    Note(call);
    return on_draw();
  }
  HRESULT get_SymbolByFeature(IFeature*, ISymbol** symbol) override { return Answer(symbol, nullptr); }
  // With annotates set the answer is yes for any phase, not only for annotation.
  HRESULT get_RenderPhase(quorDrawPhase phase, VARIANT_BOOL* draws) override {
    return Answer(draws, phase == kGeography || annotates);
  }
  HRESULT putref_ExclusionSet(IFeatureIDSet* ids) override { return Store(excluded, ids); }

  HRESULT put_CurrentDrawLevel(LONG level) override {
    // The reset to all levels is left out of the list, so the expected calls name real levels
    // only.
    return level == kAllDrawLevels ? S_OK : Note(String::Format(L"level %d", level));
  }
  HRESULT get_LevelArray(VARIANT* array) override { return Answer(array, MakeVariantArray(levels)); }

  HRESULT get_SortFeatures(VARIANT_BOOL* sort) override { return Answer(sort, !sort_field.empty()); }
  HRESULT get_SortField(BSTR* name) override { return Answer(name, sort_field); }
  HRESULT get_SortNormalizationField(BSTR* name) override { return Answer(name, divisor_field); }
  // Always claims a divisor field, even when divisor_field is empty, so the layer has to cope with
  // a name that leads nowhere.
  HRESULT get_SortNormalizationType(quorDataNormalization* type) override {
    return Answer(type, quorDataNormalization::ByField);
  }

  HRESULT putref_SelectionColor(IColor* color) override {
    // The number has blue in its highest byte, so cyan, RGB(0, 255, 255), is written as FFFF00.
    return Note(String::Format(L"colour %06X", Get(color, &IColor::get_RGB)));
  }

  HRESULT BeforeDraw(ILayer*, quorDrawPhase, IDisplay*, ITrackCancel*) override { return Note(L"before"); }
  HRESULT AfterDraw(ILayer*, quorDrawPhase, IDisplay*, ITrackCancel*) override { return Note(L"after"); }

  // Asks to stop at last_masked_level, which is 0 unless a test changes it. The level at which it
  // says so is still drawn; the ones after it are not.
  HRESULT UpdateLevelMasking(ILayer*, IDisplay*, ISpatialReference*, ITrackCancel*, VARIANT_BOOL* keep_going,
                             LONG level) override {
    *keep_going = ToVariantBool(level != last_masked_level);
    return Note(String::Format(L"mask %d", level));
  }

  // Both hooks run after their call has been recorded, and their result becomes the result of that
  // call.
  std::function<HRESULT()> on_prepare = [] { return S_OK; };
  std::function<HRESULT()> on_draw = [] { return S_OK; };
  bool annotates = false;
  bool needs_companion = false;
  std::vector<LONG> levels;
  LONG last_masked_level = 0;
  String sort_field;
  String divisor_field;

  ComPtr<ISpatialQueryFilter> filter;
  ComPtr<IFeatureIDSet> excluded;

 private:
  IUnknown* FindInterface(REFIID iid) override {
    // When asked for IExtensionRenderer it answers with its IFeatureRenderer, so the spy passes
    // for such a renderer without implementing that interface.
    return Object::FindInterface(needs_companion && iid == IID_IExtensionRenderer ? IID_IFeatureRenderer : iid);
  }

  // Always succeeds, so a method can note its call and return in one step.
  HRESULT Note(const String& call) {
    calls_.push_back(call);
    return S_OK;
  }

  StringArray calls_;
};

}  // namespace quor::test
