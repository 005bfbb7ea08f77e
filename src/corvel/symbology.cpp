#include "corvel/symbology.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "corvel/corvel.h"
#include "corvel/symbol_traits.h"
#include "orlan/label_expression.h"
#include "orlan/uid.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {
namespace {

/// Calls `visit` with each class of the legend's groups in order, null where a group has none at a place.
template <class Visit>
void ForEachLegendClass(ILegendInfo* legend, LONG group_count, Visit visit) {
  for (LONG g = 0; g < group_count; ++g) {
    const auto group = Get(legend, &ILegendInfo::get_LegendGroup, g);
    for (LONG c = 0, classes = Get(group, &ILegendGroup::get_ClassCount); c < classes; ++c) {
      visit(LegendClassAt(group, c).Get());
    }
  }
}

/// Takes the special symbols out of a renderer's legend for as long as it lives. A simple renderer loses its one
/// symbol instead, which never counts as special.
class RendererSymbolDetacher {
 public:
  explicit RendererSymbolDetacher(IFeatureRenderer* renderer)
      : simple_(As<ISimpleRenderer>(renderer)), simple_symbol_(Get(simple_, &ISimpleRenderer::get_Symbol)) {
    if (simple_) {
      simple_->putref_Symbol(nullptr);
      return;
    }
    legend_ = As<ILegendInfo>(renderer);
    group_count_ = Get(legend_, &ILegendInfo::get_LegendGroupCount);
    // Each class is done with before the next is asked for. A symbol is kept before its class lets go of it.
    ForEachLegendClass(legend_, group_count_, [&](ILegendClass* legend_class) {
      auto symbol = Get(legend_class, &ILegendClass::get_Symbol);
      const bool special = IsSpecialSymbol(symbol);
      detached_.push_back(special ? std::move(symbol) : nullptr);
      if (!special) return;
      legend_class->putref_Symbol(nullptr);
      found_ = true;
    });
  }
  RendererSymbolDetacher(const RendererSymbolDetacher&) = delete;
  RendererSymbolDetacher& operator=(const RendererSymbolDetacher&) = delete;
  ~RendererSymbolDetacher() {
    if (simple_) simple_->putref_Symbol(simple_symbol_);
    if (!found_) return;
    // The legend is walked again as it was, and each class at a place that gave up a symbol takes it back.
    size_t place = 0;
    ForEachLegendClass(legend_, group_count_, [&](ILegendClass* legend_class) {
      const size_t at = place++;
      if (at < detached_.size() && detached_[at] && legend_class) legend_class->putref_Symbol(detached_[at]);
    });
  }

  bool Found() const { return found_; }

 private:
  ComPtr<ISimpleRenderer> simple_;
  ComPtr<ISymbol> simple_symbol_;
  ComPtr<ILegendInfo> legend_;
  /// One for each class of the legend, in order; null where the class kept its symbol.
  std::vector<ComPtr<ISymbol>> detached_;
  LONG group_count_ = 0;
  bool found_ = false;
};

bool HasSpecialSymbols(IFeatureRenderer* renderer) { return RendererSymbolDetacher{renderer}.Found(); }

/// The bytes that a renderer saves; nothing when it cannot save.
std::optional<std::vector<BYTE>> SavedBytes(IUnknown* renderer) {
  ComPtr<IStream> stream;
  std::vector<BYTE> bytes;
  if (FAILED(CreateMemoryStream(stream.Put())) || FAILED(SaveObject(renderer, stream, TRUE)) ||
      FAILED(ReadAllBytes(stream, bytes))) {
    return std::nullopt;
  }
  return bytes;
}

/// Both are saved, also when the first cannot be. One that cannot be saved is like no other.
bool SaveAlikeBoth(IFeatureRenderer* old_renderer, IFeatureRenderer* new_renderer) {
  const auto old_bytes = SavedBytes(old_renderer);
  const auto new_bytes = SavedBytes(new_renderer);
  return old_bytes && new_bytes && *old_bytes == *new_bytes;
}

bool DrawAlike(IFeatureRenderer* old_renderer, IFeatureRenderer* new_renderer) {
  return !HasSpecialSymbols(old_renderer) && !HasSpecialSymbols(new_renderer) && old_renderer &&
         SaveAlikeBoth(old_renderer, new_renderer);
}

/// Walks the symbols of the legend's classes only as far as the first that passes.
bool AnyLegendSymbol(IFeatureRenderer* renderer, bool (*test)(IUnknown* symbol)) {
  const auto legend = As<ILegendInfo>(renderer);
  for (LONG g = 0, groups = Get(legend, &ILegendInfo::get_LegendGroupCount); g < groups; ++g) {
    const auto group = Get(legend, &ILegendInfo::get_LegendGroup, g);
    for (LONG c = 0, classes = Get(group, &ILegendGroup::get_ClassCount); c < classes; ++c) {
      const auto legend_class = LegendClassAt(group, c);
      if (legend_class && test(Get(legend_class, &ILegendClass::get_Symbol))) return true;
    }
  }
  return false;
}

/// A yes counts only when the question succeeds.
bool RendererUsesFilter(IFeatureRenderer* renderer) {
  const auto admin = As<IDisplayAdmin>(renderer);
  VARIANT_BOOL uses = VARIANT_FALSE;
  return admin && SUCCEEDED(admin->get_UsesFilter(&uses)) && uses != VARIANT_FALSE;
}

void PlaceLabelsFor(quorGeometryType type, ILabelPlacement* placement) {
  switch (type) {
    case quorGeometryType::Point:
    case quorGeometryType::Multipoint: placement->put_PlacementKind(quorLabelPlacementKind::Point); break;
    case quorGeometryType::Polyline: placement->put_PlacementKind(quorLabelPlacementKind::Line); break;
    case quorGeometryType::Polygon:
    case quorGeometryType::Multipatch:
      placement->put_PlacementKind(quorLabelPlacementKind::Polygon);
      placement->put_PolygonOption(quorLabelPolygonOption::OnePerPart);
      break;
    default: break;
  }
}

}  // namespace

