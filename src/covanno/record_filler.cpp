#include "covanno/record_filler.h"

#include <algorithm>

#include "covanno/curves.h"
#include "covanno/measurement.h"
#include "covanno/text_properties.h"

namespace quor::plotra::covanno {
namespace {

using Record = CoverageAnnotationRecord;

/// The pieces share the slots that are left when each has its anchor.
constexpr LONG kSharedPoints = Record::kMaxPoints - Record::kMaxPieces;

/// An element as the text elements it is made of: the members of a group, its own parts, or itself alone.
class Pieces {
 public:
  explicit Pieces(IUnknown* element)
      : element_(element),
        group_(As<IGroupElement>(element)),
        parts_(group_ ? nullptr : As<IElementDisplayBinding>(element)) {}

  /// Asked once the first piece's symbol has its id.
  void CountThem() {
    listed_ = group_ ? Get(group_, &IGroupElement::get_ElementCount)
                     : std::max<LONG>(Get(parts_, &IElementDisplayBinding::get_PartCount), 0);
  }

  bool IsGroup() const { return group_ != nullptr; }
  /// As a record counts them: 0 for an element that stands alone.
  LONG Listed() const { return listed_; }
  LONG Count() const { return group_ ? listed_ : std::max<LONG>(listed_, 1); }

  /// The one whose symbol serves for all.
  ComPtr<ITextElement> First() const {
    const auto text = As<ITextElement>(element_);
    return text ? text : Member(0);
  }
  ComPtr<ITextElement> At(LONG index) const {
    if (group_) return Member(index);
    return listed_ > 1 ? As<ITextElement>(Get(parts_, &IElementDisplayBinding::get_Part, index)) : First();
  }

 private:
  ComPtr<ITextElement> Member(LONG index) const {
    return As<ITextElement>(Get(group_, &IGroupElement::get_Element, index));
  }

  IUnknown* element_;
  ComPtr<IGroupElement> group_;
  ComPtr<IElementDisplayBinding> parts_;
  LONG listed_ = 0;
};

/// Where a piece lies, in the coordinates of the data. When it has both, the line counts.
struct Place {
  ComPtr<IPoint> point;
  ComPtr<IPointCollection> line;
};

LineJustification LineJustificationOf(Horizontal alignment) {
  switch (alignment) {
    case Horizontal::Left: return LineJustification::Left;
    case Horizontal::Center: return LineJustification::Center;
    case Horizontal::Right: return LineJustification::Right;
    default: return LineJustification::None;
  }
}

/// Nothing when the symbol cannot read its own tags.
std::optional<String> PlainTextOf(ITextElement* element, ITextSymbol* symbol) {
  String text = Get(element, &ITextElement::get_Text);
  const auto parser = As<ITextParser>(symbol);
  if (parser && FAILED(parser->ParseText(BString{text}, text.Put(), 0))) return std::nullopt;
  return text;
}

/// The symbol itself, or else the first of its layers that can be decorated.
ComPtr<IDecoratedLineSymbol> FirstDecoratedLineOf(ILineSymbol* symbol) {
  if (const auto line = As<IDecoratedLineSymbol>(symbol)) return line;
  const auto layers = As<IMultiLayerLineSymbol>(symbol);
  const LONG count = Get(layers, &IMultiLayerLineSymbol::get_LayerCount);
  for (LONG index = 0; index < count; ++index) {
    if (const auto line = As<IDecoratedLineSymbol>(Get(layers, &IMultiLayerLineSymbol::get_Layer, index))) return line;
  }
  return nullptr;
}

double TopAlignedYOffset(IPointCollection* line, const TextRuler& ruler, const TextProperties& properties) {
  // In this order whichever way a compiler evaluates operands.
  const double y = properties.YOffset();
  const LONG count = line ? Get(line, &IPointCollection::get_PointCount) : -1;
  return y - ruler.TopGap(line, count).value_or(0);
}

/// Fills in the pieces and the leader. The record has one spacing and one pair of offsets: the last piece's.
class RecordFiller {
 public:
  RecordFiller(const CoverageAnnotationLayer& layer, const Pieces& pieces, Record& record)
      : layer_(layer), pieces_(pieces), record_(record) {}

