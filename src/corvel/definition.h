#pragma once

#include <span>
#include <vector>

#include "corvel/facet.h"
#include "plotra/host/geometry.h"
#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "plotra/layer_definition.h"
#include "plotra/layer_time.h"

namespace quor::plotra::corvel {

/// What restricts the layer, and the searches that honour it.
class Definition final
    : public CorvelFacet<ICorvelDefinition2, ITableDefinition, ICorvelDefinitionAdmin, IPrevDefExpressionImpl> {
 public:
  using LayerFacet::LayerFacet;

  LONG FilterOption() const { return filter_option_; }

  /// Folds the definition, the page clause and, if the layer uses time, `time` into the where clause of `filter`.
  void CombineWhereClause(IQueryFilter* filter, ITimeValue* time = nullptr, LONG relation = kTimeOverlaps);
  /// A copy of the caller's `filter`, or a new filter for null, that has been through CombineWhereClause.
  HRESULT CombinedCopyOf(IQueryFilter* filter, ComPtr<IQueryFilter>& combined);

  /// The definition selection set as a selection of the shown class, which is what a search must go through; null for
  /// an unrestricted layer. E_FAIL when it cannot be carried over to the joined class.
  HRESULT CopySelectionForDraw(ComPtr<ISelectionSet>& restriction);

  HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor);
  HRESULT SearchDisplayFeatures(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor);

  /// Sets the expression again, which rebuilds the page clause.
  HRESULT ApplyStoredDefinitionExpression();

  /// The IDs that the layer is restricted to, whether or not it is bound.
  HRESULT ListRestriction(std::vector<ObjectID>& ids) const;
  /// Restricts the layer to `ids`. An unbound layer keeps them in its ID list until it gets a class.
  HRESULT RestrictTo(std::span<const ObjectID> ids);
  /// Moves a restriction over to the class that was just bound.
  HRESULT AdaptToNewClass();

  /// The restriction's copy on the joined class.
  void DropDefinitionCache() { definition_cache_.Reset(); }
  void DropDefinitionExtent() { definition_extent_.Reset(); }
  void DropCaches();

  // ICorvelDefinition2, ITableDefinition
  HRESULT get_DefinitionExpression(BSTR* expression) override { return Answer(expression, expression_); }
  HRESULT put_DefinitionExpression(BSTR expression) override;
  HRESULT get_DefinitionSelectionSet(ISelectionSet** set) override;
  HRESULT CreateSelectionLayer(BSTR name, VARIANT_BOOL use_selection, BSTR join_tables, BSTR expression,
                               ICorvel** layer) override;
  HRESULT get_DisplayRelationshipClass(IRelationshipClass** relationship) override;
  HRESULT RebuildDisplayTable(IRelationshipClass* relationship) override;
  HRESULT get_FilterOption(LONG* option) override { return Answer(option, filter_option_); }
  HRESULT put_FilterOption(LONG option) override { return Store(filter_option_, option); }

  // ICorvelDefinitionAdmin
  HRESULT putref_DefinitionSelectionSet(ISelectionSet* set) override;
  HRESULT GetLayerClassID(CLSID* class_id) override;
  HRESULT get_DefinitionIDList(IIDList** ids) override { return Answer(ids, id_list_); }
  HRESULT GetDefinitionExtent(IEnvelope** extent) override;

  // IPrevDefExpressionImpl
  HRESULT SavePrevDefExpression(IRelationshipClass* join, BSTR expression) override;
  HRESULT RemovePrevDefExpression(IRelationshipClass* join, BSTR* expression) override;
  HRESULT GetPrevDefExpression(IRelationshipClass* join, BSTR* expression) override;

 private:
  friend Persistence;

  static constexpr LONG kDefaultFilterOption = 0;

  bool RestrictsLayer() const;
  ComPtr<IEnvelope> BuildDefinitionExtent();

  String expression_;
  LONG filter_option_ = kDefaultFilterOption;
  ComPtr<IIDList> id_list_;
  ComPtr<ISelectionSet> definition_cache_;
  ComPtr<IEnvelope> definition_extent_;
};

}  // namespace quor::plotra::corvel
