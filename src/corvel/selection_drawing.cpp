#include "corvel/selection_drawing.h"

#include <optional>

#include "corvel/corvel.h"
#include "corvel/selection_sets.h"
#include "orlan/features.h"
#include "plotra/selection_environment.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {
namespace {

/// While it lives, the display draws symbols at their true size. It does nothing for null.
class SelectionScaleGuard {
 public:
  explicit SelectionScaleGuard(IDisplay* display)
      : transformation_(Get(As<IScalableDisplay>(display), &IScalableDisplay::get_DisplayTransformation)),
        reference_scale_(Get(transformation_, &IDisplayTransformation::get_ReferenceScale)),
        scale_flag_(Get(transformation_, &IDisplayTransformation::get_ScaleFlag)),
        scale_value_(Get(transformation_, &IDisplayTransformation::get_ScaleValue)) {
    if (!transformation_) return;
    double true_value = scale_value_;
    PassOn(transformation_, &IDisplayScaleSource::get_ScaleValue, &true_value);
    transformation_->put_ReferenceScale(0);
    transformation_->put_ScaleFlag(VARIANT_FALSE);
    transformation_->put_ScaleValue(true_value);
  }
  SelectionScaleGuard(const SelectionScaleGuard&) = delete;
  SelectionScaleGuard& operator=(const SelectionScaleGuard&) = delete;
  ~SelectionScaleGuard() {
    if (!transformation_) return;
    transformation_->put_ScaleValue(scale_value_);
    transformation_->put_ScaleFlag(scale_flag_);
    transformation_->put_ReferenceScale(reference_scale_);
  }

 private:
  ComPtr<IDisplayTransformation> transformation_;
  double reference_scale_;
  VARIANT_BOOL scale_flag_;
  double scale_value_;
};

bool SuspendsScaling(const Corvel& layer) {
  const auto environment = Create<ISelectionEnvironmentSymbols>(CLSID_SelectionEnvironment);
  return layer.properties.ScalesSymbols() && !Get(environment, &ISelectionEnvironmentSymbols::get_SymbolsFlag);
}

bool HasBuffers(const Selection& selection) { return selection.BufferDistance() > 0 && selection.BufferSymbol(); }

ComPtr<IGeometry> BufferAround(IGeometry* shape, double distance) {
  return Get(As<IGeometryOperator>(shape), &IGeometryOperator::Buffer, distance);
}

/// Makes the filter find the features whose buffers reach into its area.
void GrowFilter(ISpatialQueryFilter* filter, double distance) {
  auto area = Get(filter, &ISpatialQueryFilter::get_Geometry);
  if (const auto envelope = As<IEnvelope>(area)) {
    envelope->Expand(distance, distance, VARIANT_FALSE);
  } else {
    area = BufferAround(area, distance);
  }
  if (area) filter->putref_Geometry(area);
}

/// False when the features are left for the layer to draw.
bool DrawThroughRenderer(Corvel& layer, IFeatureCursor* cursor, IDisplay* display, ITrackCancel* cancel) {
  const ComPtr<IFeatureRenderer> renderer = layer.symbology.Renderer();
  if (!renderer) return false;
  const auto coloring = As<ISelectionColorRenderer>(renderer);
  if (coloring && layer.selection.UsesOwnSymbol()) return false;
  if (coloring) coloring->putref_SelectionColor(layer.symbology.SelectionColor());
  return SUCCEEDED(renderer->Draw(cursor, quorDrawPhase::Selection, display, cancel)) || coloring;
}

/// A symbol that is a fill and a line too takes the colour as a fill first.
void Recolor(ISymbol* symbol, IColor* color) {
  if (const auto fill = As<IFillSymbol>(symbol)) fill->put_Color(color);
  if (const auto line = As<ILineSymbol>(symbol)) line->put_Color(color);
  if (const auto marker = As<IMarkerSymbol>(symbol)) marker->put_Color(color);
}

/// With a selection colour, the feature's own symbol in that colour; else the selection symbol. May be null. The
/// renderer's own symbol is handed back in `renderer_symbol`, for the caller to hold while it draws the feature.
ComPtr<ISymbol> GetSelectionSymbol(Corvel& layer, IFeature* feature, ComPtr<ISymbol>& renderer_symbol) {
  const Selection& selection = layer.selection;
  IFeatureRenderer* renderer = layer.symbology.Renderer();
  if (selection.UsesOwnSymbol() || !renderer || !layer.binding.Class() || !feature || !selection.Color()) {
    return selection.Symbol();
  }
  renderer_symbol = Get(renderer, &IFeatureRenderer::get_SymbolByFeature, feature);
  if (!renderer_symbol) return nullptr;
  auto symbol = CloneOf(renderer_symbol.Get());
  if (!symbol) return nullptr;

  // The class is asked anew for each feature.
  const quorGeometryType type = Get(layer.binding.Class(), &IFeatureClass::get_ShapeType);
  if (type == quorGeometryType::Polygon || type == quorGeometryType::Multipatch) {
    // An area keeps only its outline. The selection symbol itself takes that on, and the colour.
    const auto outline = Get(As<IFillSymbol>(symbol), &IFillSymbol::get_Outline);
    const auto fill =
        selection.Symbol() ? As<IFillSymbol>(selection.Symbol()) : Create<IFillSymbol>(CLSID_FillStyleSymbol);
    if (fill) fill->putref_Outline(outline);
    symbol = As<ISymbol>(fill);
  }
  Recolor(symbol, selection.Color());
  return symbol;
}

void DrawOneByOne(Corvel& layer, IFeatureCursor* cursor, IDisplay* display, ITrackCancel* cancel) {
  constexpr VARIANT_BOOL kSymbolInstalled = 1;
  const Selection& selection = layer.selection;
  display->SetSymbol(selection.Symbol());
  // Held until the next feature comes.
  ComPtr<ISymbol> renderer_symbol;
  for (ComPtr<IFeature> feature; cursor->NextFeature(feature.Put()) == S_OK && feature;) {
    renderer_symbol.Reset();
    if (HasBuffers(selection)) {
      display->SetSymbol(As<ISymbol>(selection.BufferSymbol()));
      if (const auto buffer = BufferAround(GetShape(feature), selection.BufferDistance())) display->DrawPolygon(buffer);
      display->SetSymbol(selection.Symbol());
    }
    display->SetSymbol(GetSelectionSymbol(layer, feature, renderer_symbol));
    PassOn(feature, &IFeatureDraw::Draw, quorDrawPhase::Selection, display, selection.Symbol(), kSymbolInstalled,
           nullptr, quorDrawStyle::Normal);
    if (IsCancelled(cancel)) break;
  }
}

}  // namespace