  bool Fill(ITextSymbol* symbol) {
    if (!screen_.Dc()) return false;
    record_.piece_count = pieces_.Listed();
    for (LONG index = 0; index < std::min(pieces_.Count(), Record::kMaxPieces); ++index) {
      if (!AddPiece(index)) return false;
      // The piece that overruns the text is the last, unless it lies nowhere.
      if (text_.size() <= std::size(record_.text) || record_.piece_start[index] == 0) continue;
      if (record_.HasPieces()) record_.piece_count = index + 1;
      break;
    }
    record_.text_length = static_cast<LONG>(layer_.workbench.code_page.Native2Source(text_, record_.text));
    return AddLeader(symbol);
  }

 private:
  bool AddPiece(LONG index) {
    const auto element = pieces_.At(index);
    const auto symbol = Get(element, &ITextElement::get_Symbol);
    if (!symbol) return false;
    const MeasureFont font{screen_.Dc(), symbol};
    // The element hands out a copy, which may be moved to the data.
    const auto geometry = Get(As<IElement>(element), &IElement::get_Geometry);
    space_.MapToData(geometry);
    Place place{As<IPoint>(geometry), As<IPointCollection>(geometry)};
    const bool own_properties = layer_.generation.ElementPropertiesMode() && !pieces_.IsGroup();
    const TextProperties properties{symbol, own_properties ? As<IElementTextProperties>(element) : nullptr};
    const auto text = PlainTextOf(element, symbol);
    if (!text) return false;
    if (index > 0) text_ += kPieceSeparator;
    text_ += ReplaceAll(*text, kLineBreak, kStoredLineBreak);

    record_.piece_justification[index] = Justify(*text, properties, font, place).Code();
    if (index == pieces_.Count() - 1) last_line_ = As<IGeometry>(place.line);
    return AddPoints(index, place);
  }

  /// Sets the spacing and the offsets. A text that a point alone cannot place is given a line.
  Justification Justify(const String& text, const TextProperties& properties, const MeasureFont& font, Place& place) {
    ITextSymbol* const symbol = properties.Symbol();
    const TextRuler ruler{symbol, screen_.Handle(), space_};
    double x = properties.HasOffsets() ? properties.XOffset() : 0;
    const Vertical vertical = properties.VerticalAlignment();
    Horizontal horizontal = properties.HorizontalAlignment();

    const bool stacked = IsMultiline(text);
    if (stacked) {
      record_.line_justification = static_cast<LONG>(LineJustificationOf(horizontal));
      const double length = space_.MapToPoints(Get(As<ICurve>(place.line), &ICurve::get_Length));
      const double overhang = ruler.SizeOf(text).width - length;
      if (horizontal == Horizontal::Center || horizontal == Horizontal::Right) {
        x -= horizontal == Horizontal::Center ? overhang / 2 : overhang;
        horizontal = Horizontal::Left;
      }
    }

    const bool at_point = place.point && !place.line;
    const bool spread = at_point && horizontal != Horizontal::Full &&
                        Get(As<ITextSymbolFormat>(symbol), &ITextSymbolFormat::get_SpreadAmount) > 0;
    record_.spacing = spread || horizontal == Horizontal::Full ? Record::kSpread : Record::kAligned;
    if (spread || (at_point && Get(symbol, &ITextSymbol::get_Angle) != 0)) {
      place.line = ruler.MakePointTextBaseline(text, place.point);
    }

    const auto justification = Justification::Of(vertical, horizontal);
    record_.x_offset = justification.TurnX(space_.PointsToData(x));
    double y = 0;
    if (properties.HasOffsets()) {
      y = vertical == Vertical::Top && !stacked ? TopAlignedYOffset(place.line, ruler, properties)
                                                : properties.YOffset();
    }
    record_.y_offset = justification.TurnY(space_.PointsToData(y));
    if (vertical == Vertical::Bottom) record_.y_offset += space_.PointsToData(font.Descent());
    return justification;
  }

