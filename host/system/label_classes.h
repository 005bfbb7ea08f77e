// The label settings that a feature layer keeps for its host.
#pragma once

#include <vector>

#include "host/system/expressions.h"

namespace quor::host {

// A pure record of two choices, which this host stores but does not act on, as it places no labels
// itself.
class LabelPlacement final : public Object<LabelPlacement, ILabelPlacement, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_LabelPlacement;

  HRESULT get_PlacementKind(quorLabelPlacementKind* kind) override { return Answer(kind, kind_); }
  HRESULT put_PlacementKind(quorLabelPlacementKind kind) override { return Store(kind_, kind); }
  HRESULT get_PolygonOption(quorLabelPolygonOption* option) override { return Answer(option, polygon_option_); }
  HRESULT put_PolygonOption(quorLabelPolygonOption option) override { return Store(polygon_option_, option); }

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  quorLabelPlacementKind kind_ = quorLabelPlacementKind::Point;
  quorLabelPolygonOption polygon_option_ = quorLabelPolygonOption::Unrestricted;
};

// Takes the expression and its simple flag from HasExpression, and adds an owner and a placement.
// It does not compile the expression.
class LabelClass final : public Object<LabelClass, ILabelClass, HasExpression<ILabelExpressionClass>, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_LabelClass;

  HRESULT get_Owner(IUnknown** owner) override { return Answer(owner, owner_); }
  HRESULT putref_Owner(IUnknown* owner) override { return Store(owner_, owner); }

  HRESULT putref_Placement(ILabelPlacement* placement) override { return Store(placement_, placement); }
  HRESULT get_Placement(ILabelPlacement** placement) override { return Answer(placement, placement_); }

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  // A counted reference, so the owner lives at least as long as this class refers to it. It is not
  // part of the saved data.
  ComPtr<IUnknown> owner_;
  // Each class starts with a placement of its own, so changing one does not affect another. It can
  // still become null through putref_Placement.
  ComPtr<ILabelPlacement> placement_ = Make<LabelPlacement>();
};

class LabelClassCollection final : public Object<LabelClassCollection, ILabelClassCollection, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_LabelClassCollection;

  HRESULT Add(ILabelClass* label_class) override;
  HRESULT get_Count(LONG* count) override { return Answer(count, classes_.size()); }
  // The index picks the label class; the two element sets are answered as null when the caller
  // asks for them.
  HRESULT QueryItem(LONG index, ILabelClass** label_class, IElementSet** placed, IElementSet** unplaced) override;

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  // Entries are never null: Add refuses null, and Load inserts through Add.
  std::vector<ComPtr<ILabelClass>> classes_;
};

}  // namespace quor::host
