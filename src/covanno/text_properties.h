/*
 * Gives layout code one way to read and set the properties of a text, whether an element or a
 * symbol keeps them. The constructor asks the symbol once for its optional interfaces. Each
 * accessor then hands Read or Write two member pointers, one for the element and one for the
 * symbol, and these choose between them on every call.
 */
#pragma once

#include "covanno/justification.h"
#include "plotra/host/element.h"
#include "qvcore/property.h"

namespace quor::plotra::covanno {

/// The offsets, alignments and leading of a text: those that an element keeps itself, if it is given, else those of the
/// symbol. What a symbol has no interface for reads as 0 and is not set.
class TextProperties {
 public:
  explicit TextProperties(ITextSymbol* symbol, IElementTextProperties* element = nullptr)
      : symbol_(symbol),
        offsets_(As<ITextSymbolOffsets>(symbol)),
        format_(As<ITextSymbolFormat>(symbol)),
        element_(element) {}

  ITextSymbol* Symbol() const { return symbol_; }
  // Asks about the symbol alone, even when an element is given and XOffset would read from that.
  bool HasOffsets() const { return offsets_ != nullptr; }

  double XOffset() const { return Read(&Element::get_XOffset, offsets_, &ITextSymbolOffsets::get_XOffset); }
  double YOffset() const { return Read(&Element::get_YOffset, offsets_, &ITextSymbolOffsets::get_YOffset); }
  Vertical VerticalAlignment() const {
    return Read(&Element::get_VerticalAlignment, symbol_, &ITextSymbol::get_VerticalAlignment);
  }
  Horizontal HorizontalAlignment() const {
    return Read(&Element::get_HorizontalAlignment, symbol_, &ITextSymbol::get_HorizontalAlignment);
  }

  void SetXOffset(double x) const { Write(&Element::put_XOffset, offsets_, &ITextSymbolOffsets::put_XOffset, x); }
  void SetYOffset(double y) const { Write(&Element::put_YOffset, offsets_, &ITextSymbolOffsets::put_YOffset, y); }
  // The type of the enumeration picks the overload, so a row and a column set different axes
  // through the same name.
  void Align(Vertical alignment) const {
    Write(&Element::put_VerticalAlignment, symbol_, &ITextSymbol::put_VerticalAlignment, alignment);
  }
  void Align(Horizontal alignment) const {
    Write(&Element::put_HorizontalAlignment, symbol_, &ITextSymbol::put_HorizontalAlignment, alignment);
  }
  void SetLeading(double leading) const {
    Write(&Element::put_Leading, format_, &ITextSymbolFormat::put_Leading, leading);
  }
  void SetAngleLimit(double degrees) const {
    Write(&Element::put_AngleLimit, format_, &ITextSymbolFormat::put_AngleLimit, degrees);
  }

 private:
  using Element = IElementTextProperties;

  template <class I, class T>
  T Read(HRESULT (Element::*own)(T*), const ComPtr<I>& symbol, HRESULT (I::*getter)(T*)) const {
    return element_ ? Get(element_, own) : Get(symbol, getter);
  }

  // T is deduced from both setters and from the value, so all three must agree exactly; an int for
  // a double property does not compile.
  template <class I, class T>
  void Write(HRESULT (Element::*own)(T), const ComPtr<I>& symbol, HRESULT (I::*setter)(T), T value) const {
    if (element_) {
      (element_.Get()->*own)(value);
    } else if (symbol) {
      (symbol.Get()->*setter)(value);
    }
  }

  ComPtr<ITextSymbol> symbol_;
  // This and format_ are further interfaces of the object in symbol_, so setting through them
  // changes the symbol that was passed in.
  ComPtr<ITextSymbolOffsets> offsets_;
  ComPtr<ITextSymbolFormat> format_;
  ComPtr<Element> element_;
};

}  // namespace quor::plotra::covanno
