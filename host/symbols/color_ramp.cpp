#include "host/symbols/color_ramp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "qvcore/enumerator.h"

namespace quor::host {
namespace {

COLORREF Mix(COLORREF from, COLORREF to, double share) {
  const auto mix = [share](double a, double b) { return static_cast<BYTE>(std::lround(std::lerp(a, b, share))); };
  return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
             mix(GetBValue(from), GetBValue(to)));
}

}  // namespace

HRESULT Gradient::CreateRamp(VARIANT_BOOL* created) {
  RETURN_IF_NULL(created);
  created_size_ = stops_.empty() ? 0 : size_;
  return Answer(created, created_size_ > 0);
}

HRESULT Gradient::get_Color(LONG index, IColor** color) {
  RETURN_IF_NULL(color);
  *color = nullptr;
  return index >= 0 && index < created_size_ ? InkAt(index).ToColor(color) : E_INVALIDARG;
}

HRESULT Gradient::get_Colors(IEnumColors** colors) try {
  std::vector<ComPtr<IColor>> series;
  for (LONG index = 0; index < created_size_; ++index) series.push_back(Make<RgbColor>(InkAt(index)));
  return AnswerEnumerator(colors, series);
}
CATCH_RETURN()

HRESULT Gradient::AddStop(IColor* color) try {
  Ink ink;
  RETURN_IF_FAILED(ink.FromColor(color));
  stops_.push_back(ink.rgb);
  return S_OK;
}
CATCH_RETURN()

HRESULT Gradient::Load(IStream* stream) try {
  StreamReader in{stream, kSymbolStreamVersions};
  LONG size = 0;
  std::vector<COLORREF> stops;
  in.Long(size).List([&] { in.Long(stops.emplace_back()); });
  RETURN_IF_FAILED(in.Result());
  if (size < 0) return E_FAIL;
  stops_ = std::move(stops);
  size_ = size;
  created_size_ = 0;
  return S_OK;
}
CATCH_RETURN()

HRESULT Gradient::Save(IStream* stream, BOOL clear_dirty) {
  StreamWriter out{stream, kSymbolStreamVersions, clear_dirty};
  out.Long(size_).Count(stops_.size());
  for (const COLORREF stop : stops_) out.Long(stop);
  return out.Result();
}

Ink Gradient::InkAt(LONG index) const {
  const std::size_t last_stop = stops_.size() - 1;
  const double position = static_cast<double>(last_stop) * index / std::max<LONG>(created_size_ - 1, 1);
  const auto before = static_cast<std::size_t>(position);
  return {Mix(stops_[before], stops_[std::min(before + 1, last_stop)], position - static_cast<double>(before))};
}

}  // namespace quor::host
