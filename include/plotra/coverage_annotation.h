// The coverage annotation layer.
#pragma once

#include "plotra/com.h"

struct IColor;
struct IDisplay;
struct IElement;
struct IEnumElement;
struct IFeature;
struct IGeometry;
struct ILayer;
struct ILineSymbol;
struct IMarkerSymbol;
struct IRow;
struct ITextSymbol;

enum class quorDrawPhase : LONG;

/// The text symbols and levels of a layer of coverage annotation, and its annotation as text elements.
///
/// The layer lists the symbol IDs and levels that it has met. One that it has not met stands for the first;
/// E_INVALIDARG when there is none. All IDs share one symbol until they are given their own.
struct COM_INTERFACE(ICoverageAnnotationLayer, IUnknown, "0C22A4C7-DAFD-11D2-9F46-00C04F6BC78E") {
  virtual HRESULT get_SymbolCount(LONG* count) = 0;
  virtual HRESULT get_SymbolId(LONG index, LONG* symbol_id) = 0;
  /// A copy; E_FAIL when the symbol has no font.
  virtual HRESULT get_SymbolFont(LONG symbol_id, IFontDisp** font) = 0;
  virtual HRESULT put_SymbolFont(LONG symbol_id, IFontDisp* font) = 0;
  virtual HRESULT get_SymbolColor(LONG symbol_id, IColor** color) = 0;
  virtual HRESULT put_SymbolColor(LONG symbol_id, IColor* color) = 0;
  /// The layer's own symbol, not a copy. Drawing sets its alignments and offsets.
  virtual HRESULT get_Symbol(LONG symbol_id, ITextSymbol** symbol) = 0;
  virtual HRESULT putref_Symbol(LONG symbol_id, ITextSymbol* symbol) = 0;
  virtual HRESULT get_LevelCount(LONG* count) = 0;
  virtual HRESULT get_Level(LONG index, LONG* level) = 0;
  virtual HRESULT get_LevelVisible(LONG level, VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_LevelVisible(LONG level, VARIANT_BOOL visible) = 0;
  /// The symbol of leaders with an arrowhead. The others take a copy without its decorations. Null draws no leaders.
  virtual HRESULT get_DecoratedLineSymbol(ILineSymbol** symbol) = 0;
  virtual HRESULT putref_DecoratedLineSymbol(ILineSymbol* symbol) = 0;
  /// A new element for each visible annotation in `extent`, or anywhere when that is null, sized for `display`.
  /// E_FAIL while the layer is unbound.
  virtual HRESULT GetElements(IGeometry* extent, IDisplay* display, IEnumElement** elements) = 0;
  /// Starts on the same elements, to be taken one by one. `all_fields` fetches the attributes of their features too.
  virtual HRESULT StartElements(IGeometry* extent, IDisplay* display, VARIANT_BOOL all_fields) = 0;
  /// S_FALSE and null after the last, and before a start.
  virtual HRESULT NextElement(IElement** element) = 0;
  /// The feature is recycled by the next call.
  virtual HRESULT NextFeatureElement(IFeature** feature, IElement** element) = 0;
};

/// ICoverageAnnotationLayer with a choice. With `element_properties` an element refers to the layer's symbol by its ID
/// and keeps its placement in its IElementTextProperties; without, it has a symbol of its own.
struct COM_INTERFACE(ICoverageAnnotationLayer2, IUnknown, "6A1CFA9C-3FAD-4D13-8AF4-A40BE321A8B3") {
  virtual HRESULT get_SymbolCount(LONG* count) = 0;
  virtual HRESULT get_SymbolId(LONG index, LONG* symbol_id) = 0;
  virtual HRESULT get_SymbolFont(LONG symbol_id, IFontDisp** font) = 0;
  virtual HRESULT put_SymbolFont(LONG symbol_id, IFontDisp* font) = 0;
  virtual HRESULT get_SymbolColor(LONG symbol_id, IColor** color) = 0;
  virtual HRESULT put_SymbolColor(LONG symbol_id, IColor* color) = 0;
  virtual HRESULT get_Symbol(LONG symbol_id, ITextSymbol** symbol) = 0;
  virtual HRESULT putref_Symbol(LONG symbol_id, ITextSymbol* symbol) = 0;
  virtual HRESULT get_LevelCount(LONG* count) = 0;
  virtual HRESULT get_Level(LONG index, LONG* level) = 0;
  virtual HRESULT get_LevelVisible(LONG level, VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_LevelVisible(LONG level, VARIANT_BOOL visible) = 0;
  virtual HRESULT get_DecoratedLineSymbol(ILineSymbol** symbol) = 0;
  virtual HRESULT putref_DecoratedLineSymbol(ILineSymbol* symbol) = 0;
  virtual HRESULT GetElements(IGeometry* extent, IDisplay* display, VARIANT_BOOL element_properties,
                              IEnumElement** elements) = 0;
  virtual HRESULT StartElements(IGeometry* extent, IDisplay* display, VARIANT_BOOL all_fields,
                                VARIANT_BOOL element_properties) = 0;
  virtual HRESULT NextElement(IElement** element) = 0;
  virtual HRESULT NextFeatureElement(IFeature** feature, IElement** element) = 0;
};

/// The selected annotation as text elements. This run is apart from that of StartElements, but both use the display
/// and the `element_properties` that the layer was given last.
struct COM_INTERFACE(ICoverageAnnotationSel, IUnknown, "158D86F6-0A72-488E-A448-AC0D86725AF7") {
  virtual HRESULT StartSelectedElements(IDisplay* display, VARIANT_BOOL all_fields,
                                        VARIANT_BOOL element_properties) = 0;
  /// S_FALSE and nulls after the last, and before a start.
  virtual HRESULT NextSelectedElement(IFeature** feature, IElement** element) = 0;
};

/// Adds text elements to the layer's feature class, as annotation of level 1.
struct COM_INTERFACE(ICoverageAnnotationLayerWrite, IUnknown, "941C1B64-3474-43A1-AB71-57BCDF57E36B") {
  /// The elements are measured on `display`. E_FAIL while the layer is unbound.
  virtual HRESULT BeginWrite(IDisplay* display) = 0;
  /// From now on, `count` fields are copied from each source row to its annotation. Both arguments are VT_ARRAY | VT_I4
  /// and hold at least that many field indexes, else E_INVALIDARG.
  virtual HRESULT SetFieldMap(LONG count, VARIANT source_indices, VARIANT target_indices) = 0;
  /// `element` is a text element or a group of them. What exceeds 20 pieces or 320 bytes of text is cut off.
  /// E_FAIL for an element that a record cannot hold, and while no write is open.
  virtual HRESULT WriteElement(IRow* source_row, IUnknown* element) = 0;
  /// Ends the write in any case, and lists its new symbols in a .sym file in the workspace's folder. Fails when that
  /// cannot be written.
  virtual HRESULT EndWrite() = 0;
  /// Forgets all symbols and levels.
  virtual HRESULT ResetLevelsAndSymbols() = 0;
};

/// The phase in which a layer draws its content: Geography or Annotation, else E_INVALIDARG.
struct COM_INTERFACE(ILayerDrawingPhase, IUnknown, "EEF01B2D-8FE1-4759-8B93-51EE22DED70A") {
  virtual HRESULT get_DrawingPhase(quorDrawPhase* phase) = 0;
  virtual HRESULT put_DrawingPhase(quorDrawPhase phase) = 0;
};

/// Makes the layer of one annotation class, found by its name. E_FAIL when there is no such class.
struct COM_INTERFACE(ICoverageAnnotationLayerFactory, IUnknown, "F75C243B-4019-40C5-BEA4-AFC422F41855") {
  /// `container` is a coverage that answers IFeatureDatasetOpener. `context` is not used, but must not be null.
  virtual HRESULT CreateLayerFromDataset(IUnknown* context, IUnknown* container, BSTR name, ILayer** layer) = 0;
  /// Opens "annotation." and `name` in `container`; when that is no IFeatureClassContainer, `name` in `workspace`.
  virtual HRESULT CreateLayerFromName(IUnknown* workspace, IUnknown* container, BSTR name, ILayer** layer) = 0;
  /// E_NOTIMPL.
  virtual HRESULT Reserved() = 0;
};

/// Shows the lines and points on which the texts are placed. A group that draws by symbol levels draws a layer with
/// this interface after all others.
struct COM_INTERFACE(IDrawAnnotationGeometry, IUnknown, "4944D2AF-6A5E-42D0-A33C-4129285720FC") {
  virtual HRESULT get_DrawGeometry(VARIANT_BOOL* draw) = 0;
  virtual HRESULT put_DrawGeometry(VARIANT_BOOL draw) = 0;
  /// The getters make a default symbol when none is set.
  virtual HRESULT get_LineSymbol(ILineSymbol** symbol) = 0;
  virtual HRESULT putref_LineSymbol(ILineSymbol* symbol) = 0;
  virtual HRESULT get_MarkerSymbol(IMarkerSymbol** symbol) = 0;
  virtual HRESULT putref_MarkerSymbol(IMarkerSymbol* symbol) = 0;
};
