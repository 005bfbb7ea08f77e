#pragma once

#include "plotra/com.h"

/// A colour. Colours answer IClone and IPersistStream.
struct COM_INTERFACE(IColor, IUnknown, "20CD40B0-8F3D-11D0-8590-0800091A2A72") {
  /// Red in bits 0 to 7, green in bits 8 to 15, blue in bits 16 to 23.
  virtual HRESULT put_RGB(COLORREF rgb) = 0;
  virtual HRESULT get_RGB(COLORREF* rgb) = 0;
  /// An empty colour paints nothing, whatever its value.
  virtual HRESULT put_IsEmpty(VARIANT_BOOL empty) = 0;
  virtual HRESULT get_IsEmpty(VARIANT_BOOL* empty) = 0;
};

/// A colour that is defined by its red, green and blue parts.
struct COM_INTERFACE(IRgbColor, IColor, "20CD40B1-8F3D-11D0-8590-0800091A2A72") {};

/// Opaque black when new.
COM_CLASS(RgbColor, "7EE9C496-D123-11D0-8383-080009B996CC");

struct COM_INTERFACE(IEnumColors, IUnknown, "86C55391-1330-49E9-8C80-57087D51F27D") {
  /// S_FALSE and null after the last colour.
  virtual HRESULT Next(IColor** color) = 0;
  virtual HRESULT Reset() = 0;
};

/// Makes a series of colours for the classes of a renderer. Ramps answer IClone and IPersistStream.
struct COM_INTERFACE(IColorRamp, IUnknown, "BEB87091-C0B4-11D0-8379-080009B996CC") {
  /// How many colours the next CreateRamp makes.
  virtual HRESULT put_Size(LONG size) = 0;
  virtual HRESULT get_Size(LONG* size) = 0;
  /// `created` is false when the ramp cannot make that many colours.
  virtual HRESULT CreateRamp(VARIANT_BOOL* created) = 0;
  /// A new colour object. E_INVALIDARG unless `index` is below the size at the last CreateRamp.
  virtual HRESULT get_Color(LONG index, IColor** color) = 0;
  /// The colours of the last CreateRamp, in order.
  virtual HRESULT get_Colors(IEnumColors** colors) = 0;
};

/// A ramp that runs evenly through its stops, from the first added to the last.
struct COM_INTERFACE(IGradientColorRamp, IColorRamp, "B103AF12-D9B4-4C91-B677-12940C5192EC") {
  /// Takes the colour's value, not the object.
  virtual HRESULT AddStop(IColor* color) = 0;
};

/// Marks a ramp that runs outwards from a neutral middle, so that it can be centred on the class of the mean.
struct COM_INTERFACE(IDivergingColorRamp, IUnknown, "BEB87098-C0B4-11D0-8379-080009B996CC") {};

COM_CLASS(GradientColorRamp, "EE5C82B9-2F87-4B28-8A4F-AACF472936CC");
/// A gradient ramp that also answers IDivergingColorRamp.
COM_CLASS(DivergingColorRamp, "3992AB90-D772-43E6-907C-55069CCAE538");
