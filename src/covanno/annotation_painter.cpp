#include "covanno/annotation_painter.h"

#include "covanno/text_layout.h"

namespace quor::plotra::covanno {
namespace {

/// Puts back what the layout of several lines does to the default symbol, which new symbol IDs will share.
class SymbolStateSaver {
 public:
  explicit SymbolStateSaver(ITextSymbol* symbol)
      : properties_(symbol),
        y_offset_(properties_.YOffset()),
        leading_(Get(As<ITextSymbolFormat>(symbol), &ITextSymbolFormat::get_Leading)),
        alignment_(properties_.VerticalAlignment()) {}
  SymbolStateSaver(const SymbolStateSaver&) = delete;
  SymbolStateSaver& operator=(const SymbolStateSaver&) = delete;
  ~SymbolStateSaver() {
    properties_.SetYOffset(y_offset_);
    properties_.SetLeading(leading_);
    properties_.Align(alignment_);
  }

 private:
  TextProperties properties_;
  double y_offset_;
  double leading_;
  Vertical alignment_;
};

/// The one straight segment that a line is; else null.
ComPtr<ILineSegment> StraightSegmentOf(IPolyline* line) {
  const auto segments = As<ISegmentCollection>(line);
  if (Get(segments, &ISegmentCollection::get_SegmentCount) != 1) return nullptr;
  return As<ILineSegment>(Get(segments, &ISegmentCollection::get_Segment, 0));
}

/// Whether the text on a line can be drawn as a turned text at a point. A spread text follows its line all the same.
bool IsStraightTextLine(IPolyline* line, ITextSymbol* symbol) {
  return StraightSegmentOf(line) && (!symbol || Get(symbol, &ITextSymbol::get_HorizontalAlignment) != Horizontal::Full);
}

/// Puts `anchor` where the alignment has the text start on the line, and answers the line's angle in degrees; nothing
/// when the line is not one straight segment.
std::optional<double> GetStraightTextAnchor(IPolyline* line, ITextSymbol* symbol, IPoint* anchor) {
  constexpr double kMiddle = 0.5;
  const auto segment = StraightSegmentOf(line);
  if (!anchor || !segment) return std::nullopt;
  const double degrees = Get(segment, &ILineSegment::get_Angle) * kDegreesPerRadian;
  switch (symbol ? Get(symbol, &ITextSymbol::get_HorizontalAlignment) : Horizontal::Left) {
    case Horizontal::Center: segment->QueryPoint(VARIANT_FALSE, kMiddle, VARIANT_TRUE, anchor); break;
    case Horizontal::Right: segment->QueryToPoint(anchor); break;
    default: segment->QueryFromPoint(anchor); break;
  }
  anchor->putref_SpatialReference(Get(line, &IGeometry::get_SpatialReference));
  return degrees;
}

/// Draws a piece that has been laid out on the workbench's text line.
void DrawPiece(const Workbench& workbench, ITextSymbol* symbol, bool at_point, const BString& text, IDisplay* display) {
  IPolyline* const line = workbench.text_line.curve;
  if (at_point) {
    display->DrawText(Get(workbench.text_line.points, &IPointCollection::get_Point, 0), text);
  } else if (IsStraightTextLine(line, symbol)) {
    if (const auto degrees = GetStraightTextAnchor(line, symbol, workbench.anchor)) {
      const auto angle = TemporaryAngle(symbol, degrees);
      display->DrawText(workbench.anchor, text);
    }
  } else {
    display->DrawText(line, text);
  }
}

void DrawPieces(const Workbench& workbench, const TextSpace& space, ITextSymbol* symbol, IDisplay* display) {
  const CoverageAnnotationRecord& record = workbench.record;
  const auto drawable = As<ISymbol>(symbol);
  const TextProperties properties{symbol};
  const StringArray texts = workbench.PieceTexts();
  for (LONG piece = 0; HasIndex(texts, piece); ++piece) {
    // Each piece measures its line anew, also one that lies nowhere.
    TextLayout layout{TextLayout::Purpose::Drawing, workbench, space, properties, Get(display, &IDisplay::get_hDC)};
    layout.MeasureLineHeight();
    const Justification justification{record.piece_justification[piece]};
    layout.ApplyJustification(justification);
    // A text drawn as a whole is drawn even where it lies nowhere, as a piece is not.
    const auto placement = record.PiecePlacement(piece);
    if (placement.points.empty() && record.HasPieces()) continue;
    layout.Place(texts[piece], placement, justification);
    // The display sets the symbol up before it is measured, and again with the offset that the measure has given it.
    display->SetSymbol(drawable);
    layout.AdjustTopAlignedText();
    display->SetSymbol(drawable);
    DrawPiece(workbench, symbol, placement.points.size() == 1, BString{texts[piece]}, display);
  }
}

}  // namespace

bool DrawAnnotation(CoverageAnnotationLayer& layer, IFeature* feature, IDisplay* display) {
  if (!layer.workbench.ReadAnnotationRecord(feature)) return false;
  const CoverageAnnotationRecord& record = layer.workbench.record;
  // A new level is recorded as the highest, even when it is not.
  if (layer.levels.Meet(record.level)) layer.levels.SetHighest(record.level);
  if (record.level >= 0 && !layer.levels.IsVisible(record.level)) return false;

  const SymbolStateSaver saver{layer.symbols.Default()};
  layer.symbols.Meet(record.symbol_id);
  const auto symbol = layer.symbols.SymbolOf(record.symbol_id);
  if (symbol) {
    if (layer.symbols.HasSymbols()) PassOn(symbol, &ITextSymbolFormat::putref_Background, nullptr);
  }
  // The symbol has its size back once the leader is drawn as well.
  const auto text_size = TextSizeOf(record, layer.space);
  const auto size = TemporarySize(symbol, text_size);
  if (symbol && text_size) layer.symbols.KeepResized(symbol);
  if (symbol) DrawPieces(layer.workbench, layer.space, symbol, display);
  if (IPolyline* const leader = layer.workbench.TraceLeader(layer.space)) {
    display->SetSymbol(As<ISymbol>(layer.leaders.For(record.leader_point_count)));
    display->DrawPolyline(leader);
  }
  return true;
}

}  // namespace quor::plotra::covanno
