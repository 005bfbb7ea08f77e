#pragma once

#include "plotra/com.h"

struct IEnvelope;
struct IGeometry;
struct ISpatialReference;
struct ISymbol;
struct ITimeValue;
struct WKSPoint;
enum class quorUnits : LONG;

/// The passes in which a map is drawn. Sets of phases are these values ORed together.
enum class quorDrawPhase : LONG { Geography = 1, Annotation = 2, Selection = 4 };

/// What a transformation converts, and in which direction.
enum class quorTransformOptions : LONG { PositionToDevice = 9 };

/// Relates map coordinates to device pixels, and the points in which symbols are sized to map distances.
struct COM_INTERFACE(IDisplayTransformation, IUnknown, "B6F86C97-92B5-4A58-8161-AE27AE491CE6") {
  /// A new envelope: the area of the map that was asked for.
  virtual HRESULT get_Bounds(IEnvelope** bounds) = 0;
  /// Shows all of `bounds`, centred in the device frame and as large as it fits.
  virtual HRESULT put_Bounds(IEnvelope* bounds) = 0;
  /// A new envelope around all that the device frame shows.
  virtual HRESULT get_VisibleBounds(IEnvelope** bounds) = 0;
  virtual HRESULT get_DeviceFrame(RECT* frame) = 0;
  virtual HRESULT put_DeviceFrame(const RECT* frame) = 0;
  /// While the flag is false, symbols keep their size whatever the reference scale.
  virtual HRESULT put_ScaleFlag(VARIANT_BOOL flag) = 0;
  virtual HRESULT get_ScaleFlag(VARIANT_BOOL* flag) = 0;
  /// The pixels to the inch at which symbols are drawn.
  virtual HRESULT put_ScaleValue(double value) = 0;
  virtual HRESULT get_ScaleValue(double* value) = 0;
  /// Degrees by which the map is turned counter-clockwise about its centre.
  virtual HRESULT get_Rotation(double* degrees) = 0;
  virtual HRESULT put_Rotation(double degrees) = 0;
  virtual HRESULT get_Units(quorUnits* units) = 0;
  virtual HRESULT put_Units(quorUnits units) = 0;
  /// The denominator of the map's scale.
  virtual HRESULT get_MapScale(double* scale) = 0;
  /// The map scale at which symbols have their nominal size; they grow and shrink with the map. 0: they never do.
  virtual HRESULT get_ReferenceScale(double* scale) = 0;
  virtual HRESULT put_ReferenceScale(double scale) = 0;
  /// Null when the map has none.
  virtual HRESULT get_SpatialReference(ISpatialReference** reference) = 0;
  /// Also takes over the reference's units.
  virtual HRESULT putref_SpatialReference(ISpatialReference* reference) = 0;
  /// Converts `count` points to whole pixels. `map_points` need not be aligned: it may point into a file's record.
  virtual HRESULT TransformCoords(const WKSPoint* map_points, POINT* device_points, LONG count,
                                  quorTransformOptions options) = 0;
  /// The device rectangle around `map_rect`. Fails for an empty envelope.
  virtual HRESULT TransformRect(IEnvelope* map_rect, RECT* device_rect, quorTransformOptions options) = 0;
  /// The map distance that one pixel covers.
  virtual HRESULT get_PixelSize(double* map_distance) = 0;
  /// The map distance that a symbol of that many points covers, the reference scale taken into account.
  virtual HRESULT FromPoints(double points, double* map_distance) = 0;
  /// The inverse of FromPoints.
  virtual HRESULT ToPoints(double map_distance, double* points) = 0;
};

/// Answered by a display transformation.
struct COM_INTERFACE(IDisplayScaleSource, IUnknown, "7184DF56-E8C0-43F7-AF05-C731F00C47CA") {
  /// The device's own pixels to the inch: the scale value at which symbols have their true size.
  virtual HRESULT get_ScaleValue(double* value) = 0;
};