Symbology::Symbology(Corvel& layer) : LayerFacet(layer), label_class_id_(std::move(layer.furnishings.label_class_id)) {}

// The renderer.

HRESULT Symbology::putref_Renderer(IFeatureRenderer* renderer) try {
  RETURN_IF_NULL(renderer);
  Properties& properties = layer_.properties;
  if (!properties.DrawingPropertiesChanged() && !DrawAlike(renderer_, renderer)) {
    properties.SetDrawingPropertiesChanged();
  }
  renderer_ = renderer;
  PassOn(renderer_, &IDataLayer::put_RelativeBasePath, BString{layer_.data_source.RelativeBasePath()});
  SyncRendererExtension();
  return S_OK;
}
CATCH_RETURN()

void Symbology::SyncRendererExtension() {
  const ExtensionList& extensions = layer_.Extensions();
  const auto companion = std::ranges::find_if(extensions, Is<IRendererCompanionExtension, ComPtr<IUnknown>>);
  const bool needed = Is<IExtensionRenderer>(renderer_);
  if (companion == extensions.end()) {
    if (needed) layer_.AddExtension(Create<IUnknown>(CLSID_RendererCompanionExtension));
  } else if (!needed) {
    layer_.RemoveExtension(static_cast<LONG>(companion - extensions.begin()));
  }
}

HRESULT Symbology::get_RendererPropertyPageClassID(IUID** uid) { return Answer(uid, MakeUID(property_page_)); }

HRESULT Symbology::put_RendererPropertyPageClassID(IUID* uid) {
  RETURN_IF_NULL(uid);
  PassOn(uid, &IUIDValue::GetGuid, &property_page_, nullptr);
  return S_OK;
}

// The label classes.

HRESULT Symbology::putref_AnnotationPropertiesID(IUID* uid) {
  RETURN_IF_NULL(uid);
  if (!Get(uid, &IUID::Compare, label_class_id_)) label_classes_.Reset();
  return Store(label_class_id_, uid);
}

HRESULT Symbology::get_AnnotationProperties(ILabelClassCollection** properties) try {
  RETURN_IF_FAILED(Answer(properties, nullptr));
  if (!label_classes_) {
    if (!layer_.binding.Class()) return S_FALSE;
    const auto label_class = CreateDefaultLabelClass();
    label_classes_ = Create<ILabelClassCollection>(CLSID_LabelClassCollection);
    if (label_classes_ && label_class) label_classes_->Add(label_class);
  }
  return Answer(properties, label_classes_);
}
CATCH_RETURN()

ComPtr<ILabelClass> Symbology::CreateDefaultLabelClass() const {
  CLSID class_id{};
  PassOn(label_class_id_, &IUIDValue::GetGuid, &class_id, nullptr);
  auto label_class = Create<ILabelClass>(class_id);
  if (const auto labels = As<ILabelExpressionClass>(label_class)) {
    labels->put_Expression(BString{LabelExpressionHelper::FieldExpression(layer_.display_text.DisplayField())});
    if (const auto placement = Get(labels, &ILabelExpressionClass::get_Placement)) {
      PlaceLabelsFor(Get(layer_.binding.Class(), &IFeatureClass::get_ShapeType), placement);
      labels->putref_Placement(placement);
    }
  }
  return label_class;
}

HRESULT Symbology::putref_AnnotationProperties(ILabelClassCollection* properties) {
  RETURN_IF_NULL(properties);
  const auto copies = Create<ILabelClassCollection>(CLSID_LabelClassCollection);
  if (!copies) return S_OK;
  for (LONG i = 0, count = Get(properties, &ILabelClassCollection::get_Count); i < count; ++i) {
    ComPtr<ILabelClass> label_class;
    properties->QueryItem(i, label_class.Put(), nullptr, nullptr);
    if (const auto copy = CloneOf(label_class)) {
      copy->putref_Owner(nullptr);
      copies->Add(copy);
    }
  }
  label_classes_ = copies;
  layer_.properties.Invalidate();
  return S_OK;
}

// What the symbols ask of the display.

HRESULT Symbology::get_NeedsRefresh(VARIANT_BOOL* needed) try {
  RETURN_IF_NULL(needed);
  return Answer(needed, AnyLegendSymbol(renderer_, SymbolNeedsRefresh));
}
CATCH_RETURN()

HRESULT Symbology::get_UsesFilter(VARIANT_BOOL* uses_filter) try {
  RETURN_IF_NULL(uses_filter);
  return Answer(uses_filter, layer_.effects.Transparency().filter || RendererUsesFilter(renderer_) ||
                                 AnyLegendSymbol(renderer_, SymbolUsesDisplayFilter));
}
CATCH_RETURN()

HRESULT Symbology::putref_DisplayFilter(IUnknown* filter) {
  layer_.effects.SetDisplayFilter(filter);
  return S_OK;
}

HRESULT Symbology::get_DisplayFilter(IUnknown** filter) try {
  RETURN_IF_NULL(filter);
  return layer_.effects.Transparency().AnswerCopy(filter);
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
