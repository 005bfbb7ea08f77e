#pragma once

// Marker, line and fill symbols. Sizes, widths and offsets are in points, and angles in degrees counter-clockwise.
// Symbols answer ISymbol, IMapLevel, IPropertySupport (for colours), IClone and IPersistStream; a clone shares
// nothing with its original. A symbol takes the value of a colour it is given, and hands out new colour objects.

#include "plotra/com.h"

struct IColor;
struct IDisplayTransformation;
struct IGeometry;
struct IPolygon;

/// Paints shapes on a device context.
struct COM_INTERFACE(ISymbol, IUnknown, "F3435802-5779-11D0-98BF-00805F7CED21") {
  /// Makes the symbol ready to Draw on `hdc`, until ResetDC.
  virtual HRESULT SetupDC(OLE_HANDLE hdc, IDisplayTransformation* transformation) = 0;
  /// Takes the symbol's pen, brush and font out of the device context. Harmless when the symbol is not set up.
  virtual HRESULT ResetDC() = 0;
  /// Paints `shape`, which is in map coordinates. A shape that does not suit the symbol paints nothing.
  virtual HRESULT Draw(IGeometry* shape) = 0;
  /// Sets `boundary` to an area, in map coordinates, around all that the symbol would paint for `shape`.
  /// E_INVALIDARG for a shape that does not suit the symbol.
  virtual HRESULT QueryBoundary(OLE_HANDLE hdc, IDisplayTransformation* transformation, IGeometry* shape,
                                IPolygon* boundary) = 0;
};

/// The level in which a symbol, a layer of a symbol or a map layer is drawn; lower levels are drawn first.
struct COM_INTERFACE(IMapLevel, IUnknown, "CEF72580-C1D9-11D2-9888-0080C7E04196") {
  /// -1 for none. A multi-layer symbol starts so, which leaves the levels to its layers; other symbols start at 0.
  virtual HRESULT get_MapLevel(LONG* level) = 0;
  virtual HRESULT put_MapLevel(LONG level) = 0;
};

/// Takes a colour, a symbol or a filter that the user drops on an object.
struct COM_INTERFACE(IPropertySupport, IUnknown, "8A11AD55-2F4F-11D3-9FA0-00C04F6BC6A5") {
  /// Whether the object has a property of the kind of `property`.
  virtual HRESULT Applies(IUnknown* property, VARIANT_BOOL* applies) = 0;
  /// Whether Apply would take `property` now.
  virtual HRESULT CanApply(IUnknown* property, VARIANT_BOOL* can_apply) = 0;
  /// The object's property of the kind of `sample`.
  virtual HRESULT get_Current(IUnknown* sample, IUnknown** current) = 0;
  /// `replaced` may be null; otherwise it receives the property as it was.
  virtual HRESULT Apply(IUnknown* property, IUnknown** replaced) = 0;
};

// Markers

/// Draws points and multipoints, and marks the middle of any other shape.
struct COM_INTERFACE(IMarkerSymbol, IUnknown, "E6BDAA7C-4D35-11D0-98BE-00805F7CED21") {
  virtual HRESULT get_Size(double* size) = 0;
  virtual HRESULT put_Size(double size) = 0;
  virtual HRESULT get_Color(IColor** color) = 0;
  virtual HRESULT put_Color(IColor* color) = 0;
  virtual HRESULT get_Angle(double* degrees) = 0;
  virtual HRESULT put_Angle(double degrees) = 0;
  virtual HRESULT get_XOffset(double* offset) = 0;
  virtual HRESULT put_XOffset(double offset) = 0;
  virtual HRESULT get_YOffset(double* offset) = 0;
  virtual HRESULT put_YOffset(double offset) = 0;
};

enum class quorMarkerStyle : LONG { Circle = 0, Square = 1 };

struct COM_INTERFACE(IMarkerStyleSymbol, IMarkerSymbol, "A9360290-5828-11D0-98BF-00805F7CED21") {
  virtual HRESULT get_Style(quorMarkerStyle* style) = 0;
  virtual HRESULT put_Style(quorMarkerStyle style) = 0;
};

/// A black circle of 8 points when new.
COM_CLASS(MarkerStyleSymbol, "7914E5FE-C892-11D0-8BB6-080009EE4E41");
/// An arrowhead whose tip lies on the point, and which points to the right at angle 0. Answers IMarkerSymbol.
COM_CLASS(ArrowheadSymbol, "88539431-E06E-11D1-B277-0000F878229E");

// Lines

/// Draws polylines and the rings of polygons.
struct COM_INTERFACE(ILineSymbol, IUnknown, "E6BDAA7D-4D35-11D0-98BE-00805F7CED21") {
  virtual HRESULT get_Color(IColor** color) = 0;
  virtual HRESULT put_Color(IColor* color) = 0;
  /// A line is never thinner than one pixel.
  virtual HRESULT get_Width(double* width) = 0;
  virtual HRESULT put_Width(double width) = 0;
};

