#include "covanno/coverage_annotation_layer.h"

#include <algorithm>

#include "plotra/layer_definition.h"
#include "plotra/layer_drawing.h"
#include "plotra/layer_time.h"

namespace quor::plotra::covanno {
namespace {

constexpr double kLayerWeight = 97;

/// Annotation has no renderer, legend, pages or time.
bool IsRefused(REFIID iid) {
  static constexpr IID kRefused[] = {IID_IGeoCorvel,           IID_ILegendInfo,
                                     IID_ISymbolLevels,        IID_IPageDefinition,
                                     IID_IPageDefinitionAdmin, IID_ITimeData,
                                     IID_ITimeData2,           IID_ITimeTableDefinition,
                                     IID_ITimeDataDisplay,     IID_ITimeDimensionDefinition,
                                     IID_ITimeDisplayTable,    IID_ITimeDisplayTable2};
  return std::ranges::count(kRefused, iid) > 0;
}

}  // namespace

CoverageAnnotationLayer::CoverageAnnotationLayer(Outer outer) : Object(outer) {
  inner.Aggregate(Controlling());
  symbols.SetUp();
  leaders.Decorate();
  if (const auto position = As<ILayerPosition>(inner.unknown)) position->put_LayerWeight(kLayerWeight);
}

// The tables let go of their symbols while the inner layer still holds its class; the inner layer goes before all
// else that the layer holds, and may still call its outer object as it goes.
CoverageAnnotationLayer::~CoverageAnnotationLayer() {
  binding.ReleaseFieldInfos();
  writing.ResetLevelsAndSymbols();
  writing.ReleaseNewSymbols();
  inner.unknown.Reset();
}

HRESULT CoverageAnnotationLayer::InternalQueryInterface(REFIID iid, void** out) {
  const HRESULT result = Object::InternalQueryInterface(iid, out);
  if (result != E_NOINTERFACE || !inner.unknown || IsRefused(iid)) return result;
  return inner.unknown->QueryInterface(iid, out);
}

IUnknown* CoverageAnnotationLayer::FindInterface(REFIID iid) {
  return FindInterfaceIn(iid, *this, properties, persistence, binding, data_source, annotation, drawing, generation,
                         writing);
}

}  // namespace quor::plotra::covanno
