#pragma once

#include <vector>

#include "corvel/facet.h"
#include "plotra/host/relationship.h"
#include "plotra/host/system.h"
#include "plotra/layer_source.h"

namespace quor::plotra::corvel {

/// The relationship classes that link the layer's features to other tables. Those that cannot be opened are kept by
/// name, and count after the open ones.
class Relates final
    : public CorvelFacet<IRelationshipClassCollection, IRelationshipClassCollectionEdit, IDataSourceHelperRelates> {
 public:
  /// The relates kept by name live in an array of the host's.
  explicit Relates(Corvel& layer);

  /// Of all relates. Null for one that no longer gives its name.
  std::vector<ComPtr<IRelateName>> Names() const;
  /// Adds what a name from a stream opens, or else the name.
  HRESULT OpenLoadedName(IRelateName* name);
  /// Drops all relates, those kept by name too.
  void Forget();

  /// Re-targets the open relates from `old_table` to the table that the layer shows now, and drops those that cannot
  /// be.
  HRESULT UpdateRelationshipClasses(ITable* old_table, const String& old_name);
  /// Tries the relates that are kept by name with the layer's new data source, and drops those that cannot follow it.
  HRESULT RepairRelationshipClasses(IName* old_name, IName* new_name, const String& old_table_name);
  /// The same for a source that has only moved: none is dropped.
  HRESULT ReopenMoved(IName* old_name, IName* new_name, const String& old_table_name);

  // IRelationshipClassCollection
  HRESULT get_RelationshipClasses(IEnumRelationshipClass** relationships) override;
  HRESULT FindRelationshipClasses(IAliasedClass* object_class, quorRelationshipRole role,
                                  IEnumRelationshipClass** relationships) override;

  /// Lets go of the opened relates as the layer goes. Those kept by name stay with the layer to the end.
  void ReleaseOpened() { decltype(open_){}.swap(open_); }

  // IRelationshipClassCollectionEdit
  HRESULT AddRelationshipClass(IRelationshipClass* relationship) override;
  HRESULT RemoveRelationshipClass(IRelationshipClass* relationship) override;
  HRESULT RemoveAllRelationshipClasses() override;

  // IDataSourceHelperRelates
  HRESULT get_HasRelates(VARIANT_BOOL* has_relates) override { return Answer(has_relates, Count() > 0); }
  HRESULT get_RelateCount(LONG* count) override { return Answer(count, Count()); }
  HRESULT GetRelateName(LONG index, IRelateName** name) override;
  HRESULT RepairRelate(LONG index, IRelateName* name) override;

 private:
  LONG OpenCount() const { return static_cast<LONG>(open_.size()); }
  LONG UnopenedCount() const;
  LONG Count() const { return OpenCount() + UnopenedCount(); }
  ComPtr<IRelateName> UnopenedAt(LONG index) const;
  /// Puts `name` in the place of the entry at `index`.
  void ReplaceUnopened(LONG index, IRelateName* name);
  ComPtr<IRelateName> NameAt(LONG index) const;
  /// Opens the entries kept by name that `old_name` could be replaced in with `new_name`, and drops those that open.
  /// `drop_unrewritable` drops the entries whose name cannot be rewritten too.
  void Reopen(IName* old_name, IName* new_name, const String& old_table_name, IUnknown* dataset,
              bool drop_unrewritable);
  /// The index after the last open relate appends. S_FALSE for a class that the layer has already.
  HRESULT SetRelationshipClassAt(IRelationshipClass* relationship, LONG index);

  std::vector<ComPtr<IRelationshipClass>> open_;
  /// Null only when the host has no arrays.
  ComPtr<IArray> unopened_;
};

}  // namespace quor::plotra::corvel