enum class quorLineStyle : LONG { Solid = 0, Dashed = 1, Dotted = 2, Invisible = 5 };

/// A plain line: one that a single pen draws.
struct COM_INTERFACE(ILineStyleSymbol, ILineSymbol, "A9360291-5828-11D0-98BF-00805F7CED21") {
  virtual HRESULT get_Style(quorLineStyle* style) = 0;
  virtual HRESULT put_Style(quorLineStyle style) = 0;
};

/// A solid black line of 1 point when new.
COM_CLASS(LineStyleSymbol, "7914E5F9-C892-11D0-8BB6-080009EE4E41");

/// The dashes of a line: marks and gaps that repeat along it.
struct COM_INTERFACE(ILineTemplate, IUnknown, "C765063E-4E15-4EA2-84A3-0B71D3A8CFA7") {
  virtual HRESULT get_PatternElementCount(LONG* count) = 0;
  /// Both lengths count in intervals.
  virtual HRESULT GetPatternElement(LONG index, double* mark, double* gap) = 0;
  virtual HRESULT AddPatternElement(double mark, double gap) = 0;
  /// The length of one interval in points. With 0 the line is solid.
  virtual HRESULT get_Interval(double* interval) = 0;
  virtual HRESULT put_Interval(double interval) = 0;
};

COM_CLASS(LineTemplate, "67834E08-6998-47EA-BDC7-4E38806D30EF");

/// A marker at one place of a line.
struct COM_INTERFACE(IDecorationElement, IUnknown, "533D88F7-0A1A-11D2-B27F-0000F878229E") {
  /// The place, as a share of the line's length: 0 is its start and 1 its end.
  virtual HRESULT put_ValueA(double position) = 0;
  virtual HRESULT putref_MarkerSymbol(IMarkerSymbol* marker) = 0;
  /// Whether the marker turns with the line.
  virtual HRESULT put_OptionA(VARIANT_BOOL follows_line) = 0;
  /// Whether the marker is turned half round.
  virtual HRESULT put_OptionB(VARIANT_BOOL flipped) = 0;
  /// Whether the place is measured from the line's end.
  virtual HRESULT put_OptionC(VARIANT_BOOL from_end) = 0;
};

COM_CLASS(DecorationElement, "533D88F3-0A1A-11D2-B27F-0000F878229E");

/// The markers that a line carries.
struct COM_INTERFACE(ILineDecoration, IUnknown, "533D88F0-0A1A-11D2-B27F-0000F878229E") {
  virtual HRESULT AddElement(IDecorationElement* element) = 0;
};

COM_CLASS(LineDecoration, "533D88F5-0A1A-11D2-B27F-0000F878229E");

/// Answered by a line symbol that can run beside its shape, be dashed and carry markers.
struct COM_INTERFACE(IDecoratedLineSymbol, IUnknown, "B04BC357-C36E-11D0-BFA1-0080C7E24280") {
  /// Null for a solid line.
  virtual HRESULT get_Template(ILineTemplate** dashes) = 0;
  virtual HRESULT putref_Template(ILineTemplate* dashes) = 0;
  /// Null for a line without markers.
  virtual HRESULT get_Decoration(ILineDecoration** decoration) = 0;
  virtual HRESULT putref_Decoration(ILineDecoration* decoration) = 0;
  /// How far to the left of its shape the line runs.
  virtual HRESULT get_Offset(double* offset) = 0;
  virtual HRESULT put_Offset(double offset) = 0;
};

/// Marks a decorated line that is dashed by its template.
struct COM_INTERFACE(ITemplateLineSymbol, IUnknown, "B04BC359-C36E-11D0-BFA1-0080C7E24280") {};

/// Answers ILineSymbol, IDecoratedLineSymbol and ITemplateLineSymbol. A solid black line of 1 point when new.
COM_CLASS(DecoratedLineSymbol, "7914E5FB-C892-11D0-8BB6-080009EE4E41");

// Fills

/// Draws polygons, envelopes and the footprints of multipatches.
struct COM_INTERFACE(IFillSymbol, IUnknown, "E6BDAA7E-4D35-11D0-98BE-00805F7CED21") {
  virtual HRESULT get_Color(IColor** color) = 0;
  virtual HRESULT put_Color(IColor* color) = 0;
  /// Null for a fill without outline.
  virtual HRESULT get_Outline(ILineSymbol** outline) = 0;
  virtual HRESULT putref_Outline(ILineSymbol* outline) = 0;
};

enum class quorFillStyle : LONG { Solid = 0, Hollow = 1, Hatched = 5 };

struct COM_INTERFACE(IFillStyleSymbol, IFillSymbol, "A9360292-5828-11D0-98BF-00805F7CED21") {
  virtual HRESULT get_Style(quorFillStyle* style) = 0;
  virtual HRESULT put_Style(quorFillStyle style) = 0;
};

