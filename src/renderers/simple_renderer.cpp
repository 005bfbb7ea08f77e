/*
 * Draws features with a single symbol that is kept, with its label and description, in the first
 * class of the legend group. The property methods read and write that class, so a symbol changed
 * in the legend is the one that the next draw uses. Draw either goes straight to DrawFeatures or
 * has DrawWholeAtLevel prepare the symbol for the current level around it, and DrawFeatures then
 * paints or counts. Applies and Apply decide on and take over a new symbol or colour, and the last
 * four methods carry the state to and from a stream or XML.
 */
#include "renderers/simple_renderer.h"

#include "plotra/host/color.h"
#include "renderers/symbol_levels.h"
#include "renderers/xml_names.h"

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {2, 2, 2, 2, 3, 3};
// Save and Load both compare the stream's version with this, so the rotation and size block is
// written and expected from version 3 on; a version 2 stream ends with transparency_field_.
constexpr SHORT kVersionWithRotationAndSize = 3;

/// The legend that XML is read into: its class is made first and given no symbol.
ComPtr<ILegendGroup> CreateLegendToRead() {
  const auto legend_class = Create<ILegendClass>(CLSID_LegendClass);
  auto group = Create<ILegendGroup>(CLSID_LegendGroup);
  // Null when any step fails, which lets Deserialize stop before it replaces group_.
  if (!group || !legend_class || FAILED(group->AddClass(legend_class))) return nullptr;
  return group;
}

}  // namespace

HRESULT SimpleRenderer::get_Symbol(ISymbol** symbol) {
  RETURN_IF_FAILED(Answer(symbol, nullptr));
  return OnFirstClass(group_, &ILegendClass::get_Symbol, symbol);
}

HRESULT SimpleRenderer::putref_Symbol(ISymbol* symbol) {
  return OnFirstClass(group_, &ILegendClass::putref_Symbol, symbol);
}

HRESULT SimpleRenderer::get_Label(BSTR* label) {
  RETURN_IF_NULL(label);
  return OnFirstClass(group_, &ILegendClass::get_Label, label);
}

HRESULT SimpleRenderer::put_Label(BSTR label) { return OnFirstClass(group_, &ILegendClass::put_Label, label); }

HRESULT SimpleRenderer::get_Description(BSTR* description) {
  RETURN_IF_NULL(description);
  return OnFirstClass(group_, &ILegendClass::get_Description, description);
}

HRESULT SimpleRenderer::put_Description(BSTR description) {
  return OnFirstClass(group_, &ILegendClass::put_Description, description);
}

HRESULT SimpleRenderer::get_LegendGroup(LONG index, ILegendGroup** group) {
  RETURN_IF_NULL(group);
  // Index 0 is the one group, in line with the count of 1 that get_LegendGroupCount answers.
  return index == 0 ? Answer(group, group_) : E_INVALIDARG;
}

std::set<LONG> SimpleRenderer::SymbolLevels() {
  std::set<LONG> levels;
  // Without a symbol the set stays empty, as CollectLevels ignores null.
  CollectLevels(Symbol(), levels);
  return levels;
}

HRESULT SimpleRenderer::PrepareFilter(IFeatureClass* feature_class, IQueryFilter* filter) try {
  RETURN_IF_FAILED(PrepareRotationAndSize(feature_class, filter));
  return PrepareRemainingFields(feature_class, filter);
}
CATCH_RETURN()

HRESULT SimpleRenderer::Draw(IFeatureCursor* cursor, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) try {
  RETURN_IF_NULL(cursor, display);
  const auto symbol = Symbol();
  // A missing symbol or another phase fails before the level is looked at. A level at which there
  // is nothing to draw is no failure and gives S_OK below.
  if (!symbol || phase != quorDrawPhase::Geography) return E_FAIL;
  if (DrawLevel() == kAllDrawLevels) return DrawFeatures(cursor, display, cancel, symbol);
  if (!DrawsCurrentLevel()) return S_OK;

  // Layers of other levels are hidden only while the lambda runs, so the features have to be drawn
  // inside it. When the symbol as a whole stands at another level, the lambda is not called and
  // the cursor stays unread.
  DrawWholeAtLevel(symbol, DrawLevel(), [&] { DrawFeatures(cursor, display, cancel, symbol); });
  return S_OK;
}
CATCH_RETURN()

