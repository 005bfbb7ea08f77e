// The renderer and the selection symbol that a layer starts with.

#include "corvel/corvel.h"
#include "plotra/selection_environment.h"
#include "pravik/random_symbol.h"
#include "pravik/symbol_color.h"
#include "qvcore/category.h"

namespace quor::plotra::corvel {
namespace {

// Asks each registered provider whether it can serve the layer and keeps the one with the highest
// priority. Starting at -1 lets a priority of 0 win. On a tie the earlier one stays: of 2, 5 and
// 5, the second is taken.
ComPtr<IDefaultRendererProvider> BestProviderFor(ICorvel* layer) {
  ComPtr<IDefaultRendererProvider> best;
  double best_priority = -1;
  CategoryMgr providers{CATID_DefaultRendererProviders};
  while (const auto provider = providers.CreateNext<IDefaultRendererProvider>()) {
    if (!Get(provider, &IDefaultRendererProvider::CanProvide, layer)) continue;
    if (const double priority = Get(provider, &IDefaultRendererProvider::get_Priority); priority > best_priority) {
      best = provider;
      best_priority = priority;
    }
  }
  return best;
}

ComPtr<IMarkerSymbol> SelectionMarker(IColor* color) {
  constexpr double kSize = 8;
  const auto marker = Create<IMarkerStyleSymbol>(CLSID_MarkerStyleSymbol);
  if (!marker) return nullptr;
  marker->put_Size(kSize);
  marker->put_Color(color);
  return marker;
}

ComPtr<ILineSymbol> SelectionLine(IColor* color) {
  constexpr double kWidth = 2;
  const auto line = Create<ILineStyleSymbol>(CLSID_LineStyleSymbol);
  if (!line) return nullptr;
  line->put_Color(color);
  line->put_Width(kWidth);
  return line;
}

/// Only its outline shows.
ComPtr<IFillSymbol> SelectionFill(IColor* color) {
  const auto fill = Create<IFillStyleSymbol>(CLSID_FillStyleSymbol);
  if (!fill) return nullptr;
  fill->put_Style(quorFillStyle::Solid);
  const auto no_color = MakeRgbColor(RGB(0, 0, 0));
  // Without the empty colour the inside would not be clear, so no symbol is given at all.
  if (!no_color) return nullptr;
  // The empty mark is what keeps the inside from showing; the black it was made with plays no
  // part.
  no_color->put_IsEmpty(VARIANT_TRUE);
  fill->put_Color(no_color);
  fill->putref_Outline(SelectionLine(color));
  return fill;
}

// Null for other shape types, which makes CreateDefaultSelectionSymbol leave the present symbol
// alone.
ComPtr<IUnknown> SelectionSymbolFor(quorGeometryType type, IColor* color) {
  switch (type) {
    case quorGeometryType::Point:
    case quorGeometryType::Multipoint: return SelectionMarker(color);
    case quorGeometryType::Polyline: return SelectionLine(color);
    case quorGeometryType::Polygon:
    case quorGeometryType::Multipatch: return SelectionFill(color);
    default: return nullptr;
  }
}

}  // namespace

ComPtr<IClassExtensionDraw> Symbology::ClassExtension() const {
  return As<IClassExtensionDraw>(Get(layer_.binding.Class(), &IClass::get_Extension));
}

void Symbology::CreateDefaultRenderer() {
  const ComPtr<IFeatureClass> feature_class = layer_.binding.Class();
  if (!feature_class || CreateRendererFromClassExtension()) return;
  // The provider is handed the layer and returns no renderer here. Success ends the search, so
  // nothing after this line may be needed for a provider's renderer.
  if (SUCCEEDED(
          PassOn(BestProviderFor(layer_.AsLayer()), &IDefaultRendererProvider::CreateRenderer, layer_.AsLayer()))) {
    return;
  }

  const auto simple = Create<IFeatureRenderer>(CLSID_SimpleRenderer);
  // If the simple renderer cannot be made or cannot draw this class, `renderer_` is left as it
  // was.
  if (!Get(simple, &IFeatureRenderer::CanRender, feature_class, nullptr)) return;
  ComPtr<ISymbol> symbol;
  // Failing to make a random symbol does not stop the renderer from being used; it is then
  // installed without one being set here.
  if (SUCCEEDED(CreateRandomSymbol(Get(feature_class, &IFeatureClass::get_ShapeType), symbol.Put()))) {
    PassOn(simple, &ISimpleRenderer::putref_Symbol, symbol);
  }
  // This sets the field directly and not through putref_Renderer, so no change of the drawing
  // properties is noted and SyncRendererExtension is not called.
  renderer_ = simple;
}

bool Symbology::CreateRendererFromClassExtension() {
  const auto extension = ClassExtension();
  if (!Get(extension, &IClassExtensionDraw::get_HasRenderer)) return false;
  const Variant renderer = Get(extension, &IClassExtensionDraw::get_Renderer);
  // Only these two types hold an object pointer. IDispatch derives from IUnknown, so `punkVal` can
  // be read for both.
  if (renderer.vt != VT_UNKNOWN && renderer.vt != VT_DISPATCH) return false;
  renderer_ = As<IFeatureRenderer>(renderer.punkVal);
  put_RendererPropertyPageClassID(Get(extension, &IClassExtensionDraw::get_RendererPropertyPage));
  // An object that is no feature renderer leaves `renderer_` null, and the false result sends
  // CreateDefaultRenderer on to the providers.
  return renderer_ != nullptr;
}

ComPtr<IColor> Symbology::SelectionColor() const {
  // The selection environment is created only when the layer has no colour of its own.
  if (IColor* own = layer_.selection.Color()) return own;
  const auto environment = Create<ISelectionEnvironment>(CLSID_SelectionEnvironment);
  if (auto shared = Get(environment, &ISelectionEnvironment::get_SelectionColor)) return shared;
  return MakeRgbColor(kDefaultSelectionRgb);
}

void Symbology::CreateDefaultSelectionSymbol() {
  if (!layer_.binding.Class()) return;
  // The colour comes first, whatever the class's shape.
  const auto color = SelectionColor();
  const quorGeometryType type = Get(layer_.binding.Class(), &IFeatureClass::get_ShapeType);
  const auto symbol = As<ISymbol>(SelectionSymbolFor(type, color));
  // A null symbol is never passed on, so a shape type without a default keeps whatever the
  // selection already has.
  if (symbol) layer_.selection.ReplaceSymbol(symbol);
}

}  // namespace quor::plotra::corvel
