// Feature layers for tests, and a small database to put under them.
#pragma once

#include <functional>
#include <vector>

#include "plotra/corvel.h"
#include "plotra/events.h"
#include "plotra/layer_definition.h"
#include "plotra/layer_selection.h"
#include "plotra/layer_source.h"
#include "plotra/layer_table.h"
#include "plotra/renderer.h"
#include "tests/support/data.h"
#include "tests/support/test.h"

namespace quor::test {

/// A new Corvel bound to `feature_class`. Throws when binding fails.
ComPtr<IGeoCorvel> LayerOver(IUnknown* feature_class);

/// The object IDs that the layer shows, of those that pass `filter`. Throws when the search fails.
std::vector<ObjectID> ShownIds(IUnknown* layer, IQueryFilter* filter = nullptr);
std::vector<ObjectID> SelectedIds(IUnknown* layer);

/// The layer's field names, or their aliases, in display order.
StringArray FieldNamesOf(IUnknown* layer);
StringArray AliasesOf(IUnknown* layer);
/// Null when the layer has no settings under that name.
ComPtr<IFieldInfo> FieldInfoOf(IUnknown* layer, const String& field);

/// Red markers up to 10 in `field`, and green ones up to 100.
ComPtr<IFeatureRenderer> MakeTwoBreaks(const String& field);

/// Reads the layer's drawing-properties-changed flag, and clears it.
bool TakeChanged(IUnknown* layer);

/// While it lives, it lists the events of a layer: "visibility", "selection" and "definition".
class LayerEvents {
 public:
  explicit LayerEvents(IUnknown* layer);
  ~LayerEvents();

  /// The events since the last call.
  StringArray Take() { return std::exchange(events_, {}); }

  /// Runs inside each event.
  std::function<void()> action;

 private:
  class Sink;

  StringArray events_;
  std::vector<std::pair<ComPtr<IConnectionPoint>, DWORD>> connections_;
};

/// A layer over three cities, and a table that has rows for two of them.
///
///     cities  ID  Shape     NAME    POP  SHEET   FOUNDED        census  CITY   MAYOR
///             1   (10, 10)  Alder   3    O'Hare  2001-01-01             Alder  Ames
///             2   (20, 40)  Birch   8    North   2002-01-01             Cedar  Cole
///             3   (60, 20)  Cedar   12   O'Hare  2003-01-01
class CityLayerTest : public testing::Test {
 protected:
  static constexpr DATE kYear2001 = 36892;
  static constexpr DATE kYear2002 = 37257;
  static constexpr DATE kYear2003 = 37622;

  CityLayerTest();

  /// Another class with the same fields and rows.
  ComPtr<IFeatureClass> MakeCities(const String& name);
  /// Relates NAME of `table` to CITY of the census.
  ComPtr<IRelationshipClass> RelateToCensus(IUnknown* table);
  /// Joins the census to the layer.
  HRESULT JoinCensus(quorJoinOption option = quorJoinOption::Outer);
  /// Restricts the layer to these features.
  void RestrictTo(const std::vector<ObjectID>& ids);
  HRESULT Define(const String& expression);
  HRESULT Select(const String& where, quorSelectionMethod method = quorSelectionMethod::Replace);

  /// The layer as another of its interfaces.
  template <class I>
  ComPtr<I> Layer() const {
    return As<I>(layer_);
  }

  ComPtr<IWorkspace> database_;
  ComPtr<IFeatureClass> cities_;
  ComPtr<ITable> census_;
  ComPtr<IGeoCorvel> layer_;
};

}  // namespace quor::test