HRESULT SimpleRenderer::DrawFeatures(IFeatureCursor* cursor, IDisplay* display, ITrackCancel* cancel, ISymbol* symbol) {
  const bool counting = Counter().IsCounting();
  // The symbol is asked whether it is a marker before it goes to the display.
  auto marker_symbol = As<IMarkerSymbol>(symbol);
  if (!counting) display->SetSymbol(symbol);
  FeaturePainter painter{display, PainterSettings()};
  // Fit adapts this marker to each feature, and it belongs to the symbol in the legend. Restore
  // therefore runs on every way out, exceptions included, or the fitting of the last feature could
  // stay in the legend.
  const auto marker = painter.ToFit(std::move(marker_symbol));
  const ScopeExit restore{[&] { painter.Restore(marker); }};

  LONG drawn = 0;
  const HRESULT fetched = ForEachFeature(cursor, cancel, [&](IFeature* feature) {
    // True goes on to the next feature, so an excluded one is neither painted nor counted.
    if (TestExclusion(feature) == Exclusion::Excluded) return true;
    painter.Fit(feature, marker);
    if (counting) {
      // The shape first, then the class, which is asked of the legend for each feature that is counted.
      const auto shape = GetShape(feature);
      const auto counted = GetLegendClass(static_cast<ISimpleRenderer*>(this));
      // False ends the loop, and that takes both: CountShape has counted this feature, and
      // CountsPresence says that one is enough.
      return !(Counter().CountShape(counted, shape) && Counter().CountsPresence());
    }
    // Only a feature that the painter reports as drawn raises the number, so a counting pass logs
    // 0.
    if (painter.DrawWithInstalledSymbol(feature, symbol)) ++drawn;
    return true;
  });
  LogFeatureCount(kClassName, drawn);
  return ReturnOnlyVQXGeometryError(fetched);
}

HRESULT SimpleRenderer::get_SymbolByFeature(IFeature* feature, ISymbol** symbol) try {
  RETURN_IF_FAILED(Answer(symbol, nullptr));
  const auto own = Symbol();
  // A missing symbol and a failed copy both become E_FAIL.
  return own && SUCCEEDED(AnswerFittedCopy(symbol, own, feature)) ? S_OK : E_FAIL;
}
CATCH_RETURN()

HRESULT SimpleRenderer::LookupSymbol(VARIANT_BOOL /*first_pass*/, IFeature* feature, ISymbol** symbol) try {
  RETURN_IF_FAILED(Answer(symbol, nullptr));
  ComPtr<ISymbol> own;
  // Here the result of the fitting reaches the caller unchanged; only a failure to get the symbol
  // is turned into E_FAIL.
  return SUCCEEDED(get_Symbol(own.Put())) ? AnswerFittedSymbol(symbol, own, feature) : E_FAIL;
}
CATCH_RETURN()

bool SimpleRenderer::TakesSymbol(IUnknown* property) const {
  const auto own = Symbol();
  // With no symbol yet, any symbol is accepted. Otherwise the kinds must match: a line symbol may
  // replace a line symbol but not a marker symbol.
  return Is<ISymbol>(property) && (!own || KindOf(own) == KindOf(property));
}

HRESULT SimpleRenderer::Applies(IUnknown* property, VARIANT_BOOL* applies) {
  RETURN_IF_FAILED(Answer(applies, false));
  // A colour would change the symbol that is there, so that symbol decides. With no symbol, the
  // colour goes on to TakesSymbol like any other property.
  if (const auto own = Symbol(); own && Is<IColor>(property)) {
    const auto support = As<IPropertySupport>(own);
    return support ? support->Applies(property, applies) : E_FAIL;
  }
  return TakesSymbol(property) ? Answer(applies, true) : S_FALSE;
}

