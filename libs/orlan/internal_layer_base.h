#pragma once

#include <list>

#include "plotra/display_expression.h"
#include "plotra/host/relationship.h"
#include "qvcore/property.h"
#include "qvcore/stream.h"

namespace quor {

/// The join and selection bookkeeping of a feature layer. Plotra exports its copy operations and its virtual table, so
/// that other libraries can copy this state; a copy shares the objects.
class CInternalLayerBase {
 public:
  CInternalLayerBase();
  CInternalLayerBase(const CInternalLayerBase& other);
  CInternalLayerBase& operator=(const CInternalLayerBase& other);
  virtual ~CInternalLayerBase();

  // The definition expression that was in force before a join. Joins are told apart by their names.
  virtual HRESULT SavePrevDefExpression(IRelationshipClass* join, BSTR expression);
  virtual HRESULT RemovePrevDefExpression(IRelationshipClass* join, BSTR* expression);
  virtual HRESULT GetPrevDefExpression(IRelationshipClass* join, BSTR* expression);

  virtual HRESULT GetDisplaySelectionSet(ISelectionSet** set) = 0;

  /// A count, then for each join its name and its expression.
  void WritePreJoinDefExpressions(StreamWriter& out) const;
  void ReadPreJoinDefExpressions(StreamReader& in);

  /// Drops a selection set that selects from another table than `feature_class`. True when it did.
  bool ValidateSelectionSet(IFeatureClass* feature_class);

  /// True unless the display expression is a script, or says more than one field.
  bool IsExpressionSingleFieldName() const;

  /// The name that a field of `table` has in a join.
  static String QualifyField(IUnknown* table, const String& name);

  /// Rewrites `name` to what that field is called in `display_table`, or in `table` when there is no join. False when
  /// it is not there.
  static bool CorrectFieldForJoin(IClass* display_table, IClass* table, String& name);

  ComPtr<IRelationshipClass> join_relationship;
  ComPtr<ISelectionSet> selection_set;
  /// The selection as rows of the joined table. Made on demand, and dropped when the selection changes.
  ComPtr<ISelectionSet> display_selection_set;
  /// The IDs that the layer is restricted to, as a selection of the bound class.
  ComPtr<ISelectionSet> definition_selection_set;
  /// The definition expression with the page clause joined to it: what every query honours.
  String effective_definition;
  /// Made on demand. Map tips and pop-up titles depend on whether it exists.
  ComPtr<IDisplayExpressionProperties> display_expression;

 private:
  struct PreJoinExpression {
    String join;
    String expression;
  };

  std::list<PreJoinExpression>::iterator FindPreJoinExpression(IRelationshipClass* join);

  std::list<PreJoinExpression> pre_join_expressions_;
};

}  // namespace quor
