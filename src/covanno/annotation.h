/*
 * Declares how the host reaches the annotation layer's symbols, levels, leader symbol and text
 * elements, through two interfaces that one object implements. The shorter forms of the element
 * calls lead to the longer ones, so each has a single implementation.
 */
#pragma once

#include "covanno/facet.h"
#include "plotra/coverage_annotation.h"

namespace quor::plotra::covanno {

/// Opens the layer's tables, and its elements, to the host.
class Annotation : public AnnotationFacet<ICoverageAnnotationLayer, ICoverageAnnotationLayer2> {
 public:
  using LayerFacet::LayerFacet;

  HRESULT get_SymbolCount(LONG* count) override;
  // `index` is a position in the list and not an ID: with the IDs 4 and 9, index 1 gives 9. The
  // calls below take the ID.
  HRESULT get_SymbolId(LONG index, LONG* symbol_id) override;
  HRESULT get_SymbolFont(LONG symbol_id, IFontDisp** font) override;
  HRESULT put_SymbolFont(LONG symbol_id, IFontDisp* font) override;
  HRESULT get_SymbolColor(LONG symbol_id, IColor** color) override;
  HRESULT put_SymbolColor(LONG symbol_id, IColor* color) override;
  HRESULT get_Symbol(LONG symbol_id, ITextSymbol** symbol) override;
  HRESULT putref_Symbol(LONG symbol_id, ITextSymbol* symbol) override;

  HRESULT get_LevelCount(LONG* count) override;
  HRESULT get_Level(LONG index, LONG* level) override;
  // Takes the level number that get_Level answers, not its index.
  HRESULT get_LevelVisible(LONG level, VARIANT_BOOL* visible) override;
  HRESULT put_LevelVisible(LONG level, VARIANT_BOOL visible) override;

  HRESULT get_DecoratedLineSymbol(ILineSymbol** symbol) override;
  HRESULT putref_DecoratedLineSymbol(ILineSymbol* symbol) override;

  // Without the last flag the elements are asked for with `element_properties` off.
  HRESULT GetElements(IGeometry* extent, IDisplay* display, IEnumElement** elements) override {
    return GetElements(extent, display, VARIANT_FALSE, elements);
  }
  HRESULT GetElements(IGeometry* extent, IDisplay* display, VARIANT_BOOL element_properties,
                      IEnumElement** elements) override;
  HRESULT StartElements(IGeometry* extent, IDisplay* display, VARIANT_BOOL all_fields) override {
    return StartElements(extent, display, all_fields, VARIANT_FALSE);
  }
  HRESULT StartElements(IGeometry* extent, IDisplay* display, VARIANT_BOOL all_fields,
                        VARIANT_BOOL element_properties) override;
  // Needs StartElements first, and gives the same sequence as NextFeatureElement without the
  // features.
  HRESULT NextElement(IElement** element) override;
  HRESULT NextFeatureElement(IFeature** feature, IElement** element) override;
};

}  // namespace quor::plotra::covanno
