/*
 * Computes the range of a raster band and carries it in a separate result object. The caller
 * creates the result and passes it to Compute, which fills it through SetRange. Until then IsValid
 * answers S_FALSE and the getters fail.
 */
#pragma once

#include "plotra/host/raster.h"
#include "qvcore/object.h"

namespace quor::host {

class RasterStatisticsResult final : public Object<RasterStatisticsResult, IRasterStatisticsResult> {
 public:
  static constexpr CLSID kClassID = CLSID_RasterStatisticsResult;

  HRESULT get_Minimum(double* minimum) override { return valid_ ? Answer(minimum, minimum_) : E_UNEXPECTED; }
  HRESULT get_Maximum(double* maximum) override { return valid_ ? Answer(maximum, maximum_) : E_UNEXPECTED; }
  HRESULT SetRange(double minimum, double maximum) override {
    // Written as a negation so that NaN is refused too. Equal bounds are allowed, and a refused
    // call keeps the former range.
    if (!(minimum <= maximum)) return E_INVALIDARG;
    minimum_ = minimum;
    maximum_ = maximum;
    valid_ = true;
    return S_OK;
  }
  HRESULT IsValid() override { return valid_ ? S_OK : S_FALSE; }

 private:
  bool valid_ = false;
  double minimum_ = 0;
  double maximum_ = 0;
};

class RasterStatisticsCalculator final : public Object<RasterStatisticsCalculator, IRasterStatisticsCalculator> {
 public:
  static constexpr CLSID kClassID = CLSID_RasterStatisticsCalculator;

  HRESULT Compute(IRasterBand* band, VARIANT options, IRasterStatisticsResult* result) override {
    RETURN_IF_NULL(band, result);
    // No options are supported, so anything but an empty variant is refused.
    if (options.vt != VT_EMPTY) return E_INVALIDARG;
    // Asks for the range and not for the band's statistics, which a band may decline to offer.
    const auto range = Get(As<IRasterBandExtra>(band), &IRasterBandExtra::get_StatisticsRange);
    if (!range) return E_FAIL;
    return result->SetRange(Get(range, &IRasterStatistics::get_Minimum), Get(range, &IRasterStatistics::get_Maximum));
  }
};

}  // namespace quor::host
