#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orlan/legend.h"
#include "plotra/unique_value_renderer.h"
#include "qvcore/hash_table.h"
#include "qvcore/stream.h"

namespace quor::plotra {

/// Where a class stands in a legend.
struct LegendPlace {
  LONG group = -1;
  LONG index = -1;
};

/// The values of a unique-value renderer, in the order added, and the legend groups that hold their classes.
///
/// A method that takes a value answers E_INVALIDARG for an unknown one. A host can edit the groups behind the table's
/// back, so a class that is not where it was left answers E_FAIL.
class ValueTable {
 public:
  /// A value has a class of its own, or refers to a value that should have one.
  struct Record {
    LegendPlace place;
    std::optional<String> referenced;
  };
  /// A value that has a class, then those that refer to it.
  using ValueClass = std::vector<std::wstring_view>;

  explicit ValueTable(VARIANT_BOOL group_flag = VARIANT_TRUE);
  ValueTable(ValueTable&&) = default;
  ValueTable& operator=(ValueTable&&) = default;

  LONG Count() const { return static_cast<LONG>(order_.size()); }
  bool HasValueAt(LONG index) const { return HasIndex(order_, index); }
  const std::wstring& ValueAt(LONG index) const { return order_[index]->first; }
  /// All of them; valid until the next edit.
  std::vector<std::wstring_view> Values() const;
  const Record* Find(std::wstring_view value) const;
  /// The place of the class that draws the value. E_FAIL when that class, or the value referred to, is gone.
  HRESULT Resolve(std::wstring_view value, LegendPlace& place) const;
  /// Where the class that draws the value should stand, whether or not the class is still there. E_FAIL when the value
  /// referred to is gone.
  HRESULT PlaceOf(std::wstring_view value, LegendPlace& place) const;
  HRESULT FindClass(std::wstring_view value, ComPtr<ILegendClass>& legend_class) const;
  /// The class that draws the value at `index`; null when it, or the value referred to, is gone.
  ComPtr<ILegendClass> ClassAtIndex(LONG index) const { return ClassOf(&order_[index]->second); }
  /// Where the class that draws the value at `index` should stand; nothing when the value referred to is gone.
  std::optional<LegendPlace> PlaceAtIndex(LONG index) const {
    const Record* owner = OwnerOf(&order_[index]->second);
    return owner ? std::optional{owner->place} : std::nullopt;
  }

  const std::vector<ComPtr<ILegendGroup>>& Groups() const { return groups_; }
  /// Null when there is no such class.
  ComPtr<ILegendClass> ClassAt(LegendPlace place) const;
  /// In the order of their values; valid until the next edit.
  const std::vector<ValueClass>& Classes();

  /// `value` must be new. Its class is labelled with its text.
  HRESULT Add(const String& value, const String& heading, ISymbol* symbol);
  /// Adds the value as AddValue does (a known one only gets the symbol), then gives its class the two texts.
  HRESULT Put(const String& value, const String& heading, ISymbol* symbol, const String& label,
              const String& description);
  HRESULT Remove(std::wstring_view value);
  HRESULT Rename(LONG index, const String& text);
  /// A class that the value had stays in the legend.
  HRESULT Refer(const String& value, const String& referenced);
  /// The group that the class leaves stays, even when it is empty.
  HRESULT MoveUnderHeading(std::wstring_view value, const String& heading);

  /// A table without values or groups, whose new groups get the flag that the first group of this one has.
  ValueTable Emptied() const;
  /// A number that each new table and each edit of the values, or of the places of their classes, takes anew.
  uint64_t Edition() const { return edition_; }

  /// Puts the class of all other values first, in a group of its own.
  HRESULT InsertDefaultClass(ISymbol* symbol, const String& label);
  void RemoveDefaultClass();
  static constexpr LegendPlace kDefaultPlace{0, 0};

  void SaveGroups(StreamWriter& out) const;
  void SaveValues(StreamWriter& out) const;
  /// Both append, and fail at the first item that would leave the table unsound.
  void LoadGroups(StreamReader& in);
  void LoadValues(StreamReader& in);

 private:
  using Records = std::unordered_map<std::wstring, Record, TextHash, std::equal_to<>>;

  /// The record that holds the class of `record`, or null.
  const Record* OwnerOf(const Record* record) const;
  ComPtr<ILegendClass> ClassOf(const Record* record) const;
  void Set(const String& value, Record record);
  void BuildClassList();
  ComPtr<ILegendGroup> NewGroup(const String& heading) const;
  HRESULT GroupWithHeading(const String& heading, LONG& group);
  HRESULT AppendClass(LONG group, ILegendClass* legend_class, LegendPlace& place);
  void RemoveClass(LegendPlace place);
  void ShiftGroupIndexes(LONG delta);
  void ShiftClassIndexes(LegendPlace removed);
  /// Undoes ShiftClassIndexes for a class that goes back to its place, held by `record`.
  void UnshiftClassIndexes(LegendPlace restored, const Record& record);
  void Edited();

  Records records_;
  std::vector<Records::value_type*> order_;  // the nodes of a map never move
  std::vector<ComPtr<ILegendGroup>> groups_;
  VARIANT_BOOL group_flag_;
  std::optional<std::vector<ValueClass>> classes_;
  uint64_t edition_;
};

}  // namespace quor::plotra
