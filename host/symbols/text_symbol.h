/*
 * Declares a symbol that draws and measures text on a geometry, and a small stateless text path
 * beside it. Style properties read and write style_, while the color goes through ink_ and the
 * string through text_, so painting and measuring start from what the last setters left there.
 * Paint, Measure and the size queries take their canvas or device as an argument. Read and Write
 * carry the symbol from and to a stream.
 */
#pragma once

#include <optional>

#include "host/symbols/symbol.h"
#include "host/symbols/text_layout.h"

namespace quor::host {

// Answers several COM interfaces from one object, so a setting made through one of them, such as
// the leading, lands in the same style_ that the others use.
class TextSymbol final : public Object<TextSymbol, Symbol, ITextSymbol, ITextSymbolOffsets, ITextSymbolFormat,
                                       ITextSymbolMetrics, ITextParser> {
 public:
  // A reference needs just the address of CLSID_TextSymbol at compile time, not its value, so the
  // identifier may be defined in another source.
  static constexpr const CLSID& kClassID = CLSID_TextSymbol;
  static constexpr const wchar_t* kClassName = L"TextSymbol";

  HRESULT get_Font(IFontDisp** font) override;
  HRESULT put_Font(IFontDisp* font) override;
  HRESULT get_Size(double* size) override { return Answer(size, style_.size); }
  HRESULT put_Size(double size) override { return Store(style_.size, size); }
  HRESULT get_Color(IColor** color) override { return ink_.ToColor(color); }
  HRESULT put_Color(IColor* color) override { return ink_.FromColor(color); }
  // Angles pass here in degrees without conversion, so code that reads style_.angle has to turn
  // them into radians before it calls sin or cos.
  HRESULT get_Angle(double* degrees) override { return Answer(degrees, style_.angle); }
  HRESULT put_Angle(double degrees) override { return Store(style_.angle, degrees); }
  HRESULT get_VerticalAlignment(quorTextVerticalAlignment* alignment) override {
    return Answer(alignment, style_.vertical);
  }
  HRESULT put_VerticalAlignment(quorTextVerticalAlignment alignment) override {
    return Store(style_.vertical, alignment);
  }
  HRESULT get_HorizontalAlignment(quorTextHorizontalAlignment* alignment) override {
    return Answer(alignment, style_.horizontal);
  }
  HRESULT put_HorizontalAlignment(quorTextHorizontalAlignment alignment) override {
    return Store(style_.horizontal, alignment);
  }
  HRESULT get_RightToLeft(VARIANT_BOOL* right_to_left) override { return Answer(right_to_left, style_.right_to_left); }
  HRESULT put_RightToLeft(VARIANT_BOOL right_to_left) override { return Store(style_.right_to_left, right_to_left); }
  HRESULT get_Text(BSTR* text) override { return Answer(text, text_); }
  // A null BSTR is legal in COM, so it is swapped for a literal and Store gets a valid pointer
  // either way.
  HRESULT put_Text(BSTR text) override { return Store(text_, text ? text : L""); }
  HRESULT GetTextSize(OLE_HANDLE hdc, IDisplayTransformation* transformation, BSTR text, double* width,
                      double* height) override;

  HRESULT get_XOffset(double* offset) override { return Answer(offset, style_.x_offset); }
  HRESULT put_XOffset(double offset) override { return Store(style_.x_offset, offset); }
  HRESULT get_YOffset(double* offset) override { return Answer(offset, style_.y_offset); }
  HRESULT put_YOffset(double offset) override { return Store(style_.y_offset, offset); }

  HRESULT get_Leading(double* leading) override { return Answer(leading, style_.leading); }
  HRESULT put_Leading(double leading) override { return Store(style_.leading, leading); }
  HRESULT get_SpreadAmount(double* spread) override { return Answer(spread, style_.spread); }
  HRESULT put_SpreadAmount(double spread) override { return Store(style_.spread, spread); }
  HRESULT get_AngleLimit(double* degrees) override { return Answer(degrees, style_.angle_limit); }
  HRESULT put_AngleLimit(double degrees) override { return Store(style_.angle_limit, degrees); }
  HRESULT get_Background(ITextBackground** background) override { return Answer(background, background_); }
  HRESULT putref_Background(ITextBackground* background) override { return Store(background_, background); }
  HRESULT get_TextPath(ITextPath** path) override { return Answer(path, path_); }
  HRESULT putref_TextPath(ITextPath* path) override { return Store(path_, path); }

  HRESULT GetTopGap(OLE_HANDLE hdc, IDisplayTransformation* transformation, double* gap) override;
  HRESULT GetAscent(OLE_HANDLE hdc, IDisplayTransformation* transformation, double* ascent) override;

  HRESULT ParseText(BSTR text, BSTR* plain, LONG flags) override;

 private:
  /// An upright box in a frame that is turned as the text is.
  struct Extent {
    // Unset until a frame is known. The box has a meaning only in the coordinates of this frame,
    // so the two must change together.
    std::optional<Pose> frame;
    WKSEnvelope box;

    void Add(const Pose& place, const WKSEnvelope& around);
  };

  // A COM font size is a CY, which counts ten-thousandths: 10 points * 10,000 = 100,000.
  static constexpr LONGLONG kTenPoints = 100000;

  // Accepts every geometry type, so Paint and Measure have to cope with whatever shape they are
  // given.
  bool Suits(quorGeometryType /*type*/) const override { return true; }
  HRESULT Paint(const Canvas& canvas, IGeometry* shape) override;
  HRESULT Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) override;
  // Must take the values in the order in which Write puts them, because the stream is read in
  // sequence.
  void Read(StreamReader& in) override;
  void Write(StreamWriter& out) const override;

  /// Calls `visit` with the layout and each run of `text` on `geometry`.
  template <class Visit>
  void ForEachRun(const Canvas& canvas, IGeometry* geometry, const String& text, const Visit& visit) const;
  Extent ExtentOf(const Canvas& canvas, IGeometry* shape) const;
  // Works from an extent that is already computed, so ExtentOf has to run first.
  HRESULT PlaceBackground(const Extent& extent) const;

  TextStyle style_;
  Ink ink_;
  bool has_font_ = true;
  LONGLONG font_size_ = kTenPoints;  ///< That of the font object, which has no bearing on the text.
  // Null until putref_Background supplies one, and the same goes for path_; code that uses either
  // has to check.
  ComPtr<ITextBackground> background_;
  ComPtr<ITextPath> path_;
  String text_;
};

class PieceTextPath final : public Object<PieceTextPath, ITextPath, QVClone> {
 public:
  static constexpr const CLSID& kClassID = CLSID_PieceTextPath;
  static constexpr const wchar_t* kClassName = L"PieceTextPath";

  HRESULT GetPiece(BSTR text, LONG index, BSTR* piece) override;

  // There are no fields to read, so this does no more than open the reader with the accepted
  // versions and report how that went. Save mirrors it, which keeps whatever follows in the stream
  // at the right position.
  HRESULT Load(IStream* stream) override { return StreamReader{stream, kSymbolStreamVersions}.Result(); }
  HRESULT Save(IStream* stream, BOOL clear_dirty) override {
    return StreamWriter{stream, kSymbolStreamVersions, clear_dirty}.Result();
  }
};

}  // namespace quor::host