HRESULT SimpleRenderer::Apply(IUnknown* property, IUnknown** replaced) {
  const auto own = Symbol();
  if (own && Is<IColor>(property)) {
    const auto support = As<IPropertySupport>(own);
    return support ? support->Apply(property, replaced) : E_FAIL;
  }
  if (!TakesSymbol(property)) return E_FAIL;
  // `own` was fetched before this call and keeps the old symbol alive, so it can still be handed
  // back through `replaced`, which may be null.
  RETURN_IF_FAILED(putref_Symbol(As<ISymbol>(property)));
  return replaced ? Answer(replaced, own) : S_OK;
}

HRESULT SimpleRenderer::Save(IStream* stream, BOOL clear_dirty) try {
  RETURN_IF_NULL(stream);
  // Load refuses a group without a first class, so none is written.
  if (!LegendClassAt(group_, 0)) return E_FAIL;
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  // The format holds the symbol twice: on its own, and inside the group.
  out.Object(Symbol()).Object(group_).Object(legend_item_).Bool(graduated_);
  // The order of these calls is the format: Load has to read the same items in the same order.
  out.Then([&] { return SaveLegacyRotationFieldAndType(stream); }).Text(transparency_field_);
  if (out.Version() >= kVersionWithRotationAndSize) out.Then([&] { return SaveRotationAndSize(stream); });
  return out.Result();
}
CATCH_RETURN()

HRESULT SimpleRenderer::Load(IStream* stream) try {
  StreamReader in{stream, kStreamVersions};
  ComPtr<ISymbol> repeated_symbol;
  ComPtr<ILegendGroup> group;
  // The symbol on its own is read to move past it and then dropped; the one inside the group
  // counts. The group is read into a local, so group_ keeps its legend unless the new one has a
  // first class.
  in.Object(repeated_symbol).Then([&] { return Store(repeated_symbol, nullptr); }).Object(group).Then([&] {
    return LegendClassAt(group, 0) ? Store(group_, group) : E_FAIL;
  });
  // The old item is let go first, so it cannot remain when the stream brings none.
  in.Then([&] { return Store(legend_item_, nullptr); }).Object(legend_item_).Bool(graduated_);
  in.Then([&] { return LoadLegacyRotationFieldAndType(stream); }).Text(transparency_field_);
  if (in.Version() >= kVersionWithRotationAndSize) in.Then([&] { return LoadRotationAndSize(stream); });
  return in.Result();
}
CATCH_RETURN()

HRESULT SimpleRenderer::Serialize(IXMLSerializeData* data) try {
  RETURN_IF_NULL(data);
  const auto legend_class = LegendClassAt(group_, 0);
  if (!legend_class) return E_FAIL;
  XmlWriter out{data, c_bstr_xml_SimpleRenderer};
  out.SerializeSymbol(c_bstr_xml_Symbol, Symbol())
      .Text(c_bstr_xml_Label, Get(legend_class, &ILegendClass::get_Label))
      .Text(c_bstr_xml_Description, Get(legend_class, &ILegendClass::get_Description));
  SerializeRotation(out);
  return out.Text(c_bstr_xml_TransparencyField, transparency_field_).Result();
}
CATCH_RETURN()

HRESULT SimpleRenderer::Deserialize(IXMLSerializeData* data) try {
  RETURN_IF_NULL(data);
  // This runs before the new legend is made, so the E_FAIL below leaves the old legend in place
  // but the frame already reset.
  ResetFrame();
  const auto group = CreateLegendToRead();
  if (!group) return E_FAIL;
  // This has to come before the setters below, which write to the first class of group_ and would
  // otherwise change the old legend.
  group_ = group;

  XmlReader in{data};
  // Each setter runs only for an element that was read. XML without a symbol leaves the new class
  // without one, and Draw then fails.
  if (const auto symbol = in.DeserializeSymbol(c_bstr_xml_Symbol)) in.Check(putref_Symbol(symbol));
  if (const auto label = in.Text(c_bstr_xml_Label)) in.Check(put_Label(BString{*label}));
  if (const auto description = in.Text(c_bstr_xml_Description)) in.Check(put_Description(BString{*description}));
  DeserializeRotation(in);
  // Assigned even when the element is missing, so no earlier field name lasts.
  transparency_field_ = in.Text(c_bstr_xml_TransparencyField).value_or(L"");
  return in.Result();
}
CATCH_RETURN()

}  // namespace quor::plotra
