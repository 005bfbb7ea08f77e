#include "host/symbols/color.h"

namespace quor::host {
namespace {

/// GDI takes a colour with higher bits for a palette index.
constexpr COLORREF kRgbBits = 0xFFFFFF;

}  // namespace

HRESULT Ink::ToColor(IColor** color) const try { return Answer(color, Make<RgbColor>(*this)); }
CATCH_RETURN()

HRESULT Ink::FromColor(IColor* color) {
  RETURN_IF_NULL(color);
  rgb = Get(color, &IColor::get_RGB) & kRgbBits;
  empty = Get(color, &IColor::get_IsEmpty);
  return S_OK;
}

void Ink::Read(StreamReader& in) {
  in.Long(rgb).Bool(empty);
  rgb &= kRgbBits;
}

HRESULT RgbColor::put_RGB(COLORREF rgb) { return Store(ink_.rgb, rgb & kRgbBits); }

HRESULT RgbColor::Load(IStream* stream) {
  StreamReader in{stream, kSymbolStreamVersions};
  ink_.Read(in);
  return in.Result();
}

HRESULT RgbColor::Save(IStream* stream, BOOL clear_dirty) {
  StreamWriter out{stream, kSymbolStreamVersions, clear_dirty};
  ink_.Write(out);
  return out.Result();
}

}  // namespace quor::host
