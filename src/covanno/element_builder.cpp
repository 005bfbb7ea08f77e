#include "covanno/element_builder.h"

#include "covanno/text_layout.h"
#include "orlan/barriers.h"
#include "qvcore/clone.h"

namespace quor::plotra::covanno {
namespace {

/// The symbol as an element is to have it. A leader belongs to one text alone, so one that the symbol has brought
/// along, from an element that was written, is left to that text.
ComPtr<ITextSymbol> WithoutLeader(ITextSymbol* symbol) {
  if (!Is<ILeaderCallout>(Get(As<ITextSymbolFormat>(symbol), &ITextSymbolFormat::get_Background))) return symbol;
  auto copy = CloneOf(symbol);
  PassOn(copy, &ITextSymbolFormat::putref_Background, nullptr);
  return copy;
}

/// Fills one new element from the workbench's record.
class ElementBuilder {
 public:
  /// `properties` is the element's, if it is to keep its placement there, else null. `symbol` is the layer's own: in
  /// either case the layout leaves its offsets and alignments on it, and gives back only its size.
  ElementBuilder(const CoverageAnnotationLayer& layer, ITextElement* element, IElementTextProperties* properties,
                 ITextSymbol* symbol)
      : layer_(layer), text_element_(element), own_properties_(properties), properties_(symbol, properties) {}

  ComPtr<IElement> Build(const StringArray& texts) {
    if (!element_ || !screen_.Dc()) return nullptr;
    if (!LayoutTextElement(texts.front())) return nullptr;
    if (record_.HasPieces()) RebuildFromPieces(texts);
    return element_;
  }

 private:
  /// Takes all the record's points for one line. A record that lies nowhere still gives its text.
  bool LayoutTextElement(const String& text) {
    const auto placement = record_.WholePlacement();
    const size_t point_count = placement.points.size();
    ITextSymbol* const symbol = properties_.Symbol();
    IDisplay* const display = layer_.generation.CurrentDisplay();
    const auto size = TextSizeOf(record_, layer_.space);
    const auto measuring_size = TemporarySize(symbol, size);
    if (size) {
      element_->Activate(display);
      text_element_->put_ScaleText(VARIANT_TRUE);
    }
    // Given back with the size once the element is done, though not after a failed measure.
    const double angle = Get(symbol, &ITextSymbol::get_Angle);
    if (!layout_.MeasureLineHeight()) {
      // The symbol may still be set up for a device context that has gone.
      PassOn(symbol, &ISymbol::ResetDC);
      if (!layout_.MeasureLineHeight()) return false;
    }
    const Justification justification{record_.piece_justification[0]};
    layout_.ApplyJustification(justification);
    layout_.Place(text, placement, justification);

    element_->Activate(display);
    element_->putref_Geometry(PlaceOfText(point_count));
    element_->Deactivate();
    text_element_->put_Text(BString{text});
    layout_.AdjustTopAlignedText();

    element_->Activate(display);
    if (own_properties_) {
      if (size) own_properties_->put_Size(*size);
      PassOn(element_, &IElementSymbolReference::SetSymbol, record_.symbol_id, As<ISymbol>(symbol));
    } else {
      text_element_->putref_Symbol(WithoutLeader(symbol));
      if (point_count != 1) element_->putref_Geometry(PlaceOfText(point_count));
    }
    AttachLeaderCallout();
    element_->Deactivate();
    symbol->put_Angle(angle);
    return true;
  }

  /// Gives the element a bag with a geometry for each piece that lies somewhere and has a text. The host's path of
  /// pieces hands out the words of the text in turn, so a piece without a word may not take a place.
  void RebuildFromPieces(const StringArray& texts) {
    const auto bag = Create<IGeometryBag>(CLSID_GeometryBag);
    if (bag) bag->putref_SpatialReference(Get(line_.curve, &IGeometry::get_SpatialReference));
    String shown;
    for (LONG piece = 0; HasIndex(texts, piece); ++piece) {
      const auto points = record_.PiecePlacement(piece).points;
      if (points.empty() || texts[piece].empty()) continue;
      if (piece > 0) shown += kPieceSeparator;
      shown += texts[piece];
      layout_.Trace(points);
      const auto place = PlaceOfText(points.size());
      layer_.space.DataToMap(place);
      if (const auto pieces = As<IGeometryCollection>(bag)) AppendGeometry(pieces, place);
    }
    text_element_->put_Text(BString{shown});
    element_->putref_Geometry(bag);
    PassOn(element_, &IElementTextProperties::putref_TextPath, Create<ITextPath>(CLSID_PieceTextPath));
    PassOn(element_, &IElementDisplayBinding::putref_Display, layer_.generation.CurrentDisplay());
  }

  /// A copy of the text line, or of its one point.
  ComPtr<IGeometry> PlaceOfText(size_t point_count) const {
    if (point_count == 1) return Get(line_.points, &IPointCollection::get_Point, 0);
    return CloneOf(line_.curve);
  }

  void AttachLeaderCallout() {
    IPolyline* const leader = layer_.workbench.TraceLeader(layer_.space);
    const auto callout = leader ? Create<ILeaderCallout>(CLSID_LeaderCallout) : nullptr;
    if (!callout) return;
    callout->putref_LeaderGeometry(leader);
    callout->putref_LineSymbol(layer_.leaders.For(record_.leader_point_count));
    // The element may answer the symbol that it shares with the layer.
    const auto symbol = CloneOf(Get(text_element_, &ITextElement::get_Symbol));
    if (SUCCEEDED(PassOn(symbol, &ITextSymbolFormat::putref_Background, As<ITextBackground>(callout)))) {
      text_element_->putref_Symbol(symbol);
    }
  }

  const CoverageAnnotationLayer& layer_;
  const CoverageAnnotationRecord& record_ = layer_.workbench.record;
  const WorkingLine& line_ = layer_.workbench.text_line;
  ITextElement* text_element_;
  ComPtr<IElement> element_ = As<IElement>(text_element_);
  IElementTextProperties* own_properties_;
  TextProperties properties_;
  ScreenContext screen_;
  TextLayout layout_{TextLayout::Purpose::Element, layer_.workbench, layer_.space, properties_, screen_.Handle()};
};

}  // namespace

ComPtr<IElement> BuildTextElement(CoverageAnnotationLayer& layer, IFeature* feature) {
  const CoverageAnnotationRecord& record = layer.workbench.record;
  if (!layer.workbench.ReadAnnotationRecord(feature) || !layer.levels.IsVisible(record.level)) return nullptr;
  const StringArray texts = layer.workbench.PieceTexts();
  const auto element = Create<ITextElement>(CLSID_TextElement);
  PassOn(element, &IElementSpatialReference::putref_SpatialReference, layer.space.DataReference());
  const auto properties = layer.generation.ElementPropertiesMode() ? As<IElementTextProperties>(element) : nullptr;
  const auto symbol = layer.symbols.SymbolOf(record.symbol_id);
  if (texts.empty() || !element || !symbol) return nullptr;
  return ElementBuilder{layer, element, properties, symbol}.Build(texts);
}

}  // namespace quor::plotra::covanno