  /// False when the points do not fit. A line without points still takes the slot of its anchor, so that the piece
  /// before it keeps its own points.
  bool AddPoints(LONG index, const Place& place) {
    if (!place.line && !place.point) return true;
    if (place.line) LimitLineVertices(place.line, kSharedPoints / pieces_.Count(), space_.DataReference());
    const LONG count = place.line ? std::max<LONG>(Get(place.line, &IPointCollection::get_PointCount), 0) : 1;
    const LONG start = record_.point_count + 1;
    // The anchor copies the slot after it, which must be there even when it stays empty.
    if (std::max<LONG>(count, 1) > Record::kMaxPoints - start) return false;
    WKSPoint* const first = record_.points + start;
    if (count > 0 && FAILED(place.line ? place.line->QueryWKSPoints(0, count, first)
                                       : place.point->QueryCoords(&first->x, &first->y))) {
      return false;
    }
    record_.points[start - 1] = *first;
    record_.piece_start[index] = static_cast<SHORT>(start);
    record_.point_count = start + count;
    return true;
  }

  /// False when the leader does not fit.
  bool AddLeader(ITextSymbol* symbol) {
    const auto background = Get(As<ITextSymbolFormat>(symbol), &ITextSymbolFormat::get_Background);
    const auto callout = As<ILeaderCallout>(background);
    if (!callout) return true;
    const bool has_arrowhead = Get(FirstDecoratedLineOf(Get(callout, &ILeaderCallout::get_LineSymbol)),
                                   &IDecoratedLineSymbol::get_Decoration) != nullptr;
    // A callout may lead from wherever its text is, and works in the coordinates of the map.
    const auto bounds = Create<IEnvelope>(CLSID_Envelope);
    if (last_line_) {
      space_.DataToMap(last_line_);
      TextRuler{symbol, screen_.Handle(), space_}.QueryTextBoundsEnvelope(last_line_, bounds);
    }
    background->SetTextBounds(bounds);

    const auto geometry = Get(callout, &ILeaderCallout::get_LeaderGeometry);
    const auto leader = As<IPointCollection>(geometry);
    if (!leader) return true;
    space_.MapToData(geometry);
    LimitLineVertices(leader, Record::kMaxLeaderPoints, space_.DataReference());
    const LONG count = Get(leader, &IPointCollection::get_PointCount);
    if (count <= 0) return true;
    record_.leader_point_count = has_arrowhead ? count : -count;
    return count <= Record::kMaxLeaderPoints && SUCCEEDED(leader->QueryWKSPoints(0, count, record_.leader_points));
  }

  const CoverageAnnotationLayer& layer_;
  const TextSpace& space_ = layer_.space;
  const Pieces& pieces_;
  Record& record_;
  ScreenContext screen_;
  String text_;
  ComPtr<IGeometry> last_line_;
};

}  // namespace

bool FillAnnotationRecord(CoverageAnnotationLayer& layer, IRow* source_row, IUnknown* element, Record& record) {
  record = {};
  if (Is<IParagraphTextElement>(element)) return false;
  Pieces pieces{element};
  const auto symbol = Get(pieces.First(), &ITextElement::get_Symbol);
  ObjectID id = 0;
  if (!symbol || FAILED(source_row->get_ObjectID(&id))) return false;
  const auto feature_id = NarrowObjectID(id);
  const auto symbol_id = feature_id ? layer.writing.FindOrAddNewSymbol(symbol) : std::nullopt;
  if (!symbol_id) return false;

  record.feature_id = *feature_id;
  record.level = kWrittenLevel;
  record.symbol_id = *symbol_id;
  record.text_height = layer.space.PointsToData(Get(symbol, &ITextSymbol::get_Size));
  pieces.CountThem();
  return RecordFiller{layer, pieces, record}.Fill(symbol);
}

}  // namespace quor::plotra::covanno
