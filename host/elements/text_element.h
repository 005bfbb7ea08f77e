/*
 * Declares a text element whose look comes from a symbol plus overrides kept beside it. The
 * property setters write to overrides_ and leave symbol_ alone, so several elements can share a
 * symbol and still differ. ApplyTo merges the two on a copy when a symbol is asked for or drawn.
 * putref_Symbol starts afresh with a private copy, while SetSymbol shares the one given under an
 * id.
 */
#pragma once

#include <optional>

#include "host/elements/element.h"
#include "plotra/host/text_symbol.h"

namespace quor::host {

/// The text properties that an element has set apart from its symbol.
struct TextOverrides {
  // Changes `symbol` in place, so callers pass a copy.
  void ApplyTo(ITextSymbol* symbol) const;
  void Write(StreamWriter& out) const;
  void Read(StreamReader& in);

  std::optional<double> x_offset;
  std::optional<double> y_offset;
  std::optional<quorTextVerticalAlignment> vertical_alignment;
  std::optional<quorTextHorizontalAlignment> horizontal_alignment;
  std::optional<double> angle_limit;
  std::optional<double> size;
  std::optional<double> leading;
  // Null stands for no override, which is why this one needs no optional and is streamed apart
  // from the others.
  ComPtr<ITextPath> path;
};

class TextElement final : public Object<TextElement, SymbolElement, ITextElement, IElementTextProperties,
                                        IElementSymbolReference, IElementDisplayBinding> {
 public:
  static constexpr CLSID kClassID = CLSID_TextElement;

  // Answers a copy with the overrides merged in; changing it doesn't affect the element.
  HRESULT get_Symbol(ITextSymbol** symbol) override { return Answer(symbol, ResolvedSymbol()); }
  HRESULT putref_Symbol(ITextSymbol* symbol) override;
  HRESULT get_Text(BSTR* text) override { return Answer(text, text_); }
  HRESULT put_Text(BSTR text) override { return Store(text_, text); }
  HRESULT get_ScaleText(VARIANT_BOOL* scale) override { return Answer(scale, scale_text_); }
  HRESULT put_ScaleText(VARIANT_BOOL scale) override;

  HRESULT get_XOffset(double* offset) override;
  // An override lasts until putref_Symbol clears them all or Read replaces them.
  HRESULT put_XOffset(double offset) override { return Store(overrides_.x_offset, offset); }
  HRESULT get_YOffset(double* offset) override;
  HRESULT put_YOffset(double offset) override { return Store(overrides_.y_offset, offset); }
  HRESULT get_VerticalAlignment(quorTextVerticalAlignment* alignment) override;
  HRESULT put_VerticalAlignment(quorTextVerticalAlignment alignment) override {
    return Store(overrides_.vertical_alignment, alignment);
  }
  HRESULT get_HorizontalAlignment(quorTextHorizontalAlignment* alignment) override;
  HRESULT put_HorizontalAlignment(quorTextHorizontalAlignment alignment) override {
    return Store(overrides_.horizontal_alignment, alignment);
  }
  HRESULT put_AngleLimit(double degrees) override { return Store(overrides_.angle_limit, degrees); }
  HRESULT put_Size(double size) override { return Store(overrides_.size, size); }
  HRESULT put_Leading(double leading) override { return Store(overrides_.leading, leading); }
  HRESULT putref_TextPath(ITextPath* path) override { return Store(overrides_.path, path); }

  HRESULT SetSymbol(LONG symbol_id, ISymbol* symbol) override;
  HRESULT get_SymbolID(LONG* symbol_id) override { return Answer(symbol_id, symbol_id_); }

  // Binding a display is the same as activating on it; put_ScaleText takes its scale from the
  // bound display.
  HRESULT putref_Display(IDisplay* display) override { return Activate(display); }
  HRESULT get_PartCount(LONG* count) override;
  HRESULT get_Part(LONG index, IElement** part) override;

 private:
  static constexpr LONG kOwnSymbol = -1;

  HRESULT Project(ISpatialReference* reference) override;
  void WriteContent(StreamWriter& out) const override;
  void ReadContent(StreamReader& in) override;
  ComPtr<ISymbol> DrawingSymbol() const override;
  HRESULT Paint(IDisplay* display) const override { return display->DrawText(geometry_, BString{text_}); }
  // A text_scale_ of 24000 wins over a reference scale of 10000; at 0 the reference scale counts.
  double SymbolScale() const override { return text_scale_ > 0 ? text_scale_ : reference_scale_; }

  /// A copy of the symbol with the overrides applied.
  ComPtr<ITextSymbol> ResolvedSymbol() const;
  /// Null unless the geometry is a bag.
  ComPtr<IGeometryCollection> Parts() const;

  String text_;
  // Starts as a new text symbol, so the element has one before putref_Symbol is called.
  ComPtr<ITextSymbol> symbol_ = Create<ITextSymbol>(CLSID_TextSymbol);
  // Is kOwnSymbol until SetSymbol gives an id, and again after putref_Symbol.
  LONG symbol_id_ = kOwnSymbol;
  TextOverrides overrides_;
  bool scale_text_ = false;
  double text_scale_ = 0;  // the scale for which the active display sized symbols when scaling was turned on
};

}  // namespace quor::host
