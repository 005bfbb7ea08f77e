#include "companions/selection_environment.h"

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {4, 4, 4, 4, 5};
constexpr COLORREF kCyan = 0xFFFF00;

}  // namespace

SelectionEnvironment::SelectionEnvironment() : color_(Create<IColor>(CLSID_RgbColor)) {
  if (const auto rgb = As<IRgbColor>(color_)) rgb->put_RGB(kCyan);
}

HRESULT SelectionEnvironment::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  out.Long(choice1_).Double(amount1_).Long(choice2_).Double(amount2_).Long(choice3_).Double(amount3_);
  out.Long(choice4_).Long(choice5_).Object(color_);
  out.Bool(threshold_enabled_).Long(threshold_).Bool(storage_flag_).Bool(layer_flag_);
  if (out.Version() >= 5) out.Bool(symbols_flag_);
  return out.Result();
}
CATCH_RETURN()

HRESULT SelectionEnvironment::Load(IStream* stream) try {
  RETURN_IF_NULL(stream);
  StreamReader in{stream, kStreamVersions};
  if (!in.Ok()) return E_FAIL;
  in.Long(choice1_).Double(amount1_).Long(choice2_).Double(amount2_).Long(choice3_).Double(amount3_);
  RETURN_IF_FAILED(in.Long(choice4_).Long(choice5_).Result());
  color_.Reset();
  in.Object(color_);
  if (in.Version() >= 2) in.Bool(threshold_enabled_).Long(threshold_);
  if (in.Version() >= 3) in.Bool(storage_flag_);
  if (in.Version() >= 4) in.Bool(layer_flag_);
  if (in.Version() >= 5) in.Bool(symbols_flag_);
  RETURN_IF_FAILED(in.Result());

  // What an older stream lacks goes back to its default.
  if (in.Version() < 2) {
    threshold_enabled_ = VARIANT_TRUE;
    threshold_ = kDefaultThreshold;
  }
  if (in.Version() < 3) storage_flag_ = VARIANT_TRUE;
  if (in.Version() < 4) layer_flag_ = VARIANT_TRUE;
  if (in.Version() < 5) symbols_flag_ = VARIANT_FALSE;
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor::plotra
