// Graphic elements: shapes and texts that draw themselves. Every class here clones deeply and persists.
#pragma once

#include "plotra/com.h"

struct IDisplay;
struct IEnvelope;
struct IGeometry;
struct IPolygon;
struct ISpatialReference;
struct ISymbol;
struct ITextPath;
struct ITextSymbol;
struct ITrackCancel;
enum class quorTextHorizontalAlignment : LONG;
enum class quorTextVerticalAlignment : LONG;

/// A graphic on the map. Where a display is optional, an element without one uses the display it was activated on,
/// and failing that measures its bare geometry.
struct COM_INTERFACE(IElement, IUnknown, "9B001319-9ED7-11D0-859E-0800091A2A72") {
  /// A copy of the geometry; S_OK and null when there is none.
  virtual HRESULT get_Geometry(IGeometry** geometry) = 0;
  /// Keeps a copy, so that the caller may go on using its own object.
  virtual HRESULT putref_Geometry(IGeometry* geometry) = 0;
  /// Fills `bounds` with the extent of what is drawn. `display` is optional. Fails without a geometry.
  virtual HRESULT QueryBounds(IDisplay* display, IEnvelope* bounds) = 0;
  /// Fills `outline` with the area that is drawn. `display` is optional. Fails without a geometry.
  virtual HRESULT QueryOutline(IDisplay* display, IPolygon* outline) = 0;
  /// Whether the element lies within `tolerance` map units of the point.
  virtual HRESULT HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) = 0;
  /// `cancel` may be null.
  virtual HRESULT Draw(IDisplay* display, ITrackCancel* cancel) = 0;
  /// Tells the element which display shows it; that may be null.
  virtual HRESULT Activate(IDisplay* display) = 0;
  virtual HRESULT Deactivate() = 0;
};

/// Hands out elements one by one.
struct COM_INTERFACE(IEnumElement, IUnknown, "DD94D769-836D-11D0-87EC-080009EC732A") {
  /// S_FALSE and null after the last.
  virtual HRESULT Next(IElement** element) = 0;
  virtual HRESULT Reset() = 0;
};

/// Graphics layers take only elements that answer this.
struct COM_INTERFACE(IElementSpatialReference, IUnknown, "C5C980F9-145E-11D3-9F88-00C04F6BC6A5") {
  virtual HRESULT get_SpatialReference(ISpatialReference** reference) = 0;
  /// Projects the element into `reference`. A geometry without a reference of its own stays where it is.
  virtual HRESULT putref_SpatialReference(ISpatialReference* reference) = 0;
};

/// The map scale at which an element's symbol has its stated size; 0 means at every scale.
struct COM_INTERFACE(IElementReferenceScale, IUnknown, "7D019A0D-F450-48FE-8A78-A2F0CB8EF3A4") {
  virtual HRESULT get_ReferenceScale(double* scale) = 0;
  virtual HRESULT put_ReferenceScale(double scale) = 0;
};

/// An element that wants to know when its layer deletes it.
struct COM_INTERFACE(IElementDeleteNotice, IUnknown, "36313019-58B7-4509-89D8-0F573B69FD18") {
  virtual HRESULT Notify() = 0;
};

/// The map tip of an element.
struct COM_INTERFACE(IElementTipText, IUnknown, "86F32B61-7667-11D2-A2D3-080009B6F22B") {
  virtual HRESULT get_Text(BSTR* text) = 0;
  virtual HRESULT put_Text(BSTR text) = 0;
};

/// A marker, line or fill element: a geometry drawn with one symbol.
struct COM_INTERFACE(IShapeElement, IUnknown, "F56F1BB3-DAFE-447E-ADF1-77A6CF9899A0") {
  virtual HRESULT get_Symbol(ISymbol** symbol) = 0;
  virtual HRESULT putref_Symbol(ISymbol* symbol) = 0;
};

/// Takes points, multipoints, polylines and polygons, each with a symbol that suits it.
COM_CLASS(ShapeElement, "85140141-83B1-4EE7-A563-9A33591955B8");

/// A text at a point, along a line, or piece by piece along the members of a geometry bag. Its class also answers
/// IElementTextProperties, IElementSymbolReference and IElementDisplayBinding.
struct COM_INTERFACE(ITextElement, IUnknown, "204034D2-F6EA-11D0-83AD-080009B996CC") {
  /// A copy of the symbol, with the element's text properties applied.
  virtual HRESULT get_Symbol(ITextSymbol** symbol) = 0;
  /// Keeps a copy, from which the text properties then come.
  virtual HRESULT putref_Symbol(ITextSymbol* symbol) = 0;
  virtual HRESULT get_Text(BSTR* text) = 0;
  virtual HRESULT put_Text(BSTR text) = 0;
  /// Whether the text grows and shrinks with the map.
  virtual HRESULT get_ScaleText(VARIANT_BOOL* scale) = 0;
  virtual HRESULT put_ScaleText(VARIANT_BOOL scale) = 0;
};

