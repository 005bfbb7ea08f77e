#pragma once
// The symbols and levels that the layer has met.

#include <map>
#include <vector>

#include "plotra/host/color.h"
#include "plotra/host/symbol.h"
#include "plotra/host/text_symbol.h"
#include "qvcore/stream.h"

namespace quor::plotra::covanno {

/// Symbol IDs or levels in the order first met.
class KeyList {
 public:
  const std::vector<LONG>& All() const { return keys_; }
  /// A key that is not listed reads as the first.
  size_t IndexOf(LONG key) const;
  /// False for a key that is listed already, or negative.
  bool Add(LONG key);

  void Write(StreamWriter& out) const;
  void Read(StreamReader& in);

  /// Kept and persisted, but not always the highest that is listed.
  LONG highest = 0;

 private:
  void Append(LONG key);

  std::vector<LONG> keys_;
  std::map<LONG, size_t> index_by_key_;
};

/// The text symbol of each symbol ID.
class SymbolTable {
 public:
  /// Once the layer has its inner layer: black text of size 14 with no leading.
  void SetUp() const;

  const std::vector<LONG>& Ids() const { return ids_.All(); }
  bool HasSymbols() const { return !symbols_.empty(); }
  /// No listed ID lies above it.
  LONG HighestId() const;
  /// What all IDs share until they are given a symbol of their own.
  ITextSymbol* Default() const { return default_; }

  /// The place of the ID's symbol; null when the table is too short.
  ComPtr<ITextSymbol>* Find(LONG id);
  /// The default when the table is too short.
  ComPtr<ITextSymbol> SymbolOf(LONG id);

  /// Lists a new ID, with the default symbol.
  void Meet(LONG id);
  /// Lists a new ID that a scan has found; the scan's end gives the symbols.
  void List(LONG id) { ids_.Add(id); }
  /// Lists a new ID, with `symbol`.
  void Enter(LONG id, ITextSymbol* symbol);
  /// Starts a scan of a class, whose highest ID is its own.
  void BeginScan() {
    ids_.highest = 0;
    scan_start_ = Ids().size();
  }
  /// Holds on to the symbol whose size a drawing has changed last.
  void KeepResized(ITextSymbol* symbol) { scratch_ = symbol; }
  /// Adds the default symbol once for every listed ID, also those of an earlier scan, and once even without an ID.
  /// The IDs keep the symbols they had, and a new one takes no symbol that a stream had to spare.
  void EndScan(LONG highest_id);
  void Reset();

  void Write(StreamWriter& out) const;
  void Read(StreamReader& in);

 private:
  void Add(LONG id, ITextSymbol* symbol);
  void GrowTo(size_t count);

  KeyList ids_;
  /// At the indexes of their IDs, and never null. A stream may hold fewer or more than there are IDs.
  std::vector<ComPtr<ITextSymbol>> symbols_;
  size_t scan_start_ = 0;
  /// Black. Every symbol brings a colour of its own, so nothing reads it.
  ComPtr<IColor> default_color_ = Create<IColor>(CLSID_RgbColor);
  ComPtr<ITextSymbol> default_ = Create<ITextSymbol>(CLSID_TextSymbol);
  /// Set up as the default is, until a drawing gives a symbol another size: then that one. Nothing reads it.
  ComPtr<ITextSymbol> scratch_ = Create<ITextSymbol>(CLSID_TextSymbol);
};

/// Whether each level is shown.
class LevelTable {
 public:
  const std::vector<LONG>& Levels() const { return levels_.All(); }

  /// The place of the level's visibility; null when the table is too short.
  VARIANT_BOOL* Find(LONG level);
  /// True when the table is too short.
  bool IsVisible(LONG level);

  /// Lists a new level as visible; false for any other.
  bool Meet(LONG level);
  void SetHighest(LONG level) { levels_.highest = level; }

  void Write(StreamWriter& out) const;
  void Read(StreamReader& in);

 private:
  KeyList levels_;
  std::vector<VARIANT_BOOL> visible_;
};

/// The two line symbols of leaders. Both may be null.
class LeaderSymbols {
 public:
  /// Once the layer has its inner layer, the decorated symbol gets an arrowhead at the end of the line.
  void Decorate() const;

  ILineSymbol* Decorated() const { return decorated_; }
  /// The sign of a record's count of leader points chooses.
  ILineSymbol* For(LONG leader_point_count) const { return leader_point_count > 0 ? decorated_ : undecorated_; }
  void SetDecorated(ILineSymbol* symbol);
  /// Leaves the undecorated copy as it is.
  void ReleaseDecorated() { decorated_ = nullptr; }

 private:
  ComPtr<ILineSymbol> decorated_ = Create<ILineSymbol>(CLSID_DecoratedLineSymbol);
  ComPtr<ILineSymbol> undecorated_ = Create<ILineSymbol>(CLSID_DecoratedLineSymbol);
};

}  // namespace quor::plotra::covanno