HRESULT DrawSelection(Corvel& layer, ITrackCancel* cancel, IDisplay* display, ISpatialQueryFilter* filter,
                      IFeatureClass* queried_class) {
  const Selection& selection = layer.selection;
  if (!layer.selection_set) return S_OK;
  if (HasBuffers(selection)) GrowFilter(filter, selection.BufferDistance());
  if (CountOf(layer.selection_set) < 1) return S_OK;
  // The symbol follows the colour that the environment has now.
  if (!selection.Color() && !selection.UsesOwnSymbol()) layer.symbology.CreateDefaultSelectionSymbol();
  PassOn(layer.symbology.Renderer(), &IFeatureRenderer::PrepareFilter, queried_class, filter);

  // Made after the search but held past the cursor and the set, so that the scale comes back last.
  std::optional<SelectionScaleGuard> true_size;
  const auto selected = Get(&layer.display_table, &IDisplayTable::get_DisplaySelectionSet);
  if (!selected) return E_FAIL;
  if (const auto clock = layer.timing.UsesDisplayTime() ? As<ISelectionTimeDisplay>(display) : nullptr) {
    layer.timing.PrepareTimeFilter(Get(clock, &ISelectionTimeDisplay::get_TimeValue), filter);
  }
  ComPtr<IFeatureCursor> cursor;
  if (FAILED(SearchFeatures(selected, filter, VARIANT_TRUE, cursor.Put())) || !cursor) return E_FAIL;

  true_size.emplace(SuspendsScaling(layer) ? display : nullptr);
  if (!DrawThroughRenderer(layer, cursor, display, cancel)) DrawOneByOne(layer, cursor, display, cancel);
  return S_OK;
}

}  // namespace quor::plotra::corvel
