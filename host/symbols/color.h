#pragma once

#include "plotra/host/color.h"
#include "qvcore/clone.h"

namespace quor::host {

/// The stream versions of every class of colours and symbols.
inline constexpr SHORT kSymbolStreamVersions[] = {1};

/// A colour as a plain value.
struct Ink {
  COLORREF rgb = 0;
  bool empty = false;

  /// The bodies of get_Color and put_Color.
  HRESULT ToColor(IColor** color) const;
  HRESULT FromColor(IColor* color);

  void Read(StreamReader& in);
  void Write(StreamWriter& out) const { out.Long(rgb).Bool(empty); }
};

class RgbColor final : public Object<RgbColor, IRgbColor, QVClone> {
 public:
  static constexpr const CLSID& kClassID = CLSID_RgbColor;
  static constexpr const wchar_t* kClassName = L"RgbColor";

  explicit RgbColor(const Ink& ink = {}) : ink_(ink) {}

  HRESULT put_RGB(COLORREF rgb) override;
  HRESULT get_RGB(COLORREF* rgb) override { return Answer(rgb, ink_.rgb); }
  HRESULT put_IsEmpty(VARIANT_BOOL empty) override { return Store(ink_.empty, empty != VARIANT_FALSE); }
  HRESULT get_IsEmpty(VARIANT_BOOL* empty) override { return Answer(empty, ink_.empty); }

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  Ink ink_;
};

}  // namespace quor::host
