/*
 * Defines the classification methods as thin classes over one shared base. The base keeps the
 * histogram and the last breaks, and calls MakeBreaks, where each method passes the histogram and
 * its own settings to a free function. Changing a setting does not touch breaks already made, so
 * Classify has to run again before get_ClassBreaks shows the effect.
 */
#pragma once

#include "host/classification/breaks.h"
#include "plotra/host/classification.h"
#include "qvcore/object.h"

namespace quor::host {

/// The mix-in of a classification method, which adds only its arithmetic.
class ClassificationMethod : public Implements<IClassify> {
 public:
  HRESULT SetHistogramData(VARIANT values, VARIANT frequencies) override;
  HRESULT Classify(LONG* class_count) override;
  HRESULT get_ClassBreaks(VARIANT* breaks) override;

 protected:
  /// Called only for a histogram that has values.
  virtual Breaks MakeBreaks(LONG class_count) const = 0;

  Histogram histogram_;

 private:
  Breaks breaks_;
};

class EqualIntervalMethod final : public Object<EqualIntervalMethod, ClassificationMethod> {
 public:
  static constexpr CLSID kClassID = CLSID_EqualIntervalMethod;

 private:
  Breaks MakeBreaks(LONG class_count) const override { return EqualIntervalBreaks(histogram_, class_count); }
};

class QuantileMethod final : public Object<QuantileMethod, ClassificationMethod> {
 public:
  static constexpr CLSID kClassID = CLSID_QuantileMethod;

 private:
  Breaks MakeBreaks(LONG class_count) const override { return QuantileBreaks(histogram_, class_count); }
};

class DefinedIntervalMethod final : public Object<DefinedIntervalMethod, ClassificationMethod, IIntervalRange> {
 public:
  static constexpr CLSID kClassID = CLSID_DefinedIntervalMethod;

  HRESULT put_IntervalSize(double size) override { return Store(size_, size); }
  HRESULT get_IntervalSize(double* size) override { return Answer(size, Size()); }

 private:
  // A size that is not above zero means that none was chosen, and one is derived from the
  // histogram. With 25 stored the answer is 25; with 0 stored it is the derived size, or 0 while
  // there are no values.
  double Size() const { return size_ > 0 || histogram_.values.empty() ? size_ : RoundIntervalSize(histogram_); }
  Breaks MakeBreaks(LONG /*class_count*/) const override { return DefinedIntervalBreaks(histogram_, Size()); }

  double size_ = 0;
};

class StandardDeviationMethod final : public Object<StandardDeviationMethod, ClassificationMethod, IDeviationInterval> {
 public:
  static constexpr CLSID kClassID = CLSID_StandardDeviationMethod;

  // The comparison is false for NaN too, so that is refused along with zero and negatives.
  HRESULT put_DeviationInterval(double fraction) override {
    return fraction > 0 ? Store(fraction_, fraction) : E_INVALIDARG;
  }
  HRESULT get_DeviationInterval(double* fraction) override { return Answer(fraction, fraction_); }
  HRESULT put_Mean(double mean) override { return Store(mean_, mean); }
  HRESULT put_StandardDeviation(double deviation) override { return Store(deviation_, deviation); }

 private:
  Breaks MakeBreaks(LONG /*class_count*/) const override {
    // The mean and deviation come from the caller, not from the histogram. A fraction of 0.5 and a
    // deviation of 12 give classes 6 wide.
    return DeviationBreaks(histogram_, mean_, fraction_ * deviation_);
  }

  double fraction_ = 1;
  double mean_ = 0;
  double deviation_ = 0;
};

}  // namespace quor::host
