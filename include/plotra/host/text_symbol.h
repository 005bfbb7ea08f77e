#pragma once

// Text symbols. Sizes, offsets and leading are in points, and angles in degrees counter-clockwise.

#include "plotra/com.h"

struct IColor;
struct IDisplayTransformation;
struct IEnvelope;
struct IFontDisp;
struct IGeometry;
struct ILineSymbol;
struct IPolygon;

/// Which part of the text lies on its point or line. Baseline and Bottom refer to the last line of the text.
enum class quorTextVerticalAlignment : LONG { Top = 0, Center = 1, Baseline = 2, Bottom = 3 };

/// Full spreads the text over the whole of its line; at a point it is Left.
enum class quorTextHorizontalAlignment : LONG { Left = 0, Center = 1, Right = 2, Full = 3 };

/// Draws text at a point or along a line. CR LF starts a new line of text.
struct COM_INTERFACE(ITextSymbol, IUnknown, "A80B5E91-7F9C-11D0-9410-080009EEBECB") {
  /// A new font object with the symbol's face and style.
  virtual HRESULT get_Font(IFontDisp** font) = 0;
  /// Takes the font's face and style, not the object and not its size. Null leaves the symbol without a font object;
  /// it then draws in the default face.
  virtual HRESULT put_Font(IFontDisp* font) = 0;
  virtual HRESULT get_Size(double* size) = 0;
  virtual HRESULT put_Size(double size) = 0;
  /// A new colour object.
  virtual HRESULT get_Color(IColor** color) = 0;
  /// Takes the colour's value, not the object.
  virtual HRESULT put_Color(IColor* color) = 0;
  /// Applies to text at a point.
  virtual HRESULT get_Angle(double* degrees) = 0;
  virtual HRESULT put_Angle(double degrees) = 0;
  virtual HRESULT get_VerticalAlignment(quorTextVerticalAlignment* alignment) = 0;
  virtual HRESULT put_VerticalAlignment(quorTextVerticalAlignment alignment) = 0;
  virtual HRESULT get_HorizontalAlignment(quorTextHorizontalAlignment* alignment) = 0;
  virtual HRESULT put_HorizontalAlignment(quorTextHorizontalAlignment alignment) = 0;
  /// Whether the characters of a line run from right to left.
  virtual HRESULT get_RightToLeft(VARIANT_BOOL* right_to_left) = 0;
  virtual HRESULT put_RightToLeft(VARIANT_BOOL right_to_left) = 0;
  /// The text that ISymbol::Draw paints and ISymbol::QueryBoundary measures. It is neither saved nor cloned.
  virtual HRESULT get_Text(BSTR* text) = 0;
  virtual HRESULT put_Text(BSTR text) = 0;
  /// The width and height of `text` in points, whatever the angle.
  virtual HRESULT GetTextSize(OLE_HANDLE hdc, IDisplayTransformation* transformation, BSTR text, double* width,
                              double* height) = 0;
};

/// Moves the text from its point or line: x along the text, y upwards across it.
struct COM_INTERFACE(ITextSymbolOffsets, IUnknown, "A80B5E8C-7F9C-11D0-9410-080009EEBECB") {
  virtual HRESULT get_XOffset(double* offset) = 0;
  virtual HRESULT put_XOffset(double offset) = 0;
  virtual HRESULT get_YOffset(double* offset) = 0;
  virtual HRESULT put_YOffset(double offset) = 0;
};

/// What is drawn behind a text. Backgrounds answer IClone and IPersistStream.
struct COM_INTERFACE(ITextBackground, IUnknown, "8FEB6611-2A0D-11D1-9A44-0080C7EC5C96") {
  /// Tells the background where its text lies, in map coordinates.
  virtual HRESULT SetTextBounds(IEnvelope* bounds) = 0;
  virtual HRESULT Draw(OLE_HANDLE hdc, IDisplayTransformation* transformation) = 0;
  /// Sets `boundary` to an area around all that Draw would paint.
  virtual HRESULT QueryBoundary(OLE_HANDLE hdc, IDisplayTransformation* transformation, IPolygon* boundary) = 0;
};

