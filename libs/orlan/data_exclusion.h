#pragma once

#include "orlan/feature_painter.h"
#include "orlan/legend.h"
#include "plotra/class_breaks_renderer.h"
#include "qvcore/object.h"

namespace quor {

/// The where clause of the rows that pass both. `first` may be empty.
String BothClauses(const String& first, const String& second);

/// The where clause of the rows that are left once those of `exclusion_clause` are taken from those of `clause`.
/// Either may be empty.
String WithoutExcludedRows(const String& clause, const String& exclusion_clause);

/// Narrows the where clause of `filter` to the rows of `selection`; null leaves it alone.
HRESULT UpdateQueryFilterForDefinitionSet(IQueryFilter* filter, ISelectionSet* selection);

/// The mix-in of a renderer that keeps the features of a where clause out of its classes, and draws them apart.
class DataExclusion : public Implements<IDataExclusion, IDataExclusion2> {
 public:
  HRESULT get_ExclusionClause(BSTR* clause) override { return Answer(clause, clause_); }
  HRESULT put_ExclusionClause(BSTR clause) override { return Store(clause_, clause); }
  HRESULT get_ShowExclusionClass(VARIANT_BOOL* show) override { return Answer(show, show_class_); }
  HRESULT put_ShowExclusionClass(VARIANT_BOOL show) override { return Store(show_class_, show); }
  HRESULT get_ExclusionSymbol(ISymbol** symbol) override {
    return OnFirstClass(group_, &ILegendClass::get_Symbol, symbol);
  }
  HRESULT putref_ExclusionSymbol(ISymbol* symbol) override {
    return OnFirstClass(group_, &ILegendClass::putref_Symbol, symbol);
  }
  HRESULT get_ExclusionLabel(BSTR* label) override { return OnFirstClass(group_, &ILegendClass::get_Label, label); }
  HRESULT put_ExclusionLabel(BSTR label) override { return OnFirstClass(group_, &ILegendClass::put_Label, label); }
  HRESULT get_ExclusionDescription(BSTR* text) override {
    return OnFirstClass(group_, &ILegendClass::get_Description, text);
  }
  HRESULT put_ExclusionDescription(BSTR text) override {
    return OnFirstClass(group_, &ILegendClass::put_Description, text);
  }

  HRESULT Disconnect() override;

 protected:
  /// For an owner that lets go of its bases' objects in an order of its own.
  void ReleaseExclusionObjects() {
    filter_.Reset();
    feature_class_.Reset();
    group_.Reset();
  }
  const String& ExclusionClause() const { return clause_; }
  VARIANT_BOOL ShowsExclusionClass() const { return show_class_; }
  ILegendGroup* ExclusionGroup() const { return group_; }
  /// The class of the last PrepareExclusion, or null.
  IFeatureClass* PreparedClass() const { return feature_class_; }

  /// Takes the excluded features out of `filter`, and keeps it and the class to find them again.
  HRESULT PrepareExclusion(IFeatureClass* feature_class, IQueryFilter* filter);
  /// Draws, or counts, the features that the last PrepareExclusion took out.
  HRESULT ExclusionDraw(FeaturePainter& painter, const LegendCounter& counter, ITrackCancel* cancel);

  HRESULT SaveExclusion(IStream* stream, BOOL clear_dirty) const;
  HRESULT LoadExclusion(IStream* stream);

 private:
  String clause_;
  VARIANT_BOOL show_class_ = VARIANT_FALSE;
  ComPtr<ILegendGroup> group_ = CreateSingleClassGroup();

  ComPtr<IFeatureClass> feature_class_;
  ComPtr<IQueryFilter> filter_;  // null when nothing was taken out
  String excluded_rows_;
};

}  // namespace quor