/// Changes how all that is drawn under it appears. Filters answer IClone and IPersistStream.
struct COM_INTERFACE(IDisplayFilter, IUnknown, "19F85377-1387-11D3-B89C-00600802E603") {};

struct COM_INTERFACE(ITransparencyDisplayFilter, IDisplayFilter, "19F85378-1387-11D3-B89C-00600802E603") {
  /// The alpha of what is drawn, from 0 (invisible) to 255 (opaque).
  virtual HRESULT put_Transparency(short alpha) = 0;
  virtual HRESULT get_Transparency(short* alpha) = 0;
};

/// Opaque when new.
COM_CLASS(TransparencyDisplayFilter, "AD754A65-13B4-11D3-B89D-00600802E603");

/// What layers draw on. Shapes are in map coordinates and are drawn with the symbol last set; without one, or with
/// one that does not suit the shape, nothing is drawn.
struct COM_INTERFACE(IDisplay, IUnknown, "B15328A5-756A-4ED0-81DE-A09A9BDACD9A") {
  virtual HRESULT get_DisplayTransformation(IDisplayTransformation** transformation) = 0;
  /// A new envelope around the area being drawn.
  virtual HRESULT get_DrawEnvelope(IEnvelope** envelope) = 0;
  /// Ends the filter installed before and applies `filter`, as it is now, to what is drawn next. Null installs none.
  virtual HRESULT putref_Filter(IDisplayFilter* filter) = 0;
  /// The device context that the display paints on, or 0 when it has none. Callers may paint on it and clip it;
  /// what they paint goes through the filters that were in force when they asked.
  virtual HRESULT get_hDC(OLE_HANDLE* hdc) = 0;
  /// Tells the display how many points the caller has painted on the device context itself.
  virtual HRESULT ReportPointsDrawn(LONG count) = 0;
  virtual HRESULT DrawPoint(IGeometry* point) = 0;
  virtual HRESULT DrawMultipoint(IGeometry* multipoint) = 0;
  virtual HRESULT DrawPolyline(IGeometry* polyline) = 0;
  virtual HRESULT DrawPolygon(IGeometry* polygon) = 0;
  /// Draws `text` at a point or along a line. The symbol must be a text symbol.
  virtual HRESULT DrawText(IGeometry* place, BSTR text) = 0;
  /// Null clears the symbol. Later changes to the symbol object apply to what is drawn after them. A plain line
  /// symbol leaves its pen selected in the device context, for callers that paint lines themselves.
  virtual HRESULT SetSymbol(ISymbol* symbol) = 0;
};

/// Answered by every display.
struct COM_INTERFACE(IDisplayDrawArea, IUnknown, "7EF23A93-F475-11D3-9F54-00C04F6BDF0D") {
  virtual HRESULT DrawMultipatch(IGeometry* multipatch) = 0;
  /// The area being drawn, as a new envelope that the caller may change.
  virtual HRESULT get_DrawArea(IGeometry** area) = 0;
};

/// Nests filters, so that a group's filter applies on top of those its layers install.
struct COM_INTERFACE(IDisplayFilterStack, IUnknown, "37CF5545-8233-4941-B171-E623F74A2A74") {
  virtual HRESULT PushFilter(IDisplayFilter* filter) = 0;
  /// Ends the filter pushed last, and any installed since. E_FAIL when none is pushed.
  virtual HRESULT PopFilter() = 0;
};

/// A display whose symbol scaling can be suspended while a selection is drawn.
struct COM_INTERFACE(IScalableDisplay, IUnknown, "DC321087-108F-43AE-932A-DFC1F7C4529E") {
  virtual HRESULT get_DisplayTransformation(IDisplayTransformation** transformation) = 0;
};