/// A background that is a line from the text to the thing it names.
struct COM_INTERFACE(ILeaderCallout, IUnknown, "AD134202-770B-47AB-80BD-E3457C5E3168") {
  /// A copy of the leader, in map coordinates, or null. A leader that is only a point is answered as a line to that
  /// point from the nearest place of the text bounds.
  virtual HRESULT get_LeaderGeometry(IGeometry** leader) = 0;
  /// Keeps a copy.
  virtual HRESULT putref_LeaderGeometry(IGeometry* leader) = 0;
  virtual HRESULT get_LineSymbol(ILineSymbol** symbol) = 0;
  virtual HRESULT putref_LineSymbol(ILineSymbol* symbol) = 0;
};

/// Answers ILeaderCallout and ITextBackground.
COM_CLASS(LeaderCallout, "FA37B822-A959-4ACD-834A-0E114BF420B8");

/// Shares a text out over the members of a geometry collection. Paths answer IClone and IPersistStream.
struct COM_INTERFACE(ITextPath, IUnknown, "B65A3E75-2993-11D1-9A43-0080C7EC5C96") {
  /// The part of `text` that goes on the member at `index`; empty when there is none.
  virtual HRESULT GetPiece(BSTR text, LONG index, BSTR* piece) = 0;
};

/// Puts each word on a member of its own.
COM_CLASS(PieceTextPath, "1EB7FE01-8D14-479D-A38F-30AB01B412E4");

struct COM_INTERFACE(ITextSymbolFormat, IUnknown, "B65A3E72-2993-11D1-9A43-0080C7EC5C96") {
  /// Extra room between lines.
  virtual HRESULT get_Leading(double* leading) = 0;
  virtual HRESULT put_Leading(double leading) = 0;
  /// Extra room between characters.
  virtual HRESULT get_SpreadAmount(double* spread) = 0;
  virtual HRESULT put_SpreadAmount(double spread) = 0;
  /// Text on a line whose direction is further than this from the right is turned round, so as to stay upright.
  /// 90 at first; 180 never turns it.
  virtual HRESULT get_AngleLimit(double* degrees) = 0;
  virtual HRESULT put_AngleLimit(double degrees) = 0;
  /// Null for none.
  virtual HRESULT get_Background(ITextBackground** background) = 0;
  virtual HRESULT putref_Background(ITextBackground* background) = 0;
  /// Used for text on a geometry bag. Null, for none, puts the whole text on every member.
  virtual HRESULT get_TextPath(ITextPath** path) = 0;
  virtual HRESULT putref_TextPath(ITextPath* path) = 0;
};

/// The measures of the symbol's font at the symbol's size, in points.
struct COM_INTERFACE(ITextSymbolMetrics, IUnknown, "A005E830-0922-11D5-844D-0080C79F0371") {
  /// The empty room at the top of a line of text.
  virtual HRESULT GetTopGap(OLE_HANDLE hdc, IDisplayTransformation* transformation, double* gap) = 0;
  /// From the baseline to the top of a line, the top gap included.
  virtual HRESULT GetAscent(OLE_HANDLE hdc, IDisplayTransformation* transformation, double* ascent) = 0;
};

struct COM_INTERFACE(ITextParser, IUnknown, "BF5BD367-5223-49C0-8DB0-FBC9D7CF36BB") {
  /// `text` without its formatting tags. `flags` is 0.
  virtual HRESULT ParseText(BSTR text, BSTR* plain, LONG flags) = 0;
};

/// Answers the text symbol interfaces above, ISymbol, IClone and IPersistStream. Black, 10 points, left on the baseline
/// when new.
COM_CLASS(TextSymbol, "B65A3E74-2993-11D1-9A43-0080C7EC5C96");
