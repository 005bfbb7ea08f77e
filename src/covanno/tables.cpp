/*
 * Pairs each symbol ID or level with its symbol or visibility by position: a KeyList turns the key
 * into an index, and a parallel vector holds the value there. A stream may leave the two of
 * different length, so Find checks the index against the vector. A scan runs from BeginScan
 * through List to EndScan, which supplies the symbols. Read takes the lists in the order in which
 * Write puts them out, so both must change together.
 */
#include "covanno/tables.h"

#include <algorithm>

#include "orlan/pass_on.h"
#include "qvcore/clone.h"

namespace quor::plotra::covanno {
namespace {

constexpr double kDefaultTextSize = 14;

/// Reads a list of objects and keeps none.
template <class I>
void SkipObjects(StreamReader& in) {
  ComPtr<I> object;
  in.List([&] { in.Object(object); });
}

ComPtr<ILineDecoration> MakeArrowhead() {
  constexpr double kAtTheEnd = 1;
  const auto element = Create<IDecorationElement>(CLSID_DecorationElement);
  const auto decoration = Create<ILineDecoration>(CLSID_LineDecoration);
  if (!element || !decoration) return nullptr;
  element->put_OptionB(VARIANT_FALSE);
  element->put_OptionC(VARIANT_FALSE);
  element->put_OptionA(VARIANT_TRUE);
  element->putref_MarkerSymbol(Create<IMarkerSymbol>(CLSID_ArrowheadSymbol));
  element->put_ValueA(kAtTheEnd);
  decoration->AddElement(element);
  return decoration;
}

}  // namespace

size_t KeyList::IndexOf(LONG key) const {
  const auto found = index_by_key_.find(key);
  return found == index_by_key_.end() ? 0 : found->second;
}

bool KeyList::Add(LONG key) {
  if (key < 0 || index_by_key_.contains(key)) return false;
  Append(key);
  return true;
}

// Takes keys unchecked, though a stream may repeat one. emplace keeps the first index: after 5, 7,
// 5 the list has three entries, and 5 still has index 0.
void KeyList::Append(LONG key) {
  keys_.push_back(key);
  index_by_key_.emplace(key, keys_.size() - 1);
}

void KeyList::Write(StreamWriter& out) const {
  out.Long(highest).Count(keys_.size());
  for (const LONG key : keys_) out.Long(key);
}

void KeyList::Read(StreamReader& in) {
  if (!in.Long(highest).Ok()) return;
  keys_.clear();
  index_by_key_.clear();
  in.List([&] {
    if (LONG key = 0; in.Long(key).Ok()) Append(key);
  });
}

void SymbolTable::SetUp() const {
  constexpr COLORREF kBlack = 0;
  if (default_color_) default_color_->put_RGB(kBlack);
  for (ITextSymbol* const symbol : {default_.Get(), scratch_.Get()}) {
    if (!symbol) continue;
    symbol->put_Size(kDefaultTextSize);
    PassOn(symbol, &ITextSymbolFormat::put_Leading, 0.0);
  }
}

// Add does not raise `highest`, so a listed ID may exceed it: with `highest` 3 and the IDs 2 and
// 9, the result is 9.
LONG SymbolTable::HighestId() const {
  return Ids().empty() ? ids_.highest : std::max(ids_.highest, std::ranges::max(Ids()));
}

// An unlisted ID gets index 0 and so the place of the first symbol; writing through that place
// changes the symbol of the first ID.
ComPtr<ITextSymbol>* SymbolTable::Find(LONG id) {
  const size_t index = ids_.IndexOf(id);
  return index < symbols_.size() ? &symbols_[index] : nullptr;
}

ComPtr<ITextSymbol> SymbolTable::SymbolOf(LONG id) {
  const auto* place = Find(id);
  return place ? *place : default_;
}

// The first ID inherits the symbol that the table has had for want of any.
void SymbolTable::Meet(LONG id) { Add(id, Ids().empty() ? SymbolOf(id) : default_); }

void SymbolTable::Enter(LONG id, ITextSymbol* symbol) {
  ids_.highest = std::max(ids_.highest, id);
  Add(id, symbol);
}

void SymbolTable::EndScan(LONG highest_id) {
  ids_.highest = highest_id;
  if (!default_) return;
  // The first ID inherits the symbol that the table has had for want of any.
  const size_t end = std::min(Ids().size(), symbols_.size());
  // Index 0 is spared even when the scan began with an empty list. With scan_start_ 2, four IDs
  // and three symbols, only index 2 is set here, and the insertion below brings the table to
  // seven.
  for (size_t index = std::max<size_t>(scan_start_, 1); index < end; ++index) symbols_[index] = default_;
  symbols_.insert(symbols_.end(), std::max<size_t>(Ids().size(), 1), default_);
}

void SymbolTable::Reset() {
  ids_ = {};
  symbols_.clear();
}

void SymbolTable::Add(LONG id, ITextSymbol* symbol) {
  if (!ids_.Add(id)) return;
  GrowTo(Ids().size());
  // The ID is listed and the table grown first, or Find would not reach the new place. A null
  // symbol leaves what the place holds.
  if (auto* place = Find(id); place && symbol) *place = symbol;
}

void SymbolTable::GrowTo(size_t count) {
  if (default_ && symbols_.size() < count) symbols_.resize(count, default_);
}

// Between the IDs and the symbols lie a list of fonts and one of colours, which the symbols have replaced.
void SymbolTable::Write(StreamWriter& out) const {
  ids_.Write(out);
  out.Count(0).Count(0).Count(symbols_.size());
  for (const auto& symbol : symbols_) out.Object(symbol);
}

void SymbolTable::Read(StreamReader& in) {
  ids_.Read(in);
  SkipObjects<IFont>(in);
  SkipObjects<IColor>(in);
  if (in.Ok()) symbols_.clear();
  in.List([&] {
    ComPtr<ITextSymbol> symbol;
    if (!in.Object(symbol).Ok()) return;
    // A null entry takes the default symbol, if there is one, so that later symbols stay at the
    // indexes of their IDs.
    symbol ? symbols_.push_back(symbol) : GrowTo(symbols_.size() + 1);
  });
}

VARIANT_BOOL* LevelTable::Find(LONG level) {
  const size_t index = levels_.IndexOf(level);
  return index < visible_.size() ? &visible_[index] : nullptr;
}

bool LevelTable::IsVisible(LONG level) {
  // An unlisted level takes the visibility of the first: with levels 1 and 4, of which 1 is
  // hidden, level 9 is hidden too.
  const VARIANT_BOOL* visible = Find(level);
  return !visible || *visible != VARIANT_FALSE;
}

bool LevelTable::Meet(LONG level) {
  if (!levels_.Add(level)) return false;
  visible_.resize(Levels().size(), VARIANT_TRUE);
  // The resize may also cut a table that a stream left too long, and its last entry is then an old
  // flag: with two levels and five flags, a third level would take over the third flag.
  visible_.back() = VARIANT_TRUE;
  return true;
}

void LevelTable::Write(StreamWriter& out) const {
  levels_.Write(out);
  out.Count(visible_.size());
  for (const VARIANT_BOOL visible : visible_) out.Bool(visible);
}

void LevelTable::Read(StreamReader& in) {
  levels_.Read(in);
  if (in.Ok()) visible_.clear();
  in.List([&] {
    if (VARIANT_BOOL visible = VARIANT_TRUE; in.Bool(visible).Ok()) visible_.push_back(visible);
  });
}

void LeaderSymbols::Decorate() const { PassOn(decorated_, &IDecoratedLineSymbol::putref_Decoration, MakeArrowhead()); }

// The copy is undecorated itself, or else each of its layers as it is taken.
void LeaderSymbols::SetDecorated(ILineSymbol* symbol) {
  decorated_ = symbol;
  undecorated_ = CloneOf(decorated_);
  if (const auto line = As<IDecoratedLineSymbol>(undecorated_)) {
    line->putref_Decoration(nullptr);
    return;
  }
  const auto layers = As<IMultiLayerLineSymbol>(undecorated_);
  const LONG count = Get(layers, &IMultiLayerLineSymbol::get_LayerCount);
  for (LONG index = 0; index < count; ++index) {
    const auto layer = Get(layers, &IMultiLayerLineSymbol::get_Layer, index);
    PassOn(layer, &IDecoratedLineSymbol::putref_Decoration, nullptr);
  }
}

}  // namespace quor::plotra::covanno
