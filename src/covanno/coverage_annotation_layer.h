#pragma once

#include "covanno/annotation.h"
#include "covanno/binding.h"
#include "covanno/data_source.h"
#include "covanno/drawing.h"
#include "covanno/generation.h"
#include "covanno/inner_layer.h"
#include "covanno/persistence.h"
#include "covanno/properties.h"
#include "covanno/tables.h"
#include "covanno/text_space.h"
#include "covanno/workbench.h"
#include "covanno/writing.h"
#include "plotra/class_ids.h"
#include "resources/layer_images.h"

namespace quor::plotra::covanno {

/// The layer of coverage annotation. An aggregated Corvel finds, selects and identifies its features; the facets draw
/// their texts, turn them into elements and write new ones.
class CoverageAnnotationLayer final
    : public Object<CoverageAnnotationLayer, SharedImages<ImageId::AnnotationSmall, ImageId::AnnotationLarge>> {
 public:
  static constexpr const wchar_t* kClassName = L"CoverageAnnotationLayer";
  static constexpr const CLSID& kClassID = CLSID_CoverageAnnotationLayer;

  explicit CoverageAnnotationLayer(Outer outer);
  CoverageAnnotationLayer(const CoverageAnnotationLayer&) = delete;
  CoverageAnnotationLayer& operator=(const CoverageAnnotationLayer&) = delete;
  ~CoverageAnnotationLayer() override;

  HRESULT InternalQueryInterface(REFIID iid, void** out) override;

  // What the facets share.
  InnerLayer inner;
  SymbolTable symbols;
  LevelTable levels;
  LeaderSymbols leaders;
  TextSpace space;
  Workbench workbench;

  // What the layer is, and its data.
  Properties properties{*this};
  Persistence persistence{*this};
  Binding binding{*this};
  DataSource data_source{*this};

  // What it does with its annotation.
  Annotation annotation{*this};
  Drawing drawing{*this};
  Generation generation{*this};
  Writing writing{*this};

 private:
  IUnknown* FindInterface(REFIID iid) override;
};

}  // namespace quor::plotra::covanno