/// The time that the map shows.
struct COM_INTERFACE(IDisplayTime, IUnknown, "DAAD3027-1474-40E2-8908-E27CEF24A526") {
  /// Null when the map shows all times.
  virtual HRESULT get_TimeValue(ITimeValue** value) = 0;
  virtual HRESULT putref_TimeValue(ITimeValue* value) = 0;
  /// How a feature's time must relate to the value. The display only keeps the code.
  virtual HRESULT get_TimeRelation(LONG* relation) = 0;
  virtual HRESULT put_TimeRelation(LONG relation) = 0;
};

/// The time that applies to selections, identify results and tips.
struct COM_INTERFACE(ISelectionTimeDisplay, IUnknown, "2045F389-B48E-4CB6-A63B-D1232C1AF39D") {
  /// Null when the map shows all times.
  virtual HRESULT get_TimeValue(ITimeValue** value) = 0;
};

/// Marks a display that gathers the features of an area rather than showing them.
struct COM_INTERFACE(IQueryAreaDisplay, IUnknown, "DC8333BD-A1D9-11D3-9F61-00C04F6BC5F4") {};

/// Marks a display that paints a window, for which no export information is written.
struct COM_INTERFACE(IOnScreenDisplay, IUnknown, "E6BDB004-4D35-11D0-98BE-00805F7CED21") {};

/// Lets the user stop a long operation.
struct COM_INTERFACE(ITrackCancel, IUnknown, "047FA79D-7F53-433B-BC95-AD9A673BF97A") {
  virtual HRESULT Cancel() = 0;
  virtual HRESULT Reset() = 0;
  /// S_OK and true to go on; S_FALSE and false once cancelled. `go_on` may be null.
  virtual HRESULT Continue(VARIANT_BOOL* go_on) = 0;
};

/// Shows the user what is being done.
struct COM_INTERFACE(IStatusSink, IUnknown, "5F3535AD-27B0-444A-9082-F38A7648CB86") {
  virtual HRESULT SetMessage(LONG pane, BSTR message) = 0;
};

/// Answered by a cancel tracker that can pass on progress messages.
struct COM_INTERFACE(ITrackCancelStatus, IUnknown, "DAE73729-281D-11D3-B8AC-00600802E603") {
  /// Null when nobody listens.
  virtual HRESULT get_StatusSink(IStatusSink** sink) = 0;
  virtual HRESULT putref_StatusSink(IStatusSink* sink) = 0;
};

COM_CLASS(CancelTracker, "C33ED995-DB50-480B-94A5-60370FB91B14");

/// Which comment records layers write into the picture they draw.
struct COM_INTERFACE(IExportOptions, IUnknown, "F8C203AE-65C9-4919-B39F-B006927B2979") {
  virtual HRESULT get_ExportGroups(VARIANT_BOOL* wanted) = 0;
  virtual HRESULT put_ExportGroups(VARIANT_BOOL wanted) = 0;
  virtual HRESULT get_ExportAttributes(VARIANT_BOOL* wanted) = 0;
  virtual HRESULT put_ExportAttributes(VARIANT_BOOL wanted) = 0;
  virtual HRESULT get_ExportHyperlinks(VARIANT_BOOL* wanted) = 0;
  virtual HRESULT put_ExportHyperlinks(VARIANT_BOOL wanted) = 0;
};

/// Which comment records a group layer writes around its children.
struct COM_INTERFACE(IExportRecordOptions, IUnknown, "65856CD7-AD04-11D3-9FC2-00C04F6BC8DD") {
  virtual HRESULT get_GroupRecords(VARIANT_BOOL* wanted) = 0;
  virtual HRESULT put_GroupRecords(VARIANT_BOOL wanted) = 0;
  virtual HRESULT get_LayerRecords(VARIANT_BOOL* wanted) = 0;
  virtual HRESULT put_LayerRecords(VARIANT_BOOL wanted) = 0;
};

/// All objects of this class on one thread share their settings, which start as false. Layers make their own.
COM_CLASS(ExportOptions, "65856CD8-AD04-11D3-9FC2-00C04F6BC8DD");
