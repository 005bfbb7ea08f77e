/*
 * Keeps the layer's selected features in layer_.selection_set, along with the symbols and colour
 * that mark them. Clear, Add, SelectFeatures and the setter for the set end in Announce once they
 * have changed it, so listeners hear of each such change. SelectFeatures lets Query build the new
 * set aside and puts it in place only when that has succeeded. The setters for looks compare the
 * old value with the new before they store it, and invalidate the layer only while something is
 * selected.
 */
#include "corvel/selection.h"

#include "corvel/corvel.h"
#include "corvel/selection_sets.h"
#include "plotra/events.h"
#include "plotra/layer_plugins.h"
#include "pravik/symbol_color.h"

namespace quor::plotra::corvel {
namespace {

// Query handles Replace and Intersect before it comes here, and what is neither Remove nor Toggle
// becomes a union. With 1 and 2 selected and 2 and 3 found, Toggle leaves 1 and 3, while a union
// gives 1, 2 and 3.
quorSetOperation OperationFor(quorSelectionMethod method) {
  if (method == quorSelectionMethod::Remove) return quorSetOperation::Difference;
  return method == quorSelectionMethod::Toggle ? quorSetOperation::SymmetricDifference : quorSetOperation::Union;
}

}  // namespace

void DressBufferSymbol(IFillSymbol* symbol) {
  const auto fill = As<IFillStyleSymbol>(symbol);
  if (!fill) return;
  fill->put_Style(quorFillStyle::Hatched);
  if (const auto color = Create<IRgbColor>(CLSID_RgbColor)) {
    color->put_RGB(kDefaultSelectionRgb);
    fill->put_Color(color);
  }
  // If no line symbol can be created, the fill keeps the outline it had.
  if (const auto outline = Create<ILineStyleSymbol>(CLSID_LineStyleSymbol)) {
    outline->put_Style(quorLineStyle::Invisible);
    fill->putref_Outline(outline);
  }
}

Selection::Selection(Corvel& layer) : LayerFacet(layer), buffer_symbol_(std::move(layer.furnishings.buffer_symbol)) {}

bool Selection::CanSelect() const { return Get(&layer_.table, &ITableCapabilities::CanSelect); }

bool Selection::HasSelectedIds() const { return CountOf(layer_.selection_set) > 0; }

// The set.

void Selection::EnsureSelectionSet() {
  IFeatureClass* feature_class = layer_.binding.Class();
  if (layer_.selection_set || !feature_class) return;
  const auto capabilities = As<ITableCapabilities>(feature_class);
  // A class that does not tell its capabilities is taken as able to select.
  if (!capabilities || Get(capabilities, &ITableCapabilities::CanSelect)) {
    // The Empty option is what keeps the null filter from selecting every row. The result is not
    // checked, so the set may still be null afterwards.
    feature_class->Select(nullptr, quorSelectionType::Automatic, quorSelectionOption::Empty, nullptr,
                          layer_.selection_set.Put());
  }
  layer_.display_selection_set.Reset();
}

void Selection::Forget() {
  layer_.selection_set.Reset();
  layer_.display_selection_set.Reset();
  has_selection_ = VARIANT_FALSE;
}

void Selection::Validate() {
  if (layer_.ValidateSelectionSet(layer_.binding.Class())) SelectionChanged();
}

HRESULT Selection::Announce(bool has_selection) {
  layer_.display_selection_set.Reset();
  // Listeners rely on still finding the old flag.
  SelectionChanged();
  return Store(has_selection_, ToVariantBool(has_selection));
}

HRESULT Selection::get_SelectionSet(ISelectionSet** set) {
  RETURN_IF_NULL(set);
  EnsureSelectionSet();
  return Answer(set, layer_.selection_set);
}

HRESULT Selection::putref_SelectionSet(ISelectionSet* set) {
  if (!CanSelect()) return S_FALSE;
  layer_.selection_set = set;
  // This works on the set that the layer holds, so the new one must be stored first. The answer is
  // not needed, as Announce fires the event in either case.
  layer_.ValidateSelectionSet(layer_.binding.Class());
  return Announce(set != nullptr);
}

HRESULT Selection::Clear() {
  layer_.selection_set.Reset();
  return Announce(false);
}

HRESULT Selection::Add(IFeature* feature) {
  RETURN_IF_NULL(feature);
  if (!CanSelect()) return S_FALSE;
  EnsureSelectionSet();
  ObjectID id = 0;
  // The ID is read before the set is touched, so a feature that cannot give one changes nothing
  // and fires no event.
  RETURN_IF_FAILED(feature->get_ObjectID(&id));
  RETURN_IF_FAILED(PassOn(layer_.selection_set, &ISelectionSet::Add, id));
  return Announce(true);
}

HRESULT Selection::SelectFeatures(IQueryFilter* filter, quorSelectionMethod method, VARIANT_BOOL just_one) {
  if (!layer_.binding.Class()) return E_FAIL;
  if (!CanSelect()) return S_FALSE;
  // The query leaves its rows in the display selection set, even when a later step fails.
  const auto display_set = layer_.display_selection_set;
  ComPtr<ISelectionSet> selected;
  const HRESULT result =
      Query(filter, method, just_one ? quorSelectionOption::OnlyOne : quorSelectionOption::All, selected);
  // A query that succeeds without handing back a set counts as failed too. The old selection then
  // stays, and its joined form is put back.
  if (FAILED(result) || !selected) {
    layer_.display_selection_set = display_set;
    return FAILED(result) ? result : E_FAIL;
  }
  layer_.selection_set = selected;
  Announce(true);
  return result;
}

HRESULT Selection::Query(IQueryFilter* filter, quorSelectionMethod method, quorSelectionOption option,
                         ComPtr<ISelectionSet>& result) {
  constexpr auto kType = quorSelectionType::Automatic;
  // Intersect searches only the rows that are selected already, in their joined form. The other
  // methods search the layer's table.
  if (method == quorSelectionMethod::Intersect) {
    ComPtr<ISelectionSet> current;
    RETURN_IF_FAILED(layer_.display_table.get_DisplaySelectionSet(current.Put()));
    RETURN_IF_FAILED(PassOn(current, &ISelectionSet::Select, filter, kType, option, nullptr, result.Put()));
    return UnjoinSelectionSet(result);
  }
  // A joined, restricted layer's table answers its selection on the joined class; the layer's own is of its class.
  if (method == quorSelectionMethod::Replace) {
    RETURN_IF_FAILED(layer_.table.Select(filter, kType, option, nullptr, result.Put()));
    return UnjoinSelectionSet(result);
  }
  ComPtr<ISelectionSet> found;
  // The option limits this search and not the combined set: with 1 and 2 selected, a union that
  // may find just one row can still end with three.
  RETURN_IF_FAILED(layer_.table.Select(filter, kType, option, nullptr, found.Put()));
  RETURN_IF_FAILED(UnjoinSelectionSet(found));
  return PassOn(layer_.selection_set, &ISelectionSet::Combine, found, OperationFor(method), result.Put());
}

HRESULT Selection::SelectionChanged() {
  const auto renderer = As<ISelectionCachingRenderer>(layer_.symbology.Renderer());
  // The cache goes before the event fires, so a listener that draws at once does not meet the old
  // selection in it.
  if (const auto cache = Get(renderer, &ISelectionCachingRenderer::get_SelectionCache)) cache->Invalidate();
  layer_.Fire(&ICorvelSelectionEvents::SelectionChanged);
  return S_OK;
}

HRESULT Selection::put_CombinationMethod(quorSelectionMethod method) {
  // Stored before Clear fires the event, so a listener reads the new method. SelectFeatures goes
  // by its own argument and not by this field.
  method_ = method;
  return method == quorSelectionMethod::Replace || method == quorSelectionMethod::Intersect ? Clear() : S_OK;
}

HRESULT Selection::get_HasSelection(VARIANT_BOOL* has_selection) {
  RETURN_IF_NULL(has_selection);
  // The host may have added to the set by itself.
  if (HasSelectedIds()) has_selection_ = VARIANT_TRUE;
  return Answer(has_selection, has_selection_);
}

// Its looks.

void Selection::InvalidateIfShown(bool changed) {
  if (changed && HasSelectedIds()) layer_.properties.Invalidate();
}

HRESULT Selection::put_SetSelectionSymbol(VARIANT_BOOL use) {
  // The raw values are compared, so 1 after VARIANT_TRUE, which is -1, counts as a change.
  InvalidateIfShown(use != use_own_symbol_);
  return Store(use_own_symbol_, use);
}

HRESULT Selection::putref_SelectionColor(IColor* color) try {
  InvalidateIfShown(!SameObject(color, color_));
  color_ = color;
  if (layer_.binding.Class()) layer_.symbology.CreateDefaultSelectionSymbol();
  return S_OK;
}
CATCH_RETURN()

HRESULT Selection::putref_SelectionSymbol(ISymbol* symbol) {
  // Identity is compared, not content: the same symbol set again after an edit invalidates
  // nothing.
  InvalidateIfShown(!SameObject(symbol, symbol_));
  return Store(symbol_, symbol);
}

}  // namespace quor::plotra::corvel
