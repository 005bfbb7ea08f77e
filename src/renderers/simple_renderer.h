/*
 * Declares a renderer that keeps its symbol, label and description in the first class of group_
 * instead of in fields of its own. Drawing, lookups, property changes and saving reach the symbol
 * through that class, so a change made in the legend needs no further notice. The filter, the
 * exclusion set and the legend item come from the base class, and the destructor releases them
 * ahead of the legend.
 */
#pragma once

#include "renderers/feature_renderer.h"

namespace quor::plotra {

/// Draws every feature with one symbol, which lives in the one class of its legend.
class SimpleRenderer final : public Object<SimpleRenderer, ISimpleRenderer, FeatureRenderer, IPropertySupport> {
 public:
  static constexpr const wchar_t* kClassName = L"SimpleRenderer";
  static constexpr CLSID kClassID = CLSID_SimpleRenderer;

  SimpleRenderer() { MakeTransparencyFilterOnce(); }
  // The frame's objects go before the legend.
  ~SimpleRenderer() override {
    // Left to the language, group_ would go first, since the members of a derived class are
    // destroyed before those of its base.
    ReleaseTransparencyFilter();
    ReleaseExclusionSet();
    legend_item_.Reset();
    group_.Reset();
  }

  // ISimpleRenderer
  HRESULT get_Symbol(ISymbol** symbol) override;
  HRESULT putref_Symbol(ISymbol* symbol) override;
  HRESULT get_Label(BSTR* label) override;
  HRESULT put_Label(BSTR label) override;
  HRESULT get_Description(BSTR* description) override;
  HRESULT put_Description(BSTR description) override;

  // IFeatureRenderer and ILookupSymbol
  HRESULT PrepareFilter(IFeatureClass* feature_class, IQueryFilter* filter) override;
  HRESULT Draw(IFeatureCursor* cursor, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;
  HRESULT get_SymbolByFeature(IFeature* feature, ISymbol** symbol) override;
  HRESULT LookupSymbol(VARIANT_BOOL first_pass, IFeature* feature, ISymbol** symbol) override;

  // ILegendInfo
  HRESULT get_LegendGroupCount(LONG* count) override { return Answer(count, 1); }
  HRESULT get_LegendGroup(LONG index, ILegendGroup** group) override;

  // IPropertySupport
  HRESULT Applies(IUnknown* property, VARIANT_BOOL* applies) override;
  HRESULT CanApply(IUnknown* property, VARIANT_BOOL* can_apply) override { return Applies(property, can_apply); }
  // Fails without touching `current`.
  HRESULT get_Current(IUnknown* /*sample*/, IUnknown** /*current*/) override { return E_NOTIMPL; }
  HRESULT Apply(IUnknown* property, IUnknown** replaced) override;

  // IPersistStream and IXMLSerialize
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;
  HRESULT Serialize(IXMLSerializeData* data) override;
  HRESULT Deserialize(IXMLSerializeData* data) override;

 private:
  std::set<LONG> SymbolLevels() override;

  // Null when the group has no first class or that class has no symbol, so a caller that needs one
  // has to test for it.
  ComPtr<ISymbol> Symbol() const { return Get(LegendClassAt(group_, 0), &ILegendClass::get_Symbol); }
  bool TakesSymbol(IUnknown* property) const;
  HRESULT DrawFeatures(IFeatureCursor* cursor, IDisplay* display, ITrackCancel* cancel, ISymbol* symbol);

  // Load and Deserialize replace it only with a group that has a first class, which the property
  // methods depend on.
  ComPtr<ILegendGroup> group_ = CreateSingleClassGroup();
};

}  // namespace quor::plotra