COM_CLASS(TextElement, "204034D3-F6EA-11D0-83AD-080009B996CC");

/// What a text element sets apart from its symbol. A property that was never set is the symbol's. Lengths are in
/// points.
struct COM_INTERFACE(IElementTextProperties, IUnknown, "9AEC8465-B8C8-4099-95A8-49815539A8A7") {
  virtual HRESULT get_XOffset(double* offset) = 0;
  virtual HRESULT put_XOffset(double offset) = 0;
  virtual HRESULT get_YOffset(double* offset) = 0;
  virtual HRESULT put_YOffset(double offset) = 0;
  virtual HRESULT get_VerticalAlignment(quorTextVerticalAlignment* alignment) = 0;
  virtual HRESULT put_VerticalAlignment(quorTextVerticalAlignment alignment) = 0;
  virtual HRESULT get_HorizontalAlignment(quorTextHorizontalAlignment* alignment) = 0;
  virtual HRESULT put_HorizontalAlignment(quorTextHorizontalAlignment alignment) = 0;
  virtual HRESULT put_AngleLimit(double degrees) = 0;
  virtual HRESULT put_Size(double size) = 0;
  virtual HRESULT put_Leading(double leading) = 0;
  virtual HRESULT putref_TextPath(ITextPath* path) = 0;
};

/// A text element that shares one of its layer's numbered symbols.
struct COM_INTERFACE(IElementSymbolReference, IUnknown, "9E65C825-858C-11D3-9FC6-00C04F6BC6A5") {
  /// Shares the text symbol `symbol`. The element's text properties stay in force.
  virtual HRESULT SetSymbol(LONG symbol_id, ISymbol* symbol) = 0;
  /// -1 when the element has a symbol of its own.
  virtual HRESULT get_SymbolID(LONG* symbol_id) = 0;
};

/// A text element in parts: one for each member of its geometry bag, each with the next word of its text.
struct COM_INTERFACE(IElementDisplayBinding, IUnknown, "B0DB3A18-85C0-4C1B-97D2-A9501552ECAF") {
  /// The display on which the parts are measured.
  virtual HRESULT putref_Display(IDisplay* display) = 0;
  /// 0 when the geometry is no bag.
  virtual HRESULT get_PartCount(LONG* count) = 0;
  /// A new text element.
  virtual HRESULT get_Part(LONG index, IElement** part) = 0;
};

/// Marks text that flows inside an area. Coverage annotation cannot hold it.
struct COM_INTERFACE(IParagraphTextElement, IUnknown, "0FE52A7D-0C5A-464A-8325-3F9C7697486D") {};

/// An element made of others, the first drawn first. Its geometry is the envelope of theirs.
struct COM_INTERFACE(IGroupElement, IUnknown, "803577D1-F8A3-11D0-83AF-080009B996CC") {
  virtual HRESULT get_ElementCount(LONG* count) = 0;
  virtual HRESULT get_Element(LONG index, IElement** element) = 0;
  /// E_INVALIDARG for an element that is the group or holds it.
  virtual HRESULT AddElement(IElement* element) = 0;
  /// E_INVALIDARG for an element that is no member.
  virtual HRESULT DeleteElement(IElement* element) = 0;
};

COM_CLASS(GroupElement, "EF7CA600-0C2B-4C87-9A05-491ADABFC231");

/// Elements with a z-order each, in the order added.
struct COM_INTERFACE(IElementSet, IUnknown, "CE8F3971-E9BE-11D1-A232-080009B6F22B") {
  virtual HRESULT get_Count(LONG* count) = 0;
  /// `z_order` may be null.
  virtual HRESULT QueryItem(LONG index, IElement** element, LONG* z_order) = 0;
  virtual HRESULT Add(IElement* element, LONG z_order) = 0;
  virtual HRESULT Clear() = 0;
  /// S_FALSE when the set does not hold `element`.
  virtual HRESULT Remove(IElement* element) = 0;
};

COM_CLASS(ElementSet, "CE8F3972-E9BE-11D1-A232-080009B6F22B");
