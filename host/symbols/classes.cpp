#include "host/classes.h"

#include "host/symbols/color_ramp.h"
#include "host/symbols/fill_symbol.h"
#include "host/symbols/leader_callout.h"
#include "host/symbols/line_decoration.h"
#include "host/symbols/marker_symbol.h"
#include "host/symbols/multi_layer_symbol.h"
#include "host/symbols/text_symbol.h"

namespace quor::host {

ClassList SymbolClasses() {
  return {
      ObjectMapEntry::For<RgbColor>(),
      ObjectMapEntry::For<GradientColorRamp>(),
      ObjectMapEntry::For<DivergingColorRamp>(),
      ObjectMapEntry::For<MarkerStyleSymbol>(),
      ObjectMapEntry::For<ArrowheadSymbol>(),
      ObjectMapEntry::For<LineStyleSymbol>(),
      ObjectMapEntry::For<DecoratedLineSymbol>(),
      ObjectMapEntry::For<LineTemplate>(),
      ObjectMapEntry::For<LineDecoration>(),
      ObjectMapEntry::For<DecorationElement>(),
      ObjectMapEntry::For<FillStyleSymbol>(),
      ObjectMapEntry::For<MultiLayerMarkerSymbol>(),
      ObjectMapEntry::For<MultiLayerLineSymbol>(),
      ObjectMapEntry::For<MultiLayerFillSymbol>(),
      ObjectMapEntry::For<TextSymbol>(),
      ObjectMapEntry::For<PieceTextPath>(),
      ObjectMapEntry::For<LeaderCallout>(),
  };
}

}  // namespace quor::host
