#pragma once

#include "corvel/facet.h"
#include "plotra/host/color.h"
#include "plotra/host/query.h"
#include "plotra/host/symbol.h"
#include "plotra/layer_selection.h"

namespace quor::plotra::corvel {

/// Hatches a new buffer symbol in the default selection colour, with an outline that does not show.
void DressBufferSymbol(IFillSymbol* symbol);

/// Which features are selected, and how they are to be drawn.
class Selection final : public CorvelFacet<IFeatureSelection, IFeatureSelection2, IFeatureSelectionBuffer,
                                           ITableSelection, ITableSelection2> {
 public:
  explicit Selection(Corvel& layer);

  // Each may be null.
  IColor* Color() const { return color_; }
  ISymbol* Symbol() const { return symbol_; }
  IFillSymbol* BufferSymbol() const { return buffer_symbol_; }

  bool UsesOwnSymbol() const { return use_own_symbol_ != VARIANT_FALSE; }
  double BufferDistance() const { return buffer_distance_; }
  /// For the default symbol, which is no change of the user's.
  void ReplaceSymbol(ISymbol* symbol) { symbol_ = symbol; }

  /// Gives a bound layer that has no selection set an empty one, if its class can select.
  void EnsureSelectionSet();
  /// Drops the selection without telling anyone.
  void Forget();
  /// Drops a selection of another table than the layer's, and then fires the event.
  void Validate();

  // IFeatureSelection, ITableSelection
  HRESULT get_SelectionSet(ISelectionSet** set) override;
  HRESULT putref_SelectionSet(ISelectionSet* set) override;
  HRESULT get_CombinationMethod(quorSelectionMethod* method) override { return Answer(method, method_); }
  HRESULT put_CombinationMethod(quorSelectionMethod method) override;
  HRESULT get_BufferDistance(double* distance) override { return Answer(distance, buffer_distance_); }
  HRESULT put_BufferDistance(double distance) override { return Store(buffer_distance_, distance); }
  HRESULT get_SetSelectionSymbol(VARIANT_BOOL* use) override { return Answer(use, use_own_symbol_); }
  HRESULT put_SetSelectionSymbol(VARIANT_BOOL use) override;
  HRESULT get_SelectionColor(IColor** color) override { return Answer(color, color_); }
  HRESULT putref_SelectionColor(IColor* color) override;
  HRESULT get_SelectionSymbol(ISymbol** symbol) override { return Answer(symbol, symbol_); }
  HRESULT putref_SelectionSymbol(ISymbol* symbol) override;
  HRESULT Add(IFeature* feature) override;
  HRESULT SelectFeatures(IQueryFilter* filter, quorSelectionMethod method, VARIANT_BOOL just_one) override;
  HRESULT Clear() override;
  HRESULT SelectionChanged() override;
  HRESULT AddRow(IRow* /*row*/) override { return S_OK; }
  HRESULT SelectRows(IQueryFilter* /*filter*/, quorSelectionMethod /*method*/, VARIANT_BOOL /*just_one*/) override {
    return S_OK;
  }

  // IFeatureSelection2, ITableSelection2
  HRESULT get_HasSelection(VARIANT_BOOL* has_selection) override;

  // IFeatureSelectionBuffer
  HRESULT get_BufferSymbol(IFillSymbol** symbol) override { return Answer(symbol, buffer_symbol_); }
  HRESULT putref_BufferSymbol(IFillSymbol* symbol) override { return Store(buffer_symbol_, symbol); }

 private:
  friend Persistence;

  bool CanSelect() const;
  bool HasSelectedIds() const;
  void InvalidateIfShown(bool changed);
  HRESULT Query(IQueryFilter* filter, quorSelectionMethod method, quorSelectionOption option,
                ComPtr<ISelectionSet>& result);
  /// Ends every change of the set: drops its joined form, fires the event, and only then moves the flag.
  HRESULT Announce(bool has_selection);

  quorSelectionMethod method_ = quorSelectionMethod::Replace;
  double buffer_distance_ = 0;
  ComPtr<IFillSymbol> buffer_symbol_;
  ComPtr<ISymbol> symbol_;
  ComPtr<IColor> color_;
  VARIANT_BOOL use_own_symbol_ = VARIANT_FALSE;
  VARIANT_BOOL has_selection_ = VARIANT_FALSE;
};

/// Cyan: the colour of buffers, and of selections where nothing gives another.
inline constexpr COLORREF kDefaultSelectionRgb = 0xFFFF00;

}  // namespace quor::plotra::corvel