/// Lets a fill serve as a mask.
struct COM_INTERFACE(IMaskFillSymbol, IUnknown, "0CC745F9-4433-4821-A6A8-4BA28BE7E46F") {
  /// Whether the outline is drawn. True at first.
  virtual HRESULT put_DrawsOutline(VARIANT_BOOL draws) = 0;
  /// Whether the fill, whatever its colour and style, only traces shapes into the open path of the device context.
  virtual HRESULT put_TracesPath(VARIANT_BOOL traces) = 0;
};

/// Also answers IMaskFillSymbol. Solid black with a black outline of 1 point when new.
COM_CLASS(FillStyleSymbol, "7914E603-C892-11D0-8BB6-080009EE4E41");

// Symbols made of layers, which are drawn from index 0 upwards. An index out of range is E_INVALIDARG.

/// Its size is that of its largest layer, and its colour and angle those of its top layer.
struct COM_INTERFACE(IMultiLayerMarkerSymbol, IMarkerSymbol, "7914E5E4-C892-11D0-8BB6-080009EE4E41") {
  virtual HRESULT get_LayerCount(LONG* count) = 0;
  /// The layer itself, not a copy.
  virtual HRESULT get_Layer(LONG index, IMarkerSymbol** layer) = 0;
  /// Puts `layer` itself on top.
  virtual HRESULT AddLayer(IMarkerSymbol* layer) = 0;
};

/// Its width is that of its widest layer, and its colour that of its top layer.
struct COM_INTERFACE(IMultiLayerLineSymbol, ILineSymbol, "7914E5DE-C892-11D0-8BB6-080009EE4E41") {
  virtual HRESULT get_LayerCount(LONG* count) = 0;
  virtual HRESULT get_Layer(LONG index, ILineSymbol** layer) = 0;
  virtual HRESULT AddLayer(ILineSymbol* layer) = 0;
};

/// Its colour and outline are those of its top layer.
struct COM_INTERFACE(IMultiLayerFillSymbol, IFillSymbol, "7914E5EC-C892-11D0-8BB6-080009EE4E41") {
  virtual HRESULT get_LayerCount(LONG* count) = 0;
  virtual HRESULT get_Layer(LONG index, IFillSymbol** layer) = 0;
  virtual HRESULT AddLayer(IFillSymbol* layer) = 0;
};

/// Answered by multi-layer symbols. A hidden layer is not drawn.
struct COM_INTERFACE(ILayerVisible, IUnknown, "D7301B50-E92E-11D2-98CE-0080C7E04196") {
  virtual HRESULT get_LayerVisible(LONG index, VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_LayerVisible(LONG index, VARIANT_BOOL visible) = 0;
};

COM_CLASS(MultiLayerMarkerSymbol, "D3F52615-29CD-457C-9625-FE47A9A3BBE2");
COM_CLASS(MultiLayerLineSymbol, "4588EEF9-7180-4CEB-A792-49CC62069DED");
COM_CLASS(MultiLayerFillSymbol, "064D1801-B8F7-4F9C-AFDD-3A83F26DB48F");

// Traits that a host's own symbols may have, and that layers look for.

/// Marks a symbol that always needs a display filter.
struct COM_INTERFACE(IFilteredSymbol, IUnknown, "869331A4-A283-4DCB-A4D9-DFD02DC95F3A") {};

/// Each marks a kind of symbol that needs a display filter, unless its ISymbolFilterQuery says otherwise.
struct COM_INTERFACE(IBlendingSymbol, IUnknown, "7914E5E9-C892-11D0-8BB6-080009EE4E41") {};
struct COM_INTERFACE(IBlendingSymbol2, IUnknown, "22C8C5A0-84FC-11D4-834D-0080C79F0371") {};

/// Marks a symbol that blends like IBlendingSymbol, and that cannot be compared by its saved bytes.
struct COM_INTERFACE(ISpecialSymbol, IUnknown, "D842B081-330C-11D2-9168-0000F87808EE") {};

struct COM_INTERFACE(ISymbolFilterQuery, IUnknown, "9BE30A72-FFD7-4657-AA67-069D2484985D") {
  virtual HRESULT get_UsesDisplayFilter(VARIANT_BOOL* uses) = 0;
};

/// A fill that repeats another symbol over its area.
struct COM_INTERFACE(IPatternFillSymbol, IUnknown, "7914E5F1-C892-11D0-8BB6-080009EE4E41") {
  virtual HRESULT get_PatternSymbol(ISymbol** symbol) = 0;
};

/// Marks a symbol that depends on the area being drawn, so that a layer using it must be redrawn whole.
struct COM_INTERFACE(IRefreshedSymbol, IUnknown, "85E413A0-CDF9-11D3-81EB-0080C79F0371") {};

/// Each marks a kind of line whose pattern depends on the area being drawn in the same way.
struct COM_INTERFACE(IRefreshedLineSymbol, IUnknown, "B04BC35B-C36E-11D0-BFA1-0080C7E24280") {};
struct COM_INTERFACE(IRefreshedLineSymbol2, IUnknown, "B04BC35A-C36E-11D0-BFA1-0080C7E24280") {};
